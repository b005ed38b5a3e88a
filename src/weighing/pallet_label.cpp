/*
 * Turns pallet rows into the in-memory data set a label reads, and describes that set by its field
 * names alone.
 */
#include "weighing/pallet_label.h"

namespace zitra::weighing {

std::shared_ptr<report::MemoryDataset> palletDataset(const std::vector<PalletRecord>& rows) {
    const QStringList& fields = palletColumns();
    auto dataset = std::make_shared<report::MemoryDataset>(fields);
    for (const PalletRecord& row : rows) {
        std::vector<QVariant> values;
        for (const QString& field : fields) values.push_back(row.value(field));
        dataset->addRow(std::move(values));
    }
    return dataset;
}

report::TemplateHanding palletLabelHanding(const QString& file, const QStringList& datasets) {
    report::TemplateHanding handed{file, {}};
    // No rows are needed: the names come from palletColumns, so an empty set has the same fields
    // as a filled one.
    const QStringList fields = palletDataset({})->fieldNames();
    for (const QString& name : datasets) handed.datasets.emplace_back(name, fields);
    return handed;
}

}  // namespace zitra::weighing
