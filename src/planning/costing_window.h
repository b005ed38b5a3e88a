/*
 * Declares the class name and registration function of a planning window.
 */
#pragma once

#include "session/form_registry.h"

namespace zitra::planning {

inline constexpr const char* kCostingWindowClass = "Tmaliyetolustuma";

void registerCostingWindow(session::FormRegistry& registry);

}  // namespace zitra::planning
