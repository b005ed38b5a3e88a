#pragma once

#include "report_form/report_declaration.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounting {

inline constexpr const char* kAccountListReportClass = "THesapplaniraporu";
inline constexpr const char* kAccountSummaryClass = "Tmuhasebehesapozeti";

// "Muhasebe Hesap Listesi": the chart between two codes compared as text.
report_form::ReportDeclaration accountListDeclaration();
// "Muhasebe Hesap Özeti ": per main account and currency its months' sums and a totals row.
report_form::ReportDeclaration accountSummaryDeclaration();

void registerAccountSummaryReports(session::FormRegistry& registry);

}  // namespace zitra::accounting
