/*
 * Declares the stock count window and supplies the filter pieces that the other stock reports
 * reuse. The panel stores its values under string keys, stockReportFilter turns them into a
 * StockReportFilter, and the listing callback passes that one filter to both the summary and the
 * row query. Registration ties each window's class name to a function that builds its declaration.
 */
#include "stock/stock_count_report_form.h"

#include "report/dataset.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "stock/stock_count_report_summary.h"
#include "stock/stock_flow_report_forms.h"

namespace zitra::stock {

using report_form::CodeRangeFilter;

namespace {

const QString kAllWarehouses = QStringLiteral("TÜM DEPOLAR");

// The key must be the one given to stockRangeFilter when the panel was declared; the two are
// matched by text only.
CodeRange codeRange(const report_form::FilterValues& values, const char* key) {
    const report_form::Range range = values.range(QString::fromLatin1(key));
    return {range.from, range.to};
}

}  // namespace

// Numeric ranges accept 12 characters and text ranges 20. The picker is the class name of the pick
// list, and the field is the column whose value it hands back.
CodeRangeFilter stockRangeFilter(const char* key, const QString& caption, bool numeric, const char* picker,
                                 const char* field) {
    CodeRangeFilter filter;
    filter.key = QString::fromLatin1(key);
    filter.caption = caption;
    filter.numeric = numeric;
    filter.maxLength = numeric ? 12 : 20;
    filter.picker = QString::fromLatin1(picker);
    filter.pickField = QString::fromLatin1(field);
    return filter;
}

// The entry for all warehouses goes in first and carries -1, the value that makes listStockCounts
// leave out its warehouse condition. It is returned alone when the context has no lookups or no
// "DepoT" model, so the panel still has a usable choice.
std::vector<report_form::Choice> warehouseChoices(session::FormContext& ctx) {
    std::vector<report_form::Choice> choices{{kAllWarehouses, -1.0}};
    QAbstractItemModel* model = ctx.lookups() ? ctx.lookups()->lookup(QStringLiteral("DepoT")) : nullptr;
    if (!model)
        return choices;
    const report::ItemModelDataset warehouses(*model);
    const int code = warehouses.fieldIndex(QStringLiteral("KODU"));
    const int name = warehouses.fieldIndex(QStringLiteral("ADI"));
    for (int row = 0; row < warehouses.rowCount(); ++row) {
        bool ok = false;
        const double number = warehouses.value(row, code).toString().toDouble(&ok);
        choices.push_back({warehouses.value(row, name).toString(), ok ? number : -1.0});
    }
    return choices;
}

// Both the count report and the two flow reports go through here, so a renamed filter key has to
// change in this function and in each declaration that uses it. The company comes from the
// session, not from the panel.
StockReportFilter stockReportFilter(session::FormContext& ctx, const report_form::FilterValues& values) {
    StockReportFilter filter;
    filter.company = ctx.sirketBilgileri().SIRKOD;
    filter.from = values.from;
    filter.to = values.to;
    filter.stockCode = codeRange(values, "stock");
    filter.mainGroup = codeRange(values, "mainGroup");
    filter.subGroup = codeRange(values, "subGroup");
    filter.detailGroup = codeRange(values, "detailGroup");
    filter.account = codeRange(values, "account");
    const QVariant warehouse = values.choice(QStringLiteral("warehouse")).value;
    filter.warehouse = warehouse.isValid() ? warehouse.toDouble() : -1;
    return filter;
}

report_form::ReportDeclaration stockCountReportDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kStockCountReportClass);
    d.caption = QStringLiteral("Sayım Raporu");
    // The start date opens on the first of the current month, so on 17 May the range begins at 1
    // May. Stock codes are the one text range here; groups and accounts are numeric.
    d.filters = {
        report_form::DateRangeFilter{
            QStringLiteral("Tarih  Aralığı"),
            [](const QDate& today) { return QDate(today.year(), today.month(), 1); }},
        stockRangeFilter("stock", QStringLiteral("Stok Kod Aralığı"), false, "Tstoklist", "KODU"),
        stockRangeFilter("mainGroup", QStringLiteral("Ana Stok Grup Aralığı"), true, "Tgrupl", "KODU"),
        stockRangeFilter("subGroup", QStringLiteral("Alt Stok Grup Aralığı"), true, "Taltgrupl", "KODU"),
        stockRangeFilter("detailGroup", QStringLiteral("Detay Stok Grup Aralığı"), true, "Tdetaygrupl",
                         "KODU"),
        stockRangeFilter("account", QStringLiteral("Cari Kod Aralığı"), true, shell::kAccountPickListClass,
                         "FIRKOD"),
        report_form::ChoiceFilter{QStringLiteral("warehouse"), QStringLiteral("Depo Adı"), warehouseChoices},
    };
    // The column and footer names below have to match entries of this list, which in turn match
    // the aliases in the query of listStockCounts.
    d.fields = stockCountFields();
    const QString quantity = QStringLiteral("###,##0.##");
    d.columns = {{QStringLiteral("MALKODU"), QStringLiteral("Stok Kodu")},
                 {QStringLiteral("MALADI"), QStringLiteral("Stok Adı")},
                 {QStringLiteral("BIRIMI"), QStringLiteral("Birim")},
                 {QStringLiteral("MEVCUT"), QStringLiteral("Mevcut"), quantity},
                 {QStringLiteral("SAYIM"), QStringLiteral("Sayım"), quantity},
                 {QStringLiteral("FARK"), QStringLiteral("Fark"), quantity},
                 {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), QStringLiteral("###,##0.#0"), true}};
    d.footer = {{QStringLiteral("TUTAR"), report_form::FooterCell::Kind::Sum, QStringLiteral("###,##0.#0")},
                {QStringLiteral("MALKODU"), report_form::FooterCell::Kind::Count, {}}};
    d.summaryFields = stockReportSummaryFields();
    d.templateFile = QStringLiteral("WRAPOR\\sayimfisi.prt");
    // The callback captures nothing and takes the database, context and panel values from the
    // request, so each listing uses the values current at that moment. The warehouse name printed
    // in the summary is the text of the chosen entry, while the query uses its number.
    d.list = [](const report_form::ListRequest& request) {
        const StockReportFilter filter = stockReportFilter(request.ctx, request.filters);
        report_form::ListResult result;
        result.summary = stockReportSummary(request.db, filter, request.ctx.sirketBilgileri().CompanyName,
                                            request.filters.choice(QStringLiteral("warehouse")).text);
        result.rows = listStockCounts(request.db, filter);
        return result;
    };
    return d;
}

void registerStockReportForms(session::FormRegistry& registry) {
    // The inner lambda copies the function pointer, because it is called after this function has
    // returned. The declaration is built anew each time a window is opened, so windows share no
    // declaration object.
    const auto add = [&registry](const char* className, report_form::ReportDeclaration (*declaration)()) {
        registry.registerForm(QString::fromLatin1(className),
                              [declaration](session::FormContext& ctx) -> QWidget* {
                                  return new report_form::ReportForm(ctx, declaration());
                              });
    };
    add(kStockCountReportClass, stockCountReportDeclaration);
    add(kProfitLossReportClass, profitLossReportDeclaration);
    add(kWarehouseFlowReportClass, warehouseFlowReportDeclaration);
}

}  // namespace zitra::stock
