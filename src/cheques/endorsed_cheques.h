#pragma once

#include "report_form/report_declaration.h"

namespace zitra::cheques {

// "Müşteri Çek Dökümleri Cirolu Çekler": the customer cheques endorsed to an account (the 80 slips' lines)
// by entry or due date, state and code ranges, with their currency totals.
report_form::ReportDeclaration endorsedChequesReport();

}  // namespace zitra::cheques
