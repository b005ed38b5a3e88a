#pragma once

#include <QPointer>
#include <QWidget>

class QEvent;
class QObject;

namespace zitra::ui {

// Without a window manager a window has no title bar and no close box: one whose own keys hold no way to
// close it could not be left at all. A window given this rule closes by Esc where Esc is used for nothing
// else: a press of Esc that went through the focused field, the fields around it and the window itself
// (their keys, their filters, the window's commands and shortcuts) without any of them taking it runs the
// window's own close, with every question its close asks. A grid's cell editor, an open list, a calendar or
// a command of the window bound to Esc takes the key first, as before. The form registry gives the rule to
// every window it opens.
void closeOnUnusedEscape(QWidget& window);

// For the application's delivery of events (session::GuardedApplication::notify): made before `event` is
// delivered to `receiver`, it closes the window that has the rule once the delivery is over, when the event
// was an Esc nobody took.
class UnusedEscape {
  public:
    UnusedEscape(QObject* receiver, QEvent* event);
    ~UnusedEscape();
    UnusedEscape(const UnusedEscape&) = delete;
    UnusedEscape& operator=(const UnusedEscape&) = delete;

  private:
    QEvent* event_ = nullptr;
    QPointer<QWidget> window_;
};

}  // namespace zitra::ui
