/*
 * Makes the windows of the cash module available by registering each under its class name. Slips,
 * lists and the receipt picker are declared here as data; the remaining windows come from their
 * own functions. A slip and its list belong together through matching strings and a shared refresh
 * flag: each names the other's class, and both point to the same session member.
 * registerCashForms() is the single entry point and hands everything to the registry.
 */
#include "cash/cash_forms.h"

#include "accounts/receipt_accounts.h"
#include "cash/cash_definitions.h"
#include "cash/cash_receipts.h"
#include "cash/cash_reports.h"
#include "cash/cash_statement_form.h"
#include "cash/cash_transaction_form.h"
#include "cash/cheque_screens.h"
#include "cash/quick_receipt_form.h"
#include "cash/voucher_windows.h"
#include "receipt_slip/receipt_list.h"
#include "receipt_slip/slip_window.h"
#include "report_form/report_form.h"
#include "text/source_text.h"

namespace zitra::cash {

namespace {

using text::s;

using accounts::accountLines;
using accounts::storedRate;
using receipt_slip::ReceiptListDeclaration;
using receipt_slip::SlipWindow;
using session::TSirketBilgileri;

// listClass must equal the className of collectionList(), and that list's editorClass must equal
// the className here; the compiler cannot check these strings. The profile is held by address, so
// the object that collectionReceipt() refers to has to outlive the window's declaration.
SlipWindow collectionWindow() {
    return {.profile = &collectionReceipt(),
            .className = s("TTahsilatGirisi"),
            .caption = s("Tahsil Giriş Fişi"),
            .kindItems = {s("SATIŞLARDAN"), s("BAKİYEDEN")},
            .refreshFlag = &TSirketBilgileri::ReceiptListRefresh,
            .listClass = s("Ttahsilatmakbuzlistesi"),
            .storedRate = &storedRate,
            .enterRuns = {{s("DBEdit2"), s("DBEdit1"), s("DBGrid1")}, {s("DBLookupComboBox4"), s("DBGrid1")}},
            .cashBoxSkipsTo = s("DBEdit2"),
            .accounts = accountLines()};
}

// Paired with paymentList() in the same way as the collection with its list, but through
// PaymentListRefresh. It sets the salary run and the question before the rights, which the
// collection leaves at their defaults, and gives no stored rate.
SlipWindow paymentWindow() {
    return {.profile = &paymentReceipt(),
            .className = s("TodemeGirisi"),
            .caption = s("Ödeme / Tediye Giriş Fişi"),
            .kindItems = {s("ÖDEME"), s("MASRAF")},
            .refreshFlag = &TSirketBilgileri::PaymentListRefresh,
            .listClass = s("Todememakbuzlistesi"),
            .salaryRun = true,
            .askBeforeRights = true,
            .enterRuns = {{s("DBEdit2"), s("DBLookupComboBox4"), s("DBComboBox1"), s("DBGrid1")},
                          {s("DBEdit1"), s("DBEdit2")}},
            .cashBoxSkipsTo = s("DBEdit1"),
            .accounts = accountLines()};
}

// Builds the columns for both lists, and their order here is their order in the declaration.
// Either way there are 15: thirteen are common, the collection adds the seller's code and name,
// and the payment adds the kind in front and the representative near the end.
QList<browse::BrowseColumn> lineColumns(bool payment) {
    const QString amount = s("###,##0.#0");
    QList<browse::BrowseColumn> columns;
    if (payment)
        columns << browse::BrowseColumn{s("TURU"), s("Türü"), {}};
    columns << browse::BrowseColumn{s("FISTAR"), s("Tarih"), {}}
            << browse::BrowseColumn{s("FISNO"), payment ? s("Fiş No") : s("İşlem No"), {}}
            << browse::BrowseColumn{s("MAKBUZNO"), s("Makbuz No"), {}}
            << browse::BrowseColumn{s("FIRKOD"), s("Cari Kodu"), {}}
            << browse::BrowseColumn{s("FIRADI"), s("Cari Ünvanı"), {}}
            << browse::BrowseColumn{s("TUTAR"), s("Tutar"), amount}
            << browse::BrowseColumn{s("DOVIZTUTAR"), s("Döviz Tutar"), amount}
            << browse::BrowseColumn{s("DOVIZTURU"), s("Döviz Türü"), {}}
            << browse::BrowseColumn{s("MALADI"), s("Stok Adı"), {}}
            << browse::BrowseColumn{s("ACIKLAMA"), s("Açıklama"), {}};
    // Both branches show SATICIADI but under different headings; the seller's code is listed for
    // collections alone.
    if (!payment)
        columns << browse::BrowseColumn{s("SATICIKODU"), s("Satıcı Kodu"), {}}
                << browse::BrowseColumn{s("SATICIADI"), s("Satıcı Adı"), {}};
    else
        columns << browse::BrowseColumn{s("SATICIADI"), s("Müşteri Temsilcisi"), {}};
    columns << browse::BrowseColumn{s("BELGENO"), s("Belge No"), {}}
            << browse::BrowseColumn{s("KASAKODU"), s("Kasa Kodu"), {}}
            << browse::BrowseColumn{s("KASAADI"), s("Kasa Adı"), {}};
    return columns;
}

// The condition takes in every line whose FISTUR is not 20, so it is wider than documentType 22,
// whereas the payment list accepts exactly 23. The first date is the first day of the current
// month: opened on 15 December 2026, it is 1 December 2026.
ReceiptListDeclaration collectionList() {
    return {.className = s("Ttahsilatmakbuzlistesi"),
            .caption = s("Tahsilat Girişi "),
            .opening = session::Opening::Maximised,
            .lineTable = s("tahsilatdetay"),
            .documentType = 22,
            .listedCondition = s("FISTUR <> 20"),
            .columns = lineColumns(false),
            .editorClass = s("TTahsilatGirisi"),
            .refreshFlag = &TSirketBilgileri::ReceiptListRefresh,
            .exportName = s("TAHSİLAT FİŞLERİ"),
            .firstDate = [](const QDate& today) { return QDate(today.year(), today.month(), 1); },
            .keys = receipt_slip::ListKeys::all()};
}

// No firstDate is given here, so this list keeps the declaration's default instead of the start of
// the month.
ReceiptListDeclaration paymentList() {
    return {.className = s("Todememakbuzlistesi"),
            .caption = s("Ödeme / Tediye  Fişleri"),
            .opening = session::Opening::Maximised,
            .lineTable = s("odemedetay"),
            .documentType = 23,
            .listedCondition = s("FISTUR = 23"),
            .columns = lineColumns(true),
            .editorClass = s("TodemeGirisi"),
            .refreshFlag = &TSirketBilgileri::PaymentListRefresh,
            .exportName = s("ÖDEME TEDİYE FİŞLERİ"),
            .keys = receipt_slip::ListKeys::all()};
}

// The class name differs by a single "u" from that of the collection list, and both are
// registered, so the two are easily mixed up. Searching goes by MAKBUZNO, while FISNO is the code
// and sets the order; the caller gets both back.
code_forms::PickListDefinition receiptPicker() {
    return {.className = s("Ttahsilatmakbuzulistesi"),
            .caption = s("Tahsilat Bodro Listesi"),
            .table = s("tahsilatana"),
            .columns = {{"FISTAR", "Tarih"},
                        {"FISNO", s("İşlem No")},
                        {"MAKBUZNO", "Makbuz"},
                        {"TUTAR", "Tutar"},
                        {"DOVIZTUTAR", s("Döviz Tutar")},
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

void add(session::FormRegistry& registry, const QuickWindow& window) {
    // The two type arguments let the window be opened with a payment hand-off or with a request
    // for a document; the form receives whichever came as its request.
    registry.registerForm<session::PaymentHandOff, session::DocumentOpenRequest>(
        window.className,
        [window](session::FormContext& ctx, const session::SlipRequest& request) -> QWidget* {
            return new QuickReceiptForm(ctx, window, request);
        });
}

}  // namespace

void registerCashForms(session::FormRegistry& registry) {
    code_forms::CodeWindows windows = cashDefinitionWindows();
    // The picker is added to this copy before the registration below; code that calls
    // cashDefinitionWindows() by itself does not see it.
    windows.pickLists << receiptPicker();
    code_forms::registerCodeWindows(registry, windows);
    receipt_slip::registerSlipWindow(registry, collectionWindow());
    receipt_slip::registerSlipWindow(registry, paymentWindow());
    receipt_slip::registerReceiptList(registry, collectionList());
    receipt_slip::registerReceiptList(registry, paymentList());
    add(registry, quickCollectionWindow());
    add(registry, quickPaymentWindow());
    registerVoucherForms(registry);
    registerCashTransactionForms(registry);
    registerChequeScreens(registry);
    registry.registerForm(
        QStringLiteral("Tkasahesapeks"),
        [](session::FormContext& ctx) -> QWidget* { return new CashStatementForm(ctx); },
        session::Opening::Maximised);
    // The reports live in a temporary list that ends with the loop, so each lambda captures its
    // own copy to build the form from later.
    for (const report_form::ReportDeclaration& report :
         {cashMovementReport(), bankTransferReport(), bankCashReport()})
        registry.registerForm(report.className, [report](session::FormContext& ctx) -> QWidget* {
            auto* form = new report_form::ReportForm(ctx, report);
            return form;
        });
}

}  // namespace zitra::cash
