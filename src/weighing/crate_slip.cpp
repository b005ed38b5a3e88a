/*
 * Stores and deletes crate slips in kasagiriscikis and reads what their entry window shows. A save
 * checks the typed dates, fills in codes from the names on the cards, takes a slip number under a
 * lock and inserts one row per card, all on a copy of the caller's cards. The table is shared with
 * the gate, so the deletes go through kCrateSlipRows, while the line and slip maxima and crateRows
 * cover the rows of both writers.
 */
#include "weighing/crate_slip.h"

#include "db/row_values.h"
#include "db/transaction.h"
#include "format/date_text.h"
#include "text/source_text.h"

namespace zitra::weighing {

namespace {

using text::s;

// Crate-slip rows only: the gate's rows carry their weighbridge slip number.
const char* const kCrateSlipRows = "SIRKOD = ? AND (GIRISKODU IS NULL OR GIRISKODU = 0)";

// Tells "not on file" apart from a row with empty values, so completeCrateCards can leave a card
// alone when its name is unknown.
std::optional<QVariantMap> firstRow(db::Database& db, const QString& sql, const QVariantList& params) {
    const auto rows = db.rows(sql, params);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// A typed date as stored: empty stays empty; false when the text is no date.
bool dateValue(QVariantMap& card, const char* column) {
    const QString name = QString::fromLatin1(column);
    const QVariant value = card.value(name);
    // A value that is already a date, or a column the card does not hold, needs no parsing.
    if (value.typeId() == QMetaType::QDate || value.isNull())
        return true;
    const QString typed = value.toString().trimmed();
    QString digits = typed;
    // Dots and blanks alone are what an unfilled date looks like, so "  .  .    " counts as empty
    // and not as a wrong date.
    digits.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    if (digits.isEmpty()) {
        // A null of type QDate, so that the column is stored as NULL and not as an empty text.
        card.insert(name, QVariant(QMetaType(QMetaType::QDate)));
        return true;
    }
    // On failure the card keeps the typed text, which saveCrateSlip quotes in its refusal.
    const std::optional<QDate> date = format::parseTypedDate(typed);
    if (!date)
        return false;
    card.insert(name, *date);
    return true;
}

}  // namespace

// The order here is the order of both the column names and the values in the insert of
// saveCrateSlip. GIRISKODU is not in the list, so a saved row takes that column's default;
// kCrateSlipRows recognises a crate slip by NULL or 0 there.
const QStringList& crateCardColumns() {
    static const QStringList columns{s("SIRKOD"),
                                     s("SIRA"),
                                     s("SATICIKODU"),
                                     s("TARIH"),
                                     s("PLAKA"),
                                     s("GELENBOLGE"),
                                     s("GIDENBOLGE"),
                                     s("FIRKOD"),
                                     s("FIRMAADI"),
                                     s("HESAPTURU"),
                                     s("FIRMAGRUP"),
                                     s("FIRMAALTGRUPKODU1"),
                                     s("FIRMAALTGRUPKODU2"),
                                     s("MEYVEKODU"),
                                     s("MEYVEADI"),
                                     s("MALKODU"),
                                     s("MALADI"),
                                     s("STOKGRUPKODU"),
                                     s("STOKGRUPKODU1"),
                                     s("STOKGRUPKODU2"),
                                     s("DEPOKODU"),
                                     s("GELEN"),
                                     s("GIDEN"),
                                     s("IRSTAR"),
                                     s("IRSNO"),
                                     s("ACIKLAMA")};
    return columns;
}

// Counts over all slips of the company, not within one slip.
double highestCrateLine(db::Database& db, const QString& company) {
    return db.scalar(s("SELECT COALESCE(MAX(SIRA), 0) FROM kasagiriscikis WHERE SIRKOD = ?"), {company})
        .toDouble();
}

// Reads without a lock, so the number can be taken by the time it is used; saveCrateSlip therefore
// reads its own.
double nextCrateSlipNumber(db::Database& db, const QString& company) {
    return db
        .scalar(s("SELECT COALESCE(MAX(SATICIKODU), 0) + 1 FROM kasagiriscikis WHERE SIRKOD = ?"), {company})
        .toDouble();
}

// Each of the three lookups stands alone: a card with a known crate and an unknown account gets
// the crate's codes and keeps its account fields. Values already on a card are overwritten when
// the name is found.
void completeCrateCards(db::Database& db, const QString& company, std::vector<QVariantMap>& cards) {
    for (QVariantMap& card : cards) {
        if (const auto crate =
                firstRow(db,
                         s("SELECT KODU, GRUPKODU, GRUPKODU1, GRUPKODU2 FROM stok WHERE SIRKOD = ? "
                           "AND ADI = ? LIMIT 1"),
                         {company, card.value(s("MALADI")).toString()})) {
            card.insert(s("MALKODU"), crate->value(s("KODU")));
            // Group codes go in as numbers, while the stock code above keeps the form it has on
            // the stock card.
            card.insert(s("STOKGRUPKODU"), db::number(*crate, "GRUPKODU"));
            card.insert(s("STOKGRUPKODU1"), db::number(*crate, "GRUPKODU1"));
            card.insert(s("STOKGRUPKODU2"), db::number(*crate, "GRUPKODU2"));
            card.insert(s("DEPOKODU"), 0.0);
        }
        if (const auto fruit = firstRow(db, s("SELECT KODU FROM stok WHERE SIRKOD = ? AND ADI = ? LIMIT 1"),
                                        {company, card.value(s("MEYVEADI")).toString()}))
            card.insert(s("MEYVEKODU"), fruit->value(s("KODU")));
        if (const auto account = firstRow(
                db,
                s("SELECT FIRKOD, FIRMAADI, HESAPTURU, FGRUP, FIRMAALTGRUP1, FIRMAALTGRUP2 FROM firma "
                  "WHERE SIRKOD = ? AND FIRMAADI = ? ORDER BY FIRKOD LIMIT 1"),
                {company, card.value(s("FIRMAADI")).toString()})) {
            card.insert(s("FIRKOD"), db::number(*account, "FIRKOD"));
            // The name is replaced by the one on file, which may differ in case where the database
            // compares names without regard to it.
            card.insert(s("FIRMAADI"), account->value(s("FIRMAADI")));
            card.insert(s("HESAPTURU"), db::number(*account, "HESAPTURU"));
            card.insert(s("FIRMAGRUP"), db::number(*account, "FGRUP"));
            card.insert(s("FIRMAALTGRUPKODU1"), db::number(*account, "FIRMAALTGRUP1"));
            card.insert(s("FIRMAALTGRUPKODU2"), db::number(*account, "FIRMAALTGRUP2"));
        }
    }
}

// An empty list inserts nothing but still returns a number, so a caller should not report that as
// a saved slip.
CrateSave saveCrateSlip(db::Database& db, const QString& company, std::vector<QVariantMap>& cards) {
    // The work is done on a copy, so a refusal or a database error leaves the caller's cards as
    // typed.
    std::vector<QVariantMap> completed = cards;
    // All dates are checked before the transaction begins, so a refusal holds no lock and one bad
    // date stops the whole slip.
    for (QVariantMap& card : completed)
        for (const char* column : {"TARIH", "IRSTAR"})
            if (!dateValue(card, column))
                return {0, s("Geçersiz Tarih: %1").arg(card.value(QString::fromLatin1(column)).toString())};
    completeCrateCards(db, company, completed);
    db::Transaction transaction(db);
    // The company's highest slip number, locked: a second save waits here and numbers after this one.
    const double number =
        db.scalar(
              s("SELECT COALESCE(MAX(SATICIKODU), 0) + 1 FROM kasagiriscikis WHERE SIRKOD = ? FOR UPDATE"),
              {company})
            .toDouble();
    // One question mark per column, built from the same list as the names so that the two cannot
    // differ in number.
    const QStringList& columns = crateCardColumns();
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << s("?");
    for (QVariantMap& card : completed) {
        // Set last, over whatever the card held, so that every row belongs to this company and
        // shares the one number.
        card.insert(s("SIRKOD"), company);
        card.insert(s("SATICIKODU"), number);
        QVariantList values;
        for (const QString& column : columns) {
            const QVariant value = card.value(column);
            const bool text = column == QLatin1String("SIRKOD") || column.endsWith(QLatin1String("ADI")) ||
                              column.endsWith(QLatin1String("BOLGE")) || column == QLatin1String("PLAKA") ||
                              column == QLatin1String("IRSNO") || column == QLatin1String("ACIKLAMA") ||
                              column == QLatin1String("MALKODU") || column == QLatin1String("MEYVEKODU") ||
                              column == QLatin1String("TARIH") || column == QLatin1String("IRSTAR");
            values << (text ? value : QVariant(value.toDouble()));
        }
        db.exec(
            s("INSERT INTO kasagiriscikis (%1) VALUES (%2)").arg(columns.join(s(", ")), marks.join(s(", "))),
            values);
    }
    transaction.commit();
    // Only after the commit, so the caller never holds a number that was not stored.
    cards = completed;
    return {number, std::nullopt};
}

int deleteCrateLine(db::Database& db, const QString& company, double number, double line) {
    // A card that was never saved has number 0; without this exit the delete would match stored
    // rows whose SATICIKODU is 0.
    if (number == 0)
        return 0;
    // The condition text brings the first question mark, so the company must stay first among the
    // parameters.
    return db.execAffected(s("DELETE FROM kasagiriscikis WHERE %1 AND SATICIKODU = ? AND SIRA = ?")
                               .arg(QString::fromLatin1(kCrateSlipRows)),
                           {company, number, line});
}

// Takes all lines with the number, but no gate row whose seller code happens to equal it.
int deleteCrateSlip(db::Database& db, const QString& company, double number) {
    if (number == 0)
        return 0;
    return db.execAffected(
        s("DELETE FROM kasagiriscikis WHERE %1 AND SATICIKODU = ?").arg(QString::fromLatin1(kCrateSlipRows)),
        {company, number});
}

// Sorted by date first, so the rows of one slip stand together only if they share a date.
std::vector<QVariantMap> crateRows(db::Database& db, const QString& company) {
    return db.rows(s("SELECT * FROM kasagiriscikis WHERE SIRKOD = ? ORDER BY TARIH, SATICIKODU, SIRA"),
                   {company});
}

// The names serve as keys: completeCrateCards later finds the stock card by the name chosen here.
QStringList stockNamesOfType(db::Database& db, const QString& company, const QString& type) {
    QStringList names;
    for (const QVariantMap& row : db.rows(
             s("SELECT ADI FROM stok WHERE SIRKOD = ? AND STOKTIP_ADI = ? ORDER BY ADI"), {company, type}))
        names << row.value(s("ADI")).toString();
    return names;
}

// An account name used twice appears twice, and completeCrateCards takes the lowest FIRKOD for
// either.
QStringList accountNames(db::Database& db, const QString& company) {
    QStringList names;
    for (const QVariantMap& row :
         db.rows(s("SELECT FIRMAADI FROM firma WHERE SIRKOD = ? ORDER BY FIRMAADI"), {company}))
        names << row.value(s("FIRMAADI")).toString();
    return names;
}

}  // namespace zitra::weighing
