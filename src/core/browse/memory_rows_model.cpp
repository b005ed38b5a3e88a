/*
 * Presents a caller's vector of field maps as a flat table, one map per row and one declared
 * column per field. The model holds only a reference to that vector, so the vector must outlive
 * it, and an edit or an added or removed row changes the caller's data directly. Views read
 * through data(), while setData() first asks flags() whether the cell may be edited.
 */
#include "browse/memory_rows_model.h"

#include "browse/column_text.h"

namespace zitra::browse {

MemoryRowsModel::MemoryRowsModel(std::vector<QVariantMap>& rows, QList<MemoryColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), columns_(std::move(columns)) {}

// Keeps the declared order, because the cell delegate finds its column by the model's column
// number.
QList<EditColumn> MemoryRowsModel::editColumns() const {
    QList<EditColumn> edits;
    for (const MemoryColumn& column : columns_) edits << column.edit;
    return edits;
}

int MemoryRowsModel::column(const QString& field) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_.at(i).edit.field == field)
            return i;
    return -1;
}

void MemoryRowsModel::reset() {
    // Nothing happens between the two calls: the rows have already changed, and views only need to
    // read everything again.
    beginResetModel();
    endResetModel();
}

void MemoryRowsModel::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    reset();
}

void MemoryRowsModel::appendRow(const QVariantMap& row) {
    // The new row's number is the count before the push: with 3 rows it is inserted as row 3.
    const int at = rowCount();
    beginInsertRows({}, at, at);
    rows_.push_back(row);
    endInsertRows();
}

void MemoryRowsModel::removeRow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

void MemoryRowsModel::rowChanged(int row) {
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int MemoryRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MemoryRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant MemoryRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const MemoryColumn& column = columns_.at(index.column());
    const QVariant value = rows_.at(static_cast<std::size_t>(index.row())).value(column.edit.field);
    if (role == Qt::EditRole || value.isNull())
        return value;
    if (column.edit.kind == CellKind::Text)
        return displayText(value);
    return displayText(value.toDouble(), column.mask);
}

bool MemoryRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const EditColumn& column = columns_.at(index.column()).edit;
    QVariant stored = value;
    // Blank text clears a Whole cell to null; in other number cells typedNumber() reads it as 0.
    if (column.kind == CellKind::Whole && value.toString().trimmed().isEmpty()) {
        stored = QVariant();
    } else if (column.kind != CellKind::Text) {
        const auto number = typedNumber(value.toString());
        // Text that is no number leaves the row's previous value in place.
        if (!number)
            return false;
        stored = *number;
    }
    rows_.at(static_cast<std::size_t>(index.row())).insert(column.field, stored);
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags MemoryRowsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && !readOnly_ && !columns_.at(index.column()).edit.readOnly)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant MemoryRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return columns_.at(section).caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace zitra::browse
