#pragma once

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

// Checks every row first, then inserts them all in one transaction: rows without a code are dropped, a code
// repeated in the grid is inserted once, a code on file (or saved meanwhile by another user) stops the save
// with nothing inserted. `rows` keeps only the rows that have a code when refused.
std::optional<QuickRefusal> saveQuickAccounts(db::Database& db, const QString& company,
                                              std::vector<QVariantMap>& rows);

// The first number cell of the row holding text that is not a number.
std::optional<QuickRefusal> checkQuickNumbers(const QVariantMap& row, int index);

// Writes the upper grid's edit of one existing account (its key columns unchanged).
void updateQuickAccount(db::Database& db, const QString& company, const QVariantMap& row);

}  // namespace zitra::accounts
