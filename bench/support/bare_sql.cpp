/*
 * Runs plain SQL on benchDatabase()'s connection and turns a failed prepare or run into
 * std::runtime_error. RowsInsert::run cuts its rows into slices, flattens each into one list of
 * values and hands it to the statement kept for that number of rows, whose text comes from the two
 * helpers for placeholders and columns.
 */
#include "support/bare_sql.h"

#include <QSqlError>
#include <stdexcept>

#include "db/values_table.h"
#include "support/bench_context.h"

namespace zitra::bench {

PreparedStatement::PreparedStatement(const QString& sql) : query_(benchDatabase().handle()) {
    if (!query_.prepare(sql))
        throw std::runtime_error("prepare failed: " + query_.lastError().text().toStdString());
}

void PreparedStatement::run(const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) query_.bindValue(i, values[i]);
    if (!query_.exec())
        throw std::runtime_error(query_.lastError().text().toStdString());
}

QString placeholderRows(qsizetype rows, qsizetype columns) {
    QStringList one, all;
    for (qsizetype c = 0; c < columns; ++c) one << QStringLiteral("?");
    const QString row = u'(' + one.join(QStringLiteral(", ")) + u')';
    for (qsizetype r = 0; r < rows; ++r) all << row;
    return all.join(QStringLiteral(", "));
}

QString columnList(const QStringList& columns) {
    QStringList quoted;
    for (const QString& column : columns) quoted << db::quoteIdentifier(column);
    return quoted.join(QStringLiteral(", "));
}

RowsInsert::RowsInsert(QString table, QStringList columns)
    : table_(std::move(table)), columns_(std::move(columns)) {}

void RowsInsert::run(const std::vector<QVariantList>& rows) {
    db::forEachSlice(rows, columns_.size(), [this](const std::vector<QVariantList>& slice) {
        QVariantList values;
        // Appends the row's elements, not the row as one value: with 3 columns, the second row
        // fills positions 3 to 5. Each row must therefore hold its values in the order of
        // columns_.
        for (const QVariantList& row : slice) values << row;
        statementOf(slice.size()).run(values);
    });
}

PreparedStatement& RowsInsert::statementOf(std::size_t rows) {
    // A new row count leaves a null entry here, filled just below; if preparing throws, it stays
    // null and the next call prepares again.
    auto& statement = statements_[rows];
    if (!statement)
        statement = std::make_unique<PreparedStatement>(
            QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                .arg(db::quoteIdentifier(table_), columnList(columns_),
                     placeholderRows(qsizetype(rows), columns_.size())));
    return *statement;
}

}  // namespace zitra::bench
