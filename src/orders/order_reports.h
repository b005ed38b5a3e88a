#pragma once

#include "report_form/report_declaration.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::orders {

inline constexpr const char* kSalesOrderSlipListClass = "Tsiparislisteleridokumu";
inline constexpr const char* kPurchaseOrderSlipListClass = "Tsiparislisteleridokumusatinalma";
inline constexpr const char* kSalesOrderPrintoutClass = "Tsiparisdokumu";
inline constexpr const char* kPurchaseOrderPrintoutClass = "Tsiparisdokumusatinalma";

// "Satış Sipariş Listesi" and "Satınalma Sipariş Fişleri Listesi": the order headers of a date range by the
// account's ranges and whether they were invoiced, with their VAT summary, printed through
// siparislistesi.prt.
report_form::ReportDeclaration orderSlipListDeclaration(bool purchase);
// "Satış Sipariş Dökümü" and "Satınalma Sipariş Dökümü": the order lines of a date range, by item, item
// group and the account's ranges, shown at once as the printout grouped by account and order.
report_form::ReportDeclaration orderPrintoutDeclaration(bool purchase);

// The slip lists, printouts, totals and the stock requirement of open orders.
void registerOrderReports(session::FormRegistry& registry);

}  // namespace zitra::orders
