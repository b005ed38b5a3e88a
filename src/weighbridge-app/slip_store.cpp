/*
 * Reads, writes and deletes weighbridge slips in kantargiris, where company, number and type
 * together pick a row. A store or a delete runs as one transaction inside retryOnConflict: it
 * locks the row, checks approval and change counter, writes, lets the caller's callback write
 * beside it, and commits last. A refusal returns before the commit and comes back as text in the
 * outcome, while database errors travel as exceptions. The SELECT, INSERT and UPDATE statements
 * for slip data all draw on the one column list, with the change counter added to it.
 */
#include "weighbridge-app/slip_store.h"

#include <tuple>

#include "db/change_counter.h"
#include "db/db_error.h"
#include "db/numbering.h"
#include "db/transaction.h"
#include "format/number_text.h"

namespace zitra::weighbridge {

namespace {

// The values follow the order SIRKOD, GIRISKODU, FISTUR of the WHERE clauses in this namespace; a
// clause in another order would bind them to the wrong columns.
QVariantList key(SlipType type, double number) {
    return {QString::fromLatin1(kCompany), number, int(type)};
}

// Filtering by type keeps the runs apart: a fruit slip 12 does not push the next material slip on
// to 13.
db::NumberSeries series(SlipType type) {
    return {
        QStringLiteral("kantargiris"),
        QStringLiteral("GIRISKODU"),
        {{QStringLiteral("SIRKOD"), QString::fromLatin1(kCompany)}, {QStringLiteral("FISTUR"), int(type)}}};
}

const QString kSlipCounter = QString::fromLatin1(db::kChangeCounterColumn);

// The columns the slip gives a value, and the store's mark; one it left unset keeps the table's default in a
// new row (the numbers' 0) and its stored value in an old one.
std::pair<QStringList, QVariantList> setColumns(const Slip& slip, qlonglong mark) {
    // Walks the fixed column list and not the map's keys, so extra entries, such as the counter
    // the slip was loaded with, never reach the SQL. The new mark goes in last, in place of that
    // counter.
    std::pair<QStringList, QVariantList> set;
    for (const QString& column : slipColumns()) {
        const QVariant value = slip.value(column);
        // A key the map lacks gives an invalid QVariant, which is null too, so a missing column
        // and a null one are treated alike.
        if (value.isNull())
            continue;
        set.first << column;
        set.second << value;
    }
    set.first << kSlipCounter;
    set.second << mark;
    return set;
}

// For a slip holding just PLAKA and NET the SET part reads "PLAKA = ?, NET = ?, SURUM = ?", and
// the parameters are the two values, the mark and then the three key values. The key has to be
// appended last because the WHERE clause follows SET.
void updateSlip(db::Database& db, const Slip& slip, SlipType type, double number, qlonglong mark) {
    auto [columns, params] = setColumns(slip, mark);
    for (QString& column : columns) column += QStringLiteral(" = ?");
    params << key(type, number);
    db.exec(QStringLiteral("UPDATE kantargiris SET %1 WHERE SIRKOD = ? AND GIRISKODU = ? AND FISTUR = ?")
                .arg(columns.join(QLatin1String(", "))),
            params);
}

// Takes its own copy of the slip, because the number is put into it here: a second attempt under
// another number starts from the caller's unchanged slip.
void insertSlip(db::Database& db, Slip slip, double number, qlonglong mark) {
    slip.insert(QStringLiteral("GIRISKODU"), number);
    const auto [columns, params] = setColumns(slip, mark);
    const QStringList marks(columns.size(), QStringLiteral("?"));
    db.exec(QStringLiteral("INSERT INTO kantargiris (%1) VALUES (%2)")
                .arg(columns.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
            params);
}

// The stored slip, locked: its approval flag and its change counter.
struct LockedSlip {
    double approval = 0;
    QVariant counter;
};

// FOR UPDATE holds the row until the transaction ends, so the approval and counter checked here
// still hold when the row is written or deleted. Call it with a transaction open; an empty result
// means the row is gone.
std::optional<LockedSlip> lockSlip(db::Database& db, SlipType type, double number) {
    const auto rows = db.rows(
        QStringLiteral("SELECT COALESCE(KONAY, 0) AS KONAY, SURUM FROM kantargiris WHERE SIRKOD = ? AND "
                       "GIRISKODU = ? AND FISTUR = ? FOR UPDATE"),
        key(type, number));
    if (rows.empty())
        return std::nullopt;
    return LockedSlip{rows.front().value(QStringLiteral("KONAY")).toDouble(),
                      rows.front().value(kSlipCounter)};
}

// Why the window may not write or delete the slip it loaded with `loaded` as its counter: the office approved
// it (the producer was credited from it), or another window stored it since. Empty when it may.
std::pair<QString, QString> refusalOf(const LockedSlip& locked, const QVariant& loaded) {
    // Tested first, so a slip both approved and stored elsewhere gets the approval message. A NULL
    // flag was read as 0 and passes.
    if (locked.approval >= 1)
        return {approvedSlipRefusal(), {}};
    if (!db::unchangedSince(locked.counter, loaded))
        return {db::staleWindowMessage(), db::staleWindowTitle()};
    return {};
}

}  // namespace

// Built once, on the first call. SURUM is left out on purpose of the list itself:
// loadedSlipColumns adds it for reading and setColumns for writing.
const QStringList& slipColumns() {
    static const QStringList columns{"SOZLESMENO",
                                     "GIRISKODU",
                                     "SIRKOD",
                                     "FISTUR",
                                     "BOLGEKODU",
                                     "BOLGEADI",
                                     "STOK",
                                     "GIRISTARIHI",
                                     "GIRISSAATI",
                                     "CIKISTARIHI",
                                     "CIKISSAATI",
                                     "IRSALIYETARIHI",
                                     "IRSALIYENO",
                                     "PLAKA",
                                     "ARKAPLAKA",
                                     "KONTERYNERNO",
                                     "MUHURNO",
                                     "VARILCINSI_ADET",
                                     "ADISOYADI",
                                     "TELEFON",
                                     "BURUT",
                                     "STOKGRUPKODU",
                                     "STOKGRUPKODU1",
                                     "STOKGRUPKODU2",
                                     "DEPOKODU",
                                     "MALKODU",
                                     "MALADI",
                                     "BIRIM",
                                     "ADET",
                                     "DARA",
                                     "NET",
                                     "FIREORANI",
                                     "FIREKG",
                                     "FIRESIZ",
                                     "KASAKODU",
                                     "KASAADI",
                                     "KASAMIKTARI",
                                     "CIKANKASA",
                                     "KASADARA",
                                     "KASAKG",
                                     "HESAPTURU",
                                     "FIRMAGRUP",
                                     "FIRMAALTGRUP",
                                     "FIRMAALTGRUPKODU1",
                                     "FIRMAALTGRUPKODU2",
                                     "SATICIKODU",
                                     "SATICIADI",
                                     "FIRKOD",
                                     "FIRMAADI",
                                     "ACIKLAMA",
                                     "FIYAT",
                                     "NAKLIYE",
                                     "KOMISYON",
                                     "YUKLEME",
                                     "TUTAR"};
    return columns;
}

// Nothing is reserved: two scales may be shown the same number, and storeSlip settles it when the
// rows are inserted.
double proposeSlipNumber(db::Database& db, SlipType type) {
    return db::nextNumber(db, series(type));
}

QString loadedSlipColumns() {
    // The list is copied first, so that appending the counter does not alter the shared static
    // one.
    return (QStringList(slipColumns()) << kSlipCounter).join(QLatin1String(", "));
}

// Reads without a lock, so the row may change afterwards; the counter it brings along lets a later
// store or delete notice that.
std::optional<Slip> loadSlip(db::Database& db, SlipType type, double number) {
    const auto rows =
        db.rows(QStringLiteral("SELECT %1 FROM kantargiris WHERE SIRKOD = ? AND GIRISKODU = ? AND FISTUR = ?")
                    .arg(loadedSlipColumns()),
                key(type, number));
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

QString approvedSlipRefusal() {
    return QStringLiteral(
        "Bu fiş merkezde onaylanmış; kantardan değiştirilemez ve silinemez.\n"
        "Önce merkezde onayın kaldırılması gerekir.");
}

QString renumberedSlipNotice(double shown, const StoreOutcome& outcome) {
    // With 12 shown and 13 stored the notice names both; with 12 stored, or after a refusal, the
    // text is empty.
    if (!outcome.stored || outcome.number == shown)
        return {};
    return QStringLiteral("%1 numarası başka bir kantarda kullanıldığı için fiş %2 numarası ile kaydedildi.")
        .arg(format::formatGeneral(shown), format::formatGeneral(outcome.number));
}

StoreOutcome storeSlip(db::Database& db, SlipType type, Slip slip, SlipOrigin origin,
                       const AlsoWrite& alsoWrite, SlipWrite* written) {
    // The key columns are set here whatever the caller passed, so the row written agrees with the
    // key it is looked up by.
    slip.insert(QStringLiteral("SIRKOD"), QString::fromLatin1(kCompany));
    slip.insert(QStringLiteral("FISTUR"), int(type));
    // A slip without a number gives 0, which skips the insert under the shown number and goes on
    // to the next free one.
    const double shown = slip.value(QStringLiteral("GIRISKODU")).toDouble();
    const QVariant loaded = slip.value(kSlipCounter);
    // No other store writes the same mark: a store whose commit went unanswered finds its own write by it.
    const qlonglong mark = db::saveMark();

    // The outcome is created inside the lambda, so each run starts with number 0 and no refusal,
    // while the mark is made outside and stays the same for every run of one store.
    return db::retryOnConflict(db, [&]() -> StoreOutcome {
        StoreOutcome outcome;
        db::Transaction transaction(db);
        if (origin == SlipOrigin::Loaded) {
            // When the row is gone nothing is updated, the number stays 0 and the slip is inserted
            // below.
            if (const std::optional<LockedSlip> locked = lockSlip(db, type, shown)) {
                std::tie(outcome.refusal, outcome.title) = refusalOf(*locked, loaded);
                if (!outcome.refusal.isEmpty())
                    return outcome;
                updateSlip(db, slip, type, shown, mark);
                outcome.number = shown;
            }
        }
        // Here 0 means "not written yet"; numbers in use start at 1.
        if (outcome.number == 0) {
            // A new slip, or a loaded one another PC deleted meanwhile: never over someone else's row.
            if (shown >= 1) {
                try {
                    insertSlip(db, slip, shown, mark);
                    outcome.number = shown;
                } catch (const db::DbError& error) {
                    // Only a taken number is swallowed: if 12 is a duplicate, the slip goes in
                    // under a number from the series. Any other error ends the store.
                    if (!error.isDuplicateKey())
                        throw;
                }
            }
            if (outcome.number == 0)
                outcome.number = db::insertWithNextNumber(
                    db, series(type), [&](double number) { insertSlip(db, slip, number, mark); });
        }
        // Runs once the final number is known and before the commit, so rows written beside the
        // slip carry the right number and stand or fall with it.
        if (alsoWrite)
            alsoWrite(db, outcome.number);
        // Has to be filled before the commit: when its answer is lost the call throws, the outcome
        // never reaches the caller, and this is what remains.
        if (written)
            *written = SlipWrite{outcome.number, mark};
        transaction.commit();
        outcome.stored = true;
        return outcome;
    });
}

DeleteOutcome deleteSlip(db::Database& db, SlipType type, double number, SlipOrigin origin,
                         const QVariant& loadedCounter,
                         const std::function<void(db::Database&)>& alsoDelete) {
    if (origin != SlipOrigin::Loaded)
        return {};
    return db::retryOnConflict(db, [&]() -> DeleteOutcome {
        DeleteOutcome outcome;
        db::Transaction transaction(db);
        const std::optional<LockedSlip> locked = lockSlip(db, type, number);
        if (locked) {
            std::tie(outcome.refusal, outcome.title) = refusalOf(*locked, loadedCounter);
            if (!outcome.refusal.isEmpty())
                return outcome;
            db.exec(
                QStringLiteral("DELETE FROM kantargiris WHERE SIRKOD = ? AND GIRISKODU = ? AND FISTUR = ?"),
                key(type, number));
        }
        // Also runs when the slip's row was already gone, so what belongs to it is still removed;
        // the outcome then says not deleted, with no refusal.
        if (alsoDelete)
            alsoDelete(db);
        transaction.commit();
        outcome.deleted = locked.has_value();
        return outcome;
    });
}

}  // namespace zitra::weighbridge
