/*
 * Lets the user edit a company's code table directly in a grid. Rows are loaded into one vector
 * that the model reads by reference, and the row editor passes typed values to a write callback
 * that updates or inserts. Each loaded or written row also carries the key it is stored under; a
 * row without that entry is new to the database. The line below the last row is no data: moving
 * onto it appends an empty row. Database changes come before the matching change in memory.
 */
#include "code_forms/code_grid_form.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTimer>

#include "browse/row_editor.h"
#include "code_forms/code_form_parts.h"
#include "code_forms/company_table.h"
#include "code_forms/rows_model.h"
#include "db/column_widths.h"
#include "db/transaction.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::code_forms {

namespace {

// The key a row is stored under, kept in the row beside its columns; a new row has none.
const QString kStoredKey = QStringLiteral("\x01key");

// The stored rows under the declared columns, and the new-item line below them.
class CodeRowsModel : public QAbstractTableModel {
  public:
    // Keeps references only, so the vector and the definition must outlive any read through the
    // model.
    CodeRowsModel(std::vector<QVariantMap>& rows, const CodeGridDefinition& definition, QObject* parent)
        : QAbstractTableModel(parent), rows_(rows), definition_(definition) {}

    void reset() {
        beginResetModel();
        endResetModel();
    }
    // Inserting at the row count pushes the new-item line down: with three rows, the empty one
    // becomes row 3 and the line moves to row 4.
    void insertEmptyRow(int row) {
        beginInsertRows({}, row, row);
        rows_.insert(rows_.begin() + row, QVariantMap());
        endInsertRows();
    }
    // Touches memory only; the caller deletes the database row beforehand if there is one.
    void removeStoredRow(int row) {
        beginRemoveRows({}, row, row);
        rows_.erase(rows_.begin() + row);
        endRemoveRows();
    }
    // Replaces the whole map, so the values must include the stored-key entry, or the row would
    // count as new at its next write.
    void rowWritten(int row, const QVariantMap& values) {
        rows_[static_cast<std::size_t>(row)] = values;
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // The extra row is the new-item line, which has no entry in the vector; code indexing the
        // vector must exclude it first.
        return parent.isValid() ? 0 : static_cast<int>(rows_.size()) + 1;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(definition_.columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        if (index.row() == static_cast<int>(rows_.size()))
            return index.column() == 0 ? QVariant(definition_.newRowText) : QVariant();
        // Editors receive the raw value, while the display gets it formatted by codeText.
        const QVariant value =
            rows_[static_cast<std::size_t>(index.row())].value(definition_.columns.at(index.column()).column);
        return role == Qt::EditRole ? value : QVariant(codeText(value));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columnCount())
            return definition_.columns.at(section).caption;
        return QAbstractTableModel::headerData(section, orientation, role);
    }

  private:
    std::vector<QVariantMap>& rows_;
    const CodeGridDefinition& definition_;
};

CodeRowsModel* rowsModel(QAbstractTableModel* model) {
    // The cast holds because the constructor assigns nothing but a CodeRowsModel; the header knows
    // just the base class, as the model is local to this file.
    return static_cast<CodeRowsModel*>(model);
}

}  // namespace

CodeGridForm::CodeGridForm(session::FormContext& context, CodeGridDefinition definition, QWidget* parent)
    : QWidget(parent), context_(context), definition_(std::move(definition)) {
    setObjectName(definition_.className);
    setWindowTitle(definition_.caption);
    // The definition parameter has been moved from by now, so the body reads the member instead.
    db::Database& db = requireDatabase(context_);

    model_ = new CodeRowsModel(rows_, definition_, this);
    grid_ = new QTableView;
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model_);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);

    // A row is written through the shared in-place row editor: when the user leaves it, on "Kaydet" and on
    // closing; one that cannot be written keeps what was typed.
    browse::RowEditDeclaration editing;
    for (const GridFormColumn& column : definition_.columns)
        editing.columns << (column.numeric
                                ? browse::EditColumn{column.column, browse::CellKind::Whole}
                                : browse::EditColumn{column.column, browse::CellKind::Text,
                                                     db::columnWidth(db, definition_.table, column.column)});
    // The map handed out includes the stored-key entry, which is how write later tells a change
    // from an insertion. The new-item line yields an empty map.
    editing.storedRow = [this](int row) {
        return row < newItemRow() ? rows_[static_cast<std::size_t>(row)] : QVariantMap();
    };
    editing.rowEditable = [this](int row) { return row < newItemRow(); };
    editing.write = [this](const QVariantMap& stored, const QVariantMap& typed) {
        return write(stored, typed);
    };
    editing.written = [this](int row, const QVariantMap& values) {
        QVariantMap written = values;
        // Once a row is written, its remembered key must follow the new code: after 5 is changed
        // to 7, the next update or delete has to search for 7.
        written.insert(kStoredKey, values.value(definition_.keyColumn));
        rowsModel(model_)->rowWritten(row, written);
        reopenLookup(context_, definition_.lookupDataset);
    };
    editing.tell = [this](const QString& message) { context_.prompter().information(message); };
    editing.failed = [this](const QString& message) { context_.prompter().error(message); };
    editor_ = new browse::InPlaceRowEditor(grid_, std::move(editing));

    auto* deleteButton = makeButton(QStringLiteral("Kayıt Sil"), QStringLiteral("kayitSil"),
                                    [this] { removeRow(grid_->currentIndex().row()); });
    auto* editButton = makeButton(QStringLiteral("Düzenle"), QStringLiteral("duzenle"),
                                  [this] { grid_->edit(grid_->currentIndex()); });
    auto* saveButton =
        makeButton(QStringLiteral("Kaydet"), QStringLiteral("kaydet"), [this] { editor_->postPending(); });
    auto* cancelButton = makeButton(QStringLiteral("Vazgeç"), QStringLiteral("vazgec"),
                                    [this] { cancelRow(grid_->currentIndex().row()); });
    auto* refreshButton =
        makeButton(QStringLiteral("Güncele"), QStringLiteral("guncele"), [this] { reload(); });
    auto* closeButton = makeButton(QStringLiteral("Çıkış"), QStringLiteral("cikis"), [this] { close(); });

    ui::Column{ui::Row{deleteButton, editButton, saveButton, cancelButton, refreshButton, ui::st}, grid_,
               ui::Row{ui::st, closeButton}}
        .attachTo(this);

    reload();
    // The append is put off until control returns to the event loop, so the model does not gain a
    // row while the selection is still reporting its move. Comparing rows ignores moves between
    // columns of the same line.
    ui::connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current, const QModelIndex& previous) {
                    if (current.isValid() && current.row() != previous.row() && current.row() == newItemRow())
                        ui::singleShot(0, this, [this] { appendRow(); });
                });
}

CodeGridForm::~CodeGridForm() {
    // The grid and its row editor go first, while the rows they read are still here; rows leaving the grid as
    // it is taken apart are no user's edits.
    grid_->selectionModel()->disconnect(this);
    // Left to the base class destructor, the grid would be deleted after the row vector, since
    // members are destroyed before the base.
    delete grid_;
}

void CodeGridForm::closeEvent(QCloseEvent* event) {
    // The question appears only if the pending row could not be posted; refusing it keeps the
    // window open with the event ignored.
    if (!editor_->postPending() && !context_.prompter().confirm(definition_.unsavedQuestion)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

int CodeGridForm::newItemRow() const {
    return static_cast<int>(rows_.size());
}

void CodeGridForm::reload() {
    QStringList columns;
    for (const GridFormColumn& column : definition_.columns) columns << column.column;
    CompanyTable table(requireDatabase(context_), definition_.table, context_.sirketBilgileri().SIRKOD);
    rows_ = table.select(columns, definition_.order);
    // The key is copied aside because the key column itself can be edited, and the database row
    // must still be found under its former code.
    for (QVariantMap& row : rows_) row.insert(kStoredKey, row.value(definition_.keyColumn));
    rowsModel(model_)->reset();
    // Spans are tied to row numbers, so the old one is cleared before the new-item line, perhaps
    // now elsewhere, is stretched over all columns.
    grid_->clearSpans();
    grid_->setSpan(newItemRow(), 0, 1, static_cast<int>(definition_.columns.size()));
}

void CodeGridForm::appendRow() {
    // The new-item line is reached once more only after the row before it was written.
    if (grid_->currentIndex().row() != newItemRow())
        return;
    const int row = newItemRow();
    rowsModel(model_)->insertEmptyRow(row);
    grid_->clearSpans();
    grid_->setSpan(newItemRow(), 0, 1, static_cast<int>(definition_.columns.size()));
    // The insertion carried the current index down along with the new-item line, so it is set back
    // to the empty row before editing opens.
    grid_->setCurrentIndex(grid_->model()->index(row, 0));
    grid_->edit(grid_->model()->index(row, 0));
}

// Returns a message when the row is refused and nullopt when it is stored. Database errors are not
// caught here and pass to the caller.
std::optional<QString> CodeGridForm::write(const QVariantMap& stored, const QVariantMap& typed) {
    QVariantMap values;
    QVariant key;
    for (const GridFormColumn& column : definition_.columns) {
        // Testing for presence rather than content lets a cell the user emptied replace the stored
        // value.
        const QVariant given =
            typed.contains(column.column) ? typed.value(column.column) : stored.value(column.column);
        // A blank number becomes null instead of 0, so a numeric key left empty is caught by the
        // check below.
        const QVariant value = column.numeric ? (given.isNull() || given.toString().trimmed().isEmpty()
                                                     ? QVariant()
                                                     : QVariant(given.toDouble()))
                                              : QVariant(given.toString().trimmed());
        values.insert(column.column, value);
        if (column.column == definition_.keyColumn)
            key = value;
    }
    if (key.isNull())
        return definition_.missingKeyMessage;
    db::Database& db = requireDatabase(context_);
    CompanyTable table(db, definition_.table, context_.sirketBilgileri().SIRKOD);
    db::Transaction transaction(db);
    // The update searches by the remembered key, not the typed one: with 5 stored and 7 typed, row
    // 5 is found and receives code 7.
    if (stored.contains(kStoredKey))
        table.update(definition_.keyColumn, stored.value(kStoredKey), values);
    else
        table.insert(values);
    transaction.commit();
    return std::nullopt;
}

void CodeGridForm::cancelRow(int row) {
    // Without a current cell the row is -1, and the new-item line has nothing to cancel; both are
    // ignored.
    if (row < 0 || row >= newItemRow())
        return;
    editor_->discardPending();
    // A stored row stays, as the vector still holds its last written values; one never written is
    // dropped entirely.
    if (!rows_[static_cast<std::size_t>(row)].contains(kStoredKey))
        rowsModel(model_)->removeStoredRow(row);
}

void CodeGridForm::removeRow(int row) {
    if (row < 0 || row >= newItemRow())
        return;
    // Pending input is dropped first so that it is not left waiting for a row about to disappear.
    editor_->discardPending();
    const QVariantMap& stored = rows_[static_cast<std::size_t>(row)];
    // A row never written exists only in the grid, so the database and the lookup are left alone.
    if (stored.contains(kStoredKey)) {
        try {
            db::Database& db = requireDatabase(context_);
            db::Transaction transaction(db);
            CompanyTable(db, definition_.table, context_.sirketBilgileri().SIRKOD)
                .remove(definition_.keyColumn, stored.value(kStoredKey));
            transaction.commit();
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            // Returning here keeps the row in the grid when the database refuses the deletion.
            return;
        }
        reopenLookup(context_, definition_.lookupDataset);
    }
    rowsModel(model_)->removeStoredRow(row);
}

}  // namespace zitra::code_forms
