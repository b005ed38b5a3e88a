#include "weighbridge-app/queue_store.h"

#include "db/numbering.h"
#include "db/transaction.h"

namespace zitra::weighbridge {

namespace {

db::NumberSeries queueSeries(const QDate& day) {
    return {QStringLiteral("kantarlistesi"), QStringLiteral("SIRANO"), {{QStringLiteral("TARIH"), day}}};
}

}  // namespace

const QStringList& queueStates() {
    static const QStringList states{QStringLiteral("Bekliyor"), QStringLiteral("Tartildi")};
    return states;
}

double proposeQueueNumber(db::Database& db, const QDate& day) {
    return db::nextNumber(db, queueSeries(day));
}

double storeQueueEntry(db::Database& db, const QueueEntry& entry) {
    db::Transaction transaction(db);
    const double number = db::insertWithNextNumber(db, queueSeries(entry.TARIH), [&](double next) {
        db.exec(QStringLiteral(
                    "INSERT INTO kantarlistesi (SIRANO, TARIH, SAAT, ARACTURU, PLAKA, FIRKOD, FIRMAADI, "
                    "ACIKLAMA, DURUMU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {next, entry.TARIH, entry.SAAT, entry.ARACTURU, entry.PLAKA, entry.FIRKOD.toDouble(),
                 entry.FIRMAADI, entry.ACIKLAMA, queueStates().first()});
    });
    transaction.commit();
    return number;
}

std::vector<QVariantMap> waitingQueue(db::Database& db, const QDate& day) {
    return db.rows(QStringLiteral("SELECT SIRANO, DURUMU, PLAKA, ARACTURU, FIRMAADI, TARIH, SAAT, ACIKLAMA "
                                  "FROM kantarlistesi WHERE TARIH = ? AND DURUMU = ? ORDER BY SIRANO"),
                   {day, queueStates().first()});
}

void updateQueueRow(db::Database& db, const QDate& day, double number, const QVariantMap& values) {
    static const QStringList editable{QStringLiteral("DURUMU"), QStringLiteral("PLAKA"),
                                      QStringLiteral("ARACTURU"), QStringLiteral("ACIKLAMA")};
    QStringList sets;
    QVariantList params;
    for (const QString& column : editable) {
        if (!values.contains(column))
            continue;
        sets << column + QStringLiteral(" = ?");
        params << values.value(column);
    }
    if (sets.isEmpty())
        return;
    params << day << number;
    db.exec(QStringLiteral("UPDATE kantarlistesi SET %1 WHERE TARIH = ? AND SIRANO = ?").arg(sets.join(", ")),
            params);
}

}  // namespace zitra::weighbridge
