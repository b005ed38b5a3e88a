/*
 * Serves rows held in memory to the account grids and to the exports that read the same model. The
 * column list ties a position to a field name, and data() looks that field up in the row's map for
 * the role asked. Colours come from a window's own tint or from the row's mark, and the display
 * text is made separately from the value behind it. setRows replaces the whole content at once.
 */
#include "accounts/listing_model.h"

#include <QColor>
#include <QTableView>

#include "accounts/account_tracking.h"
#include "browse/column_text.h"
#include "export/grid_export.h"
#include "format/masks.h"
#include "format/number_text.h"
#include "ui/grid_setup.h"

namespace zitra::accounts {

namespace {

using format::kAmountMask;

}  // namespace

ListingModel::ListingModel(std::vector<GridColumn> columns, bool markColours, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), markColours_(markColours) {}

// The reset brackets make attached views drop their indexes into the old rows before the new ones
// are read.
void ListingModel::setRows(std::vector<QVariantMap> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// The table is flat: a valid parent is a cell, and cells have no children.
int ListingModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int ListingModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ListingModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    const GridColumn& column = columns_.at(std::size_t(section));
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(column.caption);
    // Hands the mask to the grid export, which can then format the column's numbers as the screen
    // does.
    if (role == exporting::kDisplayMaskRole && column.amount)
        return kAmountMask;
    return {};
}

QVariant ListingModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const QVariantMap& row = rows_.at(std::size_t(index.row()));
    const GridColumn& column = columns_.at(std::size_t(index.column()));
    // A set tint settles both colour roles here, so the marks below are not consulted even when it
    // returns an invalid colour.
    if (tint_ && (role == Qt::BackgroundRole || role == Qt::ForegroundRole)) {
        const QColor colour = tint_(row);
        if (!colour.isValid())
            return {};
        return role == Qt::ForegroundRole ? QColor(Qt::black) : colour;
    }
    if (markColours_ && (role == Qt::BackgroundRole || role == Qt::ForegroundRole)) {
        // A row without ISARET reads as 0 and is coloured as an ordinary movement.
        const int mark = row.value(QStringLiteral("ISARET")).toInt();
        if (mark != kOrdinaryRow && mark != kCollectionRow)
            return {};
        // The text is fixed to black because the backgrounds are light whatever the palette.
        if (role == Qt::ForegroundRole)
            return QColor(Qt::black);
        return mark == kOrdinaryRow ? QColor(250, 237, 207) : QColor(255, 255, 155);
    }
    if (role == Qt::TextAlignmentRole && column.amount)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    const QVariant value = row.value(QString::fromLatin1(column.field));
    // The value behind the text, for the spreadsheet export: a figure stays a number (a statement may
    // hand an amount over as text), a date a date.
    if (role == Qt::EditRole) {
        // An amount that can't be read as a number falls through and is returned as stored.
        if (column.amount && !value.isNull())
            if (const auto number = format::numberIn(value))
                return *number;
        return value;
    }
    if (role != Qt::DisplayRole)
        return {};
    return browse::displayText(value, column.amount ? kAmountMask : QString());
}

QTableView* makeListingGrid(const QString& name, ListingModel* model, QWidget* parent) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    ui::makeReadOnlyRowGrid(grid);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Follows setModel, as the view has no columns to hide before that. The view doesn't own the
    // model, so its owner must keep it alive.
    for (int i = 0; i < int(model->columns().size()); ++i)
        grid->setColumnHidden(i, model->columns().at(std::size_t(i)).hidden);
    return grid;
}

}  // namespace zitra::accounts
