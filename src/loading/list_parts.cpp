/*
 * Turns short column declarations into what the grid and its footer need, so both come from one
 * list and keep the same order. listColumns runs first, footerColumns derives from its result, and
 * listGrid shows the model.
 */
#include "loading/list_parts.h"

#include <QTableView>

#include "ui/grid_setup.h"

namespace zitra::loading {

QList<browse::MemoryColumn> listColumns(std::initializer_list<ListColumn> columns) {
    QList<browse::MemoryColumn> out;
    // Names, captions and masks are read as UTF-8; a null mask becomes an empty string.
    for (const ListColumn& c : columns)
        out.push_back({{QString::fromUtf8(c.field),
                        c.number ? browse::CellKind::Decimal : browse::CellKind::Text, 0, true},
                       QString::fromUtf8(c.caption),
                       QString::fromUtf8(c.mask)});
    return out;
}

QList<browse::BrowseColumn> footerColumns(const QList<browse::MemoryColumn>& columns) {
    QList<browse::BrowseColumn> out;
    for (const browse::MemoryColumn& c : columns) out.push_back({c.edit.field, c.caption, c.mask});
    return out;
}

QTableView* listGrid(QWidget* parent, const QString& name, QAbstractItemModel* model) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    // The view does not take ownership of the model, which must be kept alive by the caller; the
    // grid itself belongs to parent.
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::makeReadOnlyRowGrid(grid);
    return grid;
}

}  // namespace zitra::loading
