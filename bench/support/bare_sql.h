#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <memory>
#include <vector>

// What the floors write with: statements prepared once on the benchmark database's connection and run with
// positional values, nothing of the data layer in between.
namespace zitra::bench {

class PreparedStatement {
  public:
    explicit PreparedStatement(const QString& sql);
    // Throws std::runtime_error with the server's message when the statement fails.
    void run(const QVariantList& values);

  private:
    QSqlQuery query_;
};

// "(?, ?), (?, ?)": the placeholders of `rows` rows of `columns` values.
QString placeholderRows(qsizetype rows, qsizetype columns);
// The columns quoted and joined, for a statement's column list.
QString columnList(const QStringList& columns);

// Rows inserted into one table by multi-row statements, as many rows a statement as the server takes,
// prepared once per number of rows.
class RowsInsert {
  public:
    RowsInsert(QString table, QStringList columns);
    void run(const std::vector<QVariantList>& rows);

  private:
    PreparedStatement& statementOf(std::size_t rows);

    QString table_;
    QStringList columns_;
    std::map<std::size_t, std::unique_ptr<PreparedStatement>> statements_;
};

}  // namespace zitra::bench
