/*
 * Reads and writes rows of tables whose names arrive as arguments, building the SQL from what the
 * server says about each table. Column lists and defaults are asked from the server on first use
 * and then kept in static maps for the rest of the run. Reading under a key and inserting both
 * lean on the column list, so one code path serves tables with different columns.
 */
#include "production/detail_rows.h"

#include <QHash>
#include <QSqlRecord>

#include "db/header_reservation.h"

namespace zitra::production {

QStringList tableColumns(db::Database& db, const QString& table) {
    // The schema does not change while a program runs: each table is asked once.
    static QHash<QString, QStringList> known;
    const auto found = known.constFind(table);
    if (found != known.constEnd())
        return *found;
    // A name goes into the SQL as text, since a placeholder cannot stand for a table. The check
    // comes before the query, so only names that passed it ever reach the map.
    if (!db::isPlainIdentifier(table))
        throw std::invalid_argument("tableColumns: not a plain identifier: " + table.toStdString());
    // LIMIT 0 fetches no rows, yet the result still describes its columns.
    const QSqlRecord record =
        db.exec(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(db::quoteIdentifier(table))).record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i) columns << record.fieldName(i);
    known.insert(table, columns);
    return columns;
}

QVariantMap tableDefaults(db::Database& db, const QString& table) {
    static QHash<QString, QVariantMap> known;
    const auto found = known.constFind(table);
    if (found != known.constEnd())
        return *found;
    QVariantMap defaults;
    for (const QVariantMap& row :
         db.rows(QStringLiteral(
                     "SELECT COLUMN_NAME, COLUMN_DEFAULT, NUMERIC_PRECISION FROM information_schema.COLUMNS "
                     "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                 {table})) {
        const QVariant given = row.value(QStringLiteral("COLUMN_DEFAULT"));
        QString text = given.toString();
        // A missing default can arrive as an SQL null or as the word NULL; both mean that the
        // column is left out of the map.
        if (given.isNull() || text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
            continue;
        const QString column = row.value(QStringLiteral("COLUMN_NAME")).toString();
        // A quoted default is a text literal: the outer quotes go and doubled quotes become
        // single, so 'a''b' is kept as a'b.
        if (text.size() >= 2 && text.startsWith(u'\'') && text.endsWith(u'\'')) {
            defaults.insert(column,
                            text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")));
            continue;
        }
        bool number = false;
        const double value = text.toDouble(&number);
        // An unquoted default counts only if it parses as a number and the column is numeric: 0.00
        // on a decimal column is kept as 0, while an expression such as current_timestamp() is
        // left out.
        if (number && !row.value(QStringLiteral("NUMERIC_PRECISION")).isNull())
            defaults.insert(column, value);
    }
    known.insert(table, defaults);
    return defaults;
}

QString keyCondition(const QStringList& key) {
    QStringList parts;
    for (const QString& column : key) parts << db::quoteIdentifier(column) + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

// Takes the values in the same column order as keyCondition writes its placeholders; call both
// with the same key list.
QVariantList keyValues(const QStringList& key, const QVariantMap& row) {
    QVariantList values;
    for (const QString& column : key) values << row.value(column);
    return values;
}

std::vector<QVariantMap> rowsUnder(db::Database& db, const QString& table, const QStringList& key,
                                   const QVariantMap& keyRow) {
    const bool numbered = tableColumns(db, table).contains(QStringLiteral("SIRA"));
    return db.rows(QStringLiteral("SELECT * FROM %1 WHERE %2%3")
                       .arg(db::quoteIdentifier(table), keyCondition(key),
                            numbered ? QStringLiteral(" ORDER BY `SIRA`") : QString()),
                   keyValues(key, keyRow));
}

void insertRows(db::Database& db, const QString& table, const std::vector<QVariantMap>& rows) {
    const QStringList columns = tableColumns(db, table);
    for (const QVariantMap& row : rows) {
        QStringList present;
        // Walking the table's columns drops any extra entries of the row. A column the row lacks
        // is not named in the insert, so the server fills in its default.
        for (const QString& column : columns)
            if (row.contains(column))
                present << column;
        db::insertRow(db, table, present, row);
    }
}

}  // namespace zitra::production
