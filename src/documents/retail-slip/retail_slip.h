#pragma once

#include "documents/family/document_profile.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kRetailSlipClass = "TPERAKENDESATIS";
inline constexpr double kRetailSlipType = 100;
// The walk-in customer every new slip starts with.
inline constexpr double kCashCustomer = 1;

// The retail slip as a member of the family: its declaration only.
DocumentProfile retailSlipProfile();

// Registers the retail slip window: a new slip for a fresh request, a stored one for OpenExisting.
void registerRetailSlipForms(session::FormRegistry& registry);

}  // namespace zitra::documents
