#pragma once

#include <optional>

#include "db/database.h"
#include "weighing/pallet_record.h"

namespace zitra::weighing {

// The next pallet number of the company and kind as a window shows it before saving; the save decides.
double nextPalletNumber(db::Database& db, const QString& company, int kind);

// The stored pallet of the company, kind and number, every column.
std::optional<PalletRecord> loadPallet(db::Database& db, const QString& company, int kind, double entryCode);

// The pallet with this barcode, of any kind.
std::optional<PalletRecord> findPalletByBarcode(db::Database& db, const QString& company,
                                                const QString& barcode);

// Inserts a new pallet row with every column of the record; fails as a duplicate when the number is taken.
void insertPallet(db::Database& db, const PalletRecord& record);
// Updates the stored row of the record's key with `columns` of the record (the loading columns never).
void updatePallet(db::Database& db, const PalletRecord& record, const QStringList& columns);

// Why a pallet cannot be deleted: it went out on a loading slip.
inline const QString kPalletOnLoadingSlip =
    QStringLiteral("Bu palet bir yükleme fişinde olduğu için silinemez.");

// Deletes one pallet row; a pallet on a loading slip is refused with kPalletOnLoadingSlip (DeleteRefused).
// False when there was no such pallet.
struct DeleteRefused {
    QString message;
};
bool deletePallet(db::Database& db, const QString& company, int kind, double entryCode);

}  // namespace zitra::weighing
