#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <algorithm>
#include <vector>

namespace zitra::db {

// Rows of bound values as a derived table, so one statement can join a whole document's lines, cards or
// ledger rows instead of running once per row: `SELECT ? AS A, ? AS B UNION ALL SELECT ?, ? ...`, to be put
// in parentheses with an alias. The column names are written by the code.
struct ValuesTable {
    QString sql;
    QVariantList params;
};
ValuesTable valuesTable(const QStringList& columns, const std::vector<QVariantList>& rows);
// The values of `columns` of each row, in order: the rows a valuesTable or a multi-row insert binds.
std::vector<QVariantList> valuesOf(const QStringList& columns, const std::vector<QVariantMap>& rows);

// How many rows of `columns` values one statement takes, well inside the server's limit of placeholders.
std::size_t rowsPerStatement(qsizetype columns);

// Runs `statement` once for each slice of at most rowsPerStatement(columns) rows, in order.
template <class Row, class Statement>
void forEachSlice(const std::vector<Row>& rows, qsizetype columns, const Statement& statement) {
    const std::size_t size = rowsPerStatement(columns);
    for (std::size_t first = 0; first < rows.size(); first += size)
        statement(std::vector<Row>(rows.begin() + first, rows.begin() + std::min(rows.size(), first + size)));
}

class Database;

// Inserts the rows of `columns` values into `table`, as many rows a statement as rowsPerStatement takes. The
// table's and the columns' names are written by the code.
void insertValues(Database& db, const QString& table, const QStringList& columns,
                  const std::vector<QVariantList>& rows);

}  // namespace zitra::db
