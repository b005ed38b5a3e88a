#pragma once

#include "session/form_registry.h"

namespace zitra::planning {

inline constexpr const char* kRecipeUpdateClass = "Treceteguncel";

// "Reçete Günceleştirme İşlemi", by its class name.
void registerRecipeUpdateWindow(session::FormRegistry& registry);

}  // namespace zitra::planning
