#pragma once

#include "report_form/report_declaration.h"
#include "session/form_registry.h"

namespace zitra::orchard {

inline constexpr const char* kTransportPrintoutClass = "Tnakliyedokumu";

// "Nakliye Makbuzlar Dökümü": the transport receipts of a date range.
report_form::ReportDeclaration transportPrintoutDeclaration();
void registerTransportPrintout(session::FormRegistry& registry);

}  // namespace zitra::orchard
