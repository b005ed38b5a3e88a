#pragma once

#include <QString>
#include <memory>

#include "db/database.h"
#include "session/form_context.h"
#include "session/message_box_prompter.h"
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
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    session::FormContext& context() { return context_; }

    // Opens the connection the settings file describes. A failure is shown to the user with the data layer's
    // own text and gives false.
    bool connect();

  private:
    // Pick lists registered for the run answer through the context's own form registry.
    class RegistryPickers : public session::PickerLauncher {
      public:
        session::FormContext* context = nullptr;
        std::optional<QVariantMap> pick(const QString& className, const std::any& request) override {
            return context->forms().pick(className, request);
        }
    };

    session::Session session_;
    session::MessageBoxPrompter prompter_;
    RegistryPickers pickers_;
    session::QtFileDialogs fileDialogs_;
    session::SystemClock clock_;
    settings::ServerSettings serverSettings_;
    std::unique_ptr<db::Database> database_;
    session::FormContext context_;
};

// Opens the connection `settings` describe; DbError on failure.
std::unique_ptr<db::Database> openConnection(const settings::ServerSettings& settings,
                                             const QString& connectionName);

}  // namespace zitra::app
