/*
 * Stores a typed pallet as an update when the window had loaded it and as an insert otherwise.
 * Preparation, the write and the commit sit in one body handed to db::retryOnConflict, so a
 * repeated run starts again from what was typed.
 */
#include "weighing/pallet_entry.h"

#include "db/change_counter.h"
#include "db/numbering.h"
#include "db/transaction.h"
#include "weighing/packed_pallet.h"
#include "weighing/pallet_store.h"

namespace zitra::weighing {

PalletRecord saveTypedPallet(db::Database& db, const QString& company, PalletRecord typed,
                             std::optional<LoadedPallet> loaded, const QTime& now, qlonglong mark) {
    const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
    return db::retryOnConflict(db, [&] {
        // A fresh copy for each run: a number or barcode set by a run that did not commit must not
        // reach the next one.
        PalletRecord record = typed;
        db::Transaction transaction(db);
        preparePackedPallet(db, company, record, now);
        if (loaded) {
            // A pallet another window deleted meanwhile is not stored again from this window's copy.
            const std::optional<PalletRecord> stored =
                loadPallet(db, company, kPackedPallet, loaded->entryCode);
            if (!stored)
                throw db::StaleWindow();
            // The key is the loaded number, not the one in the field, so an edited GIRISKODU
            // cannot turn the update onto another row.
            record.insert(QStringLiteral("GIRISKODU"), loaded->entryCode);
            record.insert(QStringLiteral("BARKODU"), palletBarcodeOf(record, loaded->entryCode));
            updatePallet(db, record, palletColumns(), mark);
            for (const QString& column : loadingColumns()) record.insert(column, stored->value(column));
        } else {
            record.insert(QStringLiteral("YUKLEMEFISNO"), 0);
            record.insert(QStringLiteral("YUKLEMETARIHI"), QVariant());
            db::insertAtOrNext(
                db,
                {QStringLiteral("kantargirispalet"),
                 QStringLiteral("GIRISKODU"),
                 {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("FISTUR"), kPackedPallet}}},
                numberOf(record, QStringLiteral("GIRISKODU")), [&](double number) {
                    // Set inside the callback because the number is settled only here: if 12 is
                    // taken and 13 is tried, row and barcode must both say 13.
                    record.insert(QStringLiteral("GIRISKODU"), number);
                    record.insert(QStringLiteral("BARKODU"), palletBarcodeOf(record, number));
                    insertPallet(db, record, mark);
                });
        }
        record.insert(counter, mark);
        transaction.commit();
        return record;
    });
}

}  // namespace zitra::weighing
