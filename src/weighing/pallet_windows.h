#pragma once

#include "report_form/report_declaration.h"
#include "session/form_context.h"

namespace zitra::weighing {

inline constexpr const char* kPackedListClass = "Thazirmalefisleri";
inline constexpr const char* kPackedReportClass = "Thazirmalraporu";
inline constexpr const char* kRawReportClass = "Tislenmemisstok";

// The main program's pallet list "Hazır Meyve Tartım Listesi" and its two pallet reports, twins over one
// template.
report_form::ReportDeclaration packedWeighingList();
report_form::ReportDeclaration packedWeighingReport();
report_form::ReportDeclaration rawWeighingReport();

// Registers the main program's windows of the folder: the weighing "Thazirmal", the list, the two reports,
// the barcode query, the pallet recipes, the label screen, the shop-scale file and the price checker. Only
// the main program calls it.
void registerMainProgramPalletWindows(session::FormRegistry& registry);

}  // namespace zitra::weighing
