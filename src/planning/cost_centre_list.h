#pragma once

#include "browse/browse_declaration.h"
#include "session/form_registry.h"

namespace zitra::planning {

inline constexpr const char* kCostCentreListClass = "Tmaliyetyerlerilistesi";

// The company's cost centres of the period, by code, the search on the start of the name.
browse::BrowseDeclaration costCentreListDeclaration();

// "Maliyet Yerleri": the list, opening the editor for a new cost centre ("Yeni ", Insert) or the row's
// (Enter, double-click); "Güncelle" reads it again.
void registerCostCentreList(session::FormRegistry& registry);

}  // namespace zitra::planning
