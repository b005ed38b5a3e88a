/*
 * Builds the window in which one service card is entered, changed, inspected or deleted, and
 * registers it by class name. The constructor binds the widgets to columns, empties the card and,
 * when the request names a code, hands that code to the frame for loading. loadCode() notes in
 * stored_ whether the code has a row, and saveCard() passes that on together with the loaded
 * change counter. The functions of service_cards read and write the card's row; the window asks
 * the questions, tells refusals and errors and puts the focus. A completed save or delete ends in
 * an empty card again.
 */
#include "documents/service-invoice/service_card_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextEdit>

#include "card_form/card_editor_form.h"
#include "code_forms/code_form_parts.h"
#include "db/change_counter.h"
#include "db/db_error.h"
#include "documents/service-invoice/service_cards.h"
#include "documents/service-invoice/service_movements.h"
#include "format/masks.h"
#include "session/delete_question.h"
#include "session/form_registry.h"
#include "text/source_text.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::documents {

namespace {

using text::s;

// One card at a time. The frame class holds the record, the code field and the change counter;
// this class adds the columns, the layout and the database steps for services.
class ServiceCardForm : public card_form::CardEditorForm {
  public:
    ServiceCardForm(session::FormContext& ctx, const QVariantMap& request)
        : CardEditorForm(ctx, s("Hizmet  Kartı Tanımı")) {
        setObjectName(QString::fromLatin1(kServiceCardClass));
        setRecordTable(s("hizmetkarti"));
        // Must come before startEmpty(), which uses title_ and the two combo boxes; until build()
        // has run, title_ is null and nothing is bound.
        build();
        startEmpty();
        const QString code = request.value(s("KODU")).toString();
        if (code.isEmpty())
            return;
        // Only the exact text "view" opens the card for inspection. A missing mode or another
        // value, such as the "change" the card list sends, opens it for editing.
        const bool view = request.value(s("mode")).toString() == QLatin1String("view");
        setWindowTitle(view ? s("HİZMET KARTI İNCELENİYOR") : s("HİZMET KARTI DEĞİŞTİRİLİYOR"));
        codeField()->setText(code);
        loadTypedCode();
        if (view)
            setViewOnly({pages_});
    }

    // Qt deletes child widgets in the QWidget base destructor, when this class's own part is
    // already gone. findChildren searches the whole tree, so fields nested inside the tabs are
    // reached too.
    ~ServiceCardForm() override {
        // The fields go before the frame; their last focus-out must not reach this card.
        for (QObject* child : findChildren<QWidget*>()) child->removeEventFilter(this);
    }

  protected:
    QString proposedCode() override { return proposedServiceCode(db(), company()); }

    // Serves the constructor as well as the end of a save or delete. stored_ goes back to false so
    // that the next save counts as a new card unless a stored one is loaded first.
    void startEmpty() override {
        stored_ = false;
        resetCard({});
        fillChoices();
        title_->clear();
        codeField()->setFocus();
    }

    // Takes one to thirteen digits after trimming: "0042" passes, "12A" and an empty text do not.
    // saveServiceCard() tests the same pattern again before it writes.
    bool acceptsCode(const QString& code) override {
        static const QRegularExpression digits(s("^[0-9]{1,13}$"));
        if (digits.match(code.trimmed()).hasMatch())
            return true;
        ctx().prompter().warning(s("Hizmet Kodu Sayısal Olmalıdır"));
        return false;
    }

    // A code without a row is not an error: the window shows an empty record with stored_ false,
    // and the save then enters the code as new. A failed read is told and leaves the shown record
    // as it was.
    void loadCode(const QString& code) override {
        try {
            const auto found = readServiceCard(db(), company(), code.trimmed());
            stored_ = found.has_value();
            showRecord(found.value_or(QVariantMap{}));
            fillChoices();
            // A card the invoices moved keeps its code.
            const bool moved = found && (found->value(s("GIRMIK")).toDouble() != 0 ||
                                         found->value(s("CIKMIK")).toDouble() != 0);
            // Quantities in and out are tested separately, so a card with 5 in and 5 out is locked
            // although they cancel out. A code without a row has no quantities and stays open.
            codeField()->setEnabled(!moved);
        } catch (const db::DbError& error) {
            ctx().prompter().error(error.message());
            return;
        }
        title_->setText(value(s("ADI")).toString());
        focusColumn(s("ADI"));
    }

    // A refusal or a database error returns early and leaves the input on the screen; the card is
    // emptied only after the save went through.
    void saveCard() override {
        // stored_ tells the save whether an existing row may be overwritten, and the counter
        // whether it is still the row this window read. Both have to come from the same load.
        const ServiceCardEntry entry{codeField()->text(), record(), loadedChangeCounter(), stored_};
        // A card another window changed since is refused by the frame's save (db::StaleWindow).
        try {
            if (const auto refusal = saveServiceCard(db(), user(), entry)) {
                ctx().prompter().warning(refusal->message);
                // The column is empty when the user lacks the right to change a stored card, since
                // no field is at fault then.
                focusRefusedColumn(refusal->column);
                return;
            }
        } catch (const db::DbError& error) {
            ctx().prompter().error(error.message());
            return;
        }
        code_forms::reopenLookup(ctx(), s("HIZMETKARTI"));
        startEmpty();
    }

    // Right, code, use and question are tested in that order, so nobody is asked about a card that
    // cannot go. deleteServiceCard() repeats the use test, because the question can stay open for
    // long.
    void deleteCard() override {
        if (!session::mayDeleteRecords(ctx().sirketBilgileri().YETKI)) {
            ctx().prompter().warning(s("Kayıt Silme Yetkiniz Yok"));
            return;
        }
        const QString code = codeField()->text().trimmed();
        if (code.isEmpty()) {
            ctx().prompter().warning(s("Ekranda Silinecek Bilgi Yok"));
            codeField()->setFocus();
            return;
        }
        try {
            if (serviceCardInUse(db(), company(), code)) {
                ctx().prompter().warning(QString::fromUtf8(kServiceInUseMessage));
                return;
            }
            if (!ctx().prompter().confirm(s("Kaydı Silmek İstiyormusunuz  ? "), s("Dikkat")))
                return;
            // The name serves the audit row alone; the row to delete is found by company and code.
            if (const auto refusal = deleteServiceCard(db(), user(), code, value(s("ADI")).toString(),
                                                       loadedChangeCounter())) {
                ctx().prompter().warning(*refusal);
                return;
            }
        } catch (const db::DbError& error) {
            ctx().prompter().error(error.message());
            return;
        }
        code_forms::reopenLookup(ctx(), s("HIZMETKARTI"));
        startEmpty();
    }

  private:
    db::Database& db() const { return code_forms::requireDatabase(ctx()); }
    QString company() const { return ctx().sirketBilgileri().SIRKOD; }

    // Built anew for each save or delete, so the audit row carries the time of the action and not
    // that of the window's opening. The values follow the member order of ServiceCardUser; four of
    // them are strings, and swapping two would still compile.
    ServiceCardUser user() const {
        const auto& login = ctx().sirketBilgileri();
        return {login.SIRKOD, login.YETKI, login.UserName, login.PARA, ctx().clock().now()};
    }

    // The column name is both the object name and the binding key, so value(), setValue() and
    // focusColumn() reach the field by the same text as the database column.
    QLineEdit* edit(const char* column, card_form::FieldKind kind = card_form::FieldKind::Text) {
        auto* field = new QLineEdit(this);
        field->setObjectName(s(column));
        bind(s(column), field, kind);
        return field;
    }

    // Creates and binds the fields first, then sets focus steps and signals, and lays everything
    // out last.
    void build() {
        codeField()->setObjectName(s("KODU"));
        title_ = new QLabel(this);
        title_->setObjectName(s("title"));
        QLineEdit* name = edit("ADI");
        QLineEdit* vat = edit("KDV", card_form::FieldKind::Number);
        QComboBox* unit = bindChoice(s("BIRIM"), QString());
        unit->setObjectName(s("BIRIM"));
        // The 0 given here is also what saveServiceCard() stores when it does not find the chosen
        // group.
        QComboBox* group = bindChoice(s("GRUPKODU"), 0);
        group->setObjectName(s("GRUPKODU"));
        QLineEdit* purchase = edit("USDALIS", card_form::FieldKind::Number);
        QLineEdit* purchaseWithVat = edit("ALISFIYAT", card_form::FieldKind::Number);
        QLineEdit* sale = edit("SFIYAT1", card_form::FieldKind::Number);
        QLineEdit* saleWithVat = edit("SFIYAT1TEMP", card_form::FieldKind::Number);
        for (const char* column : {"USDALIS", "ALISFIYAT", "SFIYAT1", "SFIYAT1TEMP"})
            setDisplayMask(s(column), format::kPriceMask);
        auto* notes = new QTextEdit(this);
        notes->setObjectName(s("STOKOZELIK"));
        bind(s("STOKOZELIK"), notes);
        typeInUpperCase({name});
        colourOnFocus({codeField(), name, vat, saleWithVat, purchase});
        requireCodeFirst({name, vat, unit, group, purchase, purchaseWithVat, sale, saleWithVat, notes});
        // Return leads from the name through VAT and unit to the group. The unit gets no arrow
        // step; in a combo box the arrow keys move through the choices.
        addFocusStep(name, Qt::Key_Return, vat);
        addFocusStep(name, Qt::Key_Down, vat);
        addFocusStep(name, Qt::Key_Up, codeField());
        addFocusStep(vat, Qt::Key_Return, unit);
        addFocusStep(vat, Qt::Key_Down, unit);
        addFocusStep(unit, Qt::Key_Return, group);
        addFocusStep(purchase, Qt::Key_Return, purchaseWithVat);
        keepCodeOnLeave();
        ui::connect(name, &QLineEdit::editingFinished, this, [this, name] { title_->setText(name->text()); });
        // The markup is set once, as the sale price is left.
        ui::connect(saleWithVat, &QLineEdit::editingFinished, this, [this] {
            // With REZERV 0, a purchase price of 100 and a sale price of 125, REZERV becomes 25.
            // Raising the sale price to 150 later leaves it at 25, because serviceMarkup() returns
            // a value of 1 or more unchanged and the comparison below then skips the write.
            const double markup =
                serviceMarkup(value(s("REZERV")).toDouble(), value(s("ALISFIYAT")).toDouble(),
                              value(s("SFIYAT1TEMP")).toDouble());
            if (markup != value(s("REZERV")).toDouble())
                setValue(s("REZERV"), markup);
        });

        auto* prices = new QGroupBox(s("Fiyat Bilgisi"), this);
        auto* grid = new QGridLayout(prices);
        grid->addWidget(new QLabel(s("KDV'siz"), prices), 0, 1);
        grid->addWidget(new QLabel(s("KDV Dahil"), prices), 0, 2);
        grid->addWidget(new QLabel(s("Alış Fiyatı"), prices), 1, 0);
        // Adding a field to this grid makes the group box its parent, although it was created on
        // the window.
        grid->addWidget(purchase, 1, 1);
        grid->addWidget(purchaseWithVat, 1, 2);
        grid->addWidget(new QLabel(s("Satış Fiyatı "), prices), 2, 0);
        grid->addWidget(sale, 2, 1);
        grid->addWidget(saleWithVat, 2, 2);

        auto* definition = new QWidget(this);
        auto* form = new QFormLayout(definition);
        auto* codeRow = new QWidget(definition);
        auto* codeLayout = new QHBoxLayout(codeRow);
        codeLayout->setContentsMargins(0, 0, 0, 0);
        codeLayout->addWidget(codeField());
        codeLayout->addWidget(proposalLabel());
        form->addRow(s("Hizmet Kodu"), codeRow);
        form->addRow(s("Hizmet Adı"), name);
        form->addRow(s("Kdv %"), vat);
        form->addRow(s("Birim"), unit);
        form->addRow(s("Hizmet Grubu"), group);
        form->addRow(prices);
        pages_ = new QTabWidget(this);
        pages_->setObjectName(s("pages"));
        pages_->addTab(definition, s("Hizmet Tanımı"));
        pages_->addTab(notes, s("Özelikleri / Konusu"));
        // The page receives a function instead of the code itself, so it can ask for whatever
        // stands in the code field at that moment.
        pages_->addTab(new ServiceMovementsPage(
                           db(), ctx().prompter(), company(), [this] { return codeField()->text(); }, this),
                       s("Hizmet Ekstresi"));

        addStandardCommands();
        auto* commands = new QWidget(this);
        auto* row = new QHBoxLayout(commands);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch();
        for (QPushButton* button : buttons()) row->addWidget(button);
        ui::Column{title_, pages_, commands}.attachTo(this);
    }

    // The unit names and the group names, read anew.
    void fillChoices() {
        // A failed read is told and the window stays open. A list whose query did not succeed
        // keeps its former choices, and a failure on the units skips the groups too.
        try {
            // Both queries name their key K and their caption A, so one reader serves them. A unit
            // is stored on the card by its name, hence the same column twice; a group is stored by
            // its code.
            const auto items = [this](const QString& sql) {
                std::vector<std::pair<QVariant, QString>> found;
                for (const QVariantMap& row : db().rows(sql, {company()}))
                    found.emplace_back(row.value(s("K")), row.value(s("A")).toString());
                return found;
            };
            fillChoice(s("BIRIM"),
                       items(s("SELECT ADI AS K, ADI AS A FROM birim WHERE SIRKOD = ? ORDER BY ADI")));
            fillChoice(s("GRUPKODU"),
                       items(s("SELECT KODU AS K, ADI AS A FROM gruphizmet WHERE SIRKOD = ? ORDER BY ADI")));
        } catch (const db::DbError& error) {
            ctx().prompter().error(error.message());
        }
    }

    // Heading above the tabs; it follows the name when a card is loaded and when the name field is
    // left.
    QLabel* title_ = nullptr;
    QTabWidget* pages_ = nullptr;
    // Whether the last code loaded had a row in the database; false for an empty card.
    bool stored_ = false;
};

}  // namespace

void registerServiceCardForm(session::FormRegistry& registry) {
    // The request arrives as a pointer while the constructor needs a map to refer to, so it passes
    // through session::orEmpty first.
    registry.registerForm<QVariantMap>(QString::fromLatin1(kServiceCardClass),
                                       [](session::FormContext& ctx, const QVariantMap* fields) -> QWidget* {
                                           return new ServiceCardForm(ctx, session::orEmpty(fields));
                                       });
}

}  // namespace zitra::documents
