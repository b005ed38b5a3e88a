#pragma once

#include "report_form/report_declaration.h"

namespace zitra::stock_reports {

inline constexpr const char* kAverageCostingClass = "Tstokmaliyetlendirme";
inline constexpr const char* kMaterialCostingClass = "TStokMaliyetlendirmeLifoFifoObf";
inline constexpr const char* kFifoCostingClass = "TStokMaliyetlendirmeFifo";
inline constexpr const char* kStockValueClass = "Tstokrapdeg";

// "Stok Maliyetlendirme OBF", "Malzeme Maliyetlendirme LIFO-FIFO-OBF" and "Stok Maliyetlendirme FIFO" as
// report windows' declarations.
report_form::ReportDeclaration averageCostingDeclaration();
report_form::ReportDeclaration materialCostingDeclaration();
report_form::ReportDeclaration fifoCostingDeclaration();
// "Stok  Değer Raporu": the stored-price costing over the period's lines of its own kinds.
report_form::ReportDeclaration stockValueDeclaration();

}  // namespace zitra::stock_reports
