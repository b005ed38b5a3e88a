/*
 * Rebuilds values that stock cards (stok) and document lines (stkdet) copy from each other. Each
 * task loads its work list first, then walks it row by row, writing as it goes and reporting its
 * position, so a failure leaves the earlier rows changed. The tasks feed one another:
 * mendSalesLineCodes corrects MALKODU, applyPurchasePrices sets ALISFIYAT, and applySalesMargins
 * reads both, so it gives current results only after those two. recomputeStockTotals also sums by
 * MALKODU and picks up the corrected codes.
 */
#include "stock/stock_maintenance.h"

#include "db/change_counter.h"
#include "db/transaction.h"
#include "stock/stock_card_opening.h"
#include "stock/stock_card_record.h"

namespace zitra::stock {

namespace {

// The stock effect of a line, as every stock total counts it; transfers (233) count on neither side.
const QString kEntries = QStringLiteral("10, 15, 21, 200, 219, 220, 224, 229, 232");
// These lists are pasted into SQL IN clauses, so they must stay comma-separated numbers. A type in
// neither list adds nothing to a card's sums from stkdet.
const QString kExits = QStringLiteral("11, 20, 100, 221, 222, 225, 226, 227, 228");
const QString kOpenEntries = QStringLiteral("220, 223");  // dispatch notes not yet invoiced
const QString kOpenExits = QStringLiteral("221, 222");
// A subset of kExits: the line types that mendSalesLineCodes and applySalesMargins rewrite.
const QString kSalesTypes = QStringLiteral("20, 100, 225");

struct Totals {
    double in = 0;
    double inAmount = 0;
    double inDiscount = 0;
    double out = 0;
    double outAmount = 0;
    double outDiscount = 0;
};

QVariantList rangeParams(const QString& company, const StockCodeRange& range) {
    return {company, range.from, range.to.isEmpty() ? highestStockCode() : range.to};
}

// The line sums of one card by unit, each unit's quantities turned into main units as the documents count
// them.
void addLineSums(db::Database& db, const QString& sql, const QVariantList& params, const StockCard& card,
                 Totals& totals) {
    // Only quantities are scaled: when a unit's multiplier is 12, 3 of them add 36, while their
    // amount is money already and is added as it stands. Adding with += lets cardTotals collect
    // two queries in one Totals.
    for (const QVariantMap& row : db.rows(sql, params)) {
        const double m = unitMultiplier(card, text(row, "BIRIMI"));
        totals.in += num(row, "GIRIS") * m;
        totals.inAmount += num(row, "GIRISTUTAR");
        totals.inDiscount += num(row, "GIRISISKONTO");
        totals.out += num(row, "CIKIS") * m;
        totals.outAmount += num(row, "CIKISTUTAR");
        totals.outDiscount += num(row, "CIKISISKONTO");
    }
}

// Adds two sources: the counted lines of stkdet, then the lines of irsstkdet that have no invoice
// number. The FATNO condition drops a dispatch line as soon as it has one. Both queries group by
// BIRIMI because each unit needs its own multiplier.
Totals cardTotals(db::Database& db, const QString& company, const StockCard& card) {
    Totals totals;
    const QVariantList key{company, text(card, "KODU")};
    addLineSums(
        db,
        QStringLiteral("SELECT BIRIMI, "
                       "SUM(CASE WHEN FISTUR IN (%1) THEN MIKTAR END) AS GIRIS, "
                       "SUM(CASE WHEN FISTUR IN (%1) THEN TOPLAMSATIRTUTARI END) AS GIRISTUTAR, "
                       "SUM(CASE WHEN FISTUR IN (%1) THEN TOPLAMISKONTOTUTARI END) AS GIRISISKONTO, "
                       "SUM(CASE WHEN FISTUR IN (%2) THEN MIKTAR END) AS CIKIS, "
                       "SUM(CASE WHEN FISTUR IN (%2) THEN TOPLAMSATIRTUTARI END) AS CIKISTUTAR, "
                       "SUM(CASE WHEN FISTUR IN (%2) THEN TOPLAMISKONTOTUTARI END) AS CIKISISKONTO "
                       "FROM stkdet WHERE SIRKOD = ? AND MALKODU = ? AND TIP = 'Malzeme' GROUP BY BIRIMI")
            .arg(kEntries, kExits),
        key, card, totals);
    addLineSums(db,
                QStringLiteral("SELECT BIRIMI, "
                               "SUM(CASE WHEN FISTUR IN (%1) THEN MIKTAR END) AS GIRIS, "
                               "SUM(CASE WHEN FISTUR IN (%1) THEN TOPLAMSATIRTUTARI END) AS GIRISTUTAR, "
                               "SUM(CASE WHEN FISTUR IN (%2) THEN MIKTAR END) AS CIKIS, "
                               "SUM(CASE WHEN FISTUR IN (%2) THEN TOPLAMSATIRTUTARI END) AS CIKISTUTAR "
                               "FROM irsstkdet WHERE SIRKOD = ? AND MALKODU = ? AND TIP = 'Malzeme' "
                               "AND (FATNO IS NULL OR FATNO = 0) GROUP BY BIRIMI")
                    .arg(kOpenEntries, kOpenExits),
                key, card, totals);
    return totals;
}

// Uses the same types and conditions as cardTotals. A change to one must be made in the other, or
// a range could be refused although it has lines to sum.
bool rangeHasCountedLines(db::Database& db, const QString& company, const StockCodeRange& range) {
    const QVariantList params = rangeParams(company, range);
    return db.scalar(
                 QStringLiteral("SELECT EXISTS(SELECT 1 FROM stkdet WHERE SIRKOD = ? AND MALKODU BETWEEN ? "
                                "AND ? AND TIP = 'Malzeme' AND FISTUR IN (%1, %2))")
                     .arg(kEntries, kExits),
                 params)
               .toBool() ||
           db.scalar(QStringLiteral(
                         "SELECT EXISTS(SELECT 1 FROM irsstkdet WHERE SIRKOD = ? AND MALKODU BETWEEN ? "
                         "AND ? AND TIP = 'Malzeme' AND (FATNO IS NULL OR FATNO = 0) "
                         "AND FISTUR IN (%1, %2))")
                         .arg(kOpenEntries, kOpenExits),
                     params)
               .toBool();
}

// The tasks' progress argument defaults to an empty std::function, and calling one would throw
// std::bad_function_call.
void report(const MaintenanceProgress& progress, int position, int count) {
    if (progress)
        progress(position, count);
}

}  // namespace

QString highestStockCode() {
    return QString(18, QChar(u'ş'));
}

std::optional<int> recomputeStockTotals(db::Database& db, const QString& company, const StockCodeRange& range,
                                        const MaintenanceProgress& progress) {
    // Without this check, a range with no counted lines would have all its cards' totals
    // overwritten with zeros.
    if (!rangeHasCountedLines(db, company, range))
        return std::nullopt;
    // Only the codes are read here, without a lock. Each card is read again under its lock below,
    // and one deleted in between is skipped.
    std::vector<QVariantMap> codes = db.rows(
        QStringLiteral("SELECT KODU FROM stok WHERE SIRKOD = ? AND KODU BETWEEN ? AND ? ORDER BY KODU"),
        rangeParams(company, range));
    int written = 0;
    const int count = static_cast<int>(codes.size());
    for (int i = 0; i < count; ++i) {
        db::Transaction transaction(db);
        // The lock comes before the sums: a document saving this card meanwhile either committed its lines
        // before (they are summed) or waits for the lock and adds its delta to what is written here.
        const auto cards =
            db.rows(QStringLiteral("SELECT SIRA, KODU, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, `3BIRIM`, "
                                   "`3BIRIMMIKTAR` FROM stok WHERE SIRKOD = ? AND KODU = ? FOR UPDATE"),
                    {company, codes[static_cast<std::size_t>(i)].value(QStringLiteral("KODU"))});
        if (!cards.empty()) {
            const StockCard& card = cards.front();
            const Totals t = cardTotals(db, company, card);
            const double balance = balanceQuantity(t.in, t.out);
            // Average price per main unit after discount: 10 sold for 200 with a discount of 20
            // gives 18. No quantity or no amount gives 0, which also avoids dividing by zero.
            const double saleAverage =
                t.out > 0 && t.outAmount > 0 ? (t.outAmount - t.outDiscount) / t.out : 0.0;
            const double purchaseAverage =
                t.in > 0 && t.inAmount > 0 ? (t.inAmount - t.inDiscount) / t.in : 0.0;
            // A card in the range without lines of its own is written too, with zeros. The stock
            // value is the purchase average times the balance, so 18 and 4 give 72.
            db.exec(
                QStringLiteral("UPDATE stok SET GIRMIK = ?, CIKMIK = ?, MEVCUT = ?, GIRISLERINTUTARI = ?, "
                               "CIKISLARINTUTARI = ?, ORTSATISFIYATI = ?, ORTALISFIYATI = ?, "
                               "STOKBAKIYESITUTARI = ? WHERE SIRKOD = ? AND SIRA = ?"),
                {t.in, t.out, balance, t.inAmount, t.outAmount, saleAverage, purchaseAverage,
                 purchaseAverage * balance, company, card.value(QStringLiteral("SIRA"))});
            ++written;
        }
        transaction.commit();
        report(progress, i + 1, count);
    }
    return written;
}

// Starts from the cards, so lines whose code has no card keep their name and groups. One UPDATE
// with a join covers all of a card's lines and takes the name and groups the card has at that
// moment, not at listing time.
int linkStockGroups(db::Database& db, const QString& company, const StockCodeRange& range,
                    const MaintenanceProgress& progress) {
    const auto cards =
        db.rows(QStringLiteral("SELECT KODU FROM stok WHERE SIRKOD = ? AND KODU BETWEEN ? AND ? "
                               "ORDER BY KODU"),
                rangeParams(company, range));
    int changed = 0;
    const int count = static_cast<int>(cards.size());
    for (int i = 0; i < count; ++i) {
        db::Transaction transaction(db);
        changed += db.execAffected(
            QStringLiteral(
                "UPDATE stkdet d JOIN stok s ON s.SIRKOD = d.SIRKOD AND s.KODU = d.MALKODU "
                "SET d.MALADI = s.ADI, d.STOKGRUPKODU = s.GRUPKODU, d.STOKGRUPKODU1 = s.GRUPKODU1, "
                "d.STOKGRUPKODU2 = s.GRUPKODU2 WHERE d.SIRKOD = ? AND d.MALKODU = ?"),
            {company, cards[static_cast<std::size_t>(i)].value(QStringLiteral("KODU"))});
        transaction.commit();
        report(progress, i + 1, count);
    }
    return changed;
}

namespace {

// The one card with this barcode; nothing for barcode 0 or one that several cards share.
std::optional<QVariantMap> cardOfBarcode(db::Database& db, const QString& company, double barcode) {
    // Zero means no barcode here, so it must not match cards that hold 0.
    if (barcode == 0)
        return std::nullopt;
    // Two rows are enough to tell a unique barcode from a shared one. A double holds whole numbers
    // exactly up to 2^53, so a 13-digit barcode is compared without rounding.
    const auto cards =
        db.rows(QStringLiteral("SELECT KODU, BARKODU FROM stok WHERE SIRKOD = ? AND BARKODU = ? LIMIT 2"),
                {company, barcode});
    if (cards.size() != 1)
        return std::nullopt;
    return cards.front();
}

// A barcode kept in a line's code column; 0 when the code is not a number.
double barcodeInCode(const QString& code) {
    // A code of " 8690 " gives 8690, while "AB12" gives 0, which cardOfBarcode turns into no card.
    bool ok = false;
    const double value = code.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

std::vector<QVariantMap> salesLines(db::Database& db, const QString& company) {
    return db.rows(
        QStringLiteral("SELECT SIRKOD, FISTUR, FISNO, SIRA, MALKODU, BARKODU, MIKTAR, KDVSIZISKDUSTUTAR "
                       "FROM stkdet WHERE SIRKOD = ? AND FISTUR IN (%1) AND TIP = 'Malzeme' "
                       "ORDER BY FIRKOD DESC, FISTUR, FISNO, SIRA")
            .arg(kSalesTypes),
        {company});
}

// The placeholders must keep the order in which lineKey lists its values.
const QString kMovementLineKey = QStringLiteral("SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND SIRA = ?");

QVariantList lineKey(const QVariantMap& line) {
    return {line.value(QStringLiteral("SIRKOD")), line.value(QStringLiteral("FISTUR")),
            line.value(QStringLiteral("FISNO")), line.value(QStringLiteral("SIRA"))};
}

}  // namespace

// Makes two passes over the sales lines. The second reads them afresh, so it works on the codes
// the first one wrote. A line updated in both passes counts twice in the result, and the reported
// position starts again at 1.
int mendSalesLineCodes(db::Database& db, const QString& company, const MaintenanceProgress& progress) {
    int changed = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const auto lines = salesLines(db, company);
        const int count = static_cast<int>(lines.size());
        for (int i = 0; i < count; ++i) {
            const QVariantMap& line = lines[static_cast<std::size_t>(i)];
            // First the line's barcode, then a barcode kept in its code column.
            const double barcode = pass == 0 ? num(line, "BARKODU") : barcodeInCode(text(line, "MALKODU"));
            const auto card = cardOfBarcode(db, company, barcode);
            if (card) {
                QVariantList params{text(*card, "KODU"), text(*card, "KODU")};
                QString set = QStringLiteral("MALKODU = ?, MALKODUTEMP = ?");
                // In the first pass the barcode came from the line itself, so only the second has
                // one to fill in. Values must be appended in the order of the SET placeholders,
                // with the key values last.
                if (pass == 1) {
                    set += QStringLiteral(", BARKODU = ?, BARKODUTEMP = ?");
                    params << num(*card, "BARKODU") << num(*card, "BARKODU");
                }
                params << lineKey(line);
                changed += db.execAffected(
                    QStringLiteral("UPDATE stkdet SET %1 WHERE %2").arg(set, kMovementLineKey), params);
            }
            report(progress, i + 1, count);
        }
    }
    return changed;
}

// Relies on the sort order: rows with one barcode stand together, newest first, so the first row
// of each run is the one to use. With barcodes 111, 111 and 222, the first and third rows can set
// prices. The condition MIKTAR <> 0 keeps the divisions below from dividing by zero.
int applyPurchasePrices(db::Database& db, const QString& company, const MaintenanceProgress& progress) {
    // Each barcode's latest purchase line (date, document, line) with a quantity.
    const auto lines =
        db.rows(QStringLiteral("SELECT BARKODU, MIKTAR, TOPLAMSATIRTUTARI, KDVSIZISKDUSTUTAR FROM stkdet "
                               "WHERE SIRKOD = ? AND FISTUR = 10 AND TIP = 'Malzeme' AND MIKTAR <> 0 "
                               "ORDER BY BARKODU, FISTAR DESC, FISNO DESC, SIRA DESC"),
                {company});
    int changed = 0;
    double previous = 0;
    bool first = true;
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < count; ++i) {
        const QVariantMap& line = lines[static_cast<std::size_t>(i)];
        const double barcode = num(line, "BARKODU");
        // previous starts at 0, which can also be a barcode, so first marks the opening row.
        const bool latest = first || barcode != previous;
        first = false;
        previous = barcode;
        if (!latest)
            continue;
        const auto card = cardOfBarcode(db, company, barcode);
        if (!card)
            continue;
        const double quantity = num(line, "MIKTAR");
        const double price = num(line, "TOPLAMSATIRTUTARI") / quantity;
        const double priceWithoutVat = num(line, "KDVSIZISKDUSTUTAR") / quantity;
        // The counter expression carries the first two placeholders, so both prices are bound
        // twice. It must stand first in SET: MySQL assigns from left to right, and after the price
        // assignments the comparison would see the new values on both sides.
        changed += db.execAffected(
            QStringLiteral("UPDATE stok SET %1, ALISFIYAT = ?, USDALIS = ? WHERE SIRKOD = ? AND KODU = ?")
                .arg(db::raisedChangeCounterUnless(QStringLiteral("ALISFIYAT <=> ? AND USDALIS <=> ?"))),
            {price, priceWithoutVat, price, priceWithoutVat, company, text(*card, "KODU")});
        report(progress, i + 1, count);
    }
    return changed;
}

// Finds the card by the line's MALKODU, not by its barcode, and works with the ALISFIYAT the card
// holds now, not with the price at the time of the sale.
int applySalesMargins(db::Database& db, const QString& company, const MaintenanceProgress& progress) {
    const auto lines = salesLines(db, company);
    int changed = 0;
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < count; ++i) {
        const QVariantMap& line = lines[static_cast<std::size_t>(i)];
        db::Transaction transaction(db);
        const auto cards =
            db.rows(QStringLiteral("SELECT BARKODU, ALISFIYAT, KDV FROM stok WHERE SIRKOD = ? AND KODU = ?"),
                    {company, text(line, "MALKODU")});
        // No card has this code: price and profit become 0, and the line's barcode is left alone.
        if (cards.empty()) {
            changed += db.execAffected(
                QStringLiteral("UPDATE stkdet SET KAR = 0, ALISFIYATI = 0 WHERE %1").arg(kMovementLineKey),
                lineKey(line));
        } else {
            const QVariantMap& card = cards.front();
            const double price = num(card, "ALISFIYAT");
            // Without a positive purchase price the profit is 0; otherwise the whole sale would
            // count as profit.
            const double margin = price > 0 ? (num(line, "KDVSIZISKDUSTUTAR") - price * num(line, "MIKTAR")) /
                                                  (num(card, "KDV") + 100) * 100
                                            : 0.0;
            changed += db.execAffected(
                QStringLiteral("UPDATE stkdet SET KAR = ?, ALISFIYATI = ?, BARKODU = ?, "
                               "BARKODUTEMP = ? WHERE %1")
                    .arg(kMovementLineKey),
                QVariantList{margin, price > 0 ? price : 0.0, num(card, "BARKODU"), num(card, "BARKODU")} +
                    lineKey(line));
        }
        transaction.commit();
        report(progress, i + 1, count);
    }
    return changed;
}

}  // namespace zitra::stock
