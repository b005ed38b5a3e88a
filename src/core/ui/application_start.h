#pragma once

namespace zitra::ui {

// What every program of the suite (and every test and benchmark program, so they see what the programs show)
// sets up once its QApplication is made:
// - the fonts that label layouts and report templates name ("Arial", "Times New Roman", "Courier New") are
//   drawn with their metric-compatible Liberation fonts from the package list, whichever other fonts the
//   machine has (another font that fontconfig would offer for the name first), so a label or a template looks
//   the same on every machine;
// - a window opened maximised takes the screen's available geometry also where no window manager maximises
//   it (a kiosk, a remote X session, a test display);
// - the Turkish locale is the default, so calendars and day and month names read Turkish on any machine;
// - Esc closes an open drop-down list, calendar or completer before anything else (ui/popup_escape.h);
// - a window that shows takes the keyboard, and one that goes while it has it hands it back to the window
//   under it, whether a window manager runs or none (ui/window_focus.h).
// Calling it again changes nothing.
void startApplication();

}  // namespace zitra::ui
