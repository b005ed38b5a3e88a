#pragma once

class QLineEdit;

namespace zitra::ui {

// Letters typed into the field turn to capitals by Turkish rules (i to İ) as they are typed; the cursor
// stays where it was. A text set by the program is left as it is.
void typeInCapitals(QLineEdit* edit);

}  // namespace zitra::ui
