#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QSqlQueryModel;

// What a window hands the engine: its datasets by the names its templates use. The engine only reads rows;
// it never runs a statement of its own.
namespace zitra::report {

class ReportDataset {
  public:
    virtual ~ReportDataset() = default;
    virtual int rowCount() const = 0;
    virtual QStringList fieldNames() const = 0;
    // -1 for a name the dataset does not have; names match case-insensitively.
    virtual int fieldIndex(const QString& name) const;
    virtual QVariant value(int row, int field) const = 0;
};

// Rows kept in memory, for windows that compute their rows and for tests.
class MemoryDataset : public ReportDataset {
  public:
    explicit MemoryDataset(QStringList fields) : fields_(std::move(fields)) {}
    // A row shorter than the field list reads empty values for the missing fields.
    MemoryDataset& addRow(std::vector<QVariant> row);
    int rowCount() const override { return int(rows_.size()); }
    QStringList fieldNames() const override { return fields_; }
    QVariant value(int row, int field) const override;

  private:
    QStringList fields_;
    std::vector<std::vector<QVariant>> rows_;
};

// A model's rows; the field names are the horizontal header texts (Qt::DisplayRole), values Qt::EditRole.
class ItemModelDataset : public ReportDataset {
  public:
    explicit ItemModelDataset(const QAbstractItemModel& model) : model_(model) {}
    int rowCount() const override;
    QStringList fieldNames() const override;
    QVariant value(int row, int field) const override;

  protected:
    const QAbstractItemModel& model_;
};

// A query model's rows; the field names are the statement's column names even when the grid shows
// captions in the header. Every row is fetched before counting.
class SqlQueryModelDataset : public ItemModelDataset {
  public:
    explicit SqlQueryModelDataset(QSqlQueryModel& model);
    QStringList fieldNames() const override;
};

// The datasets of one print, by name (case-insensitive). It does not own what it is given unless
// handed a shared pointer.
class DataSources {
  public:
    void add(const QString& name, const ReportDataset& dataset);
    void add(const QString& name, std::shared_ptr<const ReportDataset> dataset);
    const ReportDataset* find(const QString& name) const;
    QStringList names() const;

  private:
    struct Entry {
        QString name;
        const ReportDataset* dataset;
        std::shared_ptr<const ReportDataset> owned;
    };
    std::vector<Entry> entries_;
};

}  // namespace zitra::report
