#include "browse/rows_model.h"

#include <QFont>

#include "export/grid_export.h"
#include "format/display_mask.h"

namespace zitra::browse {

RowsModel::RowsModel(const BrowseDeclaration& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

void RowsModel::setRows(std::vector<QVariantMap> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int RowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(list_.columns.size());
}

QVariant RowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const QVariantMap& row = rows_[static_cast<std::size_t>(index.row())];
    const BrowseColumn& column = list_.columns.at(index.column());
    if (role == Qt::DisplayRole) {
        const QVariant value = row.value(column.field);
        if (!column.mask.isEmpty() && !value.isNull())
            return format::formatMask(value.toDouble(), column.mask);
        return value.toString();
    }
    if (role == Qt::EditRole) {
        // The value behind the text: a masked column's number stays a number (a statement may hand
        // decimals over as text).
        const QVariant value = row.value(column.field);
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        return !column.mask.isEmpty() && !value.isNull() && isNumber ? QVariant(number) : value;
    }
    if ((role == Qt::FontRole || role == Qt::ForegroundRole) && list_.rowStyle) {
        const RowStyle style = list_.rowStyle(row);
        if (role == Qt::FontRole && style.bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        if (role == Qt::ForegroundRole && style.colour.isValid())
            return style.colour;
    }
    return {};
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < list_.columns.size())
        return list_.columns.at(section).caption;
    if (orientation == Qt::Horizontal && role == exporting::kDisplayMaskRole &&
        section < list_.columns.size())
        return list_.columns.at(section).mask;
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace zitra::browse
