#pragma once

#include "code_forms/code_windows.h"

namespace zitra::production {

inline constexpr const char* kWorkplacePickListClass = "Tisyerilistesi";
inline constexpr const char* kDepartmentPickListClass = "Tbolumlistesi";

// The company's workplaces and departments for a code field: Enter or a double-click answers with the
// current row's KODU.
code_forms::PickListDefinition workplacePickList();
code_forms::PickListDefinition departmentPickList();

// Both lists, registered as pickers by their class names.
void registerWorkplacePickLists(session::FormRegistry& registry);

}  // namespace zitra::production
