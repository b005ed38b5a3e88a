// The backup program: zips folders and dumps databases into archives at the daily times of its jobs.
#include <QApplication>
#include <stdexcept>

#include "app/program_run.h"
#include "session/guarded_application.h"
#include "tools/backup/backup_window.h"
#include "tools/backup/desktop_start.h"

int main(int argc, char** argv) {
    zitra::session::GuardedApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DorvaBackup"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    // The window lives in the notification area when it is closed.
    QApplication::setQuitOnLastWindowClosed(false);
    zitra::app::ProgramRun run;  // no connection: only database jobs connect, each on its own
    zitra::backup::SingleInstance instance(zitra::backup::instanceLockPath());
    if (!instance.acquired()) {
        run.context().prompter().error(QStringLiteral("Application already running!"));
        return 0;
    }
    try {
        zitra::backup::writeAutostartEntry(zitra::backup::autostartFolder(),
                                           QApplication::applicationFilePath());
    } catch (const std::runtime_error& error) {
        run.context().prompter().warning(QString::fromUtf8(error.what()));
    }
    // "/WinStart" (the autostart entry's argument) shows the window as any start does.
    zitra::backup::BackupWindow window(run.context(), zitra::backup::jobsPath());
    window.show();
    return application.exec();
}
