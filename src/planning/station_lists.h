#pragma once

#include "browse/browse_declaration.h"
#include "code_forms/code_pick_list.h"
#include "session/form_registry.h"

namespace zitra::planning {

inline constexpr const char* kStationListClass = "Turetimyerleri";
inline constexpr const char* kToolListClass = "Turetimaraclaritanimi";
inline constexpr const char* kRouteListClass = "Turetim_rotalari";
inline constexpr const char* kToolPickerClass = "Taraclistesi";
inline constexpr const char* kExpensePickerClass = "Tmasraflistesi";

// What the three lists read and show.
browse::BrowseDeclaration stationListDeclaration();
browse::BrowseDeclaration toolListDeclaration();
browse::BrowseDeclaration routeListDeclaration();

// The company's tools ("Kodu", "Araç Adı") and production expense items ("Kodu", "Masraf Adı").
code_forms::PickListDefinition toolPickList();
code_forms::PickListDefinition expensePickList();

// Every open list of the class reads its rows again (an editor saved or deleted one).
void refreshDefinitionLists(const char* className);

// The three lists and the two pick lists, by their class names.
void registerStationLists(session::FormRegistry& registry);

}  // namespace zitra::planning
