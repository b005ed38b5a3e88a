#pragma once

#include <QTime>
#include <optional>

#include "db/database.h"
#include "weighing/pallet_record.h"

namespace zitra::weighing {

// The pallet a window loaded from its stored row: only that pallet is ever updated by the window.
struct LoadedPallet {
    double entryCode = 0;
};

// Saves a packed pallet whose gross weight was typed in the main program (the caller has run
// checkPackedPallet) in one transaction, with `mark` (db::saveMark) as its change counter, and gives the
// record as stored. A pallet the window loaded is updated in place, its loading columns untouched, while it
// still holds the counter the record was loaded with; changed or deleted by another window since, it is
// refused with db::StaleWindow and nothing is written. Any other record is a new pallet: it goes in under the
// number it shows, or the next free one when another window or the station took that number meanwhile, with
// loading slip 0, and its barcode names the number actually written. An empty time takes `now`.
PalletRecord saveTypedPallet(db::Database& db, const QString& company, PalletRecord record,
                             std::optional<LoadedPallet> loaded, const QTime& now, qlonglong mark);

}  // namespace zitra::weighing
