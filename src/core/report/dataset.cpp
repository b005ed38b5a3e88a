/*
 * Serves report rows through one interface, whether they sit in memory, in an item model or in a
 * query model, and finds datasets by name. fieldIndex turns a field name into a position, and
 * value takes that position together with a row. The model-backed datasets keep a reference and
 * read the model on each call, so the model must outlive them.
 */
#include "report/dataset.h"

#include <QAbstractItemModel>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace zitra::report {

int ReportDataset::fieldIndex(const QString& name) const {
    const QStringList names = fieldNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Cells past the field count are cut off: with two fields, a row of three keeps its first two.
MemoryDataset& MemoryDataset::addRow(std::vector<QVariant> row) {
    row.resize(fields_.size());
    rows_.push_back(std::move(row));
    return *this;
}

QVariant MemoryDataset::value(int row, int field) const {
    if (row < 0 || row >= rowCount() || field < 0 || field >= fields_.size())
        return {};
    return rows_[row][field];
}

int ItemModelDataset::rowCount() const {
    return model_.rowCount();
}

QStringList ItemModelDataset::fieldNames() const {
    QStringList names;
    for (int column = 0; column < model_.columnCount(); ++column)
        names << model_.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return names;
}

QVariant ItemModelDataset::value(int row, int field) const {
    return model_.data(model_.index(row, field), Qt::EditRole);
}

// A query model counts just the rows it has loaded so far, hence the loop.
SqlQueryModelDataset::SqlQueryModelDataset(QSqlQueryModel& model) : ItemModelDataset(model) {
    while (model.canFetchMore()) model.fetchMore();
}

QStringList SqlQueryModelDataset::fieldNames() const {
    // The cast holds because the constructor accepts nothing but a QSqlQueryModel.
    const QSqlRecord record = static_cast<const QSqlQueryModel&>(model_).record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
    return names;
}

void DataSources::add(const QString& name, const ReportDataset& dataset) {
    entries_.push_back({name, &dataset, nullptr});
}

void DataSources::add(const QString& name, std::shared_ptr<const ReportDataset> dataset) {
    const ReportDataset* raw = dataset.get();
    entries_.push_back({name, raw, std::move(dataset)});
}

const ReportDataset* DataSources::find(const QString& name) const {
    // The latest of two datasets given the same name wins, as a window re-binding a name expects.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->name.compare(name, Qt::CaseInsensitive) == 0)
            return it->dataset;
    return nullptr;
}

// After "Items" and then "ITEMS" are added, the list holds just "Items", while find returns the
// second dataset.
QStringList DataSources::names() const {
    QStringList result;
    for (const Entry& entry : entries_)
        if (!result.contains(entry.name, Qt::CaseInsensitive))
            result << entry.name;
    return result;
}

}  // namespace zitra::report
