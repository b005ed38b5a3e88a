#pragma once

#include <QWidget>
#include <functional>

namespace zitra::admin {

// Runs `handler` when Enter (either key) is pressed in the widget; the key goes no further.
void onEnter(QWidget* widget, std::function<void()> handler);
// Runs `handler` for a key press of `key` in the widget; the key goes no further.
void onKey(QWidget* widget, Qt::Key key, std::function<void()> handler);
// Runs `handler` when the widget loses the focus to another widget of its window (not when the window itself
// loses the focus or a pop-up opens).
void onLeave(QWidget* widget, std::function<void()> handler);
// Runs `handler` when the window becomes the active one.
void onActivate(QWidget* window, std::function<void()> handler);

}  // namespace zitra::admin
