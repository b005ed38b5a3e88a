/*
 * A window that calls up, saves and deletes one row of yevmiye by its code, leaving the SQL to the
 * wage card functions. loadCode shows the row and sets stored_; a save hands back that flag with
 * the change counter read with the row, a delete hands back the counter, and both are checked
 * against the table. After a save or a delete goes through, startEmpty makes the window ready for
 * the next card. A refused save leaves the typed values on screen.
 */
#include "labour/wage_card_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "card_form/card_editor_form.h"
#include "code_forms/code_form_parts.h"
#include "code_forms/code_windows.h"
#include "labour/wage_cards.h"
#include "session/form_registry.h"
#include "ui/layout_builder.h"

namespace zitra::labour {

namespace {

// A kind of paid field work with its daily and hourly wage, called up by its code.
class WageCardForm : public card_form::CardEditorForm {
  public:
    // buildFields has to run first: it creates commands_, in which buildCommands lays out the
    // buttons, and heading_, which startEmpty clears through a plain pointer. The virtual
    // startEmpty called here is this class's own version, since construction has got no further
    // than this class.
    explicit WageCardForm(session::FormContext& ctx)
        : CardEditorForm(ctx, QStringLiteral("Yevmiye Kartı- Fiyat Girişi")) {
        setObjectName(QString::fromLatin1(kWageCardClass));
        setRecordTable(QStringLiteral("yevmiye"));
        buildFields();
        buildCommands();
        takeProposalOnLeave();
        keepCodeOnLeave();
        startEmpty();
    }

    ~WageCardForm() override {
        // The child widgets are destroyed by the QWidget base, after the derived parts of this
        // form are gone. Taking the form off as their event filter now keeps events sent during
        // that teardown from reaching a half-destroyed object. Qt ignores the call for a child
        // that has no such filter.
        for (QObject* child : findChildren<QWidget*>()) child->removeEventFilter(this);
    }

  protected:
    QString proposedCode() override { return proposedWageCode(db(), company()); }

    void startEmpty() override {
        // Until showFound finds a row, a save counts as a new card, so a code already in the table
        // is refused instead of written over.
        stored_ = false;
        resetCard({});
        heading_->clear();
    }

    bool acceptsCode(const QString& code) override { return acceptsWholeNumberCode(code); }

    void loadCode(const QString& code) override {
        // The reader runs the query and showFound receives its result, which is nullopt for a code
        // not on file; stored_ is thus renewed with each result handed to it.
        showStoredRecord([&] { return readWageCard(db(), company(), code); },
                         [this](const std::optional<QVariantMap>& found) { showFound(found); },
                         QStringLiteral("ADI"));
    }

    void saveCard() override {
        // The values are matched to WageCardEntry by position, so their order must follow the
        // struct: code, name, daily, hourly, stored, change counter.
        const WageCardEntry entry{codeField()->text(),
                                  value(QStringLiteral("ADI")).toString(),
                                  value(QStringLiteral("SFIYAT1")),
                                  value(QStringLiteral("SFIYAT1TEMP")),
                                  stored_,
                                  loadedChangeCounter()};
        // A card another window changed since throws before anything is kept: the frame tells the user.
        const std::optional<WageCardRefusal> refused = saveWageCard(db(), company(), entry);
        // Returning here skips startEmpty, so the user can correct the named field and save again
        // with the same stored_ flag.
        if (refused) {
            ctx().prompter().information(refused->message);
            focusRefusedColumn(refused->focusColumn);
            return;
        }
        startEmpty();
    }

    void deleteCard() override {
        // Trimmed like the code in saveWageCard, so a code typed with blanks around it addresses
        // the same row; blanks alone count as nothing to delete.
        const QString code = codeField()->text().trimmed();
        if (code.isEmpty()) {
            ctx().prompter().information(QStringLiteral("Ekranda Silinecek Bilgi Yok"));
            codeField()->setFocus();
            return;
        }
        if (!ctx().prompter().confirm(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "),
                                      QStringLiteral("Dikkat")))
            return;
        deleteWageCard(db(), company(), code, loadedChangeCounter());
        startEmpty();
    }

  private:
    db::Database& db() const { return code_forms::requireDatabase(ctx()); }
    QString company() const { return ctx().sirketBilgileri().SIRKOD; }

    // The heading names the card found; a new code shows none.
    void showFound(const std::optional<QVariantMap>& found) {
        stored_ = found.has_value();
        heading_->setText(found ? found->value(QStringLiteral("ADI")).toString() : QString());
    }

    void buildFields() {
        heading_ = new QLabel(this);
        heading_->setObjectName(QStringLiteral("baslik"));
        pickCodeOnF11(QString::fromLatin1(kWagePickListClass), [this](const QVariantMap& row) {
            heading_->setText(row.value(QStringLiteral("ADI")).toString());
        });
        limitCodeToColumn(QStringLiteral("KODU"));
        codeField()->setToolTip(QStringLiteral("Kayıtlı Malzemeleri Çağırmak İçin F11 Basınız"));
        colourOnFocus({codeField()});
        auto* name = new QLineEdit(this);
        bind(QStringLiteral("ADI"), name);
        typeInUpperCase({name});
        auto* daily = new QLineEdit(this);
        bind(QStringLiteral("SFIYAT1"), daily, card_form::FieldKind::Number);
        auto* hourly = new QLineEdit(this);
        bind(QStringLiteral("SFIYAT1TEMP"), hourly, card_form::FieldKind::Number);
        addFocusStep(name, Qt::Key_Return, daily);
        addFocusStep(daily, Qt::Key_Return, hourly);
        requireCodeFirst({name, daily, hourly});

        // Made without a parent because addTab below puts the page under the tab widget, which
        // then owns it.
        auto* page = new QWidget;
        auto* form = new QFormLayout(page);
        auto* codeRow = new QHBoxLayout;
        codeRow->addWidget(codeField());
        codeRow->addWidget(proposalLabel());
        codeRow->addStretch();
        form->addRow(QStringLiteral("Kodu"), codeRow);
        form->addRow(QStringLiteral("Açıklama"), name);
        form->addRow(QStringLiteral("Yevmiye"), daily);
        form->addRow(QStringLiteral("Saat"), hourly);
        auto* tabs = new QTabWidget(this);
        tabs->addTab(page, QStringLiteral("İşlem Türü Tanımı"));
        commands_ = new QWidget(this);
        ui::Column{heading_, tabs, commands_}.attachTo(this);
    }

    void buildCommands() {
        addCommand(
            QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), Qt::Key_F2, [this] { save(); }, true)
            ->setText(QStringLiteral("Kaydet "));
        addCommand(
            QStringLiteral("Sil"), QStringLiteral("Sil"), Qt::Key_F3, [this] { remove(); }, true)
            ->setText(QStringLiteral("Kayıt Sil"));
        addCommand(
            QStringLiteral("Çıkış"), QStringLiteral("Cikis"), Qt::Key_Escape, [this] { close(); }, true);
        // Giving commands_ to the layout's constructor installs the layout on it, so commands_
        // must already exist.
        auto* row = new QHBoxLayout(commands_);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch();
        // The loop has to follow the three addCommand calls, as it places the buttons gathered so
        // far; the stretch before them pushes them to the right.
        for (QPushButton* button : buttons()) row->addWidget(button);
    }

    QLabel* heading_ = nullptr;
    QWidget* commands_ = nullptr;
    bool stored_ = false;
};

}  // namespace

void registerWageCardForms(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kWageCardClass),
                          [](session::FormContext& ctx) -> QWidget* { return new WageCardForm(ctx); });
    code_forms::registerCodeWindows(registry, {{}, {}, {wagePickList()}});
}

}  // namespace zitra::labour
