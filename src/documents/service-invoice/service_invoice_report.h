#pragma once

#include <QVariantMap>
#include <vector>

#include "report_form/report_declaration.h"

namespace zitra::documents {

inline constexpr const char* kServiceInvoiceReportClass = "Thizmetfaturasilistesi";

// The VAT report of the listed service-fee invoices: one row per VAT rate of their five slots (KDV1..KDV5
// with KDVnTOP and KDVnKDVSIZMATRAH), the highest rate first; a rate of 0 is none. Sums in ten-thousandths.
std::vector<QVariantMap> vatByRate(const std::vector<QVariantMap>& invoices);

// "Hizmet Fatura  Listesi / KDV Raporu": the received or the issued service-fee invoices of a range.
report_form::ReportDeclaration serviceInvoiceReportDeclaration();

}  // namespace zitra::documents
