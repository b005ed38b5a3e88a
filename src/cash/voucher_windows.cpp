/*
 * Declares the windows of the cash opening, cash transfer and bank opening slips and registers
 * them, together with the pick list of transfers. The two cash windows come from cashVoucherWindow
 * and differ in profile, names and the transfer's extras; the bank window starts from the bank's
 * builder and overrides two settings. Windows refer to profiles by pointer and to the pick list by
 * class name.
 */
#include "cash/voucher_windows.h"

#include "bank/bank_slips.h"
#include "cash/voucher_print.h"
#include "cash/voucher_profiles.h"
#include "code_forms/code_windows.h"
#include "receipt_slip/slip_window.h"
#include "session/form_registry.h"
#include "text/source_text.h"

namespace zitra::cash {

namespace {

using receipt_slip::LineSource;
using receipt_slip::SlipWindow;

using text::s;

// Paired by position with lineCaptions: the nine names here and the nine captions there must keep
// the same order and count, or headings land on the wrong columns.
QStringList voucherLineFields() {
    return QString::fromLatin1("FIRKOD FIRADI TIPI TUTAR DOVIZTUTAR DOVIZTURU ACIKLAMA BELGENO KULADI")
        .split(QLatin1Char(' '));
}

QStringList lineCaptions(const char* code, const char* name) {
    return {s(code),         s(name),       s("B/A"),      s("Tutar"),        s("Döviz Tutar"),
            s("Döviz Türü"), s("Açıklama"), s("Belge No"), s("Kullanıcı Adı")};
}

// Enter through the header: date and description lead to the currency, the rate to the grid.
const QList<QStringList> kVoucherEnter{{s("DBDateEdit1"), s("DBLookupComboBox3")},
                                       {s("DBEdit1"), s("DBLookupComboBox3")},
                                       {s("DBEdit2"), s("DBGrid1")}};

// Stores the address of the profile, not a copy, so the argument must outlive the window; the
// static profiles behind openingVoucher and transferVoucher do, a temporary would not.
SlipWindow cashVoucherWindow(const receipt_slip::ReceiptProfile& profile, const char* className,
                             const char* caption) {
    SlipWindow window;
    window.profile = &profile;
    window.className = s(className);
    window.opening = session::Opening::Maximised;
    window.caption = s(caption);
    window.enterRuns = kVoucherEnter;
    window.lineSource = LineSource::CashBox;
    window.columns = voucherLineFields();
    window.captions = lineCaptions("Kasa Kodu", "Kasa Adı");
    window.hiddenFields = {s("DBLookupComboBox2"), s("DBLookupComboBox1"), s("DBComboBox1"),
                           s("DBLookupComboBox4")};
    window.voucher = true;
    return window;
}

SlipWindow openingWindow() {
    return cashVoucherWindow(openingVoucher(), "Tkasaacilis", "Kasa Açılış İşlemleri");
}

SlipWindow transferWindow() {
    SlipWindow window = cashVoucherWindow(transferVoucher(), "Tkasavirman", "Kasa Virman Fişi");
    // Must be the class name that transferPicker declares, since the window knows its list by this
    // text alone.
    window.voucherPickList = s("Tkasavirmanfislistesi");
    // Hands over the functions themselves, so no layout is parsed and no header is summed while
    // the window is being declared.
    window.builtInPrint = {.layout = &transferPrintLayout, .header = &transferPrintHeader};
    return window;
}

// The bank opening slip is the bank's two-sided slip; its receipt number is typed, and Enter passes the
// group.
SlipWindow bankOpeningWindow() {
    SlipWindow window = bank::twoSidedBankWindow(bankOpeningSlip(), "Tbankadevirfisi",
                                                 "Banka Açılış  / Devir Girişi", "Tbankaacilisfislistesi");
    // Replaces the runs the bank's builder set with a single chain of four stops,
    // DBLookupComboBox4 being the group between the two edits and the grid.
    window.enterRuns = {{s("DBEdit2"), s("DBLookupComboBox4"), s("DBEdit1"), s("DBGrid1")}};
    window.receiptNumberFixed = false;
    return window;
}

// Picks a transfer by its receipt number but identifies it by FISNO: the search runs on MAKBUZNO
// as a number, while the code and the order use FISNO. Both are returned to the window that opened
// the list.
code_forms::PickListDefinition transferPicker() {
    return {.className = s("Tkasavirmanfislistesi"),
            .caption = s("Kasa Virman Fişleri"),
            .table = s("kasavirmanana"),
            .columns = {{"FISTAR", "Tarih"},
                        {"FISNO", s("İşlem No")},
                        {"MAKBUZNO", "Makbuz"},
                        {"BORC", s("Borç")},
                        {"BORCDVZ", s("Borç Döviz")},
                        {"ALACAK", "Alacak"},
                        {"ALACAKDVZ", s("Alacak Döviz")},
                        {"DOVIZTURU", s("Döviz")},
                        {"DOVIZKUR", "Kur"},
                        {"ACIKLAMA", s("Açıklama")}},
            .returned = {s("FISNO"), s("MAKBUZNO")},
            .searchLabel = s("Makbuz / Bordro No"),
            .searchColumn = s("MAKBUZNO"),
            .codeColumn = s("FISNO"),
            .search = code_forms::SearchMode::Number,
            .order = s("FISNO")};
}

}  // namespace

// The pick list goes in through the code windows, apart from the slips; without it the name in the
// transfer window's voucherPickList would have no form registered here.
void registerVoucherForms(session::FormRegistry& registry) {
    receipt_slip::registerSlipWindow(registry, openingWindow());
    receipt_slip::registerSlipWindow(registry, transferWindow());
    receipt_slip::registerSlipWindow(registry, bankOpeningWindow());
    code_forms::CodeWindows lists;
    lists.pickLists << transferPicker();
    code_forms::registerCodeWindows(registry, lists);
}

}  // namespace zitra::cash
