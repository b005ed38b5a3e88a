/*
 * Reads, numbers, inserts, updates and deletes pallet rows, which are identified by company, kind
 * and number. A full-row read also brings the change counter into the record, and that value later
 * proves to an update or delete that the row is still the one the window loaded. Each write of a
 * row stores a new counter mark. Update and delete lock the row first and write afterwards, so
 * both must run in one transaction of the caller.
 */
#include "weighing/pallet_store.h"

#include "db/change_counter.h"
#include "db/numbering.h"

namespace zitra::weighing {

namespace {

const QString kCounter = QString::fromLatin1(db::kChangeCounterColumn);

QString insertedColumns() {
    return palletColumns().join(QStringLiteral(", "));
}

QVariantMap palletKey(const QString& company, int kind, double entryCode) {
    return {{QStringLiteral("SIRKOD"), company},
            {QStringLiteral("FISTUR"), kind},
            {QStringLiteral("GIRISKODU"), entryCode}};
}

// Prepares one value for binding, for inserts and updates alike. A numeric column is written as a
// number even when the record lacks it, so a missing FIYAT is stored as 0 and not as NULL. A
// column in neither list is bound as the record holds it.
QVariant columnValue(const PalletRecord& record, const QString& column) {
    const QVariant value = record.value(column);
    // Number columns take what the window holds as text as a number ("" is 0).
    static const QStringList numeric{"RECETEKODU",    "GIRISKODU",  "ANAGIRISKODU", "TGKODU",   "FISTUR",
                                     "UFIRKOD",       "SATICIKODU", "PALETDARA",    "KASADARA", "ADET",
                                     "BURUT",         "DARA",       "NET",          "NET2",     "FARK",
                                     "FIYAT",         "TUTAR",      "MALIYET",      "FIRKOD",   "DEPOKODU",
                                     "GIRISDEPOKODU", "KALANGUN",   "YUKLEMEFISNO", "YUKFIRKOD"};
    if (numeric.contains(column))
        return numberOf(record, column);
    static const QStringList dates{"GIRISTARIHI", "DEPOGIRISTARIHI", "YUKLEMETARIHI", "GIRISSAATI",
                                   "DEPOGIRISSAATI"};
    // An empty date or time box means no date; the empty text becomes NULL because it is no valid
    // value for such a column.
    if (dates.contains(column) && value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return QVariant();
    return value;
}

}  // namespace

// The counter must be read together with the row: updatePallet takes it from the record to tell
// whether the row has changed since.
QString palletSelectColumns() {
    return insertedColumns() + QStringLiteral(", ") + kCounter;
}

// Kinds are numbered separately, so a raw and a packed pallet of one company can carry the same
// number; a key without FISTUR would not be unique.
double nextPalletNumber(db::Database& db, const QString& company, int kind) {
    return db::nextNumber(db, {QStringLiteral("kantargirispalet"),
                               QStringLiteral("GIRISKODU"),
                               {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("FISTUR"), kind}}});
}

std::optional<PalletRecord> loadPallet(db::Database& db, const QString& company, int kind, double entryCode) {
    const auto rows = db.rows(
        QStringLiteral("SELECT %1 FROM kantargirispalet WHERE SIRKOD = ? AND FISTUR = ? AND GIRISKODU = ?")
            .arg(palletSelectColumns()),
        {company, kind, entryCode});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<PalletRecord> findPalletByBarcode(db::Database& db, const QString& company,
                                                const QString& barcode) {
    // If several rows share the barcode, the order makes the choice repeatable: the lowest kind
    // wins, so kind 10 comes before 20, then the lowest number.
    const auto rows = db.rows(
        QStringLiteral(
            "SELECT %1 FROM kantargirispalet WHERE SIRKOD = ? AND BARKODU = ? ORDER BY FISTUR, GIRISKODU "
            "LIMIT 1")
            .arg(palletSelectColumns()),
        {company, barcode});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// Columns, placeholders and values all follow the order of palletColumns(), with the counter last
// in each; a change to one of the three must be made to the others.
void insertPallet(db::Database& db, const PalletRecord& record, qlonglong mark) {
    QVariantList values;
    QStringList marks;
    for (const QString& column : palletColumns()) {
        values << columnValue(record, column);
        marks << QStringLiteral("?");
    }
    values << mark;
    marks << QStringLiteral("?");
    db.exec(QStringLiteral("INSERT INTO kantargirispalet (%1, %2) VALUES (%3)")
                .arg(insertedColumns(), kCounter, marks.join(", ")),
            values);
}

// The key is taken from the record itself, so SIRKOD, FISTUR and GIRISKODU must still be those the
// row was loaded under.
void updatePallet(db::Database& db, const PalletRecord& record, const QStringList& columns, qlonglong mark) {
    const QString company = textOf(record, QStringLiteral("SIRKOD"));
    const int kind = static_cast<int>(numberOf(record, QStringLiteral("FISTUR")));
    const double entryCode = numberOf(record, QStringLiteral("GIRISKODU"));
    // The pallet as the window loaded it: another window's change or delete since is not written over nor
    // stored again from this window's copy. The loading's own marks never make it stale.
    if (!db::lockUnchangedRow(db, QStringLiteral("kantargirispalet"), palletKey(company, kind, entryCode),
                              record.value(kCounter)))
        throw db::StaleWindow();
    QStringList sets;
    QVariantList values;
    // Column names go into the statement as text, so only names in palletColumns() pass. The key
    // columns are skipped as well: an update does not move a pallet to another number, kind or
    // company.
    for (const QString& column : columns) {
        if (loadingColumns().contains(column) || !palletColumns().contains(column) ||
            column == QLatin1String("SIRKOD") || column == QLatin1String("FISTUR") ||
            column == QLatin1String("GIRISKODU"))
            continue;
        sets << column + QStringLiteral(" = ?");
        values << columnValue(record, column);
    }
    // The counter is set whatever the columns were, so the SET list is never empty and other
    // windows notice the write.
    sets << kCounter + QStringLiteral(" = ?");
    // The mark fills the last SET placeholder and the other three fill the WHERE clause in its
    // order.
    values << mark << company << kind << entryCode;
    db.exec(QStringLiteral("UPDATE kantargirispalet SET %1 WHERE SIRKOD = ? AND FISTUR = ? AND GIRISKODU = ?")
                .arg(sets.join(QStringLiteral(", "))),
            values);
}

db::RowPlace palletPlace(const QString& company, int kind) {
    return {QStringLiteral("kantargirispalet"),
            {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("FISTUR"), kind}},
            {QStringLiteral("GIRISKODU"), QStringLiteral("RECETEKODU")}};
}

void takeStoodPallet(PalletRecord& record, const db::StoodSave& stood) {
    // The stored number replaces the window's number in any case, while another column is taken
    // only where the window's text is empty. A RECETEKODU of 0 reads as "0" and so counts as held.
    for (auto it = stood.key.cbegin(); it != stood.key.cend(); ++it)
        if (it.key() == QLatin1String("GIRISKODU") || record.value(it.key()).toString().isEmpty())
            record.insert(it.key(), it.value());
    // Without the stored counter, the window's next update would be refused as stale against its
    // own earlier save.
    record.insert(QString::fromLatin1(db::kChangeCounterColumn), stood.counter);
}

// FOR UPDATE keeps the row locked until the transaction ends, so neither the counter nor the
// loading slip can change between the checks and the DELETE.
bool deletePallet(db::Database& db, const QString& company, int kind, double entryCode,
                  const QVariant& loaded) {
    const auto rows = db.rows(
        QStringLiteral(
            "SELECT COALESCE(YUKLEMEFISNO, 0) AS YUKLEMEFISNO, %1 FROM kantargirispalet WHERE SIRKOD = ? AND "
            "FISTUR = ? AND GIRISKODU = ? FOR UPDATE")
            .arg(kCounter),
        {company, kind, entryCode});
    if (rows.empty())
        return false;
    // A pallet another window changed since this one loaded it is not deleted from under that work.
    db::requireUnchangedSince(rows.front().value(kCounter), loaded);
    // This check uses the slip number just read under the lock, not the window's copy, since a
    // loading may have taken the pallet after the window opened.
    if (rows.front().value(QStringLiteral("YUKLEMEFISNO")).toDouble() > 0)
        throw DeleteRefused{kPalletOnLoadingSlip};
    db.exec(QStringLiteral("DELETE FROM kantargirispalet WHERE SIRKOD = ? AND FISTUR = ? AND GIRISKODU = ?"),
            {company, kind, entryCode});
    return true;
}

}  // namespace zitra::weighing
