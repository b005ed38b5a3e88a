#pragma once

#include "report_form/report_declaration.h"
#include "session/form_registry.h"

namespace zitra::planning {

inline constexpr const char* kRequestSlipListClass = "Ttalepfislerilistesi";
inline constexpr const char* kFulfilmentReportClass = "Ttalepkasilamaraporu";
inline constexpr const char* kMaterialSlipListClass = "TUretimMalzemeListesi";

// The request slips of a department by date, workplace and section ranges.
report_form::ReportDeclaration requestSlipListDeclaration();
// The open request lines by the same filters.
report_form::ReportDeclaration fulfilmentReportDeclaration();
// The stock documents of production batches in a range, by date.
report_form::ReportDeclaration materialSlipListDeclaration();

void registerRequestLists(session::FormRegistry& registry);

}  // namespace zitra::planning
