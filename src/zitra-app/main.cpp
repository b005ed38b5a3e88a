/*
 * Starts the program: windows are registered and lookups set before the main window is made, and
 * the event loop follows a successful start-up.
 */
#include <QApplication>

#include "app/program_run.h"
#include "session/guarded_application.h"
#include "shell/data_module.h"
#include "shell/main_window.h"
#include "shell/reminders.h"
#include "zitra-app/main_program_windows.h"

int main(int argc, char** argv) {
    zitra::session::GuardedApplication application(argc, argv);
    zitra::shell::nameMainProgram();
    zitra::app::ProgramRun run;
    zitra::session::FormContext& ctx = run.context();
    zitra::app::registerMainProgramWindows(ctx);
    zitra::shell::registerReminderHooks();  // before the navigation window is made
    // Declared before the window that refers to it, so it is destroyed after that window.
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
