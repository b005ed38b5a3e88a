#include "documents/family/document_row_locks.h"

#include "db/primary_key.h"
#include "db/values_table.h"
#include "documents/family/quoted_names.h"
#include "documents/family/stock_effect.h"

namespace zitra::documents {

namespace {

std::optional<DocRow> selectHeader(db::Database& db, const DocumentTables& tables, const DocumentKey& key,
                                   bool locked) {
    std::vector<DocRow> rows = tableRows(db, tables.header,
                                         QStringLiteral("SELECT * FROM %1%3 WHERE %2%4")
                                             .arg(q(tables.header), keyCondition(tables),
                                                  db::primaryKeyHint(db, tables.header, keyColumns(tables)),
                                                  locked ? QStringLiteral(" FOR UPDATE") : QString()),
                                         keyValues(tables, key));
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

}  // namespace

std::optional<DocRow> lockHeader(db::Database& db, const DocumentTables& tables, const DocumentKey& key) {
    return selectHeader(db, tables, key, true);
}

std::optional<DocRow> readHeader(db::Database& db, const DocumentTables& tables, const DocumentKey& key) {
    return selectHeader(db, tables, key, false);
}

std::optional<HeldHeader> lockHeldHeader(db::Database& db, const DocumentTables& tables,
                                         const DocumentKey& key, const QString& lockName) {
    QStringList sameKey;
    for (const QString& column : keyColumns(tables)) sameKey << QStringLiteral("l.%1 = h.%1").arg(q(column));
    std::vector<QVariantMap> asked;
    std::vector<DocRow> rows = tableRows(
        db, tables.header,
        QStringLiteral(
            "SELECT h.*, IS_USED_LOCK(?) = CONNECTION_ID() AS zitra_held, EXISTS (SELECT 1 FROM %4 l "
            "WHERE %5) AS zitra_lines FROM %1 h%3 WHERE %2 FOR UPDATE")
            .arg(q(tables.header), keyCondition(tables, QStringLiteral("h.")),
                 db::primaryKeyHint(db, tables.header, keyColumns(tables)), q(tables.lines),
                 sameKey.join(QStringLiteral(" AND "))),
        QVariantList{lockName} + keyValues(tables, key), &asked);
    if (rows.empty())
        return std::nullopt;
    HeldHeader header{std::move(rows.front()), std::nullopt,
                      asked.front().value(QStringLiteral("zitra_lines")).toInt() == 1};
    const QVariant held = asked.front().value(QStringLiteral("zitra_held"));
    if (!held.isNull())
        header.held = held.toInt() == 1;
    return header;
}

std::vector<DocRow> lockLines(db::Database& db, const DocumentTables& tables, const DocumentKey& key) {
    return tableRows(db, tables.lines,
                     QStringLiteral("SELECT * FROM %1%4 WHERE %2%3 FOR UPDATE")
                         .arg(q(tables.lines), keyCondition(tables), lineOrder(db, tables),
                              db::primaryKeyHint(db, tables.lines, keyColumns(tables))),
                     keyValues(tables, key));
}

namespace {

// Whether `count` lines of the document are found by their whole keys in one statement: the lines' table is
// keyed by the document's key and the line's number.
bool linesByNumber(db::Database& db, const DocumentTables& tables, std::size_t count) {
    return linesNumbered(tables) && count > 0 && qsizetype(count) <= kCodesPerStatement &&
           db::primaryKeyColumns(db, tables.lines) ==
               keyColumns(tables) + QStringList{tables.lineNumberColumn};
}

// The lines' numbers as a table of one column, `n`, each found in the lines by its whole key when joined to
// them first: a condition on the numbers left the server to read every line under the document's key.
db::ValuesTable numbersTable(const DocumentTables& tables, const std::vector<DocRow>& lines) {
    std::vector<QVariantList> numbers;
    numbers.reserve(lines.size());
    for (const DocRow& line : lines) numbers.push_back({line.value(tables.lineNumberColumn)});
    return db::valuesTable({QStringLiteral("n")}, numbers);
}

}  // namespace

std::vector<DocRow> lockLoadedLines(db::Database& db, const DocumentTables& tables, const DocumentKey& key,
                                    const std::vector<DocRow>& loaded) {
    if (!linesByNumber(db, tables, loaded.size()))
        return lockLines(db, tables, key);
    const QString hint = db::primaryKeyHint(db, tables.lines, keyColumns(tables));
    const db::ValuesTable numbers = numbersTable(tables, loaded);
    // Along with the lines, the count of all lines under the key, read by a subquery without a lock.
    std::vector<QVariantMap> counted;
    std::vector<DocRow> rows = tableRows(
        db, tables.lines,
        QStringLiteral("SELECT l.*, (SELECT COUNT(*) FROM %1 x%2 WHERE %3) AS zitra_lines FROM (%4) d "
                       "STRAIGHT_JOIN %1 l%2 ON %5 AND l.%6 = d.n ORDER BY l.%6 FOR UPDATE")
            .arg(q(tables.lines), hint, keyCondition(tables, QStringLiteral("x.")), numbers.sql,
                 keyCondition(tables, QStringLiteral("l.")), q(tables.lineNumberColumn)),
        keyValues(tables, key) + numbers.params + keyValues(tables, key), &counted);
    // A line another program added under the key, or none of the loaded ones left: every line under the key
    // is locked and read as stored instead.
    if (rows.empty() ||
        counted.front().value(QStringLiteral("zitra_lines")).toLongLong() != qlonglong(rows.size()))
        return lockLines(db, tables, key);
    return rows;
}

void deleteLockedLines(db::Database& db, const DocumentTables& tables, const DocumentKey& key,
                       const std::vector<DocRow>& locked) {
    if (!linesByNumber(db, tables, locked.size())) {
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(q(tables.lines), keyCondition(tables)),
                keyValues(tables, key));
        return;
    }
    const db::ValuesTable numbers = numbersTable(tables, locked);
    db.exec(QStringLiteral("DELETE l FROM (%1) d STRAIGHT_JOIN %2 l%3 ON %4 AND l.%5 = d.n")
                .arg(numbers.sql, q(tables.lines), db::primaryKeyHint(db, tables.lines, keyColumns(tables)),
                     keyCondition(tables, QStringLiteral("l.")), q(tables.lineNumberColumn)),
            numbers.params + keyValues(tables, key));
}

}  // namespace zitra::documents
