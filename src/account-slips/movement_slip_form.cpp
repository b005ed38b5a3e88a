/*
 * Shows the window for entering, changing and deleting one account movement slip, and defines the
 * list from which a stored slip is picked. The constructor binds the fields to columns, lays them
 * out and starts with an empty slip; leaving the type field adapts the window, and leaving an
 * account field fills in that account's card data. Saving and deleting collect the fields into one
 * record, hand it to the functions of movement_slip.h and either empty the screen or show the
 * refusal. The slip number decides the mode: 0 is a new slip, any other a stored one.
 */
#include "account-slips/movement_slip_form.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <any>

#include "account-slips/movement_slip.h"
#include "accounts/account_ledger.h"
#include "card_form/card_editor_form.h"
#include "card_form/number_keys.h"
#include "code_forms/code_windows.h"
#include "format/display_mask.h"
#include "format/masks.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "shell/pick_list_classes.h"
#include "text/source_text.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/layout_builder.h"

namespace zitra::account_slips {

namespace {

using card_form::FieldKind;

using text::s;

using format::kAmountMask;
// The list is registered, looked up and opened under this one name, so the three have to agree for
// the list command to work.
const QString kListClass = QStringLiteral("Tislemlistesi");

class MovementSlipForm : public card_form::CardEditorForm {
  public:
    MovementSlipForm(session::FormContext& ctx, const QVariantMap* request);

  protected:
    // No number is proposed and none can be typed to load a slip: the save assigns it, and stored
    // slips come in through the list or the request.
    QString proposedCode() override { return {}; }
    void loadCode(const QString&) override {}
    void saveCard() override;
    void deleteCard() override;
    void startEmpty() override;

  private:
    // The context's database pointer is dereferenced unchecked, so the form must be opened with a
    // database present.
    db::Database& db() const { return *ctx().database(); }
    MovementActor actor() const {
        const auto& login = ctx().sirketBilgileri();
        return {login.SIRKOD, login.UserCode, login.UserName};
    }
    QLineEdit* edit(const char* column, FieldKind kind, bool readOnly = false);
    void applyType();
    void takeAccount(bool second);
    void pickAccount(bool second);
    void showStatus(double code);
    void openList();
    void showSlip(const QVariantMap& stored);

    // Set in the constructor and used by applyType, which therefore must not run before the box
    // exists.
    QGroupBox* wire_ = nullptr;
    // The four captions in the order code, name, currency, amount. applyType gives them new texts
    // by position.
    QList<QLabel*> captions_;
    // Display fields of the account status, keyed by their caption. They are bound to no column
    // and take no part in the record that is saved.
    QHash<QString, QLineEdit*> status_;
};

// Makes the field for one column. A date column gets its box from dateField; the other kinds get a
// plain line edit that is bound here.
QLineEdit* MovementSlipForm::edit(const char* column, FieldKind kind, bool readOnly) {
    QLineEdit* field = kind == FieldKind::Date ? dateField(s(column)) : nullptr;
    if (!field) {
        field = new QLineEdit(this);
        bind(s(column), field, kind);
    }
    field->setReadOnly(readOnly);
    // Number keys are installed only where the user may type.
    if (kind == FieldKind::Number && !readOnly)
        card_form::installNumberKeys(field, ctx().prompter());
    return field;
}

MovementSlipForm::MovementSlipForm(session::FormContext& context, const QVariantMap* request)
    : CardEditorForm(context, s("Cari Hesap Hareket Fişi")) {
    setObjectName(s("Tcarigiris_cikis"));
    setRecordTable(s("carihesapislem"));
    // The number is given by the save, so the field can be neither edited nor reached with the
    // keyboard.
    codeField()->setReadOnly(true);
    codeField()->setFocusPolicy(Qt::NoFocus);
    proposalLabel()->hide();

    QComboBox* type = bindChoice(s("ISLEMTURU"), 0.0);
    type->setObjectName(s("ISLEMTURU"));
    std::vector<std::pair<QVariant, QString>> types;
    // Types are read without a company filter, so every company has the same choice; cash boxes
    // and currencies below are read for the logged-in company. The codes are kept as doubles, as
    // applyType and the save read them.
    for (const QVariantMap& row : db().rows(QStringLiteral("SELECT KODU, ADI FROM islemturu ORDER BY KODU")))
        types.emplace_back(row.value(s("KODU")).toDouble(), row.value(s("ADI")).toString());
    fillChoice(s("ISLEMTURU"), types);
    QLineEdit* date = edit("TARIH", FieldKind::Date);
    QLineEdit* number = edit("MAKBUZNO", FieldKind::Text);
    QComboBox* cashBox = bindChoice(s("KASAKODU"), 0.0);
    std::vector<std::pair<QVariant, QString>> boxes;
    for (const QVariantMap& row :
         db().rows(QStringLiteral("SELECT KODU, ADI FROM kasatnm WHERE SIRKOD = ? ORDER BY KODU"),
                   {context.sirketBilgileri().SIRKOD}))
        boxes.emplace_back(row.value(s("KODU")).toDouble(), row.value(s("ADI")).toString());
    fillChoice(s("KASAKODU"), boxes);
    QLineEdit* account = edit("FIRKOD", FieldKind::Number);
    QLineEdit* name = edit("FIRMAADI", FieldKind::Text, true);
    QLineEdit* description = edit("ACIKLAMA", FieldKind::Text);
    QLineEdit* currency = edit("DOVIZTURU", FieldKind::Text, true);
    QLineEdit* amount = edit("TUTAR", FieldKind::Number);
    QComboBox* cashCurrency = bindChoice(s("KDOVIZTURU"), QString());
    // The company's own money is a new slip's cash currency, so the list offers it first even where no
    // currency type names it yet (a new company), as the collection slip does.
    std::vector<std::pair<QVariant, QString>> currencies;
    const QString local = context.sirketBilgileri().PARA;
    if (!local.isEmpty())
        currencies.emplace_back(local, local);
    for (const QVariantMap& row :
         db().rows(QStringLiteral("SELECT ADI FROM doviztur WHERE SIRKOD = ? ORDER BY KODU"),
                   {context.sirketBilgileri().SIRKOD})) {
        const QString name = row.value(s("ADI")).toString();
        // Leaves out the local currency, which is already first. With TL as local money and TL,
        // USD and EUR in the table, the list reads TL, USD, EUR.
        if (name != local)
            currencies.emplace_back(name, name);
    }
    fillChoice(s("KDOVIZTURU"), currencies);
    QLineEdit* cashAmount = edit("KTUTAR", FieldKind::Number);
    QLineEdit* second = edit("BFIRKOD", FieldKind::Number);
    QLineEdit* secondName = edit("BFIRMAADI", FieldKind::Text, true);
    QLineEdit* secondCurrency = edit("BDOVIZTURU", FieldKind::Text, true);
    QLineEdit* secondAmount = edit("BTUTAR", FieldKind::Number);
    for (const char* column : {"TUTAR", "KTUTAR", "BTUTAR"}) setDisplayMask(s(column), kAmountMask);
    // Enter walks the fields in their order, the arrows too: up and down in a text field, left and right in
    // a list, whose up and down choose its entry.
    ui::chainFields({type, date, number, cashBox, account, name, description, currency, amount, cashCurrency,
                     cashAmount, second, secondName, secondCurrency, secondAmount},
                    ui::ChainKeys::EnterArrows);

    // Fields react when they are left and not on each keystroke, so an account is looked up once
    // its code is complete.
    ui::onLeave(type, [this] { applyType(); });
    ui::onLeave(account, [this] { takeAccount(false); });
    ui::onLeave(second, [this] { takeAccount(true); });
    ui::onKey(account, Qt::Key_F11, [this] { pickAccount(false); });
    ui::onKey(second, Qt::Key_F11, [this] { pickAccount(true); });
    // The account amount in the local currency is the cash amount too.
    ui::onLeave(amount, [this] {
        // With a local-currency account, leaving the amount at 500 sets the cash amount to 500,
        // replacing what stood there. For an account in another currency the cash amount is left
        // for the user to enter.
        if (value(s("DOVIZTURU")).toString() == ctx().sirketBilgileri().PARA)
            setValue(s("KTUTAR"), value(s("TUTAR")));
    });

    // The layout below takes the buttons by position, so the order of these four commands matters:
    // save, delete, list, close.
    addCommand(
        s("Kaydet (F2)"), s("Kaydet"), Qt::Key_F2, [this] { save(); }, true);
    addCommand(
        s("Sil (F3)"), s("Sil"), Qt::Key_F3, [this] { remove(); }, true);
    // The last argument ties the command to whether the pick list is registered in this program.
    addCommand(
        s("İşlem Listesi"), s("IslemListesi"), Qt::Key_F9, [this] { openList(); }, true,
        context.forms().isRegistered(kListClass));
    addCommand(
        s("Çıkış  (Esc)"), s("Cikis"), Qt::Key_Escape, [this] { close(); }, true);

    // These labels are made by hand and kept, because their texts change with the type; the layout
    // makes the fixed ones from plain strings.
    for (const char* caption : {"Cari Kodu", "Cari Ünvanı", "Cari Döviz Türü", "Cari İşlem Tutar"}) {
        auto* label = new QLabel(s(caption), this);
        captions_ << label;
    }
    wire_ = new QGroupBox(s("Havale İşlemi"), this);
    wire_->setObjectName(s("Havale"));
    ui::Form{s("Cari Kodu"),       second,         ui::br, s("Cari Ünvanı"),      secondName,  ui::br,
             s("Cari Döviz Türü"), secondCurrency, ui::br, s("Cari İşlem Tutar"), secondAmount}
        .attachTo(wire_);
    auto* panel = new QGroupBox(s("Cari Hesap Durumu"), this);
    // Each caption is also the key in status_ and the object name. The lookups in the layout and
    // in takeAccount repeat it letter for letter, "Rirsk Bakiyesi" included; a key that is not
    // found yields a null pointer, so a spelling has to be changed in all places at once.
    for (const char* caption :
         {"Cari Bakiyesi", "Senet Bakiye", "Çek Bakiyesi", "Rirsk Bakiyesi", "Risk Limiti"}) {
        auto* field = new QLineEdit(this);
        field->setReadOnly(true);
        field->setObjectName(s(caption));
        status_.insert(s(caption), field);
    }
    ui::Form{s("Cari Bakiyesi"),  status_.value(s("Cari Bakiyesi")),  ui::br,
             s("Senet Bakiye"),   status_.value(s("Senet Bakiye")),   ui::br,
             s("Çek Bakiyesi"),   status_.value(s("Çek Bakiyesi")),   ui::br,
             s("Rirsk Bakiyesi"), status_.value(s("Rirsk Bakiyesi")), ui::br,
             s("Risk Limiti"),    status_.value(s("Risk Limiti"))}
        .attachTo(panel);
    const QList<QPushButton*> commands = buttons();
    ui::Column{
        ui::Row{ui::Form{s("Fiş No"),      codeField(),  ui::br, s("İşlem Türü"),       type,        ui::br,
                         s("Tarihi"),      date,         ui::br, s("Belge No"),         number,      ui::br,
                         s("Kasa  Adı"),   cashBox,      ui::br, captions_.at(0),       account,     ui::br,
                         captions_.at(1),  name,         ui::br, s("Açıklama"),         description, ui::br,
                         captions_.at(2),  currency,     ui::br, captions_.at(3),       amount,      ui::br,
                         s("Kasa Dövizi"), cashCurrency, ui::br, s("Kasa İşlem Tutar"), cashAmount},
                ui::Column{wire_, panel}},
        ui::Row{commands.at(0), commands.at(1), commands.at(2), ui::st, commands.at(3)}}
        .attachTo(this);
    // Runs after all widgets exist, since it uses the captions, the wire box and the status
    // fields. Called from a constructor, it reaches this class's own version.
    startEmpty();
    // The request is shown as it comes, with no read from the database, so it has to hold the full
    // stored row, including the change counter that a later save compares.
    if (request && request->contains(s("KODU")))
        showSlip(*request);
}

// Type 22 enables the cash fields, names the first account "Cari" and hides the wire box. Type 52
// disables the cash fields, names it "Banka" and shows the box. Only the look changes; the values
// in the fields stay.
void MovementSlipForm::applyType() {
    const double type = value(s("ISLEMTURU")).toDouble();
    for (const char* column : {"KASAKODU", "KDOVIZTURU", "KTUTAR"})
        fieldOf(s(column))->setEnabled(takesCash(type));
    const bool wire = isWire(type);
    const QStringList texts =
        wire ? QStringList{s("Banka Kodu"), s("Banka Ünvanı"), s("Banka Döviz Türü"), s("Banka İşlem Tutar")}
             : QStringList{s("Cari Kodu"), s("Cari Ünvanı"), s("Cari Döviz Türü"), s("Cari İşlem Tutar")};
    for (int i = 0; i < captions_.size(); ++i) captions_[i]->setText(texts.at(i));
    wire_->setVisible(wire);
}

void MovementSlipForm::takeAccount(bool second) {
    const QString prefix = second ? s("B") : QString();
    const double code = value(prefix + s("FIRKOD")).toDouble();
    // An empty code leaves the name and the other card values as they are.
    if (code == 0)
        return;
    const auto cards =
        db().rows(QStringLiteral("SELECT FIRMAADI, DOVIZCINSI, HESAPTURU, FGRUP, FIRMAALTGRUP, "
                                 "FIRMAALTGRUP1, FIRMAALTGRUP2, RISKLIMITI FROM firma WHERE SIRKOD = ? "
                                 "AND FIRKOD = ?"),
                  {ctx().sirketBilgileri().SIRKOD, code});
    // A code without a card gives an empty map, so the name, currency and groups of the account
    // entered before are overwritten with empty values.
    const QVariantMap card = cards.empty() ? QVariantMap{} : cards.front();
    setValue(prefix + s("FIRMAADI"), card.value(s("FIRMAADI")));
    // Some card columns have other names than the slip's: DOVIZCINSI goes to DOVIZTURU, FGRUP to
    // FIRMAGRUP and FIRMAALTGRUP1 to FIRMAALTGRUPKODU1.
    setValue(prefix + s("DOVIZTURU"), card.value(s("DOVIZCINSI")));
    setValue(prefix + s("HESAPTURU"), card.value(s("HESAPTURU")));
    setValue(prefix + s("FIRMAGRUP"), card.value(s("FGRUP")));
    setValue(prefix + s("FIRMAALTGRUP"), card.value(s("FIRMAALTGRUP")));
    setValue(prefix + s("FIRMAALTGRUPKODU1"), card.value(s("FIRMAALTGRUP1")));
    setValue(prefix + s("FIRMAALTGRUPKODU2"), card.value(s("FIRMAALTGRUP2")));
    // The status panel follows the first account only; for a wire that is the bank. Its figures
    // are worked out at this moment and are not updated by later typing in the slip.
    if (!second) {
        const accounts::AccountStatus status =
            accounts::accountStatus(accounts::accountFigures(db(), ctx().sirketBilgileri().SIRKOD, code),
                                    card.value(s("RISKLIMITI")).toDouble());
        status_.value(s("Cari Bakiyesi"))
            ->setText(format::formatMask(status.balance, kAmountMask) + u' ' + status.side);
        status_.value(s("Senet Bakiye"))->setText(format::formatMask(status.notes, kAmountMask));
        status_.value(s("Çek Bakiyesi"))->setText(format::formatMask(status.cheques, kAmountMask));
        status_.value(s("Rirsk Bakiyesi"))->setText(format::formatMask(status.risk, kAmountMask));
        status_.value(s("Risk Limiti"))->setText(format::formatMask(status.riskLimit, kAmountMask));
    }
}

void MovementSlipForm::pickAccount(bool second) {
    const auto row = ctx().pickers().pick(s(shell::kAccountPickListClass), {});
    // Closing the list without a choice leaves the slip as it was.
    if (!row)
        return;
    const QString prefix = second ? s("B") : QString();
    setValue(prefix + s("FIRKOD"), row->value(s("FIRKOD")));
    // Called directly, so the card data is filled in at once and does not wait for the user to
    // leave the field.
    takeAccount(second);
    if (second)
        focusColumn(s("FIRKOD"));
}

void MovementSlipForm::showSlip(const QVariantMap& stored) {
    showRecord(stored);
    codeField()->setText(format::formatMask(stored.value(s("KODU")).toDouble(), {}));
    // Has to follow showRecord, because it reads the type from the field just filled.
    applyType();
}

void MovementSlipForm::openList() {
    // A stored slip on the screen blocks the list, so unsaved changes to it are not replaced by
    // another slip. A new slip still has number 0 and does not block it.
    if (value(s("KODU")).toDouble() != 0) {
        ctx().prompter().warning(
            s("Ekran Bilgi Var İşlem Listesini Açmak İçin Ekranki İşlemi  Tamamlamalısınız"));
        return;
    }
    setWindowTitle(s("Cari Hesap İşlemleri"));
    if (const auto row = ctx().pickers().pick(kListClass, {})) {
        // The list returns only the number, so the whole row is read here, with the change counter
        // as it stands now. If the slip was deleted meanwhile, nothing is found and the screen
        // stays unchanged.
        const auto stored =
            db().rows(QStringLiteral("SELECT * FROM carihesapislem WHERE SIRKOD = ? AND KODU = ?"),
                      {ctx().sirketBilgileri().SIRKOD, row->value(s("KODU"))});
        if (!stored.empty())
            showSlip(stored.front());
    }
    applyType();
}

void MovementSlipForm::startEmpty() {
    // Only the date and the cash currency are given. No KODU is among them, which is what makes
    // the next save store a new slip.
    showRecord({{s("TARIH"), ctx().clock().today()}, {s("KDOVIZTURU"), ctx().sirketBilgileri().PARA}});
    codeField()->clear();
    // With no type chosen, the cash fields are enabled, the captions read "Cari" and the wire box
    // is hidden.
    applyType();
    // The status fields belong to no column, so showing an empty record does not reach them and
    // they are cleared one by one.
    for (QLineEdit* field : status_) field->clear();
    focusColumn(s("ISLEMTURU"));
}

void MovementSlipForm::saveCard() {
    if (!ctx().prompter().confirm(s("Ekrandaki Bilgiyi Kaydetmek İstiyormusunuz  ? "), s("Dikkat")))
        return;
    // The save writes the number and counter into this local copy. The form does not use them
    // further, because a successful save ends with an empty screen.
    QVariantMap slip = record();
    const MovementOutcome outcome = saveMovementSlip(db(), actor(), slip);
    if (!outcome.done) {
        // After a refusal the entries stay on the screen, so the user can correct the named field
        // and save again.
        ctx().prompter().warning(outcome.message, outcome.title);
        if (!outcome.field.isEmpty())
            focusColumn(outcome.field);
        return;
    }
    startEmpty();
}

void MovementSlipForm::deleteCard() {
    if (!ctx().prompter().confirm(s("Kaydı Silmek İstiyormusunuz  ? "), s("Dikkat")))
        return;
    // For a slip that was never stored the delete reports success without touching the database,
    // so the command then simply empties the screen.
    const MovementOutcome outcome = deleteMovementSlip(db(), actor(), record());
    if (!outcome.done) {
        ctx().prompter().warning(outcome.message, outcome.title);
        return;
    }
    startEmpty();
    setWindowTitle(s("Cari Hesap İşlemleri"));
}

}  // namespace

// Describes the list opened by the list command. Only KODU is returned, which is all openList
// needs to read the row. The type and cash box names are taken from their own tables through the
// codes in the slip, as nameColumns lays down.
code_forms::PickListDefinition movementSlipList() {
    return {.className = kListClass,
            .caption = s("Cari Hesap İşlem Listesi"),
            .table = s("carihesapislem"),
            .columns = {{s("KODU"), s("Fiş No")},
                        {s("MAKBUZNO"), s("Belge No")},
                        {s("ISLEMTURUADI"), s("İşlem Türü")},
                        {s("TARIH"), s("Tarih")},
                        {s("KASAADI"), s("Kasa Adı")},
                        {s("KDOVIZTURU"), s("Kasa Dövizi")},
                        {s("KTUTAR"), s("Kasa Tutarı"), kAmountMask},
                        {s("FIRKOD"), s("Cari Kodu")},
                        {s("FIRMAADI"), s("Cari Ünvanı")},
                        {s("DOVIZTURU"), s("C.Döv.Tür")},
                        {s("TUTAR"), s("Cari Tutarı"), kAmountMask},
                        {s("ACIKLAMA"), s("Açıklama")},
                        {s("BFIRKOD"), s("K.Cari Kodu")},
                        {s("BFIRMAADI"), s("K.Cari Ünvanı")},
                        {s("BTUTAR"), s("K.Cari Tutarı"), kAmountMask}},
            .returned = {s("KODU")},
            .searchLabel = s("Aranacak Bilgi"),
            .searchColumn = s("FIRMAADI"),
            .codeColumn = s("FIRKOD"),
            .order = s("TARIH"),
            .searchKinds = {{s("FIRMAADI"), s("Cari Ünvanı")}, {s("KODU"), s("Fiş No")}},
            .backspaceClearsSearch = true,
            .searchInCapitals = true,
            .nameColumns = {{s("ISLEMTURUADI"), s("ISLEMTURU"), s("islemturu"), false},
                            {s("KASAADI"), s("KASAKODU"), s("kasatnm")}}};
}

// Registers the form together with its pick list, so that the list command finds the list when a
// form is built. Each opening creates a new form; the request is null when the caller passes none,
// and the constructor tests for that.
void registerMovementSlipForms(session::FormRegistry& registry) {
    registry.registerForm<QVariantMap>(s("Tcarigiris_cikis"),
                                       [](session::FormContext& ctx, const QVariantMap* request) -> QWidget* {
                                           return new MovementSlipForm(ctx, request);
                                       });
    code_forms::CodeWindows lists;
    lists.pickLists << movementSlipList();
    code_forms::registerCodeWindows(registry, lists);
}

}  // namespace zitra::account_slips
