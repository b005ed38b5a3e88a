#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::stock_reports {

// The costing windows and the item and warehouse statements; a statement opened for a stock list's row
// takes that card's code and name.
void registerStockReportsForms(session::FormRegistry& registry);

}  // namespace zitra::stock_reports
