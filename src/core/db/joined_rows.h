#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "db/json_rows.h"

namespace zitra::db {

// The most values of rows a statement binds one by one; rows of more go as JSON tables. A 50-line document's
// lines bound are read by the server in about a third of their JSON table's time; at 500 lines the client's
// binding costs about what the server saves.
inline constexpr std::size_t kBoundValuesAtMost = 4000;

// Rows of values that statements read as a table, cut into each statement's share. While the rows hold at
// most kBoundValuesAtMost values they are bound one by one: the server reads a bound row at a fraction of
// what a JSON table's row costs it, and that start-up cost is most of a short document's write. Beyond, they
// go as JSON texts of a few megabytes each: binding many thousands of values one by one costs the client
// more than the whole statement costs the server. Rows a JSON text cannot carry (a value without a JSON form,
// a text for a column of numbers or dates, a type that is not one of the schema's words) are bound, however
// many they are, and so are rows of no columns. The column names and types are written by the code.
class JoinedRows {
  public:
    // Puts row `row`'s values, one for each column in order, into `values` (empty when called).
    using RowValues = std::function<void(std::size_t row, QVariantList& values)>;

    // `types`: what the JSON table reads each column as (a table column's type, "double", "int").
    // `alike`, when given, marks the columns that hold the same value in every row (the caller knows its
    // rows): in the JSON form they are read once, from a table of one row every row is joined to, for the
    // server finds a value by walking its row from the start and a row costs it the square of its length.
    JoinedRows(const QStringList& columns, const QStringList& types, std::size_t rows,
               const RowValues& rowValues, const std::vector<bool>& alike = {});
    JoinedRows(const QStringList& columns, const QStringList& types, const std::vector<QVariantList>& rows);

    // Whether the rows go as JSON texts.
    bool asJson() const { return json_.has_value(); }

    // One statement's share of the rows: the text standing for them and the values to bind to it.
    struct Part {
        QString sql;
        QVariantList params;
    };
    // The rows as a table to join, named `alias`: `(SELECT ? AS A, ? AS B UNION ALL ...) AS alias` or
    // `JSON_TABLE(?, ...) AS alias`, one for each statement (none when there are no rows).
    std::vector<Part> tables(const QString& alias) const;
    // The rows of an INSERT (after its column list): `VALUES (?, NULL, ?), ...` or `SELECT A, NULL, C FROM
    // JSON_TABLE(?, ...) AS alias`, one for each statement. `from` names, for each inserted column in order,
    // the index of the column that gives its value, or -1 for the constant NULL.
    std::vector<Part> inserted(const std::vector<int>& from, const QString& alias) const;

  private:
    // The FROM of the JSON form: the rows' table, after the one row of the alike columns when there are some.
    QString jsonSource(const QString& alias) const;
    QString qualified(int column, const QString& alias) const;

    QStringList columns_;
    std::vector<bool> alike_;  // empty, or a column's mark where the JSON form reads it from the one row
    std::optional<JsonRows> json_, alikeRow_;
    std::vector<QString> texts_;
    std::vector<QVariantList> bound_;
};

}  // namespace zitra::db
