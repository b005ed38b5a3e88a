#include "documents/family/lines_model.h"

#include "format/date_text.h"

#include <cmath>
#include <stdexcept>

#include "card_form/invalid_number.h"
#include "db/column_widths.h"
#include "documents/family/document_store.h"
#include "documents/family/line_calc.h"
#include "documents/family/line_entry.h"
#include "documents/family/rate_breakdown.h"
#include "format/display_mask.h"
#include "format/figure_text.h"
#include "format/number_text.h"

namespace zitra::documents {

namespace {

// Display masks of the line figures: prices with three decimals, amounts with two.
QString maskOf(const QString& field) {
    static const QStringList prices{"FIYATI", "DOVIZFIYATI"};
    static const QStringList amounts{"TUTAR",
                                     "KDVTUT",
                                     "ISK1TUTARI",
                                     "ISK2TUTARI",
                                     "ISK3TUTARI",
                                     "ISK4TUTARI",
                                     "ISK5TUTARI",
                                     "SATIRISKONTOSU",
                                     "TOPLAMISKONTOTUTARI",
                                     "TOPLAMSATIRTUTARI",
                                     "KDVSIZISKDUSTUTAR",
                                     "DOVIZKURU",
                                     "DOVIZTUTAR",
                                     "OTVTOPLAMI"};
    if (prices.contains(field))
        return QStringLiteral("###,##0.##0");
    if (amounts.contains(field))
        return QStringLiteral("###,##0.#0");
    return {};
}

// The mask a typed figure of the cell is read through: the money it shows, at no more decimals than shown. A
// rate is no money: it shows two decimals but takes every one typed.
QString typingMask(const GridColumn& column) {
    if (column.field == QLatin1String("DOVIZKURU"))
        return {};
    return column.mask.isEmpty() ? maskOf(column.field) : column.mask;
}

// A column of the schema's type holds text (the character and text types), not figures.
bool storesText(const QString& type) {
    const QString t = type.toLower();
    return t.contains(QLatin1String("char")) || t.contains(QLatin1String("text")) ||
           t.startsWith(QLatin1String("enum")) || t.startsWith(QLatin1String("set("));
}

}  // namespace

LinesModel::LinesModel(DocumentEditor& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor) {}

LinesModel::LinesModel(DocumentEditor& editor, const ExtraLineGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor), extraGrid_(&grid) {
    if (grid.viewOnly) {
        const auto& grids = editor.profile().extraGrids;
        for (std::size_t i = 0; i < grids.size(); ++i)
            if (&grids[i] == &grid)
                viewGrid_ = i;
        if (!viewGrid_)
            throw std::invalid_argument("a view grid the document does not declare");
        return;
    }
    const auto& tables = editor.profile().tables.extraLines;
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (tables[i].table.compare(grid.table, Qt::CaseInsensitive) == 0)
            extraTable_ = i;
    if (!extraTable_)
        throw std::invalid_argument("a grid names a line table the document does not have");
}

std::vector<DocRow>& LinesModel::rows() const {
    if (viewGrid_)
        return viewRows_;
    return extraTable_ ? editor_.extraLines(*extraTable_) : editor_.lines();
}

const std::vector<GridColumn>& LinesModel::columns() const {
    return extraGrid_ ? extraGrid_->columns : editor_.profile().gridColumns;
}

int LinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows().size());
}

int LinesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns().size());
}

const GridColumn& LinesModel::column(int index) const {
    return columns()[std::size_t(index)];
}

int LinesModel::columnOf(const QString& field) const {
    const auto& columns = this->columns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool LinesModel::isNumberColumn(int index) const {
    if (numberColumns_.empty()) {
        const QString& table = extraGrid_ ? extraGrid_->table : editor_.profile().tables.lines;
        for (const GridColumn& c : columns()) {
            // A column the table lacks (a view's, a figure worked out for the grid) shows figures.
            const QString type =
                table.isEmpty() || viewGrid_ ? QString() : db::columnType(editor_.database(), table, c.field);
            numberColumns_.push_back(!c.textCells && !c.date && !storesText(type));
        }
    }
    return numberColumns_[std::size_t(index)];
}

QVariant LinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const DocRow& line = rows()[std::size_t(index.row())];
    const GridColumn& declared = column(index.column());
    const QString& field = declared.field;
    const QVariant value = line.value(field);
    // A view's rows come from no table: their values say what they are.
    const bool number = isNumberColumn(index.column()) && (!viewGrid_ || format::holdsNumber(value));
    // A date column (a line's production or delivery date) reads as the dates of the header do.
    if (value.typeId() == QMetaType::QDate && (role == Qt::EditRole || role == Qt::DisplayRole))
        return format::formatDate(value.toDate());
    if (role == Qt::EditRole) {
        // Always text, so every cell is typed into a plain line editor; numbers with the decimal comma the
        // grid shows, without grouping, as the typed number is read back.
        if (value.isNull())
            return QString();
        return number ? format::formatFigure(value.toDouble()) : value.toString();
    }
    if (role != Qt::DisplayRole)
        return {};
    if (value.isNull() || (number && declared.zeroShownEmpty && value.toDouble() == 0))
        return QString();
    const QString mask = declared.mask.isEmpty() ? maskOf(field) : declared.mask;
    if (number && !mask.isEmpty())
        return format::formatMask(value.toDouble(), mask);
    if (number)
        return format::formatFigure(value.toDouble());
    return value.toString();
}

QVariant LinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn& c = column(section);
    return c.title.isEmpty() ? c.field : c.title;
}

Qt::ItemFlags LinesModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && !readOnly_ && !viewGrid_ && !column(index.column()).readOnly &&
        !lineTakesNoChange(index.row()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool LinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || readOnly_ || viewGrid_ || lineTakesNoChange(index.row()))
        return false;
    const int row = index.row();
    const GridColumn& c = column(index.column());
    DocRow& line = rows()[std::size_t(row)];
    // What the line holds before the cell: a cell whose figures cannot be stored leaves it as it was.
    const DocRow kept = line;
    const QString text = value.toString().trimmed();
    // A refused cell keeps what it had; its message comes once the commit is over.
    const auto refuse = [this](std::function<void()> tell) {
        later([tell = std::move(tell)] {
            tell();
            return false;
        });
        return false;
    };
    if (c.date) {
        const std::optional<QDate> date = format::parseTypedDate(text);
        if (!text.isEmpty() && !date) {
            return refuse([this, text] {
                if (onRefusedValue)
                    onRefusedValue(QStringLiteral("Geçersiz tarih: %1").arg(text));
            });
        }
        line.set(c.field, date ? QVariant(*date) : QVariant());
    } else if (isNumberColumn(index.column())) {
        if (text.isEmpty()) {
            line.set(c.field, QVariant());
        } else {
            const std::optional<double> number = format::parseNumber(text, typingMask(c));
            if (!c.wholeNumberMessage.isEmpty() && (!number || *number != std::trunc(*number))) {
                return refuse([this, message = c.wholeNumberMessage] {
                    if (onRefusedValue)
                        onRefusedValue(message);
                });
            }
            if (!number) {
                return refuse([this, caption = c.title.isEmpty() ? c.field : c.title, text] {
                    if (onInvalidNumber)
                        onInvalidNumber(caption, text);
                });
            }
            if (!extraGrid_)
                if (const auto refusal =
                        lineRateRefusal(c.field, *number, c.title.isEmpty() ? c.field : c.title)) {
                    return refuse([this, message = *refusal] {
                        if (onRefusedValue)
                            onRefusedValue(message);
                    });
                }
            line.set(c.field, *number);
        }
    } else {
        line.set(c.field, value.toString());
    }
    // A further table's cell changes the document as a line's does.
    if (extraTable_)
        editor_.markChanged();
    later([this, row, field = c.field, kept] { return finishCell(row, field, kept); });
    return true;
}

void LinesModel::later(std::function<bool()> work) {
    if (afterCommit)
        afterCommit(std::move(work));
    else
        work();
}

bool LinesModel::finishCell(int row, const QString& field, const DocRow& kept) {
    if (row >= int(rows().size()))
        return false;
    const DocumentEditor::LineResult result =
        extraTable_ ? editor_.extraLineCell(*extraTable_, row, field) : editor_.lineLookupCell(row, field);
    if (!extraGrid_) {
        DocRow& computed = rows()[std::size_t(row)];
        if (const std::optional<QString> caption = lineFigureOutOfRange(computed)) {
            computed = kept;
            editor_.mirrorLineSync(row);
            rowChanged(row);
            if (onRefusedValue)
                onRefusedValue(card_form::figureOutOfRangeMessage(*caption));
            return false;
        }
        // A rate the header's buckets cannot carry beside the document's others keeps the line as it was.
        if (const std::optional<QString> refusal =
                extraTable_ ? std::nullopt : rateLimitRefusal(rows(), std::size_t(row))) {
            rows()[std::size_t(row)] = kept;
            editor_.mirrorLineSync(row);
            rowChanged(row);
            if (onRefusedValue)
                onRefusedValue(*refusal);
            return false;
        }
    }
    // The invoice discount spread again over the other lines changed them as well.
    if (!extraTable_ && editor_.takeLinesRespread() && rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    if (result == DocumentEditor::LineResult::NoCard && onNoCard)
        onNoCard(row);
    if (result == DocumentEditor::LineResult::NoAccount && onNoAccount)
        onNoAccount(row);
    if (result == DocumentEditor::LineResult::Refused && onRefused)
        onRefused(row);
    rowChanged(row);
    if (onLineFinished)
        onLineFinished();
    return result != DocumentEditor::LineResult::Refused;
}

bool LinesModel::lineTakesNoChange(int row) const {
    return !extraGrid_ && editor_.lineTakesNoChange(row);
}

void LinesModel::reload() {
    beginResetModel();
    // A view shows the member's rows for the document as it now stands.
    if (viewGrid_) {
        QStringList fields;
        for (const GridColumn& c : extraGrid_->columns) fields << c.field;
        const auto layout = std::make_shared<const RowLayout>(fields);
        viewRows_.clear();
        for (const QVariantMap& values : editor_.viewGridRows(*viewGrid_)) {
            DocRow row(layout);
            row.copyFrom(values);
            viewRows_.push_back(std::move(row));
        }
    }
    endResetModel();
}

int LinesModel::appendLine() {
    // The table's columns are read (once a connection) before the grid is told of a row: reading them may
    // fail, and the grid must then hear of no row. With them read, adding the line cannot fail halfway.
    tableLayout(editor_.database(), editor_.profile().tables.lines);
    const int row = rowCount();
    beginInsertRows({}, row, row);
    editor_.appendLine();
    endInsertRows();
    return row;
}

int LinesModel::textWidth(int index) const {
    const GridColumn& c = column(index);
    if (c.date || viewGrid_ || isNumberColumn(index))
        return 0;
    const QString& table = extraGrid_ ? extraGrid_->table : editor_.profile().tables.lines;
    return table.isEmpty() ? 0 : db::columnWidth(editor_.database(), table, c.field);
}

void LinesModel::rowChanged(int row) {
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

}  // namespace zitra::documents
