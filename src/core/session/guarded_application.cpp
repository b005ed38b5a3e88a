#include "session/guarded_application.h"

#include <QtGlobal>
#include <exception>

#include "session/prompter.h"
#include "ui/guarded.h"
#include "ui/unused_escape.h"

namespace zitra::session {

namespace {

Prompter* reporter = nullptr;

}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        const ui::UnusedEscape escape(receiver, event);
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        // Whatever Qt had in hand between the throw and here was left as it stood: a handler that can throw
        // is to run through ui::guarded, and the log says which event got here.
        qCritical("an exception reached the event loop (event %d for %s): %s", int(event->type()),
                  receiver ? receiver->metaObject()->className() : "-", error.what());
        ui::tellCurrentException();
        return false;
    }
}

Prompter* GuardedApplication::reportThrough(Prompter* prompter) {
    Prompter* before = reporter;
    reporter = prompter;
    if (prompter)
        ui::tellHandlerErrorsThrough([prompter](const QString& message) { prompter->error(message); });
    else
        ui::tellHandlerErrorsThrough(nullptr);
    return before;
}

}  // namespace zitra::session
