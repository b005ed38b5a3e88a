#pragma once

#include <QList>

#include "browse/browse_declaration.h"

namespace zitra::weighing {

// What sets one window's packed pallet columns apart from another's.
struct PackedColumnsShape {
    bool colour = true;                   // "Renk" (FMALADI) after the quality
    const char* specialCodeCaption = "";  // over the customer's special code OZELKODU
    bool loadedFor = false;               // the account the pallet was loaded for, last
};

// The run every list of packed pallets shows alike: barcode, pallet and batch numbers, packaging, stock,
// size, crate count and the weights up to the tare.
QList<browse::BrowseColumn> packedPalletWeightColumns();

// The packed pallets' columns as the station's lists and report and the main program's report show them:
// weighing, loading, quality, pallet, stock, weights, accounts, waste, remark and warehouse.
QList<browse::BrowseColumn> packedPalletColumns(const PackedColumnsShape& shape);

}  // namespace zitra::weighing
