// The connection settings editor: points every program of the suite at a database.
#include <QApplication>

#include "session/guarded_application.h"
#include "session/message_box_prompter.h"
#include "settings/server_settings.h"
#include "tools/settings/connection_settings_window.h"
#include "ui/application_start.h"

int main(int argc, char** argv) {
    zitra::session::GuardedApplication application(argc, argv);
    // Set before startApplication(), so whatever reads the name there finds this one.
    QApplication::setApplicationName(QStringLiteral("DorvaSunucu"));
    zitra::ui::startApplication();
    zitra::session::MessageBoxPrompter prompter;
    zitra::session::GuardedApplication::reportThrough(&prompter);
    // Holds the prompter by reference, so it is declared after it and destroyed first. The
    // application outlives both, as Qt requires of widgets.
    zitra::server_settings::ConnectionSettingsWindow window(prompter, zitra::settings::serverSettingsPath());
    window.show();
    return application.exec();
}
