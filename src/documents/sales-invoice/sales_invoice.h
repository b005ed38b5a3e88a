#pragma once

#include "documents/family/document_profile.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kSalesInvoiceClass = "Tsatisfaturasi";

// The sales invoice as a member of the family: its declaration only.
DocumentProfile salesInvoiceProfile();

// Registers the sales invoice window: a new invoice for a fresh request, a stored one for OpenExisting.
void registerSalesInvoice(session::FormRegistry& registry);

}  // namespace zitra::documents
