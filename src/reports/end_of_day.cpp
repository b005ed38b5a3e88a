/*
 * Builds the end-of-day report: a summary of sums over many tables, the account movements and the
 * detailed flows of a date range. The summary is driven by a constant table, each entry of which
 * becomes one query and at most one row, with a sales total added at the end. The declaration's
 * callback fills the main grid from the summary and two further pages from endOfDayMovements and
 * endOfDayDetails. Pages are tied to their results by name, so the names in the declaration and in
 * the callback must agree. The account filters reach the summary only.
 */
#include "reports/end_of_day.h"

#include "accounts/account_ranges.h"
#include "format/masks.h"
#include "money/money.h"
#include "report_form/range_condition.h"
#include "reports/end_of_day_details.h"
#include "reports/stock_line_summary.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"

namespace zitra::reports {

namespace {

// One sum of the summary: the table and column summed, the selection, the date column, and whether the row
// shows only when a record was found.
struct SummarySum {
    // UTF-8 text, unlike the plain Latin names below it, so it has to be read with fromUtf8.
    const char* caption;
    const char* table;
    const char* column;
    const char* selection;  // " AND ..." written by the code; empty: every row
    // Differs by table and by meaning: the same cheque table is summed once by TAHSILTARIHI for
    // what was collected and once by FISTAR for the total.
    const char* dateColumn;
    // When false, the row is listed even with nothing found and then shows 0.
    bool whenFound;
};

// The order here is the order of the rows on screen and in print. Each table named must carry
// SIRKOD, HESAPTURU and FIRKOD, because every query filters on them.
constexpr SummarySum kSummarySums[] = {
    {"ALIŞ FATURASI", "stkfis", "GENTUT", " AND FISTUR IN (10, 224)", "FISTAR", true},
    {"ALIŞ İADE FATURASI", "stkfis", "GENTUT", " AND FISTUR = 11", "FISTAR", true},
    {"SATIŞ FATURALARI", "stkdet", "TOPLAMSATIRTUTARI", " AND FISTUR IN (20, 225)", "FISTAR", true},
    {"SATIŞ İADE FATURASI", "stkfis", "GENTUT", " AND FISTUR = 21", "FISTAR", true},
    {"PERAKENDE SATIŞ", "stkdet", "TOPLAMSATIRTUTARI", " AND FISTUR = 100", "FISTAR", true},
    {"SATIŞ İNDİRİMİ", "stkfis", "ISKTUT", " AND FISTUR IN (100, 20)", "FISTAR", false},
    {"SATIŞ İRSALİYESİ", "irsstkfis", "GENTUT", " AND FISTUR = 222", "IRSTAR", true},
    {"SATIŞ İADE İRSALİYESİ", "irsstkfis", "GENTUT", " AND FISTUR = 223", "IRSTAR", true},
    {"ALIŞ İRSALİYESİ", "irsstkfis", "GENTUT", " AND FISTUR = 220", "IRSTAR", true},
    {"ALIŞ İADE İRSALİYESİ", "irsstkfis", "GENTUT", " AND FISTUR = 221", "IRSTAR", true},
    {"TAKSIT TAHSILAT TOPLAMI", "tahsilatdetay", "TUTAR", " AND FISTUR = 20", "FISTAR", false},
    {"NAKİT TAHSİLAT", "carihareket", "TUTAR", " AND ISLEMTURU = '22'", "TARIH", false},
    {"SENET TAHSİLATI", "musterisenetdetayhareketleri", "TUTAR", "", "TAHSILTARIHI", false},
    {"NAKİT ÖDEME", "carihareket", "TUTAR", " AND ISLEMTURU = '23'", "TARIH", false},
    {"K.K.TAHSİLAT", "kreditahsilatdetay", "TUTAR", "", "FISTAR", false},
    {"K.K.ÖDEME", "krediodemedetay", "TUTAR", "", "FISTAR", false},
    {"MÜŞTERİ ÇEK TAHSİLATI", "mustericekdetay", "TUTAR", "", "TAHSILTARIHI", false},
    {"FİRMA ÇEK ÖDEMESİ", "firmacekdetay", "TUTAR", "", "TAHSILTARIHI", false},
    {"BORÇ DEKONTU", "carihareket", "TUTAR", " AND ISLEMTURU = '25'", "TARIH", false},
    {"ALACAK DEKONTU", "carihareket", "TUTAR", " AND ISLEMTURU = '24'", "TARIH", false},
    {"MÜŞTERİ ÇEK TOPLAMI", "mustericekdetay", "TUTAR", "", "FISTAR", false},
    {"FİRMA ÇEK TOPLAMI", "firmacekdetay", "TUTAR", "", "FISTAR", false},
    {"MÜŞTERİ SENET TOPLAMI", "musterisenetdetay", "TUTAR", "", "FISTAR", false},
    {"FİRMA SENET TOPLAMI", "firmasenetdetay", "TUTAR", "", "FISTAR", false},
};

// Zero-based positions in kSummarySums: 2 is "SATIŞ FATURALARI" and 4 is "PERAKENDE SATIŞ".
// Inserting or moving an entry above them means changing these, or the sales total adds up the
// wrong rows.
constexpr std::size_t kSalesRow = 2;
constexpr std::size_t kRetailRow = 4;

// The keys are the two fields of the main grid, TIP and TUTAR.
QVariantMap summaryRow(const QString& caption, double amount) {
    return {{QStringLiteral("TIP"), caption}, {QStringLiteral("TUTAR"), amount}};
}

}  // namespace

// Runs one query per entry of kSummarySums, one after the other. An account type or account range
// narrows every sum in the same way, the sales total included.
std::vector<QVariantMap> endOfDaySummaryRows(db::Database& db, const EndOfDayRequest& request) {
    std::vector<QVariantMap> rows;
    // Empty until the matching row has been listed, which keeps "no such sale" apart from sales
    // that add up to 0.
    std::optional<double> sales, retail;
    for (const SummarySum& sum : kSummarySums) {
        // The table, the columns and the selection are this file's own.
        QString sql = QStringLiteral(
                          "SELECT COUNT(*) AS N, COALESCE(SUM(%2), 0) AS S FROM %1 WHERE SIRKOD = ? AND %3 "
                          "BETWEEN ? AND ?%4")
                          .arg(QString::fromLatin1(sum.table), QString::fromLatin1(sum.column),
                               QString::fromLatin1(sum.dateColumn), QString::fromLatin1(sum.selection));
        // These fill the three question marks of the base text. The two range calls add their
        // conditions behind the selection and their values behind these, so the order of the calls
        // must stay as it is.
        QVariantList params{request.company, request.from, request.to};
        report_form::appendOpenLowerRange(sql, params, QStringLiteral("HESAPTURU"), request.accountType,
                                          true);
        report_form::appendOpenLowerRange(sql, params, QStringLiteral("FIRKOD"), request.account, true);
        const auto found = db.rows(sql, params);
        // The count is needed because COALESCE turns the sum of no records into 0, which looks the
        // same as records that cancel out. With whenFound set, the first case hides the row and
        // the second lists it with 0.
        const bool any = !found.empty() && found.front().value(QStringLiteral("N")).toLongLong() > 0;
        const double amount = found.empty() ? 0.0 : found.front().value(QStringLiteral("S")).toDouble();
        // Leaving here also skips the assignments below, so a hidden sales or retail row stays out
        // of the total.
        if (sum.whenFound && !any)
            continue;
        const QString caption = QString::fromUtf8(sum.caption);
        // The sales invoices and the retail sales add up to the day's sales.
        if (&sum == &kSummarySums[kSalesRow])
            sales = amount;
        else if (&sum == &kSummarySums[kRetailRow])
            retail = amount;
        rows.push_back(summaryRow(caption, amount));
    }
    // Sales of 100.50 with no retail row still give a total of 100.50, and with neither row there
    // is no total. Returns and discounts are not deducted.
    if (sales || retail) {
        // Added as money rather than as doubles, so the total follows the rounded amounts.
        const money::Money total =
            money::Money::fromDouble(sales.value_or(0)) + money::Money::fromDouble(retail.value_or(0));
        rows.push_back(summaryRow(QStringLiteral("TOPLAM SATIŞ "), total.toDouble()));
    }
    return rows;
}

// The left join keeps movements whose ISLEMTURU has no entry in fishareket, with an empty
// ISLEMADI. COALESCE is needed because NULL NOT IN (...) is not true in SQL, so movements without
// a type would otherwise be dropped. Rows come ordered by type, but their order within a type is
// left to the database.
std::vector<QVariantMap> endOfDayMovements(db::Database& db, const QString& company, const QDate& from,
                                           const QDate& to) {
    return db.rows(
        QStringLiteral("SELECT c.*, f.ADI AS ISLEMADI FROM carihareket c LEFT JOIN fishareket f ON f.KODU = "
                       "c.ISLEMTURU WHERE c.SIRKOD = ? AND c.TARIH BETWEEN ? AND ? AND COALESCE(c.ISLEMTURU, "
                       "'') NOT IN ('300', '400', '401', '402', '404') ORDER BY c.ISLEMTURU"),
        {company, from, to});
}

// Only fills in the description; no query runs until the frame calls d.list.
report_form::ReportDeclaration endOfDayDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kEndOfDayClass);
    d.opening = session::Opening::Maximised;
    d.caption = QStringLiteral("Gün Sonu Raporu");
    // The keys "accountType" and "account" are looked up again in the callback below.
    d.filters = {report_form::DateRangeFilter{QStringLiteral("Tarih Aralığı")},
                 stockLineRange("accountType", QStringLiteral("Cari Hesap Türü"), true,
                                shell::kAccountTypeListClass, "HESAPTURUTKODU"),
                 stockLineRange("account", QStringLiteral("Cari Kod Aralığı"), true,
                                shell::kAccountPickListClass, "FIRKOD")};
    d.enterOnLastFilter = report_form::EnterOnLastFilter::Lists;
    d.datasetName = QStringLiteral("rx");
    d.fields = {QStringLiteral("TIP"), QStringLiteral("TUTAR")};
    d.columns = {{QStringLiteral("TIP"), QStringLiteral("İşlem Türü"), {}},
                 {QStringLiteral("TUTAR"), QStringLiteral("Toplam Tutar"), format::kAmountMask}};
    d.summaryFields = {QStringLiteral("SIRKET"), QStringLiteral("BASLANGISTARIHI"),
                       QStringLiteral("BITISTARIHI")};
    // The result grid is "Özet 3", the one printed; the packing house's flows ("Özet 1") and the account
    // movements ("Özet 2") of the dates, whatever the account ranges, stand on pages of their own.
    d.firstPageCaption = QStringLiteral("Özet 3");
    d.firstPageExportName = QStringLiteral("GÜN SONU RAPORU ÖZET 3");
    d.firstPageExportCaption = QStringLiteral("Excel");
    d.pageExportsAfterListing = true;
    const QString price = QStringLiteral("###,##0.##0");
    report_form::ReportDeclaration::ResultPage flows;
    flows.caption = QStringLiteral("Özet 1");
    // Key under which the callback stores the rows of endOfDayDetails; the two spellings must stay
    // the same.
    flows.name = QStringLiteral("DETAYLAR");
    flows.fields = {"ACIKLAMA", "CARIHESAP", "MUSTAHSIL", "STOKADI", "BOY",      "KALITE", "PALET",    "KASA",
                    "BURUT",    "DARA",      "FIRE",      "KG",      "ORTFIYAT", "TUTAR",  "DOVIZTURU"};
    flows.columns = {{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), {}},
                     {QStringLiteral("CARIHESAP"), QStringLiteral("Cari Hesap"), {}},
                     {QStringLiteral("MUSTAHSIL"), QStringLiteral("Müstahsil"), {}},
                     {QStringLiteral("STOKADI"), QStringLiteral("Stok Adı"), {}},
                     {QStringLiteral("BOY"), QStringLiteral("Boy"), {}},
                     {QStringLiteral("KALITE"), QStringLiteral("Kalite"), {}},
                     {QStringLiteral("PALET"), QStringLiteral("Palet"), {}},
                     {QStringLiteral("KASA"), QStringLiteral("Kasa"), {}},
                     {QStringLiteral("BURUT"), QStringLiteral("Bürüt"), format::kAmountMask},
                     {QStringLiteral("DARA"), QStringLiteral("Dara"), format::kAmountMask},
                     {QStringLiteral("FIRE"), QStringLiteral("Fire"), format::kAmountMask},
                     {QStringLiteral("KG"), QStringLiteral("KG/Miktar"), format::kAmountMask},
                     {QStringLiteral("ORTFIYAT"), QStringLiteral("Ort.Fiyat"), price},
                     {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), format::kAmountMask},
                     {QStringLiteral("DOVIZTURU"), QStringLiteral("Döviz Türü"), {}}};
    flows.exportName = QStringLiteral("GÜN SONU RAPORU ÖZET 1");
    flows.exportCaption = QStringLiteral("Excel");
    flows.rowStyle = endOfDayFlowStyle;
    report_form::ReportDeclaration::ResultPage movements;
    movements.caption = QStringLiteral("Özet 2");
    // Key for the rows of endOfDayMovements, paired in the same way.
    movements.name = QStringLiteral("CARIHAREKET");
    // ISLEMADI is the alias given in the movement query; the other fields have to come from the
    // columns of carihareket, which that query selects with c.*.
    movements.fields = {QStringLiteral("ISLEMADI"), QStringLiteral("FIRMAADI"),  QStringLiteral("BORC"),
                        QStringLiteral("ALACAK"),   QStringLiteral("DOVIZTURU"), QStringLiteral("ACIKLAMA")};
    movements.columns = {{QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), {}},
                         {QStringLiteral("FIRMAADI"), QStringLiteral("Cari Ünvanı"), {}},
                         {QStringLiteral("BORC"), QStringLiteral("Borç "), format::kAmountMask},
                         {QStringLiteral("ALACAK"), QStringLiteral("Alacak"), format::kAmountMask},
                         {QStringLiteral("DOVIZTURU"), QStringLiteral("Döviz Türü"), {}},
                         {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), {}}};
    movements.exportName = QStringLiteral("GÜN SONU RAPORU ÖZET 2");
    movements.exportCaption = QStringLiteral("Excel");
    movements.footer = {{QStringLiteral("BORC"), report_form::FooterCell::Kind::Sum, format::kAmountMask},
                        {QStringLiteral("ALACAK"), report_form::FooterCell::Kind::Sum, format::kAmountMask}};
    movements.footerGroups = true;
    // The pages are copied here, so anything set on flows or movements later would not reach the
    // declaration.
    d.resultPages = {flows, movements};
    // The window's own "Excel" writes the flows, as a day's report to hand on.
    d.exportPage = flows.name;
    // The leading ":/" names a Qt resource, so the template is looked up among the resources built
    // into the program and not on disk.
    d.templateFile = QStringLiteral(":/reports/gunsonuozet.prt");
    d.exportName = QStringLiteral("GÜN SONU RAPORU");
    // Reads everything it needs from the request it is given and captures nothing, so the
    // declaration can be kept and listed again with other dates.
    d.list = [](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        EndOfDayRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.from = values.from;
        request.to = values.to;
        request.accountType = values.range(QStringLiteral("accountType"));
        request.account = values.range(QStringLiteral("account"));
        report_form::ListResult result;
        result.summary = {{QStringLiteral("SIRKET"), list.ctx.sirketBilgileri().CompanyName},
                          {QStringLiteral("BASLANGISTARIHI"), request.from},
                          {QStringLiteral("BITISTARIHI"), request.to}};
        // The three results are read one after the other by separate queries. An exception in a
        // later one loses the whole listing, since nothing is returned before all are filled.
        result.rows = endOfDaySummaryRows(list.db, request);
        result.pages.insert(QStringLiteral("CARIHAREKET"),
                            endOfDayMovements(list.db, request.company, request.from, request.to));
        result.pages.insert(QStringLiteral("DETAYLAR"),
                            endOfDayDetails(list.db, request.company, request.from, request.to));
        return result;
    };
    return d;
}

}  // namespace zitra::reports
