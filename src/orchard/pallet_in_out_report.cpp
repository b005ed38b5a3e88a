/*
 * Reports, per product code and name, the pallets, crates and kilograms weighed in, those loaded
 * out and what remains. palletInOutReportDeclaration describes the window: its filters, columns,
 * footer sums and template. When the report is listed, its callback turns the filter values into a
 * PalletInOutFilter, fills the summary and calls listPalletInOut, which runs one grouped query and
 * shapes each group into a row. Fields, columns, footer cells and row keys are tied together only
 * by their names, so a renamed key has to change in each of these places.
 */
#include "orchard/pallet_in_out_report.h"

#include <cmath>

#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "stock/stock_count_report.h"
#include "stock/stock_count_report_form.h"
#include "stock/stock_count_report_summary.h"

namespace zitra::orchard {

namespace {

const QString kKilograms = QStringLiteral("###,##0.##");
// Handed over as the emptyTo of the two account ranges, whose codes are compared as numbers.
const QString kHighest = QStringLiteral("999999999");

// Kilograms summed by the database come back as binary fractions; the list keeps ten-thousandths.
double tenThousandthsOf(const QVariant& value) {
    // A sum such as 1250.3000000001 becomes 1250.3. A NULL sum, which the database gives when no
    // row of the group has a value, converts to 0.
    return std::round(value.toDouble() * 10000.0) / 10000.0;
}

// Appends "<column> >= ?" when the bound holds text, and always "<column> <= ?".
void addRange(QString& sql, QVariantList& params, const char* column, const OpenRange& range, bool numeric) {
    // A numeric bound is trimmed before conversion, while a text bound goes to the query exactly
    // as typed, spaces included.
    const auto bound = [numeric](const QString& text) {
        return numeric ? stock::numberBound(text.trimmed()) : QVariant(text);
    };
    // Each side stands alone and a blank one adds no condition: from "100" with a blank end adds
    // just "AND FIRKOD >= ?". The placeholder and its value are appended together, so the two
    // sequences stay in step. The column name becomes part of the SQL text and must therefore be a
    // constant of the program, never user input.
    if (!range.from.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND %1 >= ?").arg(QString::fromLatin1(column));
        params << bound(range.from);
    }
    if (!range.to.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND %1 <= ?").arg(QString::fromLatin1(column));
        params << bound(range.to);
    }
}

// Takes the shared stock range filter and changes only what stands for a blank upper end.
report_form::CodeRangeFilter openRange(const char* key, const QString& caption, bool numeric,
                                       const char* picker, const char* field, const QString& emptyTo) {
    report_form::CodeRangeFilter filter = stock::stockRangeFilter(key, caption, numeric, picker, field);
    filter.emptyTo = emptyTo;
    return filter;
}

// The key must be one of those given to openRange in the declaration: "stock", "exporter" or
// "producer".
OpenRange openRangeOf(const report_form::FilterValues& values, const char* key) {
    const report_form::Range range = values.range(QString::fromLatin1(key));
    return {range.from, range.to};
}

}  // namespace

// Built on the first call and kept for the run, so the returned reference stays valid.
const QStringList& palletInOutFields() {
    static const QStringList fields{
        QStringLiteral("KODU"),      QStringLiteral("ADI"),      QStringLiteral("GIRISPALET"),
        QStringLiteral("GIRISKASA"), QStringLiteral("GIRISLER"), QStringLiteral("CIKISPALET"),
        QStringLiteral("CIKISKASA"), QStringLiteral("CIKISLAR"), QStringLiteral("KALANPALET"),
        QStringLiteral("KALANKASA"), QStringLiteral("KALAN")};
    return fields;
}

// The loading condition is written once and put into all four %1 places by a single arg call, so
// the "out" figures cannot drift apart. The CASE inside COUNT has no ELSE: pallets not loaded give
// NULL, which COUNT skips. LOADED counts rows instead of pallet numbers, so it also notices a
// loaded row whose PALETNO is NULL.
std::vector<QVariantMap> listPalletInOut(db::Database& db, const PalletInOutFilter& filter) {
    // One pass gives both sides: the loaded pallets are those of the same filter with a real loading date.
    QString sql = QStringLiteral(
                      "SELECT MALKODU, MALADI, COUNT(PALETNO) AS PALET, SUM(ADET) AS KASA, SUM(NET) AS KG, "
                      "SUM(CASE WHEN %1 THEN 1 ELSE 0 END) AS LOADED, "
                      "COUNT(CASE WHEN %1 THEN PALETNO END) AS OPALET, "
                      "SUM(CASE WHEN %1 THEN ADET ELSE 0 END) AS OKASA, "
                      "SUM(CASE WHEN %1 THEN NET ELSE 0 END) AS OKG "
                      "FROM kantargirispalet WHERE SIRKOD = ? AND FISTUR = 10 AND GIRISTARIHI >= ? AND "
                      "GIRISTARIHI <= ?")
                      .arg(QStringLiteral("(YUKLEMETARIHI IS NOT NULL AND YUKLEMETARIHI > '0000-00-00')"));
    // Same order as the three placeholders above; the range values must follow them, in the order
    // their conditions are appended.
    QVariantList params{filter.company, filter.from, filter.to};
    addRange(sql, params, "FIRKOD", filter.exporter, true);
    addRange(sql, params, "UFIRKOD", filter.producer, true);
    addRange(sql, params, "MALKODU", filter.stockCode, false);
    // Grouping has to come after the ranges, which extend the WHERE clause. A code stored with two
    // names yields two rows.
    sql += QStringLiteral(" GROUP BY MALKODU, MALADI ORDER BY MALKODU, MALADI");

    std::vector<QVariantMap> rows;
    for (const QVariantMap& found : db.rows(sql, params)) {
        const double pallets = found.value(QStringLiteral("PALET")).toDouble();
        const double crates = tenThousandthsOf(found.value(QStringLiteral("KASA")));
        const double kilograms = tenThousandthsOf(found.value(QStringLiteral("KG")));
        // What remains starts out equal to what came in, which is already right for a product with
        // nothing loaded; such a row has no CIKIS keys at all.
        QVariantMap row{{QStringLiteral("KODU"), found.value(QStringLiteral("MALKODU"))},
                        {QStringLiteral("ADI"), found.value(QStringLiteral("MALADI"))},
                        {QStringLiteral("GIRISPALET"), pallets},
                        {QStringLiteral("GIRISKASA"), crates},
                        {QStringLiteral("GIRISLER"), kilograms},
                        {QStringLiteral("KALANPALET"), pallets},
                        {QStringLiteral("KALANKASA"), crates},
                        {QStringLiteral("KALAN"), kilograms}};
        // With 10 pallets in and 4 loaded, CIKISPALET is 4 and KALANPALET changes from 10 to 6,
        // because insert replaces the value already under that key.
        if (found.value(QStringLiteral("LOADED")).toDouble() > 0) {
            const double outPallets = found.value(QStringLiteral("OPALET")).toDouble();
            const double outCrates = tenThousandthsOf(found.value(QStringLiteral("OKASA")));
            const double outKilograms = tenThousandthsOf(found.value(QStringLiteral("OKG")));
            row.insert(QStringLiteral("CIKISPALET"), outPallets);
            row.insert(QStringLiteral("CIKISKASA"), outCrates);
            row.insert(QStringLiteral("CIKISLAR"), outKilograms);
            row.insert(QStringLiteral("KALANPALET"), pallets - outPallets);
            // Subtracting two rounded values can bring back a binary remainder, as 0.3 - 0.1 gives
            // 0.19999999999999998, so the difference is rounded again. Pallet counts are whole
            // numbers and need no such step.
            row.insert(QStringLiteral("KALANKASA"), tenThousandthsOf(crates - outCrates));
            row.insert(QStringLiteral("KALAN"), tenThousandthsOf(kilograms - outKilograms));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

report_form::ReportDeclaration palletInOutReportDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kPalletInOutReportClass);
    d.caption = QStringLiteral("Cari Hesap Bazında Giriş Çıkış Raporu");
    // The function maps today to the first day of its year, so 14 May gives 1 January.
    d.filters = {report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı"),
                                              [](const QDate& today) { return QDate(today.year(), 1, 1); }},
                 // Thirteen "ş": above every ordinary code.
                 openRange("stock", QStringLiteral("Stok Kod Aralığı"), false, "Tstoklist", "KODU",
                           QString(13, QChar(0x015F))),
                 openRange("exporter", QStringLiteral("İhracatçı"), true, shell::kAccountPickListClass,
                           "FIRKOD", kHighest),
                 openRange("producer", QStringLiteral("Üretici"), true, shell::kAccountPickListClass,
                           "FIRKOD", kHighest)};
    d.enterOnLastFilter = report_form::EnterOnLastFilter::StaysPut;
    d.datasetName = QStringLiteral("data");
    d.fields = palletInOutFields();
    d.columns = {{QStringLiteral("KODU"), QStringLiteral("Mal Kodu"), {}},
                 {QStringLiteral("ADI"), QStringLiteral("Mal Adı"), {}},
                 {QStringLiteral("GIRISPALET"), QStringLiteral("Giriş Palet"), {}},
                 {QStringLiteral("GIRISKASA"), QStringLiteral("Giriş Kasa"), {}},
                 {QStringLiteral("GIRISLER"), QStringLiteral("Giriş KG"), kKilograms},
                 {QStringLiteral("CIKISPALET"), QStringLiteral("Çıkış Palet"), {}},
                 {QStringLiteral("CIKISKASA"), QStringLiteral("Çıkış Kasa"), {}},
                 {QStringLiteral("CIKISLAR"), QStringLiteral("Çıkış KG"), kKilograms},
                 {QStringLiteral("KALANPALET"), QStringLiteral("Kalan Palet"), {}},
                 {QStringLiteral("KALANKASA"), QStringLiteral("Kalan Kasa"), {}},
                 {QStringLiteral("KALAN"), QStringLiteral("Kalan KG"), kKilograms}};
    // Pallets and crates are summed without a mask, while the kilogram sums below use the mask of
    // their columns.
    for (const char* field :
         {"GIRISPALET", "GIRISKASA", "CIKISPALET", "CIKISKASA", "KALANPALET", "KALANKASA"})
        d.footer.push_back({QString::fromLatin1(field), report_form::FooterCell::Kind::Sum, {}});
    for (const char* field : {"GIRISLER", "CIKISLAR", "KALAN"})
        d.footer.push_back({QString::fromLatin1(field), report_form::FooterCell::Kind::Sum, kKilograms});
    // BASLIK is added to the shared summary fields because the list callback puts the report's
    // title there.
    d.summaryFields = stock::stockReportSummaryFields() + QStringList{QStringLiteral("BASLIK")};
    d.templateFile = QStringLiteral("WRAPOR\\stokgiriscikisraporu.prt");
    d.emptyExportMessage = QStringLiteral("Ekranda Aktarılacak Bilgi  Yok");
    d.list = [](const report_form::ListRequest& request) {
        PalletInOutFilter filter;
        filter.company = request.ctx.sirketBilgileri().SIRKOD;
        filter.from = request.filters.from;
        filter.to = request.filters.to;
        filter.stockCode = openRangeOf(request.filters, "stock");
        filter.exporter = openRangeOf(request.filters, "exporter");
        filter.producer = openRangeOf(request.filters, "producer");
        // The summary names one product and one exporter; the unit stays empty so the shared template
        // prints this report's columns.
        stock::StockReportFilter named;
        // The summary filter carries the company, dates, stock range and exporter range. The
        // producer range narrows the rows below but is not passed to the summary.
        named.company = filter.company;
        named.from = filter.from;
        named.to = filter.to;
        named.stockCode = {filter.stockCode.from, filter.stockCode.to};
        named.account = {filter.exporter.from, filter.exporter.to};
        report_form::ListResult result;
        result.summary = stock::stockReportSummary(request.db, named,
                                                   request.ctx.sirketBilgileri().CompanyName, QString());
        // Set after the shared summary is built, so that these two values are the ones that stand.
        result.summary.insert(QStringLiteral("Birim"), QString());
        result.summary.insert(QStringLiteral("BASLIK"), QStringLiteral("MALZEME GİRİŞ ÇIKIŞ RAPORU"));
        result.rows = listPalletInOut(request.db, filter);
        return result;
    };
    return d;
}

}  // namespace zitra::orchard
