#pragma once

#include <QList>

class QHeaderView;
class QTableView;

namespace zitra::ui {

// The lists and pick lists show rows to choose, not cells to edit: whole-row single selection, no row
// numbers, the last column filling the width.
void makeReadOnlyRowGrid(QTableView* grid);

// Widens every shown column that would cut its caption, and each of `textColumns` that would cut the text of
// one of its rows; a column is never narrowed (a width the user chose stays when it is wide enough).
void widenColumns(QTableView* grid, const QList<int>& textColumns = {});

// Keeps a grid's columns whole as it is filled, for every grid of the program (ui::startApplication watches
// each header as it first shows): each shown column at least as wide as its heading and, where the user sizes
// it, as the longest of the values it shows among its first rows, but never wider than the grid's own width
// for a value. Never narrows a column (a width the user chose stays when it is wide enough).
void keepColumnsWhole(QHeaderView* header);

// How many rows keepColumnsWhole reads to size the columns by their values.
inline constexpr int kRowsMeasuredForWidth = 200;

}  // namespace zitra::ui
