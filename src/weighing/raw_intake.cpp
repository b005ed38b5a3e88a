/*
 * Checks a weighing of raw goods and stores it as pallets. A new intake is split evenly into as
 * many pallets as PARTNO says, under consecutive numbers, while a stored pallet is rewritten
 * alone. Either way the pallets and the mark on their weighing slip are written in one
 * transaction, which is run again on a conflict. The checks come first: the split relies on a
 * pallet count that checkRawIntake has accepted.
 */
#include "weighing/raw_intake.h"

#include <cmath>

#include "card_form/invalid_number.h"
#include "db/change_counter.h"
#include "db/transaction.h"
#include "format/number_text.h"
#include "weighing/pallet_store.h"

namespace zitra::weighing {

namespace {

// The entry's columns a raw pallet takes over.
const QStringList& rawColumns() {
    static const QStringList columns{
        "ANAGIRISKODU", "FISTUR",  "GIRISTARIHI", "GIRISSAATI", "PARTNO",     "PALETNO",     "BOY",
        "BARKODU",      "MALKODU", "MALADI",      "CESIT",      "SERTIFIKA",  "KESIMCAVUSU", "PLAKA",
        "BELGENO",      "KALITE",  "UFIRKOD",     "UFIRMAADI",  "SATICIKODU", "SATICIADI",   "PALETDARA",
        "KASADARA",     "ADET",    "BURUT",       "NET",        "FIRKOD",     "FIRMAADI",    "ACIKLAMA"};
    return columns;
}

// A slip number of 0 means the intake came from no slip, and nothing is marked. Called inside the
// caller's transaction, so the mark and the pallets are committed together.
void markSlip(db::Database& db, const QString& company, double slip) {
    if (slip <= 0)
        return;
    // The slip's counter rises, so a ticket the gate holds open on it is told it changed.
    db.exec(QStringLiteral("UPDATE kantargiris SET MUHURNO = ?, %1 WHERE SIRKOD = ? AND FISTUR = 10 AND "
                           "GIRISKODU = ?")
                .arg(db::raisedChangeCounter()),
            {QStringLiteral("BARKOD YAZILDI"), company, slip});
}

// Keeps just the listed columns, so anything else in the entry is left behind. SIRKOD, GIRISKODU,
// YUKLEMEFISNO and the change counter are not among them; the callers set those they need.
PalletRecord pick(const PalletRecord& entry) {
    PalletRecord row;
    for (const QString& column : rawColumns()) row.insert(column, entry.value(column));
    return row;
}

}  // namespace

// For a new intake PARTNO holds the number of pallets. " 3 " gives 3; an empty text, "0", "-2" or
// "2.5" gives nothing.
std::optional<int> rawPalletCount(const PalletRecord& entry) {
    const QString text = textOf(entry, QStringLiteral("PARTNO")).trimmed();
    bool ok = false;
    const int count = text.toInt(&ok);
    if (!ok || count <= 0)
        return std::nullopt;
    return count;
}

// Refuses the first field, in the order given, whose text is not a number. Only values still held
// as text are tested, and a blank one passes: whether a field may be empty is decided by the
// caller.
std::optional<Refusal> figureRefusal(const PalletRecord& record,
                                     std::initializer_list<std::pair<const char*, const char*>> fields) {
    for (const auto& [column, caption] : fields) {
        const QVariant value = record.value(QString::fromLatin1(column));
        if (value.typeId() == QMetaType::QString && !value.toString().trimmed().isEmpty() &&
            !format::numberIn(value))
            return Refusal{card_form::invalidNumberMessage(QString::fromUtf8(caption), value.toString()),
                           QString::fromLatin1(column)};
    }
    return std::nullopt;
}

// Returns the first refusal only, so the order of the checks is the order in which the user is led
// through the fields. Figures are tested before blanks, so "12a" in BURUT is reported as an
// invalid number ahead of any missing field.
std::optional<Refusal> checkRawIntake(const PalletRecord& entry, bool stored) {
    if (auto refused = figureRefusal(
            entry, {{"GIRISKODU", "GİRİŞ KODU"}, {"ADET", "PARÇA SAYISI"}, {"BURUT", "Bürüt KG"}}))
        return refused;
    if (isBlank(entry, "MALADI"))
        return Refusal{QStringLiteral("Malın Adını Girmediniz"), QStringLiteral("MALADI")};
    if (isBlank(entry, "PLAKA"))
        return Refusal{QStringLiteral("Plaka Bilgisi Girmediniz"), QStringLiteral("PLAKA")};
    if (isBlank(entry, "SERTIFIKA"))
        return Refusal{QStringLiteral("Geldiği Yer Bilgisi Girmediniz"), QStringLiteral("SERTIFIKA")};
    if (isBlank(entry, "KESIMCAVUSU"))
        return Refusal{QStringLiteral("Kesim Çavuşu Bilgisi Girmediniz"), QStringLiteral("KESIMCAVUSU")};
    if (entry.value(QStringLiteral("GIRISTARIHI")).toDate().isNull())
        return Refusal{QStringLiteral("Giriş Tarihi Boş"), QStringLiteral("GIRISTARIHI")};
    if (isBlank(entry, "BURUT"))
        return Refusal{QStringLiteral("Tartma İşlemi Yapılmadı Henüz"), QStringLiteral("BURUT")};
    // Without a whole number of pallets there is nothing to split the weight over.
    if (!stored && !rawPalletCount(entry))
        return Refusal{QStringLiteral("Palet Sayısı Girmediniz"), QStringLiteral("PARTNO")};
    return std::nullopt;
}

// `entry` is a copy and is completed freely here. Returns the pallets as written, each with `mark`
// as its change counter, so that a window can go on working with them.
std::vector<PalletRecord> saveRawIntake(db::Database& db, const QString& company, PalletRecord entry,
                                        bool stored, const QTime& now, qlonglong mark,
                                        std::optional<qlonglong> replacing) {
    const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
    if (entry.value(QStringLiteral("GIRISSAATI")).toTime().isNull())
        entry.insert(QStringLiteral("GIRISSAATI"), now);
    entry.insert(QStringLiteral("SIRKOD"), company);
    // Set before pick() runs, because FISTUR is one of the columns pick() copies into each pallet.
    entry.insert(QStringLiteral("FISTUR"), kRawPallet);
    const QString product = textOf(entry, QStringLiteral("MALKODU"));
    const double weight = numberOf(entry, QStringLiteral("NET"));

    if (stored) {
        PalletRecord row = pick(entry);
        row.insert(QStringLiteral("SIRKOD"), company);
        row.insert(QStringLiteral("GIRISKODU"), numberOf(entry, QStringLiteral("GIRISKODU")));
        row.insert(QStringLiteral("BURUT"), weight);
        row.insert(QStringLiteral("NET"), weight);
        row.insert(QStringLiteral("BARKODU"), palletBarcode(product, textOf(entry, QStringLiteral("PALETNO")),
                                                            textOf(entry, QStringLiteral("PARTNO")),
                                                            numberOf(row, QStringLiteral("GIRISKODU"))));
        // The counter the window read goes along with the row, while the new value is passed to
        // updatePallet separately as `mark`.
        row.insert(counter, entry.value(counter));
        return db::retryOnConflict(db, [&] {
            db::Transaction transaction(db);
            // A pallet another window deleted meanwhile is refused there, not stored again.
            updatePallet(db, row, rawColumns(), mark);
            markSlip(db, company, numberOf(entry, QStringLiteral("ANAGIRISKODU")));
            transaction.commit();
            // The new counter goes into a copy. `row` must keep the old one, since a conflict runs
            // this block again with the same row.
            PalletRecord written = row;
            written.insert(counter, mark);
            return std::vector<PalletRecord>{written};
        });
    }

    const int count = rawPalletCount(entry).value_or(0);
    // Every pallet gets the same whole weight, rounded up: 1000 over 3 pallets is 333.33 and
    // becomes 334 for each.
    const double share = std::ceil(weight / count);
    // The first of `count` consecutive numbers. It is read outside the transaction, so another
    // station may take it before the insert; the loop below deals with that.
    double first = nextPalletNumber(db, company, kRawPallet);
    // The block an unanswered save of this window stored is written again in its place, under its numbers.
    const QString replaced =
        QStringLiteral("FROM kantargirispalet WHERE SIRKOD = ? AND FISTUR = 10 AND %1 = ?").arg(counter);
    if (replacing) {
        const QVariant from =
            db.scalar(QStringLiteral("SELECT MIN(GIRISKODU) ") + replaced, {company, *replacing});
        // MIN gives null when no pallet carries the earlier save's counter, which means that save
        // never reached the database. The intake then keeps the fresh number.
        if (!from.isNull())
            first = from.toDouble();
    }
    for (int attempt = 0;; ++attempt) {
        try {
            // Two stations numbering at once may also meet in a deadlock on the numbers' gap: the whole
            // intake runs again, as any colliding save does.
            return db::retryOnConflict(db, [&] {
                // Created inside the block so that a run repeated after a conflict starts with no
                // pallets from the run before.
                std::vector<PalletRecord> rows;
                db::Transaction transaction(db);
                if (replacing) {
                    // A pallet of that block a loading took meanwhile keeps the block as it is.
                    if (db.scalar(QStringLiteral("SELECT COUNT(*) ") + replaced +
                                      QStringLiteral(" AND COALESCE(YUKLEMEFISNO, 0) > 0 FOR UPDATE"),
                                  {company, *replacing})
                            .toInt() > 0)
                        throw db::StaleWindow();
                    db.exec(QStringLiteral("DELETE ") + replaced, {company, *replacing});
                }
                for (int k = 1; k <= count; ++k) {
                    PalletRecord row = pick(entry);
                    row.insert(QStringLiteral("SIRKOD"), company);
                    // With `first` 501 and three pallets the numbers are 501, 502 and 503, and
                    // PALETNO is "1", "2" and "3".
                    row.insert(QStringLiteral("GIRISKODU"), first + k - 1);
                    row.insert(QStringLiteral("PALETNO"), QString::number(k));
                    row.insert(QStringLiteral("BURUT"), share);
                    row.insert(QStringLiteral("NET"), share);
                    row.insert(QStringLiteral("YUKLEMEFISNO"), 0);
                    row.insert(QStringLiteral("BARKODU"),
                               palletBarcode(product, QString::number(k),
                                             textOf(entry, QStringLiteral("ADET")), first + k - 1));
                    insertPallet(db, row, mark);
                    row.insert(counter, mark);
                    rows.push_back(row);
                }
                markSlip(db, company, numberOf(entry, QStringLiteral("ANAGIRISKODU")));
                transaction.commit();
                return rows;
            });
        } catch (const db::DbError& error) {
            // Only a number already taken is worth another try; other errors go straight to the
            // caller. Attempts count from 0, so the error is passed on after the 201st try.
            if (!error.isDuplicateKey() || attempt >= 200)
                throw;
        }
        // Moves on by at least one, even if the next number read is still the one that collided.
        // After a clash at 501, a next number of 505 gives 505, and one of 501 gives 502.
        first = std::max(first + 1, nextPalletNumber(db, company, kRawPallet));
    }
}

}  // namespace zitra::weighing
