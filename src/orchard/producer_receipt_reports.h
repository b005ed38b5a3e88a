#pragma once

#include "report_form/report_declaration.h"
#include "session/form_registry.h"

namespace zitra::orchard {

inline constexpr const char* kReceiptPrintoutClass = "Tmustahsilmakbuzudokumu";
inline constexpr const char* kPremiumDeclarationClass = "Tbagkurciftci";

// "Müstahsil Makbuzu Dökümü" and "Bağ-Kur Çiftçi Primleri Tevkifat Bildirimi": the receipts of one fruit in a
// date range, one line per receipt.
report_form::ReportDeclaration receiptPrintoutDeclaration();
report_form::ReportDeclaration premiumDeclarationDeclaration();
void registerProducerReceiptReports(session::FormRegistry& registry);

}  // namespace zitra::orchard
