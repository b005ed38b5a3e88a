#pragma once

class QComboBox;
class QLineEdit;
class QString;

namespace zitra::ui {

// Letters typed into the field turn to capitals by Turkish rules (i to İ) as they are typed; the cursor
// stays where it was. A text set by the program is left as it is.
void typeInCapitals(QLineEdit* edit);
// The same with capitals of another rule (Latin letters alone).
void typeInCapitals(QLineEdit* edit, QString (*capitals)(const QString& text));
// The same for a drop-down: the letters typed to find an item by the start of its text are capitals, so "iş"
// finds "İŞLETME"; an editable one's text turns to capitals as above.
void typeInCapitals(QComboBox* box);

}  // namespace zitra::ui
