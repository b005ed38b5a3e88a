#pragma once

#include <memory>
#include <vector>

#include "report/dataset.h"
#include "report/handed_templates.h"
#include "weighing/pallet_record.h"

namespace zitra::weighing {

// The label data set over pallet rows, with every pallet column.
std::shared_ptr<report::MemoryDataset> palletDataset(const std::vector<PalletRecord>& rows);

inline const QString kPackedLabelFile = QStringLiteral("WRAPOR\\hazirmal.fr3");
// The name the packed pallet's label reads the pallet under.
inline const QString kPackedLabelDataset = QStringLiteral("hazirmal2");

// What a label template is handed when the pallet goes to it under each of `datasets`: palletDataset's
// fields under each name.
report::TemplateHanding palletLabelHanding(const QString& file, const QStringList& datasets);

}  // namespace zitra::weighing
