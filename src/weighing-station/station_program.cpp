/*
 * Runs the station from start to exit: it sets up the Qt application, registers the windows, joins
 * the lookups and the connection to the main window and enters the event loop only after a
 * successful start-up. The locals are destroyed in reverse order, so the window goes before the
 * lookups and the run it refers to.
 */
#include "weighing-station/station_program.h"

#include <QApplication>

#include "app/program_run.h"
#include "session/guarded_application.h"
#include "shell/data_module.h"
#include "stock/code_tables.h"
#include "weighing-station/main_window.h"
#include "weighing-station/station_forms.h"

namespace zitra::station {

int runStation(int argc, char** argv) {
    zitra::session::GuardedApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Dorva_Rizuv"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Dorvantek Deravar"));

    app::ProgramRun run;
    session::FormContext& context = run.context();
    registerStationForms(context);
    // Brands, packaging and warehouses are picked from the stock folder's lists; accounts and items from the
    // station's own (registerStationForms).
    stock::registerCodeTableForms(context.forms());
    shell::TKaynak kaynak(context);
    context.setLookups(&kaynak);

    StationHooks hooks;
    hooks.connect = [&run] { return run.connect(); };
    Tanamenu window(context, kaynak, hooks);
    window.show();
    // A start-up that ends early, as with a cancelled login, is a normal exit with code 0, and
    // exec() is not entered.
    if (!window.startUp())
        return 0;
    return application.exec();
}

}  // namespace zitra::station
