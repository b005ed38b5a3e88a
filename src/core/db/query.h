#pragma once

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <vector>

#include "db/statement_pool.h"

namespace zitra::db {

// Which columns of a result hold raw bytes. The driver hands back a text column with a binary collation
// (codes, flags and role letters are utf8mb4_bin) as bytes, exactly as it does a picture's BLOB, and code
// that compares or tests such a value then meets a byte array where it expects text. The character set of
// each column tells the two apart: only a column of the binary character set keeps its bytes.
class ResultColumns {
  public:
    ResultColumns() = default;
    // Read from the executed query's result set; a result of another driver keeps every value as given.
    explicit ResultColumns(const QSqlQuery& query);

    QVariant programValue(int column, const QVariant& value) const;
    QSqlRecord programRecord(QSqlRecord record) const;
    // The result's column names in their order, as the record names them; empty when the driver's result
    // was not read.
    const QStringList& names() const { return names_; }

  private:
    std::vector<bool> binary_;
    QStringList names_;
    bool known_ = false;
};

// One statement's result as the program reads it: every text column as text whatever its collation, bytes
// only from binary columns. Otherwise it reads as a QSqlQuery.
class Query {
  public:
    explicit Query(QSqlQuery query);
    // A statement kept for another run: it goes back to its pool when the Query goes.
    Query(QSqlQuery query, StatementHome home);
    ~Query();
    Query(Query&&) noexcept = default;
    Query& operator=(Query&& other) noexcept;
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // The next row; false past the last. A row the server fails to produce (an expression out of range, such
    // as ROUND of a stored figure of any size) ends the result with an error, which throws as DbError instead
    // of reading as the end: a listing never takes a failed read for "no rows".
    bool next();
    bool previous() { return query_.previous(); }
    bool first() { return query_.first(); }
    bool last() { return query_.last(); }
    bool seek(int row) { return query_.seek(row); }
    int at() const { return query_.at(); }
    int size() const { return query_.size(); }
    bool isActive() const { return query_.isActive(); }
    bool isSelect() const { return query_.isSelect(); }
    int numRowsAffected() const { return query_.numRowsAffected(); }
    QVariant lastInsertId() const { return query_.lastInsertId(); }
    bool isNull(int column) const { return query_.isNull(column); }
    bool isNull(const QString& name) const { return query_.isNull(name); }

    QVariant value(int column) const;
    QVariant value(const QString& name) const;
    // A number column's value as value(column).toDouble() gives it (0 for NULL). The driver hands a DOUBLE
    // over as its text, and a read of a million lines spends much of its time turning that text into a
    // number through QVariant's conversions; plain decimal text is read here directly, to the same value.
    double number(int column) const;
    // The current row's record (the column names and their values).
    QSqlRecord record() const;
    // The column names alone, without building a record of every column's description.
    QStringList columnNames() const;

  private:
    friend class QueryModel;
    void goHome();

    QSqlQuery query_;
    ResultColumns columns_;
    StatementHome home_;
};

// A read-only model over a Query that shows and hands out its values by the same rule.
class QueryModel : public QSqlQueryModel {
  public:
    using QSqlQueryModel::QSqlQueryModel;

    void setQuery(Query&& query);
    QVariant data(const QModelIndex& item, int role = Qt::DisplayRole) const override;
    QSqlRecord record(int row) const;
    QSqlRecord record() const { return QSqlQueryModel::record(); }

  private:
    ResultColumns columns_;
};

}  // namespace zitra::db
