#pragma once

#include <QApplication>

namespace zitra::session {

class Prompter;

// The application object of every program. The handlers of the suite are run guarded (ui/guarded.h) and tell
// their errors where reportThrough says; an exception that still reaches the event loop is logged and told
// the same way, and the program goes on instead of ending with every other window's unsaved work. An Esc no
// part of a window took closes a window that has the rule (ui/unused_escape.h).
class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Where a handler's error is told from now on; answers the one told before. With none, it goes to the
    // log.
    static Prompter* reportThrough(Prompter* prompter);
};

}  // namespace zitra::session
