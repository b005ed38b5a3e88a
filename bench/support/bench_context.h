#pragma once

#include <QString>

#include "session/form_context.h"
#include "session/prompter.h"
#include "settings/server_settings.h"
#include "testing/fake_services.h"

namespace zitra::bench {

// A message or question during a benchmark means the work was refused or went another way than measured:
// it ends the benchmark as a failure instead of being answered.
class FailingPrompter : public session::Prompter {
  public:
    void showMessage(session::MessageKind kind, const QString& text, const QString& title) override;
    session::Answer ask(const QString& text, session::Answers buttons, session::Answer defaultAnswer,
                        const QString& title) override;
};

// The run's services for a benchmark: the benchmark database and a logged-in administrator of its company.
struct BenchContext {
    session::Session session;
    FailingPrompter prompter;
    testing::FakePickerLauncher pickers;
    testing::FakeFileDialogs fileDialogs;
    testing::FakeClock clock;
    settings::ServerSettings serverSettings;
    session::FormContext context{session, prompter, pickers, fileDialogs, clock, serverSettings};

    BenchContext();
};

// Logs the administrator of the benchmark company into the run, on the benchmark database.
void logInBenchAdministrator(session::FormContext& context);

// The benchmark program's own database (created with every table and the seed company on first use,
// dropped when the program ends).
db::Database& benchDatabase();
QString benchCompany();
// The statements the benchmark database's session has sent so far, this reading included (the server's own
// Questions counter).
qlonglong sentStatements();
// Waits (a minute at most) until the server has purged what the writes before left to purge and written out
// enough of their pages that it no longer flushes in haste: a bulk seed fills most of the redo log, and the
// server then writes pages at its fastest for tens of seconds, so the first timed runs after a seed or a long
// save took twice as long as the others. The smoke run does not wait.
void waitForQuietServer();

}  // namespace zitra::bench
