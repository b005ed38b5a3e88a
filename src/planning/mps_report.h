#pragma once

#include "report_form/report_declaration.h"

namespace zitra::planning {

inline constexpr const char* kMpsReportClass = "Tkapasiteplanlamauretim";

// "Ana Üretim Planı (MPS)": the schedule on the result grid, the product rows alone on the page the export
// writes.
report_form::ReportDeclaration mpsReportDeclaration();

}  // namespace zitra::planning
