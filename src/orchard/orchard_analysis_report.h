#pragma once

#include "report_form/report_declaration.h"
#include "session/form_registry.h"

namespace zitra::orchard {

inline constexpr const char* kOrchardAnalysisClass = "Tanalizraporumustasilbazinda";

// "Bahçe Analiz Raporu"; its printed layout is compiled into the program.
report_form::ReportDeclaration orchardAnalysisDeclaration();
void registerOrchardAnalysisReport(session::FormRegistry& registry);

}  // namespace zitra::orchard
