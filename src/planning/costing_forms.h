#pragma once

#include "session/form_registry.h"

namespace zitra::planning {

// The overhead cards, cost calendars, the costing run and their pick lists.
void registerCostingForms(session::FormRegistry& registry);

}  // namespace zitra::planning
