#include "session/guarded_application.h"

#include <QtGlobal>

#include "db/db_error.h"
#include "session/prompter.h"

namespace zitra::session {

namespace {

Prompter* reporter = nullptr;
// A message box runs an event loop of its own; an error met while it stands (a timer's listing against the
// same stopped server, say) is not stacked on it.
bool telling = false;

}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::DbError& error) {
        if (!reporter)
            throw;
        if (telling) {
            qWarning("%s", qUtf8Printable(error.message()));
            return false;
        }
        telling = true;
        reporter->error(error.message());
        telling = false;
        return false;
    }
}

Prompter* GuardedApplication::reportThrough(Prompter* prompter) {
    Prompter* before = reporter;
    reporter = prompter;
    return before;
}

}  // namespace zitra::session
