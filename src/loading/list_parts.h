#pragma once

#include <QList>
#include <initializer_list>

#include "browse/browse_declaration.h"
#include "browse/memory_rows_model.h"

class QAbstractItemModel;
class QTableView;
class QWidget;

// The read-only grids of the vehicle-loading lists.
namespace zitra::loading {

struct ListColumn {
    const char* field;
    const char* caption;
    bool number;
    const char* mask;
};
QList<browse::MemoryColumn> listColumns(std::initializer_list<ListColumn> columns);
// The captions of the columns as a footer names them.
QList<browse::BrowseColumn> footerColumns(const QList<browse::MemoryColumn>& columns);
// A grid that shows rows to choose, not cells to edit.
QTableView* listGrid(QWidget* parent, const QString& name, QAbstractItemModel* model);

}  // namespace zitra::loading
