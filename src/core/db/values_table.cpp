/*
 * Builds SQL with one "?" for each value and a flat parameter list in the same row by row order,
 * so many rows travel in one statement. valuesOf puts named values into column order, and
 * insertValues sends slices through forEachSlice, whose size comes from rowsPerStatement.
 * Placeholders are matched by position, so a row must hold exactly one value per column.
 */
#include "db/values_table.h"

#include <algorithm>

#include "db/database.h"

namespace zitra::db {

ValuesTable valuesTable(const QStringList& columns, const std::vector<QVariantList>& rows) {
    ValuesTable table;
    QStringList first, marks, selects;
    for (const QString& column : columns) {
        // The first SELECT alone names the columns: a UNION ALL takes its column names from there.
        first << QStringLiteral("? AS ") + quoteIdentifier(column);
        marks << QStringLiteral("?");
    }
    const QString firstSelect = QStringLiteral("SELECT ") + first.join(QStringLiteral(", "));
    const QString nextSelect = QStringLiteral("SELECT ") + marks.join(QStringLiteral(", "));
    for (const QVariantList& row : rows) {
        selects << (selects.isEmpty() ? firstSelect : nextSelect);
        table.params << row;
    }
    table.sql = selects.join(QStringLiteral(" UNION ALL "));
    return table;
}

std::vector<QVariantList> valuesOf(const QStringList& columns, const std::vector<QVariantMap>& rows) {
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (const QVariantMap& row : rows) {
        QVariantList one;
        // A key the row lacks gives an invalid QVariant, so the row keeps its length.
        for (const QString& column : columns) one << row.value(column);
        values.push_back(std::move(one));
    }
    return values;
}

std::size_t rowsPerStatement(qsizetype columns) {
    // The server takes 65,535 placeholders; a statement keeps some for its own conditions.
    constexpr qsizetype kPlaceholders = 60000;
    // 7 columns give 60000 / 7 = 8571 rows. The inner max prevents a division by zero, the outer
    // one a slice of no rows, with which forEachSlice would never advance.
    return std::size_t(std::max<qsizetype>(1, kPlaceholders / std::max<qsizetype>(1, columns)));
}

void insertValues(Database& db, const QString& table, const QStringList& columns,
                  const std::vector<QVariantList>& rows) {
    QStringList names;
    for (const QString& column : columns) names << quoteIdentifier(column);
    const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                             .arg(quoteIdentifier(table), names.join(QStringLiteral(", ")));
    const QString row =
        u'(' + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    forEachSlice(rows, columns.size(), [&](const std::vector<QVariantList>& slice) {
        QVariantList params;
        for (const QVariantList& values : slice) params << values;
        db.exec(head + QStringList(qsizetype(slice.size()), row).join(QStringLiteral(", ")), params);
    });
}

}  // namespace zitra::db
