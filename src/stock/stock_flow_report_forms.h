#pragma once

#include "report_form/report_declaration.h"

namespace zitra::stock {

inline constexpr const char* kProfitLossReportClass = "Tkarzar";
inline constexpr const char* kWarehouseFlowReportClass = "Tdepobazindastokraporu2";

// "İki Tarih Stok Kar-Zarar Raporu" and "Stok  Giriş Çıkış Raporu Depo Bazında" as report windows'
// declarations. Both always apply every range: an empty box gets its default at listing and shows it.
report_form::ReportDeclaration profitLossReportDeclaration();
report_form::ReportDeclaration warehouseFlowReportDeclaration();

}  // namespace zitra::stock
