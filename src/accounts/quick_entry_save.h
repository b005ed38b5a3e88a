#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::accounts {

// The columns of the quick entry grids, in order, with their captions.
const QStringList& quickEntryColumns();
const QStringList& quickEntryCaptions();
bool isQuickNumberColumn(const QString& column);

// A new row of the quick entry: the company, currency "TL" and status "Aktif".
QVariantMap newQuickRow(const QString& company);

struct QuickRefusal {
    QString message;
    int row = -1;
    QString column;
};

// The rows of the lower grid a save whose commit went unanswered stored, by code, with the counter it left:
// they are the window's own, written over rather than refused as taken.
using OwnQuickRows = QMap<double, qlonglong>;

// Checks every row first, then inserts them all in one transaction, each carrying `mark` as its counter
// (db::saveMark): rows without a code are dropped, a code repeated in the grid is inserted once, a code on
// file (or saved meanwhile by another user) stops the save with nothing inserted, unless it is one of `own`:
// that row is written over while it is unchanged since (db::StaleWindow otherwise). `rows` keeps only the
// rows that have a code when refused.
std::optional<QuickRefusal> saveQuickAccounts(db::Database& db, const QString& company,
                                              std::vector<QVariantMap>& rows, qlonglong mark,
                                              const OwnQuickRows& own = {});

// The codes of the rows saveQuickAccounts stores.
QList<double> quickAccountCodes(const std::vector<QVariantMap>& rows);

// The grid's rows as one map for comparing (code and column name each value).
QVariantMap quickRowsCompared(const std::vector<QVariantMap>& rows);

// The first number cell of the row holding text that is not a number.
std::optional<QuickRefusal> checkQuickNumbers(const QVariantMap& row, int index);

// Writes the upper grid's edit of one existing account (its key columns unchanged) while the account is as
// the grid read it (the row's SURUM): db::StaleWindow otherwise, nothing written. The counter becomes `mark`.
// False when the account is gone.
bool updateQuickAccount(db::Database& db, const QString& company, const QVariantMap& row, qlonglong mark);

// The grid's columns of the account as stored (with its counter), nothing when it is gone.
std::optional<QVariantMap> readQuickAccount(db::Database& db, const QString& company, double code);

}  // namespace zitra::accounts
