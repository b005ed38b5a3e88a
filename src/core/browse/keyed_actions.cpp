#include "browse/keyed_actions.h"

#include <QAction>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

#include "ui/guarded.h"

namespace zitra::browse {

QAction* addKeyedAction(QWidget* owner, const QString& caption, const QString& objectName,
                        const QKeySequence& key, std::function<void()> run, bool available) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(objectName);
    action->setData(key);
    action->setEnabled(available);
    ui::connect(action, &QAction::triggered, owner, [run = std::move(run)] { run(); });
    owner->addAction(action);
    return action;
}

namespace {

// The command, enabled or not, whose key is the pressed one.
QAction* keyedActionFor(QWidget* owner, const QKeyEvent* event) {
    const QKeyCombination pressed(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key()));
    for (QAction* action : owner->actions()) {
        const QKeySequence key = action->data().value<QKeySequence>();
        if (!key.isEmpty() && key[0] == pressed)
            return action;
    }
    return nullptr;
}

// A child's Ctrl or Alt key that names a command; a plain key (Delete, Insert, a letter) stays the field's,
// so that typing and editing in a watched field never runs a command.
bool isCommandKeyOfChild(QWidget* owner, const QKeyEvent* event) {
    return (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && keyedActionFor(owner, event);
}

}  // namespace

bool triggerKeyedAction(QWidget* owner, const QKeyEvent* event) {
    QAction* action = keyedActionFor(owner, event);
    if (!action)
        return false;
    if (action->isEnabled())
        action->trigger();
    return true;
}

QShortcut* addKeyOnly(QWidget* owner, const QKeySequence& key, std::function<void()> run) {
    auto* shortcut = new QShortcut(key, owner);
    ui::connect(shortcut, &QShortcut::activated, owner, [run = std::move(run)] { run(); });
    return shortcut;
}

void KeyedWindow::keyPressEvent(QKeyEvent* event) try {
    if (!triggerKeyedAction(this, event))
        QWidget::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

bool KeyedWindow::eventFilter(QObject* watched, QEvent* event) try {
    const QEvent::Type type = event->type();
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && watched != this &&
        isCommandKeyOfChild(this, static_cast<QKeyEvent*>(event))) {
        // Accepting the override keeps the key from the application's shortcuts; the press that follows is
        // the command's, not the child's.
        if (type == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        return triggerKeyedAction(this, static_cast<QKeyEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

}  // namespace zitra::browse
