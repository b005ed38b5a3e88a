/*
 * Keeps a code table's rows as maps and serves them to a Qt view, finding each cell by the name of
 * the column declared at that position; setRows() replaces all rows at once, and codeText()
 * formats a single code apart from the model.
 */
#include "code_forms/rows_model.h"

#include <cmath>

#include "browse/column_text.h"

namespace zitra::code_forms {

RowsModel::RowsModel(QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

void RowsModel::setRows(std::vector<QVariantMap> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int RowsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant RowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const GridColumn& column = columns_.at(index.column());
    const QVariant value = row(index.row()).value(column.column);
    if (role == Qt::EditRole)
        return value;  // numbers stay numbers in an export
    if (role == Qt::TextAlignmentRole && !column.mask.isEmpty())
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    return browse::displayText(value, column.mask);
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_.size())
        return {};
    return columns_.at(section).caption;
}

QString codeText(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        // Below 1e15 a whole double is exact and fits qlonglong: 12.0 gives "12", while 12.5, NaN
        // and infinity go on to toString().
        if (std::trunc(number) == number && std::fabs(number) < 1e15)
            return QString::number(static_cast<qlonglong>(number));
    }
    return value.toString();
}

}  // namespace zitra::code_forms
