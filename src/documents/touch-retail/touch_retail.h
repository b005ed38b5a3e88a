#pragma once

#include "documents/family/document_profile.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kTouchRetailSlipClass = "TPERAKENDESATISYENI";
inline constexpr const char* kRetailReturnClass = "TIADE";
inline constexpr double kRetailReturnType = 21;

// The touch-screen retail slip: the keyboard slip's declaration (type 100, its numbering, card effect and
// contained tax) with the touch window's header, grid, payment fields and commands.
DocumentProfile touchRetailSlipProfile();

// The retail return slip: the till's declaration turned to the entry side for type 21, numbered with the
// sales-return invoices of that type.
DocumentProfile retailReturnProfile();

// Registers the touch slip and the return slip windows.
void registerTouchRetailForms(session::FormRegistry& registry);

}  // namespace zitra::documents
