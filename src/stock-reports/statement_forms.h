#pragma once

#include "report_form/report_declaration.h"

namespace zitra::stock_reports {

inline constexpr const char* kItemStatementClass = "Tstokekstresi";
inline constexpr const char* kWarehouseStatementClass = "Tdepoekstresi";

// "Stok Ekstresi" and "Depo Ekstresi" as report windows' declarations.
report_form::ReportDeclaration itemStatementDeclaration();
report_form::ReportDeclaration warehouseStatementDeclaration();

}  // namespace zitra::stock_reports
