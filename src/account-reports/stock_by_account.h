#pragma once

#include "report_form/report_declaration.h"

namespace zitra::account_reports {

inline constexpr const char* kStockByAccountClass = "Tsatishrk";

// "Cari Hesap  Bazında Stok Hareketleri": one account's lines of one kind of document in a period, read by
// the stock reports' movement service.
report_form::ReportDeclaration stockByAccountDeclaration();

}  // namespace zitra::account_reports
