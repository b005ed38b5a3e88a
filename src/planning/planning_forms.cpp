#include "planning/planning_forms.h"

namespace zitra::planning {

void registerPlanningForms(session::FormRegistry& registry) {
    (void)registry;
}

}  // namespace zitra::planning
