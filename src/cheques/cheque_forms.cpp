/*
 * Declares and registers the cheque and note screens: the slip editors, the two lists, the pick
 * lists, the collections and the reports. One editor class serves all cheque kinds and another all
 * note kinds; requestedKind reads the kind from the opening request and paperWindow turns it into
 * captions, columns and rules. The lists and editors refer to each other by class name and share
 * the ReceiptListRefresh flag, so a renamed class must change in each place. Reports are
 * registered as factories that build their declaration when the form is opened.
 */
#include "cheques/cheque_forms.h"

#include "accounts/receipt_accounts.h"
#include "cheques/cheque_screens.h"
#include "cheques/note_analyses.h"
#include "cheques/note_figures.h"
#include "cheques/note_reports.h"
#include "cheques/paper_listing.h"
#include "cheques/paper_slips.h"
#include "cheques/payment_report.h"
#include "code_forms/code_windows.h"
#include "receipt_slip/receipt_list.h"
#include "receipt_slip/receipt_slip_form.h"
#include "receipt_slip/slip_window.h"
#include "report_form/report_form.h"
#include "text/source_text.h"

namespace zitra::cheques {

namespace {

using receipt_slip::ReceiptListDeclaration;
using receipt_slip::SlipWindow;
using session::TSirketBilgileri;
using text::s;

// The grid of a cheque slip: column and caption, in order.
const std::pair<const char*, const char*> kChequeColumns[] = {
    {"FIRKOD", "Cari Kodu"},       {"FIRADI", "Cari Ünvanı"},   {"CEKNO", "Çek No"},
    {"VADETARIHI", "Vade Tarihi"}, {"TUTAR", "Tutar"},          {"DOVIZTUTAR", "Döviz Tutar"},
    {"DOVIZTURU", "Döviz Türü"},   {"BANKAKODU", "Banka Kodu"}, {"BANKAADI", "Banka Adı"},
    {"ODEMEYERI", "Ödeme Yeri"},   {"ACIKLAMA", "Açıklama"},    {"TAHSILTARIHI", "Tahsil Tarihi"},
    {"DURUM", "Durumu"},           {"CEKSAHIBI", "Çek Sahibi"}, {"VERILENCARI", "Verilen Cari"},
    {"MALKODU", "Stok Kodu"},      {"MALADI", "Stok Adı"},      {"ONCEKIBAKIYE", "Önceki Bakiye"},
    {"YENIBAKIYE", "Yeni Bakiye"}};

// The grid of a note slip: column and caption, in order.
const std::pair<const char*, const char*> kNoteColumns[] = {{"FIRKOD", "Cari Kodu"},
                                                            {"FIRADI", "Cari Ünvanı"},
                                                            {"SENETNO", "Senet No"},
                                                            {"VADETARIHI", "Vade Tarihi"},
                                                            {"TUTAR", "Tutar"},
                                                            {"DOVIZTUTAR", "Döviz Tutar"},
                                                            {"DOVIZTURU", "Döviz Türü"},
                                                            {"ACIKLAMA", "Açıklama"},
                                                            {"BANKAKODU", "Banka Kodu"},
                                                            {"BANKAADI", "Banka Adı"},
                                                            {"ODEMEYERI", "Ödeme Yeri"},
                                                            {"TAHSILTARIHI", "Tahsil Tarihi"},
                                                            {"DURUM", "Durumu"},
                                                            {"SENETSAHIBI", "Senet Sahibi"},
                                                            {"VERILENCARI", "Verilen Cari"},
                                                            {"ONCEKIBAKIYE", "Önceki Bakiye"},
                                                            {"YENIBAKIYE", "Yeni Bakiye"}};

// The columns a kind does not show: an own cheque has no owner nor endorsee; a note names a bank only when
// it goes to one.
bool hiddenOnKind(double kind, const QString& field) {
    // Kinds are whole numbers held in doubles, so comparing them exactly is sound. Kind 26 is the
    // own cheque, which chequeList offers as "Kendi Çekimiz"; other cheque kinds fall through both
    // tests and show their full grid.
    if (kind == 26)
        return field == QLatin1String("CEKSAHIBI") || field == QLatin1String("VERILENCARI");
    if (isNoteKind(kind) && !onBankAccount(kind))
        return field == QLatin1String("BANKAKODU") || field == QLatin1String("BANKAADI") ||
               field == QLatin1String("ODEMEYERI");
    return false;
}

// One kind's window: its caption and grid, the bank account as the line's account on the bank slips, the
// portfolio's list on the paper's number where papers leave it, the line ended in its last column.
SlipWindow paperWindow(double kind) {
    const bool note = isNoteKind(kind);
    SlipWindow window;
    // The window keeps a pointer, so this relies on paperSlip returning a reference to a profile
    // that outlives the form.
    window.profile = &paperSlip(kind);
    window.className = note ? s("Tsenetdetay") : s("Tcekdetay");
    window.caption = kindCaption(kind);
    // The same flag that chequeList and noteList name, which is how an editor and its list share
    // the news that rows have changed.
    window.refreshFlag = &TSirketBilgileri::ReceiptListRefresh;
    window.listClass = note ? s("Tsenetler") : s("Tcekler");
    window.storedRate = &accounts::storedRate;
    window.accounts = accounts::accountLines();
    window.lineSource =
        onBankAccount(kind) ? receipt_slip::LineSource::BankAccount : receipt_slip::LineSource::Account;
    // Appends a column and its caption together or neither, so the two lists stay equal in length
    // and aligned after kinds hide columns. It writes into window through a reference and must run
    // in grid order, since the order of the calls is the order of the columns.
    const auto add = [&](const char* column, const char* caption) {
        const QString field = s(column);
        if (hiddenOnKind(kind, field))
            return;
        window.columns << field;
        QString shown = s(caption);
        // Only captions change by kind; the field keeps its name, so code that looks columns up by
        // field works alike on all kinds. Kind 26 is paid by us, hence a payment date where the
        // others show a collection date.
        if (kind == 26 && field == QLatin1String("TAHSILTARIHI"))
            shown = s("Ödeme Tarihi");
        // On the bank kinds the line's account is a bank account, so FIRKOD and FIRADI carry bank
        // headings; lineSource above makes the matching switch in where the account is picked
        // from.
        if (onBankAccount(kind) && field == QLatin1String("FIRKOD"))
            shown = s("Banka Kodu");
        if (onBankAccount(kind) && field == QLatin1String("FIRADI"))
            shown = s("Banka Adı/ Ünvanı");
        window.captions << shown;
    };
    if (note)
        for (const auto& [column, caption] : kNoteColumns) add(column, caption);
    else
        for (const auto& [column, caption] : kChequeColumns) add(column, caption);
    window.enterRuns = {
        {s("DBLookupComboBox4"), s("DBGrid1")}, {s("DBEdit2"), s("DBEdit1")}, {s("DBEdit1"), s("DBGrid1")}};
    window.hiddenFields = {s("DBLookupComboBox1"), s("DBComboBox1")};
    window.receiptNumberFixed = true;
    window.bankColumns = {.enabled = true, .pickerOnName = true, .unknownClears = true};
    // The named column has to be in the grid. ACIKLAMA is hidden on no kind, and VERILENCARI only
    // on kind 26, which is a cheque, so the note branch can rely on it.
    window.lineEndField = note && onBankAccount(kind) ? s("VERILENCARI") : s("ACIKLAMA");
    // The cheque test comes first, so cheques on a bank account use the cheque refusal too; only
    // notes are split by whether they go to a bank.
    window.lineEndRefusal = !note                 ? &chequeLineEndRefusal
                            : onBankAccount(kind) ? &bankNoteLineEndRefusal
                                                  : &noteLineEndRefusal;
    window.dateColumns = {s("VADETARIHI"), s("TAHSILTARIHI")};
    window.lockedLinesRefuseTyping = true;
    // A cheque slip prints the cheque forms themselves beside the slip.
    if (!note)
        window.paperPrint = receipt_slip::PaperPrint{.templateFile = s("cekyazdir.prt"),
                                                     .buttonCaption = s("Çek Yazdır"),
                                                     .designCaption = s("Çek Dizayn Seç"),
                                                     .slipDesign = s("cekraporu.prt"),
                                                     .wordsDataset = s("CEKYAZI")};
    // The picker sits on the paper's number, the column that identifies what is being taken out.
    // For notes the class is the one portfolioNoteList declares, and its returned fields are what
    // the picked row offers to takePortfolioPaper.
    if (takesFromPortfolio(kind))
        window.columnPickers = {{note ? s("SENETNO") : s("CEKNO"),
                                 note ? s("Tsenetlistesi") : s("Tmsutericeklistesi"), &takePortfolioPaper}};
    return window;
}

// The kind the request asks for, one of the family's (its first when the request names none of them).
double requestedKind(const session::SlipRequest& request, const double (&kinds)[5]) {
    // 0 stands for no kind asked. A payment hand-off is looked at before an open request, and a
    // FISTUR outside the family is treated like none: a request for 29 that reaches the cheque
    // editor opens the first cheque kind unless 29 is in its array. The parameter type fixes the
    // array at five entries, so another length does not compile.
    double asked = 0;
    if (const auto* handed = request.get<session::PaymentHandOff>())
        asked = handed->slip.FISTUR;
    else if (const auto* open = request.get<session::DocumentOpenRequest>())
        asked = open->FISTUR;
    for (double kind : kinds)
        if (kind == asked)
            return kind;
    return kinds[0];
}

// The kinds' colours in the lists, alike for cheques and notes.
browse::RowStyle kindColour(const QVariantMap& row) {
    // Built once, on the first row drawn, and shared by the later ones. The texts have to equal
    // TURADI letter for letter, capitals and Turkish letters included; a near match goes
    // uncoloured.
    static const std::pair<const char*, QColor> colours[] = {{"MÜŞTERİ ÇEKİ", QColor(Qt::green)},
                                                             {"KENDİ ÇEKİMİZ", QColor(Qt::yellow)},
                                                             {"CİROLU ÇEK", QColor(Qt::cyan)},
                                                             {"ÇEK BANKA TAKAS", QColor(0xA6, 0xCA, 0xF0)},
                                                             {"ÇEK BANKA TEMİNAT", QColor(0, 225, 225)},
                                                             {"MÜŞTERİ SENET", QColor(Qt::green)},
                                                             {"FİRMA SENET", QColor(Qt::yellow)},
                                                             {"CİROLU SENET", QColor(Qt::cyan)},
                                                             {"SENET BANKA TAKAS", QColor(0xA6, 0xCA, 0xF0)},
                                                             {"SENET BANKA TEMİNAT", QColor(0, 225, 225)}};
    // A row whose TURADI is empty or not in the table keeps the default style. The loop runs on
    // after a match, which changes nothing, because no text appears twice.
    browse::RowStyle style;
    const QString kind = row.value(s("TURADI")).toString();
    for (const auto& [text, colour] : colours)
        if (kind == s(text))
            style.background = colour;
    return style;
}

// Lists cheques of all kinds, which share the table cekdetay; the "1 = 1" condition holds for
// every row and so filters none out. The list opens from the first day of the current month, 17
// May giving 1 May. The numbers in newKinds are the kinds that paperWindow tests, so a new entry
// also needs its place in kChequeKinds, or the editor opens on the first kind instead. The members
// must be named in the order the struct declares them, or the initialiser does not compile.
ReceiptListDeclaration chequeList() {
    const QString amount = s("###,##0.#0");
    return {.className = s("Tcekler"),
            .caption = s("Çek İşlemleri"),
            .lineTable = s("cekdetay"),
            .documentType = 27,
            .listedCondition = s("1 = 1"),
            .columns = {{s("FISTAR"), s("Tarih"), {}},
                        {s("FISNO"), s("Fiş No"), {}},
                        {s("VADETARIHI"), s("Vade Tarihi"), {}},
                        {s("TURADI"), s("Türü"), {}},
                        {s("CEKNO"), s("Çek No"), {}},
                        {s("FIRKOD"), s("Cari Kodu"), {}},
                        {s("FIRADI"), s("Cari Ünvanı"), {}},
                        {s("TUTAR"), s("Tutar"), amount},
                        {s("DOVIZTUTAR"), s("Döv.Tutar"), amount},
                        {s("DOVIZTURU"), s("Döviz Türü"), {}},
                        {s("DURUM"), s("Durum"), {}},
                        {s("TAHSILTARIHI"), s("Tahsilat Tarihi"), {}},
                        {s("MALADI"), s("Stok Adı"), {}},
                        {s("ACIKLAMA"), s("Açıklama"), {}},
                        {s("BANKAKODU"), s("Banka Kodu"), {}},
                        {s("BANKAADI"), s("Banka Adı"), {}},
                        {s("CEKSAHIBI"), s("Çek Sahibi"), {}},
                        {s("VERILENCARI"), s("Kime Verildi"), {}},
                        {s("EMANETBANKAADI"), s("Emanet Banka"), {}}},
            .editorClass = s("Tcekdetay"),
            .refreshFlag = &TSirketBilgileri::ReceiptListRefresh,
            .exportName = s("ÇEK İŞLEMLERİ"),
            .firstDate = [](const QDate& today) { return QDate(today.year(), today.month(), 1); },
            .searchKinds = {{s("Çek No"), s("CEKNO")},
                            {s("Cari Hesap"), s("FIRADI")},
                            {s("Ciro Sahibi"), s("CEKSAHIBI")},
                            {QString(), QString()}},
            .searchKindAtStart = 1,
            .rowStyle = &kindColour,
            .newKinds = {{s("Müşteri Çeki Ekle"), 27},
                         {s("Firma Çeki Ekle (Kendi Çekimiz)"), 26},
                         {s("Müşteri Çek Çıkışı  (Cari Hesaba)"), 80},
                         {s("Müşteri Çek Çıkışı (Banka Tahsile)"), 100},
                         {s("Müşteri Çek Çıkışı  (Banka Teminat)"), 101}},
            .keys = {.change = Qt::CTRL | Qt::Key_D, .view = Qt::CTRL | Qt::Key_I}};
}

// The note counterpart of chequeList, on senetdetay. It is undated, so it sets no first date, and
// it adds ALINAN and KALAN beside the amount, the received and remaining parts of a note. The
// kinds in newKinds follow the same rule as there, with kNoteKinds as the array to match.
ReceiptListDeclaration noteList() {
    const QString amount = s("###,##0.#0");
    return {.className = s("Tsenetler"),
            .caption = s("Senet İşlemleri"),
            .lineTable = s("senetdetay"),
            .documentType = 29,
            .columns = {{s("FISTAR"), s("Tarih"), {}},
                        {s("FISNO"), s("Fiş No"), {}},
                        {s("VADETARIHI"), s("Vade Tarihi"), {}},
                        {s("TURADI"), s("Türü"), {}},
                        {s("SENETNO"), s("Senet No"), {}},
                        {s("FIRKOD"), s("Cari Kodu"), {}},
                        {s("FIRADI"), s("Cari Ünvanı"), {}},
                        {s("TUTAR"), s("Tutar"), amount},
                        {s("ALINAN"), s("Alınan"), amount},
                        {s("KALAN"), s("Kalan"), amount},
                        {s("DOVIZTUTAR"), s("Döviz Tutar"), amount},
                        {s("DURUM"), s("Durum"), {}},
                        {s("TAHSILTARIHI"), s("Tahsilat Tarihi"), {}},
                        {s("ACIKLAMA"), s("Açıklama"), {}},
                        {s("DOVIZTURU"), s("Döviz Türü"), {}},
                        {s("SENETSAHIBI"), s("Senet Sahibi"), {}},
                        {s("VERILENCARI"), s("Kime Verildi"), {}},
                        {s("EMANETBANKAADI"), s("Emanet Banka"), {}}},
            .editorClass = s("Tsenetdetay"),
            .refreshFlag = &TSirketBilgileri::ReceiptListRefresh,
            .exportName = s("SENET İŞLEMLERİ"),
            .undated = true,
            .searchKinds = {{s("Senet  No"), s("SENETNO")}, {s("Cari Hesap"), s("FIRADI")}},
            .searchKindAtStart = 1,
            .rowStyle = &kindColour,
            .newKinds = {{s("Müşteri Senet Ekle"), 29},
                         {s("Firma Senet Ekle (Kendi Senedimiz)"), 28},
                         {s("Müşteri Senet Çıkışı  (Cari Hesaba)"), 30},
                         {s("Müşteri Senet Çıkışı (Banka Tahsile)"), 31},
                         {s("Müşteri Senet Çıkışı  (Banka Teminat)"), 32}},
            .keys = receipt_slip::ListKeys::all()};
}

}  // namespace

// The notes that can be taken out of the portfolio, opened from the number column of an outgoing
// note slip. Two filters narrow senetdetay to them: FISTUR 29, the customer note in noteList, and
// TIP "B". The returned fields need not be shown: TIP, BANKAKODU, FISNO and SIRA go back to the
// slip without having a column here, so dropping a column does not drop the value.
code_forms::PickListDefinition portfolioNoteList() {
    return {.className = s("Tsenetlistesi"),
            .caption = s("Müşteri Senet Listesi"),
            .table = s("senetdetay"),
            .columns = {{s("FISTAR"), s("Tarih")},
                        {s("MAKBUZNO"), s("Makbuz")},
                        {s("TURADI"), s("Türü")},
                        {s("SENETNO"), s("Senet No")},
                        {s("FIRKOD"), s("Cari Kodu")},
                        {s("FIRADI"), s("Ünvanı")},
                        {s("TUTAR"), s("Tutar"), s("###,##0.#0")},
                        {s("ALINAN"), s("Alınan"), s("###,##0.#0")},
                        {s("KALAN"), s("Kalan"), s("###,##0.#0")},
                        {s("DURUM"), s("Durum")},
                        {s("DOVIZTUTAR"), s("Döviz Tutar"), s("###,##0.#0")},
                        {s("DOVIZTURU"), s("Döviz")},
                        {s("VADETARIHI"), s("Vade Tarihi")},
                        {s("TAHSILTARIHI"), s("Tahsil Tarihi")},
                        {s("BANKAADI"), s("Banka Adı")},
                        {s("SENETSAHIBI"), s("Çek Sahibi")},
                        {s("ACIKLAMA"), s("Açıklama")},
                        {s("VERILENCARI"), s("Kime Verildi")}},
            .returned = {s("TIP"), s("SENETNO"), s("TUTAR"), s("DOVIZTUTAR"), s("VADETARIHI"), s("BANKAKODU"),
                         s("BANKAADI"), s("DOVIZTURU"), s("FISNO"), s("SIRA"), s("FIRADI"), s("SENETSAHIBI")},
            .searchLabel = s("Aranacak Bilgi"),
            .searchColumn = s("FIRADI"),
            .codeColumn = s("SENETNO"),
            .order = {},
            .filters = {{s("FISTUR"), 29}, {s("TIP"), s("B")}},
            .searchKinds = {{s("FIRADI"), s("Cari Adi")}, {s("SENETNO"), s("Senet  No")}}};
}

// Both editors accept either request type, the two that requestedKind knows how to read. The kind
// is settled inside the factory, on each opening, so one registered class can show a different
// window every time.
void registerChequeForms(session::FormRegistry& registry) {
    registry.registerForm<session::PaymentHandOff, session::DocumentOpenRequest>(
        s("Tcekdetay"), [](session::FormContext& ctx, const session::SlipRequest& request) -> QWidget* {
            return new receipt_slip::ReceiptSlipForm(ctx, paperWindow(requestedKind(request, kChequeKinds)),
                                                     request);
        });
    registry.registerForm<session::PaymentHandOff, session::DocumentOpenRequest>(
        s("Tsenetdetay"), [](session::FormContext& ctx, const session::SlipRequest& request) -> QWidget* {
            return new receipt_slip::ReceiptSlipForm(ctx, paperWindow(requestedKind(request, kNoteKinds)),
                                                     request);
        });
    // The lists name the two editors above in editorClass, and the editors name the lists in
    // listClass.
    receipt_slip::registerReceiptList(registry, chequeList());
    receipt_slip::registerReceiptList(registry, noteList());
    // Only the third group, the pick lists, is filled; the two before it are left empty on purpose
    // of position, as the initialiser goes by order. portfolioNoteList has to be among them for
    // the picker in paperWindow to find its class.
    code_forms::registerCodeWindows(
        registry, {{},
                   {},
                   {portfolioChequeList(), portfolioNoteList(),
                    notesByState("TSenetcikislistesi", "Firma  Senet Listesi", 28, "Ödenen Senetler"),
                    customerNotesByState()}});
    registerPaperCollections(registry);
    registerNoteCollection(registry);
    registerNoteFigures(registry);
    // Holds pointers to the declaring functions, not finished declarations, so that each can be
    // called again later.
    for (auto* declare : {&portfolioNotesReport, &noteCollectionsReport, &overdueNotesReport,
                          &termAnalysisReport, &ageingAnalysisReport, &paymentReport}) {
        // This first call serves only to learn the class name. The factory calls declare again on
        // every opening, so anything the declaration works out is fresh for that form. The pointer
        // is captured by value, because the loop variable is gone by the time a form opens.
        const report_form::ReportDeclaration declaration = declare();
        registry.registerForm(declaration.className, [declare](session::FormContext& ctx) -> QWidget* {
            return new report_form::ReportForm(ctx, declare());
        });
    }
    // Each listing becomes a report form under its own class name. The factory keeps only the
    // pointer and reads the listing when the form opens, so the listings must outlive the
    // registry's use of them, and a copy local to this function would not do.
    for (const PaperListing* listing : paperListings())
        registry.registerForm(s(listing->className), [listing](session::FormContext& ctx) -> QWidget* {
            return new report_form::ReportForm(ctx, paperListing(*listing));
        });
}

}  // namespace zitra::cheques
