#include "ui/window_room.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace zitra::ui {

namespace {

// A title bar and a border all round, as wide as the window managers of the clerks' machines draw them and
// a little more.
constexpr QSize kLargestFrame(16, 40);
constexpr char kCentred[] = "zitraOpensCentred";

QSize frameOf(const QWidget& window) {
    const QSize frame = window.frameGeometry().size() - window.size();
    return frame.width() > 0 || frame.height() > 0 ? frame : kLargestFrame;
}

}  // namespace

QSize clientRoom(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return screen->availableGeometry().size() - frameOf(window);
}

void openCentred(QWidget& window) {
    window.setProperty(kCentred, true);
}

void centreIfAsked(QWidget& window) {
    if (!window.property(kCentred).toBool() || !window.screen())
        return;
    window.setProperty(kCentred, false);
    const QRect available = window.screen()->availableGeometry();
    const QSize outer = window.size() + frameOf(window);
    // move() places the frame's corner.
    window.move(available.left() + std::max(0, (available.width() - outer.width()) / 2),
                available.top() + std::max(0, (available.height() - outer.height()) / 2));
}

}  // namespace zitra::ui
