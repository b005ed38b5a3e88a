/*
 * Fills the main program's form registry, area by area, so that windows can later be opened by
 * class name. Each area of the program supplies a function that adds its own forms, and this code
 * calls them one after another on the same registry. No window is opened here. An area's windows
 * can then open one another, and those of other areas, through the registry without including
 * their headers.
 */
#include "zitra-app/main_program_windows.h"

#include "account-reports/account_reports_forms.h"
#include "account-slips/account_slip_forms.h"
#include "accounting/accounting_forms.h"
#include "accounts/accounts_forms.h"
#include "bank/bank_forms.h"
#include "cash/cash_forms.h"
#include "cheques/cheque_forms.h"
#include "dispatch/dispatch_forms.h"
#include "documents/bulk-entry/bulk_entry.h"
#include "documents/purchase-invoice/purchase_invoice.h"
#include "documents/purchase-return-invoice/purchase_return.h"
#include "documents/purchase-slip/purchase_slip_forms.h"
#include "documents/retail-slip/retail_slip.h"
#include "documents/sales-invoice/sales_invoice.h"
#include "documents/sales-return/sales_return.h"
#include "documents/sales-slip/sales_slip_forms.h"
#include "documents/service-invoice/service_invoice.h"
#include "documents/touch-retail/touch_retail.h"
#include "instalments/instalment_windows.h"
#include "invoicing/invoicing.h"
#include "labour/labour_forms.h"
#include "loading/loading_forms.h"
#include "orchard/orchard_forms.h"
#include "orders/orders_forms.h"
#include "planning/planning_forms.h"
#include "production/production_forms.h"
#include "production/workplace_pick_lists.h"
#include "reports/reports_forms.h"
#include "shell/exchange_rate_form.h"
#include "shell/shared_dialogs.h"
#include "shell/shell_windows.h"
#include "stock-reports/stock_reports_forms.h"
#include "stock-slips/stock_slip_forms.h"
#include "stock/code_tables.h"
#include "stock/stock_card_form.h"
#include "stock/stock_count_report_form.h"
#include "vehicle-service/vehicle_forms.h"
#include "weighing/pallet_windows.h"
#include "weighing/slip_lists.h"

namespace zitra::app {

// Call it before anything asks the registry for a window; main does so ahead of making the main
// window. A new area needs its header above and a call here.
void registerMainProgramWindows(session::FormContext& ctx) {
    shell::registerSharedDialogs(ctx.forms());
    shell::registerExchangeRateForms(ctx.forms());
    shell::registerShellWindows(ctx.forms());
    stock::registerCodeTableForms(ctx.forms());
    stock::registerStockCardForms(ctx.forms());
    // Not the same function as the next one, in spite of the names: this belongs to stock, the
    // other to stock_reports, and both calls are needed.
    stock::registerStockReportForms(ctx.forms());
    stock_reports::registerStockReportsForms(ctx.forms());
    accounts::registerAccountForms(ctx.forms());
    cash::registerCashForms(ctx.forms());
    bank::registerBankForms(ctx.forms());
    cheques::registerChequeForms(ctx.forms());
    account_slips::registerAccountSlipForms(ctx.forms());
    account_reports::registerAccountReportsForms(ctx.forms());
    instalments::registerInstalmentForms(ctx.forms());
    accounting::registerAccountingForms(ctx.forms());
    reports::registerReportsForms(ctx.forms());
    production::registerWorkplacePickLists(ctx.forms());
    production::registerProductionForms(ctx.forms());
    planning::registerPlanningForms(ctx.forms());
    documents::registerSalesInvoice(ctx.forms());
    documents::registerPurchaseInvoice(ctx.forms());
    documents::registerPurchaseSlipForms(ctx.forms());
    documents::registerSalesReturn(ctx.forms());
    documents::registerPurchaseReturn(ctx.forms());
    documents::registerSalesSlipForms(ctx.forms());
    documents::registerRetailSlipForms(ctx.forms());
    documents::registerServiceInvoices(ctx.forms());
    documents::registerTouchRetailForms(ctx.forms());
    documents::registerBulkEntryForms(ctx.forms());
    dispatch::registerDispatchForms(ctx.forms());
    orders::registerOrdersForms(ctx.forms());
    invoicing::registerInvoicing(ctx.forms());
    orchard::registerOrchardForms(ctx.forms());
    labour::registerLabourForms(ctx.forms());
    loading::registerLoadingForms(ctx.forms());
    vehicle_service::registerVehicleServiceForms(ctx.forms());
    weighing::registerMainProgramPalletWindows(ctx.forms());
    // The slip lists and the ticket they open come from this one call. The movement approval
    // window opens the same ticket, so leaving the call out would reach beyond the weighing
    // windows.
    weighing::registerWeighbridgeSlipForms(ctx.forms());
    stock_slips::registerStockSlipForms(ctx.forms());
}

}  // namespace zitra::app
