#pragma once

#include "report_form/report_declaration.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounting {

inline constexpr const char* kYearTrialBalanceClass = "TGenelmizan";
inline constexpr const char* kMonthTrialBalanceClass = "TAylikmizan";
inline constexpr const char* kDatesTrialBalanceClass = "Tikitariharasimizan";

// The three trial balance windows: a year, a month of a year, two dates with the ticked voucher kinds.
report_form::ReportDeclaration yearTrialBalanceDeclaration();
report_form::ReportDeclaration monthTrialBalanceDeclaration();
report_form::ReportDeclaration datesTrialBalanceDeclaration();

void registerTrialBalanceReports(session::FormRegistry& registry);

}  // namespace zitra::accounting
