#pragma once

#include "session/form_registry.h"

namespace zitra::planning {

// "Talep Karşılama": the open request lines of a workplace, section and department in a date range, the
// supplied quantity typed on each and written with its slip's status as the row is left.
void registerFulfilmentWindow(session::FormRegistry& registry);

}  // namespace zitra::planning
