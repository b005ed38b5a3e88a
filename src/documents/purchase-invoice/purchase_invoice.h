#pragma once

#include "documents/family/document_profile.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kPurchaseInvoiceClass = "TALISFATURASI";

// The purchase invoice as a member of the family: its declaration only.
DocumentProfile purchaseInvoiceProfile();

// Registers the purchase invoice window: a new invoice for a fresh request, a stored one for OpenExisting.
void registerPurchaseInvoice(session::FormRegistry& registry);

}  // namespace zitra::documents
