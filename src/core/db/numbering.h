#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <utility>
#include <vector>

#include "db/database.h"

namespace zitra::db {

// A number column counted per company (and type): the next number is the highest stored value plus one.
struct NumberSeries {
    QString table;
    QString column;
    std::vector<std::pair<QString, QVariant>> scope;  // column = value filters, e.g. SIRKOD and FISTUR
};

// Highest stored value + 1 (1 for an empty series).
double nextNumber(Database& db, const NumberSeries& series);

// Runs `insert` until it no longer fails as a duplicate key, calling `advance` after each duplicate to move
// the numbers on; any other failure, or the last of `maxAttempts`, is thrown. The one retry every numbered
// insert goes through.
void retryOnDuplicate(const std::function<void()>& insert, const std::function<void()>& advance,
                      int maxAttempts);

// Runs insertRow(number) with the next number. Every such column is backed by a unique key: when another
// user took the number first, the insert fails as a duplicate and the next number is tried, so two users
// never share a number and no insert is lost. Runs inside the caller's transaction when there is one. Returns
// the number that was written.
double insertWithNextNumber(Database& db, const NumberSeries& series,
                            const std::function<void(double)>& insertRow, int maxAttempts = 200);

// Inserts one row (`values`: column -> value, the series' scope columns among them) numbered highest + 1 by a
// single statement that reads the highest number as it inserts, and returns the number written: outside a
// transaction that statement is the whole transaction. A number another user took meanwhile (the unique key
// tells) is read again, as insertWithNextNumber does; a collision the server rolls back is the caller's to
// run again (db::retryOnConflict).
double insertNumberedRow(Database& db, const NumberSeries& series, const QVariantMap& values,
                         int maxAttempts = 200);

// As insertWithNextNumber, but the number `wanted` (a number the document already shows) is tried first when
// it is 1 or more.
double insertAtOrNext(Database& db, const NumberSeries& series, double wanted,
                      const std::function<void(double)>& insertRow, int maxAttempts = 200);

}  // namespace zitra::db
