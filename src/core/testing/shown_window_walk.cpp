#include "testing/shown_window_walk.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>
#include <cstdio>

namespace zitra::testing {

namespace {

QList<QWidget*> topLevelShown() {
    QList<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && !widget->parentWidget() && widget->windowType() != Qt::Popup &&
            widget->windowType() != Qt::ToolTip)
            shown << widget;
    return shown;
}

// Closes and deletes every window nobody owns that was not there before: the window walked and whatever it
// opened. Closing one may close and delete others, so each is held until its turn comes.
void closeAllBut(const QList<QPointer<QWidget>>& before) {
    QList<QPointer<QWidget>> opened;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (!widget->parentWidget() && !before.contains(widget))
            opened << widget;
    for (const QPointer<QWidget>& widget : std::as_const(opened)) {
        if (!widget)
            continue;
        widget->setAttribute(Qt::WA_DeleteOnClose, false);
        widget->close();
        if (widget)
            widget->deleteLater();
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

}  // namespace

bool activate(QWidget* window) {
    if (window->isActiveWindow())
        return true;
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, 5000);
}

bool waitUntil(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    // The loop waits for the next event; the timer makes one now and then, so that the time is looked at.
    QTimer wake;
    wake.start(5);
    while (!done()) {
        if (waited.elapsed() > milliseconds)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void ShownWindowWalk::addCheck(const QString& name, WindowCheck check) {
    checks_.push_back({name, std::move(check)});
}

int ShownWindowWalk::walk(const QString& where, const std::function<void()>& open) {
    const int before = windows_;
    QList<QPointer<QWidget>> there;
    for (QWidget* widget : QApplication::topLevelWidgets()) there << widget;
    opening_ = where;
    open();
    opening_.clear();
    QApplication::processEvents();
    for (QWidget* window : topLevelShown()) {
        if (there.contains(window))
            continue;
        walkWindow(where, window);
    }
    closeAllBut(there);
    return windows_ - before;
}

void ShownWindowWalk::walkWindow(const QString& where, QWidget* window) {
    ++windows_;
    // ZITRA_WALK_TIMES=1 says how long each window took, to see where a walk spends its time.
    QElapsedTimer took;
    took.start();
    const auto timed = qScopeGuard([&] {
        if (qEnvironmentVariableIsSet("ZITRA_WALK_TIMES"))
            std::fprintf(stderr, "walked %s in %lld ms\n", qPrintable(where), took.elapsed());
    });
    const QPointer<QWidget> shown = window;
    const std::string heading = where.toStdString() + " \"" + window->windowTitle().toStdString() + "\"";
    if (!activate(window)) {
        ADD_FAILURE() << heading << ": never became the active window";
        return;
    }
    for (const Check& check : checks_) {
        if (!shown)
            break;
        activate(shown);
        const QStringList faults = check.check(shown);
        for (const QString& fault : faults)
            ADD_FAILURE() << heading << ", " << check.name.toStdString() << ": " << fault.toStdString();
    }
}

int ShownWindowWalk::WalkedDialogs::run(QDialog& dialog) {
    if (walk_.opening_.isEmpty())
        return QDialog::Rejected;
    // The pick list or form that the opening itself runs: shown as its loop would show it, walked, and
    // closed unanswered. It is kept modeless meanwhile, so that the program's closer of stray modal windows
    // leaves it to the walk.
    const QString where = walk_.opening_;
    walk_.opening_.clear();
    dialog.setWindowModality(Qt::NonModal);
    dialog.show();
    QApplication::processEvents();
    const QPointer<QDialog> shown = &dialog;
    walk_.walkWindow(where, &dialog);
    if (shown)
        shown->hide();
    return QDialog::Rejected;
}

}  // namespace zitra::testing
