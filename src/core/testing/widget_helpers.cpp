/*
 * Drives widgets with key and mouse events, as a user would, and reads back the texts and colours
 * they show. Text goes in one character at a time through typeText, which the line edit and grid
 * helpers share; a grid gets the first character and the editor it opens gets the rest. The grid
 * readers go by the headers' sections and leave hidden rows out. A pop-up menu holds up the click
 * that opens it, so the code that works on the menu is queued before that click. Many helpers
 * record a test failure and return when a step cannot be taken, so the test itself goes on.
 */
#include "testing/widget_helpers.h"

#include "session/form_registry.h"
#include "ui/guarded.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <memory>

namespace zitra::testing {

// Does not return: it records the failure, then throws. A null root is allowed and is named
// "(null)" in the message.
void failMissingWidget(const QObject* root, const QString& objectName, const char* typeName) {
    QString where = root ? QString::fromLatin1(root->metaObject()->className()) : QStringLiteral("(null)");
    if (root && !root->objectName().isEmpty())
        where += QStringLiteral(" \"%1\"").arg(root->objectName());

    QString message =
        QStringLiteral("no %1 named \"%2\" under %3").arg(QString::fromLatin1(typeName), objectName, where);
    if (root) {
        // Looked up by name alone, whatever the type, so the message tells a widget of another
        // type from a name that is not there at all.
        if (const QObject* other = root->findChild<QObject*>(objectName))
            message += QStringLiteral(" (there is a %1 of that name)")
                           .arg(QString::fromLatin1(other->metaObject()->className()));
    }
    // Recorded before the throw, so the test fails with this text even if something further up
    // catches the exception.
    ADD_FAILURE() << message.toStdString();
    throw WidgetNotFound(message.toStdString());
}

void typeText(QWidget* target, const QString& text) {
    // A key may end the widget (a box whose loop closes its window, a cell editor closed by its commit): the
    // keys after it go nowhere, as a user's would.
    const QPointer<QWidget> alive(target);
    target->setFocus(Qt::OtherFocusReason);
    for (const QChar ch : text) {
        if (!alive)
            return;
        // A character beyond ASCII may have no Latin-1 byte (ş is U+015F), so it is sent as an
        // unknown key that carries the character as its text.
        if (ch.unicode() < 0x80)
            QTest::keyClick(target, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

void replaceText(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::OtherFocusReason);
    // Focus given for this reason, unlike focus by Tab, does not select a line edit's text. With
    // everything selected, the first key typed replaces the old text.
    edit->selectAll();
    // An empty text has no key that would replace the selection, so Delete removes it. Going
    // through keys also makes the edit emit textEdited, which setText would not.
    if (text.isEmpty())
        pressKey(edit, Qt::Key_Delete);
    else
        typeText(edit, text);
}

void pressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(target, key, modifiers);
}

// Returns the first visible line edit named "hucre" at any depth under the grid. Null means that
// none is open and is not recorded as a failure, so a caller can use it to check that no editor is
// there.
QLineEdit* openCellEditor(const QWidget* grid) {
    for (QLineEdit* editor : grid->findChildren<QLineEdit*>(QStringLiteral("hucre")))
        if (editor->isVisible())
            return editor;
    return nullptr;
}

void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

void click(const QObject* root, const QString& buttonName) {
    click(widget<QAbstractButton>(root, buttonName));
}

// Puts the focus on the first name, then presses Return once for each later name and compares the
// widget that has the focus: three names take two presses. Returns the widget the walk ended on,
// or null once the focus is lost.
QWidget* walkEnterOrder(const QObject* root, const QStringList& order) {
    QWidget* current = widget<QWidget>(root, order.value(0));
    if (!current)
        return nullptr;
    current->setFocus();
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(current, Qt::Key_Return);
        current = QApplication::focusWidget();
        if (!current) {
            ADD_FAILURE() << "no focus after " << order[i - 1].toStdString();
            return nullptr;
        }
        // A wrong stop is recorded but does not end the walk. The next Return goes to the widget
        // that really has the focus, so one wrong step can bring further mismatches after it.
        EXPECT_EQ(current->objectName(), order[i]);
    }
    return current;
}

namespace {

// The headers follow the model only through its signals, so their counts are what the view paints.
bool rowShown(const QTableView* grid, int row) {
    return row >= 0 && row < grid->verticalHeader()->count() && !grid->isRowHidden(row);
}

bool columnShown(const QTableView* grid, int column) {
    return column >= 0 && column < grid->horizontalHeader()->count() && !grid->isColumnHidden(column);
}

// Asks the cell's delegate for the text, so numbers and dates come out formatted in the grid's
// locale as they are painted. An invalid value gives an empty string without reaching the
// delegate.
QString displayed(const QTableView* grid, const QModelIndex& index) {
    const QVariant value = index.data(Qt::DisplayRole);
    if (auto* delegate = qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForIndex(index)))
        return value.isValid() ? delegate->displayText(value, grid->locale()) : QString();
    return value.toString();
}

}  // namespace

QList<QStringList> shownRows(const QTableView* grid) {
    QList<QStringList> rows;
    const QHeaderView* columns = grid->horizontalHeader();
    for (int row = 0; row < grid->verticalHeader()->count(); ++row) {
        if (!rowShown(grid, row))
            continue;
        QStringList texts;
        for (int visual = 0; visual < columns->count(); ++visual) {
            // Columns are read from left to right as they stand on screen. With columns 0, 1 and
            // 2, the last moved to the front and 1 hidden, a row gives the texts of 2 and then 0.
            const int column = columns->logicalIndex(visual);
            if (columnShown(grid, column))
                texts << displayed(grid, grid->model()->index(row, column));
        }
        rows << texts;
    }
    return rows;
}

// A drop-down that cannot be edited is painted like a button, so its colours come from the button
// roles and not from those of a text field. The Active group is read whether or not the window is
// active.
FieldColours shownColours(const QWidget* field) {
    const auto* box = qobject_cast<const QComboBox*>(field);
    const bool drawnAsButton = box && !box->isEditable();
    const QPalette& palette = field->palette();
    return {palette.color(QPalette::Active, drawnAsButton ? QPalette::Button : QPalette::Base),
            palette.color(QPalette::Active, drawnAsButton ? QPalette::ButtonText : QPalette::Text)};
}

bool drawnWhiteOnNavy(const QWidget* field) {
    const FieldColours colours = shownColours(field);
    return colours.ground == QColor(0, 0, 128) && colours.text == QColor(Qt::white);
}

namespace {

// A right click on the middle of `target`, pressed through its window as the platform delivers it; the pop-up
// it opens runs its own loop inside the click.
void rightClickThroughWindow(QWidget* target) {
    QWidget* window = target->window();
    // The event goes to the native window, so the point has to be in the window's coordinates.
    // That native window exists only once the widget's window has been created, as showing it
    // does.
    const QPoint at = target->mapTo(window, target->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, at);
    QApplication::processEvents();
}

}  // namespace

// Lists the visible entries with their shortcuts, leaving separators out and taking none from
// sub-menus. The texts are the actions' own, with any "&" mnemonic marks, which is the form
// chooseInPopUp compares with.
QList<MenuEntry> popUpEntries(QWidget* target) {
    struct Read {
        bool shown = false;
        QList<MenuEntry> entries;
    };
    // Shared with the queued call, so what that call writes to stays alive however late it runs.
    auto read = std::make_shared<Read>();
    // The pop-up runs its own loop inside the click; it is read from there.
    ui::singleShot(0, target, [read] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        read->shown = true;
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->isVisible())
                read->entries.append({action->text(), action->shortcut().toString(QKeySequence::NativeText)});
        // Closing the menu ends its loop; without this the right click below would not return.
        menu->close();
    });
    rightClickThroughWindow(target);
    // When no menu came up, the queued call found none and left the flag false. A menu without
    // entries sets the flag, so it gives an empty list and no failure.
    if (!read->shown)
        ADD_FAILURE() << target->objectName().toStdString() << ": a right click opened no pop-up";
    return read->entries;
}

// Clicks through the menus one text per level: for {"A", "B"} the first step clicks A and keeps
// its sub-menu, and the second clicks B there and marks the path as chosen. The path needs at
// least one text.
void chooseInPopUp(QWidget* target, const QStringList& path) {
    struct Walk {
        int depth = 0;
        bool chosen = false;
        QString missing;
        QPointer<QMenu> sub;  // the sub-menu the last click opens
        int waits = 0;
    };
    auto walk = std::make_shared<Walk>();
    // Each menu runs inside the click that opened it; its entry is clicked from there, and a sub-menu the
    // click opened is walked on once it shows.
    auto step = std::make_shared<std::function<void()>>();
    *step = [walk, step, target, path] {
        // Looks again every 10 ms, 99 times at the most, so a sub-menu gets about a second to show
        // before the walk goes on regardless.
        if (walk->sub && !walk->sub->isVisible() && ++walk->waits < 100) {
            ui::singleShot(10, target, [step] { (*step)(); });  // a sub-menu shows a moment after its click
            return;
        }
        auto* menu = walk->sub ? walk->sub.data() : qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            walk->missing = QStringLiteral("no pop-up");
            return;
        }
        QAction* wanted = nullptr;
        for (QAction* action : menu->actions())
            if (action->isVisible() && action->text() == path.at(walk->depth))
                wanted = action;
        // The open menus are closed from the innermost outwards, because each one left open would
        // keep its loop, and with it the right click, from returning.
        if (!wanted) {
            walk->missing = path.at(walk->depth);
            while (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) open->close();
            return;
        }
        const bool last = walk->depth + 1 == path.size();
        // The walk's state moves on before the click, since the chosen action runs inside the
        // click and may run the event loop itself. By then the depth and the sub-menu must already
        // be those of the next step.
        ++walk->depth;
        walk->sub = wanted->menu();
        walk->waits = 0;
        if (last)
            walk->chosen = true;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(wanted).center());
        if (!last)
            ui::singleShot(0, target, [step] { (*step)(); });
    };
    ui::singleShot(0, target, [step] { (*step)(); });
    rightClickThroughWindow(target);
    if (!walk->chosen)
        ADD_FAILURE()
            << target->objectName().toStdString() << ": the pop-up showed no "
            << (walk->missing.isEmpty() ? path.join(QStringLiteral(" > ")) : walk->missing).toStdString();
    *step = nullptr;  // the walk held itself
}

// For "125" the grid gets "1", which opens the editor, and the editor gets "25" and Return. An
// empty text sends Return alone. If no editor opens, the remaining keys go to the grid and no
// failure is recorded here.
void typeIntoCell(QTableView* grid, int row, int column, const QString& text) {
    const QModelIndex index = grid->model()->index(row, column);
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentIndex(index);
    // The keys go where they would go with the window active: to the cell's editor once one is open.
    auto target = [grid, index]() -> QWidget* {
        QWidget* editor = grid->indexWidget(index);
        return editor ? editor : grid;
    };
    if (!text.isEmpty()) {
        typeText(grid, text.left(1));
        typeText(target(), text.mid(1));
    }
    pressKey(target(), Qt::Key_Return);
    QApplication::processEvents();  // the cell's editor hands its text over after the key
}

// Types into the cell that is already current, so the caller sets it first. An editor that does
// not open, or opens without the focus, is a failure here, and the rest of the text is not sent.
void typeIntoOpenEditor(QAbstractItemView* grid, const QString& text) {
    grid->setFocus(Qt::OtherFocusReason);
    // The first key opens the cell's editor over what the cell holds, selected, and goes into it.
    typeText(grid, text.left(1));
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    if (!editor || !editor->hasFocus()) {
        ADD_FAILURE() << grid->objectName().toStdString() << ": typing opened no editor in the current cell";
        return;
    }
    typeText(editor, text.mid(1));
    pressKey(editor, Qt::Key_Return);
    // The editor commits and closes on the event loop's next turn, after the key; the grid's answer follows.
    QApplication::processEvents();
    QApplication::processEvents();
}

void doubleClickCell(QTableView* grid, int row, int column) {
    if (!rowShown(grid, row) || !columnShown(grid, column)) {
        ADD_FAILURE() << grid->objectName().toStdString() << " shows no cell at row " << row << ", column "
                      << column << " to double-click";
        return;
    }
    // The cell's rectangle is in the viewport's coordinates, so the clicks go to the viewport and
    // not to the grid. The single click comes first, as in a real double click, and leaves the
    // cell pressed before the second one arrives.
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

void chooseInCell(QTableView* grid, int row, int column, const QString& item) {
    grid->setFocus(Qt::OtherFocusReason);
    doubleClickCell(grid, row, column);
    auto* box = qobject_cast<QComboBox*>(grid->indexWidget(grid->model()->index(row, column)));
    if (!box) {
        ADD_FAILURE() << grid->objectName().toStdString() << ": no drop-down opened at row " << row
                      << ", column " << column;
        return;
    }
    const int found = box->findText(item);
    if (found < 0) {
        ADD_FAILURE() << "the drop-down has no \"" << item.toStdString() << '"';
        return;
    }
    // The item is set directly, without opening the list; the Return that follows is what ends the
    // edit. findText matches the whole text, case included.
    box->setCurrentIndex(found);
    pressKey(box, Qt::Key_Return);
    QApplication::processEvents();
}

namespace {

// The item's row in the box's open list, or -1 (with the failure) when it has none or the list is closed.
int openListRow(QComboBox* box, const QString& item) {
    // Callers open the list first; this only checks that they managed to. When the item is missing
    // the list is closed again, so that it does not catch the events of later steps.
    if (!box->view()->isVisible()) {
        ADD_FAILURE() << box->objectName().toStdString() << ": its list did not open";
        return -1;
    }
    const int row = box->findText(item);
    if (row < 0) {
        ADD_FAILURE() << box->objectName().toStdString() << ": its list has no \"" << item.toStdString()
                      << '"';
        box->hidePopup();
    }
    return row;
}

// Lets the list close and the choice arrive before checking them. Neither check ends the test, so
// a list still open is closed here for the steps that follow.
void expectChosen(QComboBox* box, const QString& item, const char* how) {
    QApplication::processEvents();
    EXPECT_FALSE(box->view()->isVisible())
        << box->objectName().toStdString() << ": " << how << " left its list open";
    EXPECT_EQ(box->currentText(), item) << box->objectName().toStdString() << ": " << how;
    if (box->view()->isVisible())
        box->hidePopup();
}

}  // namespace

// Opens the list by a click on the arrow and picks the item by a click in the list's own window.
// The style is asked where the arrow lies, as its place depends on the style and on whether the
// box is editable.
void chooseWithMouse(QComboBox* box, const QString& item) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.subControls = QStyle::SC_All;
    const QPoint arrow =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box).center();
    QTest::mouseClick(box->window()->windowHandle(), Qt::LeftButton, {}, box->mapTo(box->window(), arrow));
    const int row = openListRow(box, item);
    if (row < 0)
        return;
    QAbstractItemView* view = box->view();
    QWidget* popup = view->window();
    const QModelIndex index = box->model()->index(row, box->modelColumn(), box->rootModelIndex());
    // The list takes no release within a few pixels of the click that opened it for a moment after it (a
    // hand's bounce): the item is clicked at the point of it farthest from that click.
    const QRect part = view->visualRect(index).intersected(view->viewport()->rect()).adjusted(3, 3, -3, -3);
    const QPoint opened = box->mapToGlobal(arrow);
    QPoint at = part.center();
    // Distances are taken in global coordinates, because the box and its list are in different
    // windows. With the opening click at (90, 10) and a part from (3, 23) to (97, 37), the centre
    // is 60 away and the bottom left corner 114, so that corner is clicked.
    for (const QPoint corner : {part.topLeft(), part.topRight(), part.bottomLeft(), part.bottomRight()})
        if ((view->viewport()->mapToGlobal(corner) - opened).manhattanLength() >
            (view->viewport()->mapToGlobal(at) - opened).manhattanLength())
            at = corner;
    at = view->viewport()->mapTo(popup, at);
    // The pointer moves over the item first, as a hand moves it.
    QTest::mouseMove(popup->windowHandle(), at);
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, at);
    expectChosen(box, item, "a click on the item");
}

// Opens the list with Alt+Down and walks to the item with the arrow keys. The keys are sent to the
// box's window throughout, since Qt passes them on to the open pop-up.
void chooseWithKeys(QComboBox* box, const QString& item) {
    QWindow* window = box->window()->windowHandle();
    QTest::keyClick(window, Qt::Key_Down, Qt::AltModifier);
    const int row = openListRow(box, item);
    if (row < 0)
        return;
    QAbstractItemView* view = box->view();
    // From row 1 to row 4 this takes three Downs. The count bounds the loop, so a row the arrows
    // cannot reach does not hang the test; Enter then takes another item and expectChosen reports
    // it.
    for (int step = 0; step < box->count() && view->currentIndex().row() != row; ++step)
        QTest::keyClick(window, view->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(window, Qt::Key_Return);
    expectChosen(box, item, "Enter on the item");
}

int shownRowCount(const QTableView* grid) {
    int count = 0;
    for (int row = 0; row < grid->verticalHeader()->count(); ++row)
        if (rowShown(grid, row))
            ++count;
    return count;
}

// The column is the model's number, not its place on screen, and it is read even when the grid
// hides it.
QStringList shownColumn(const QTableView* grid, int column) {
    QStringList texts;
    for (int row = 0; row < grid->verticalHeader()->count(); ++row)
        if (rowShown(grid, row))
            texts << displayed(grid, grid->model()->index(row, column));
    return texts;
}

// Row and column are the model's numbers, so with row 0 hidden the first shown row is 1. A cell
// that is not shown gives a failure and an empty string.
QString shownText(const QTableView* grid, int row, int column) {
    if (!rowShown(grid, row) || !columnShown(grid, column)) {
        ADD_FAILURE() << grid->objectName().toStdString() << " shows no cell at row " << row << ", column "
                      << column << " (it shows " << shownRowCount(grid) << " rows)";
        return {};
    }
    return displayed(grid, grid->model()->index(row, column));
}

// Throws when the registry opens nothing, so the result is not null. The result of the wait is
// dropped: a window that does not become active in time is returned all the same.
QWidget* showRegistered(session::FormContext& context, const QString& className, const std::any& request) {
    QWidget* window = context.forms().open(className, request);
    if (!window)
        throw WidgetNotFound(className.toStdString());
    window->show();
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    return window;
}

void deleteOwnerlessWindows() {
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!window->parentWidget())
            windows.append(window);
    // Deleting one window may delete others in the list. Their pointers are then null, and
    // deleting null does nothing.
    for (const QPointer<QWidget>& window : windows) delete window.data();
}

}  // namespace zitra::testing

namespace zitra::testing {

// Opens, shows, uses and deletes one window at a time, so the next class opens only after the one
// before it is gone. A class for which `open` returns null is skipped without a failure.
void forEachRegisteredWindow(session::FormContext& context,
                             const std::function<QWidget*(const QString& className)>& open,
                             const std::function<void(const QString& className, QWidget* window)>& use) {
    for (const QString& className : context.forms().registeredClasses()) {
        const QPointer<QWidget> window = open(className);
        if (!window)
            continue;
        window->show();
        QApplication::processEvents();
        use(className, window);
        // The callback may itself have deleted the window, and the guarded pointer is then null.
        if (window) {
            // The window is deleted right below, so closing must not delete it too. That delete
            // also covers a window that refuses to close.
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            window->close();
            delete window.data();
        }
        // Lets events still queued from the closing run before the next window opens.
        QApplication::processEvents();
    }
}

}  // namespace zitra::testing
