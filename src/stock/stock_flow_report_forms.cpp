/*
 * Declares the profit and loss window and the warehouse flow window. Both build their panels from
 * the same five ranges and turn the entered values into a filter with stockReportFilter, then fill
 * a summary and the rows. They differ in how stock codes are treated: the flow report needs whole
 * numbers and refuses the listing otherwise, while the profit and loss report passes the bounds on
 * as typed.
 */
#include "stock/stock_flow_report_forms.h"

#include "report_form/range_condition.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "stock/profit_loss_report.h"
#include "stock/stock_count_report_form.h"
#include "stock/stock_count_report_summary.h"
#include "stock/warehouse_flow_report.h"

namespace zitra::stock {

using report_form::FooterCell;

namespace {

const QString kQuantity = QStringLiteral("###,##0.##");
const QString kAmount = QStringLiteral("###,##0.#0");
// Nine digits still fit a 32-bit int, which matters because the flow report converts this default
// with wholeNumber.
const QString kHighest = QStringLiteral("999999999");
const QString kNothingToExport = QStringLiteral("Ekranda Aktarılacak Bilgi  Yok");

// The five ranges of both windows, each with the bounds an empty box takes.
std::vector<report_form::Filter> ranges(const QString& stockTo) {
    // With these defaults a half-filled range still filters: main group "5" with an empty upper
    // box becomes 5 to 999999999. The count report sets no such defaults, and its listing ignores
    // a range with one empty bound. The keys must stay those that stockReportFilter reads.
    const auto range = [](const char* key, const QString& caption, bool numeric, const char* picker,
                          const char* field, const QString& to) {
        report_form::CodeRangeFilter filter = stockRangeFilter(key, caption, numeric, picker, field);
        filter.emptyFrom = QStringLiteral("0");
        filter.emptyTo = to;
        return filter;
    };
    return {
        range("stock", QStringLiteral("Stok Kod Aralığı"), false, "Tstoklist", "KODU", stockTo),
        range("mainGroup", QStringLiteral("Stok Grup Aralığı"), true, "Tgrupl", "KODU", kHighest),
        range("subGroup", QStringLiteral("Stok Grup Aralığı 1"), true, "Taltgrupl", "KODU", kHighest),
        range("detailGroup", QStringLiteral("Stok Grup Aralığı 2"), true, "Tdetaygrupl", "KODU", kHighest),
        range("account", QStringLiteral("Cari Kod Aralığı"), true, shell::kAccountPickListClass, "FIRKOD",
              kHighest)};
}

// The same mask is passed for a column and its total, so both show the same number of decimals.
FooterCell sum(const char* field, const QString& mask) {
    return {QString::fromLatin1(field), FooterCell::Kind::Sum, mask};
}

}  // namespace

// This panel has no warehouse choice, so the filter keeps -1 and the summary gets an empty
// warehouse text. The date range is given no start function, unlike the other two stock reports.
report_form::ReportDeclaration profitLossReportDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kProfitLossReportClass);
    d.caption = QStringLiteral("İki Tarih Stok Kar-Zarar Raporu");
    d.filters = {report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı")}};
    // Thirteen "ş": above every ordinary code.
    for (report_form::Filter& filter : ranges(QString(13, QChar(0x015F)))) d.filters.push_back(filter);
    d.enterOnLastFilter = report_form::EnterOnLastFilter::StaysPut;
    d.datasetName = QStringLiteral("data");
    d.fields = profitLossFields();
    d.columns = {{QStringLiteral("KODU"), QStringLiteral("Mal Kodu")},
                 {QStringLiteral("ADI"), QStringLiteral("Mal Adı")},
                 {QStringLiteral("GIRISLER"), QStringLiteral("Giriş"), kQuantity},
                 {QStringLiteral("CIKISLAR"), QStringLiteral("Çıkış"), kQuantity},
                 {QStringLiteral("GIRISLERINTUTARI"), QStringLiteral("Girş Maliyeti"), kAmount},
                 {QStringLiteral("CIKISLARINTUTARI"), QStringLiteral("Çıkış Tutarı"), kAmount},
                 {QStringLiteral("KARZARAR"), QStringLiteral("Kar / Zarar"), kAmount}};
    // Each total names a field that is also a column above; KODU and ADI hold text and get none.
    d.footer = {sum("GIRISLER", kQuantity), sum("CIKISLAR", kQuantity), sum("GIRISLERINTUTARI", kAmount),
                sum("CIKISLARINTUTARI", kAmount), sum("KARZARAR", kAmount)};
    d.summaryFields = stockReportSummaryFields();
    d.templateFile = QStringLiteral("WRAPOR\\karraporu.prt");
    d.emptyExportMessage = kNothingToExport;
    // The summary and the rows come from one filter object, so the printed dates and names
    // describe the rows that were listed.
    d.list = [](const report_form::ListRequest& request) {
        const StockReportFilter filter = stockReportFilter(request.ctx, request.filters);
        report_form::ListResult result;
        result.summary =
            stockReportSummary(request.db, filter, request.ctx.sirketBilgileri().CompanyName, QString());
        result.rows = listProfitLoss(request.db, filter);
        return result;
    };
    return d;
}

// The start date opens on 1 January of the current year. The warehouse choice is added after the
// ranges and shares its list with the count report.
report_form::ReportDeclaration warehouseFlowReportDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kWarehouseFlowReportClass);
    d.caption = QStringLiteral("Stok  Giriş Çıkış Raporu Depo Bazında");
    d.filters = {report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı"),
                                              [](const QDate& today) { return QDate(today.year(), 1, 1); }}};
    // The upper default for stock codes has to be a number here, since the listing converts both
    // stock bounds to int; the text default of the profit and loss window would be refused.
    for (report_form::Filter& filter : ranges(kHighest)) d.filters.push_back(filter);
    d.filters.push_back(
        report_form::ChoiceFilter{QStringLiteral("warehouse"), QStringLiteral("Depo Adı"), warehouseChoices});
    d.datasetName = QStringLiteral("data");
    d.fields = warehouseFlowFields();
    d.columns = warehouseFlowColumns();
    // BASLIK is added for this report alone, and the callback below fills it. A summary value
    // needs its name in this list as well as in the row.
    d.summaryFields = stockReportSummaryFields() + QStringList{QStringLiteral("BASLIK")};
    d.templateFile = QStringLiteral("WRAPOR\\stokgiriscikisraporu.prt");
    d.emptyListMessage = QStringLiteral("İstenilen Kriterlere Uygun Bilgi Bulunamadı");
    d.emptyExportMessage = kNothingToExport;
    d.list = [](const report_form::ListRequest& request) {
        const StockReportFilter filter = stockReportFilter(request.ctx, request.filters);
        // Stock codes compare as numbers: a bound that is none stops the listing before any query.
        std::optional<int> bounds[2];
        const QString texts[2] = {filter.stockCode.from, filter.stockCode.to};
        // The lower bound is checked first, so if both are wrong the message names the lower one.
        // The throw leaves before the summary runs its queries, and past this loop both optionals
        // hold a value, which the dereferences below rely on.
        for (int i = 0; i < 2; ++i) {
            bounds[i] = wholeNumber(texts[i]);
            if (!bounds[i])
                throw report_form::ListRefused{report_form::notWholeNumberMessage(texts[i])};
        }
        report_form::ListResult result;
        result.summary = stockReportSummary(request.db, filter, request.ctx.sirketBilgileri().CompanyName,
                                            request.filters.choice(QStringLiteral("warehouse")).text);
        // Birim is among the shared summary fields, but stockReportSummary does not set it, so it
        // is inserted here after that call.
        result.summary.insert(QStringLiteral("Birim"), QStringLiteral("Ana Birim"));
        result.summary.insert(QStringLiteral("BASLIK"),
                              QStringLiteral("STOK  GİRİŞ ÇIKIŞ RAPORU DEPO BAZINDA"));
        const QString& company = filter.company;
        // Movements are collected first and then condensed into the report rows. The filter goes
        // to the first step with the converted stock bounds beside it, and the warehouse is handed
        // to the second step too, where -1 stands for all warehouses.
        result.rows = summariseStockMovements(
            request.db, company, collectStockMovements(request.db, filter, *bounds[0], *bounds[1]),
            filter.warehouse);
        return result;
    };
    return d;
}

}  // namespace zitra::stock
