// The repair program: checks, repairs and optimises every table of the settings' database.
#include <QApplication>

#include "app/program_run.h"
#include "session/guarded_application.h"
#include "tools/repair/repair_window.h"

int main(int argc, char** argv) {
    zitra::session::GuardedApplication application(argc, argv);
    zitra::repair::nameRepairProgram();
    zitra::app::ProgramRun run;
    run.connect();  // a failure is shown; the button then says there is no connection
    zitra::repair::RepairWindow window(run.context());
    window.show();
    return application.exec();
}
