#pragma once

#include <QList>

class QTableView;

namespace zitra::ui {

// The lists and pick lists show rows to choose, not cells to edit: whole-row single selection, no row
// numbers, the last column filling the width.
void makeReadOnlyRowGrid(QTableView* grid);

// Widens every shown column that would cut its caption, and each of `textColumns` that would cut the text of
// one of its rows; a column is never narrowed (a width the user chose stays when it is wide enough).
void widenColumns(QTableView* grid, const QList<int>& textColumns = {});

}  // namespace zitra::ui
