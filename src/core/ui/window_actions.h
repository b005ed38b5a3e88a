#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace zitra::ui {

// A command of the window's popup menu with its key (none when `key` is empty), working wherever the focus is
// inside the window but not in the windows it opens.
QAction* addShortcutAction(QWidget* window, const QString& text, const QKeySequence& key,
                           std::function<void()> onTrigger);

}  // namespace zitra::ui
