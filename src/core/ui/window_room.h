#pragma once

#include <QSize>

class QWidget;

namespace zitra::ui {

// The room a window's inside has on its screen: the screen's available area less the window's frame. The
// frame is the window manager's and known only once it has framed the window; until then the room leaves
// space for the largest frame one gives (a title bar and borders), so that the framed window fits either way.
QSize clientRoom(const QWidget& window);

// Gives a window not yet shown the size its layout asks for, as far as the screen has room for it framed.
// Left to itself a window larger than two thirds of the screen opens at two thirds, its content scrolled
// or cut although the screen has room.
void openAsLaidOut(QWidget& window);

// Asks for the window to show centred on its screen's available area when it first shows.
void openCentred(QWidget& window);

// For the application's watch of windows showing: centres a window that asked for it, the first time.
void centreIfAsked(QWidget& window);

}  // namespace zitra::ui
