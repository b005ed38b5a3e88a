#include "testing/shown_window_walk.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "testing/x_input.h"
#include "testing/x_server.h"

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

// Counts the Esc presses that reach the window it watches.
class EscapeCount : public QObject {
  public:
    EscapeCount(QObject* parent, int* count) : QObject(parent), count_(count) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            ++*count_;
        return false;
    }

  private:
    int* count_;
};

std::string titleOf(const QWidget* window) {
    return window ? "\"" + window->windowTitle().toStdString() + "\"" : std::string("none");
}

}  // namespace

ShownWindowWalk::ShownWindowWalk() = default;
ShownWindowWalk::~ShownWindowWalk() = default;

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

void ShownWindowWalk::checkKeyboard(QWidget* under) {
    under_ = under;
    if (!keyboard_)
        keyboard_ = std::make_unique<XInput>();
    if (under)
        under->installEventFilter(new EscapeCount(under, &escapesUnder_));
}

int ShownWindowWalk::walk(const QString& where, const std::function<void()>& open, bool programWindow) {
    const int before = windows_;
    const bool keys = under_ && keyboard_ && keyboard_->isOpen() && ownDisplayFailure().isEmpty();
    QList<QPointer<QWidget>> there;
    for (QWidget* widget : QApplication::topLevelWidgets()) there << widget;
    const auto opened = [&there] {
        QList<QWidget*> shown;
        for (QWidget* window : topLevelShown())
            if (!there.contains(window))
                shown << window;
        return shown;
    };
    if (keys && !activate(under_))
        ADD_FAILURE() << where.toStdString() << ": the window under it never became the active window";
    opening_ = where;
    dialogWalked_ = false;
    open();
    opening_.clear();
    QApplication::processEvents();
    QList<QWidget*> shown = opened();
    // The keyboard is tried on the windows as they open, before the other checks change what they hold (a
    // window changed would ask whether to keep its changes as Esc closes it); then they open again for the
    // other checks.
    if (keys && !dialogWalked_ && !shown.isEmpty()) {
        checkKeyboardTaken(where, shown);
        if (!programWindow) {
            checkClosedByEscape(where, shown);
            closeAllBut(there);
            open();
            QApplication::processEvents();
            shown = opened();
        }
    }
    for (QWidget* window : std::as_const(shown)) walkWindow(where, window);
    closeAllBut(there);
    return windows_ - before;
}

void ShownWindowWalk::checkKeyboardTaken(const QString& where, const QList<QWidget*>& shown) {
    const auto taken = [this, &shown] {
        QWidget* active = QApplication::activeWindow();
        return shown.contains(active) && keyboard_->hasFocus(active->winId());
    };
    if (!waitUntil(taken, 3000)) {
        ADD_FAILURE() << where.toStdString() << ": no window it opened took the keyboard (it is with "
                      << titleOf(QApplication::activeWindow()) << ")";
        return;
    }
    const QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() != QApplication::activeWindow())
        ADD_FAILURE() << where.toStdString() << " " << titleOf(QApplication::activeWindow())
                      << ": the focus is in another window, " << titleOf(focus->window());
}

void ShownWindowWalk::checkClosedByEscape(const QString& where, const QList<QWidget*>& shown) {
    QList<QPointer<QWidget>> held;
    for (QWidget* window : shown) held << window;
    for (const QPointer<QWidget>& window : std::as_const(held)) {
        if (!window || !window->isVisible())
            continue;
        const std::string heading = where.toStdString() + " " + titleOf(window);
        // The keys go where the server sends them, which the program learns of a moment later.
        const auto hasKeys = [&] { return window && keyboard_->hasFocus(window->winId()); };
        if (!activate(window) || !waitUntil(hasKeys, 3000)) {
            ADD_FAILURE() << heading << ": never became the active window to press Esc in";
            continue;
        }
        keyboard_->press(Qt::Key_Escape);
        if (!waitUntil([&window] { return !window || !window->isVisible(); }, 3000))
            ADD_FAILURE() << heading << ": Esc did not close it";
        if (escapesUnder_ > 0)
            ADD_FAILURE() << heading << ": Esc reached the window under it";
        escapesUnder_ = 0;
    }
    const bool gone = std::none_of(held.begin(), held.end(), [](const QPointer<QWidget>& window) {
        return window && window->isVisible();
    });
    const auto underHasKeys = [this] {
        return under_ && under_->isActiveWindow() && keyboard_->hasFocus(under_->winId());
    };
    if (gone && !waitUntil(underHasKeys, 3000))
        ADD_FAILURE() << where.toStdString()
                      << ": the keyboard did not come back to the window under it (it is with "
                      << titleOf(QApplication::activeWindow()) << ")";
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
    walk_.dialogWalked_ = true;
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
