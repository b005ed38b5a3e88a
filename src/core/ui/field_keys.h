#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace zitra::ui {

// Either Enter key: Return or the keypad's Enter.
bool isEnterKey(const QKeyEvent* key);

// Runs `run` on that key in the widget (without modifiers; Return also answers the keypad's Enter) instead of
// the widget's own handling.
void onKey(QWidget* widget, Qt::Key key, std::function<void()> run);
// Runs `run` on a double-click in the widget instead of the widget's own handling.
void onDoubleClick(QWidget* widget, std::function<void()> run);
// Runs `run` when Enter (either key) is pressed in the widget; the key goes no further.
void onEnter(QWidget* widget, std::function<void()> run);
// Runs `run` when the widget loses the focus to another widget of its window (not when the window itself
// loses the focus or a pop-up opens).
void onLeave(QWidget* widget, std::function<void()> run);
// Runs `run` when the line edit's text is finished: Enter, or the focus going to another widget of its window
// after a change. A box or another window taking the focus finishes nothing: the text is finished when the
// user moves on from it.
void onFinish(QLineEdit* edit, std::function<void()> run);
// Runs `run` when the window becomes the active one.
void onActivate(QWidget* window, std::function<void()> run);

// How a chain of fields answers the keyboard.
enum class ChainKeys {
    EnterDownUp,  // Enter and Down go to the next field, Up to the previous one
    EnterOnly,    // Enter goes to the next field; the arrows keep their own meaning
    EnterWraps,   // as EnterOnly, and Enter in the last field goes back to the first
    EnterArrows,  // Enter goes to the next field; Down and Up in a text field, Right and Left in a list
};

// Moves the focus along `order` as `keys` says, passing over the fields that are disabled or hidden.
void chainFields(const QList<QWidget*>& order, ChainKeys keys);

// The field is white on navy while it has the focus and black on white otherwise. The colours are the field's
// palette (ground and text; a list that cannot be typed into also its button colours): its style is never
// replaced, so nothing that opens from it (a drop-down list, a calendar) is drawn by a style freed under it.
void showFocusInNavy(QWidget* field);
// The field's ground is sky blue while it has the focus and white otherwise; its text keeps its colour.
void showFocusInSkyBlue(QWidget* field);

}  // namespace zitra::ui
