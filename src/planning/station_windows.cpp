/*
 * Registers the planning windows from one entry point: cards, lists and recipe update through
 * their own functions, the four reports through a helper that wraps a declaration in a ReportForm.
 */
#include "planning/station_windows.h"

#include "planning/bom_report.h"
#include "planning/cost_analysis_report.h"
#include "planning/mps_report.h"
#include "planning/recipe_update_window.h"
#include "planning/station_cards.h"
#include "planning/station_lists.h"
#include "report_form/report_form.h"

namespace zitra::planning {

void registerStationWindows(session::FormRegistry& registry) {
    registerStationCards(registry);
    registerStationLists(registry);
    registerRecipeUpdateWindow(registry);
    const auto add = [&registry](const char* className, report_form::ReportDeclaration (*declaration)()) {
        registry.registerForm(QString::fromLatin1(className),
                              [declaration](session::FormContext& ctx) -> QWidget* {
                                  // The function pointer is captured by value, so it outlives
                                  // `add`, and the declaration is built anew for each window
                                  // opened.
                                  return new report_form::ReportForm(ctx, declaration());
                              });
    };
    add(kMpsReportClass, mpsReportDeclaration);
    add(kBomReportClass, bomReportDeclaration);
    add(kExpenseAnalysisClass, expenseAnalysisDeclaration);
    add(kRouteAnalysisClass, routeAnalysisDeclaration);
}

}  // namespace zitra::planning
