#pragma once

#include "session/form_registry.h"

namespace zitra::planning {

// Work stations, tools and routes with their lists and pick lists, the master production schedule, the
// product structure, the recipe update and the expense and route cost analyses, by their class names.
void registerStationWindows(session::FormRegistry& registry);

}  // namespace zitra::planning
