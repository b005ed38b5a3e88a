#pragma once

#include <QList>
#include <QString>

#include "browse/memory_rows_model.h"
#include "documents/family/document_profile.h"

class QTableView;
class QWidget;

// The declarations of the loading slip windows: what differs between the two, the header boxes and the
// columns of the three grids.
namespace zitra::loading::slip_form {

struct SlipDesign {
    int perRow;
    QString className;
    QString caption;
    QString noBatchMessage;  // the batch call finding nothing
};
const SlipDesign& twoPallets();
const SlipDesign& threePallets();

// A header box typed as text: its column, caption, width and whether it is kept in upper case.
struct TextBox {
    const char* column;
    const char* caption;
    int width;
    bool upper;
};
const std::vector<TextBox>& textBoxes();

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
