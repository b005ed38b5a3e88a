#pragma once

class QObject;

namespace zitra::ui {

// Only a window manager gives the keyboard to a window that shows, and gives it back to the window under one
// that goes; without one (a kiosk, a remote X session) the keys stayed with the window behind a new one, Esc
// there reaching the main window's quit question, and no window had them after a window or a box closed
// until a click. So, with a window manager or none:
// - a window of the program that shows (opened, or shown again) is raised and made the active window: its
//   keys go to the field it put the focus on, else to its first field. A window a modal box blocks waits for
//   the box;
// - a window that goes (closed, hidden) while it had the keyboard hands it back to the one active last
//   before it that still stands, else to another that stands.
// Installed once on the application by startApplication().
void installKeyboardTaking(QObject* application);

}  // namespace zitra::ui
