#include "code_forms/code_pick_list.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "code_forms/code_form_parts.h"
#include "code_forms/company_table.h"
#include "code_forms/rows_model.h"
#include "ui/layout_builder.h"

namespace zitra::code_forms {

namespace {

QStringList selectedColumns(const PickListDefinition& definition) {
    QStringList columns;
    for (const GridColumn& column : definition.columns) columns << column.column;
    for (const QString& column : definition.returned) {
        if (!columns.contains(column))
            columns << column;
    }
    return columns;
}

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

CodePickList::CodePickList(session::FormContext& context, PickListDefinition definition, QWidget* parent)
    : QDialog(parent), context_(context), definition_(std::move(definition)) {
    setObjectName(definition_.className);
    setWindowTitle(definition_.caption);

    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("ara"));
    search_->installEventFilter(this);
    auto* searchLabel = new QLabel(definition_.searchLabel);
    const bool hasSearch = !definition_.searchLabel.isEmpty();
    search_->setVisible(hasSearch);
    searchLabel->setVisible(hasSearch);
    connect(search_, &QLineEdit::textChanged, this, &CodePickList::search);

    model_ = new RowsModel(definition_.columns, this);
    grid_ = makeReadOnlyGrid(model_, QStringLiteral("liste"));
    grid_->setAlternatingRowColors(definition_.alternatingRows);
    grid_->installEventFilter(this);
    connect(grid_, &QTableView::doubleClicked, this, [this] { finish(PickResult::Ok); });

    ui::Column{ui::Row{searchLabel, search_}, grid_}.attachTo(this);

    if (!definition_.addFormClass.isEmpty())
        addShortcutAction(this, QStringLiteral("Ekle"), QKeySequence(Qt::Key_Insert),
                          [this] { openAddForm(); });
    setContextMenuPolicy(Qt::ActionsContextMenu);

    reload();
    (definition_.search == SearchMode::Narrow && hasSearch ? static_cast<QWidget*>(search_) : grid_)
        ->setFocus();
}

CodePickList::~CodePickList() {
    search_->removeEventFilter(this);
    grid_->removeEventFilter(this);
    // The window opened by "Ekle" goes with the list, without reading the rows of a list being destroyed.
    if (addForm_) {
        addForm_->removeEventFilter(this);
        delete addForm_.data();
    }
}

std::optional<QVariantMap> CodePickList::chosenRow() const {
    return chosen_;
}

void CodePickList::reload() {
    CompanyTable table(requireDatabase(context_), definition_.table, context_.sirketBilgileri().SIRKOD);
    model_->setRows(table.select(selectedColumns(definition_), definition_.order));
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
}

void CodePickList::search(const QString& text) {
    if (definition_.search == SearchMode::Narrow) {
        CompanyTable table(requireDatabase(context_), definition_.table, context_.sirketBilgileri().SIRKOD);
        model_->setRows(
            table.selectLike(selectedColumns(definition_), definition_.searchColumn, likePattern(text)));
        if (model_->rowCount() > 0)
            grid_->setCurrentIndex(model_->index(0, 0));
        return;
    }
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (model_->row(row).value(definition_.searchColumn).toString().startsWith(text, Qt::CaseSensitive)) {
            grid_->setCurrentIndex(model_->index(row, 0));
            return;
        }
    }
}

bool CodePickList::hasCurrentCode() const {
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() && !model_->row(current.row()).value(definition_.codeColumn).isNull();
}

bool CodePickList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == addForm_ && event->type() == QEvent::Close)
        reload();
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == search_ && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            grid_->setFocus();
            return true;
        }
        if (watched == search_ && isEnter(key)) {
            finish(hasCurrentCode() ? PickResult::Ok : PickResult::No);
            return true;
        }
        if (watched == grid_ && isEnter(key)) {
            finish(PickResult::Ok);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CodePickList::reject() {
    finish(PickResult::Cancel);
}

void CodePickList::finish(PickResult result) {
    if (result == PickResult::Ok) {
        if (!grid_->currentIndex().isValid())
            return;
        chosen_ = model_->row(grid_->currentIndex().row());
    }
    result_ = result;
    done(result == PickResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

void CodePickList::openAddForm() {
    QWidget* window = context_.forms().open(definition_.addFormClass);
    if (!window)
        return;
    // A window of its own, yet above this modal list, so it takes input while the list stays open; the list
    // reads its rows again when the window closes.
    window->setParent(this, Qt::Window);
    window->show();
    window->installEventFilter(this);
    addForm_ = window;
}

std::optional<QVariantMap> runPickList(session::FormContext& context, const PickListDefinition& definition) {
    CodePickList list(context, definition);
    list.exec();
    if (list.pickResult() != PickResult::Ok)
        return std::nullopt;
    return list.chosenRow();
}

}  // namespace zitra::code_forms
