#include "shell/pinned_sub_window.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QTimer>

#include "ui/guarded.h"

namespace zitra::shell {

PinnedSubWindow::PinnedSubWindow(QWidget* content)
    : QMdiSubWindow(nullptr, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(content->objectName() + QStringLiteral("Cerceve"));
    setWidget(content);
    setWindowTitle(content->windowTitle());
    // The system menu carries the close, minimise and restore commands and their short-cuts.
    setSystemMenu(nullptr);
    ui::connect(this, &QMdiSubWindow::aboutToActivate, this, [this] { maximiseLater(); });
}

void PinnedSubWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void PinnedSubWindow::changeEvent(QEvent* event) {
    QMdiSubWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !isMaximized())
        maximiseLater();
}

// Not from inside the state change or activation that asked for it: the frame finishes that first.
void PinnedSubWindow::maximiseLater() {
    ui::singleShot(0, this, [this] {
        if (!isMaximized())
            showMaximized();
    });
}

PinnedSubWindow* addPinnedSubWindow(QMdiArea& area, QWidget* content) {
    auto* frame = new PinnedSubWindow(content);
    area.addSubWindow(frame);
    frame->showMaximized();
    return frame;
}

}  // namespace zitra::shell
