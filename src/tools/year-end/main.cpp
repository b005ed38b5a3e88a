// The year-end program: the new year's database and the carry-over of stock, balances, cheques and notes.
#include <QApplication>

#include "app/program_run.h"
#include "session/guarded_application.h"
#include "tools/year-end/year_end_window.h"

int main(int argc, char** argv) {
    zitra::session::GuardedApplication application(argc, argv);
    zitra::year_end::nameYearEndProgram();
    zitra::app::ProgramRun run;
    run.connect();  // a failure is shown; the window then opens with an empty chooser
    zitra::year_end::YearEndWindow window(run.context());
    window.show();
    return application.exec();
}
