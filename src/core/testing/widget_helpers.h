#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <any>
#include <functional>
#include <stdexcept>

#include "session/form_context.h"
#include "testing/date_fields.h"

class QAbstractItemView;
class QComboBox;
class QTableView;

namespace zitra::testing {

// Thrown after the test has been marked failed, so a missing widget ends the test at once instead of crashing
// on a null pointer.
class WidgetNotFound : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void failMissingWidget(const QObject* root, const QString& objectName, const char* typeName);

// The descendant of `root` with that object name and type; fails the test clearly when there is none.
template <typename T>
T* widget(const QObject* root, const QString& objectName) {
    if (root) {
        if (T* found = root->findChild<T*>(objectName))
            return found;
    }
    failMissingWidget(root, objectName, T::staticMetaObject.className());
}

// Focuses the widget (as the user's click would, running focus-out handlers of the previous field) and types
// `text` key by key at the cursor. Letters outside ASCII (ş, ğ, ı, İ, ç, ö, ü) are sent as key events
// carrying their text, since QTest::keyClicks cannot type them.
void typeText(QWidget* target, const QString& text);
// Selects what the line edit holds and types `text` over it.
void replaceText(QLineEdit* edit, const QString& text);
// A key press and release (Qt::Key_Return, Qt::Key_F11, Qt::Key_Escape...) sent to the widget.
void pressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The cell editor the grid has open now (an in-place grid's "hucre"), or null. Editors closed before stay
// children of the grid until the event loop deletes them; they are not the one open.
QLineEdit* openCellEditor(const QWidget* grid);
// A left mouse click in the middle of the button; a disabled button ignores it as it would for a user.
// Enter on each field of `order` (object names under `root`, starting with the first) moves the focus to the
// next; returns the last one reached. A wrong step fails the running test.
QWidget* walkEnterOrder(const QObject* root, const QStringList& order);

void click(QAbstractButton* button);
void click(const QObject* root, const QString& buttonName);

// What a grid shows the user, read through the view rather than its model: the rows the view knows of (a
// model filled with its signals blocked has rows the view never shows), each as the texts its visible columns
// display, in their order on screen, formatted by the view's delegates.
QList<QStringList> shownRows(const QTableView* grid);
// A double-click on a cell the grid shows; fails the test when it shows no such cell.
void doubleClickCell(QTableView* grid, int row, int column = 0);
// Types `text` into a grid's cell as a user does: the cell is made current, the first key opens its editor,
// the rest go into the editor and Enter closes it; the grid's answer to Enter has run when this returns.
void typeIntoCell(QTableView* grid, int row, int column, const QString& text);
// Types `text` into the grid's current cell with the keyboard alone: the first key opens the cell's editor
// over what it holds, the rest follow key by key, and Enter is pressed while the editor is still open;
// returns once the grid's answer to Enter has run (with a modal prompter, every box it showed answered from
// its own loop). Fails the test when no editor opened.
void typeIntoOpenEditor(QAbstractItemView* grid, const QString& text);
// Chooses `item` in the drop-down editor of a grid's cell as a user does: a double-click opens it, the item
// is taken and Enter closes it. Fails the test when the cell opens no drop-down or the drop-down has no such
// item.
void chooseInCell(QTableView* grid, int row, int column, const QString& item);
// Chooses `item` in a list box as a clerk does with the mouse: a click on the box's arrow opens its list and
// a click on the item chooses it, both sent through the windows as the platform delivers a click. Fails the
// test when no list opens, it shows no such item or the click does not choose it.
void chooseWithMouse(QComboBox* box, const QString& item);
// The same with the keys, in the box that has the focus: Alt+Down opens the list, the arrows move to the
// item and Enter chooses it.
void chooseWithKeys(QComboBox* box, const QString& item);
// The number of rows the grid shows.
int shownRowCount(const QTableView* grid);
// The texts one column of the model shows in the grid's rows, top to bottom.
QStringList shownColumn(const QTableView* grid, int column);
// The text the cell at `row`, `column` of the model shows; fails the test when the grid does not show that
// row or column.
QString shownText(const QTableView* grid, int row, int column);

// One entry of a pop-up menu as the user reads it: its caption and the key shown right-aligned beside it.
struct MenuEntry {
    QString caption;
    QString key;
};
// Right-clicks `target` (the mouse pressed through its window, as the platform delivers it), reads the
// entries of the pop-up that opens (separators left out) and closes it; fails the test when none opens.
QList<MenuEntry> popUpEntries(QWidget* target);
// Right-clicks `target` as popUpEntries does and chooses along `path` with the mouse: a click on each entry,
// the last one's command run. Fails the test when no pop-up opens or an entry of the path is not shown.
void chooseInPopUp(QWidget* target, const QStringList& path);

// The colours the field is drawn in while its window is active, as its palette gives them: its ground (a list
// that cannot be typed into is drawn as a button, in the button's) and its text.
struct FieldColours {
    QColor ground;
    QColor text;
};
FieldColours shownColours(const QWidget* field);
// Whether the field shows the focus colours white on navy.
bool drawnWhiteOnNavy(const QWidget* field);

// Opens the window registered under `className` as the program would, shows it and waits until it is the
// active window; throws WidgetNotFound when no window opens.
// Opens every class of the context's registry through `open` (a program's own way of opening its windows;
// null when a class shows none, a pick list), shows the window, hands it to `use` and closes and deletes it
// again unless `use` ended it.
void forEachRegisteredWindow(session::FormContext& context,
                             const std::function<QWidget*(const QString& className)>& open,
                             const std::function<void(const QString& className, QWidget* window)>& use);
QWidget* showRegistered(session::FormContext& context, const QString& className,
                        const std::any& request = {});

// Deletes every window nobody owns: what a test opened, and what those windows opened, goes before the
// context they were given. A popup or menu goes with the widget that owns it (deleting it first left the
// owner a dangling pointer to free again), and a window another one took with it is not deleted twice.
void deleteOwnerlessWindows();

}  // namespace zitra::testing
