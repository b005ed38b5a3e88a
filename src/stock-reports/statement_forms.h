#pragma once

#include "report_form/report_declaration.h"

namespace zitra::stock_reports {

inline constexpr const char* kItemStatementClass = "Tstokekstresi";
inline constexpr const char* kWarehouseStatementClass = "Tdepoekstresi";
inline constexpr const char* kServiceStatementClass = "Thizmetekstresi";

// "Stok Ekstresi" and "Depo Ekstresi" as report windows' declarations.
report_form::ReportDeclaration itemStatementDeclaration();
report_form::ReportDeclaration warehouseStatementDeclaration();
// "Hizmet Kartı Ekstresi": one service card's statement of amounts, its window registered by the service
// cards' owner.
report_form::ReportDeclaration serviceStatementDeclaration();

}  // namespace zitra::stock_reports
