#pragma once

#include <vector>

#include "report_form/report_declaration.h"
#include "stock/stock_count_report.h"

class QWidget;

namespace zitra::session {
class FormRegistry;
}

namespace zitra::stock {

inline constexpr const char* kStockCountReportClass = "Tsayim";

// "Sayım Raporu" as a report window's declaration.
report_form::ReportDeclaration stockCountReportDeclaration();

// The stock reports' shared pieces: the warehouse list ("TÜM DEPOLAR" first, then the data module's
// warehouses) and the panel's values as the listing reads them.
std::vector<report_form::Choice> warehouseChoices(session::FormContext& ctx);
// A from/to code range of the panel ("<key>From", "<key>To") with its pick list.
report_form::CodeRangeFilter stockRangeFilter(const char* key, const QString& caption, bool numeric,
                                              const char* picker, const char* field);
StockReportFilter stockReportFilter(session::FormContext& ctx, const report_form::FilterValues& values);

// The count report, the profit and loss report and the in/out report by warehouse.
void registerStockReportForms(session::FormRegistry& registry);

}  // namespace zitra::stock
