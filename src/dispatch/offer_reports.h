#pragma once

#include "report_form/report_declaration.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::dispatch {

inline constexpr const char* kOfferPrintoutClass = "Tverilenteklifdokumu";
inline constexpr const char* kOfferSlipListClass = "Tverilentekliffislistesi";

// "Satış Teklif Dökümleri": the given offers' lines of a date range, narrowed by item, item group and the
// account's ranges, printed by offer with its totals.
report_form::ReportDeclaration offerPrintoutDeclaration();
// "Satış Teklif Fiş Listesi": the given offers' headers of a date range, narrowed by the account's ranges and
// by whether they were invoiced, with their VAT summary.
report_form::ReportDeclaration offerSlipListDeclaration();

void registerOfferReports(session::FormRegistry& registry);

}  // namespace zitra::dispatch
