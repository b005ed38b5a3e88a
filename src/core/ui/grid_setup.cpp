#include "ui/grid_setup.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>

#include "ui/guarded.h"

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

namespace {

constexpr char kColumnsWatched[] = "zitraColumnsWatched";
constexpr char kColumnsPending[] = "zitraColumnsPending";

// The width a cell's text takes in the grid's font (or its own), with the cell's margins and grid line.
int valueWidth(const QAbstractItemView& view, const QModelIndex& index, int padding) {
    const QVariant value = index.data(Qt::DisplayRole);
    if (!value.isValid())
        return 0;
    QString text = value.toString();
    if (auto* delegate = qobject_cast<const QStyledItemDelegate*>(view.itemDelegateForIndex(index)))
        text = delegate->displayText(value, view.locale());
    if (text.isEmpty())
        return 0;
    const QVariant own = index.data(Qt::FontRole);
    const QFontMetrics metrics(own.isValid() ? own.value<QFont>().resolve(view.font()) : view.font());
    int widest = 0;
    for (const QString& line : text.split(u'\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest + padding;
}

void widenToHeadingsAndValues(QHeaderView* header) {
    auto* view = qobject_cast<QAbstractItemView*>(header->parentWidget());
    const QAbstractItemModel* model = header->model();
    const int rows = view && model ? std::min(model->rowCount(view->rootIndex()), kRowsMeasuredForWidth) : 0;
    // The item's text margins on either side (QCommonStyle: the focus frame's margin and one pixel), the
    // grid's line, and the pixel a text's fractional width is rounded up by where it is laid out.
    const int padding =
        view ? 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 2 : 0;
    const int room = view ? view->viewport()->width() : 0;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
            continue;
        int needed = header->sectionSizeHint(section);
        // A column that sizes itself (to its contents, or stretched) is measured by its header.
        if (header->sectionResizeMode(section) == QHeaderView::Interactive) {
            int longest = 0;
            for (int row = 0; row < rows; ++row)
                longest = std::max(longest,
                                   valueWidth(*view, model->index(row, section, view->rootIndex()), padding));
            needed = std::max(needed, room > 0 ? std::min(longest, room) : longest);
        }
        if (header->sectionSize(section) < needed)
            header->resizeSection(section, needed);
    }
}

void keepWhole(QHeaderView* header) {
    header->setProperty(kColumnsPending, false);
    if (header->orientation() == Qt::Horizontal)
        widenToHeadingsAndValues(header);
}

// Once for all that changed since the grid last drew: a grid filled row by row is measured when it is full.
void keepWholeSoon(QHeaderView* header) {
    if (header->property(kColumnsPending).toBool())
        return;
    header->setProperty(kColumnsPending, true);
    ui::singleShot(0, header, [header] { keepWhole(header); });
}

}  // namespace

void keepColumnsWhole(QHeaderView* header) {
    if (header->orientation() != Qt::Horizontal || header->property(kColumnsWatched).toBool())
        return;
    header->setProperty(kColumnsWatched, true);
    keepWhole(header);
    const auto later = [header] { keepWholeSoon(header); };
    ui::connect(header, &QHeaderView::sectionCountChanged, header, later);
    if (const QAbstractItemModel* model = header->model()) {
        ui::connect(model, &QAbstractItemModel::headerDataChanged, header, later);
        ui::connect(model, &QAbstractItemModel::modelReset, header, later);
        ui::connect(model, &QAbstractItemModel::layoutChanged, header, later);
        ui::connect(model, &QAbstractItemModel::rowsInserted, header, later);
        ui::connect(model, &QAbstractItemModel::dataChanged, header, later);
    }
}

}  // namespace zitra::ui
