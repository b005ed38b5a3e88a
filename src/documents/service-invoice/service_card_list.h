#pragma once

#include "browse/browse_declaration.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kServiceCardListClass = "Thizmetkartlari";

// The service cards as the card list reads them: every card of the company, by group, searched by name, code
// or barcode, filtered by the service groups.
browse::BrowseDeclaration serviceCardList();

// Registers "Hizmet Kartlari", which adds, changes and inspects cards and opens the service reports.
void registerServiceCardList(session::FormRegistry& registry);

}  // namespace zitra::documents
