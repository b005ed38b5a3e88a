#pragma once

#include <QString>
#include <QTranslator>
#include <memory>

#include "db/database.h"
#include "session/form_context.h"
#include "session/message_box_prompter.h"
#include "session/prompter.h"
#include "session/qt_file_dialogs.h"
#include "session/session.h"
#include "session/system_clock.h"
#include "settings/server_settings.h"

namespace zitra::app {

// What one run of a program owns: the real services, the settings read at start-up, the one connection and
// the context that hands them to every window.
class ProgramRun {
  public:
    ProgramRun();
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    session::FormContext& context() { return context_; }

    // Opens the connection the settings file describes. A settings file that gives no connection (missing,
    // unreadable, a key empty or not a number) is shown naming the file and the key, and gives false before
    // anything is tried; so is a server that refuses the connection.
    bool connect();
    // Why the settings file read at start-up gives no connection; empty when it can be tried.
    const QString& settingsProblem() const { return settingsProblem_; }

  private:
    // Pick lists registered for the run answer through the context's own form registry.
    class RegistryPickers : public session::PickerLauncher {
      public:
        session::FormContext* context = nullptr;
        std::optional<QVariantMap> pick(const QString& className, const std::any& request) override {
            return context->forms().pick(className, request);
        }
    };

    QTranslator qtTranslator_;
    session::Session session_;
    session::MessageBoxPrompter prompter_;
    RegistryPickers pickers_;
    session::QtFileDialogs fileDialogs_;
    session::SystemClock clock_;
    QString settingsPath_;
    QString settingsProblem_;
    settings::ServerSettings serverSettings_;
    std::unique_ptr<db::Database> database_;
    session::FormContext context_;
};

// What a tool says at a command when the connection tried at its start failed: it reads what it works on
// (the companies, the tables) only at start, so it is to be started again once the server runs.
QString noConnectionSinceStartMessage();

// Opens the connection `settings` describe; DbError when the server refuses, SettingsError when the keys
// cannot give one.
std::unique_ptr<db::Database> openConnection(const settings::ServerSettings& settings,
                                             const QString& connectionName);

// Opens the connection of the settings file at `path`, read as `settings`. What stands in the way (the
// file, a key, the server's refusal) is told through `prompter`, and the result is then null.
std::unique_ptr<db::Database> connectWithSettings(session::Prompter& prompter, const QString& path,
                                                  const settings::ServerSettings& settings,
                                                  const QString& connectionName);

}  // namespace zitra::app
