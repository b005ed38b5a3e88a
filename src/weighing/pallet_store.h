#pragma once

#include <optional>

#include "db/database.h"
#include "db/one_row_save.h"
#include "weighing/pallet_record.h"

namespace zitra::weighing {

// The next pallet number of the company and kind as a window shows it before saving; the save decides.
double nextPalletNumber(db::Database& db, const QString& company, int kind);

// The stored pallet of the company, kind and number, every column.
std::optional<PalletRecord> loadPallet(db::Database& db, const QString& company, int kind, double entryCode);

// The pallet with this barcode, of any kind.
std::optional<PalletRecord> findPalletByBarcode(db::Database& db, const QString& company,
                                                const QString& barcode);

// The columns a pallet is read with: every column of the table but IDNO, and its change counter.
QString palletSelectColumns();

// Inserts a new pallet row with every column of the record and `mark` (db::saveMark) as its change counter;
// fails as a duplicate when the number is taken.
void insertPallet(db::Database& db, const PalletRecord& record, qlonglong mark);
// Updates the stored row of the record's key with `columns` of the record (the loading columns never) and
// `mark` as its change counter, while the locked row still holds the counter the record was loaded with;
// otherwise (another window changed or deleted it since) db::StaleWindow and nothing is written. Runs inside
// the caller's transaction.
void updatePallet(db::Database& db, const PalletRecord& record, const QStringList& columns, qlonglong mark);

// Where a save of the company's pallets of that kind is read back from (db::OneRowSave): it gives the
// pallet's number and the recipe its save gave it.
db::RowPlace palletPlace(const QString& company, int kind);

// A window's pallet once a save whose commit went unanswered is found standing: it is that stored pallet, as
// loaded with the counter the save left; what the save gave it that the window holds nothing of (the recipe
// of a new pallet) it takes, what the clerk typed since it keeps.
void takeStoodPallet(PalletRecord& record, const db::StoodSave& stood);

// Why a pallet cannot be deleted: it went out on a loading slip.
inline const QString kPalletOnLoadingSlip =
    QStringLiteral("Bu palet bir yükleme fişinde olduğu için silinemez.");

// Deletes one pallet row while it still holds the counter `loaded` the window read (db::StaleWindow
// otherwise); a pallet on a loading slip is refused with kPalletOnLoadingSlip (DeleteRefused). False when
// there was no such pallet. Runs inside the caller's transaction.
struct DeleteRefused {
    QString message;
};
bool deletePallet(db::Database& db, const QString& company, int kind, double entryCode,
                  const QVariant& loaded);

}  // namespace zitra::weighing
