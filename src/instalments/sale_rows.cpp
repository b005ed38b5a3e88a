/*
 * Writes one row of a sale's tables from a QVariantMap, as an INSERT or an UPDATE, and supplies
 * the key column lists that can name the row to update.
 */
#include "instalments/sale_rows.h"

#include <stdexcept>

#include "db/header_reservation.h"

namespace zitra::instalments {

void writeRow(db::Database& db, const QString& table, const QStringList& columns, const QVariantMap& row,
              const QStringList& keys, bool stored) {
    if (!stored) {
        db::insertRow(db, table, columns, row);
        return;
    }
    if (!db::isPlainIdentifier(table))
        throw std::invalid_argument("writeRow: not a plain identifier: " + table.toStdString());
    // Names cannot be bound as parameters, so they go into the SQL text quoted, while the values
    // are bound.
    QStringList sets;
    QVariantList values;
    for (const QString& column : columns) {
        // Key columns find the row and are left out of SET.
        if (keys.contains(column))
            continue;
        if (!db::isPlainIdentifier(column))
            throw std::invalid_argument("writeRow: not a column name: " + column.toStdString());
        sets << db::quoteIdentifier(column) + QStringLiteral(" = ?");
        values << row.value(column);
    }
    QStringList where;
    for (const QString& key : keys) {
        where << db::quoteIdentifier(key) + QStringLiteral(" = ?");
        // Key values are appended after the SET values, matching the order of the placeholders. A
        // column missing from `row` is bound as an invalid QVariant.
        values << row.value(key);
    }
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                .arg(db::quoteIdentifier(table), sets.join(QStringLiteral(", ")),
                     where.join(QStringLiteral(" AND "))),
            values);
}

const QStringList& saleKey() {
    // A function-local static, so the returned reference stays valid for callers.
    static const QStringList keys{QStringLiteral("SIRKOD"), QStringLiteral("FISTUR"),
                                  QStringLiteral("FISNO")};
    return keys;
}

const QStringList& rowKey() {
    static const QStringList keys{QStringLiteral("SIRKOD"), QStringLiteral("FISTUR"), QStringLiteral("FISNO"),
                                  QStringLiteral("SIRA")};
    return keys;
}

}  // namespace zitra::instalments
