#pragma once

class QObject;

namespace zitra::ui {

// Every date box of the program takes the digits typed into it however it got the focus: after a click (or a
// focus by any other way) that left no part of the date selected, the first digit typed starts the date at
// its first part, the day, as the box does when the Tab key brings the focus. Without it the digits went to
// wherever the click put the cursor (past the year, or inside a full part) and were lost. A part the user or
// the window chose before typing stays chosen. Installed once on the application by startApplication().
void installDateTyping(QObject* application);

}  // namespace zitra::ui
