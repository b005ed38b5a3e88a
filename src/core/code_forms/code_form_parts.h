#pragma once

#include <QString>
#include <functional>

#include "db/database.h"
#include "session/form_context.h"

class QAbstractItemModel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace zitra::code_forms {

// The pieces every code window is made of, so the frames only arrange them.

// The run's connection; a code window cannot open before the program has connected.
db::Database& requireDatabase(const session::FormContext& context);
// The field takes no more characters than the column holds.
void limitToColumn(QLineEdit* field, db::Database& db, const QString& table, const QString& column);
QTableView* makeReadOnlyGrid(QAbstractItemModel* model, const QString& objectName);
QPushButton* makeButton(const QString& text, const QString& objectName, std::function<void()> onClick);
// Other windows bound to the data module's lookup see the change.
void reopenLookup(const session::FormContext& context, const QString& datasetName);
// "Excele Aktar": asks for a file name (offering `suggestedName`) and writes every row of the grid.
void exportToSpreadsheet(session::FormContext& context, QTableView& grid, const QString& suggestedName);

}  // namespace zitra::code_forms
