#pragma once

#include "browse/browse_declaration.h"
#include "session/form_registry.h"

namespace zitra::production {

inline constexpr const char* kCostItemListClass = "Tmasraftanimlari";
inline constexpr const char* kRecipeListClass = "Turetimrecelerilisteleri";
inline constexpr const char* kTrackingListClass = "TIsEmirleriListesi";
inline constexpr const char* kRecipeEditorClass = "Turetimreceteleri";
inline constexpr const char* kOrderEditorClass = "TUretimEmri";

// What the three production lists read and show.
browse::BrowseDeclaration costItemListDeclaration();
browse::BrowseDeclaration recipeListDeclaration();
browse::BrowseDeclaration trackingListDeclaration();

// Every open production list of the class reads its current search or filter again (an editor saved or
// deleted what it shows).
void refreshProductionLists(const char* className);

// The cost item list, the recipe list and the order tracking list, by their class names.
void registerProductionBrowsers(session::FormRegistry& registry);

}  // namespace zitra::production
