#pragma once

#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/change_counter.h"
#include "db/database.h"
#include "db/db_error.h"
#include "db/transaction.h"

// Writes the planning windows share over tables of their own: a document's header guarded by its change
// counter, its lines replaced whole, all inside the caller's transaction.
namespace zitra::planning::store {

using Row = QVariantMap;

// A refusal or a failure: the text to show and the field to focus; empty when the step went through.
struct Outcome {
    QString message;
    QString field;
    bool failed = false;  // a database error rather than a refusal
    bool done() const { return message.isEmpty() && field.isEmpty(); }
};

// Runs `work` in one transaction, run again whole when it collided with another user's; a stale window or a
// database error leaves nothing of it and comes back as the outcome.
template <class Work>
Outcome inTransaction(db::Database& db, const Work& work) {
    try {
        db::retryOnConflict(db, [&] {
            db::Transaction transaction(db);
            work();
            transaction.commit();
            return 0;
        });
        return {};
    } catch (const db::StaleWindow&) {
        return {db::staleWindowMessage(), {}};
    } catch (const db::DbError& error) {
        return {error.message(), {}, true};
    }
}

// The columns of the table as the server has them (read once a run).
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
