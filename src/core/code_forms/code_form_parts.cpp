/*
 * Holds the helpers the code windows are assembled from: the checked database connection,
 * column-bound text limits, a read-only grid, buttons, lookup refresh and spreadsheet export. They
 * keep no state, so each call works only on its arguments.
 */
#include "code_forms/code_form_parts.h"

#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/text_limit.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <stdexcept>

#include "code_forms/company_table.h"
#include "db/column_widths.h"
#include "export/export_question.h"

namespace zitra::code_forms {

db::Database& requireDatabase(const session::FormContext& context) {
    // Throwing here lets callers use the returned reference without testing for a missing
    // connection.
    if (!context.database())
        throw std::logic_error("code window opened before the program connected");
    return *context.database();
}

void limitToColumn(QLineEdit* field, db::Database& db, const QString& table, const QString& column) {
    ui::limitTextLength(field, db::columnWidth(db, table, column));
}

QTableView* makeReadOnlyGrid(QAbstractItemModel* model, const QString& objectName) {
    // The grid starts without a parent, and setting a model does not transfer ownership of it; the
    // caller must place the grid and keep the model alive.
    auto* grid = new QTableView;
    grid->setObjectName(objectName);
    grid->setModel(model);
    ui::makeReadOnlyRowGrid(grid);
    return grid;
}

QPushButton* makeButton(const QString& text, const QString& objectName, std::function<void()> onClick) {
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    ui::connect(button, &QPushButton::clicked, button, std::move(onClick));
    return button;
}

void reopenLookup(const session::FormContext& context, const QString& datasetName) {
    // An empty dataset name means the table has no lookup to refresh, so nothing happens.
    if (context.lookups() && !datasetName.isEmpty())
        context.lookups()->reopen(datasetName);
}

void exportToSpreadsheet(session::FormContext& context, QTableView& grid, const QString& suggestedName) {
    exporting::exportGridAsked(context, grid, {suggestedName});
}

}  // namespace zitra::code_forms
