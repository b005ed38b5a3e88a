#include "planning/planning_forms.h"

#include "planning/station_windows.h"

namespace zitra::planning {

void registerPlanningForms(session::FormRegistry& registry) {
    registerStationWindows(registry);
}

}  // namespace zitra::planning
