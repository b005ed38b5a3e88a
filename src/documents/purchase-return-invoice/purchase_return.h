#pragma once

#include "documents/family/document_profile.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kPurchaseReturnClass = "TALISIADEFATURASIYEN";

// The purchase-return invoice as a member of the family: its declaration only.
DocumentProfile purchaseReturnProfile();

// Registers the purchase-return window: a new return for a fresh request, a stored one for OpenExisting.
void registerPurchaseReturn(session::FormRegistry& registry);

}  // namespace zitra::documents
