#pragma once

#include <QKeySequence>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <functional>
#include <optional>
#include <vector>

#include "db/one_row_save.h"
#include "session/prompter.h"

namespace zitra::admin {

// A read-only grid that selects whole rows.
QTableWidget* makeGrid(const QString& objectName, const QStringList& headers);
// Replaces the grid's rows; the current row is kept when it still exists.
void fillGrid(QTableWidget* grid, const std::vector<QStringList>& rows);

QPushButton* makeButton(const QString& objectName, const QString& text);

// An entry of the window's context menu, with a short-cut key that works anywhere in the window.
void addCommand(QWidget* window, const QString& text, const QKeySequence& key, std::function<void()> run);

// Runs a database step; a failure is shown with the data layer's own text, a refusal (refusal.h) with its
// message, a row another window changed since it was read (db::StaleWindow) with the stale-window box, and
// each gives false.
bool succeeded(session::Prompter& prompter, const std::function<void()>& step);

// The same for a save of the row at `place` through `saves` (db::OneRowSave): `step` writes the mark it is
// given; when its commit goes unanswered `saves` keeps it, for the next save or the close to read back before
// anything is written again.
bool saved(session::Prompter& prompter, db::OneRowSave& saves, const db::RowPlace& place,
           const std::function<void(qlonglong mark)>& step);

}  // namespace zitra::admin
