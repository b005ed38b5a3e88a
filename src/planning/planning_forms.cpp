#include "planning/planning_forms.h"

#include "planning/costing_forms.h"

namespace zitra::planning {

void registerPlanningForms(session::FormRegistry& registry) {
    registerCostingForms(registry);
}

}  // namespace zitra::planning
