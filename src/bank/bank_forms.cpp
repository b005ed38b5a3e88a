/*
 * Describes the bank's transfer and card receipt windows and their lists as data, and registers
 * them together with the definition windows, the account card, the other bank slips and the
 * reports. One builder sets what the receipt windows have in common, and small functions on top of
 * it change what a single window needs. A window and its list are tied in two ways: both take
 * their table and type from the same static ReceiptProfile, and each names the other's class as a
 * string.
 */
#include "bank/bank_forms.h"

#include "accounts/receipt_accounts.h"
#include "bank/bank_account_card.h"
#include "bank/bank_definitions.h"
#include "bank/bank_receipts.h"
#include "bank/bank_reports.h"
#include "bank/bank_slip_forms.h"
#include "receipt_slip/receipt_list.h"
#include "receipt_slip/slip_window.h"
#include "text/source_text.h"

namespace zitra::bank {

namespace {

using receipt_slip::EmptyAccountEntry;
using receipt_slip::ReceiptListDeclaration;
using receipt_slip::ReceiptProfile;
using receipt_slip::SlipWindow;
using session::TSirketBilgileri;
using text::s;
using text::words;

// A bank receipt's window: no cash box and no kind, the receipt number as proposed, dated by the login's work
// date, the bank account beside each line's current account; Enter leads from the representative to the
// group, and Enter in the description ends a line.
SlipWindow bankWindow(const ReceiptProfile& profile, const char* className, const char* caption,
                      const char* list) {
    SlipWindow window;
    // The window keeps the address of the profile, not a copy, so the profile has to outlive it.
    // The profile functions used below return references to function statics, which meets this; a
    // local ReceiptProfile would leave the pointer dangling.
    window.profile = &profile;
    window.className = s(className);
    window.caption = s(caption);
    // bankList() names the same session flag, so the windows and lists have to move to another
    // flag together.
    window.refreshFlag = &TSirketBilgileri::ReceiptListRefresh;
    window.listClass = s(list);
    window.storedRate = &accounts::storedRate;
    window.enterRuns = {{s("DBLookupComboBox4"), s("DBEdit1"), s("DBLookupComboBox3")},
                        {s("DBEdit2"), s("DBGrid1")}};
    window.representativeLeadsTo = s("DBLookupComboBox4");
    window.accounts = accounts::accountLines();
    // Columns and captions pair by position: BANKAKODU is sixth here and "Banka Kodu" is sixth
    // below. A field added, dropped or moved here needs the same change in the captions.
    window.columns = words("FIRKOD FIRADI TUTAR DOVIZTUTAR DOVIZTURU BANKAKODU BANKAADI BELGENO ACIKLAMA");
    window.captions = {s("Cari Kodu"),   s("Cari Hesap Ünvanı"), s("Tutar"),
                       s("Döviz Tutar"), s("Döviz Türü"),        s("Banka Kodu"),
                       s("Banka Adı"),   s("Belge No"),          s("Açıklama")};
    window.hiddenFields = {s("DBLookupComboBox1"), s("DBComboBox1")};
    window.datedByWorkDate = true;
    window.bankColumns.enabled = true;
    window.receiptNumberFixed = true;
    window.lineEndField = s("ACIKLAMA");
    return window;
}

SlipWindow incomingWindow() {
    SlipWindow window = bankWindow(incomingTransfer(), "Tgelenhavele", "Gelen Havale", "Tgelenhavaleler");
    // Both lists are replaced whole, because the order already differs from bankWindow() at the
    // eighth place, where ACIKLAMA now stands instead of BELGENO. With the old captions the
    // description would appear under "Belge No". The line end field is still ACIKLAMA, although
    // three more columns follow it.
    window.columns = words(
        "FIRKOD FIRADI TUTAR DOVIZTUTAR DOVIZTURU BANKAKODU BANKAADI ACIKLAMA ONCEKIBAKIYE BELGENO "
        "YENIBAKIYE");
    window.captions = {s("Cari Kodu"),     s("Cari Hesap Ünvanı"), s("Tutar"),      s("Döviz Tutar"),
                       s("Döviz Türü"),    s("Banka Kodu"),        s("Banka Adı"),  s("Açıklama"),
                       s("Önceki Bakiye"), s("Belge No"),          s("Yeni Bakiye")};
    return window;
}

SlipWindow outgoingWindow() {
    return bankWindow(outgoingTransfer(), "Tgonderilenhavale", "Gönderilen  Havale", "Tgonderilenhavaleler");
}

// The card slips open the bank account list from the name too, and clear a typed code not on file.
SlipWindow cardWindow(const ReceiptProfile& profile, const char* className, const char* caption,
                      const char* list, EmptyAccountEntry emptyAccount) {
    SlipWindow window = bankWindow(profile, className, caption, list);
    // These settings are made after bankWindow() returns, so the transfers, which use that builder
    // directly, keep the defaults.
    window.bankColumns.pickerOnName = true;
    window.bankColumns.unknownClears = true;
    window.emptyAccountEntry = emptyAccount;
    return window;
}

// One column set can serve the four lists because each of its fields is among the lineColumns of
// all four profiles. A field added here has to exist in all four detail tables.
QList<browse::BrowseColumn> listColumns() {
    const QString amount = s("###,##0.#0");
    return {{s("FISTAR"), s("Tarih"), {}},
            {s("FISNO"), s("İşlem No"), {}},
            {s("MAKBUZNO"), s("Makbuz No"), {}},
            {s("BANKAKODU"), s("Banka Kodu"), {}},
            {s("BANKAADI"), s("Banka Adı"), {}},
            {s("FIRKOD"), s("Cari Kodu"), {}},
            {s("FIRADI"), s("Cari Ünvanı"), {}},
            {s("TUTAR"), s("Tutar"), amount},
            {s("DOVIZTUTAR"), s("Döviz Tutar"), amount},
            {s("DOVIZTURU"), s("Döviz Türü"), {}},
            {s("ACIKLAMA"), s("Açıklama"), {}},
            {s("SATICIKODU"), s("Satıcı Kodu"), {}},
            {s("SATICIADI"), s("Satıcı Adı"), {}},
            {s("BELGENO"), s("Belge No"), {}}};
}

// Every line of the company by slip number; all four lists propose one file name for their export.
ReceiptListDeclaration bankList(const char* className, const char* caption, const ReceiptProfile& profile,
                                const char* editor) {
    // Designated initialisers must follow the order in which the members are declared, so a new
    // entry cannot be put just anywhere.
    return {.className = s(className),
            .caption = s(caption),
            .opening = session::Opening::Maximised,
            .lineTable = profile.lineTable,
            .documentType = profile.documentType,
            .columns = listColumns(),
            .editorClass = s(editor),
            .refreshFlag = &TSirketBilgileri::ReceiptListRefresh,
            .exportName = s("GELEN HAVALE"),
            .undated = true,
            .keys = receipt_slip::ListKeys::all()};
}

}  // namespace

// The class names link the pairs: the list name given to a window must equal the className of its
// list, and the editor given to a list must equal the className of its window. The spellings
// differ slightly, as in "Tkredikartitahsilat" and "Tkredikartlitahsilatliste", so copy them
// exactly.
void registerBankForms(session::FormRegistry& registry) {
    code_forms::registerCodeWindows(registry, bankDefinitionWindows());
    registerBankAccountCard(registry);
    registerBankSlipForms(registry);
    registerBankReports(registry);
    receipt_slip::registerSlipWindow(registry, incomingWindow());
    receipt_slip::registerSlipWindow(registry, outgoingWindow());
    receipt_slip::registerSlipWindow(
        registry, cardWindow(cardCollection(), "Tkredikartitahsilat", "Kredi Kartı Tahsilat",
                             "Tkredikartlitahsilatliste", EmptyAccountEntry::Empties));
    receipt_slip::registerSlipWindow(registry,
                                     cardWindow(cardPayment(), "Tkredikartiodeme", "Kredi Kartlı Ödeme",
                                                "Tkredikartiodemelistesi", EmptyAccountEntry::TakesLastCard));
    receipt_slip::registerReceiptList(
        registry, bankList("Tgelenhavaleler", "Gelen Havale", incomingTransfer(), "Tgelenhavele"));
    receipt_slip::registerReceiptList(registry, bankList("Tgonderilenhavaleler", "Gönderilen  Havale",
                                                         outgoingTransfer(), "Tgonderilenhavale"));
    receipt_slip::registerReceiptList(registry, bankList("Tkredikartiodemelistesi", "Kredi Kartılı Ödeme ",
                                                         cardPayment(), "Tkredikartiodeme"));
    receipt_slip::registerReceiptList(registry, bankList("Tkredikartlitahsilatliste", "Kredi Kartlı Tahsilat",
                                                         cardCollection(), "Tkredikartitahsilat"));
}

}  // namespace zitra::bank
