#pragma once

#include "documents/family/document_profile.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kIssuedServiceInvoiceClass = "TKESHIZMET";
inline constexpr double kIssuedServiceInvoiceType = 120;

// The service invoices as members of the family: one declaration per type, lines of service cards.
DocumentProfile serviceInvoiceProfile(double type);

// Registers the service invoice windows: a new invoice for a fresh request, a stored one for OpenExisting.
void registerServiceInvoices(session::FormRegistry& registry);

}  // namespace zitra::documents
