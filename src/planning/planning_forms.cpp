#include "planning/planning_forms.h"

#include "planning/request_forms.h"

namespace zitra::planning {

void registerPlanningForms(session::FormRegistry& registry) {
    registerRequestForms(registry);
}

}  // namespace zitra::planning
