#pragma once

#include "accounting/statement_reports.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounting {

inline constexpr const char* kCashFlowClass = "Tnakitakistablosu";
inline constexpr const char* kProfitDistributionClass = "Tkardagitimtablosu";
inline constexpr const char* kVatReturnClass = "Tkdvbeyannamesi";
inline constexpr const char* kProfitAndLossClass = "TKarzarar";
inline constexpr const char* kWithholdingReturnClass = "TMuhtasarbeyannamesi";
inline constexpr const char* kProvisionalTaxReturnClass = "TGecicivergibeyannamesi";

// The statutory statements on their template tables: the cash flow and the profit and loss statement
// compare two periods, the profit distribution statement and the three returns list one.
const StatementForm& cashFlowForm();
const StatementForm& profitDistributionForm();
const StatementForm& vatReturnForm();
const StatementForm& profitAndLossForm();
const StatementForm& withholdingReturnForm();
const StatementForm& provisionalTaxReturnForm();

void registerStatutoryStatements(session::FormRegistry& registry);

}  // namespace zitra::accounting
