/*
 * Sums an item's purchases or sales and the matching returns over a period, and shows both with
 * the net. The database adds up the lines per item, document type and unit; the code converts
 * those groups to the card's main unit and folds them into one set of sums per item. The
 * declaration describes panel, grid and footer, and its list callback turns the panel's values
 * into a request, builds the print summary and then reads the rows.
 */
#include "stock-reports/sales_returns.h"

#include <algorithm>
#include <map>

#include "format/masks.h"
#include "money/money.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "stock-reports/costing.h"
#include "stock-reports/range_conditions.h"
#include "stock/stock_count_report_form.h"
#include "stock/stock_count_report_summary.h"

namespace zitra::stock_reports {

namespace {

using format::kAmountMask;

// The FISTUR values of one trade side: those counted as trade, and the single one counted as its
// return.
struct Kinds {
    std::vector<int> main;
    int returned;
};

// The two sides share no value, so one listing cannot mix purchases with sales.
Kinds kindsOf(TradeSide side) {
    if (side == TradeSide::Purchases)
        return {{10, 224}, 11};
    return {{20, 100, 225}, 21};
}

// Running figures of one item over its groups. Amounts are Money so that they add exactly;
// quantities are doubles, as the unit conversion yields them.
struct Sums {
    QString name;
    double quantity = 0;
    double returnedQuantity = 0;
    money::Money amount;
    money::Money returnedAmount;
};

}  // namespace

// Works in two passes: the first folds the groups into sums, the second writes a row per code. An
// item whose groups all failed to convert therefore still gets its row.
std::vector<QVariantMap> salesReturnRows(db::Database& db, const SalesReturnsRequest& request) {
    const Kinds kinds = kindsOf(request.side);
    QVariantList params{request.company};
    QString sql = QStringLiteral(
        "SELECT MALKODU, MIN(MALADI) AS MALADI, FISTUR, BIRIMI, SUM(MIKTAR) AS MIKTAR, SUM(TUTAR) AS TUTAR "
        "FROM stkdet WHERE SIRKOD = ? AND FISTUR IN (");
    // Placeholders and params must grow in the same order. For purchases the loop adds two marks
    // and the next piece closes the list, giving IN (?, ?, ?) bound to 10, 224 and 11.
    for (int kind : kinds.main) {
        sql += QStringLiteral("?, ");
        params << kind;
    }
    // The return type takes the last mark, the one without a comma after it. BETWEEN takes in both
    // end dates.
    sql += QStringLiteral("?) AND FISTAR BETWEEN ? AND ?");
    params << kinds.returned << request.from << request.to;
    // These conditions belong to the WHERE clause, so they must be added before GROUP BY. The list
    // holds the ranges by reference, which is sound as request outlives the call.
    appendFilledRanges(sql, params,
                       {{request.stock, "MALKODU", false},
                        {request.mainGroup, "STOKGRUPKODU", true},
                        {request.subGroup, "STOKGRUPKODU1", true},
                        {request.detailGroup, "STOKGRUPKODU2", true},
                        {request.account, "FIRKOD", true},
                        {request.representative, "SATICIKODU", true}});
    // Grouped by unit too, so each group converts by its own unit; ordered by item so that an item's main
    // and return figures meet on one row.
    sql += QStringLiteral(" GROUP BY MALKODU, FISTUR, BIRIMI ORDER BY MALKODU");
    const std::vector<QVariantMap> groups = db.rows(sql, params);

    // The codes are taken from the groups, so cards are read in one call and only for items that
    // have lines.
    const QStringList codes = itemCodesOf(groups);
    const Cards cards = readCards(db, request.company, codes);

    std::vector<QVariantMap> rows;
    std::map<QString, Sums> sums;
    for (const QVariantMap& group : groups) {
        const QString code = group.value(QStringLiteral("MALKODU")).toString();
        // Creates the entry on first sight of the item, before the unit test below can skip the
        // group.
        Sums& item = sums[code];
        // MIN(MALADI) is taken per group, so an item's groups may carry different names; the first
        // that is not empty stays.
        if (item.name.isEmpty())
            item.name = group.value(QStringLiteral("MALADI")).toString();
        const std::optional<double> quantity =
            stock::inMainUnits(cards.value(code).units, group.value(QStringLiteral("BIRIMI")).toString(),
                               group.value(QStringLiteral("MIKTAR")).toDouble());
        // A group in a unit the card lacks drops out whole, quantity and amount together, so both
        // figures speak of the same lines. An item with 10 in its main unit and 4 in an unknown
        // one shows 10.
        if (!quantity)
            continue;
        // Converted once per group, after the database has summed its lines.
        const money::Money amount = money::Money::fromDouble(group.value(QStringLiteral("TUTAR")).toDouble());
        const int kind = group.value(QStringLiteral("FISTUR")).toInt();
        // The IN list admits only the main types and the return type, so whatever is not the
        // return belongs to the main figures.
        if (kind == kinds.returned) {
            item.returnedQuantity += *quantity;
            item.returnedAmount += amount;
        } else {
            item.quantity += *quantity;
            item.amount += amount;
        }
    }
    // Walks the codes and not the map, because the map sorts by QString's own comparison, which
    // can differ from the database's order.
    for (const QString& code : codes) {
        const Sums& item = sums[code];
        const QString mainUnit = cards.value(code).units[0].name;
        const bool known = !mainUnit.isEmpty();
        // Without a named main unit the amounts are zeroed as well, not just the quantities.
        const auto number = [known](double value) { return known ? value : 0.0; };
        // Returns are subtracted only here: 10 sold with 12 returned gives a net of -2.
        rows.push_back(
            {{QStringLiteral("SIRKOD"), QString()},
             {QStringLiteral("KODU"), code},
             {QStringLiteral("ADI"), item.name},
             {QStringLiteral("SATISMIKTARI"), number(item.quantity)},
             {QStringLiteral("IADEMIKTARI"), number(item.returnedQuantity)},
             {QStringLiteral("NETMIKTAR"), number(item.quantity - item.returnedQuantity)},
             {QStringLiteral("BIRIM"), known ? mainUnit : QStringLiteral("Tanımsız")},
             {QStringLiteral("SATISTUTARI"), number(item.amount.toDouble())},
             {QStringLiteral("IADETUTARI"), number(item.returnedAmount.toDouble())},
             {QStringLiteral("NETTUTAR"), number((item.amount - item.returnedAmount).toDouble())}});
    }
    return rows;
}

// The filter keys set here are the ones the list callback asks for by name, and the fields and
// columns use the keys salesReturnRows writes. Renaming one means changing both places.
report_form::ReportDeclaration salesReturnsDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kSalesReturnsClass);
    d.caption = QStringLiteral("Ayrıntılı Satış / Alış /  İade Raporu");
    // A label's position is the value the callback reads: 0 is purchases, 1 is sales. Swapping the
    // labels would swap the reports.
    report_form::OptionFilter side{
        QStringLiteral("side"),
        QStringLiteral("Rapor Şekli"),
        {QStringLiteral("Alış - Alış İade"), QStringLiteral("Satış - Satış İade")}};
    side.listsWhenChosen = true;
    side.inEnterOrder = false;
    d.filters = {
        report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı")},
        stock::stockRangeFilter("stock", QStringLiteral("Stok Kod Aralığı"), false, "Tstoklist", "KODU"),
        stock::stockRangeFilter("mainGroup", QStringLiteral("Ana Stok Grup Aralığı"), true, "Tgrupl", "KODU"),
        stock::stockRangeFilter("subGroup", QStringLiteral("Alt Stok Grup Aralığı"), true, "Taltgrupl",
                                "KODU"),
        stock::stockRangeFilter("detailGroup", QStringLiteral("Detay Stok Grup Aralığı "), true,
                                "Tdetaygrupl", "KODU"),
        stock::stockRangeFilter("account", QStringLiteral("Cari Kod Aralığı"), true,
                                shell::kAccountPickListClass, "FIRKOD"),
        stock::stockRangeFilter("representative", QStringLiteral("Müşteri Temsilcisi"), true,
                                shell::kRepresentativeListClass, "KODU"),
        side};
    d.datasetName = QStringLiteral("data");
    // SIRKOD is a dataset field without a column of its own below.
    d.fields = {QStringLiteral("SIRKOD"),       QStringLiteral("KODU"),        QStringLiteral("ADI"),
                QStringLiteral("SATISMIKTARI"), QStringLiteral("IADEMIKTARI"), QStringLiteral("NETMIKTAR"),
                QStringLiteral("BIRIM"),        QStringLiteral("SATISTUTARI"), QStringLiteral("IADETUTARI"),
                QStringLiteral("NETTUTAR")};
    d.columns = {{QStringLiteral("KODU"), QStringLiteral("Stok Kodu")},
                 {QStringLiteral("ADI"), QStringLiteral("Stok Adı")},
                 {QStringLiteral("SATISMIKTARI"), QStringLiteral("Miktarı"), kAmountMask},
                 {QStringLiteral("IADEMIKTARI"), QStringLiteral("İade Miktarı"), kAmountMask},
                 {QStringLiteral("NETMIKTAR"), QStringLiteral("Net Miktar"), kAmountMask},
                 {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
                 {QStringLiteral("SATISTUTARI"), QStringLiteral("Tutarı"), kAmountMask},
                 {QStringLiteral("IADETUTARI"), QStringLiteral("İade Tutarı"), kAmountMask},
                 {QStringLiteral("NETTUTAR"), QStringLiteral("Net Tutar"), kAmountMask}};
    using report_form::FooterCell;
    const auto sum = [](const char* field, const QString& mask) {
        return FooterCell{QString::fromLatin1(field), FooterCell::Kind::Sum, mask};
    };
    d.footer = {sum("SATISMIKTARI", kAmountMask), sum("IADEMIKTARI", QString()),
                sum("NETMIKTAR", kAmountMask),    sum("SATISTUTARI", kAmountMask),
                sum("IADETUTARI", kAmountMask),   sum("NETTUTAR", kAmountMask)};
    d.summaryFields = stock::stockReportSummaryFields();
    // These two come on top of the shared summary fields and are filled by the callback below.
    d.summaryFields << QStringLiteral("SATICI") << QStringLiteral("SATISTURU");
    d.templateFile = QString::fromUtf8("WRAPOR\\ayrıntılısatisalisiaderaporu.prt");
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    d.emptyListMessage = QStringLiteral("İstenilen Kriterlere Uygun Bilgi Bulunamadı");
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazdırılacak Bilgi Yok");
    // Captures nothing, so it can run long after this function has returned.
    d.list = [](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        SalesReturnsRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.from = values.from;
        request.to = values.to;
        request.stock = values.range(QStringLiteral("stock"));
        request.mainGroup = values.range(QStringLiteral("mainGroup"));
        request.subGroup = values.range(QStringLiteral("subGroup"));
        request.detailGroup = values.range(QStringLiteral("detailGroup"));
        request.account = values.range(QStringLiteral("account"));
        request.representative = values.range(QStringLiteral("representative"));
        // A value other than 1 falls back to purchases.
        request.side = values.option(QStringLiteral("side")) == 1 ? TradeSide::Sales : TradeSide::Purchases;

        const stock::StockReportFilter header = summaryFilterOf(request);
        report_form::ListResult result;
        result.summary =
            stock::stockReportSummary(list.db, header, list.ctx.sirketBilgileri().CompanyName, QString());
        // DEPOADI is dropped from the shared summary, as no filter of this report concerns it.
        // Birim is a constant because the rows are in main units.
        result.summary.remove(QStringLiteral("DEPOADI"));
        result.summary.insert(QStringLiteral("Birim"), QStringLiteral("Ana Birim"));
        result.summary.insert(QStringLiteral("SATISTURU"), request.side == TradeSide::Sales
                                                               ? QStringLiteral("SATIŞ - SATIŞ İADE")
                                                               : QStringLiteral("ALIŞ - ALIŞ İADE"));
        // One name can stand for the filter only when it holds a single code; for a wider range
        // SATICI is not set here.
        if (request.representative.isSingle())
            result.summary.insert(
                QStringLiteral("SATICI"),
                list.db.scalar(QStringLiteral("SELECT ADI FROM satici WHERE SIRKOD = ? AND KODU = ?"),
                               {request.company, stock::numberBound(request.representative.from)}));
        result.rows = salesReturnRows(list.db, request);
        return result;
    };
    return d;
}

}  // namespace zitra::stock_reports
