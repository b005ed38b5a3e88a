/*
 * Builds the stock in and out listing and the report window that shows it. The window's list
 * callback reads the item code range, makes the heading values from one filter and has the rows
 * built from another, so the heading's period does not narrow the rows. The rows are made in two
 * steps by shared stock code: movements are collected from a fixed choice of sources, then summed
 * per item.
 */
#include "stock-reports/stock_in_out.h"
#include "stock-reports/range_defaults.h"

#include "session/form_context.h"
#include "stock/stock_count_report_form.h"
#include "stock/stock_count_report_summary.h"
#include "stock/warehouse_flow_report.h"

namespace zitra::stock_reports {

namespace {

// Thirteen "ş": above every code in binary code order, codes that start with a letter included.

stock::MovementSources everything() {
    stock::MovementSources sources;
    sources.documentTypes = {150, 200, 15, 10, 11, 20, 21, 100, 219, 224, 229, 225, 226, 227, 228, 232};
    sources.byDatesAndAccounts = false;
    sources.byGroups = false;
    sources.weighbridge = stock::MovementSources::Weighbridge::IntakeInMainUnit;
    sources.crates = stock::MovementSources::Crates::None;
    sources.loadings = stock::MovementSources::Loadings::Totals;
    return sources;
}

}  // namespace

std::vector<QVariantMap> stockInOutRows(db::Database& db, const QString& company, const QString& from,
                                        const QString& to) {
    // Only the company is set here. The code range travels as separate arguments, and the
    // untouched warehouse is handed on to the summing step.
    stock::StockReportFilter filter;
    filter.company = company;
    std::vector<QVariantMap> rows = stock::summariseStockMovements(
        db, company, stock::collectStockMovements(db, filter, from, to, everything()), filter.warehouse);
    // A KODU that is missing, null or empty reads as an empty string, so such rows are all
    // dropped.
    std::erase_if(
        rows, [](const QVariantMap& row) { return row.value(QStringLiteral("KODU")).toString().isEmpty(); });
    return rows;
}

report_form::ReportDeclaration stockInOutDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kStockInOutClass);
    d.caption = QStringLiteral("Stok Giriş Çıkış Raporu");
    // The name "stock" is the key the list callback asks for, so both must change together. The
    // defaults below have to be set before d.filters takes its copy of codes.
    report_form::CodeRangeFilter codes =
        stock::stockRangeFilter("stock", QStringLiteral("Stok Kod Aralığı"), false, "Tstoklist", "KODU");
    codes.emptyFrom = QStringLiteral("0");
    codes.emptyTo = kHighestItemCode;
    d.filters = {codes};
    d.datasetName = QStringLiteral("data");
    d.fields = stock::warehouseFlowFields();
    d.columns = stock::warehouseFlowColumns();
    // The template is shared with the by-warehouse and pallet reports: each heads it with its own title.
    d.summaryFields = stock::stockReportSummaryFields() + QStringList{QStringLiteral("BASLIK")};
    d.templateFile = QStringLiteral("WRAPOR\\stokgiriscikisraporu.prt");
    d.emptyListMessage = QStringLiteral("İstenilen Kriterlere Uygun Bilgi Bulunamadı");
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazdırılacak Bilgi Yok");
    // F5 only: the window has no export button.
    d.exportButtonCaption.clear();
    d.emptyExportMessage = QStringLiteral("Ekranda Aktarılacak Bilgi  Yok");
    d.list = [](const report_form::ListRequest& request) {
        const report_form::Range codes = request.filters.range(QStringLiteral("stock"));
        // The period only heads the printout: the listing reads every date.
        stock::StockReportFilter header;
        header.company = request.ctx.sirketBilgileri().SIRKOD;
        // The day is read once, so both ends of the period fall in one year: on 15 March it runs
        // from 1 January to 15 March.
        const QDate today = request.ctx.clock().today();
        header.from = QDate(today.year(), 1, 1);
        header.to = today;
        header.stockCode = {codes.from, codes.to};
        report_form::ListResult result;
        result.summary = stock::stockReportSummary(
            request.db, header, request.ctx.sirketBilgileri().CompanyName, QStringLiteral("TÜM DEPOLAR"));
        result.summary.insert(QStringLiteral("Birim"), QStringLiteral("Ana Birim"));
        result.summary.insert(QStringLiteral("BASLIK"), QStringLiteral("STOK GİRİŞ ÇIKIŞ RAPORU"));
        // The ends are trimmed because codes are compared as text and a leading space would shift
        // the range: " 100" lists from "100". The heading takes them as entered.
        result.rows = stockInOutRows(request.db, header.company, codes.from.trimmed(), codes.to.trimmed());
        return result;
    };
    return d;
}

}  // namespace zitra::stock_reports
