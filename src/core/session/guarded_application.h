#pragma once

#include <QApplication>

namespace zitra::session {

class Prompter;

// The application object of every program: a database error that a window's handler let through (a button,
// a tab, a timer, a menu command) is told to the user with its own message, and the program goes on with
// the event loop instead of ending with every other window's unsaved work. The window that ran the statement
// stays as the error left it; windows that can say more (what of a long run was kept) catch it themselves.
class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Where such an error is told from now on; answers the one told before. With none, the error goes on
    // past the event loop as before (a test without a prompter of its own fails loudly).
    static Prompter* reportThrough(Prompter* prompter);
};

}  // namespace zitra::session
