// The header and pages of the account card: which column each field shows, under which caption.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTextEdit>

#include "accounts/account_card_form.h"
#include "session/lookup_items.h"
#include "ui/date_box.h"
#include "ui/layout_builder.h"

namespace zitra::accounts {

using card_form::FieldKind;
using session::ChoiceItems;
using session::lookupItems;
using session::textItems;

namespace {

// An account type's name in the type box: the names in use are shorter (the column takes 35 letters).
constexpr int kTypeNameLetters = 20;

}  // namespace

// Creates the field and binds it to its column in one call, so a page can name the field right
// where it is placed. The caller supplies the parent because the form layout only arranges the
// widget.
QLineEdit* AccountCardForm::text(const QString& column, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    bind(column, field, FieldKind::Text);
    return field;
}

// Takes the same path as text(), but binds the column as a number. Choose between the two by how
// the column is stored: phone and tax numbers go through text(), amounts, rates and day counts
// through this one.
QLineEdit* AccountCardForm::number(const QString& column, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    bind(column, field, FieldKind::Number);
    return field;
}

// dateField() creates and binds the box, so there is no bind() call here. It knows nothing of the
// page, which is why the box is moved to its parent afterwards.
QLineEdit* AccountCardForm::date(const QString& column, QWidget* parent) {
    ui::DateBox* field = dateField(column);
    field->setParent(parent);
    return field;
}

// Sets salaryLabel_, balance_ and balanceSide_, which are null until this has run, so it has to
// come before any method that writes to them. The code field and the proposal label come from the
// base class and are just placed here.
QWidget* AccountCardForm::buildHeader() {
    auto* header = new QWidget(this);
    // The pattern has to match the whole entry: "120" and an empty field pass, "12a" and a
    // thirteenth digit do not. Allowing zero digits lets the user clear the field.
    codeField()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,12}")), codeField()));
    // The second argument has the type of the column's values: 0.0 for columns that hold a numeric
    // code, a string for columns that hold text.
    QComboBox* type = bindChoice(QStringLiteral("HESAPTURU"), 0.0);
    // The types are read when the box is first reached: until then it keeps the width of a type's name.
    type->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With this size policy the width comes from the letter count and not from the items, so the
    // header does not shift when the types arrive. A longer name is cut in the closed box.
    type->setMinimumContentsLength(kTypeNameLetters);
    QComboBox* status = bindChoice(QStringLiteral("DURUMU"), QString());
    // The spelling matters beyond this box: the account list opens with the condition DURUMU =
    // 'Aktif', so an account stored with another word would not appear there at first.
    fillChoice(QStringLiteral("DURUMU"), textItems({QStringLiteral("Aktif"), QStringLiteral("Pasif")}));
    // Stays without items until fillLookups() supplies the currencies under the same column name.
    QComboBox* currency = bindChoice(QStringLiteral("DOVIZCINSI"), QString(), true);
    // The caption speaks of a salary while the column is CEKBAKIYE. The cheque balance in the
    // account list is not taken from this field; it is summed from cekdetay.
    auto* salary = number(QStringLiteral("CEKBAKIYE"), header);
    // Made by hand instead of from a caption string in the form, so that a pointer to it remains
    // and the label can be reached together with its field.
    salaryLabel_ = new QLabel(QStringLiteral("Maaşı:"), header);
    // Not bound to a column: the balance is worked out from the ledger and is not part of the
    // card's record. That is also why it is read-only and gets its object name by hand.
    balance_ = new QLineEdit(header);
    balance_->setObjectName(QStringLiteral("bakiye"));
    balance_->setReadOnly(true);
    balanceSide_ = new QLabel(header);
    balanceSide_->setObjectName(QStringLiteral("bakiyeYonu"));
    // Strings become captions, widgets follow in reading order and ui::br starts the next row.
    ui::Form{"Cari  Kodu",
             codeField(),
             proposalLabel(),
             "Hesap Türü",
             type,
             ui::br,
             "Cari Ünvanı",
             text(QStringLiteral("FIRMAADI"), header),
             ui::br,
             "Açılış Tarihi",
             date(QStringLiteral("ACILISTARIHI"), header),
             "Durumu",
             status,
             "Döv.Türü",
             currency,
             ui::br,
             salaryLabel_,
             salary,
             "Ayrılma Tarihi",
             date(QStringLiteral("CIKISTARIHI"), header),
             "Cari Bakiyesi",
             balance_,
             balanceSide_}
        .attachTo(header);
    return header;
}

// The entries in the braces are evaluated from left to right, so the fields created there come
// into being in the order shown. The mobile number is stored in TELEFON2, which the account list
// shows under a plain telephone heading.
QWidget* AccountCardForm::contactPage() {
    auto* page = new QWidget(this);
    QComboBox* subscriber = bindChoice(QStringLiteral("ABONESTATU"), QString(), true);
    fillChoice(
        QStringLiteral("ABONESTATU"),
        textItems({QStringLiteral("Abone Degil"), QStringLiteral("Abone"), QStringLiteral("Abone iptal")}));
    ui::Form{"Adres",
             text("ADRES1", page),
             ui::br,
             "Semt",
             text("SEMT", page),
             "İlçe",
             text("ILCE", page),
             ui::br,
             "Şehir- İl",
             text("SEHIR", page),
             "Ülke",
             text("ULKE", page),
             ui::br,
             "Posta Kodu",
             number("POSTAKODU", page),
             "Yetkili",
             text("YETKILI", page),
             ui::br,
             "Telefon",
             text("TELEFON1", page),
             "Fax",
             text("FAX", page),
             "GSM",
             text("TELEFON2", page),
             ui::br,
             "Abone Statüsü",
             subscriber,
             "Mağaza Kart No",
             text("MAGAZAKARTI", page),
             ui::br,
             "Web",
             text("WEB", page),
             "E-Mail",
             text("EMAIL", page)}
        .attachTo(page);
    return page;
}

// Puts the tax and payment terms above a table of four bank accounts. The table has its own widget
// and form, so its column widths do not depend on the captions above it.
QWidget* AccountCardForm::tradePage() {
    auto* page = new QWidget(this);
    auto* banks = new QWidget(page);
    QList<QWidget*> cells;
    // Adds three cells per bank, so bank i starts at index 3 * (i - 1): bank 3 has its name at 6,
    // its account number at 7 and its IBAN at 8. The form below reads indexes 0 to 11, so with
    // fewer than four rounds it would read past the end of the list.
    for (int i = 1; i <= 4; ++i) {
        cells << text(QStringLiteral("BANKAADI%1").arg(i), banks)
              << text(QStringLiteral("BANKASHESAP%1").arg(i), banks)
              << text(QStringLiteral("BANKAIBAN%1").arg(i), banks);
    }
    // The empty first caption stands above the row numbers and keeps the three headings over their
    // own columns.
    ui::Form{"",         "Banka Adı / Şubesi",
             "Hesap No", "IBAN No",
             ui::br,     "1",
             cells[0],   cells[1],
             cells[2],   ui::br,
             "2",        cells[3],
             cells[4],   cells[5],
             ui::br,     "3",
             cells[6],   cells[7],
             cells[8],   ui::br,
             "4",        cells[9],
             cells[10],  cells[11]}
        .attachTo(banks);
    ui::Column{ui::Form{"Vergi Dairesi", text("VDAIRE", page), "Vergi No", text("VNO", page), ui::br,
                        "İndirim %", number("ISKONTO", page), "Vade Süresi", number("VADESURESI", page),
                        ui::br, "Faiz Oranı", number("FAIZORANI", page)},
               banks}
        .attachTo(page);
    return page;
}

// Builds the choices that classify an account. The fixed lists are filled on the spot; the boxes
// backed by a table are filled by fillLookups() once the pages exist.
QWidget* AccountCardForm::parameterPage() {
    auto* page = new QWidget(this);
    // Has to exist before bindChoice(), which is given this box to bind to MERKEZHESAP. The
    // callback ignores its argument because readHeadOffices() works through the card itself.
    headOffices_ = new ui::LazyComboBox([this](QComboBox&) { readHeadOffices(); }, this);
    QComboBox* head = bindChoice(QStringLiteral("MERKEZHESAP"), 0.0, false, headOffices_);
    head->setToolTip(
        QStringLiteral("Birden çok  şubesi  olan  firmaların  hesaplarını  tek bir ekstrede  görmek "
                       "istiyorsanız\r\nburda  seçim "
                       "yapmadan önce ilgili  firmanın  ana merkez  hesabını açmanız  gerekmektedir\r\nBu "
                       "bölümü  şube kayıtdını "
                       "yaptığınızda kullanabilirsiniz."));
    // The items carry numbers and not their captions: choosing "2" gives 2.0. With no choice the
    // column gets a null value, not a zero.
    QComboBox* price = bindChoice(QStringLiteral("SATIS"), QVariant());
    fillChoice(QStringLiteral("SATIS"),
               {{1.0, QStringLiteral("1")}, {2.0, QStringLiteral("2")}, {3.0, QStringLiteral("3")}});
    QComboBox* representative = bindChoice(QStringLiteral("SATICIKODU"), 0.0);
    // A route is kept by name, not by code, so its default is the text "0" and not the number 0.0.
    QComboBox* route = bindChoice(QStringLiteral("SATICIDOLASIMPLANI"), QStringLiteral("0"), true);
    QComboBox* groups[4];
    const char* groupColumns[4] = {"FGRUP", "FIRMAALTGRUP", "FIRMAALTGRUP1", "FIRMAALTGRUP2"};
    // The captions run one ahead of the columns: "Grup Kodu 1" is FIRMAALTGRUP, "Grup Kodu 2" is
    // FIRMAALTGRUP1 and "Grup Kodu 3" is FIRMAALTGRUP2. fillLookups() repeats these four names, so
    // a column added here needs its items there too.
    for (int i = 0; i < 4; ++i) groups[i] = bindChoice(QString::fromLatin1(groupColumns[i]), 0.0);
    QComboBox* region = bindChoice(QStringLiteral("YERLESIM"), 0.0);
    QComboBox* reconciliation = bindChoice(QStringLiteral("MUTABAKATTIPI"), QString(), true);
    fillChoice(QStringLiteral("MUTABAKATTIPI"),
               textItems({QStringLiteral("Günlük"), QStringLiteral("Haftalık"), QStringLiteral("Aylık"),
                          QStringLiteral("Yıllık")}));
    QComboBox* orderDay = bindChoice(QStringLiteral("SIPARISGUNU"), QString(), true);
    fillChoice(QStringLiteral("SIPARISGUNU"),
               textItems({QStringLiteral("Pazar"), QStringLiteral("Pazartesi"), QStringLiteral("Sali"),
                          QStringLiteral("Çarşamba"), QStringLiteral("Perşembe"), QStringLiteral("Cuma"),
                          QStringLiteral("Cumartesi")}));
    ui::Form{"Mrkz Hesap",
             head,
             ui::br,
             "Satış Koşulu",
             price,
             ui::br,
             "Müşteri Temsilcisi",
             representative,
             ui::br,
             "Dağıtım Rotası",
             route,
             ui::br,
             "Ana Grup Kodu",
             groups[0],
             ui::br,
             "Grup Kodu 1",
             groups[1],
             ui::br,
             "Grup Kodu 2",
             groups[2],
             ui::br,
             "Grup Kodu 3",
             groups[3],
             ui::br,
             "Bölge",
             region,
             ui::br,
             "Mütabakat ",
             reconciliation,
             "Sipariş Günü",
             orderDay,
             ui::br,
             "Muhsebe Kodu",
             text("MUHKODU", page)}
        .attachTo(page);
    return page;
}

// The account list reads RISKLIMITI back from its row and hands it to accountCardStatus() as the
// limit for the risk figures.
QWidget* AccountCardForm::riskPage() {
    auto* page = new QWidget(this);
    ui::Form{"Risk Limiti",
             number("RISKLIMITI", page),
             "Döviz Risk",
             number("DOVIZRISKLIMITI", page),
             ui::br,
             "Teminat Miktarı",
             number("TEMINATI", page),
             "Döviz Teminat Miktarı",
             number("DOVIZTEMINATI", page),
             ui::br,
             "Teminatı Veren Banka",
             text("TEMINATBANKA", page),
             ui::br,
             "Teminat Başlangıç Tarihi",
             date("TEMINATBASLANGICTARIHI", page),
             "Teminat Bitiş Tarihi",
             date("TEMINATBITISTARIHI", page)}
        .attachTo(page);
    return page;
}

// The last row has two telephone fields behind a single caption.
QWidget* AccountCardForm::guarantorPage() {
    auto* page = new QWidget(this);
    ui::Form{"Kefil Adı Soyadı", text("KEFILUNVANI", page),  ui::br,
             "Kefil Adresi",     text("KEFILADRESI", page),  ui::br,
             "Kefil Şehir",      text("KEFILSEHIR", page),   ui::br,
             "Kefil Telefon",    text("KEFILTELEFON", page), text("KEFILTELEFON1", page)}
        .attachTo(page);
    return page;
}

// The column names do not match the captions: these wage and hour figures are kept in
// DEVREDENBORC, DEVREDENALACAK and DOVDEVREDENBORC. Whoever queries those columns has to expect
// them there.
QWidget* AccountCardForm::labourPage() {
    auto* page = new QWidget(this);
    ui::Form{"İşçi Yevmiye",    number("DEVREDENBORC", page),   ui::br,
             "İşçi Mesai Saat", number("DEVREDENALACAK", page), ui::br,
             "Çavuş Yevmiye",   number("DOVDEVREDENBORC", page)}
        .attachTo(page);
    return page;
}

// The first two fields offer a fixed list, while the mailbox labels and the scenario are typed as
// free text.
QWidget* AccountCardForm::einvoicePage() {
    auto* page = new QWidget(this);
    QComboBox* user = bindChoice(QStringLiteral("EFATURAM_KULLANICISIMI"), QString(), true);
    fillChoice(QStringLiteral("EFATURAM_KULLANICISIMI"),
               textItems({QStringLiteral("EVET"), QStringLiteral("HAYIR")}));
    QComboBox* kind = bindChoice(QStringLiteral("E_A_TURU"), QString(), true);
    fillChoice(QStringLiteral("E_A_TURU"),
               textItems({QStringLiteral("E-FATURA"), QStringLiteral("E-ARSİV")}));
    ui::Form{"E-Fatura Kullanıcısımı ?",
             user,
             ui::br,
             "E-Fatura/ E-Arşiv Tipi",
             kind,
             ui::br,
             "Posta Kutusu E-Mail",
             text("E_PKUTUSUETIKETI", page),
             ui::br,
             "Gönd. Kutusu E-Mail",
             text("E_GKUTUSUETIKETI", page),
             ui::br,
             "Senaryo",
             text("SENARYO", page)}
        .attachTo(page);
    return page;
}

// Finds the boxes by column name, so the pages have to be built and their choices bound first. In
// the lookups the first column named after the table is the stored key and the second is what the
// user sees.
void AccountCardForm::fillLookups() {
    fillAccountTypes();
    // The name is both key and caption, so an account holds the currency's name. Renaming a
    // currency in the table does not change the accounts that already use it.
    fillChoice(QStringLiteral("DOVIZCINSI"),
               lookupItems(ctx(), QStringLiteral("DOVIZTURT"), QStringLiteral("ADI"), QStringLiteral("ADI")));
    fillChoice(QStringLiteral("SATICIKODU"),
               lookupItems(ctx(), QStringLiteral("SATICIT"), QStringLiteral("KODU"), QStringLiteral("ADI")));
    fillChoice(QStringLiteral("SATICIDOLASIMPLANI"),
               lookupItems(ctx(), QStringLiteral("rotatanimi"), QStringLiteral("ROTAADI"),
                           QStringLiteral("ROTAADI")));
    // One lookup serves the four group boxes, so a group can be chosen at any of the four levels.
    const ChoiceItems groups =
        lookupItems(ctx(), QStringLiteral("fgrup"), QStringLiteral("GRUP"), QStringLiteral("GRUPADI"));
    for (const char* column : {"FGRUP", "FIRMAALTGRUP", "FIRMAALTGRUP1", "FIRMAALTGRUP2"})
        fillChoice(QString::fromLatin1(column), groups);
    fillChoice(QStringLiteral("YERLESIM"), lookupItems(ctx(), QStringLiteral("TYERLESIM"),
                                                       QStringLiteral("KODU"), QStringLiteral("ADI")));
    // Called without a chosen account, so no head office is preselected; the long list waits for
    // readHeadOffices().
    fillHeadOffices();
}

// Refreshes the type box without touching the other lookups. The stored key is KODU, the same code
// the type filter of the account list compares with HESAPTURU.
void AccountCardForm::fillAccountTypes() {
    fillChoice(QStringLiteral("HESAPTURU"), lookupItems(ctx(), QStringLiteral("HESAPTURUT"),
                                                        QStringLiteral("KODU"), QStringLiteral("ADI")));
}

}  // namespace zitra::accounts
