#include "production/cost_item_card.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "card_form/card_editor_form.h"
#include "code_forms/code_form_parts.h"
#include "code_forms/code_windows.h"
#include "db/change_counter.h"
#include "db/row_values.h"
#include "format/masks.h"
#include "format/number_text.h"
#include "production/cost_items.h"
#include "production/detail_rows.h"
#include "production/production_browsers.h"
#include "text/source_text.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::production {

namespace {

using text::s;

// One cost item of the company, called up by its code: a code found is edited, a code not found is added.
class CostItemCard : public card_form::CardEditorForm {
  public:
    // `request`: the item the list's "Düzenle" opens (MASRAF_KODU), or none for an empty card.
    CostItemCard(session::FormContext& ctx, const QVariantMap* request)
        : CardEditorForm(ctx, s("Masraf Tanımı ")) {
        setObjectName(QString::fromLatin1(kCostItemCardClass));
        setRecordTable(s("uretim_masraftanimi"));
        buildFields();
        buildCommands();
        askOnClose([this] {
            return !codeField()->text().trimmed().isEmpty() &&
                   !value(s("MASRAF_ADI")).toString().trimmed().isEmpty();
        });
        startEmpty();
        codeField()->setFocus();
        openRequestedCode(request, s("MASRAF_KODU"));
    }

    ~CostItemCard() override {
        for (QObject* child : findChildren<QWidget*>()) child->removeEventFilter(this);
    }

  protected:
    QString proposedCode() override { return {}; }

    void startEmpty() override {
        stored_ = false;
        loadedCounter_ = {};
        resetCard({});
        proposalLabel()->hide();
        fillUnits();
    }

    bool acceptsCode(const QString& code) override { return acceptsWholeNumberCode(code); }

    void loadCode(const QString& code) override {
        const std::optional<QVariantMap> found =
            findCostItem(db(), company(), format::parseNumber(code.trimmed()).value_or(0));
        stored_ = found.has_value();
        loadedCounter_ = found ? found->value(s(db::kChangeCounterColumn)) : QVariant();
        if (found) {
            showRecord(*found);
        } else {
            // A new item keeps what the user typed besides its code.
            QVariantMap typed = record();
            showRecord(typed);
        }
        if (codeField()->hasFocus())
            focusColumn(s("MASRAF_ADI"));
    }

    void saveCard() override {
        QVariantMap item = record();
        item.insert(s("MASRAF_KODU"), codeField()->text().trimmed());
        const QString refusal = costItemSaveRefusal(item);
        if (!refusal.isEmpty()) {
            ctx().prompter().information(refusal);
            if (db::blank(item, "MASRAF_KODU"))
                codeField()->setFocus();
            else
                focusColumn(s("MASRAF_ADI"));
            return;
        }
        const std::optional<double> code = typedCode();
        if (!code)
            return;
        item.insert(s("MASRAF_KODU"), *code);
        item.insert(s(db::kChangeCounterColumn), loadedCounter_);
        try {
            saveCostItem(db(), company(), ctx().sirketBilgileri().CompanyName, item, !stored_);
        } catch (const ProductionRefusal& refused) {
            ctx().prompter().information(refused.message());
            codeField()->setFocus();
            return;
        } catch (const db::StaleWindow&) {
            // Another window saved the item since this card loaded it: what was typed stays.
            ctx().prompter().warning(db::staleWindowMessage(), s("Dikkat"));
            return;
        }
        refreshProductionLists(kCostItemListClass);
        startEmpty();
        codeField()->setFocus();
    }

    void deleteCard() override {
        const QString code = codeField()->text().trimmed();
        if (code.isEmpty() || !stored_) {
            ctx().prompter().information(s("Ekranda Silinecek Bilgi Yok"));
            codeField()->setFocus();
            return;
        }
        if (!ctx().prompter().confirm(s("Kaydı Silmek İstiyormusunuz  ? "), s("Dikkat")))
            return;
        try {
            deleteCostItem(db(), company(), code.toDouble(), loadedCounter_);
        } catch (const db::StaleWindow&) {
            ctx().prompter().warning(db::staleWindowMessage(), s("Dikkat"));
            return;
        }
        refreshProductionLists(kCostItemListClass);
        startEmpty();
        codeField()->setFocus();
    }

    bool eventFilter(QObject* watched, QEvent* event) override try {
        if ((watched == entryAccount_ || watched == exitAccount_) &&
            (event->type() == QEvent::MouseButtonDblClick ||
             (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11))) {
            pickAccount(static_cast<QLineEdit*>(watched));
            return true;
        }
        return CardEditorForm::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    db::Database& db() const { return code_forms::requireDatabase(ctx()); }
    QString company() const { return ctx().sirketBilgileri().SIRKOD; }

    void fillUnits() {
        std::vector<std::pair<QVariant, QString>> items;
        for (const QVariantMap& row :
             db().rows(s("SELECT `ADI` FROM `birim` WHERE `SIRKOD` = ? ORDER BY `ADI`"), {company()}))
            items.emplace_back(row.value(s("ADI")), row.value(s("ADI")).toString());
        fillChoice(s("BIRIM"), items);
    }

    void pickAccount(QLineEdit* field) {
        const auto row = ctx().pickers().pick(s("Thesappalanilistesi"), {});
        if (row) {
            const QString column =
                field == entryAccount_ ? s("GIRIS_MUHASEBE_KODU") : s("CIKIS_MUHASEBE_KODU");
            setValue(column, row->value(s("HesapKodu")));
        }
        field->setFocus();
    }

    void buildFields() {
        codeField()->setObjectName(s("MASRAF_KODU"));
        colourOnFocus({codeField()});
        auto* name = new QLineEdit(this);
        bind(s("MASRAF_ADI"), name);
        auto* price = new QLineEdit(this);
        bind(s("FIYAT"), price, card_form::FieldKind::Number);
        setDisplayMask(s("FIYAT"), format::kFixedAmountMask);
        auto* fixed = new QLineEdit(this);
        bind(s("SABIT_DEGER"), fixed, card_form::FieldKind::Number);
        setDisplayMask(s("SABIT_DEGER"), format::kFixedAmountMask);
        QComboBox* unit = bindChoice(s("BIRIM"), QString());
        entryAccount_ = new QLineEdit(this);
        bind(s("GIRIS_MUHASEBE_KODU"), entryAccount_);
        exitAccount_ = new QLineEdit(this);
        bind(s("CIKIS_MUHASEBE_KODU"), exitAccount_);
        entryAccount_->installEventFilter(this);
        exitAccount_->installEventFilter(this);

        for (const int key : {Qt::Key_Return, Qt::Key_Down}) {
            addFocusStep(name, key, price);
            addFocusStep(price, key, fixed);
            addFocusStep(fixed, key, unit);
            addFocusStep(entryAccount_, key, exitAccount_);
            addFocusStep(exitAccount_, key, codeField());
        }
        addFocusStep(unit, Qt::Key_Return, entryAccount_);
        addFocusStep(name, Qt::Key_Up, codeField());
        addFocusStep(price, Qt::Key_Up, name);
        addFocusStep(fixed, Qt::Key_Up, price);
        addFocusStep(entryAccount_, Qt::Key_Up, unit);
        addFocusStep(exitAccount_, Qt::Key_Up, entryAccount_);
        requireCodeFirst({unit});

        auto* comment = new QLabel(s("Üretim Aşamasında  maliyeti etkileyen unsurlardır."), this);
        auto* page = new QWidget(this);
        auto* form = new QFormLayout(page);
        form->addRow(s("Masraf Kodu"), codeField());
        form->addRow(s("Masraf Adı"), name);
        form->addRow(s("Fiyat"), price);
        form->addRow(s("Sabit Tutar"), fixed);
        form->addRow(s("Birim"), unit);
        form->addRow(s("Giriş Muhasebe Kodu"), entryAccount_);
        form->addRow(s("Çıkış Muhasebe Kodu"), exitAccount_);
        commands_ = new QWidget(this);
        ui::Column{comment, page, commands_}.attachTo(this);
    }

    void buildCommands() {
        addCommand(
            s("Kaydet"), s("Kaydet"), Qt::Key_F2, [this] { save(); }, true);
        addCommand(
            s("Sil"), s("Sil"), Qt::Key_F3, [this] { remove(); }, true);
        addCommand(
            s("Geri Al"), s("GeriAl"), Qt::Key_F4,
            [this] {
                startEmpty();
                codeField()->setFocus();
            },
            true);
        addCommand(
            s("Çıkış"), s("Cikis"), Qt::Key_Escape, [this] { exitCard(); }, true);
        auto* row = new QHBoxLayout(commands_);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch();
        for (QPushButton* button : buttons()) row->addWidget(button);
    }

    // "Çıkış": the question of a filled card may keep it open ("Vazgeç"); the frame's close button never
    // does.
    void exitCard() { leaveAsking(); }

    QLineEdit* entryAccount_ = nullptr;
    QLineEdit* exitAccount_ = nullptr;
    QWidget* commands_ = nullptr;
    bool stored_ = false;
    QVariant loadedCounter_;  // the item's change counter as this card loaded it
};

}  // namespace

code_forms::PickListDefinition costItemPickList() {
    code_forms::PickListDefinition d;
    d.className = QString::fromLatin1(kCostItemPickerClass);
    d.caption = s("Masraf Ekle");
    d.table = s("uretim_masraftanimi");
    d.columns = {{s("MASRAF_KODU"), s("Masraf Kodu")},
                 {s("MASRAF_ADI"), s("Masraf Adı")},
                 {s("BIRIM"), s("Birim")},
                 {s("FIYAT"), s("Fiyat"), format::kAmountMask},
                 {s("SABIT_DEGER"), s("Sabit Değer"), format::kAmountMask}};
    d.returned = {};
    d.codeColumn = s("MASRAF_KODU");
    d.searchLabel = {};
    d.order = s("MASRAF_KODU");
    d.escapeResult = code_forms::PickResult::No;
    d.answerChoice = code_forms::PickListDefinition::AnswerChoice{
        s("Hesaplama Şekli"), {s("Sabit"), s("Fiyat")}, s("HesapTipi")};
    return d;
}

void registerCostItemWindows(session::FormRegistry& registry) {
    registry.registerForm<QVariantMap>(QString::fromLatin1(kCostItemCardClass),
                                       [](session::FormContext& ctx, const QVariantMap* request) -> QWidget* {
                                           return new CostItemCard(ctx, request);
                                       });
    code_forms::registerCodeWindows(registry, {{}, {}, {costItemPickList()}});
}

}  // namespace zitra::production
