#pragma once

#include <QKeySequence>
#include <QString>
#include <QWidget>
#include <functional>

class QAction;
class QKeyEvent;
class QShortcut;

namespace zitra::browse {

// A context-menu command of a window whose key works wherever the focus is inside the window: the window
// passes its key presses to triggerKeyedAction. Disabled commands (windows not built yet) ignore their key.
QAction* addKeyedAction(QWidget* owner, const QString& caption, const QString& objectName,
                        const QKeySequence& key, std::function<void()> run, bool available = true);
bool triggerKeyedAction(QWidget* owner, const QKeyEvent* event);
// A key of the window that is no pop-up entry (Insert opening a menu, Escape closing the window): a shortcut
// rather than an action, since a window whose pop-up lists its actions would show it there without caption.
QShortcut* addKeyOnly(QWidget* owner, const QKeySequence& key, std::function<void()> run);

// A window whose key presses reach its keyed commands first. A child the window watches (it installs itself
// as the child's event filter: its search field, its list) hands a command's Ctrl or Alt key to the command
// before using it itself, as a text field would Ctrl+A to select all and a list Ctrl+A to mark every row.
class KeyedWindow : public QWidget {
  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zitra::browse
