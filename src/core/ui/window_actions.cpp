/*
 * Makes a command that its window owns and that a key can trigger.
 */
#include "ui/window_actions.h"

#include <QAction>
#include <QWidget>

#include "ui/guarded.h"

namespace zitra::ui {

QAction* addShortcutAction(QWidget* window, const QString& text, const QKeySequence& key,
                           std::function<void()> onTrigger) {
    auto* action = new QAction(text, window);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ui::connect(action, &QAction::triggered, window, std::move(onTrigger));
    // A shortcut works only through a widget the action was added to; being the window's child is
    // not enough.
    window->addAction(action);
    return action;
}

}  // namespace zitra::ui
