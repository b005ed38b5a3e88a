#include "ui/grid_setup.h"

#include <QHeaderView>
#include <QTableView>

namespace zitra::ui {

void makeReadOnlyRowGrid(QTableView* grid) {
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
}

}  // namespace zitra::ui
