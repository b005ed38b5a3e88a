#pragma once

class QWidget;

namespace zitra::testing {

// Presses what a clerk can press in the window, as the clerk does: a mouse click on every tab of each tab
// page, then on every button it shows enabled, one after another, the events each click left handled before
// the next. A button the window took away, hid or disabled meanwhile is left; a click that closed the window
// ends the walk. Answers how many were pressed.
int pressEveryTabAndButton(QWidget* window);

}  // namespace zitra::testing
