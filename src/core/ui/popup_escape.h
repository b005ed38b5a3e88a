#pragma once

class QObject;

namespace zitra::ui {

// Esc closes the innermost pop-up first: while a drop-down list, a calendar or a completer's list stands, Esc
// goes to it and to nothing else. Without it Qt let the window's own Esc (its "Çıkış") take the same key once
// the pop-up had closed itself, and the window closed with the list. Installed once on the application by
// startApplication().
void installPopupEscape(QObject* application);

}  // namespace zitra::ui
