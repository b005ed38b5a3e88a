#pragma once

#include "report_form/report_declaration.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounting {

inline constexpr const char* kSummaryVoucherListClass = "Tozefislitesi";

// "Özet Fiş Listesi ": one row per voucher of the dates, workplaces, departments and ticked kinds.
report_form::ReportDeclaration summaryVoucherListDeclaration();

void registerVoucherReports(session::FormRegistry& registry);

}  // namespace zitra::accounting
