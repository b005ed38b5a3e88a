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

void openAsLaidOut(QWidget& window) {
    window.resize(window.sizeHint().boundedTo(clientRoom(window)).expandedTo(window.minimumSizeHint()));
}

void openCentred(QWidget& window) {
    window.setProperty(kCentred, true);
}

void centreIfAsked(QWidget& window) {
    if (!window.property(kCentred).toBool() || !window.screen())
        return;
    window.setProperty(kCentred, false);
    const QRect available = window.screen()->availableGeometry();
    // The window is placed as it first shows, before a window manager frames it: what is placed is its
    // inside, and a frame comes around it later (a title bar above, borders on the sides and below). The
    // inside is centred with the largest frame about it.
    const QSize frame = frameOf(window);
    const int border = frame.width() / 2;
    const QSize outer = window.size() + frame;
    window.move(
        available.left() + border + std::max(0, (available.width() - outer.width()) / 2),
        available.top() + frame.height() - border + std::max(0, (available.height() - outer.height()) / 2));
}

}  // namespace zitra::ui
