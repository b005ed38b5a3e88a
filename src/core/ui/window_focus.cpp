#include "ui/window_focus.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "ui/guarded.h"

namespace zitra::ui {

namespace {

// One of the program's own windows or boxes, as against a pop-up, a tool tip or a tool window beside one.
bool isOwnWindow(const QWidget* widget) {
    if (!widget || !widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

// A window the keyboard can be handed to: one that stands on the screen, not laid down.
bool takesKeys(const QWidget* window) {
    return isOwnWindow(window) && window->isVisible() && !window->isMinimized();
}

// A modal box stands over the window and keeps the keyboard until it is answered.
bool blockedByBox(const QWidget* window) {
    const QWidget* box = QApplication::activeModalWidget();
    if (!box || box == window || window->windowModality() != Qt::NonModal)
        return false;
    for (const QWidget* up = window->parentWidget(); up; up = up->parentWidget())
        if (up == box)
            return false;
    return true;
}

void takeKeyboard(QWidget& window) {
    window.raise();
    window.activateWindow();
}

class KeyboardTaking : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override try {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::WindowActivate && type != QEvent::Hide) ||
            !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!isOwnWindow(window))
            return false;
        switch (type) {
            case QEvent::Show:
                // The platform shows the window after this event; it takes the keyboard once it is there.
                if (!window->testAttribute(Qt::WA_ShowWithoutActivating) &&
                    !window->testAttribute(Qt::WA_DontShowOnScreen) && !blockedByBox(window)) {
                    // A window that shows takes over from a hand-back still to come.
                    ++shown_;
                    takeKeyboard(*window);
                }
                break;
            case QEvent::WindowActivate:
                recent_.removeIf([window](const QPointer<QWidget>& held) { return !held || held == window; });
                recent_.prepend(window);
                break;
            default:
                // The platform says which window has the keys only after the hidden one has gone.
                if (QApplication::activeWindow() == window ||
                    (!recent_.isEmpty() && recent_.first() == window))
                    ui::singleShot(0, this, [this, shown = shown_] {
                        if (shown == shown_)
                            handBack();
                    });
                break;
        }
        return false;
    } catch (...) {
        return ui::toldHandlerError(false);
    }

  private:
    void handBack() {
        // A window manager (or the program itself) gave the keys to another window meanwhile.
        if (takesKeys(QApplication::activeWindow()))
            return;
        QWidget* next = QApplication::activeModalWidget();
        for (qsizetype i = 0; !takesKeys(next) && i < recent_.size(); ++i) next = recent_[i];
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (qsizetype i = 0; !takesKeys(next) && i < windows.size(); ++i) next = windows[i];
        if (takesKeys(next))
            takeKeyboard(*next);
    }

    // The windows in the order they last had the keyboard, the latest first.
    QList<QPointer<QWidget>> recent_;
    // How many windows took the keyboard as they showed.
    unsigned shown_ = 0;
};

}  // namespace

void installKeyboardTaking(QObject* application) {
    static QPointer<KeyboardTaking> taking;
    if (!application || taking)
        return;
    taking = new KeyboardTaking(application);
    application->installEventFilter(taking);
}

}  // namespace zitra::ui
