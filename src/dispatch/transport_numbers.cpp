/*
 * Hands out, reserves and gives back transport note numbers through rows in stokfistakipirs,
 * pairing each row with a claim in the shared book of held rows. A number is proposed by takeNext
 * or typed by the user and checked by take; both claim the key first and then insert through
 * insertRow, so a number held elsewhere is met before any write. From there the row either goes
 * again through release, or is turned into a saved one by markSaved, and remove deletes it with
 * its note. DURUM carries that state between the calls: 1 is unsaved, and take treats any other
 * value as stored.
 */
#include "dispatch/transport_numbers.h"

#include "db/column_widths.h"
#include "db/db_error.h"
#include "db/held_rows.h"

namespace zitra::dispatch {

namespace {

const QString kTrackingTable = QStringLiteral("stokfistakipirs");

// The claim and the SQL must name the same number: this key is company, type and printed number
// (IRSNO), not the internal FISNO.
db::HeldKey trackingKey(const QString& company, double printed) {
    return {company, TransportNumbers::kType, printed};
}

QString holderMessage(const QString& holder) {
    return QStringLiteral("Bu sipariş numarası ile \"") + holder +
           QStringLiteral(
               "\" adlı kullanıcının yarımkalmış işlemi var!\r\nDüzenlemeyi ancak bu kullanıcı "
               "yapabilir!");
}

}  // namespace

TransportNumbers::TransportNumbers(db::Database& db, Who who) : db_(db), who_(std::move(who)) {}

// Returns false only for a duplicate key, which callers treat as a lost race; other database
// errors go on to the caller. The printed number fills both IRSNO and FATNO, and takeNext later
// reads FATNO back for its next proposal.
bool TransportNumbers::insertRow(double printed, double internal, const QDate& date, const QString& caption) {
    try {
        db_.exec(QStringLiteral("INSERT INTO stokfistakipirs (SIRKOD, FISNO, FISTUR, IRSNO, FATNO, TARIH, "
                                "ACIKLAMA, FIRKOD, DURUM, KULLANICIKODU, KULLANICIADI) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 1, ?, ?)"),
                 {who_.company, internal, kType, printed, printed, date,
                  db::fitToColumn(db_, kTrackingTable, QStringLiteral("ACIKLAMA"), caption),
                  db::fitToColumn(db_, kTrackingTable, QStringLiteral("KULLANICIKODU"), who_.userCode),
                  db::fitToColumn(db_, kTrackingTable, QStringLiteral("KULLANICIADI"), who_.userName)});
        return true;
    } catch (const db::DbError& error) {
        if (error.isDuplicateKey())
            return false;
        throw;
    }
}

// The internal number is fixed once, while the printed one may move on. With a latest FATNO of 57,
// 58 held by another window and 59 already in the table, the note gets 60. An empty table gives 1,
// as a null reads as 0.
TransportNumbers::Numbers TransportNumbers::takeNext(const QDate& date, const QString& caption) {
    const QVariant latest =
        db_.scalar(QStringLiteral("SELECT FATNO FROM stokfistakipirs WHERE SIRKOD = ? AND "
                                  "FISTUR = ? ORDER BY TARIH DESC, FISNO DESC LIMIT 1"),
                   {who_.company, kType});
    // The internal number follows the notes stored too: a tracking row may be missing for an old note.
    const double internal =
        db_.scalar(
               QStringLiteral("SELECT GREATEST(COALESCE((SELECT MAX(FISNO) FROM stokfistakipirs WHERE "
                              "SIRKOD = ? AND FISTUR = ?), 0), COALESCE((SELECT MAX(FISNO) FROM irsstkfis "
                              "WHERE SIRKOD = ? AND FISTUR = ?), 0))"),
               {who_.company, kType, who_.company, kType})
            .toDouble() +
        1;
    auto& book = db::HeldRows::of(db_);
    for (double printed = latest.toDouble() + 1;; printed += 1) {
        const db::HeldKey key = trackingKey(who_.company, printed);
        // A refused claim leaves nothing to drop, so the loop simply tries the next number.
        if (book.claim(db_, kTrackingTable, key, who_.owner) != db::HeldRows::Claim::Claimed)
            continue;
        if (insertRow(printed, internal, date, caption))
            return {printed, internal};
        // Another note has the number: the proposal moves on.
        book.drop(db_, kTrackingTable, key, who_.owner);
    }
}

TransportNumbers::Entry TransportNumbers::take(double printed, double internal, const QDate& date,
                                               const QString& caption) {
    auto& book = db::HeldRows::of(db_);
    const db::HeldKey key = trackingKey(who_.company, printed);
    const auto readRow = [&] {
        return db_.rows(
            QStringLiteral("SELECT FISNO, DURUM, KULLANICIADI FROM stokfistakipirs WHERE SIRKOD = ? "
                           "AND FISTUR = ? AND IRSNO = ?"),
            {who_.company, kType, printed});
    };
    auto rows = readRow();
    // A stored note is answered before any claim, so opening it leaves no lock behind.
    if (!rows.empty() && rows.front().value(QStringLiteral("DURUM")).toInt() != 1)
        return {Outcome::Stored, rows.front().value(QStringLiteral("FISNO")).toDouble(), {}};
    const db::HeldRows::Claim claim = book.claim(db_, kTrackingTable, key, who_.owner);
    if (claim == db::HeldRows::Claim::OtherWindow)
        return {Outcome::OtherWindow, 0,
                QStringLiteral("Bu Belge Numarası ile Yarım Bir İşleminiz Mevcuttur!")};
    // The row can be absent while its number is claimed elsewhere, since the claim comes before
    // the insert; the message then has an empty name.
    const auto heldByOther = [&](const std::vector<QVariantMap>& found) {
        return Entry{
            Outcome::OtherUser, 0,
            holderMessage(found.empty() ? QString()
                                        : found.front().value(QStringLiteral("KULLANICIADI")).toString())};
    };
    if (claim == db::HeldRows::Claim::OtherProgram)
        return heldByOther(rows);
    if (rows.empty()) {
        if (insertRow(printed, internal, date, caption))
            return {Outcome::Taken, internal, {}};
        // Taken between the read and the insert.
        rows = readRow();
        // The claim just won is given back, because the row belongs to whoever inserted it first.
        book.drop(db_, kTrackingTable, key, who_.owner);
        if (!rows.empty() && rows.front().value(QStringLiteral("DURUM")).toInt() != 1)
            return {Outcome::Stored, rows.front().value(QStringLiteral("FISNO")).toDouble(), {}};
        return heldByOther(rows);
    }
    // A note never saved whose lock is now this window's: the user's own, or left by a program that ended.
    db_.exec(
        QStringLiteral("UPDATE stokfistakipirs SET KULLANICIKODU = ?, KULLANICIADI = ? WHERE SIRKOD = ? AND "
                       "FISTUR = ? AND IRSNO = ?"),
        {db::fitToColumn(db_, kTrackingTable, QStringLiteral("KULLANICIKODU"), who_.userCode),
         db::fitToColumn(db_, kTrackingTable, QStringLiteral("KULLANICIADI"), who_.userName), who_.company,
         kType, printed});
    // The internal number comes from the row, not from the caller's argument: the unfinished note
    // keeps its own, and the update above changes only the user.
    return {Outcome::Unfinished, rows.front().value(QStringLiteral("FISNO")).toDouble(), {}};
}

void TransportNumbers::release(double printed) {
    auto& book = db::HeldRows::of(db_);
    const db::HeldKey key = trackingKey(who_.company, printed);
    if (!book.insertedBy(kTrackingTable, key, who_.owner))
        return;
    // The DURUM condition spares a row already saved. The delete comes before the drop: with the
    // lock gone first, another program could take the row over and then lose it here.
    db_.exec(QStringLiteral("DELETE FROM stokfistakipirs WHERE SIRKOD = ? AND FISTUR = ? AND IRSNO = ? AND "
                            "DURUM = 1"),
             {who_.company, kType, printed});
    book.drop(db_, kTrackingTable, key, who_.owner);
}

// Runs on the caller's connection and finds the row by printed number; if none matches, nothing is
// written and no error is raised here.
void TransportNumbers::markSaved(db::Database& db, const QString& company, double printed, double internal,
                                 const QDate& date) {
    db.exec(QStringLiteral("UPDATE stokfistakipirs SET DURUM = 2, TARIH = ?, FISNO = ? WHERE SIRKOD = ? AND "
                           "FISTUR = ? AND IRSNO = ?"),
            {date, internal, company, kType, printed});
}

// Unlike release, this has no DURUM condition, so a saved row goes too.
void TransportNumbers::remove(db::Database& db, const QString& company, double printed) {
    db.exec(QStringLiteral("DELETE FROM stokfistakipirs WHERE SIRKOD = ? AND FISTUR = ? AND IRSNO = ?"),
            {company, kType, printed});
}

}  // namespace zitra::dispatch
