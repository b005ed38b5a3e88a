#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::db {

// Rows of values bound as one JSON text that the server reads as a table (`JSON_TABLE`): a statement that
// writes a long document's lines binds one value instead of one per cell, and the client's binding of
// values, not the server's work, was most of such a save. The table is typed by the columns of the table
// the rows are written to, and any value the server cannot take fails the statement as a bound one would.
class JsonRows {
  public:
    JsonRows(Database& db, const QString& table, QStringList columns);
    // Rows of columns the code names and types itself ("double", "int", a table column's type): values the
    // statement computes with, not columns of a table it writes.
    JsonRows(QStringList columns, const QStringList& types);

    // Every column is one of the table's: otherwise the rows are to be bound as they always were.
    bool typed() const { return typed_; }
    // Adds a row of the columns' values, in order; false (and nothing added) when a value has no JSON form
    // (bytes, a number that is not finite, a type the writer does not know) or is a text for a column that
    // is not one.
    bool append(const QVariantList& values);
    qsizetype rows() const { return rows_; }
    // The characters the rows take so far, to keep a statement well inside the server's packet limit.
    qsizetype size() const { return text_.size(); }

    // `JSON_TABLE(?, ...) AS alias`, its columns named as the table's; bind `text()` to its mark.
    QString source(const QString& alias) const;
    QString text() const { return rows_ == 0 ? QStringLiteral("[]") : text_ + QLatin1Char(']'); }
    void clear();

    // Adds a row as `append` does, for a statement run once per text: rows that reach a few megabytes are set
    // aside as one text, so that no statement nears the server's packet limit.
    bool appendSliced(const QVariantList& values);
    // The texts set aside and the rows added since, each one statement's (none when no row was added); the
    // rows start empty again.
    std::vector<QString> takeSlices();

  private:
    QStringList columns_;
    QStringList types_;
    std::vector<bool> textual_;
    bool typed_ = true;
    QString text_;
    qsizetype rows_ = 0;
    std::vector<QString> slices_;
};

// The JSON form of one value; none when it has none (see JsonRows::append).
std::optional<QString> jsonValue(const QVariant& value);

}  // namespace zitra::db
