#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "session/dialog_runner.h"

namespace zitra::testing {

class XInput;

// One check of a window that stands shown and active on the screen: it may drive the window as a clerk does
// and measure it, and answers what is wrong, one line a fault (empty when nothing is).
using WindowCheck = std::function<QStringList(QWidget* window)>;

// A program's windows as a clerk meets them on a real screen: each window an opening shows is made the active
// window, given every check of the walk in turn, and closed. Meant for the X server a test program has of its
// own (testing/x_server.h), with or without a window manager: what the offscreen platform cannot show (a
// drop-down list taking the focus, a frame and its placement) shows there. A window that ends the program
// ends the test program with it, which its test reports.
class ShownWindowWalk {
  public:
    ShownWindowWalk();
    ~ShownWindowWalk();
    ShownWindowWalk(const ShownWindowWalk&) = delete;
    ShownWindowWalk& operator=(const ShownWindowWalk&) = delete;

    // Checks run in the order they were added; `name` heads their faults.
    void addCheck(const QString& name, WindowCheck check);

    // Walks every top-level window that `open` (the program's own way in, opening `where`) shows and that
    // was not there before, then closes and deletes them. A modal dialog the opening runs through the
    // walk's dialog runner (dialogs()) is walked the same way before its loop returns. Fails the running
    // test for each fault, naming `where` and the window's caption. Answers how many windows it walked.
    // A program's own main window (a tool's one window) is walked with `programWindow`: it ends its program
    // when it closes, so Esc is not pressed there.
    int walk(const QString& where, const std::function<void()>& open, bool programWindow = false);

    // The runner to give the program's context: a dialog run while walk() opens its window is walked and
    // then rejected; any other one (a window's own question or form) is rejected unanswered.
    session::DialogRunner& dialogs() { return dialogs_; }

    // Also holds the windows the openings show to the keyboard, on the program's own X server (with a window
    // manager or none; nothing is checked elsewhere). `under` stands for the window an opening is made from
    // (the main window) and is active before each opening. A window the opening shows has the keyboard by
    // itself, with the focus inside it; after the other checks, Esc on the server's keyboard closes it (the
    // questions its close asks answered as the run's services answer them) and never reaches `under`, which
    // has the keyboard again once the windows have gone. A pick list or form the opening runs as a modal
    // dialog is left to its dialog's own keys.
    void checkKeyboard(QWidget* under);

    int windows() const { return windows_; }

  private:
    class WalkedDialogs : public session::DialogRunner {
      public:
        explicit WalkedDialogs(ShownWindowWalk& walk) : walk_(walk) {}
        int run(QDialog& dialog) override;

      private:
        ShownWindowWalk& walk_;
    };

    void walkWindow(const QString& where, QWidget* window);
    void checkKeyboardTaken(const QString& where, const QList<QWidget*>& shown);
    void checkClosedByEscape(const QString& where, const QList<QWidget*>& shown);

    struct Check {
        QString name;
        WindowCheck check;
    };
    std::vector<Check> checks_;
    WalkedDialogs dialogs_{*this};
    QString opening_;            // what walk() is opening, while it does
    bool dialogWalked_ = false;  // the opening ran a dialog through dialogs()
    int windows_ = 0;
    QPointer<QWidget> under_;
    std::unique_ptr<XInput> keyboard_;
    int escapesUnder_ = 0;  // Esc presses that reached `under_`
};

// Makes the window the active one, as a clerk's click on it does; false when the platform never made it so.
bool activate(QWidget* window);

// Runs the event loop until `done` holds, at most `milliseconds`; answers whether it came to hold. What the
// X server sends the program arrives through the loop, so a step sent to the server is seen once it holds.
bool waitUntil(const std::function<bool()>& done, int milliseconds);

}  // namespace zitra::testing
