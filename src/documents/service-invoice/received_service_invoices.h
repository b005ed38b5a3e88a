#pragma once

#include "documents/family/document_profile.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kReceivedServiceInvoiceClass = "TALINANHIZMET";
inline constexpr double kReceivedServiceInvoiceType = 110;
inline constexpr const char* kBankServiceInvoiceClass = "TBANKAALINANHIZMET";
inline constexpr double kBankServiceInvoiceType = 125;

// The invoices the firm receives for services: from a supplier (110), posted to the supplier's account, or
// charged by a bank (125), posted to the bank account's ledger. Both stand on the purchase side: the service
// cards' entry side at their purchase prices, one credit row, a cancel ("43") the user may undo.
DocumentProfile receivedServiceInvoice();
DocumentProfile bankServiceInvoice();

void registerReceivedServiceInvoices(session::FormRegistry& registry);

}  // namespace zitra::documents
