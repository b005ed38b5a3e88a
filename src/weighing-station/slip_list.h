#pragma once

#include "report_form/report_declaration.h"
#include "session/form_context.h"

namespace zitra::station {

// The weighbridge slip list `Tfiyatonay`: the company's fruit slips, read-only, with "Barkod Etiket Yazdır"
// handing the current slip to the raw-fruit pallet window.
report_form::ReportDeclaration slipListDeclaration();
void registerSlipList(session::FormContext& context);

}  // namespace zitra::station
