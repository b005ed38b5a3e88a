/*
 * Lists the stock cards that no type 20 or 100 line names in a period, and declares the report
 * form that shows them. The form's list callback copies the filter values into a request, fills
 * the heading values, then passes the request to the row query, which knows nothing of the form.
 * SQL text and parameters grow side by side in the query, and the placeholders are positional, so
 * both must be extended in the same order. Row keys, dataset fields, columns and footer cells are
 * linked by nothing but their column names.
 */
#include "stock-reports/unsold_items.h"

#include <cmath>

#include "format/masks.h"
#include "money/money.h"
#include "report_form/range_condition.h"
#include "session/form_context.h"
#include "stock-reports/range_defaults.h"
#include "stock/stock_count_report_form.h"
#include "stock/warehouse_flow_report.h"

namespace zitra::stock_reports {

namespace {

using format::kAmountMask;

// The columns and footer cells of the declaration and the row keys in unsoldItemRows refer to
// these strings, so a rename has to be made in all of those places at once.
QStringList fields() {
    return {QStringLiteral("SIRKOD"),      QStringLiteral("BARKODU"),   QStringLiteral("KODU"),
            QStringLiteral("BIRIM"),       QStringLiteral("ADI"),       QStringLiteral("MEVCUT"),
            QStringLiteral("TEDARIKCI"),   QStringLiteral("DURUM"),     QStringLiteral("ALISFIYAT"),
            QStringLiteral("ALISMALIYET"), QStringLiteral("SATIFIYAT"), QStringLiteral("SATISTUTAR")};
}

// Starts from the shared stock filter and sets what an empty bound stands for: "0" below and `to`
// above. The caller picks `to` to suit the comparison, the highest item code for text and the
// highest number for groups.
report_form::CodeRangeFilter range(const char* key, const QString& caption, bool numeric, const char* picker,
                                   const QString& to) {
    report_form::CodeRangeFilter filter = stock::stockRangeFilter(key, caption, numeric, picker, "KODU");
    filter.emptyFrom = QStringLiteral("0");
    filter.emptyTo = to;
    return filter;
}

}  // namespace

// One query does the selection and the loop then turns each card into a report row, so rows keep
// the query's order by item code.
std::vector<QVariantMap> unsoldItemRows(db::Database& db, const UnsoldItemsRequest& request) {
    QString sql = QStringLiteral(
        "SELECT s.KODU, s.BARKODU, s.ADI, s.BIRIM, s.MEVCUT, s.ALISFIYAT, s.SFIYAT1TEMP, s.RENK_KODU FROM "
        "stok s "
        "WHERE s.SIRKOD = ?");
    // The company comes first because its placeholder does. Each range then adds its own text and
    // values, and the two dates come last, matching the BETWEEN at the end of the statement.
    QVariantList params{request.company};
    // The flag selects numeric comparison for group codes and text comparison for item codes. As
    // numbers 9 comes before 10, as text "10" comes before "9", so a wrong flag would change which
    // cards fall inside a range. The range members are references into the request and are used
    // while it is alive.
    const struct {
        const report_form::Range& range;
        const char* column;
        bool numeric;
    } ranges[] = {{request.stock, "s.KODU", false},
                  {request.group, "s.GRUPKODU", true},
                  {request.group1, "s.GRUPKODU1", true},
                  {request.group2, "s.GRUPKODU2", true}};
    for (const auto& r : ranges)
        report_form::appendOpenLowerRange(sql, params, QString::fromLatin1(r.column), r.range, r.numeric);
    // Sold is judged by the code alone: a card renamed since its sale has still sold.
    sql += QStringLiteral(
        " AND NOT EXISTS (SELECT 1 FROM stkdet d WHERE d.SIRKOD = s.SIRKOD AND d.MALKODU = s.KODU "
        "AND d.FISTUR IN (20, 100) AND d.FISTAR BETWEEN ? AND ?) ORDER BY s.KODU");
    params << request.from << request.to;
    std::vector<QVariantMap> rows;
    for (const QVariantMap& card : db.rows(sql, params)) {
        // A null quantity or price reads as 0 here, so such a card is still listed.
        const double onHand = card.value(QStringLiteral("MEVCUT")).toDouble();
        const double purchase = card.value(QStringLiteral("ALISFIYAT")).toDouble();
        const double sale = card.value(QStringLiteral("SFIYAT1TEMP")).toDouble();
        // The quantity is rounded for display alone: under the default rounding mode 2.5 becomes 2
        // and 3.5 becomes 4. The value cells below work from the unrounded quantity.
        QVariantMap row{{QStringLiteral("KODU"), card.value(QStringLiteral("KODU"))},
                        {QStringLiteral("BARKODU"), card.value(QStringLiteral("BARKODU"))},
                        {QStringLiteral("ADI"), card.value(QStringLiteral("ADI"))},
                        {QStringLiteral("BIRIM"), card.value(QStringLiteral("BIRIM"))},
                        {QStringLiteral("MEVCUT"), qint64(std::nearbyint(onHand))},
                        {QStringLiteral("ALISFIYAT"), purchase},
                        {QStringLiteral("SATIFIYAT"), sale},
                        {QStringLiteral("DURUM"), card.value(QStringLiteral("RENK_KODU")).toString()}};
        // With 2.5 on hand at a purchase price of 4 the row shows 2 but carries a value of 10, and
        // 0.4 on hand shows 0 yet still has values. At zero or below, both keys are left out of
        // the row instead of being set to 0.
        if (onHand > 0) {
            row.insert(QStringLiteral("ALISMALIYET"),
                       money::Money::fromDouble(purchase).times(onHand).toDouble());
            row.insert(QStringLiteral("SATISTUTAR"), money::Money::fromDouble(sale).times(onHand).toDouble());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The filter keys given here ("stock", "group", "group1", "group2") are the ones the list callback
// looks up again, so the two must be changed together.
report_form::ReportDeclaration unsoldItemsDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kUnsoldItemsClass);
    d.caption = QStringLiteral("Hareket Görmeyen Stoklar (Satılmıyan Ürünler)");
    d.filters = {report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı")},
                 // Thirteen "ş": above every code in binary code order.
                 range("stock", QStringLiteral("Stok Kod Aralığı"), false, "Tstoklist", kHighestItemCode),
                 range("group", QStringLiteral("Stok Grup Aralığı"), true, "Tgrupl", kHighestNumber),
                 range("group1", QStringLiteral("Stok Grup Aralığı 1"), true, "Tgrupl", kHighestNumber),
                 range("group2", QStringLiteral("Stok Grup Aralığı 2"), true, "Tgrupl", kHighestNumber)};
    d.datasetName = QStringLiteral("data");
    d.fields = fields();
    d.columns = {{QStringLiteral("KODU"), QStringLiteral("Stok Kodu")},
                 {QStringLiteral("BARKODU"), QStringLiteral("Barkodu")},
                 {QStringLiteral("ADI"), QStringLiteral("Stok Adı")},
                 {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
                 {QStringLiteral("MEVCUT"), QStringLiteral("Mevcut"), QStringLiteral("###,##0")},
                 {QStringLiteral("ALISFIYAT"), QStringLiteral("Alış Fiyatı"), kAmountMask},
                 {QStringLiteral("ALISMALIYET"), QStringLiteral("Alış Maliyet"), kAmountMask},
                 {QStringLiteral("SATIFIYAT"), QStringLiteral("Satış Fiyatı"), kAmountMask},
                 {QStringLiteral("SATISTUTAR"), QStringLiteral("Satış Tutarı"), kAmountMask},
                 {QStringLiteral("TEDARIKCI"), QStringLiteral("Toplantı Firma")},
                 {QStringLiteral("DURUM"), QStringLiteral("Durum")}};
    using report_form::FooterCell;
    // The footer counts rows by item code and totals the two value cells, which cards without
    // stock on hand do not have.
    d.footer = {{QStringLiteral("KODU"), FooterCell::Kind::Count},
                {QStringLiteral("ALISMALIYET"), FooterCell::Kind::Sum, kAmountMask},
                {QStringLiteral("SATISTUTAR"), FooterCell::Kind::Sum, kAmountMask}};
    d.summaryFields = {QStringLiteral("SIRKET"),      QStringLiteral("BASLANGISTARIHI"),
                       QStringLiteral("BITISTARIHI"), QStringLiteral("STOKKODU"),
                       QStringLiteral("STOKADI"),     QStringLiteral("STOKGRUP1"),
                       QStringLiteral("STOKGRUP2"),   QStringLiteral("STOKGRUP3"),
                       QStringLiteral("URETICI"),     QStringLiteral("CARIHESAPADI"),
                       QStringLiteral("DEPOADI"),     QStringLiteral("Birim"),
                       QStringLiteral("ISYERI"),      QStringLiteral("BOLUM")};
    d.templateFile = QStringLiteral("WRAPOR\\hareketgormeyenmalzemeler.prt");
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazdırılacak Bilgi Yok");
    d.emptyExportMessage = QStringLiteral("Ekranda Aktarılacak Bilgi  Yok");
    d.exportName = QStringLiteral("HAREKET GÖRMEYEN SATILMAYAN  STOKLAR");
    // The callback captures nothing from this function, so it stays valid after the declaration
    // has been returned.
    d.list = [](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        UnsoldItemsRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.from = values.from;
        request.to = values.to;
        request.stock = values.range(QStringLiteral("stock"));
        request.group = values.range(QStringLiteral("group"));
        request.group1 = values.range(QStringLiteral("group1"));
        request.group2 = values.range(QStringLiteral("group2"));
        report_form::ListResult result;
        result.summary = {{QStringLiteral("SIRKET"), list.ctx.sirketBilgileri().CompanyName},
                          {QStringLiteral("BASLANGISTARIHI"), request.from},
                          {QStringLiteral("BITISTARIHI"), request.to}};
        // An item name in the heading makes sense for a single code alone. A code with no card
        // leaves both heading fields unset, and the listing goes on.
        if (request.stock.isSingle()) {
            const auto card =
                list.db.rows(QStringLiteral("SELECT KODU, ADI FROM stok WHERE SIRKOD = ? AND KODU = ?"),
                             {request.company, request.stock.from});
            if (!card.empty()) {
                result.summary.insert(QStringLiteral("STOKKODU"), card.front().value(QStringLiteral("KODU")));
                result.summary.insert(QStringLiteral("STOKADI"), card.front().value(QStringLiteral("ADI")));
            }
        }
        // All three group names come from the main group table.
        const std::pair<const report_form::Range*, const char*> groups[] = {
            {&request.group, "STOKGRUP1"}, {&request.group1, "STOKGRUP2"}, {&request.group2, "STOKGRUP3"}};
        for (const auto& [bounds, field] : groups)
            if (bounds->isSingle())
                result.summary.insert(
                    QString::fromLatin1(field),
                    list.db.scalar(QStringLiteral("SELECT ADI FROM grup WHERE SIRKOD = ? AND KODU = ?"),
                                   {request.company, stock::numberBound(bounds->from)}));
        result.rows = unsoldItemRows(list.db, request);
        return result;
    };
    return d;
}

}  // namespace zitra::stock_reports
