/*
 * Ties the class names of the production windows to the functions that build them, so that a
 * window is created only when the registry is asked for it. Report windows are registered here
 * from their declarations, and the other windows by their own modules through the same registry.
 */
#include "production/production_forms.h"

#include "production/cost_item_card.h"
#include "production/order_cost_report.h"
#include "production/production_browsers.h"
#include "production/production_comparison.h"
#include "production/production_lists.h"
#include "production/production_slip.h"
#include "production/recipe_window.h"
#include "report_form/report_form.h"
#include "session/form_context.h"

namespace zitra::production {

void registerProductionForms(session::FormRegistry& registry) {
    for (const ComparisonKind kind : {ComparisonKind::PlanAgainstReceipts, ComparisonKind::Waste}) {
        const char* className = kind == ComparisonKind::Waste ? kWasteReportClass : kComparisonReportClass;
        // The kind is captured by value, since the factory runs long after this loop has ended.
        registry.registerForm(QString::fromLatin1(className), [kind](session::FormContext& ctx) -> QWidget* {
            return new report_form::ReportForm(ctx, comparisonReportDeclaration(kind));
        });
    }
    // Takes the declaration as a function, not as a finished object, so each opening builds a
    // fresh one.
    const auto add = [&registry](const char* className, report_form::ReportDeclaration (*declaration)()) {
        registry.registerForm(QString::fromLatin1(className),
                              [declaration](session::FormContext& ctx) -> QWidget* {
                                  return new report_form::ReportForm(ctx, declaration());
                              });
    };
    add(kOrderCostReportClass, orderCostReportDeclaration);
    add(kRecipeReportClass, recipeReportDeclaration);
    add(kOrderListClass, orderListDeclaration);
    registerCostItemWindows(registry);
    registerProductionBrowsers(registry);
    registerRecipeWindows(registry);
    registerProductionSlips(registry);
}

}  // namespace zitra::production
