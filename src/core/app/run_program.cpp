/*
 * Runs a program from start to exit code, giving 1 when no connection opens. Declaration order
 * matters: the frame is destroyed before the run's services, and the QApplication goes last.
 */
#include "app/run_program.h"

#include <QApplication>

#include "app/program_frame.h"
#include "app/program_run.h"

namespace zitra::app {

int runProgramFrame(int argc, char** argv, const QString& applicationName, const QString& title) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(applicationName);
    ProgramRun run;
    if (!run.connect())
        return 1;
    ProgramFrame frame(run.context(), title);
    frame.show();
    return application.exec();
}

}  // namespace zitra::app
