/*
 * Clicks through a live window with simulated mouse presses, first the tabs of its tab widgets,
 * then its buttons. Any click may delete widgets, so both lists hold guarded pointers and each
 * target is tested again just before its click.
 */
#include "testing/press_walk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace zitra::testing {

namespace {

// The last test keeps out widgets of child dialogs, which findChildren returns as well.
bool pressable(const QWidget* window, const QWidget* target) {
    return target && target->isVisible() && target->isEnabled() && target->window() == window;
}

}  // namespace

int pressEveryTabAndButton(QWidget* window) {
    const QPointer<QWidget> alive(window);
    int pressed = 0;
    QList<QPointer<QTabBar>> bars;
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) bars << tabs->tabBar();
    for (const QPointer<QTabBar>& bar : std::as_const(bars)) {
        // The count is read anew on each pass, since a click may add or remove tabs.
        for (int i = 0; alive && bar && i < bar->count(); ++i) {
            if (!pressable(window, bar) || !bar->isTabEnabled(i))
                continue;
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
            QApplication::processEvents();
            ++pressed;
        }
    }
    if (!alive)
        return pressed;
    // Gathered after the tab walk, so buttons made by a tab click are included.
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) buttons << button;
    for (const QPointer<QAbstractButton>& button : std::as_const(buttons)) {
        if (!alive || !alive->isVisible())
            break;
        if (!pressable(window, button))
            continue;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        ++pressed;
    }
    return pressed;
}

}  // namespace zitra::testing
