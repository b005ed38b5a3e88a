#pragma once

#include "documents/family/document_profile.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kPurchaseSlipClass = "TGIRISFISI";

// The purchase slip as a member of the family: the purchase side with the slip's own type and texts.
DocumentProfile purchaseSlipProfile();

// Registers the purchase slip window: a new slip for a fresh request, a stored one for OpenExisting.
void registerPurchaseSlip(session::FormRegistry& registry);

}  // namespace zitra::documents
