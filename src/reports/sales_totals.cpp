/*
 * Totals quantities, amounts and discounts per item for two windows, one for sales and one for
 * purchases. Both come from a single declaration in which the side picks the class, the captions,
 * the shown fields and the template. A listing reads invoice lines and dispatch lines with
 * separate queries, joins them and hands them to itemTotals, which splits them into entries and
 * exits. The rows carry both directions, and each window shows the columns of its own.
 */
#include "reports/sales_totals.h"

#include "accounts/account_ranges.h"
#include "format/masks.h"
#include "reports/item_unit_totals.h"
#include "reports/stock_line_summary.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "stock/stock_count_report_form.h"
#include "stock/stock_count_report_summary.h"

namespace zitra::reports {

namespace {

using format::kAmountMask;

const QString kQuantityMask = QStringLiteral("###,##0.##");

// Both queries return the same seven columns in the same order, so one reader can serve them and
// their lines can be joined. On dispatch lines a FATNO of null or 0 counts as no number, and a
// line with any other number is left out. The invoice types follow the requested side, while the
// four dispatch types are read for either side and sorted later by sideOf.
std::vector<ItemLine> readLines(db::Database& db, const TotalsRequest& request, bool dispatch) {
    QVariantList params{request.company};
    QString sql = dispatch ? QStringLiteral(
                                 "SELECT FISTUR, MALKODU, MALADI, BIRIMI, MIKTAR, TUTAR, TOPLAMISKONTOTUTARI "
                                 "FROM irsstkdet WHERE SIRKOD = ? AND FISTUR IN (220, 221, 222, 223) "
                                 "AND COALESCE(FATNO, 0) = 0 AND IRSTAR BETWEEN ? AND ?")
                           : QStringLiteral(
                                 "SELECT FISTUR, MALKODU, MALADI, BIRIMI, MIKTAR, TUTAR, TOPLAMISKONTOTUTARI "
                                 "FROM stkdet WHERE SIRKOD = ? AND FISTUR IN (%1) AND FISTAR BETWEEN ? AND ?")
                                 .arg(request.side == TotalsSide::Sales ? QStringLiteral("20, 100, 225")
                                                                        : QStringLiteral("10, 224"));
    // The values must follow the order of the placeholders: company, the two dates, those of the
    // ranges, then the warehouse.
    params << request.from << request.to;
    appendStockLineRanges(sql, params, request.ranges);
    // -1 stands for no warehouse filter, and the list function sets it when the choice has no
    // value.
    if (request.warehouse != -1) {
        // An invoice line matches through either of its two warehouse columns, so the number is
        // bound twice there and once for dispatch lines. For warehouse 3 the invoice condition
        // reads DEPOKODU = 3 OR GIRISDEPOKODU = 3.
        sql += dispatch ? QStringLiteral(" AND DEPOKODU = ?")
                        : QStringLiteral(" AND (DEPOKODU = ? OR GIRISDEPOKODU = ?)");
        params << request.warehouse;
        if (!dispatch)
            params << request.warehouse;
    }
    return readItemLines(db, sql, params, true);
}

// Names the ten keys that totalsRows writes, for both windows. It includes fields without a column
// of their own, such as KALAN and the quantities of the other side.
const QStringList& totalsFields() {
    static const QStringList fields{QStringLiteral("KODU"),
                                    QStringLiteral("ADI"),
                                    QStringLiteral("GIRISLER"),
                                    QStringLiteral("CIKISLAR"),
                                    QStringLiteral("KALAN"),
                                    QStringLiteral("BIRIM"),
                                    QStringLiteral("GIRISLERINTUTARI"),
                                    QStringLiteral("GIRISLERINISKONTOSU"),
                                    QStringLiteral("CIKISLARINTUTARI"),
                                    QStringLiteral("CIKISLARINISKONTOSU")};
    return fields;
}

// Builds either window from the side alone, so a change made outside a choice on that side reaches
// both.
report_form::ReportDeclaration totalsDeclaration(TotalsSide side) {
    const bool sales = side == TotalsSide::Sales;
    // The purchase window words its ranges with two spaces before the second word.
    const auto label = [sales](const char* salesText, const char* purchaseText) {
        // The texts are narrow literals with Turkish letters, so they are read as UTF-8; reading
        // them as Latin-1 would garble letters such as "ı" and "ğ".
        return QString::fromUtf8(sales ? salesText : purchaseText);
    };
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(sales ? kSalesTotalsClass : kPurchaseTotalsClass);
    d.opening = sales ? session::Opening::Maximised : session::Opening::AsDesigned;
    d.caption = sales ? QStringLiteral("Satış Toplamları") : QStringLiteral("Alım  Toplamları");
    const auto range = stockLineRange;
    const report_form::OptionFilter unit = unitFilter();
    // The main group's name is looked up by the code as typed, so no bound of it is refused.
    report_form::CodeRangeFilter mainGroup =
        range("mainGroup", label("Ana Stok Grup Aralığı", "Ana Stok  Grup Aralığı"), true, "Tgrupl", "KODU");
    mainGroup.wholeNumbers = report_form::WholeNumbers::Never;
    report_form::CodeRangeFilter stock =
        range("stock", label("Stok Kodu Aralığı", "Stok  Kodu Aralığı"), false, "Tstoklist", "KODU");
    stock.keepsPicker = true;
    // The range names are keys that stockLineRanges looks up in the filter values, and "warehouse"
    // and "unit" are read by name in the list function below. Renaming one here alone would cut
    // the filter off from the query.
    d.filters = {
        report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı")},
        stock,
        mainGroup,
        range("subGroup", label("Alt Stok Grup Aralığı", "Alt Stok  Grup Aralığı"), true, "Taltgrupl",
              "KODU"),
        range("detailGroup", label("Detay Stok Grup Aralığı", "Detay Stok  Grup Aralığı"), true,
              "Tdetaygrupl", "KODU"),
        range("supplier", QStringLiteral("Tedarikçi"), true, shell::kAccountPickListClass, "FIRKOD"),
        range("account", QStringLiteral("Cari Kod Aralığı"), true, shell::kAccountPickListClass, "FIRKOD"),
        report_form::ChoiceFilter{QStringLiteral("warehouse"), QStringLiteral("Depo Adı"),
                                  stock::warehouseChoices},
        unit};
    d.datasetName = QStringLiteral("data");
    d.whileListing = report_form::WhileListing::WaitingTextAndGauge;
    d.fields = totalsFields();
    // Sales are read from the exit fields and purchases from the entry fields. The columns and the
    // footer both use these three names, so each sum stands under its own column.
    const char* quantity = sales ? "CIKISLAR" : "GIRISLER";
    const char* amount = sales ? "CIKISLARINTUTARI" : "GIRISLERINTUTARI";
    const char* discount = sales ? "CIKISLARINISKONTOSU" : "GIRISLERINISKONTOSU";
    d.columns = {
        {QStringLiteral("KODU"), QStringLiteral("Stok Kodu")},
        {QStringLiteral("ADI"), QStringLiteral("Stok Adı")},
        {QString::fromLatin1(quantity), label("Çıkışlar", "Alım Miktarı"), kQuantityMask},
        {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
        {QString::fromLatin1(amount), label("Çıkışların Tutarı", "Alım Tutarı"), kAmountMask},
        {QString::fromLatin1(discount), label("Çıkışların İskontosu", "Alım İskontosu"), kAmountMask}};
    using report_form::FooterCell;
    d.footer = {{QString::fromLatin1(quantity), FooterCell::Kind::Sum, kQuantityMask},
                {QString::fromLatin1(amount), FooterCell::Kind::Sum, kAmountMask},
                {QString::fromLatin1(discount), FooterCell::Kind::Sum, kAmountMask}};
    d.summaryFields = stock::stockReportSummaryFields();
    d.templateFile =
        sales ? QStringLiteral("WRAPOR\\satistoplamlari.prt") : QStringLiteral("WRAPOR\\alimtoplamlari.prt");
    // The pop-up's "Excele Aktar" exports the grid; the window has no button for it.
    d.exportButtonCaption = QString();
    d.emptyListMessage = QStringLiteral("İstenilen Kriterlere Uygun Bilgi Bulunamadı");
    // The side is captured by value because the function is called after this one has returned.
    d.list = [side](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        TotalsRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.from = values.from;
        request.to = values.to;
        request.ranges = stockLineRanges(values);
        const QVariant warehouse = values.choice(QStringLiteral("warehouse")).value;
        // A choice without a value becomes -1, which readLines takes as no condition on the
        // warehouse.
        request.warehouse = warehouse.isValid() ? warehouse.toDouble() : -1;
        request.unitSlot = values.option(QStringLiteral("unit"));
        request.side = side;
        // Handed on to itemTotals, so progress is reported while the items are totalled, not while
        // the lines are read.
        request.advance = list.advancer();

        report_form::ListResult result;
        // The heading gets the same unit slot as the rows, so the unit it names is the one the
        // quantities are counted in.
        result.summary = stockLineSummary(list, request.unitSlot);
        result.rows = totalsRows(list.db, request);
        return result;
    };
    return d;
}

}  // namespace

// The lines of both sources are joined before totalling, so an item found on invoices and on
// dispatch notes gets one row with the sum of both. With 30 on invoices and 10 on dispatch notes,
// both exits in the chosen unit, CIKISLAR is 40.
std::vector<QVariantMap> totalsRows(db::Database& db, const TotalsRequest& request) {
    std::vector<ItemLine> lines = readLines(db, request, false);
    std::vector<ItemLine> dispatched = readLines(db, request, true);
    lines.insert(lines.end(), dispatched.begin(), dispatched.end());
    std::vector<QVariantMap> rows;
    // The result of itemTotals is a temporary that lives until the loop ends, so the reference to
    // each item stays valid. KALAN is entries less exits: an item with 40 exits and no entries
    // gets -40.
    for (const ItemTotals& item :
         itemTotals(db, request.company, std::move(lines), request.unitSlot, sideOf, request.advance))
        rows.push_back({{QStringLiteral("KODU"), item.code},
                        {QStringLiteral("ADI"), item.name},
                        {QStringLiteral("GIRISLER"), item.entries},
                        {QStringLiteral("CIKISLAR"), item.exits},
                        {QStringLiteral("KALAN"), item.entries - item.exits},
                        {QStringLiteral("BIRIM"), item.unit},
                        {QStringLiteral("GIRISLERINTUTARI"), item.entryAmount.toDouble()},
                        {QStringLiteral("GIRISLERINISKONTOSU"), item.entryDiscount.toDouble()},
                        {QStringLiteral("CIKISLARINTUTARI"), item.exitAmount.toDouble()},
                        {QStringLiteral("CIKISLARINISKONTOSU"), item.exitDiscount.toDouble()}});
    return rows;
}

report_form::ReportDeclaration salesTotalsDeclaration() {
    return totalsDeclaration(TotalsSide::Sales);
}

report_form::ReportDeclaration purchaseTotalsDeclaration() {
    return totalsDeclaration(TotalsSide::Purchases);
}

}  // namespace zitra::reports
