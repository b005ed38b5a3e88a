#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "ui/date_box.h"

class QAbstractItemView;
class QLineEdit;
class QStandardItem;
class QStandardItemModel;

namespace zitra::session {
class Prompter;
}

namespace zitra::weighbridge {

// The gate's plates, vehicle kinds and names are kept in capitals by Turkish rules as they are typed.
void keepUpperCase(QLineEdit* edit);

// A date field of the column's name, written dd.MM.yyyy, with its calendar.
ui::DateBox* dateEdit(const char* column, session::Prompter& prompter);
// A date the window shows and the clerk never types (a slip's exit date, its delivery note's date): the same
// box, read-only, empty while the slip has none.
ui::DateBox* shownDate(const char* column);

// A stored value as the gate's windows show it: dates, times and numbers in the Turkish profile, empty for
// nothing stored.
QString gateText(const QVariant& value);

// A number typed into a gate field in the Turkish profile: 0 for an empty field, nothing for text that is no
// number.
std::optional<double> typedGateNumber(const QLineEdit* edit);

// A figure typed into a number cell of a gate grid: 0 for an empty cell, nothing for text that is no figure.
// A refused cell shows `kept` again at once, and the field's message (`caption`) is told once the cell's
// commit is over (a box opened inside it would outlive the cell's editor), the refused cell then current.
std::optional<double> takeGateCell(QStandardItem* item, const QVariant& kept, const QString& caption,
                                   session::Prompter& prompter, QAbstractItemView* grid);

// Finishes one cell of a grid row: whether it may be edited, what it keeps beside its text.
using GateCellShape = std::function<void(QStandardItem& cell, const QVariantMap& row, int column)>;

// Shows `rows` in a grid's model in place of what it held, a cell per name of `columns` with the row's value
// as gate text. The model tells its view of every row it takes (a model filled with its signals blocked
// leaves the grid empty and its cells out of reach); the cells are finished before they join the model, so a
// handler of edited cells hears nothing of the filling.
void showGateRows(QStandardItemModel* model, const std::vector<QVariantMap>& rows, const QStringList& columns,
                  const GateCellShape& shape = {});

}  // namespace zitra::weighbridge
