#include "code_forms/code_grid_form.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include "browse/row_editor.h"
#include "code_forms/code_form_parts.h"
#include "code_forms/company_table.h"
#include "code_forms/rows_model.h"
#include "db/transaction.h"
#include "ui/layout_builder.h"

namespace zitra::code_forms {

namespace {

constexpr int kStoredKeyRole = Qt::UserRole + 1;  // the key the row is stored under; none for a new row
constexpr int kDirtyRole = Qt::UserRole + 2;

}  // namespace

CodeGridForm::CodeGridForm(session::FormContext& context, CodeGridDefinition definition, QWidget* parent)
    : QWidget(parent), context_(context), definition_(std::move(definition)) {
    setObjectName(definition_.className);
    setWindowTitle(definition_.caption);
    db::Database& db = requireDatabase(context_);

    model_ = new QStandardItemModel(this);
    grid_ = new QTableView;
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model_);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    QList<browse::EditColumn> cells;
    for (const GridFormColumn& column : definition_.columns)
        cells << (column.numeric ? browse::EditColumn{column.column, browse::CellKind::Whole}
                                 : browse::EditColumn{column.column, browse::CellKind::Text,
                                                      columnWidth(db, definition_.table, column.column)});
    grid_->setItemDelegate(browse::makeCellDelegate(cells, nullptr, grid_));

    connect(model_, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (!loading_ && item->row() != newItemRow()) {
            const QScopedValueRollback guard(loading_, true);
            model_->item(item->row(), 0)->setData(true, kDirtyRole);
        }
    });

    auto* deleteButton = makeButton(QStringLiteral("Kayıt Sil"), QStringLiteral("kayitSil"),
                                    [this] { removeRow(grid_->currentIndex().row()); });
    auto* editButton = makeButton(QStringLiteral("Düzenle"), QStringLiteral("duzenle"),
                                  [this] { grid_->edit(grid_->currentIndex()); });
    auto* saveButton = makeButton(QStringLiteral("Kaydet"), QStringLiteral("kaydet"),
                                  [this] { post(grid_->currentIndex().row()); });
    auto* cancelButton = makeButton(QStringLiteral("Vazgeç"), QStringLiteral("vazgec"),
                                    [this] { cancelRow(grid_->currentIndex().row()); });
    auto* refreshButton =
        makeButton(QStringLiteral("Güncele"), QStringLiteral("guncele"), [this] { reload(); });
    auto* closeButton = makeButton(QStringLiteral("Çıkış"), QStringLiteral("cikis"), [this] { close(); });

    ui::Column{ui::Row{deleteButton, editButton, saveButton, cancelButton, refreshButton, ui::st}, grid_,
               ui::Row{ui::st, closeButton}}
        .attachTo(this);

    reload();
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (loading_ || current.row() == previous.row())
                    return;
                if (previous.isValid())
                    rowLeft(previous.row());
                if (current.isValid() && current.row() == newItemRow())
                    QTimer::singleShot(0, this, [this] { appendRow(); });
            });
}

CodeGridForm::~CodeGridForm() {
    // Rows changing while the grid is taken apart are no user's edits.
    grid_->selectionModel()->disconnect(this);
    model_->disconnect(this);
}

void CodeGridForm::closeEvent(QCloseEvent* event) {
    commitOpenEditor();
    bool allWritten = true;
    for (int row = 0; row < newItemRow(); ++row) {
        if (model_->item(row, 0)->data(kDirtyRole).toBool() && !post(row))
            allWritten = false;
    }
    if (!allWritten && !context_.prompter().confirm(definition_.unsavedQuestion)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void CodeGridForm::commitOpenEditor() {
    browse::commitOpenCellEditor(grid_);
}

int CodeGridForm::newItemRow() const {
    return model_->rowCount() - 1;
}

std::optional<QVariant> CodeGridForm::keyOf(int row) const {
    const QVariant key = model_->item(row, 0)->data(kStoredKeyRole);
    if (!key.isValid())
        return std::nullopt;
    return key;
}

void CodeGridForm::reload() {
    const QScopedValueRollback guard(loading_, true);
    model_->clear();
    QStringList captions;
    QStringList columns;
    for (const GridFormColumn& column : definition_.columns) {
        captions << column.caption;
        columns << column.column;
    }
    model_->setHorizontalHeaderLabels(captions);
    CompanyTable table(requireDatabase(context_), definition_.table, context_.sirketBilgileri().SIRKOD);
    for (const QVariantMap& row : table.select(columns, definition_.order)) {
        QList<QStandardItem*> items;
        for (const QString& column : columns) items << new QStandardItem(codeText(row.value(column)));
        items.first()->setData(row.value(definition_.keyColumn), kStoredKeyRole);
        model_->appendRow(items);
    }
    auto* newItem = new QStandardItem(definition_.newRowText);
    newItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    model_->appendRow(newItem);
    grid_->clearSpans();
    grid_->setSpan(newItemRow(), 0, 1, static_cast<int>(definition_.columns.size()));
}

void CodeGridForm::appendRow() {
    const int row = newItemRow();
    {
        const QScopedValueRollback guard(loading_, true);
        QList<QStandardItem*> items;
        for (qsizetype i = 0; i < definition_.columns.size(); ++i) items << new QStandardItem;
        model_->insertRow(row, items);
        grid_->clearSpans();
        grid_->setSpan(newItemRow(), 0, 1, static_cast<int>(definition_.columns.size()));
        grid_->setCurrentIndex(model_->index(row, 0));
    }
    grid_->edit(model_->index(row, 0));
}

void CodeGridForm::rowLeft(int previousRow) {
    if (previousRow < 0 || previousRow >= newItemRow())
        return;
    if (!model_->item(previousRow, 0)->data(kDirtyRole).toBool())
        return;
    if (!post(previousRow))
        QTimer::singleShot(0, this,
                           [this, previousRow] { grid_->setCurrentIndex(model_->index(previousRow, 0)); });
}

bool CodeGridForm::post(int row) {
    if (row < 0 || row >= newItemRow())
        return false;
    QVariantMap values;
    QVariant key;
    for (int i = 0; i < definition_.columns.size(); ++i) {
        const GridFormColumn& column = definition_.columns.at(i);
        const QString text = model_->item(row, i)->text().trimmed();
        const QVariant value =
            column.numeric ? (text.isEmpty() ? QVariant() : QVariant(text.toDouble())) : QVariant(text);
        values.insert(column.column, value);
        if (column.column == definition_.keyColumn)
            key = value;
    }
    if (key.isNull()) {
        context_.prompter().information(definition_.missingKeyMessage);
        grid_->setCurrentIndex(model_->index(row, 0));
        return false;
    }
    try {
        db::Database& db = requireDatabase(context_);
        CompanyTable table(db, definition_.table, context_.sirketBilgileri().SIRKOD);
        db::Transaction transaction(db);
        if (const auto stored = keyOf(row))
            table.update(definition_.keyColumn, *stored, values);
        else
            table.insert(values);
        transaction.commit();
    } catch (const db::DbError& error) {
        context_.prompter().error(error.message());
        return false;
    }
    const QScopedValueRollback guard(loading_, true);
    model_->item(row, 0)->setData(key, kStoredKeyRole);
    model_->item(row, 0)->setData(false, kDirtyRole);
    reopenLookup(context_, definition_.lookupDataset);
    return true;
}

void CodeGridForm::cancelRow(int row) {
    if (row < 0 || row >= newItemRow())
        return;
    if (keyOf(row)) {
        reload();
        return;
    }
    const QScopedValueRollback guard(loading_, true);
    model_->removeRow(row);
}

void CodeGridForm::removeRow(int row) {
    if (row < 0 || row >= newItemRow())
        return;
    if (const auto stored = keyOf(row)) {
        try {
            db::Database& db = requireDatabase(context_);
            db::Transaction transaction(db);
            CompanyTable(db, definition_.table, context_.sirketBilgileri().SIRKOD)
                .remove(definition_.keyColumn, *stored);
            transaction.commit();
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            return;
        }
        reopenLookup(context_, definition_.lookupDataset);
    }
    const QScopedValueRollback guard(loading_, true);
    model_->removeRow(row);
}

}  // namespace zitra::code_forms
