#include "shell/menu_rows.h"
#include "ui/guarded.h"

#include <QActionEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QVBoxLayout>

namespace zitra::shell {
namespace {

// A row of the menu rows: a plain menu bar that tells how wide it draws a menu's caption.
class MenuRow : public QMenuBar {
  public:
    using QMenuBar::QMenuBar;

    // The width of the item the bar draws for `action`, as the bar itself sizes it.
    int itemWidth(QAction* action) const {
        QStyleOptionMenuItem option;
        initStyleOption(&option, action);
        const QSize text = fontMetrics().size(Qt::TextShowMnemonic, action->text());
        return style()->sizeFromContents(QStyle::CT_MenuBarItem, &option, text, this).width();
    }
    // A caption the keys moved onto is drawn as the one a menu is open under: some styles highlight a caption
    // only with its menu open, and a clerk walking the bar with Alt and the arrows could not see where he is.
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override {
        QMenuBar::initStyleOption(option, action);
        if ((option->state & QStyle::State_Selected) && hasFocus())
            option->state |= QStyle::State_Sunken;
    }
    // The room around the items: the bar's frame and margin on each side, and the spacing after each item.
    int frame() const { return style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this); }
    int margin() const { return style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, this); }
    int spacing() const { return style()->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, this); }
};

// The style of the rows below the first: the window's own, less the Alt key's waking a row that is asleep, so
// that Alt wakes the first row only (every bar of a window would take it for itself). A row the keys moved
// onto (a menu's caption highlighted) takes the keys as the first row does: the arrows, Down and Enter.
class LowerRowStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) {
            const auto* bar = qobject_cast<const QMenuBar*>(widget);
            if (!bar || !bar->activeAction())
                return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

MenuRows::MenuRows(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row(0);
    used_ = 1;
}

QList<QMenuBar*> MenuRows::rows() const {
    return bars_.mid(0, used_);
}

QMenuBar* MenuRows::row(int index) {
    while (bars_.size() <= index) {
        auto* bar = new MenuRow(this);
        bar->setObjectName(QStringLiteral("menuRow%1").arg(bars_.size()));
        bar->setNativeMenuBar(false);
        bar->installEventFilter(this);
        if (!bars_.isEmpty()) {
            if (!lowerRowStyle_) {
                lowerRowStyle_ = new LowerRowStyle(QStyleFactory::create(style()->name()));
                lowerRowStyle_->setParent(this);
            }
            bar->setStyle(lowerRowStyle_);
        }
        layout()->addWidget(bar);
        bars_.append(bar);
    }
    return bars_[index];
}

QList<QList<QAction*>> MenuRows::split(int width) const {
    const auto* measure = static_cast<const MenuRow*>(bars_.front());
    // The first item starts after the frame, the margin and one spacing; the last ends inside the frame.
    const int start = measure->frame() + measure->margin() + measure->spacing();
    const int end = width - measure->frame();
    QList<QList<QAction*>> rows{{}};
    int x = start;
    bool rowHasShownMenu = false;
    for (QAction* action : actions()) {
        if (action->isVisible()) {
            const int item = measure->itemWidth(action);
            if (rowHasShownMenu && x + item > end) {
                rows.append(QList<QAction*>{});
                x = start;
            }
            x += item + measure->spacing();
            rowHasShownMenu = true;
        }
        rows.back().append(action);
    }
    return rows;
}

int MenuRows::rowHeight() const {
    return bars_.front()->sizeHint().height();
}

int MenuRows::heightForWidth(int width) const {
    return int(split(width).size()) * rowHeight();
}

QSize MenuRows::sizeHint() const {
    const int width = this->width() > 0 ? this->width() : bars_.front()->sizeHint().width();
    return {width, heightForWidth(width)};
}

QSize MenuRows::minimumSizeHint() const {
    return {0, rowHeight()};
}

void MenuRows::relayout() {
    if (laying_)
        return;
    laying_ = true;
    const QList<QList<QAction*>> wanted = split(width());
    for (int i = 0; i < int(wanted.size()); ++i) {
        QMenuBar* bar = row(i);
        if (bar->actions() == wanted[i])
            continue;
        for (QAction* action : bar->actions()) bar->removeAction(action);
        // An action lives in one row at a time: take it from the row that held it.
        for (QAction* action : wanted[i]) {
            for (QMenuBar* other : bars_)
                if (other != bar && other->actions().contains(action))
                    other->removeAction(action);
            bar->addAction(action);
        }
    }
    for (int i = int(wanted.size()); i < int(bars_.size()); ++i) {
        for (QAction* action : bars_[i]->actions()) bars_[i]->removeAction(action);
        bars_[i]->hide();
    }
    for (int i = 0; i < int(wanted.size()); ++i) bars_[i]->show();
    const bool heightChanged = used_ != int(wanted.size());
    used_ = int(wanted.size());
    laying_ = false;
    if (heightChanged)
        updateGeometry();
}

void MenuRows::actionEvent(QActionEvent* event) try {
    QWidget::actionEvent(event);
    // A menu added, taken away, shown or hidden moves the menus after it.
    if (event->type() == QEvent::ActionRemoved)
        for (QMenuBar* bar : bars_) bar->removeAction(event->action());
    relayout();
} catch (...) {
    ui::tellCurrentException();
}

void MenuRows::resizeEvent(QResizeEvent* event) try {
    QWidget::resizeEvent(event);
    relayout();
} catch (...) {
    ui::tellCurrentException();
}

bool MenuRows::stepAcrossRows(QMenuBar* from, bool forward) {
    const int index = int(bars_.indexOf(from));
    QAction* current = from->activeAction();
    if (index < 0 || index >= used_ || !current)
        return false;
    QList<QAction*> shown;
    for (QAction* action : from->actions())
        if (action->isVisible())
            shown.append(action);
    if (shown.isEmpty() || current != (forward ? shown.back() : shown.front()))
        return false;
    // From the last menu of the last row the keys go round to the first menu of the first row, as one bar
    // does.
    for (int step = 1; step <= used_; ++step) {
        QMenuBar* next = bars_[(index + (forward ? step : used_ - step)) % used_];
        QList<QAction*> candidates;
        for (QAction* action : next->actions())
            if (action->isVisible())
                candidates.append(action);
        if (candidates.isEmpty())
            continue;
        if (next == from)
            return false;
        QMenu* open = current->menu();
        const bool wasOpen = open && open->isVisible();
        if (wasOpen)
            open->hide();
        from->setActiveAction(nullptr);
        QAction* target = forward ? candidates.front() : candidates.back();
        // The bar opens the menu it is given; with no menu open before, the step only moves the
        // highlight, as it does within a row. Escape in the menu just opened closes it and leaves its
        // bar awake with the menu's caption highlighted: the bar's own state after a menu closed by key.
        next->setActiveAction(target);
        if (QMenu* opened = target->menu(); !wasOpen && opened && opened->isVisible()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(opened, &escape);
        }
        return true;
    }
    return false;
}

bool MenuRows::eventFilter(QObject* watched, QEvent* event) try {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Right || key->key() == Qt::Key_Left) &&
            key->modifiers() == Qt::NoModifier) {
            const bool forward = (key->key() == Qt::Key_Right) != (layoutDirection() == Qt::RightToLeft);
            if (auto* bar = qobject_cast<QMenuBar*>(watched); bar && stepAcrossRows(bar, forward))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

}  // namespace zitra::shell
