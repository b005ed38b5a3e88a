#include "code_forms/code_form_parts.h"

#include "ui/grid_setup.h"

#include <QAbstractItemView>
#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <stdexcept>

#include "code_forms/company_table.h"
#include "db/column_widths.h"
#include "export/grid_export.h"

namespace zitra::code_forms {

db::Database& requireDatabase(const session::FormContext& context) {
    if (!context.database())
        throw std::logic_error("code window opened before the program connected");
    return *context.database();
}

void limitToColumn(QLineEdit* field, db::Database& db, const QString& table, const QString& column) {
    if (const int width = db::columnWidth(db, table, column); width > 0)
        field->setMaxLength(width);
}

QTableView* makeReadOnlyGrid(QAbstractItemModel* model, const QString& objectName) {
    auto* grid = new QTableView;
    grid->setObjectName(objectName);
    grid->setModel(model);
    ui::makeReadOnlyRowGrid(grid);
    return grid;
}

QPushButton* makeButton(const QString& text, const QString& objectName, std::function<void()> onClick) {
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    QObject::connect(button, &QPushButton::clicked, button, std::move(onClick));
    return button;
}

QAction* addShortcutAction(QWidget* window, const QString& text, const QKeySequence& key,
                           std::function<void()> onTrigger) {
    auto* action = new QAction(text, window);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(action, &QAction::triggered, window, std::move(onTrigger));
    window->addAction(action);
    return action;
}

void reopenLookup(const session::FormContext& context, const QString& datasetName) {
    if (context.lookups() && !datasetName.isEmpty())
        context.lookups()->reopen(datasetName);
}

void exportToSpreadsheet(session::FormContext& context, QTableView& grid, const QString& suggestedName) {
    QString fileName = context.fileDialogs().saveFileName(QStringLiteral("Excele Aktar"),
                                                          QStringLiteral("Excel  Tablosu (*.xlsx)"),
                                                          suggestedName + QStringLiteral(".xlsx"));
    if (fileName.isEmpty())
        return;
    if (!fileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".xlsx");
    try {
        exporting::ExportDBGridToExcel(grid, fileName);
    } catch (const std::runtime_error& error) {
        context.prompter().error(QString::fromUtf8(error.what()));
    }
}

}  // namespace zitra::code_forms
