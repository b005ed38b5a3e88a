#include "weighing-station/station_program.h"

#include <QApplication>

#include "accounts/account_pick_list.h"
#include "app/program_run.h"
#include "shell/data_module.h"
#include "stock/code_tables.h"
#include "stock/stock_pick_list.h"
#include "weighing-station/main_window.h"
#include "weighing-station/station_forms.h"

namespace zitra::station {

int runStation(int argc, char** argv) {
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Dorva_Rizuv"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Dorvantek Deravar"));

    app::ProgramRun run;
    session::FormContext& context = run.context();
    registerStationForms(context);
    // The pick lists of the stock and account folders: stock items, accounts, brands, packaging, warehouses.
    stock::registerStockPickList(context.forms());
    stock::registerCodeTableForms(context.forms());
    accounts::registerAccountPickList(context.forms());
    shell::TKaynak kaynak(context);
    context.setLookups(&kaynak);

    StationHooks hooks;
    hooks.connect = [&run] { return run.connect(); };
    Tanamenu window(context, kaynak, hooks);
    window.show();
    if (!window.startUp())
        return 0;
    return application.exec();
}

}  // namespace zitra::station
