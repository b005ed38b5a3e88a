/*
 * Gives widgets key, focus and activation reactions without subclassing them. Each helper wraps
 * the caller's handler in a lambda that picks out one kind of event and puts it in a Hook, which
 * Qt asks before the widget sees the event. The key helpers consume what they match; the focus and
 * activation helpers only listen.
 */
#include "admin/field_events.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>

namespace zitra::admin {

namespace {

// An event filter owned by the widget it watches; `handle` returns true for events it consumed.
class Hook : public QObject {
  public:
    // With the widget as parent, the hook is deleted along with it and callers keep no pointer. Of
    // several hooks on one widget the last installed is asked first, and a key it consumes never
    // reaches the others.
    Hook(QWidget* widget, std::function<bool(QEvent*)> handle) : QObject(widget), handle_(std::move(handle)) {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return handle_(event); }

  private:
    std::function<bool(QEvent*)> handle_;
};

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

void onEnter(QWidget* widget, std::function<void()> handler) {
    new Hook(widget, [handler = std::move(handler)](QEvent* event) {
        if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent*>(event)->key()))
            return false;
        handler();
        return true;
    });
}

void onKey(QWidget* widget, Qt::Key key, std::function<void()> handler) {
    new Hook(widget, [key, handler = std::move(handler)](QEvent* event) {
        // Modifiers are not compared, so Shift with the key runs the handler too.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != key)
            return false;
        handler();
        return true;
    });
}

void onLeave(QWidget* widget, std::function<void()> handler) {
    new Hook(widget, [handler = std::move(handler)](QEvent* event) {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Tab, a mouse click and setFocus() called from code all count as leaving.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                handler();
        }
        return false;
    });
}

void onActivate(QWidget* window, std::function<void()> handler) {
    new Hook(window, [handler = std::move(handler)](QEvent* event) {
        if (event->type() == QEvent::WindowActivate)
            handler();
        return false;
    });
}

}  // namespace zitra::admin
