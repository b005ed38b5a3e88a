#include "ui/key_release.h"

#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace zitra::ui {

namespace {

// Watches every key press of the run, before any widget or filter sees it, and keeps for each key the widget
// that was first offered its latest press, and the release that answers it.
class PressWitness : public QObject {
  public:
    explicit PressWitness(QObject* parent) : QObject(parent) {}

    struct Press {
        const QEvent* event = nullptr;  // the press (or the shortcut check that comes before it)
        QPointer<QWidget> widget;
        const QEvent* release = nullptr;  // the release that ended it, while it is delivered
        QPointer<QWidget> releasedOn;     // the first widget offered that release
    };

    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::KeyRelease)
            return false;
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (!widget)  // the window the system hands the key to first; its widgets get it next
            return false;
        Press& press = presses_[static_cast<QKeyEvent*>(event)->key()];
        // (isAncestorOf counts a widget among its own ancestors.)
        // A key a widget left alone goes on to its parents: it stays the key of the first one offered it.
        if (type == QEvent::KeyRelease) {
            const bool passedOn = press.release == event && press.releasedOn && widget != press.releasedOn &&
                                  widget->isAncestorOf(press.releasedOn);
            if (passedOn)
                return false;
            // A second release with no press between them is not the press's own.
            if (press.release)
                press.widget = nullptr;
            press.release = event;
            press.releasedOn = widget;
            return false;
        }
        const bool passedOn = press.event == event && !press.release && press.widget &&
                              widget != press.widget && widget->isAncestorOf(press.widget);
        if (!passedOn)
            press = Press{event, widget, nullptr, nullptr};
        return false;
    }

    bool owns(const QObject* watched, const QEvent* release) const {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        const auto found = presses_.constFind(static_cast<const QKeyEvent*>(release)->key());
        if (!widget || found == presses_.constEnd() || found->release != release || !found->widget)
            return false;
        return widget->isAncestorOf(found->widget);
    }

  private:
    QHash<int, Press> presses_;
};

QPointer<PressWitness>& witness() {
    static QPointer<PressWitness> instance;
    return instance;
}

void watchKeyPresses() {
    if (witness() || !QCoreApplication::instance())
        return;
    witness() = new PressWitness(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(witness());
}

}  // namespace

// From the start of the run: a field's first press must be seen too.
Q_COREAPP_STARTUP_FUNCTION(watchKeyPresses)

bool isOwnKeyRelease(const QObject* watched, const QEvent* event) {
    if (event->type() != QEvent::KeyRelease)
        return false;
    watchKeyPresses();
    return witness() && witness()->owns(watched, event);
}

}  // namespace zitra::ui
