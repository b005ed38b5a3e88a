#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "db/database.h"

namespace zitra::accounting {

// The company and period keys every chart statement filters.
struct ChartScope {
    QString company;
    double period = 1;
    double periodCode = 1;
};

// The code indented for the lists: two blanks per level below the main account, cut to the column's 36.
QString indentedCode(const QString& code);

// Whether any account of the company (all period keys) lies below the code. The prefix is compared as text,
// so a code holding "%" or "_" finds only its own sub-accounts.
bool hasSubAccounts(db::Database& db, const QString& company, const QString& code);

// The stored row of the code with every column, or nothing.
std::optional<QVariantMap> findAccount(db::Database& db, const ChartScope& scope, const QString& code);

// The columns the card writes; balances, key and the columns the card does not show are never among them.
const QStringList& accountCardColumns();

struct AccountSaveOutcome {
    bool saved = false;
    QString message;  // why nothing was written
    QString focusColumn;
};

// Checks, then in one transaction: the parent's mark and the row. `card` holds HesapKodu and the card
// columns by their names; `loadedCounter` is the change counter of the row the window loaded (empty for a
// new account), a changed row throws db::StaleWindow. The row's change counter becomes `mark` (db::saveMark;
// 0 draws one).
AccountSaveOutcome saveAccountCard(db::Database& db, const ChartScope& scope, const QVariantMap& card,
                                   const std::optional<QVariant>& loadedCounter, qlonglong mark = 0);

// The refusal, or nothing when the account was deleted (or was not stored). The checks run again with the
// row locked.
std::optional<QString> deleteAccountCard(db::Database& db, const ChartScope& scope, const QString& code,
                                         const QVariant& loadedCounter);

// The rows of the standard chart delivered with the database.
int standardChartSize(db::Database& db);
// Fills an empty chart from the standard chart in one transaction; the number of accounts copied.
int copyStandardChart(db::Database& db, const ChartScope& scope);

}  // namespace zitra::accounting
