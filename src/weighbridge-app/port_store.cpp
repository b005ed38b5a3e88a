#include "weighbridge-app/port_store.h"

#include "db/transaction.h"

namespace zitra::weighbridge {

namespace {

// `port` has no key; its rows are told apart by the order the server keeps them in, as every PC reads them.
const QString kColumns = QStringLiteral(
    "PORT, BAUDRATE, DATABITS, STOPBITS, PARITY, FLOWCONTROL, DATABOYU, "
    "DATABASLANGIC, ALINACAKBILGI");

QVariantList values(const serial::PortRow& row) {
    return {row.PORT,        row.BAUDRATE, row.DATABITS,      row.STOPBITS,     row.PARITY,
            row.FLOWCONTROL, row.DATABOYU, row.DATABASLANGIC, row.ALINACAKBILGI};
}

}  // namespace

std::optional<serial::PortRow> readPortRow(db::Database& db) {
    const auto rows = db.rows(QStringLiteral("SELECT %1 FROM port LIMIT 1").arg(kColumns));
    if (rows.empty())
        return std::nullopt;
    return serial::portRowFromRecord(rows.front());
}

void writePortRow(db::Database& db, const serial::PortRow& row) {
    db::Transaction transaction(db);
    const int stored = db.scalar(QStringLiteral("SELECT COUNT(*) FROM port FOR UPDATE")).toInt();
    if (stored == 0) {
        db.exec(QStringLiteral("INSERT INTO port (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(kColumns),
                values(row));
    } else {
        db.exec(
            QStringLiteral("UPDATE port SET PORT = ?, BAUDRATE = ?, DATABITS = ?, STOPBITS = ?, PARITY = ?, "
                           "FLOWCONTROL = ?, DATABOYU = ?, DATABASLANGIC = ?, ALINACAKBILGI = ? LIMIT 1"),
            values(row));
    }
    transaction.commit();
}

}  // namespace zitra::weighbridge
