#include "browse/column_chooser.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QSet>
#include <QTableView>

#include "ui/guarded.h"

namespace zitra::browse {

namespace {

int shownColumns(const QTableView& grid) {
    int shown = 0;
    for (int column = 0; column < grid.model()->columnCount(); ++column)
        if (!grid.isColumnHidden(column))
            ++shown;
    return shown;
}

// The menu's entries follow the grid's columns as they are now, but for those the list keeps hidden.
void fillMenu(QMenu* menu, QTableView* grid, const QSet<int>& keptHidden) {
    menu->clear();
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (keptHidden.contains(column))
            continue;
        const QString caption = grid->model()->headerData(column, Qt::Horizontal).toString();
        QAction* entry = menu->addAction(caption);
        entry->setObjectName(caption);
        entry->setCheckable(true);
        entry->setChecked(!grid->isColumnHidden(column));
        ui::connect(entry, &QAction::toggled, grid, [grid, entry, column](bool shown) {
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
    // What is hidden before the user chooses is the list's own: no entry shows it.
    QSet<int> keptHidden;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        if (grid->isColumnHidden(column))
            keptHidden.insert(column);
    // Filled at once, so the entries are there before the first click as well.
    fillMenu(menu, grid, keptHidden);
    ui::connect(header, &QHeaderView::customContextMenuRequested, menu,
                [menu, grid, header, keptHidden](QPoint at) {
                    fillMenu(menu, grid, keptHidden);
                    menu->popup(header->mapToGlobal(at));
                });
}

}  // namespace zitra::browse
