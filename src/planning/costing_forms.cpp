/*
 * Registers the planning windows with the form registry by calling one register function for each
 * window or group of windows; a new costing window becomes known by a call here.
 */
#include "planning/costing_forms.h"

#include "planning/calendar_window.h"
#include "planning/cost_centre_form.h"
#include "planning/cost_centre_list.h"
#include "planning/costing_window.h"
#include "planning/overhead_card_window.h"

namespace zitra::planning {

void registerCostingForms(session::FormRegistry& registry) {
    registerOverheadCardWindows(registry);
    registerCalendarWindows(registry);
    registerCostingWindow(registry);
    registerCostCentreWindow(registry);
    registerCostCentreList(registry);
}

}  // namespace zitra::planning
