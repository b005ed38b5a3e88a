/*
 * Runs the stock upkeep routines on the test database: rebuilding card totals, linking groups,
 * recoding sales lines, and setting purchase prices and margins. A test lays down cards and
 * document lines with the fixture's helpers, calls one routine and reads the changed columns back
 * through SQL. Cards start with an incoming quantity and a balance of 99, so a card that still
 * shows 99 was not rewritten. Lines have to be stored before the routine runs, except in the test
 * that saves more of them from the progress callback.
 */
#include <gtest/gtest.h>

#include "db/transaction.h"
#include "stock/stock_maintenance.h"
#include "stock_test_support.h"

namespace zitra::stock::test {
namespace {

// K1 and K2 carry their own barcodes, while K3 has barcode 0, which stands for a card without one.
class StockMaintenanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run = makeContext();
        card("K1", 1, 111);
        card("K2", 2, 222);
        card("K3", 3, 0);
    }
    db::Database& db() { return zitra::testing::testDatabase(); }
    void card(const QString& code, double sira, double barcode) {
        // One KOLI holds 12 ADET, the factor behind the second-unit test. ALISFIYAT is left unset
        // here, so a test that needs a purchase price has to write it itself.
        db().exec(
            "INSERT INTO stok (SIRKOD, SIRA, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, BARKODU, GRUPKODU, "
            "KDV, GIRMIK, MEVCUT) VALUES (?, ?, ?, ?, 'ADET', 'KOLI', 12, ?, 7, 8, 99, 99)",
            {company(), sira, code, "ÜRÜN " + code, barcode});
    }
    // A counted line of a stock document (or of a dispatch note when `table` says so).
    void line(double type, double number, const QString& code, double quantity, double amount,
              double discount = 0, const QString& unit = "ADET", const char* table = "stkdet",
              double invoiceNo = 0, double barcode = 0, const QDate& date = QDate(2026, 12, 1)) {
        // The dispatch table names its date column IRSTAR instead of FISTAR and also has a
        // document number column of its own, IRSNO.
        const bool dispatch = QString::fromLatin1(table) == QLatin1String("irsstkdet");
        // Only the table and column names are put into the SQL text; the values are bound. The
        // extra IRSNO column and its placeholder come last, so the number appended to the value
        // list lines up with them. SIRA is fixed at 1, so a test gives each line its own document
        // number.
        db().exec(QStringLiteral(
                      "INSERT INTO %1 (SIRKOD, FISTUR, FISNO, SIRA, %2, MALKODU, BIRIMI, MIKTAR, "
                      "TOPLAMSATIRTUTARI, TOPLAMISKONTOTUTARI, KDVSIZISKDUSTUTAR, FATNO, TIP, BARKODU%3) "
                      "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, 'Malzeme', ?%4)")
                      .arg(QLatin1String(table), dispatch ? "IRSTAR" : "FISTAR", dispatch ? ", IRSNO" : "",
                           dispatch ? ", ?" : ""),
                  QVariantList{company(), type, number, date, code, unit, quantity, amount, discount,
                               amount - discount, invoiceNo, barcode} +
                      (dispatch ? QVariantList{number} : QVariantList{}));
    }
    double value(const QString& code, const char* column) {
        return stockValue(code, QString::fromLatin1(column));
    }

    std::unique_ptr<zitra::testing::TestContext> run;
};

// Incoming is 5 + 10 + 3 = 18 and outgoing is 4, leaving 14. Type 233 is not counted, nor is the
// dispatch line that already has an invoice number (9), since its goods would otherwise count
// again with the invoice. The incoming amount is gross, 50 + 120 + 30 = 200, but the average
// purchase price uses the amount after discount: 180 / 18 = 10. The balance is valued at that
// average, 14 * 10 = 140.
TEST_F(StockMaintenanceTest, theTotalsAreRebuiltFromTheCountedLines) {
    line(15, 1, "K1", 5, 50);
    line(10, 2, "K1", 10, 120, 20);
    line(20, 3, "K1", 4, 80);
    line(233, 4, "K1", 100, 1000);
    line(220, 5, "K1", 3, 30, 0, "ADET", "irsstkdet");
    line(220, 6, "K1", 50, 500, 0, "ADET", "irsstkdet", 9);
    ASSERT_EQ(recomputeStockTotals(db(), company(), {"K1", "K1"}), 1);
    EXPECT_EQ(value("K1", "GIRMIK"), 18);
    EXPECT_EQ(value("K1", "CIKMIK"), 4);
    EXPECT_EQ(value("K1", "MEVCUT"), 14);
    EXPECT_EQ(value("K1", "GIRISLERINTUTARI"), 200);
    EXPECT_EQ(value("K1", "CIKISLARINTUTARI"), 80);
    EXPECT_EQ(value("K1", "ORTALISFIYATI"), 10);
    EXPECT_EQ(value("K1", "ORTSATISFIYATI"), 20);
    EXPECT_EQ(value("K1", "STOKBAKIYESITUTARI"), 140);
}

// Two KOLI become 2 * 12 = 24 pieces, so 240 gives an average of 10 per piece and not 120 per box.
// Empty range ends take in the three cards, and K3 is written too although it has no line: its 99s
// must go to zero.
TEST_F(StockMaintenanceTest, aSecondUnitCountsInMainUnitsAndACardWithoutLinesEndsAtZero) {
    line(10, 1, "K2", 2, 240, 0, "KOLI");
    line(20, 2, "K2", 1, 30);
    ASSERT_EQ(recomputeStockTotals(db(), company(), {"", ""}), 3);
    EXPECT_EQ(value("K2", "GIRMIK"), 24);
    EXPECT_EQ(value("K2", "MEVCUT"), 23);
    EXPECT_EQ(value("K2", "ORTALISFIYATI"), 10);
    for (const char* column : {"GIRMIK", "CIKMIK", "MEVCUT", "GIRISLERINTUTARI", "CIKISLARINTUTARI",
                               "ORTSATISFIYATI", "ORTALISFIYATI", "STOKBAKIYESITUTARI"})
        EXPECT_EQ(value("K3", column), 0) << column;
}

// With nothing bought there is no quantity to divide by, so the average stays 0 while the balance
// goes to 0 - 4 = -4.
TEST_F(StockMaintenanceTest, onlyExitsGiveANegativeBalanceAndNoPurchaseAverage) {
    line(20, 1, "K1", 4, 80);
    ASSERT_EQ(recomputeStockTotals(db(), company(), {"K1", "K1"}), 1);
    EXPECT_EQ(value("K1", "GIRMIK"), 0);
    EXPECT_EQ(value("K1", "MEVCUT"), -4);
    EXPECT_EQ(value("K1", "ORTALISFIYATI"), 0);
}

// An empty result differs from a count of 0: it tells the caller that no counted line was found.
// The cards must then keep their old 99s and not be reset to zero.
TEST_F(StockMaintenanceTest, aRangeWithoutCountedLinesWritesNothing) {
    line(233, 1, "K1", 4, 80);
    EXPECT_EQ(recomputeStockTotals(db(), company(), {"K1", "K2"}), std::nullopt);
    EXPECT_EQ(value("K1", "GIRMIK"), 99);
    EXPECT_EQ(value("K2", "MEVCUT"), 99);
}

// For K1 the rebuild writes 10 and the later delta makes it 11. For K3 the delta lands on the
// stale 99, but the rebuild then overwrites it with the sum of the lines, 5 + 1 = 6. Reading the
// lines of K3 before the callback would lose the new one.
TEST_F(StockMaintenanceTest, aDocumentSavedDuringTheRunIsCountedOnce) {
    line(10, 1, "K1", 10, 100);
    line(10, 2, "K3", 5, 50);
    // Another user's purchase of one piece of each card, saved as the documents do: line and delta together.
    const auto save = [this](const QString& code, double number) {
        db::Transaction transaction(db());
        line(10, number, code, 1, 10);
        db().exec("UPDATE stok SET GIRMIK = GIRMIK + 1, MEVCUT = MEVCUT + 1 WHERE SIRKOD = ? AND KODU = ?",
                  {company(), code});
        transaction.commit();
    };
    // Keeps the two documents from being saved again if the callback reports the same position
    // more than once.
    bool saved = false;
    const auto written = recomputeStockTotals(db(), company(), {"", ""}, [&](int position, int) {
        if (position == 1 && !saved) {
            saved = true;
            save("K1", 50);  // a card already rebuilt
            save("K3", 51);  // a card still to come
        }
    });
    ASSERT_EQ(written, 3);
    EXPECT_EQ(value("K1", "GIRMIK"), 11);
    EXPECT_EQ(value("K1", "MEVCUT"), 11);
    EXPECT_EQ(value("K3", "GIRMIK"), 6);
}

// The line helper fills neither the group nor the name, so both values on the K1 line come from
// its card. The K2 line lies outside the range and stays without a group.
TEST_F(StockMaintenanceTest, groupsAreLinkedIntoTheLinesOfTheRange) {
    line(20, 1, "K1", 1, 10);
    line(20, 2, "K2", 1, 10);
    EXPECT_EQ(linkStockGroups(db(), company(), {"K1", "K1"}), 1);
    EXPECT_EQ(db().scalar("SELECT STOKGRUPKODU FROM stkdet WHERE MALKODU = 'K1'").toDouble(), 7);
    EXPECT_EQ(db().scalar("SELECT MALADI FROM stkdet WHERE MALKODU = 'K1'").toString(),
              QStringLiteral("ÜRÜN K1"));
    EXPECT_EQ(db().scalar("SELECT STOKGRUPKODU FROM stkdet WHERE MALKODU = 'K2'").toDouble(), 0);
}

TEST_F(StockMaintenanceTest, salesLinesAreRecodedOnlyFromABarcodeOfExactlyOneCard) {
    card("K4", 4, 444);
    card("K5", 5, 444);
    line(20, 1, "ESKI", 1, 10, 0, "ADET", "stkdet", 0, 111);  // barcode of K1
    line(20, 2, "K9", 1, 10, 0, "ADET", "stkdet", 0, 0);      // no barcode: keeps its code
    line(20, 3, "K8", 1, 10, 0, "ADET", "stkdet", 0, 444);    // a barcode two cards share
    line(20, 4, "222", 1, 10);                                // K2's barcode kept in the code column
    mendSalesLineCodes(db(), company());
    const auto codeOf = [this](double number) {
        return db().scalar("SELECT MALKODU FROM stkdet WHERE FISNO = ?", {number}).toString();
    };
    EXPECT_EQ(codeOf(1), QStringLiteral("K1"));
    EXPECT_EQ(codeOf(2), QStringLiteral("K9"));
    EXPECT_EQ(codeOf(3), QStringLiteral("K8"));
    EXPECT_EQ(codeOf(4), QStringLiteral("K2"));
    EXPECT_EQ(db().scalar("SELECT BARKODU FROM stkdet WHERE FISNO = 4").toDouble(), 222);
}

// The line of 9 December decides: 60 / 2 = 30. It is stored before the older line of 5 December,
// so taking the last inserted row would give 10. The line of 12 December is newer still, but its
// quantity is 0 and yields no unit price, so it is passed over.
TEST_F(StockMaintenanceTest, purchasePricesComeFromTheLatestPurchaseLine) {
    line(10, 1, "K1", 2, 20, 0, "ADET", "stkdet", 0, 111, QDate(2026, 12, 1));
    line(10, 3, "K1", 2, 60, 0, "ADET", "stkdet", 0, 111, QDate(2026, 12, 9));
    line(10, 2, "K1", 4, 40, 0, "ADET", "stkdet", 0, 111, QDate(2026, 12, 5));
    line(10, 4, "K1", 0, 99, 0, "ADET", "stkdet", 0, 111, QDate(2026, 12, 12));
    EXPECT_EQ(applyPurchasePrices(db(), company()), 1);
    EXPECT_EQ(value("K1", "ALISFIYAT"), 30);
}

// Two pieces at a purchase price of 5 cost 10, and the expected margin works out at 100. K2 has no
// purchase price and its margin stays 0, yet its line still receives the barcode of the card.
TEST_F(StockMaintenanceTest, salesLinesTakeThePurchasePriceAndTheMargin) {
    db().exec("UPDATE stok SET ALISFIYAT = 5 WHERE KODU = 'K1'");
    line(20, 1, "K1", 2, 118);
    line(20, 2, "K2", 2, 50);
    applySalesMargins(db(), company());
    EXPECT_DOUBLE_EQ(db().scalar("SELECT KAR FROM stkdet WHERE FISNO = 1").toDouble(),
                     (118.0 - 10) / 108 * 100);
    EXPECT_EQ(db().scalar("SELECT ALISFIYATI FROM stkdet WHERE FISNO = 1").toDouble(), 5);
    EXPECT_EQ(db().scalar("SELECT KAR FROM stkdet WHERE FISNO = 2").toDouble(), 0);
    EXPECT_EQ(db().scalar("SELECT BARKODU FROM stkdet WHERE FISNO = 2").toDouble(), 222);
}

}  // namespace
}  // namespace zitra::stock::test
