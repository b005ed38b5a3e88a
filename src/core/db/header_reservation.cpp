/*
 * Builds one-row INSERT statements from checked names and uses them to store a header under
 * numbers proposed just before. The column list is laid out once, scope first, then the row's
 * other keys, then number columns still missing, and each try binds its values in that order. The
 * row map carries state between tries: a refused insert raises its numbers in place and the next
 * one sends them.
 */
#include "db/header_reservation.h"

#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

#include "db/numbering.h"

namespace zitra::db {

// Some columns start with a digit (`2BIRIM`); quoted, they are as safe as any other name the code writes.
bool isColumnName(const QString& name) {
    // The middle class asks for at least one letter or underscore, so 2BIRIM passes while 2024 and
    // an empty name do not.
    static const QRegularExpression column(QStringLiteral("^[A-Za-z0-9_]*[A-Za-z_][A-Za-z0-9_]*$"));
    return column.match(name).hasMatch();
}

QString insertStatement(const QString& table, const QStringList& columns) {
    if (!isPlainIdentifier(table))
        throw std::invalid_argument("insertRow: not a plain identifier: " + table.toStdString());
    QStringList names;
    QStringList marks;
    for (const QString& column : columns) {
        if (!isColumnName(column))
            throw std::invalid_argument("insertRow: not a column name: " + column.toStdString());
        names << quoteIdentifier(column);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoteIdentifier(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

void insertRow(Database& db, const QString& table, const QStringList& columns, const QVariantMap& row) {
    const QString sql = insertStatement(table, columns);
    QVariantList values;
    for (const QString& column : columns) values << row.value(column);
    db.exec(sql, values);
}

QVariantMap reserveHeader(Database& db, const HeaderReservation& reservation, QVariantMap row,
                          int maxAttempts) {
    QStringList columns;
    // A scope value replaces whatever the caller put under that column, so the row lands in the
    // same scope its numbers are counted over.
    for (const auto& [column, value] : reservation.scope) {
        row.insert(column, value);
        columns << column;
    }
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        if (!columns.contains(it.key()))
            columns << it.key();
    }
    for (const QString& column : reservation.numberColumns) {
        if (!columns.contains(column))
            columns << column;
    }
    const auto propose = [&](QVariantMap& target) {
        for (const QString& column : reservation.numberColumns) {
            const double next = nextNumber(db, NumberSeries{reservation.table, column, reservation.scope});
            // After 8 is refused the row holds 9: a read that still says 8 leaves 9, one that says
            // 12 moves on to 12.
            const double tried = target.value(column).toDouble();
            target.insert(column, std::max(next, tried));
        }
    };
    // Zeroed first, or a higher number the caller left in the row would win over the next free one
    // in propose().
    for (const QString& column : reservation.numberColumns) row.insert(column, 0);
    propose(row);
    retryOnDuplicate([&] { insertRow(db, reservation.table, columns, row); },
                     [&] {
                         // The read may be older than the other user's insert; stepping past the refused
                         // numbers keeps the next try from meeting the same row.
                         for (const QString& column : reservation.numberColumns)
                             row.insert(column, row.value(column).toDouble() + 1);
                         propose(row);
                     },
                     maxAttempts);
    return row;
}

}  // namespace zitra::db
