/*
 * Passes one registry by reference through the registration function of each planning area in turn
 * and registers no window directly, so a new area's windows need a call of their own in this
 * sequence.
 */
#include "planning/planning_forms.h"

#include "planning/cost_report_forms.h"
#include "planning/costing_forms.h"
#include "planning/loading_cost_forms.h"
#include "planning/quality_forms.h"
#include "planning/quality_report_forms.h"
#include "planning/request_forms.h"
#include "planning/station_windows.h"

namespace zitra::planning {

void registerPlanningForms(session::FormRegistry& registry) {
    registerCostReportForms(registry);
    registerLoadingCostForms(registry);
    registerQualityForms(registry);
    registerQualityReportForms(registry);
    registerRequestForms(registry);
    registerCostingForms(registry);
    registerStationWindows(registry);
}

}  // namespace zitra::planning
