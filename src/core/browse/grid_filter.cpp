/*
 * Filters a grid through a proxy model laid between the grid and its own model. Typed text is cut
 * into folded words, and a source row stays when its display texts hold them all. Once the filter
 * is installed, grid->model() is the proxy, so a row number of the grid has to be mapped before it
 * is used on the source model; the two row helpers do that.
 */
#include "browse/grid_filter.h"

#include <QLineEdit>
#include <QTableView>

#include "browse/name_search.h"
#include "ui/guarded.h"

namespace zitra::browse {

namespace {

QString folded(const QString& text) {
    return searchFold(text);
}

}  // namespace

void GridFilter::setTyped(const QString& typed) {
    words_.clear();
    for (const QString& word : typed.split(QLatin1Char(' '), Qt::SkipEmptyParts)) words_ << folded(word);
    invalidateRowsFilter();
}

// One change of the filter can remove and insert several runs of rows, so `changed` may run more
// than once for it and must bear being repeated. The connections end with `context`.
void GridFilter::whenShownRowsChange(QObject* context, std::function<void()> changed) {
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        ui::connect(this, signal, context, [changed] { changed(); });
    ui::connect(this, &QAbstractItemModel::modelReset, context, [changed] { changed(); });
    ui::connect(this, &QAbstractItemModel::layoutChanged, context, [changed] { changed(); });
}

bool GridFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (words_.isEmpty())
        return true;
    QStringList cells;
    const QAbstractItemModel* model = sourceModel();
    for (int column = 0; column < model->columnCount(sourceParent); ++column)
        cells << model->index(sourceRow, column, sourceParent).data(Qt::DisplayRole).toString();
    // The line break between cells keeps the end of one and the start of the next from reading as
    // one word.
    const QString shown = folded(cells.join(QLatin1Char('\n')));
    for (const QString& word : words_)
        if (!shown.contains(word))
            return false;
    return true;
}

GridFilter* installGridFilter(QTableView* grid, QLineEdit* edit) {
    auto* filter = new GridFilter(grid);
    // The grid must have its model before this runs. setModel() then gives the grid a new
    // selection model, so connections to selectionModel() belong after the installation.
    filter->setSourceModel(grid->model());
    grid->setModel(filter);
    if (edit->objectName().isEmpty())
        edit->setObjectName(QStringLiteral("filtre"));
    ui::connect(edit, &QLineEdit::textChanged, filter,
                [filter](const QString& typed) { filter->setTyped(typed); });
    return filter;
}

int currentSourceRow(const QTableView* grid) {
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid())
        return -1;
    // Undoes one proxy only: the row returned belongs to that proxy's direct source. A grid
    // without a proxy gives its own row.
    if (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(grid->model()))
        return proxy->mapToSource(current).row();
    return current.row();
}

QList<int> shownSourceRows(const QTableView* grid) {
    QList<int> rows;
    const QAbstractItemModel* model = grid->model();
    const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model);
    for (int row = 0; row < model->rowCount(); ++row)
        rows << (proxy ? proxy->mapToSource(model->index(row, 0)).row() : row);
    return rows;
}

}  // namespace zitra::browse
