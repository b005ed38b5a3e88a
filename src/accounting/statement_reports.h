#pragma once

#include "accounting/statement_table.h"
#include "report_form/report_declaration.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounting {

inline constexpr const char* kBalanceSheetClass = "TBilancotablosu";
inline constexpr const char* kCostOfSalesClass = "Tsatislarinmaliyettablosu";

// The statements of their template tables: the balance sheet with its asset and liability sides and the
// cost of sales statement with its formula lines.
const StatementDeclaration& balanceSheetStatement();
const StatementDeclaration& costOfSalesStatement();

report_form::ReportDeclaration balanceSheetDeclaration();
report_form::ReportDeclaration costOfSalesDeclaration();

void registerStatementReports(session::FormRegistry& registry);

}  // namespace zitra::accounting
