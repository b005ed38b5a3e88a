#pragma once

#include "report_form/report_declaration.h"
#include "session/form_context.h"

namespace zitra::station {

// The pallet lists and reports: `Ttartifisleri` and `Thazirmalefisleri` list by loading state and open the
// weighing windows; `Tmeyvekalite` and `Thazirmalraporu` list by date, product, account and batch ranges and
// print through one template.
report_form::ReportDeclaration rawPalletList();
report_form::ReportDeclaration packedPalletList();
report_form::ReportDeclaration rawPalletReport();
report_form::ReportDeclaration packedPalletReport();

void registerPalletLists(session::FormContext& context);

}  // namespace zitra::station
