#pragma once

#include <QList>
#include <QString>

#include "browse/memory_rows_model.h"
#include "documents/family/document_profile.h"

class QTableView;
class QWidget;

// The columns of the loading slip window's three grids, and the pieces of the loading windows' grids and
// account boxes.
namespace zitra::loading::slip_form {

// The pallet grid of `perRow` slots, the summary and the account totals.
QList<browse::MemoryColumn> palletColumns(int perRow);
QList<browse::MemoryColumn> summaryColumns();
QList<browse::MemoryColumn> totalColumns();
// The same columns as the family's grids declare them, for the slip's member: caption, read-only, mask and
// whether the cells hold text.
std::vector<documents::GridColumn> gridColumnsOf(const QList<browse::MemoryColumn>& columns);

// A grid over the model whose cells take what their columns take.
QTableView* makeGrid(QWidget* parent, const QString& name, browse::MemoryRowsModel* model);

// Account codes are numbers; anything else is refused before it is looked up.
bool codeIsNumber(const QString& text);

}  // namespace zitra::loading::slip_form
