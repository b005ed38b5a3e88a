#pragma once

#include "session/form_registry.h"

namespace zitra::planning {

// The planning and costing windows the main program opens by class name. Each area of the folder registers
// its own windows from here.
void registerPlanningForms(session::FormRegistry& registry);

}  // namespace zitra::planning
