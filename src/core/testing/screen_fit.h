#pragma once

// Whether a window, as it first shows on the screen it is on, is in the state it declares and can be used
// there: its minimum size within the screen's available area, every button and field it shows inside that
// area (one inside a scrolled area counts as inside when the area is), and no caption cut by its widget, the
// text measured with the widget's own font, so the check holds whatever fonts the machine has.

#include <QSet>
#include <QString>
#include <QStringList>

class QLineEdit;
class QTableView;
class QWidget;

namespace zitra::testing {

// The windows that open maximised, one class a line ("#" starts a comment), read from the file of that name
// beside the form registry's declarations in the source tree.
QSet<QString> maximisedWindows();

// What is wrong with the shown window, one line a fault; empty when nothing is.
QStringList screenFitFaults(QWidget* window, bool maximised);

// The width `text` needs beyond the room the field gives its text (its frame and margins taken off), measured
// with the field's own font; 0 when the field shows it whole.
int textShortfall(const QLineEdit* field, const QString& text);

// The shown cells of a grid's first `rows` rows whose text its column or row cuts, as its delegate measures
// the cell ("row, column: text needs W x H in w x h"); empty when every one shows whole.
QStringList cutCells(const QTableView* grid, int rows = 50);

// Where a window shown on a real screen stands against the screen's available area: one that opens maximised
// (`maximised`, or in that state) fills it exactly (with its frame, where a window manager gives one), any
// other lies within it, frame and all. One line a fault; empty when it stands right.
QStringList screenAreaFaults(QWidget* window, bool maximised);

}  // namespace zitra::testing
