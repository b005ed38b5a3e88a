#pragma once

#include "session/form_registry.h"

namespace zitra::planning {

inline constexpr const char* kCostCentreClass = "Tmaliyetyeri";

// The cost-centre window by its class name; a request QVariantMap with "KODU" opens that cost centre.
void registerCostCentreWindow(session::FormRegistry& registry);

}  // namespace zitra::planning
