/*
 * Describes the slips that move money between cash boxes and banks or between bank accounts, with
 * their lists, and registers them all. The deposit, withdrawal and loan windows start from
 * cashBankWindow() and override what differs, while the transfer and transaction windows come from
 * twoSidedBankWindow(). The lists start from bankSlipList(), which takes only the table and the
 * document type from the profile. Window and list are joined by class names and by a shared
 * refresh flag, so a change to one side has to be made on the other.
 */
#include "bank/bank_slip_forms.h"

#include "accounts/receipt_accounts.h"
#include "bank/bank_slips.h"
#include "receipt_slip/receipt_list.h"
#include "text/source_text.h"

namespace zitra::bank {

namespace {

using receipt_slip::ListKeys;
using receipt_slip::ReceiptListDeclaration;
using receipt_slip::ReceiptProfile;
using receipt_slip::SlipWindow;
using session::TSirketBilgileri;
using text::s;
using text::words;

// A slip that moves cash between a cash box and the banks: the cash box in the header, no kind, bank account
// lines whose document number ends them.
SlipWindow cashBankWindow(const ReceiptProfile& profile, const char* className, const char* caption,
                          const char* list) {
    // No refresh flag and no rate source are set here. Each caller has to choose its flag, and one
    // that leaves storedRate unset gets a slip whose rate is typed.
    SlipWindow window;
    window.profile = &profile;
    window.className = s(className);
    window.caption = s(caption);
    window.listClass = s(list);
    window.enterRuns = {{s("DBEdit2"), s("DBEdit1"), s("DBGrid1")}, {s("DBLookupComboBox4"), s("DBGrid1")}};
    window.cashBoxSkipsTo = s("DBEdit2");
    window.lineSource = receipt_slip::LineSource::BankAccount;
    window.datedByWorkDate = true;
    window.receiptNumberFixed = true;
    window.hiddenFields = {s("DBComboBox1")};
    // In these slips FIRKOD and FIRADI hold the bank's code and name, not those of a current
    // account as in the transfer receipts. The captions follow the columns by position.
    window.columns = words("FIRKOD FIRADI TUTAR ACIKLAMA DOVIZTUTAR DOVIZTURU BELGENO");
    window.captions = {s("Banka Kodu"),  s("Banka Ünvanı"), s("Tutar"),   s("Açıklama"),
                       s("Döviz Tutar"), s("Döviz Türü"),   s("Belge No")};
    return window;
}

// The deposit: the rate is typed, and the deletion asks before it tests the rights.
SlipWindow depositWindow() {
    SlipWindow window =
        cashBankWindow(bankDeposit(), "Tbankayayatirilan", "Bankaya Yatırılan", "Tbankayayatanliste");
    // The deposit list is registered with PaymentListRefresh too; the withdrawal and the loan use
    // ReceiptListRefresh on both sides.
    window.refreshFlag = &TSirketBilgileri::PaymentListRefresh;
    window.askBeforeRights = true;
    window.bankCurrencyMessage = s("Seçilen Döviz Cinsiyle Banka Döviz Cinsi Aynı Değil!");
    return window;
}

// The withdrawal: the day's stored rate, and the bank's balance before and after each line.
SlipWindow withdrawalWindow() {
    SlipWindow window =
        cashBankWindow(bankWithdrawal(), "Tbankacekilen", "Bankadan Çekilen", "Tbankadancekilenler");
    window.refreshFlag = &TSirketBilgileri::ReceiptListRefresh;
    window.storedRate = &accounts::storedRate;
    // The two balances are appended to columns and captions in the same order, which keeps the
    // lists level at nine entries each. Adding to only one of them would leave a column without
    // its caption.
    window.columns << s("ONCEKIBAKIYE") << s("YENIBAKIYE");
    window.captions << s("Önceki Bakiye") << s("Yeni Bakiye");
    window.bankCurrencyMessage = s("Seçilen Döviz Cinsiyle Carinin Döviz Cinsi Aynı Değil!");
    // The withdrawal and the loan give the same text for a currency mismatch found on picking a
    // bank; the deposit leaves this second message at its default.
    window.bankPickedCurrencyMessage = window.bankCurrencyMessage;
    return window;
}

// The loan: no representative and no cash box, one instalment a line with its due date.
SlipWindow loanWindow() {
    SlipWindow window = cashBankWindow(bankLoan(), "Tbankacekilenkredi", "Taksitli Ticari Kredi  Girişi",
                                       "Ttaksitlikredigirisi");
    window.refreshFlag = &TSirketBilgileri::ReceiptListRefresh;
    window.storedRate = &accounts::storedRate;
    // The assignment replaces the list from cashBankWindow() instead of adding to it, so
    // DBComboBox1 must be named again to stay hidden. The Enter runs are replaced for the same
    // reason and name none of the three hidden controls.
    window.hiddenFields = {s("DBComboBox1"), s("DBLookupComboBox1"), s("DBLookupComboBox2")};
    window.enterRuns = {{s("DBLookupComboBox4"), s("DBLookupComboBox3")},
                        {s("DBEdit2"), s("DBEdit1"), s("DBGrid1")}};
    // The due date goes in third place, between the bank name and the amount, so the lists are
    // written anew instead of extended. Both have ten entries, and VADETARIH is also named in
    // dateColumns below.
    window.columns =
        words("FIRKOD FIRADI VADETARIH TUTAR ACIKLAMA DOVIZTUTAR DOVIZTURU BELGENO ONCEKIBAKIYE YENIBAKIYE");
    window.captions = {s("Banka Kodu"),    s("Banka Ünvanı"), s("Vade Tarihi"), s("Tutar"),
                       s("Açıklama"),      s("Döviz Tutar"),  s("Döviz Türü"),  s("Belge No"),
                       s("Önceki Bakiye"), s("Yeni Bakiye")};
    window.dateColumns = {s("VADETARIH")};
    window.bankCurrencyMessage = s("Seçilen Döviz Cinsiyle Carinin Döviz Cinsi Aynı Değil!");
    window.bankPickedCurrencyMessage = window.bankCurrencyMessage;
    return window;
}

// Only amounts get a number format: with the flag set, TUTAR receives "###,##0.#0", and without it
// the format is an empty string.
browse::BrowseColumn listColumn(const char* field, const char* caption, bool amount = false) {
    return {s(field), s(caption), amount ? s("###,##0.#0") : QString()};
}

// The comparison is exact and case-sensitive: "N" gives false, while any other text, including "n"
// or an empty role, gives true.
bool unlessNone(const QString& role) {
    return role != QLatin1String("N");
}

// The lists read every line of their table, by slip number, and are searched by the four kinds, the bank
// name chosen at first.
ReceiptListDeclaration bankSlipList(const char* className, const char* caption, const ReceiptProfile& profile,
                                    const char* editor, double TSirketBilgileri::*flag,
                                    const char* exportName, QList<browse::BrowseColumn> columns,
                                    ListKeys keys) {
    // Table and type are copied out of the profile, so unlike a window the list keeps no pointer
    // to it. Columns and keys arrive by value and are moved into the declaration.
    return {.className = s(className),
            .caption = s(caption),
            .opening = session::Opening::Maximised,
            .lineTable = profile.lineTable,
            .documentType = profile.documentType,
            .columns = std::move(columns),
            .editorClass = s(editor),
            .refreshFlag = flag,
            .exportName = s(exportName),
            .undated = true,
            .searchKinds = {{s("Makbuz No"), s("MAKBUZNO")},
                            {s("İşlem No"), s("FISNO")},
                            {s("Banka Kodu"), s("FIRKOD")},
                            {s("Banka Ünvanı"), s("FIRADI")}},
            .searchKindAtStart = 3,
            .rowStyle = {},
            .newKinds = {},
            .keys = std::move(keys)};
}

// The opening, transfer and transaction lists: any role but "N" may change a slip, the kinds spelt as these
// lists always spelt them.
ReceiptListDeclaration twoSidedList(const char* className, const char* caption, const ReceiptProfile& profile,
                                    const char* editor, const char* exportName, ListKeys keys) {
    ReceiptListDeclaration list = bankSlipList(
        className, caption, profile, editor, &TSirketBilgileri::OpeningListRefresh, exportName,
        {listColumn("FISTAR", "Tarih"), listColumn("FISNO", "İşlem No"), listColumn("MAKBUZNO", "Makbuz No"),
         listColumn("BELGENO", "Belge No"), listColumn("FIRKOD", "Banka Kodu"),
         listColumn("FIRADI", "Banka Ünvanı"), listColumn("TIPI", "B/A"), listColumn("TUTAR", "Tutar", true),
         listColumn("DOVIZTUTAR", "Döviz Tutar", true), listColumn("DOVIZTURU", "Döviz Türü"),
         listColumn("ACIKLAMA", "Açıklama")},
        std::move(keys));
    // Only the shown names change; the searched fields stay FIRKOD and FIRADI. The indexes rely on
    // the order of the pairs in bankSlipList(), so moving a pair there would rename the wrong kind
    // here.
    list.searchKinds[2].first = s("Bankai Kodu");
    list.searchKinds[3].first = s("Banka  Ünvanı");
    // This rule is set only for the lists built here; the deposit, withdrawal and loan lists keep
    // the default.
    list.mayChange = &unlessNone;
    return list;
}

// The bank opening slips' table, which the cash work owns: the list reads it by name.
const ReceiptProfile& openingLines() {
    // Two members are enough because bankSlipList() reads nothing else from a profile. The object
    // has no header table, columns or posting rules, so it cannot serve a slip window.
    static const ReceiptProfile profile = [] {
        ReceiptProfile p;
        p.lineTable = s("bankaacilisdetay");
        p.documentType = 30;
        return p;
    }();
    return profile;
}

// Builds the columns of both cash and bank lists from a common start of nine and a common end of
// three. The withdrawal puts the representative's code and name between them and has fourteen
// columns; the deposit puts in the name alone and has thirteen.
QList<browse::BrowseColumn> cashBankColumns(bool withdrawal) {
    QList<browse::BrowseColumn> columns{listColumn("FISTAR", "Tarih"),
                                        listColumn("FISNO", withdrawal ? "İşlem No" : "Fiş No"),
                                        listColumn("MAKBUZNO", "Makbuz No"),
                                        listColumn("FIRKOD", "Banka Kodu"),
                                        listColumn("FIRADI", "Banka Ünvanı"),
                                        listColumn("TUTAR", "Tutar", true),
                                        listColumn("DOVIZTUTAR", "Döviz Tutar", true),
                                        listColumn("DOVIZTURU", "Döviz Türü"),
                                        listColumn("ACIKLAMA", "Açıklama")};
    if (withdrawal)
        columns << listColumn("SATICIKODU", "Satıcı Kodu") << listColumn("SATICIADI", "Satıcı Adı");
    else
        columns << listColumn("SATICIADI", "Müşteri Temsilcisi");
    columns << listColumn("BELGENO", "Belge No") << listColumn("KASAKODU", "Kasa Kodu")
            << listColumn("KASAADI", "Kasa Adı");
    return columns;
}

}  // namespace

// Each window's list name must equal the className of a list registered below, and each list's
// editor the className of its window. The opening list names "Tbankadevirfisi", which is not among
// the windows registered here, so that name depends on another registration.
void registerBankSlipForms(session::FormRegistry& registry) {
    receipt_slip::registerSlipWindow(
        registry, twoSidedBankWindow(bankTransfer(), "Tbankavirmanfisi", "Banka Virman Fişi",
                                     "Tbankavirmanfislistesi"));
    receipt_slip::registerSlipWindow(registry, twoSidedBankWindow(bankTransaction(), "Tbankaislemfisi",
                                                                  "Banka İşlem Fişi", "Tbankaislemfisleri"));
    receipt_slip::registerSlipWindow(registry, depositWindow());
    receipt_slip::registerSlipWindow(registry, withdrawalWindow());
    receipt_slip::registerSlipWindow(registry, loanWindow());

    // The opening list is given only an add key, Insert; the transfer and transaction lists pass
    // an empty key set, and the remaining three take ListKeys::all().
    receipt_slip::registerReceiptList(
        registry,
        twoSidedList("Tbankaacilisfislistesi", "Banka Açılış İşlemleri  /Devir İşlemleri", openingLines(),
                     "Tbankadevirfisi", "BANKA AÇILIŞ FİŞLERİ", {.add = Qt::Key_Insert}));
    receipt_slip::registerReceiptList(
        registry, twoSidedList("Tbankavirmanfislistesi", "Banka Virman  Fişleri", bankTransfer(),
                               "Tbankavirmanfisi", "BANKA VİRMAN FİŞLERİ", {}));
    receipt_slip::registerReceiptList(
        registry, twoSidedList("Tbankaislemfisleri", "Banka İşlem Fişi", bankTransaction(), "Tbankaislemfisi",
                               "BANKA İŞLEM FİŞLERİ", {}));
    receipt_slip::registerReceiptList(
        registry, bankSlipList("Tbankayayatanliste", "Banka Yatırılan ", bankDeposit(), "Tbankayayatirilan",
                               &TSirketBilgileri::PaymentListRefresh, "BANKAYA YATIRILAN",
                               cashBankColumns(false), ListKeys::all()));
    receipt_slip::registerReceiptList(
        registry, bankSlipList("Tbankadancekilenler", "Bankadan Çekilen", bankWithdrawal(), "Tbankacekilen",
                               &TSirketBilgileri::ReceiptListRefresh, "TAHSİLAT FİŞLERİ",
                               cashBankColumns(true), ListKeys::all()));
    // The loan list has its own columns because it needs the due date of each instalment and, like
    // its window, shows neither a representative nor a cash box.
    QList<browse::BrowseColumn> loanColumns{
        listColumn("FISTAR", "Tarih"),         listColumn("FISNO", "İşlem No"),
        listColumn("MAKBUZNO", "Makbuz No"),   listColumn("VADETARIH", "Vade Tarihi"),
        listColumn("FIRKOD", "Banka Kodu"),    listColumn("FIRADI", "Banka Ünvanı"),
        listColumn("TUTAR", "Tutar", true),    listColumn("DOVIZTUTAR", "Döviz Tutar", true),
        listColumn("DOVIZTURU", "Döviz Türü"), listColumn("ACIKLAMA", "Açıklama"),
        listColumn("BELGENO", "Belge No")};
    receipt_slip::registerReceiptList(
        registry, bankSlipList("Ttaksitlikredigirisi", "Taksitli Ticari Kredi  Girişi", bankLoan(),
                               "Tbankacekilenkredi", &TSirketBilgileri::ReceiptListRefresh,
                               "Taksitli Ticari Kredi  Girişi Fişleri", loanColumns, ListKeys::all()));
}

}  // namespace zitra::bank
