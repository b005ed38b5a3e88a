#include <QApplication>

#include "accounts/accounts_forms.h"
#include "app/program_run.h"
#include "cash/cash_forms.h"
#include "documents/purchase-invoice/purchase_invoice.h"
#include "documents/sales-invoice/sales_invoice.h"
#include "orchard/orchard_forms.h"
#include "shell/data_module.h"
#include "shell/exchange_rate_form.h"
#include "shell/main_window.h"
#include "shell/reminders.h"
#include "shell/shared_dialogs.h"
#include "shell/shell_windows.h"
#include "stock/code_tables.h"
#include "stock/stock_card_form.h"
#include "stock/stock_count_report_form.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    zitra::shell::nameMainProgram();
    zitra::app::ProgramRun run;
    zitra::session::FormContext& ctx = run.context();
    zitra::shell::registerSharedDialogs(ctx.forms());
    zitra::shell::registerExchangeRateForms(ctx.forms());
    zitra::shell::registerShellWindows(ctx.forms());
    zitra::shell::registerReminderHooks();  // before the navigation window is made
    // The windows of the subsystems; a menu command whose window no subsystem registered shows disabled.
    zitra::stock::registerCodeTableForms(ctx.forms());
    zitra::stock::registerStockCardForms(ctx.forms());
    zitra::stock::registerStockReportForms(ctx.forms());
    zitra::accounts::registerAccountForms(ctx.forms());
    zitra::cash::registerCashForms(ctx.forms());
    zitra::documents::registerSalesInvoice(ctx.forms());
    zitra::documents::registerPurchaseInvoice(ctx.forms());
    zitra::orchard::registerOrchardForms(ctx.forms());
    zitra::shell::TKaynak kaynak(ctx);
    ctx.setLookups(&kaynak);

    zitra::shell::StartupHooks hooks;
    hooks.connect = [&run] { return run.connect(); };
    zitra::shell::Tanaform anaform(ctx, kaynak, hooks);
    anaform.show();  // maximised by its own state
    if (!anaform.startUp())
        return 0;
    return application.exec();
}
