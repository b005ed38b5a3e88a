#include "browse/column_chooser.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

namespace zitra::browse {

namespace {

int shownColumns(const QTableView& grid) {
    int shown = 0;
    for (int column = 0; column < grid.model()->columnCount(); ++column)
        if (!grid.isColumnHidden(column))
            ++shown;
    return shown;
}

// The menu's entries follow the grid's columns as they are now.
void fillMenu(QMenu* menu, QTableView* grid) {
    menu->clear();
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        const QString caption = grid->model()->headerData(column, Qt::Horizontal).toString();
        QAction* entry = menu->addAction(caption);
        entry->setObjectName(caption);
        entry->setCheckable(true);
        entry->setChecked(!grid->isColumnHidden(column));
        QObject::connect(entry, &QAction::toggled, grid, [grid, entry, column](bool shown) {
            if (!shown && shownColumns(*grid) <= 1) {
                const QSignalBlocker block(entry);
                entry->setChecked(true);
                return;
            }
            grid->setColumnHidden(column, !shown);
        });
    }
}

}  // namespace

void installColumnChooser(QTableView* grid) {
    auto* menu = new QMenu(grid);
    menu->setObjectName(QStringLiteral("kolonlar"));
    QHeaderView* header = grid->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    // Filled at once, so the entries are there before the first click as well.
    fillMenu(menu, grid);
    QObject::connect(header, &QHeaderView::customContextMenuRequested, menu, [menu, grid, header](QPoint at) {
        fillMenu(menu, grid);
        menu->popup(header->mapToGlobal(at));
    });
}

}  // namespace zitra::browse
