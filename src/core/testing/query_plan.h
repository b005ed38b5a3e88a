#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

#include "db/database.h"

namespace zitra::testing {

struct RanStatement {
    QString sql;
    QVariantList params;
};

// The statements `work` runs on the connection, in order, with their values.
std::vector<RanStatement> statementsRun(db::Database& db, const std::function<void()>& work);

// How many statements the server received on the connection while `work` ran, those the connection sends
// on its own (a transaction's start and commit) included: the round trips a command costs.
int roundTrips(db::Database& db, const std::function<void()>& work);

// How many index entries and rows the server's tables gave the connection while `work` ran (the engine's
// reads of every kind, the counters' own reading left out): what a command examined, which a read served by
// an index keeps to the entries it finds, however many rows the table holds.
qint64 rowsRead(db::Database& db, const std::function<void()>& work);

// The indexes the server reads a statement by, one "table:index" per row of its EXPLAIN ("table:" where a
// table is scanned whole), so a test can hold a listing to the index it was written for.
QStringList indexesRead(db::Database& db, const QString& sql, const QVariantList& params = {});
QStringList indexesRead(db::Database& db, const RanStatement& statement);
// The statements among `ran` that read some table whole instead of by an index, each as "table: sql".
QStringList wholeTableReads(db::Database& db, const std::vector<RanStatement>& ran);
// Whether the server answers the statement from its indexes alone, never reading a row.
bool readsIndexesOnly(db::Database& db, const RanStatement& statement);
// Whether every table the statement reads is either answered from its index alone or has its condition
// tested on the index entries, so that only the rows that match are read.
bool testsConditionOnIndex(db::Database& db, const RanStatement& statement);
// What the server tests on each index entry it reads, one text per table read with such a test, as the server
// writes it (EXPLAIN's index condition: "stok.KODU_ANAHTAR like ... and stok.SIRKOD <=> '001'").
QStringList indexConditions(db::Database& db, const RanStatement& statement);

}  // namespace zitra::testing
