#pragma once

class QTableView;

namespace zitra::ui {

// The lists and pick lists show rows to choose, not cells to edit: whole-row single selection, no row
// numbers, the last column filling the width.
void makeReadOnlyRowGrid(QTableView* grid);

}  // namespace zitra::ui
