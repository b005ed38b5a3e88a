/*
 * Stores, lists, edits and deletes the vehicles of a day's queue in `kantarlistesi`. TARIH and
 * SIRANO together address a row, and the counter a window read with it decides whether that window
 * may still change it. Writes that need several statements run in a transaction inside a retry, so
 * an attempt that is repeated starts from its first read again. Entries go in with the first queue
 * state, the same one the waiting list filters on.
 */
#include "weighbridge-app/queue_store.h"

#include "db/change_counter.h"
#include "db/numbering.h"
#include "db/transaction.h"

namespace zitra::weighbridge {

namespace {

const QString kQueueTable = QStringLiteral("kantarlistesi");

db::NumberSeries queueSeries(const QDate& day) {
    return {kQueueTable, QStringLiteral("SIRANO"), {{QStringLiteral("TARIH"), day}}};
}

QVariantMap queueRowKey(const QDate& day, double number) {
    return {{QStringLiteral("TARIH"), day}, {QStringLiteral("SIRANO"), number}};
}

}  // namespace

// The order matters: first() is the state given to stored entries and the one the waiting list
// selects.
const QStringList& queueStates() {
    static const QStringList states{QStringLiteral("Bekliyor"), QStringLiteral("Tartildi")};
    return states;
}

// Reserves nothing: two PCs can be shown the same number, and storing a new entry draws its own.
double proposeQueueNumber(db::Database& db, const QDate& day) {
    return db::nextNumber(db, queueSeries(day));
}

db::RowPlace queueEntryPlace(const QDate& day) {
    return {kQueueTable, {{QStringLiteral("TARIH"), day}}, {QStringLiteral("SIRANO")}};
}

// SIRANO is left out because storing decides it. DURUMU is fixed, so saving over a stored row puts
// it back to waiting.
QVariantMap queueEntryValues(const QueueEntry& entry) {
    return {{QStringLiteral("TARIH"), entry.TARIH},
            {QStringLiteral("SAAT"), entry.SAAT},
            {QStringLiteral("ARACTURU"), entry.ARACTURU},
            {QStringLiteral("PLAKA"), entry.PLAKA},
            {QStringLiteral("FIRKOD"), entry.FIRKOD.toDouble()},
            {QStringLiteral("FIRMAADI"), entry.FIRMAADI},
            {QStringLiteral("ACIKLAMA"), entry.ACIKLAMA},
            {QStringLiteral("DURUMU"), queueStates().first()}};
}

double storeQueueEntry(db::Database& db, const QueueEntry& entry, qlonglong mark) {
    const QVariantMap values = queueEntryValues(entry);
    return db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        double number = entry.SIRANO.value_or(0);
        // A new entry skips the update and goes straight to the insert. An entry stored as 7 whose
        // row was deleted falls through as well, and with 9 now the day's highest it returns as
        // 10.
        if (!entry.SIRANO || !db::updateLoadedRow(db, kQueueTable, queueRowKey(entry.TARIH, number),
                                                  entry.SURUM, values, mark))
            number = db::insertWithNextNumber(db, queueSeries(entry.TARIH), [&](double next) {
                QVariantMap row = values;
                row.insert(QStringLiteral("SIRANO"), next);
                db::insertMarkedRow(db, kQueueTable, row, mark);
            });
        transaction.commit();
        return number;
    });
}

// An entry without a number has no row yet, so the database is not touched.
void deleteQueueEntry(db::Database& db, const QueueEntry& entry) {
    if (!entry.SIRANO)
        return;
    db::retryOnConflict(db, [&] {
        db::deleteUnchangedRow(db, kQueueTable, queueRowKey(entry.TARIH, *entry.SIRANO), entry.SURUM);
    });
}

std::vector<QVariantMap> waitingQueue(db::Database& db, const QDate& day) {
    return db.rows(QStringLiteral("SELECT SIRANO, DURUMU, PLAKA, ARACTURU, FIRMAADI, TARIH, SAAT, ACIKLAMA, "
                                  "SURUM FROM kantarlistesi WHERE TARIH = ? AND DURUMU = ? ORDER BY SIRANO"),
                   {day, queueStates().first()});
}

bool updateQueueRow(db::Database& db, const QDate& day, double number, const QVariant& loaded,
                    const QVariantMap& values, qlonglong mark) {
    // Besides limiting what the list may edit, this keeps the row's key and its counter out of
    // reach of `values`.
    static const QStringList editable{QStringLiteral("DURUMU"), QStringLiteral("PLAKA"),
                                      QStringLiteral("ARACTURU"), QStringLiteral("ACIKLAMA")};
    QVariantMap written;
    for (const QString& column : editable)
        if (values.contains(column))
            written.insert(column, values.value(column));
    // True here means only that there was nothing to write; whether the row exists was not
    // checked.
    if (written.isEmpty())
        return true;
    return db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        const bool there =
            db::updateLoadedRow(db, kQueueTable, queueRowKey(day, number), loaded, written, mark);
        transaction.commit();
        return there;
    });
}

}  // namespace zitra::weighbridge
