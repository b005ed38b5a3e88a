#include "weighing/pallet_entry.h"

#include "db/numbering.h"
#include "db/transaction.h"
#include "weighing/packed_pallet.h"
#include "weighing/pallet_store.h"

namespace zitra::weighing {

PalletRecord saveTypedPallet(db::Database& db, const QString& company, PalletRecord record,
                             std::optional<LoadedPallet> loaded, const QTime& now) {
    db::Transaction transaction(db);
    preparePackedPallet(db, company, record, now);

    std::optional<PalletRecord> stored;
    if (loaded)
        stored = loadPallet(db, company, kPackedPallet, loaded->entryCode);
    if (stored) {
        record.insert(QStringLiteral("GIRISKODU"), loaded->entryCode);
        record.insert(QStringLiteral("BARKODU"), palletBarcodeOf(record, loaded->entryCode));
        updatePallet(db, record, palletColumns());
        for (const QString& column : loadingColumns()) record.insert(column, stored->value(column));
    } else {
        // A pallet deleted meanwhile goes in again as a new one rather than being lost.
        record.insert(QStringLiteral("YUKLEMEFISNO"), 0);
        record.insert(QStringLiteral("YUKLEMETARIHI"), QVariant());
        db::insertAtOrNext(db,
                           {QStringLiteral("kantargirispalet"),
                            QStringLiteral("GIRISKODU"),
                            {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("FISTUR"), kPackedPallet}}},
                           numberOf(record, QStringLiteral("GIRISKODU")), [&](double number) {
                               record.insert(QStringLiteral("GIRISKODU"), number);
                               record.insert(QStringLiteral("BARKODU"), palletBarcodeOf(record, number));
                               insertPallet(db, record);
                           });
    }
    transaction.commit();
    return record;
}

}  // namespace zitra::weighing
