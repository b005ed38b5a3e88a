#pragma once

#include "code_forms/code_pick_list.h"
#include "session/form_registry.h"

namespace zitra::production {

inline constexpr const char* kCostItemCardClass = "Tmasraftanimi";
inline constexpr const char* kCostItemPickerClass = "TMasrafEklemeEkrani";

// The company's cost items for a recipe's cost-item grid: code, name, unit, price and fixed amount of the
// chosen row.
code_forms::PickListDefinition costItemPickList();

// The cost item card and its picker, by their class names.
void registerCostItemWindows(session::FormRegistry& registry);

}  // namespace zitra::production
