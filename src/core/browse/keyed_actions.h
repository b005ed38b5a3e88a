#pragma once

#include <QKeySequence>
#include <QString>
#include <QWidget>
#include <functional>

class QAction;
class QKeyEvent;

namespace zitra::browse {

// A context-menu command of a window whose key works wherever the focus is inside the window: the window
// passes its key presses to triggerKeyedAction. Disabled commands (windows not built yet) ignore their key.
QAction* addKeyedAction(QWidget* owner, const QString& caption, const QString& objectName,
                        const QKeySequence& key, std::function<void()> run, bool available = true);
bool triggerKeyedAction(QWidget* owner, const QKeyEvent* event);

// A window whose key presses reach its keyed commands first.
class KeyedWindow : public QWidget {
  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zitra::browse
