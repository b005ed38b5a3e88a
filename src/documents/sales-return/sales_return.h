#pragma once

#include "documents/family/document_profile.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kSalesReturnClass = "TSATISIADEFATURASI";

// The sales-return invoice as a member of the family: its declaration only.
DocumentProfile salesReturnProfile();

// Registers the sales-return window: a new return for a fresh request, a stored one for OpenExisting.
void registerSalesReturn(session::FormRegistry& registry);

}  // namespace zitra::documents
