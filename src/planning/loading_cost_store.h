#pragma once

#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

// Writes the planning windows share over tables of their own: a document's header guarded by its change
// counter, its lines replaced whole, all inside the caller's transaction.
namespace zitra::planning::store {

using Row = QVariantMap;

// The columns of the table as the server has them.
QStringList columnsOf(db::Database& db, const QString& table);

// The condition "A = ? AND B = ?" over the key columns, and their values taken from `key`.
QString keyWhere(const QStringList& keyColumns);
QVariantList keyValues(const Row& key, const QStringList& keyColumns);

// The stored change counter of the header `key` names, read with the row locked; none without a row.
std::optional<QVariant> lockCounter(db::Database& db, const QString& table, const QStringList& keyColumns,
                                    const Row& key);

// Every column of `row` the table has (but `skipped`) written over the row of the key, its counter raised.
void updateGuarded(db::Database& db, const QString& table, const QStringList& keyColumns, const Row& row,
                   const QStringList& skipped = {});

// Every column of `row` the table has (but `skipped`) inserted.
void insertPresent(db::Database& db, const QString& table, const Row& row, const QStringList& skipped = {});

// The document's stored lines (those of the key) replaced by `lines`.
void replaceLines(db::Database& db, const QString& table, const QStringList& keyColumns, const Row& key,
                  const std::vector<Row>& lines);

// The rows of `table` under the key, ordered by `order`.
std::vector<Row> rowsOf(db::Database& db, const QString& table, const QStringList& keyColumns, const Row& key,
                        const QString& order);

}  // namespace zitra::planning::store
