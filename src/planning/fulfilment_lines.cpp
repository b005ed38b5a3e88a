/*
 * Lists open request lines from talepdetay, posts a supplied quantity to one of them, and sets the
 * status of their slips in talepfis. The listed rows serve as the caller's snapshot: postSupplied
 * compares the stored supplied quantity with it before writing, and saveSlipStatuses takes from it
 * the slips to update. Both writers run under retryOnConflict, so their bodies must be repeatable
 * from the start.
 */
#include "planning/fulfilment_lines.h"

#include <QSet>

#include "db/transaction.h"
#include "planning/request_status.h"
#include "text/source_text.h"

namespace zitra::planning {

using text::s;

namespace {

// The listing and the locked re-read share these columns, so a row handed back in `written` can
// replace a listed one. The fields lineKey reads must stay among them.
const QString& fulfilmentSelect() {
    static const QString columns =
        s("SIRKOD, FISTUR, FISNO, FATNO, SIRA, FISTAR, DEPATMAN, MALKODU, MALADI, BIRIMI, KDV, MIKTAR, "
          "TEMINEDILEN_MIKTAR, KALANMIKTAR, FIYATI, TUTAR, TEMINTARIHI, URETIMTARIHI, SONUC, KARSILAMASEKLI, "
          "ACIKLAMA, DONEM, DONEMKODU, BOLUM, ISYERI");
    return columns;
}

// The values follow the order of the placeholders in postSuppliedOnce's `where`; the two must
// change together.
QVariantList lineKey(const QVariantMap& row) {
    return {row.value(s("SIRKOD")), row.value(s("FISTUR")),    row.value(s("FISNO")),
            row.value(s("DONEM")),  row.value(s("DONEMKODU")), row.value(s("SIRA"))};
}

}  // namespace

QString staleLineMessage() {
    return s("Bu Satır Başka Bir Ekranda Değiştirilmiş");
}

std::vector<QVariantMap> openRequestLines(db::Database& db, const FulfilmentFilter& filter) {
    return db.rows(s("SELECT %1 FROM talepdetay WHERE SIRKOD = ? AND FISTAR BETWEEN ? AND ? AND DONEM = ? "
                     "AND DONEMKODU = ? "
                     "AND BOLUM = ? AND ISYERI = ? AND DEPATMAN = ? AND KALANMIKTAR > 0 ORDER BY FISNO, SIRA")
                       .arg(fulfilmentSelect()),
                   {filter.company, filter.from, filter.to, filter.period, filter.periodCode, filter.section,
                    filter.workplace, filter.department});
}

namespace {

SupplyPosted postSuppliedOnce(db::Database& db, const QVariantMap& listed, double supplied,
                              QVariantMap& written) {
    db::Transaction transaction(db);
    static const QString where =
        s("SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND DONEM = ? AND DONEMKODU = ? AND SIRA = ?");
    // FOR UPDATE holds the line until the transaction ends, so no other writer can alter it
    // between the comparison and the update.
    const std::vector<QVariantMap> now = db.rows(
        s("SELECT %1 FROM talepdetay WHERE %2 FOR UPDATE").arg(fulfilmentSelect(), where), lineKey(listed));
    if (now.empty()) {
        written = listed;
        return SupplyPosted::Gone;
    }
    // With 4 listed and 7 typed, the write goes on only while 4 is still stored; if another user
    // has posted 6, the answer is Stale and `written` carries the 6. A null reads as 0.
    if (now.front().value(s("TEMINEDILEN_MIKTAR")).toDouble() !=
        listed.value(s("TEMINEDILEN_MIKTAR")).toDouble()) {
        written = now.front();
        return SupplyPosted::Stale;
    }
    // Starting from the row just read lets a requested quantity changed since the listing count in
    // the figures.
    written = now.front();
    const double requested = written.value(s("MIKTAR")).toDouble();
    written.insert(s("TEMINEDILEN_MIKTAR"), supplied);
    written.insert(s("KALANMIKTAR"), remainingQuantity(requested, supplied));
    written.insert(s("SONUC"), lineResultText(requested, supplied));
    db.exec(
        s("UPDATE talepdetay SET TEMINEDILEN_MIKTAR = ?, KALANMIKTAR = ?, SONUC = ? WHERE %1").arg(where),
        QVariantList{supplied, written.value(s("KALANMIKTAR")), written.value(s("SONUC"))} + lineKey(listed));
    transaction.commit();
    return SupplyPosted::Posted;
}

}  // namespace

SupplyPosted postSupplied(db::Database& db, const QVariantMap& listed, double supplied,
                          QVariantMap& written) {
    // A collision with another user's transaction rolls this one back: it runs again whole.
    return db::retryOnConflict(db, [&] { return postSuppliedOnce(db, listed, supplied, written); });
}

void saveSlipStatuses(db::Database& db, const std::vector<QVariantMap>& listed,
                      const FulfilmentFilter& filter) {
    db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        // Belongs inside the retried body: kept outside, it would make a second run skip slips
        // whose updates were rolled back.
        QSet<QString> done;
        for (const QVariantMap& line : listed) {
            const QVariantList slip{line.value(s("SIRKOD")), line.value(s("FISTUR")), line.value(s("FISNO")),
                                    filter.period, filter.periodCode};
            // The bars keep type 1, number 12 apart from type 11, number 2. Period and code come
            // from the filter, the same for each slip, so the key omits them.
            const QString key =
                slip.value(0).toString() + u'|' + slip.value(1).toString() + u'|' + slip.value(2).toString();
            // A slip of several listed lines comes to the same status each time: it is set once.
            if (done.contains(key))
                continue;
            done.insert(key);
            const QVariantList header = slip + QVariantList{filter.section, filter.workplace};
            // The result is not used: the query locks the header before the lines are read, so two
            // saves of one slip take turns.
            db.rows(
                s("SELECT FISNO FROM talepfis WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND DONEM = ? "
                  "AND DONEMKODU = ? AND BOLUM = ? AND ISYERI = ? FOR UPDATE"),
                header);
            // Read afresh because `listed` holds only open lines of one department; a status drawn
            // from it would miss the slip's other lines.
            std::vector<RequestedLine> lines;
            for (const QVariantMap& row : db.rows(
                     s("SELECT MIKTAR, TEMINEDILEN_MIKTAR FROM talepdetay WHERE SIRKOD = ? AND FISTUR = ? "
                       "AND FISNO = ? AND DONEM = ? AND DONEMKODU = ? AND BOLUM >= ? AND ISYERI >= ?"),
                     header))
                lines.push_back(
                    {row.value(s("MIKTAR")).toDouble(), row.value(s("TEMINEDILEN_MIKTAR")).toDouble()});
            // The status alone: an editor holding the slip works it out again from the lines at its save.
            db.exec(s("UPDATE talepfis SET DURUMU = ? WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND "
                      "DONEM = ? "
                      "AND DONEMKODU = ? AND BOLUM = ? AND ISYERI = ?"),
                    QVariantList{requestStatusRule(lines)} + header);
        }
        transaction.commit();
    });
}

}  // namespace zitra::planning
