/*
 * Keeps a card's opening lines in `stkdet` and the card's entry totals in step. Each stored line
 * remembers in its TEMP columns what has already been counted for it, so a save works out only the
 * difference and stores the new values as counted. The caller of writeOpeningLines passes the
 * returned delta to applyEntryDelta inside the same transaction, while removeOpeningLine does both
 * steps in a transaction of its own. adoptOpeningLinesSavedWith marks lines as saved when an
 * earlier save turns out to have reached the store.
 */
#include "stock/stock_card_opening.h"

#include <QSet>

#include "db/numbering.h"
#include "db/row_probe.h"
#include "db/transaction.h"
#include "stock/card_totals_move.h"

namespace zitra::stock {

namespace {

// A line is found by its number and by the card it belongs to: after "Devir Sil" in one window the number
// may be given to another card's new line, and a window still holding the old line must not reach it.
const QString kLineKey =
    QStringLiteral("SIRKOD = ? AND FISTUR = 15 AND FISNO = 1 AND SIRA = ? AND MALKODU = ?");

// The card's values every opening line repeats.
QVariantList cardValues(const StockCard& card, const OpeningLine& line) {
    // The 20 values stand in the order of kOpeningCardColumns, and the INSERT has as many
    // placeholders, so a new column means changing all three places. The card's BARKODU is given
    // twice, for BARKODU and BARKODUTEMP. The TEMP values come from the line and must be set
    // before this is called.
    return {text(card, "KODU"),           text(card, "ADI"),           num(card, "BARKODU"),
            num(card, "BARKODU"),         text(line, "BIRIMI"),        num(line, "MIKTAR"),
            num(line, "TUTAR"),           num(line, "DOVIZFIYATI"),    num(card, "OZELKODU"),
            num(card, "GRUPKODU"),        num(card, "GRUPKODU1"),      num(card, "GRUPKODU2"),
            text(card, "DOVIZTURU"),      line.value("FISTAR"),        num(line, "MIKTARTEMP"),
            text(line, "MALKODUTEMP"),    text(line, "MALADITEMP"),    num(line, "TLTEMP"),
            num(line, "DOVIZFIYATITEMP"), num(line, "BIRIMMIKTARTEMP")};
}

const QString kOpeningCardColumns = QStringLiteral(
    "MALKODU, MALADI, BARKODU, BARKODUTEMP, BIRIMI, MIKTAR, TUTAR, DOVIZFIYATI, STOKOZELKODU, STOKGRUPKODU, "
    "STOKGRUPKODU1, STOKGRUPKODU2, DOVIZTURU, FISTAR, MIKTARTEMP, MALKODUTEMP, MALADITEMP, TLTEMP, "
    "DOVIZFIYATITEMP, BIRIMMIKTARTEMP");

// `next` is the number after the line this save inserted last (0 before its first): the next free one unless
// another user took it meanwhile, which the unique key tells.
void insertLine(db::Database& db, const QString& company, const StockCard& card, OpeningLine& line,
                double& next) {
    const db::NumberSeries series{QStringLiteral("stkdet"),
                                  QStringLiteral("SIRA"),
                                  {{QStringLiteral("SIRKOD"), company},
                                   {QStringLiteral("FISTUR"), kOpeningType},
                                   {QStringLiteral("FISNO"), 1.0}}};
    // The lambda builds its parameters afresh from the number it is given, so it can run again
    // with another number when the first one is taken.
    const double sira = db::insertAtOrNext(db, series, next, [&](double number) {
        QVariantList params{company, number};
        params.append(cardValues(card, line));
        db.exec(QStringLiteral(
                    "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, FATNO, SIRA, FIRKOD, DOVIZKURU, TIP, %1) "
                    "VALUES (?, 15, 1, 1, ?, 0, 1, 'Malzeme', "
                    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                    .arg(kOpeningCardColumns),
                params);
    });
    line.insert(QStringLiteral("SIRA"), sira);
    // If this line got 7, the next new line of the same save tries 8 first.
    next = sira + 1;
}

void updateLine(db::Database& db, const QString& company, const StockCard& card, const OpeningLine& line) {
    QStringList assignments;
    // The split relies on exactly a comma and one space between the names, also where the constant
    // breaks across source lines.
    for (const QString& column : kOpeningCardColumns.split(QStringLiteral(", ")))
        assignments.append(column + QStringLiteral(" = ?"));
    QVariantList params = cardValues(card, line);
    // These three follow the 20 assignments and fill the placeholders of kLineKey in its order:
    // company, line number, card code.
    params.append({company, num(line, "SIRA"), text(card, "KODU")});
    db.exec(
        QStringLiteral("UPDATE stkdet SET %1 WHERE %2").arg(assignments.join(QStringLiteral(", ")), kLineKey),
        params);
}

std::optional<QVariantMap> lockedLine(db::Database& db, const QString& company, const QString& code,
                                      double sira) {
    // Lines not stored yet carry number 0, so no query is needed for them.
    if (sira <= 0)
        return std::nullopt;
    // FOR UPDATE holds the row until the transaction ends, so the saved values read here cannot
    // change before the delta based on them is written.
    const auto rows =
        db.rows(QStringLiteral("SELECT MALKODUTEMP, MIKTARTEMP, BIRIMMIKTARTEMP, TLTEMP, DOVIZFIYATI "
                               "FROM stkdet WHERE %1 FOR UPDATE")
                    .arg(kLineKey),
                {company, sira, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

}  // namespace

// Lines keep all columns of the row. The order by SIRA matters to adoptOpeningLinesSavedWith,
// which pairs lines by position.
QList<OpeningLine> readOpeningLines(db::Database& db, const QString& company, const QString& code) {
    QList<OpeningLine> lines;
    for (auto& row :
         db.rows(QStringLiteral("SELECT * FROM stkdet WHERE SIRKOD = ? AND MALKODU = ? AND FISTUR = 15 "
                                "AND FISNO = 1 ORDER BY SIRA"),
                 {company, code}))
        lines.append(row);
    return lines;
}

// Number 0 and an empty MALKODUTEMP mark the line as unsaved. It has no unit yet;
// writeOpeningLines fills in the card's main unit.
OpeningLine newOpeningLine(double quantity, const QDate& today) {
    return {{QStringLiteral("SIRA"), 0.0},
            {QStringLiteral("MIKTAR"), quantity},
            {QStringLiteral("FISTAR"), today},
            {QStringLiteral("MALKODUTEMP"), QString()}};
}

// With main unit ADET and second unit KOLI of factor 12, a line in KOLI gives 12 and one in ADET
// gives 1. The main unit is tested first and wins if a name is entered twice. Empty names are kept
// from matching an unused second or third unit, whose factor would be meaningless.
double unitMultiplier(const StockCard& card, const QString& unit) {
    if (unit == text(card, "BIRIM"))
        return 1;
    if (!unit.isEmpty() && unit == text(card, "2BIRIM"))
        return num(card, "2BIRIMMIKTAR");
    if (!unit.isEmpty() && unit == text(card, "3BIRIM"))
        return num(card, "3BIRIMMIKTAR");
    return 1;
}

EntryDelta writeOpeningLines(db::Database& db, const QString& company, const StockCard& card,
                             QList<OpeningLine>& lines) {
    EntryDelta delta;
    const QString code = text(card, "KODU");
    QList<OpeningLine> kept;
    double nextSira = 0;
    for (OpeningLine& line : lines) {
        // The stored row is locked and read first; what it says was counted takes precedence over
        // the values in the window.
        const auto stored = lockedLine(db, company, code, num(line, "SIRA"));
        // A line this window holds as saved but the store no longer has was removed in another window
        // ("Devir Sil"): writing it again would bring back a quantity the other user took off.
        if (!stored && !text(line, "MALKODUTEMP").isEmpty())
            continue;
        if (text(line, "BIRIMI").isEmpty())
            line.insert(QStringLiteral("BIRIMI"), text(card, "BIRIM"));
        const double m = unitMultiplier(card, text(line, "BIRIMI"));
        const double quantity = num(line, "MIKTAR");
        const double amount = num(line, "TUTAR");
        const double foreignPrice = num(line, "DOVIZFIYATI");
        const QString savedCode = stored ? text(*stored, "MALKODUTEMP") : QString();
        // Covers a new line, where savedCode is empty and the full amount is added, and a stored
        // line whose counted code is another one, where the old amounts are taken back first. A
        // new line of 5 with factor 12 adds 60 to the quantity.
        if (savedCode != code) {
            if (!savedCode.isEmpty()) {
                const double savedQuantity = num(*stored, "MIKTARTEMP") * num(*stored, "BIRIMMIKTARTEMP");
                delta.quantity -= savedQuantity;
                delta.value -= num(*stored, "TLTEMP");
                delta.foreignValue -= num(*stored, "DOVIZFIYATI") * savedQuantity;
            }
            delta.quantity += quantity * m;
            delta.value += amount;
            delta.foreignValue += foreignPrice * quantity * m;
        } else {
            // Same card as last time, so only the change counts: 5 saved with factor 12 and now 7
            // with factor 12 gives 84 - 60 = 24, and an amount going from 100 to 140 adds 40.
            const double savedFactor = num(*stored, "BIRIMMIKTARTEMP");
            const double savedQuantity = num(*stored, "MIKTARTEMP");
            const double d = (m == savedFactor && quantity == savedQuantity)
                                 ? 0.0
                                 : quantity * m - savedQuantity * savedFactor;
            delta.quantity += d;
            delta.value += amount - num(*stored, "TLTEMP");
            delta.foreignValue += foreignPrice * d;
        }
        // From here the current values become the counted ones. This has to come after the test of
        // MALKODUTEMP above, which tells saved lines from new ones, and before the write below,
        // which takes the TEMP values from the line.
        line.insert(QStringLiteral("MALKODU"), code);
        line.insert(QStringLiteral("MALADI"), text(card, "ADI"));
        line.insert(QStringLiteral("MIKTARTEMP"), quantity);
        line.insert(QStringLiteral("MALKODUTEMP"), code);
        line.insert(QStringLiteral("MALADITEMP"), text(card, "ADI"));
        line.insert(QStringLiteral("TLTEMP"), amount);
        line.insert(QStringLiteral("DOVIZFIYATITEMP"), foreignPrice);
        line.insert(QStringLiteral("BIRIMMIKTARTEMP"), m);
        if (stored)
            updateLine(db, company, card, line);
        else
            insertLine(db, company, card, line, nextSira);
        kept.append(line);
    }
    // Replaces the caller's list, so lines skipped above disappear from the window's data too.
    lines = kept;
    return delta;
}

// `sira` is the card's own number in `stok`, not the number of an opening line.
void applyEntryDelta(db::Database& db, const QString& company, double sira, const EntryDelta& delta) {
    moveStockCard(db, company, sira, CardSide::Entry, {delta.quantity, delta.value, delta.foreignValue});
}

void adoptOpeningLinesSavedWith(db::Database& db, const QString& company, const QString& code,
                                QList<OpeningLine>& lines) {
    QSet<double> held;
    for (const OpeningLine& line : lines)
        if (!text(line, "MALKODUTEMP").isEmpty())
            held.insert(num(line, "SIRA"));
    QList<OpeningLine> stored;
    for (const OpeningLine& line : readOpeningLines(db, company, code))
        if (!held.contains(num(line, "SIRA")))
            stored.append(line);
    qsizetype next = 0;
    for (OpeningLine& line : lines) {
        if (!text(line, "MALKODUTEMP").isEmpty())
            continue;
        // More unsaved lines than stored ones: the rest stay new and are inserted by the next
        // save.
        if (next >= stored.size())
            break;
        const OpeningLine& saved = stored.at(next++);
        // Only the identity and the counted values are copied. If 5 was saved and the user has
        // typed 8 since, MIKTAR stays 8 and MIKTARTEMP becomes 5, so the next save adds just 3
        // units.
        for (const char* column : {"SIRA", "MALKODU", "MALADI", "MALKODUTEMP", "MALADITEMP", "MIKTARTEMP",
                                   "TLTEMP", "DOVIZFIYATITEMP", "BIRIMMIKTARTEMP"})
            line.insert(QString::fromLatin1(column), saved.value(QString::fromLatin1(column)));
    }
}

bool removeOpeningLine(db::Database& db, const QString& company, const QString& code, double lineSira) {
    db::Transaction transaction(db);
    const auto stored = lockedLine(db, company, code, lineSira);
    if (!stored)
        return false;
    EntryDelta delta;
    // A row with an empty MALKODUTEMP was never counted into the totals; it is deleted with a zero
    // delta. Otherwise the counted values are taken off, so the totals lose exactly what the line
    // had given them.
    if (!text(*stored, "MALKODUTEMP").isEmpty()) {
        const double savedQuantity = num(*stored, "MIKTARTEMP") * num(*stored, "BIRIMMIKTARTEMP");
        delta.quantity = -savedQuantity;
        delta.value = -num(*stored, "TLTEMP");
        delta.foreignValue = -num(*stored, "DOVIZFIYATI") * savedQuantity;
    }
    db.exec(QStringLiteral("DELETE FROM stkdet WHERE %1").arg(kLineKey), {company, lineSira, code});
    // Locks the card row before its totals move. A null result means the card no longer exists;
    // the line is still deleted and there are no totals to correct.
    const QVariant sira = db.scalar(
        QStringLiteral("SELECT SIRA FROM stok WHERE SIRKOD = ? AND KODU = ? FOR UPDATE"), {company, code});
    if (!sira.isNull())
        applyEntryDelta(db, company, sira.toDouble(), delta);
    transaction.commit();
    return true;
}

}  // namespace zitra::stock
