#pragma once

#include <QStringList>

class QWidget;

// Esc pressed in each pop-up a window opens by the mouse: it closes that pop-up, never the window under it.
namespace zitra::testing {

struct PopupEscapeResult {
    int opened = 0;      // pop-ups opened and escaped from
    QStringList faults;  // one a pop-up Esc left open or a window it closed, named by the field's object name
};

// Opens by a mouse click every date box's calendar and every drop-down list `window` shows, presses Esc in
// each as the keyboard gives it (to the widget holding the focus inside the pop-up) and checks the pop-up
// closed and the window still stands. Stops at the first pop-up whose Esc closed the window.
PopupEscapeResult escapeEveryPopup(QWidget* window);

}  // namespace zitra::testing
