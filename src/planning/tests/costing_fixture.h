/*
 * Stores the rows a costing test starts from and reads back what a run left, by direct SQL on the
 * shared test database. The store helpers write the same company and 1 for both DONEM and
 * DONEMKODU, so a scope of that company, 1 and 1 finds their rows. They only insert, so
 * clearCostingTables has to come first. Headers and lines meet by FISNO, lines and cards by the
 * item code.
 */
#pragma once

#include <QDate>
#include <QString>

#include "testing/test_database.h"

namespace zitra::planning::test {

inline QString costingCompany() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

inline db::Database& costingDb() {
    return zitra::testing::testDatabase();
}

inline void clearCostingTables() {
    // Rates (kur) are cleared as well: one left behind would be taken by a currency line stored
    // without its own.
    zitra::testing::clearTables({"stok", "stkfis", "stkdet", "irsstkdet", "kur", "maliyettakvimi",
                                 "maliyetyerleri", "maliyettakivimidetay", "genelgiderkarti"});
}

inline void storeCalendar(double code, const QDate& first, const QDate& last, int closed = 0,
                          const QString& name = QStringLiteral("MART")) {
    // The range is stored as given, even reversed, which the refusal tests rely on. A `closed` of
    // 1 goes to ONAY and makes a run refuse the calendar.
    costingDb().exec(
        "INSERT INTO maliyettakvimi (SIRKOD, KODU, DONEM, DONEMKODU, ADI, BASLANGICTARIHI, "
        "BITISTARIHI, ONAY) VALUES (?, ?, 1, 1, ?, ?, ?, ?)",
        {costingCompany(), code, name, first, last, closed});
}

// An overhead line of cost centre `centre`, dated by its calendar.
inline void storeOverhead(double centre, double sira, double amount, const QDate& first, const QDate& last,
                          double spread = 0) {
    // `spread` goes to ISARET, which a run sets to 1 on the overheads it has taken; a line stored
    // with 1 is passed over.
    costingDb().exec(
        "INSERT INTO maliyettakivimidetay (SIRKOD, KODU, DONEM, DONEMKODU, SIRA, GENELGIDERKODU, "
        "GENELGIDERADI, TUTAR, BASLANGICTARIHI, BITISTARIHI, ISARET) "
        "VALUES (?, ?, 1, 1, ?, 1, 'ELEKTRİK', ?, ?, ?, ?)",
        {costingCompany(), centre, sira, amount, first, last, spread});
}

// A stock card as the saves left it.
inline void storeCard(const QString& code, double in = 0, double inValue = 0) {
    // Nothing is issued, so the balance equals the quantity in. The average is value over
    // quantity, 38 / 10 = 3.8, and 0 for a card without quantity, which avoids dividing by zero.
    costingDb().exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, GIRMIK, GIRISLERINTUTARI, MEVCUT, "
        "ORTALISFIYATI, DONEM, DONEMKODU) VALUES (?, ?, ?, 'KG', ?, ?, ?, ?, 1, 1)",
        {costingCompany(), code, "MAMUL " + code, in, inValue, in, in == 0 ? 0 : inValue / in});
}

inline void storeReceiptHeader(double number, const QDate& date, double batch = 0) {
    // The totals are left out, so that a test can see the run fill them.
    costingDb().exec(
        "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FISTAR, POSZISYON, DONEM, DONEMKODU) "
        "VALUES (?, 232, ?, ?, ?, 1, 1)",
        {costingCompany(), number, date, batch});
}

// A production receipt line as its save stored it: the card record holds what it put on the card.
inline void storeReceiptLine(double number, double sira, const QDate& date, const QString& item,
                             double quantity, double price, double costed = 0, const QString& currency = {},
                             double rate = 0, double currencyPrice = 0) {
    // Amount, net and card value all start as quantity times price, 10 at 3.8 giving 38. The stock
    // card itself is not touched: storeCard has to be given matching totals.
    costingDb().exec(
        "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, MIKTAR, BIRIMMIKTARTEMP, "
        "FIYATI, TUTAR, KDVSIZISKDUSTUTAR, KDVTUT, DOVIZTURU, DOVIZKURU, DOVIZFIYATI, KAYIT, TIP, "
        "KARTMIKTAR, "
        "KARTTUTAR, DONEM, DONEMKODU) VALUES (?, 232, ?, ?, ?, ?, 'MAMUL', ?, 1, ?, ?, ?, 0, ?, ?, ?, ?, "
        "'Malzeme', ?, ?, 1, 1)",
        {costingCompany(), number, sira, date, item, quantity, price, quantity * price, quantity * price,
         currency, rate, currencyPrice, costed, quantity, quantity * price});
}

inline QVariantMap receiptLine(double number, double sira) {
    // A missing line gives an empty map, whose values all read as 0.
    const auto rows = costingDb().rows(
        "SELECT * FROM stkdet WHERE SIRKOD = ? AND FISTUR = 232 AND FISNO = ? "
        "AND SIRA = ?",
        {costingCompany(), number, sira});
    return rows.empty() ? QVariantMap{} : rows.front();
}

inline double costingCardValue(const QString& code, const char* column) {
    // The column is put into the text because a placeholder can bind a value but not a name.
    return costingDb()
        .scalar(
            QStringLiteral("SELECT `%1` FROM stok WHERE SIRKOD = ? AND KODU = ?").arg(QLatin1String(column)),
            {costingCompany(), code})
        .toDouble();
}

}  // namespace zitra::planning::test
