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

bool triggerKeyedAction(QWidget* owner, const QKeyEvent* event) {
    const QKeyCombination pressed(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key()));
    for (QAction* action : owner->actions()) {
        const QKeySequence key = action->data().value<QKeySequence>();
        if (key.isEmpty() || key[0] != pressed)
            continue;
        if (action->isEnabled())
            action->trigger();
        return true;
    }
    return false;
}

QShortcut* addKeyOnly(QWidget* owner, const QKeySequence& key, std::function<void()> run) {
    auto* shortcut = new QShortcut(key, owner);
    ui::connect(shortcut, &QShortcut::activated, owner, [run = std::move(run)] { run(); });
    return shortcut;
}

void KeyedWindow::keyPressEvent(QKeyEvent* event) {
    if (!triggerKeyedAction(this, event))
        QWidget::keyPressEvent(event);
}

}  // namespace zitra::browse
