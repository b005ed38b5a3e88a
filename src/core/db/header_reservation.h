#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <utility>
#include <vector>

#include "db/database.h"

namespace zitra::db {

// A document header stored the moment a new document opens, so its numbers are claimed before the user
// types anything. Each number column is counted over the scope (company and type) and backed by a unique
// key: when another user took a proposed number first, the insert fails as a duplicate and every number
// moves on to the next free one, so the other user's header is never touched.
struct HeaderReservation {
    QString table;
    std::vector<std::pair<QString, QVariant>> scope;  // column = value, e.g. SIRKOD and FISTUR
    QStringList numberColumns;                        // e.g. FISNO and MAKBUZNO
};

// Inserts `row` (column -> value, scope columns included by the caller or not) with every number column set
// to the next free number; returns the row as written. Runs inside the caller's transaction when there is
// one.
QVariantMap reserveHeader(Database& db, const HeaderReservation& reservation, QVariantMap row,
                          int maxAttempts = 200);

// Whether `name` is a column name the code may write quoted: letters, digits and underscores, not digits
// only.
bool isColumnName(const QString& name);

// INSERT of the given columns of `row` into `table` (names written by the code: a plain table name, column
// names of letters, digits and underscores).
void insertRow(Database& db, const QString& table, const QStringList& columns, const QVariantMap& row);
// The INSERT statement of those columns, a mark for each value, the names checked as insertRow checks them.
QString insertStatement(const QString& table, const QStringList& columns);

}  // namespace zitra::db
