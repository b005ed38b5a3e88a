#pragma once

#include <QDate>
#include <vector>

#include "db/database.h"
#include "loading/slip_rows.h"

// What the list of loading slips reads beside the slips: their totals per currency and the packed pallets
// weighed in the range.
namespace zitra::loading {

// Per currency (slips without one left out): pallets, gross, crates, tare, net and sale.
std::vector<SlipRow> slipTotalsByCurrency(db::Database& db, const QString& company, const QDate& from,
                                          const QDate& to);
// The weighed pallets' table, whose every column the packed pallets of a range are read with.
inline constexpr const char* kWeighedPalletTable = "kantargirispalet";
// Every packed pallet weighed in the range, loaded or not, by pallet number.
std::vector<SlipRow> packedPalletsInRange(db::Database& db, const QString& company, const QDate& from,
                                          const QDate& to);

}  // namespace zitra::loading
