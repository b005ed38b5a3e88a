#pragma once

#include <memory>
#include <vector>

#include "report/dataset.h"
#include "weighing/pallet_record.h"

namespace zitra::weighing {

// The label data set over pallet rows, with every pallet column.
std::shared_ptr<report::MemoryDataset> palletDataset(const std::vector<PalletRecord>& rows);

inline const QString kPackedLabelFile = QStringLiteral("WRAPOR\\hazirmal.fr3");

}  // namespace zitra::weighing
