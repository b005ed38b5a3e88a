#include "ui/grid_setup.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace zitra::ui {

void makeReadOnlyRowGrid(QTableView* grid) {
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
}

void widenColumns(QTableView* grid, const QList<int>& textColumns) {
    QHeaderView* header = grid->horizontalHeader();
    const QAbstractItemView* view = grid;  // the table view keeps its override of the measure protected
    for (int column = 0; column < header->count(); ++column) {
        if (grid->isColumnHidden(column))
            continue;
        int needed = header->sectionSizeHint(column);
        if (textColumns.contains(column))
            needed = std::max(needed, view->sizeHintForColumn(column));
        if (header->sectionSize(column) < needed)
            header->resizeSection(column, needed);
    }
}

}  // namespace zitra::ui
