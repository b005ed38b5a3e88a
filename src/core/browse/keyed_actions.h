#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>

class QAction;
class QKeyEvent;
class QWidget;

namespace zitra::browse {

// A context-menu command of a window whose key works wherever the focus is inside the window: the window
// passes its key presses to triggerKeyedAction. Disabled commands (windows not built yet) ignore their key.
QAction* addKeyedAction(QWidget* owner, const QString& caption, const QString& objectName,
                        const QKeySequence& key, std::function<void()> run, bool available = true);
bool triggerKeyedAction(QWidget* owner, const QKeyEvent* event);

}  // namespace zitra::browse
