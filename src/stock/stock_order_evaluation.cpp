/*
 * Produces the order evaluation report, which sets each listed card's sales and returns in a date
 * range beside its stock, orders and prices. evaluateStockOrders sums the sales once by barcode
 * and once by code, then walks the cards of listStockPrices and picks the matching sum.
 * stockOrderEvaluationDeclaration describes filters and columns, and its list function turns the
 * chosen filters into those rows for the ReportForm. The row keys, d.fields and d.columns must use
 * the same names.
 */
#include "stock/stock_order_evaluation.h"

#include <QHash>
#include <map>

#include "format/number_text.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "stock/stock_card_record.h"

namespace zitra::stock {

namespace {

// QVariant keeps a missing sum apart from 0: a card without sales has an empty SATIS, not a zero.
struct SaleSums {
    QVariant sold;
    QVariant returned;
};

// The company's material sales and returns in the date range, summed per value of `column`.
std::vector<QVariantMap> saleSums(db::Database& db, const QString& company, const char* column,
                                  const QDate& from, const QDate& to) {
    // A column name cannot be bound as a parameter, so it is pasted into the text, and callers
    // must pass a fixed one. SUM over a CASE without ELSE is NULL when no line matches, so a key
    // that has only returns gets a NULL in SATIS.
    return db.rows(QStringLiteral("SELECT %1 AS KEYVALUE, "
                                  "SUM(CASE WHEN FISTUR IN (20, 100) THEN MIKTAR END) AS SATIS, "
                                  "SUM(CASE WHEN FISTUR = 21 THEN MIKTAR END) AS IADE FROM stkdet "
                                  "WHERE SIRKOD = ? AND TIP = 'Malzeme' AND FISTUR IN (20, 21, 100) "
                                  "AND FISTAR >= ? AND FISTAR <= ? GROUP BY %1")
                       .arg(QLatin1String(column)),
                   {company, from, to});
}

SaleSums sums(const QVariantMap& row) {
    return {row.value(QStringLiteral("SATIS")), row.value(QStringLiteral("IADE"))};
}

}  // namespace

// Two queries serve all cards, instead of a query for each card. Both sum the same lines, so a
// card must take its figures from one map only, or they would count twice.
std::vector<QVariantMap> evaluateStockOrders(db::Database& db, const QString& company,
                                             const PriceListRanges& ranges, const QDate& from,
                                             const QDate& to) {
    std::map<double, SaleSums> byBarcode;
    for (const QVariantMap& row : saleSums(db, company, "BARKODU", from, to))
        byBarcode[num(row, "KEYVALUE")] = sums(row);
    QHash<QString, SaleSums> byCode;
    for (const QVariantMap& row : saleSums(db, company, "MALKODU", from, to))
        byCode.insert(text(row, "KEYVALUE"), sums(row));

    std::vector<QVariantMap> result;
    for (const QVariantMap& card : listStockPrices(db, company, ranges)) {
        const double barcode = num(card, "BARKODU");
        SaleSums sale;
        // With a barcode, lines saved under a different code still count, and two cards sharing
        // the barcode both show its full sum. A barcode without sales leaves both sums empty.
        if (barcode != 0) {
            if (const auto found = byBarcode.find(barcode); found != byBarcode.end())
                sale = found->second;
        } else {
            // Without a barcode the card's own lines count, never those of every other barcode-less card.
            sale = byCode.value(text(card, "KODU"));
        }
        // SATIS and IADE may stay empty, but NET is a number in each row because an empty QVariant
        // converts to 0: 12 sold and 2 returned give 10, and 3 returned without a sale give -3.
        result.push_back({{QStringLiteral("STOKKODU"), card.value(QStringLiteral("KODU"))},
                          {QStringLiteral("BARKODU"), format::formatGeneral(barcode)},
                          {QStringLiteral("STOKADI"), card.value(QStringLiteral("ADI"))},
                          {QStringLiteral("BIRIM"), card.value(QStringLiteral("BIRIM"))},
                          {QStringLiteral("KDV"), num(card, "KDV")},
                          {QStringLiteral("SATIS"), sale.sold},
                          {QStringLiteral("IADE"), sale.returned},
                          {QStringLiteral("NET"), sale.sold.toDouble() - sale.returned.toDouble()},
                          {QStringLiteral("MEVCUT"), num(card, "MEVCUT")},
                          {QStringLiteral("SIPARIS"), num(card, "SIPARIS")},
                          {QStringLiteral("ALISFIYATI"), num(card, "ALISFIYAT")},
                          {QStringLiteral("SATISFIYATI"), num(card, "SFIYAT1TEMP")}});
    }
    return result;
}

report_form::ReportDeclaration stockOrderEvaluationDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kStockOrderEvaluationClass);
    d.opening = session::Opening::Maximised;
    d.caption = QStringLiteral("Stok Sipariş Değerlendirme");
    d.filters = priceListRangeFilters();
    report_form::DateRangeFilter dates{QStringLiteral("Tarih Aralığı")};
    // Must be set before push_back, which stores a copy.
    dates.inEnterOrder = false;
    d.filters.push_back(dates);
    d.datasetName = QStringLiteral("siparis");
    // The names are split at single spaces, so the space that ends the first string is needed to
    // keep ALISFIYATI and SATISFIYATI apart.
    d.fields = QString::fromLatin1(
                   "STOKKODU BARKODU STOKADI BIRIM KDV SATIS IADE NET MEVCUT SIPARIS ALISFIYATI "
                   "SATISFIYATI")
                   .split(QLatin1Char(' '));
    const QString price = QStringLiteral("###,##0.#0");
    d.columns = {{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu")},
                 {QStringLiteral("BARKODU"), QStringLiteral("Barkodu")},
                 {QStringLiteral("STOKADI"), QStringLiteral("Stok Adı")},
                 {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
                 {QStringLiteral("KDV"), QStringLiteral("KDV")},
                 {QStringLiteral("SATIS"), QStringLiteral("Satış")},
                 {QStringLiteral("IADE"), QStringLiteral("İade")},
                 {QStringLiteral("NET"), QStringLiteral("Net Satış")},
                 {QStringLiteral("MEVCUT"), QStringLiteral("Mevcut")},
                 {QStringLiteral("SIPARIS"), QStringLiteral("Sipariş")},
                 {QStringLiteral("ALISFIYATI"), QStringLiteral("Alış Fiyatı KDV'li"), price},
                 {QStringLiteral("SATISFIYATI"), QStringLiteral("Satış Fiyatı KDV'li"), price}};
    d.summaryFields = {QStringLiteral("SIRKET"), QStringLiteral("STOKGRUP1"), QStringLiteral("STOKGRUP2"),
                       QStringLiteral("STOKGRUP3"), QStringLiteral("URETICI")};
    // The report is printed from the spreadsheet; the designer edits the price list's template.
    d.printing.to = report_form::Printing::To::Spreadsheet;
    d.templateFile = QStringLiteral("WRAPOR\\fiyatlistesi.prt");
    d.exportName = QStringLiteral("STOK SİPARİŞ DEĞERLENDİRME");
    d.exportButtonCaption = QStringLiteral("Excel'e Aktar");
    d.exportEntryCaption = QStringLiteral("Exele Aktar");
    d.emptyListMessage = QStringLiteral("İstenilen Kayıtlar Bulunamadı !");
    // The same ranges go to the summary and to the rows, so the heading describes the cards
    // listed; the dates limit only the sales sums. The lambda captures nothing and takes all it
    // needs from the request.
    d.list = [](const report_form::ListRequest& request) {
        const PriceListRanges ranges = priceListRanges(request.filters);
        const QString company = request.ctx.sirketBilgileri().SIRKOD;
        report_form::ListResult result;
        result.summary =
            stockPriceListSummary(request.db, company, request.ctx.sirketBilgileri().CompanyName, ranges);
        result.rows =
            evaluateStockOrders(request.db, company, ranges, request.filters.from, request.filters.to);
        return result;
    };
    return d;
}

// The declaration is built when the lambda is called, not at registration, so each form gets its
// own.
void registerStockOrderEvaluation(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kStockOrderEvaluationClass), [](session::FormContext& ctx) {
        return new report_form::ReportForm(ctx, stockOrderEvaluationDeclaration());
    });
}

}  // namespace zitra::stock
