/*
 * Builds the grids, buttons and menu entries the admin forms share, and turns failed database
 * steps into message boxes. A form passes its step as a lambda to succeeded(), or to saved() for a
 * write that carries a mark, and learns from the result whether to go on.
 */
#include "admin/form_parts.h"

#include <QHeaderView>

#include "admin/refusal.h"
#include "db/change_counter.h"
#include "db/db_error.h"
#include "ui/grid_setup.h"
#include "ui/window_actions.h"

namespace zitra::admin {

QTableWidget* makeGrid(const QString& objectName, const QStringList& headers) {
    auto* grid = new QTableWidget(0, static_cast<int>(headers.size()));
    grid->setObjectName(objectName);
    grid->setHorizontalHeaderLabels(headers);
    ui::makeReadOnlyRowGrid(grid);
    return grid;
}

void fillGrid(QTableWidget* grid, const std::vector<QStringList>& rows) {
    // Without the blocker, restoring the current cell would reach the form as a user's choice; the
    // password form would then clear the passwords being typed.
    const QSignalBlocker blocker(grid);
    const int current = grid->currentRow();
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < grid->columnCount() && c < rows[r].size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    // The row number is kept, not the record it showed. With row 5 current and only three new
    // rows, nothing is restored.
    if (current >= 0 && current < grid->rowCount())
        grid->setCurrentCell(current, 0);
    grid->resizeColumnsToContents();
}

QPushButton* makeButton(const QString& objectName, const QString& text) {
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    return button;
}

void addCommand(QWidget* window, const QString& text, const QKeySequence& key, std::function<void()> run) {
    ui::addShortcutAction(window, text, key, std::move(run));
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
}

bool succeeded(session::Prompter& prompter, const std::function<void()>& step) {
    // Exceptions other than the three caught here pass on to the caller.
    try {
        step();
        return true;
    } catch (const Refusal& refusal) {
        prompter.warning(refusal.message());
        return false;
    } catch (const db::StaleWindow&) {
        prompter.warning(db::staleWindowMessage(), db::staleWindowTitle());
        return false;
    } catch (const db::DbError& error) {
        prompter.error(error.message());
        return false;
    }
}

bool saved(session::Prompter& prompter, db::OneRowSave& saves, const db::RowPlace& place,
           const std::function<void(qlonglong mark)>& step) {
    return succeeded(prompter, [&] { saves.run(place, {}, step); });
}

}  // namespace zitra::admin
