#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <vector>

namespace zitra::documents {

// The columns of one document table in stored order, shared by every row of that table.
class RowLayout {
  public:
    explicit RowLayout(QStringList columns);

    const QStringList& columns() const { return columns_; }
    int size() const { return int(columns_.size()); }
    // -1 when the table has no such column.
    int indexOf(const QString& column) const;

  private:
    QStringList columns_;
    QHash<QString, int> index_;
};

// A header or line held by name, with every column its table has: a member's extra columns come along, NULL
// stays apart from 0, and a column nobody sets goes back to the database as it was read.
class DocRow {
  public:
    DocRow() = default;
    explicit DocRow(std::shared_ptr<const RowLayout> layout);

    const RowLayout& layout() const { return *layout_; }
    const std::shared_ptr<const RowLayout>& layoutPtr() const { return layout_; }
    bool isValid() const { return layout_ != nullptr; }

    QVariant value(const QString& column) const;
    bool isEmpty(const QString& column) const;
    // A number column as a double: NULL and empty read as 0; isEmpty is true for NULL and for an empty text.
    double num(const QString& column) const;
    QString text(const QString& column) const;
    // Throws std::out_of_range for a column the table does not have, so a misspelt name never passes
    // silently.
    void set(const QString& column, const QVariant& value);
    bool has(const QString& column) const { return layout_ && layout_->indexOf(column) >= 0; }

    const QVariant& at(int index) const { return values_.at(index); }
    // What num and text give for the column at `place` of the layout (-1: a column the table lacks).
    double numAt(int place) const { return place < 0 ? 0.0 : values_.at(place).toDouble(); }
    QString textAt(int place) const { return place < 0 ? QString() : values_.at(place).toString(); }
    void setAt(int index, const QVariant& value) { values_[index] = value; }

    // Copies every column the two rows share, by name.
    void copyFrom(const QVariantMap& source);
    void copyFrom(const DocRow& source);
    QVariantMap toMap() const;

    bool operator==(const DocRow& other) const { return values_ == other.values_; }

  private:
    int indexOrThrow(const QString& column) const;
    // The column's value, or null when the table has no such column.
    const QVariant* find(const QString& column) const;

    std::shared_ptr<const RowLayout> layout_;
    // Shared between copies until one of them changes a value: a document's lines are copied whole several
    // times on their way through a save (the window's, the checked, the stored and the loaded copies), and
    // most copies are never written.
    QList<QVariant> values_;
};

// The places of some columns in a row's layout (-1 where it has none), found again only when a row of another
// layout comes: the rows of one table share theirs, and a loop over many rows finds each name once.
class ColumnPlaces {
  public:
    explicit ColumnPlaces(QStringList columns) : columns_(std::move(columns)) {}
    // In the order the columns were given.
    const std::vector<int>& of(const DocRow& row);

  private:
    QStringList columns_;
    bool found_ = false;
    std::shared_ptr<const RowLayout> layout_;
    std::vector<int> places_;
};

// Sets the column when the row's table has it; a table without it is left as it is.
void setIfPresent(DocRow& row, const char* column, const QVariant& value);

}  // namespace zitra::documents
