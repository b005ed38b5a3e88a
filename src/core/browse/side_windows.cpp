/*
 * Makes windows children of a list dialog while it runs and hands them back as parentless windows
 * on release. An event filter on each window reports its closing through closed_.
 */
#include "browse/side_windows.h"
#include "ui/guarded.h"

#include <QDialog>
#include <QEvent>
#include <QWidget>

namespace zitra::browse {

SideWindows::SideWindows(QDialog* list, std::function<void()> closed)
    : QObject(list), list_(list), closed_(std::move(closed)) {}

SideWindows::~SideWindows() {
    release();
}

void SideWindows::adopt(QWidget* window) {
    if (!window)
        return;
    window->setParent(list_, Qt::Window);
    window->installEventFilter(this);
    window->show();
    window->raise();
    windows_.append(window);
}

void SideWindows::release() {
    for (const QPointer<QWidget>& window : std::as_const(windows_)) {
        if (!window)
            continue;
        window->removeEventFilter(this);
        // A window that was given another parent meanwhile is left with it.
        if (window->parent() != list_)
            continue;
        // Read before setParent(), which hides the widget; only a window that was showing is shown
        // again.
        const bool visible = window->isVisible();
        window->setParent(nullptr, Qt::Window);
        if (visible)
            window->show();
    }
    windows_.clear();
}

bool SideWindows::eventFilter(QObject* watched, QEvent* event) try {
    if (event->type() == QEvent::Close && closed_)
        closed_();
    // The close event still goes on to the window.
    return QObject::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

}  // namespace zitra::browse
