#include "planning/loading_cost_store.h"

#include "db/change_counter.h"
#include "db/header_reservation.h"
#include "db/stored_columns.h"
#include "loading/slip_store.h"
#include "text/source_text.h"

namespace zitra::planning::store {

QStringList columnsOf(db::Database& db, const QString& table) {
    return db::storedColumns(db, table);
}

QString keyWhere(const QStringList& keyColumns) {
    QStringList parts;
    for (const QString& column : keyColumns) parts << db::quoteIdentifier(column) + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

QVariantList keyValues(const Row& key, const QStringList& keyColumns) {
    QVariantList values;
    for (const QString& column : keyColumns) values << key.value(column);
    return values;
}

std::optional<QVariant> lockCounter(db::Database& db, const QString& table, const QStringList& keyColumns,
                                    const Row& key) {
    const auto rows = db.rows(QStringLiteral("SELECT SURUM FROM %1 WHERE %2 FOR UPDATE")
                                  .arg(db::quoteIdentifier(table), keyWhere(keyColumns)),
                              keyValues(key, keyColumns));
    if (rows.empty())
        return std::nullopt;
    return rows.front().value(text::s(db::kChangeCounterColumn));
}

namespace {

QStringList writtenColumns(db::Database& db, const QString& table, const Row& row,
                           const QStringList& skipped) {
    QStringList columns;
    for (const QString& column : columnsOf(db, table))
        if (row.contains(column) && !skipped.contains(column) && column != text::s(db::kChangeCounterColumn))
            columns << column;
    return columns;
}

}  // namespace

void updateGuarded(db::Database& db, const QString& table, const QStringList& keyColumns, const Row& row,
                   const QStringList& skipped) {
    QStringList sets;
    QVariantList values;
    for (const QString& column : writtenColumns(db, table, row, skipped + keyColumns)) {
        sets << db::quoteIdentifier(column) + QStringLiteral(" = ?");
        values << row.value(column);
    }
    sets << db::raisedChangeCounter();
    values << keyValues(row, keyColumns);
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                .arg(db::quoteIdentifier(table), sets.join(QStringLiteral(", ")), keyWhere(keyColumns)),
            values);
}

void insertPresent(db::Database& db, const QString& table, const Row& row, const QStringList& skipped) {
    db::insertRow(db, table, writtenColumns(db, table, row, skipped), row);
}

void replaceLines(db::Database& db, const QString& table, const QStringList& keyColumns, const Row& key,
                  const std::vector<Row>& lines) {
    db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(db::quoteIdentifier(table), keyWhere(keyColumns)),
            keyValues(key, keyColumns));
    for (const Row& line : lines) insertPresent(db, table, line);
}

std::vector<Row> rowsOf(db::Database& db, const QString& table, const QStringList& keyColumns, const Row& key,
                        const QString& order) {
    return db.rows(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3")
                       .arg(db::quoteIdentifier(table), keyWhere(keyColumns), order),
                   keyValues(key, keyColumns));
}

}  // namespace zitra::planning::store
