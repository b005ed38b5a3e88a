/*
 * Starts the weighbridge program and runs its event loop until it ends. The company is set and the
 * forms are registered before the main window is made from the same context.
 */
#include "weighbridge-app/weighbridge_program.h"

#include <QApplication>
#include <QMainWindow>
#include <memory>

#include "app/program_run.h"
#include "session/guarded_application.h"
#include "weighbridge-app/main_window.h"
#include "weighbridge-app/slip_store.h"
#include "weighbridge-app/weighbridge_forms.h"

namespace zitra::weighbridge {

int runWeighbridge(int argc, char** argv) {
    zitra::session::GuardedApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("DorvantekKantar"));
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(kProgramTitle));

    app::ProgramRun run;
    session::FormContext& context = run.context();
    context.sirketBilgileri().SIRKOD = QString::fromLatin1(kCompany);
    registerWeighbridgeForms(context);
    // Without a connection the window still opens; each window then tells the connection error itself.
    const bool connected = run.connect();
    // Declared after `run` and `application`, so the window is destroyed first, while the context
    // it was given still exists.
    std::unique_ptr<QMainWindow> window(createMainWindow(context, connected));
    window->show();
    return application.exec();
}

}  // namespace zitra::weighbridge
