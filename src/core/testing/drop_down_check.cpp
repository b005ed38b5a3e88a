#include "testing/drop_down_check.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <functional>

#include "testing/shown_window_walk.h"
#include "testing/x_input.h"

namespace zitra::testing {

namespace {

// The platform hands on what the server sent within a few milliseconds; a loaded machine may take longer.
constexpr int kWaitMs = 3000;

QString boxName(const QWidget* widget) {
    const QString name = widget->objectName();
    return QStringLiteral("\"%1\"").arg(name.isEmpty() ? QLatin1String(widget->metaObject()->className())
                                                       : name);
}

bool listShown(QComboBox* box) {
    return box->view()->isVisible();
}

bool holdsFocus(const QComboBox* box) {
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == box || box->isAncestorOf(focused));
}

// The middle of the box's arrow, in the box.
QPoint arrowIn(QComboBox* box) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect arrow =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    return arrow.isValid() ? arrow.center() : box->rect().center();
}

// The middle of the box's arrow, on the screen, brought into the view of the scrolled areas the box lies
// in, as a clerk scrolls to it.
QPoint arrowOf(QComboBox* box) {
    const QPoint arrow = arrowIn(box);
    for (QWidget* up = box->parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (area && area->widget() && area->widget()->isAncestorOf(box)) {
            const QPoint at = box->mapTo(area->widget(), arrow);
            area->ensureVisible(at.x(), at.y(), 24, 24);
        }
    }
    QApplication::processEvents();
    return box->mapToGlobal(arrow);
}

// Whether a click at that point of the screen lands on the widget: nothing of its window covers it.
bool reachable(QWidget* widget, QPoint global) {
    QWidget* hit = QApplication::widgetAt(global);
    return hit && (hit == widget || widget->isAncestorOf(hit));
}

// The part of the entry the open list shows (a list narrower than its entries shows their beginnings).
QRect shownPart(QComboBox* box, int row) {
    QAbstractItemView* view = box->view();
    const QModelIndex index = box->model()->index(row, box->modelColumn(), box->rootModelIndex());
    return view->visualRect(index).intersected(view->viewport()->rect());
}

// The entry a click chooses: the one after the current one that the open list shows and takes, else the
// current one itself. -1 when the list shows none.
int entryToChoose(QComboBox* box) {
    const int count = box->count();
    for (int step = 1; step <= count; ++step) {
        const int row = (std::max(box->currentIndex(), 0) + step) % count;
        const Qt::ItemFlags flags =
            box->model()->flags(box->model()->index(row, box->modelColumn(), box->rootModelIndex()));
        if ((flags & Qt::ItemIsEnabled) && (flags & Qt::ItemIsSelectable) && !shownPart(box, row).isEmpty())
            return row;
    }
    return -1;
}

// Where to click the entry: the point of its shown part farthest from the click that opened the list. Qt
// takes no release within a few pixels of that click for a moment after it, as a hand's second click there
// would be a bounce of the first.
QPoint entryOnScreen(QComboBox* box, int row, QPoint openedAt) {
    const QRect part = shownPart(box, row).adjusted(3, 3, -3, -3);
    QWidget* viewport = box->view()->viewport();
    QPoint best = viewport->mapToGlobal(shownPart(box, row).center());
    for (const QPoint corner : {part.topLeft(), part.topRight(), part.bottomLeft(), part.bottomRight()}) {
        const QPoint at = viewport->mapToGlobal(corner);
        if (part.isValid() && (at - openedAt).manhattanLength() > (best - openedAt).manhattanLength())
            best = at;
    }
    return best;
}

// The boxes of one window taken in turn, with the faults found.
class BoxWalk {
  public:
    BoxWalk(QWidget* window, XInput& input) : window_(window), input_(input) {}

    // Opens and closes the box's list in the three ways; false when the window is gone.
    bool walk(QComboBox* box, bool& opened, bool& chosen);
    QStringList faults;

  private:
    enum class Opening {
        Opened,
        Refused,  // the window did not let the box keep the focus (a field it asks for first took it)
        NotOpened,
        Gone,  // the box or its window went
    };
    // Sends what should open the list and waits for it. A box that its window does not let keep the focus
    // opens no list for a clerk either: that is the window's rule, not a fault.
    Opening open(QComboBox* box, const std::function<void()>& send);
    bool windowStands() const { return window_ && window_->isVisible(); }
    void fault(QComboBox* box, const QString& text) { faults << boxName(box) + QStringLiteral(": ") + text; }
    // Esc closes the open list and leaves the window standing; false (with the fault) otherwise.
    bool closeByEscape(QComboBox* box, const QString& how);
    // A list left open by a failed step is closed, so that the next box starts from a window at rest.
    void closeStrayPopup();

    QPointer<QWidget> window_;
    XInput& input_;
};

bool BoxWalk::closeByEscape(QComboBox* box, const QString& how) {
    const QPointer<QComboBox> guard = box;
    input_.press(Qt::Key_Escape);
    if (!waitUntil([&] { return !guard || !listShown(guard) || !windowStands(); }, kWaitMs)) {
        fault(box, QStringLiteral("Esc did not close the list %1").arg(how));
        return false;
    }
    if (!windowStands()) {
        faults << QStringLiteral("Esc in the list of %1 closed the window").arg(boxName(box));
        return false;
    }
    return true;
}

void BoxWalk::closeStrayPopup() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QApplication::processEvents();
}

BoxWalk::Opening BoxWalk::open(QComboBox* box, const std::function<void()>& send) {
    const QPointer<QComboBox> guard = box;
    send();
    const bool shown = waitUntil([&] { return !guard || listShown(guard) || !windowStands(); }, kWaitMs);
    if (!guard || !windowStands())
        return Opening::Gone;
    if (shown)
        return Opening::Opened;
    closeStrayPopup();
    return box->focusPolicy() != Qt::NoFocus && !holdsFocus(box) ? Opening::Refused : Opening::NotOpened;
}

bool BoxWalk::walk(QComboBox* box, bool& opened, bool& chosen) {
    const QPointer<QComboBox> guard = box;
    opened = false;
    chosen = false;
    activate(window_);
    const QPoint arrow = arrowOf(box);
    if (!reachable(box, arrow)) {
        QWidget* hit = QApplication::widgetAt(arrow);
        fault(box, QStringLiteral("its arrow at %1,%2 of the screen cannot be clicked: %3 lies there")
                       .arg(arrow.x())
                       .arg(arrow.y())
                       .arg(hit ? boxName(hit) : QStringLiteral("nothing of the window")));
        return windowStands();
    }
    if (box->count() == 0) {
        // An empty box opens no list: the click gives it the focus, which is all there is to see.
        input_.click(arrow);
        waitUntil([&] { return !guard || holdsFocus(guard) || !windowStands(); }, 300);
        return windowStands();
    }

    // 1. A click on the arrow opens the list; Esc closes it.
    switch (open(box, [&] { input_.click(arrow); })) {
        case Opening::Gone:
        case Opening::Refused:
            return windowStands();
        case Opening::NotOpened:
            fault(box, QStringLiteral("a click on its arrow opened no list"));
            return windowStands();
        case Opening::Opened:
            break;
    }
    opened = true;
    if (!closeByEscape(box, QStringLiteral("opened by a click")))
        return windowStands();

    // 2. Alt+Down in the box that has the focus (as Tab leaves it) opens the list; Esc closes it.
    if (!guard)
        return windowStands();
    if (!holdsFocus(box)) {
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    if (guard && holdsFocus(guard)) {
        switch (open(box, [&] { input_.press(Qt::Key_Down, Qt::AltModifier); })) {
            case Opening::Gone:
                return windowStands();
            case Opening::Refused:
                break;
            case Opening::NotOpened:
                fault(box, QStringLiteral("Alt+Down opened no list"));
                break;
            case Opening::Opened:
                if (!closeByEscape(box, QStringLiteral("opened by Alt+Down")))
                    return windowStands();
                break;
        }
    }

    // 3. A click opens it once more, now that the box has the focus, and a click on an entry chooses it.
    if (!guard)
        return windowStands();
    const QPoint openedAt = arrowOf(box);
    switch (open(box, [&] { input_.click(openedAt); })) {
        case Opening::Gone:
        case Opening::Refused:
            return windowStands();
        case Opening::NotOpened:
            fault(box, QStringLiteral("a click on its arrow opened no list while it had the focus"));
            return windowStands();
        case Opening::Opened:
            break;
    }
    const int row = entryToChoose(box);
    if (row < 0) {
        fault(box, QStringLiteral("its open list shows no entry to choose"));
        closeByEscape(box, QStringLiteral("that shows no entry"));
        closeStrayPopup();
        return windowStands();
    }
    // The pointer goes over the entry first, as a hand moves the mouse: the list follows it.
    const QPoint entry = entryOnScreen(box, row, openedAt);
    input_.moveTo(entry);
    waitUntil([&] { return !guard || guard->view()->currentIndex().row() == row || !windowStands(); },
              kWaitMs);
    if (!guard || !windowStands())
        return windowStands();
    input_.click(entry);
    if (!waitUntil([&] { return !guard || !listShown(guard) || !windowStands(); }, kWaitMs)) {
        fault(box, QStringLiteral("a click on entry %1 left the list open").arg(row));
        closeStrayPopup();
        return windowStands();
    }
    if (guard && windowStands()) {
        chosen = guard->currentIndex() == row;
        if (!chosen)
            fault(box, QStringLiteral("a click on entry %1 (\"%2\") left it at %3")
                           .arg(row)
                           .arg(guard->itemText(row))
                           .arg(guard->currentIndex()));
    }
    closeStrayPopup();
    return windowStands();
}

}  // namespace

QStringList DropDownCheck::operator()(QWidget* window) {
    XInput input;
    if (!input.isOpen())
        return {QStringLiteral("no X server with the test extension to click and type on")};
    BoxWalk walk(window, input);
    const QPointer<QWidget> shown = window;
    QList<QPointer<QComboBox>> done;
    QList<QPointer<QWidget>> pagesShown;
    // Each box once, then each tab page not yet seen, chosen by a click on its tab, and its boxes in turn:
    // a box's choice may show, hide or make boxes, so the window is looked at afresh after each step.
    for (int step = 0; step < 500 && shown && shown->isVisible(); ++step) {
        QComboBox* next = nullptr;
        for (QComboBox* box : shown->findChildren<QComboBox*>())
            if (!done.contains(box) && box->isVisible() && box->isEnabled()) {
                next = box;
                break;
            }
        if (next) {
            done << next;
            ++boxes_;
            bool opened = false;
            bool chosen = false;
            if (!walk.walk(next, opened, chosen))
                break;
            listsOpened_ += opened ? 1 : 0;
            entriesChosen_ += chosen ? 1 : 0;
            continue;
        }
        bool turned = false;
        for (QTabWidget* tabs : shown->findChildren<QTabWidget*>()) {
            if (!tabs->isVisible())
                continue;
            for (int i = 0; i < tabs->count() && !turned; ++i) {
                QWidget* page = tabs->widget(i);
                if (pagesShown.contains(page) || page == tabs->currentWidget() || !tabs->isTabEnabled(i)) {
                    if (page == tabs->currentWidget() && !pagesShown.contains(page))
                        pagesShown << page;
                    continue;
                }
                pagesShown << page;
                activate(shown);
                QTabBar* bar = tabs->tabBar();
                const QPoint tab = bar->mapToGlobal(bar->tabRect(i).center());
                if (reachable(bar, tab)) {
                    input.click(tab);
                    waitUntil([&] { return tabs->currentIndex() == i; }, kWaitMs);
                }
                // A tab the bar scrolled out of sight is chosen as its scroll arrows would bring it.
                if (tabs->currentIndex() != i)
                    tabs->setCurrentIndex(i);
                turned = true;
            }
            if (turned)
                break;
        }
        if (!turned)
            break;
    }
    return walk.faults;
}

}  // namespace zitra::testing
