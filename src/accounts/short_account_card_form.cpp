/*
 * Builds an account entry card from a declaration, so that one class serves programs that show
 * different columns of `firma`, and describes the pick list over the same table. The constructor
 * takes the declared columns into the save layout, creates one input for each and then empties the
 * card. Loading and deleting turn the typed code into a number, while saving hands over its text
 * with the record. `stored_` links these steps: a load sets it from whether the account was found,
 * an emptied card clears it, and a save passes it on.
 */
#include "accounts/short_account_card_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounts/account_record.h"
#include "accounts/account_search_keys.h"
#include "card_form/card_editor_form.h"
#include "code_forms/code_form_parts.h"
#include "db/db_error.h"
#include "ui/layout_builder.h"

namespace zitra::accounts {

namespace {

// A declared field with this column becomes a combo box instead of a line edit; the same string is
// the key under which the choice is bound, filled and found again.
const QString kAccountType = QStringLiteral("HESAPTURU");

class ShortAccountCard : public card_form::CardEditorForm {
  public:
    ShortAccountCard(session::FormContext& ctx, ShortAccountCardDeclaration declaration)
        : CardEditorForm(ctx, declaration.caption), declaration_(std::move(declaration)) {
        setObjectName(declaration_.className);
        setRecordTable(QStringLiteral("firma"));
        setSavedRow({QStringLiteral("firma"), QStringLiteral("SIRKOD"), {QStringLiteral("FIRKOD")}});
        // The save layout lists exactly the declared columns, in the same order as the inputs that
        // buildFields creates from them.
        for (const auto& field : declaration_.fields) layout_.columns << field.column;
        layout_.newAccountDefaults = declaration_.newAccountDefaults;
        // The inputs must exist before startEmpty resets the card, so these calls cannot change
        // places.
        buildFields();
        takeProposalOnLeave();
        startEmpty();
    }

    ~ShortAccountCard() override {
        // The fields go before the frame; their last focus-out must not reach this card.
        for (QObject* child : findChildren<QWidget*>()) child->removeEventFilter(this);
    }

  protected:
    QString proposedCode() override { return codeText(proposedAccountCode(db(), company())); }

    void startEmpty() override {
        stored_ = false;
        resetCard({});
    }

    void loadCode(const QString& code) override {
        // The first lambda reads the account, the second notes whether it was found. An unknown
        // code leaves `stored_` false, so a later save describes the card as a new account.
        showStoredRecord([&] { return readAccount(db(), company(), accountCodeNumber(code)); },
                         [this](const std::optional<QVariantMap>& found) { stored_ = found.has_value(); },
                         declaration_.fields.isEmpty() ? QString() : declaration_.fields.first().column);
    }

    void saveCard() override {
        // The entry is taken before the try block, from the card as it stands: the code as typed,
        // the bound fields, whether the account existed when loaded, and the change counter of
        // that load.
        const ShortAccountEntry entry{codeField()->text(), record(), stored_, loadedChangeCounter()};
        try {
            if (const auto refusal =
                    saveShortAccount(db(), company(), ctx().clock().today(), layout_, entry, saveMark())) {
                // A refusal leaves the input and `stored_` as they were, so the user can correct
                // the named column and save again. Only a save that gets past both returns empties
                // the card.
                ctx().prompter().information(refusal->message);
                focusRefused(refusal->focusColumn);
                return;
            }
        } catch (const db::DbError& error) {
            tellSaveFailure(error);
            return;
        }
        startEmpty();
    }

    // A save whose commit went unanswered stored the account: the card stands for it, as loaded.
    void takeStoredRow(const QVariantMap& key) override {
        // Without this the next save would describe the account as new, although its row is
        // already in the table.
        stored_ = true;
        codeField()->setText(codeText(key.value(QStringLiteral("FIRKOD")).toDouble()));
    }

    void deleteCard() override {
        // The first lambda answers whether the code is in use and the next value is the message
        // for that case. The last one deletes and gives back the refusal text, or nullopt when
        // there was no refusal. The loaded change counter goes along with the delete, as it does
        // with a save.
        deleteUnlessInUse(
            {[this](const QString& code) { return accountInUse(db(), company(), accountCodeNumber(code)); },
             shortCardInUseMessage(),
             [this](const QString& code) -> std::optional<QString> {
                 const auto refusal =
                     deleteShortAccount(db(), company(), accountCodeNumber(code), loadedChangeCounter());
                 return refusal ? std::optional<QString>(refusal->message) : std::nullopt;
             }});
    }

  private:
    db::Database& db() const { return code_forms::requireDatabase(ctx()); }
    QString company() const { return ctx().sirketBilgileri().SIRKOD; }

    void focusRefused(const QString& column) {
        // The code has its own input outside the declared fields, so KODU is matched first. A
        // column without an input on this card gives null and the focus stays where it is.
        if (QWidget* field = column == QLatin1String("KODU") ? codeField() : fieldOf(column))
            field->setFocus();
    }

    void buildFields() {
        auto* fields = new QWidget(this);
        auto* form = new QFormLayout(fields);
        auto* codeRow = new QHBoxLayout;
        codeRow->addWidget(codeField());
        codeRow->addWidget(proposalLabel());
        codeRow->addStretch();
        form->addRow(QStringLiteral("Cari  Kodu"), codeRow);
        // Gathers the line edits only, so the account type's combo box is not passed to
        // typeInUpperCase.
        QList<QLineEdit*> texts;
        for (const auto& field : declaration_.fields) {
            QWidget* widget = nullptr;
            if (field.column == kAccountType) {
                // Bound first and filled second, because fillAccountTypes reaches the choice by
                // its column name and not through this pointer.
                QComboBox* types = bindChoice(kAccountType, QVariant());
                fillAccountTypes();
                widget = types;
            } else {
                auto* edit = new QLineEdit(this);
                code_forms::limitToColumn(edit, db(), QStringLiteral("firma"), field.column);
                bind(
                    field.column, edit,
                    isNumberColumn(field.column) ? card_form::FieldKind::Number : card_form::FieldKind::Text);
                texts << edit;
                widget = edit;
            }
            form->addRow(field.caption, widget);
        }
        // Enter in the account type goes on to the name.
        if (QWidget* type = fieldOf(kAccountType))
            addFocusStep(type, Qt::Key_Return, fieldOf(QStringLiteral("FIRMAADI")));
        typeInUpperCase(texts);

        // The commands are added before the button row below is laid out, since that loop places
        // what buttons() returns at that moment.
        addCommand(
            QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), Qt::Key_F2, [this] { save(); }, true);
        addCommand(
            QStringLiteral("Sil"), QStringLiteral("Sil"), Qt::Key_F3, [this] { remove(); }, true);
        addCommand(
            QStringLiteral("Çıkış Esc"), QStringLiteral("Cikis"), Qt::Key_Escape, [this] { close(); }, true);
        auto* commands = new QWidget(this);
        auto* row = new QHBoxLayout(commands);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch();
        for (QPushButton* button : buttons()) row->addWidget(button);
        ui::Column{fields, commands}.attachTo(this);
    }

    void fillAccountTypes() {
        // Each pair holds the KODU of a type as its value and ADI as the text beside it, limited
        // to the card's company and ordered by the text.
        std::vector<std::pair<QVariant, QString>> items;
        for (const QVariantMap& type :
             db().rows(QStringLiteral("SELECT KODU, ADI FROM hesapturu WHERE SIRKOD = ? ORDER BY ADI"),
                       {company()}))
            items.emplace_back(type.value(QStringLiteral("KODU")),
                               type.value(QStringLiteral("ADI")).toString());
        fillChoice(kAccountType, items);
    }

    ShortAccountCardDeclaration declaration_;
    ShortAccountLayout layout_;
    // True while the card stands for an account that has a row in the table.
    bool stored_ = false;
};

}  // namespace

QWidget* createShortAccountCard(session::FormContext& ctx, const ShortAccountCardDeclaration& declaration) {
    return new ShortAccountCard(ctx, declaration);
}

void registerShortAccountCard(session::FormRegistry& registry,
                              const ShortAccountCardDeclaration& declaration) {
    // The declaration is captured by value: the lambda runs whenever a form is opened, when the
    // caller's reference may be long gone.
    registry.registerForm(declaration.className, [declaration](session::FormContext& ctx) {
        return createShortAccountCard(ctx, declaration);
    });
}

code_forms::PickListDefinition shortAccountPickList() {
    code_forms::PickListDefinition d;
    d.className = QString::fromLatin1(kShortAccountPickListClass);
    d.caption = QStringLiteral("Cari Hesap Listesi");
    d.table = QStringLiteral("firma");
    d.columns = {{"FIRKOD", "Cari Kodu"}, {"FIRMAADI", "Cari Hesap Adı"}, {"ADRES1", "Adres"},
                 {"SEHIR", "Şehir"},      {"YETKILI", "Yetkili"},         {"TELEFON1", "Telefon"},
                 {"DURUMU", "Durumu"}};
    d.returned = {"FIRKOD", "FIRMAADI"};
    d.searchLabel = QStringLiteral("Aranacak Bilgi");
    d.searchColumn = QStringLiteral("FIRMAADI");
    d.searchKeys = accountSearchKeys();
    d.codeColumn = QStringLiteral("FIRKOD");
    d.order = QStringLiteral("FIRMAADI");
    // DURUMU is a visible column without an entry here, so it is shown but cannot be chosen for
    // searching.
    d.searchKinds = {{"FIRMAADI", "Cari  Ünvana Göre"},       {"FIRKOD", "Cari  Koduna Göre"},
                     {"ADRES1", "Cari  Adrese  Göre"},        {"SEHIR", "Cari  Şehir'e   Göre"},
                     {"YETKILI", "Cari  Yetkili Adına Göre"}, {"TELEFON1", "Cari  Tel No'ya Göre"}};
    d.rereadOnActivate = true;
    d.backspaceClearsSearch = true;
    return d;
}

}  // namespace zitra::accounts
