#pragma once

#include <QList>

#include "browse/memory_rows_model.h"

namespace zitra::stock {

// The line grid of the price-change editor: its columns in order; the old prices are read-only.
const QList<browse::MemoryColumn>& priceLineColumns();

}  // namespace zitra::stock
