#pragma once

#include "session/form_context.h"
#include "settings/server_settings.h"
#include "testing/fake_services.h"
#include "testing/scripted_dialog_runner.h"
#include "testing/scripted_prompter.h"

namespace zitra::testing {

// A program run made of scripted fakes: what a test hands to a window in place of the real services.
struct TestContext {
    session::Session session;
    ScriptedPrompter prompter;
    FakePickerLauncher pickers;
    FakeFileDialogs fileDialogs;
    FakeClock clock;
    settings::ServerSettings serverSettings;
    ScriptedDialogRunner dialogs;
    session::FormContext context{session, prompter, pickers, fileDialogs, clock, serverSettings};

    // Out of line: a test file that makes one does not generate every member's making and unmaking again.
    TestContext();
    ~TestContext();

    // The seeded administrator logged into the seeded company on the test database, keeping its books in TL.
    void logInAdministrator();
    // The same on another database (a server of the test's own).
    void logInAdministrator(db::Database& database);
};

}  // namespace zitra::testing
