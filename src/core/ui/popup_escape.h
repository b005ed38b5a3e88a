#pragma once

class QObject;

namespace zitra::ui {

// Esc closes the innermost pop-up first: while a calendar, a drop-down, a completer's list or a menu is open,
// Esc goes to it and never to a command of the window under it ("Çıkış", whose key reaches into every child
// of the window, pop-ups included, and would close the window with the pop-up). The next Esc, with no pop-up
// open, is the window's again. Installed once on the application by startApplication().
void installPopupEscape(QObject* application);

}  // namespace zitra::ui
