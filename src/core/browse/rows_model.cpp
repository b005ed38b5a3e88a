/*
 * Keeps one run of a result's rows in rows_ and serves it to a grid as text, values, pictures and
 * styles. The run starts at the result's top and grows downward through source_, or starts at its
 * end and grows upward through fromEnd_; setting one clears the other and marks that other
 * direction as finished. The number of rows held doubles as the offset of the next page, so rows_
 * must stay unbroken.
 */
#include "browse/rows_model.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QWidget>
#include <exception>

#include "browse/column_text.h"
#include "export/grid_export.h"

namespace zitra::browse {

namespace {

// The side, in pixels, a picture column's pictures are shown within.
constexpr int kPictureSize = 48;

}  // namespace

// Only a reference to the declaration is kept, so it must outlive the model.
RowsModel::RowsModel(const BrowseDeclaration& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

void RowsModel::setRows(std::vector<QVariantMap> rows) {
    beginResetModel();
    source_ = {};
    fromEnd_ = {};
    complete_ = true;
    completeBefore_ = true;
    rows_ = std::move(rows);
    endResetModel();
}

void RowsModel::setSource(PageSource source) {
    // The page is read before the reset begins: if the read throws, the model still holds its
    // former rows and source.
    std::vector<QVariantMap> first = source(0, kFirstPage);
    beginResetModel();
    source_ = std::move(source);
    fromEnd_ = {};
    // A page shorter than asked marks the end. A result of exactly 100 rows stays open until the
    // next read brings none.
    complete_ = first.size() < static_cast<std::size_t>(kFirstPage);
    completeBefore_ = true;
    rows_ = std::move(first);
    endResetModel();
}

void RowsModel::setSourceFromEnd(PageSource fromEnd) {
    std::vector<QVariantMap> last = fromEnd(0, kFirstPage);
    beginResetModel();
    source_ = {};
    fromEnd_ = std::move(fromEnd);
    complete_ = true;
    completeBefore_ = last.size() < static_cast<std::size_t>(kFirstPage);
    // The page came last row first; walking it backwards lists it in the result's order.
    rows_.assign(std::make_move_iterator(last.rbegin()), std::make_move_iterator(last.rend()));
    endResetModel();
}

int RowsModel::prepend(std::vector<QVariantMap> lastFirst, int asked) {
    completeBefore_ = asked == 0 || lastFirst.size() < static_cast<std::size_t>(asked);
    if (lastFirst.empty())
        return 0;
    const int count = static_cast<int>(lastFirst.size());
    beginInsertRows({}, 0, count - 1);
    rows_.insert(rows_.begin(), std::make_move_iterator(lastFirst.rbegin()),
                 std::make_move_iterator(lastFirst.rend()));
    endInsertRows();
    // Rows listed before now sit this many places lower, which a caller holding row numbers has to
    // add.
    return count;
}

int RowsModel::fetchEarlier() {
    if (completeBefore_)
        return 0;
    // The rows held are the result's tail: with 100 of them this skips 100 from the end and asks
    // for the 200 before those.
    return prepend(fromEnd_(static_cast<int>(rows_.size()), kNextPage), kNextPage);
}

void RowsModel::append(std::vector<QVariantMap> page, int asked) {
    // Set ahead of the empty return, since an empty page must also end the loop in fetchThrough().
    complete_ = asked == 0 || page.size() < static_cast<std::size_t>(asked);
    if (page.empty())
        return;
    const int first = static_cast<int>(rows_.size());
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    endInsertRows();
}

void RowsModel::fetchThrough(int row) {
    // In a long result with 100 rows held, asking for row 350 reads 200 at offset 100 and 200 at
    // offset 300, leaving 500.
    while (!complete_ && row >= static_cast<int>(rows_.size()))
        append(source_(static_cast<int>(rows_.size()), kNextPage), kNextPage);
}

void RowsModel::fetchAll() {
    if (!complete_)
        append(source_(static_cast<int>(rows_.size()), 0), 0);
    // At most one of the two reads runs, as no setter leaves both directions open.
    if (!completeBefore_)
        prepend(fromEnd_(static_cast<int>(rows_.size()), 0), 0);
}

void RowsModel::replaceRow(int row, QVariantMap values) {
    if (row < 0 || row >= rowCount())
        return;
    rows_[static_cast<std::size_t>(row)] = std::move(values);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

bool RowsModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !complete_;
}

void RowsModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    // The grid asks for the next page from its own event handling, where no error may pass: the list then
    // ends where it is, and whatever needs every row reads the rest again through fetchAll().
    try {
        // A read that throws leaves rows_ and complete_ as they were, so a later call asks for the
        // same offset again.
        append(source_(static_cast<int>(rows_.size()), kNextPage), kNextPage);
    } catch (const std::exception& error) {
        qWarning("reading the next rows of a list failed: %s", error.what());
    }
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
    if (column.picture) {
        if (role != Qt::DecorationRole)
            return {};
        QImage picture;
        // Empty or undecodable bytes leave the cell without a picture.
        if (!picture.loadFromData(row.value(column.field).toByteArray()))
            return {};
        return picture.scaled(kPictureSize, kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (role == Qt::DisplayRole) {
        return columnText(column, row.value(column.field));
    }
    if (role == Qt::EditRole) {
        // The value behind the text: a masked column's number stays a number (a statement may hand
        // decimals over as text).
        const QVariant value = row.value(column.field);
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        // Under a mask the text "12.50" is given as the number 12.5; a null stays null instead of
        // turning into 0.
        return !column.mask.isEmpty() && !value.isNull() && isNumber ? QVariant(number) : value;
    }
    if ((role == Qt::FontRole || role == Qt::ForegroundRole || role == Qt::BackgroundRole) &&
        (list_.rowStyle || list_.bandedRows || column.background.isValid())) {
        // The row's own background wins over the column's, and the banding fills in only where
        // neither is set.
        RowStyle style = list_.rowStyle ? list_.rowStyle(row) : RowStyle{};
        if (!style.background.isValid())
            style.background = column.background;
        if (!style.background.isValid() && list_.bandedRows)
            style.background =
                index.row() % 2 == 0 ? QApplication::palette().color(QPalette::Button) : QColor(Qt::white);
        if (role == Qt::BackgroundRole)
            return style.background.isValid() ? QVariant(style.background) : QVariant();
        // A cell with a background but no text colour gets black, as the palette's own text colour
        // may be light.
        if (role == Qt::ForegroundRole && !style.colour.isValid() && style.background.isValid())
            return QColor(Qt::black);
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
    // A column declared without a heading is headed by its field's name: no column stands unnamed.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < list_.columns.size()) {
        const BrowseColumn& column = list_.columns.at(section);
        return column.caption.isEmpty() ? column.field : column.caption;
    }
    if (orientation == Qt::Horizontal && role == exporting::kDisplayMaskRole &&
        section < list_.columns.size())
        return list_.columns.at(section).mask;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void hideWhileMembersLive(QWidget* window) {
    window->hide();
}

}  // namespace zitra::browse
