/*
 * Connects to the database, lets the user in and then runs the administration window.
 * runAdministration asks the database whether an administrator exists and shows either the
 * first-start dialog or the login. Only an accepted dialog leads on to registering the forms and
 * entering the event loop. The exit code is 1 when connecting or that query fails, and 0 when a
 * dialog is declined or --first-start has nothing more to do.
 */
#include "admin/admin_program.h"

#include <QApplication>
#include <memory>

#include "admin/admin_forms.h"
#include "admin/admin_window.h"
#include "admin/administrators.h"
#include "admin/start_dialogs.h"
#include "app/program_run.h"
#include "session/guarded_application.h"

namespace zitra::admin {

void nameAdministration() {
    QCoreApplication::setApplicationName(QStringLiteral("Zadarar"));
    QGuiApplication::setApplicationDisplayName(QString::fromUtf8(kAdministrationTitle));
}

int runAdministration(int argc, char** argv) {
    zitra::session::GuardedApplication application(argc, argv);
    nameAdministration();
    const bool firstStartOnly = application.arguments().contains(QStringLiteral("--first-start"));

    app::ProgramRun run;
    if (!run.connect())
        return 1;
    session::FormContext& context = run.context();
    bool firstStart = false;
    try {
        firstStart = !administratorExists(*context.database());
    } catch (const db::DbError& error) {
        context.prompter().error(error.message());
        return 1;
    }
    if (firstStart) {
        // An accepted first start falls through to the main window without a login, unless
        // --first-start was given, which ends the program here.
        std::unique_ptr<QDialog> dialog(createFirstStart(context));
        if (dialog->exec() != QDialog::Accepted || firstStartOnly)
            return 0;
    } else {
        if (firstStartOnly)
            return 0;
        std::unique_ptr<QDialog> login(createAdministratorLogin(context));
        if (login->exec() != QDialog::Accepted)
            return 0;
    }

    registerAdminForms(context);
    AdminWindow window(context);
    window.show();
    return application.exec();
}

}  // namespace zitra::admin
