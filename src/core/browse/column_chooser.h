#pragma once

class QTableView;

namespace zitra::browse {

// The user hides and shows a grid's columns from a menu on its header ("kolonlar": one ticked entry per
// column, named by its caption). The last column shown stays. The grid's layout file keeps what is hidden.
// Columns hidden when it is installed (the list's declaration hides them) have no entry.
void installColumnChooser(QTableView* grid);

}  // namespace zitra::browse
