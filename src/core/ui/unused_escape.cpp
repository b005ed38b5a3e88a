#include "ui/unused_escape.h"

#include <QEvent>
#include <QKeyEvent>

#include "ui/guarded.h"

namespace zitra::ui {

namespace {

constexpr char kClosesOnUnusedEscape[] = "zitraClosesOnUnusedEscape";

}  // namespace

void closeOnUnusedEscape(QWidget& window) {
    window.setProperty(kClosesOnUnusedEscape, true);
}

UnusedEscape::UnusedEscape(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !receiver || !receiver->isWidgetType())
        return;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return;
    QWidget* window = static_cast<QWidget*>(receiver)->window();
    if (!window->property(kClosesOnUnusedEscape).toBool())
        return;
    event_ = event;
    window_ = window;
}

UnusedEscape::~UnusedEscape() {
    // The key went up from the focused field to the window, each ignoring it: nothing in the window uses it.
    if (!event_ || event_->isAccepted() || !window_ || !window_->isVisible())
        return;
    try {
        window_->close();
    } catch (...) {
        tellCurrentException();
    }
}

}  // namespace zitra::ui
