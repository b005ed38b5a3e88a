/*
 * Keeps the shared indicator settings in the first row of `port`, with SURUM beside them as a
 * counter that tells one write from the next. A reader takes the settings and the counter in one
 * SELECT, so the two belong together. The writer hands that counter back, and it is compared under
 * lock with the stored one before the row and its counter are replaced. After a commit without an
 * answer, the mark is looked up in the same column.
 */
#include "weighbridge-app/port_store.h"

#include "db/change_counter.h"
#include "db/transaction.h"

namespace zitra::weighbridge {

namespace {

// `port` has no key; its rows are told apart by the order the server keeps them in, as every PC reads them.
const QString kColumns = QStringLiteral(
    "PORT, BAUDRATE, DATABITS, STOPBITS, PARITY, FLOWCONTROL, DATABOYU, "
    "DATABASLANGIC, ALINACAKBILGI");

// Bound by position: the order must match kColumns and the SET list of the UPDATE, with SURUM's
// mark appended last by the caller.
QVariantList values(const serial::PortRow& row) {
    return {row.PORT,        row.BAUDRATE, row.DATABITS,      row.STOPBITS,     row.PARITY,
            row.FLOWCONTROL, row.DATABOYU, row.DATABASLANGIC, row.ALINACAKBILGI};
}

// A NULL SURUM reads as 0, so a row never given a counter still differs from an empty table.
PortCounter firstCounter(db::Database& db, bool locked) {
    const auto rows = db.rows(QStringLiteral("SELECT COALESCE(SURUM, 0) AS SURUM FROM port LIMIT 1") +
                              (locked ? QStringLiteral(" FOR UPDATE") : QString()));
    if (rows.empty())
        return std::nullopt;
    return rows.front().value(QStringLiteral("SURUM")).toLongLong();
}

}  // namespace

std::optional<serial::PortRow> readPortRow(db::Database& db) {
    const auto stored = readStoredPort(db);
    if (!stored)
        return std::nullopt;
    return stored->row;
}

std::optional<StoredPort> readStoredPort(db::Database& db) {
    const auto rows =
        db.rows(QStringLiteral("SELECT %1, COALESCE(SURUM, 0) AS SURUM FROM port LIMIT 1").arg(kColumns));
    if (rows.empty())
        return std::nullopt;
    return StoredPort{serial::portRowFromRecord(rows.front()),
                      rows.front().value(QStringLiteral("SURUM")).toLongLong()};
}

PortCounter storedPortCounter(db::Database& db) {
    return firstCounter(db, false);
}

void writePortRow(db::Database& db, const serial::PortRow& row, const PortCounter& loaded, qlonglong mark) {
    db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        // Every row is locked, so that two PCs storing into an empty table meet here.
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM port FOR UPDATE"));
        // Read afresh on each attempt. With `loaded` 41, a stored 41 is overwritten, while a
        // stored 57 or a vanished row throws before anything is written.
        const PortCounter stored = firstCounter(db, true);
        if (stored.has_value() != loaded.has_value() || (stored && *stored != *loaded))
            throw db::StaleWindow();
        if (!stored) {
            db.exec(QStringLiteral("INSERT INTO port (%1, SURUM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                        .arg(kColumns),
                    values(row) + QVariantList{mark});
        } else {
            db.exec(
                QStringLiteral(
                    "UPDATE port SET PORT = ?, BAUDRATE = ?, DATABITS = ?, STOPBITS = ?, PARITY = ?, "
                    "FLOWCONTROL = ?, DATABOYU = ?, DATABASLANGIC = ?, ALINACAKBILGI = ?, SURUM = ? LIMIT 1"),
                values(row) + QVariantList{mark});
        }
        transaction.commit();
    });
}

// False also when another write has replaced the counter since, so it does not prove that the
// commit failed.
bool portSavedWith(db::Database& db, qlonglong mark) {
    const PortCounter stored = firstCounter(db, false);
    return stored && *stored == mark;
}

}  // namespace zitra::weighbridge
