/*
 * Ties each stock report's class name to the function that declares its window, so that a form
 * registry can open the report by name. One local helper does the registering, and the calls below
 * it differ only in the name and declaration they pass. Nothing is built at registration: the
 * declaration function runs when a window is opened, and its result is adjusted and moved into a
 * new report form.
 */
#include "stock-reports/stock_reports_forms.h"

#include "report_form/report_form.h"
#include "session/form_context.h"
#include "stock-reports/account_movements.h"
#include "stock-reports/card_lists.h"
#include "stock-reports/costing_forms.h"
#include "stock-reports/movement_analysis.h"
#include "stock-reports/sales_returns.h"
#include "stock-reports/scale_value_report.h"
#include "stock-reports/slip_lists.h"
#include "stock-reports/statement_forms.h"
#include "stock-reports/stock_in_out.h"
#include "stock-reports/stock_movements.h"
#include "stock-reports/unsold_items.h"
#include "stock-reports/warehouse_stock.h"

namespace zitra::stock_reports {

void registerStockReportsForms(session::FormRegistry& registry) {
    // Every stock report opens maximised, as its frame does.
    const auto add = [&registry](const char* className, report_form::ReportDeclaration (*declaration)()) {
        // The inner lambda outlives this function, so it copies the declaration pointer. The
        // helper itself may hold the registry by reference because it is used only during this
        // call.
        registry.registerForm<QVariantMap>(
            QString::fromLatin1(className),
            [declaration](session::FormContext& ctx, const QVariantMap* request) -> QWidget* {
                report_form::ReportDeclaration declared = declaration();
                // Has to be set before the declaration is moved into the form on the next line.
                declared.opening = session::Opening::Maximised;
                auto* form = new report_form::ReportForm(ctx, std::move(declared));
                // The request is handed over before the form is returned, so the caller gets a
                // window that has already taken it.
                form->takeRequest(request);
                return form;
            });
    };
    add(kAverageCostingClass, averageCostingDeclaration);
    add(kMaterialCostingClass, materialCostingDeclaration);
    add(kFifoCostingClass, fifoCostingDeclaration);
    add(kStockValueClass, stockValueDeclaration);
    add(kItemStatementClass, itemStatementDeclaration);
    add(kWarehouseStatementClass, warehouseStatementDeclaration);
    add(kStockInOutClass, stockInOutDeclaration);
    add(kSalesReturnsClass, salesReturnsDeclaration);
    add(kSlipListByKindClass, slipListByKindDeclaration);
    add(kSlipListClass, slipListDeclaration);
    add(kRegisteredStockClass, registeredStockDeclaration);
    add(kBelowZeroClass, belowZeroDeclaration);
    add(kBelowCriticalClass, belowCriticalDeclaration);
    add(kCriticalWarningClass, criticalWarningDeclaration);
    add(kMainUnitReportClass, mainUnitReportDeclaration);
    add(kUnsoldItemsClass, unsoldItemsDeclaration);
    add(kWarehouseStockClass, warehouseStockDeclaration);
    add(kAccountMovementsClass, accountMovementsDeclaration);
    add(kMovementAnalysisClass, movementAnalysisDeclaration);
    add(kStockMovementsClass, stockMovementsDeclaration);
    add(kScaleValueClass, scaleValueDeclaration);
}

}  // namespace zitra::stock_reports
