/*
 * Writes price changes to stok cards in the test database and reads the cards back to see what was
 * derived, stamped or refused. A test inserts a card with addCard, hands its SIRA and a map of
 * changed columns to writeBulkPriceRow, and looks at single columns through value. An empty result
 * means the row was written, while a refusal comes back as its message. The user and the day are
 * passed in as arguments, so the expected stamp does not depend on the real clock.
 */
#include <gtest/gtest.h>

#include "stock/bulk_price_row.h"
#include "stock_test_support.h"

namespace zitra::stock::test {
namespace {

class BulkPriceRowTest : public ::testing::Test {
  protected:
    void SetUp() override { run = makeContext(); }
    db::Database& db() { return zitra::testing::testDatabase(); }
    // The purchase price 8 and USDALIS 7 fit neither VAT rule at 18 percent (8 / 1.18 is about
    // 6.78, without inclusion it is 8), so a 7 read back shows that the column was not derived
    // again. The returned SIRA is the key that the tested functions take.
    double addCard(const QString& code, const QString& kdvd, double rate) {
        db().exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, KDVD, KDV, ALISFIYAT, USDALIS, SFIYAT1TEMP, SFIYAT1, "
            "FDTARIH, USER) VALUES (?, ?, 'ELMA', ?, ?, 8, 7, 10, 10, '2020-01-01', 'ESKİ')",
            {company(), code, kdvd, rate});
        return db()
            .scalar("SELECT SIRA FROM stok WHERE SIRKOD = ? AND KODU = ?", {company(), code})
            .toDouble();
    }
    // The column is put into the statement's text because a placeholder can stand for a value but
    // not for a column name.
    QVariant value(const QString& code, const char* column) {
        return db().scalar(QStringLiteral("SELECT `%1` FROM stok WHERE SIRKOD = ? AND KODU = ?").arg(column),
                           {company(), code});
    }
    const QDate today{2026, 12, 17};
    std::unique_ptr<zitra::testing::TestContext> run;
};

TEST_F(BulkPriceRowTest, aTypedSalePriceOfAnInclusiveCardDerivesThePriceWithoutVatAndStampsTheChange) {
    const double sira = addCard("D1", "Dahil", 18);
    EXPECT_FALSE(writeBulkPriceRow(db(), company(), sira, {{"SFIYAT1TEMP", 12.5}}, "AYŞE", today));
    EXPECT_DOUBLE_EQ(value("D1", "SFIYAT1TEMP").toDouble(), 12.5);
    // 12.5 includes 18 percent VAT, so the price without it is 12.5 / 1.18 = 10.5932.
    EXPECT_NEAR(value("D1", "SFIYAT1").toDouble(), 10.5932, 0.0001);
    EXPECT_EQ(value("D1", "FDTARIH").toDate(), today);
    EXPECT_EQ(value("D1", "USER").toString(), "AYŞE");
    // The purchase price did not change: its price without VAT stays as it was.
    EXPECT_DOUBLE_EQ(value("D1", "USDALIS").toDouble(), 7);
}

TEST_F(BulkPriceRowTest, aChangedPurchasePriceDerivesUsdalisByTheCardsRule) {
    struct Case {
        const char* kdvd;
        double expected;
    };
    // Only the inclusive card divides: 11.8 / 1.18 = 10. An empty status counts as not inclusive
    // and keeps 11.8.
    for (const Case& c : {Case{"Dahil", 11.8 / 1.18}, Case{"Haric", 11.8}, Case{"", 11.8}}) {
        const double sira = addCard(QString::fromLatin1(c.kdvd) + "X", QString::fromLatin1(c.kdvd), 18);
        EXPECT_FALSE(writeBulkPriceRow(db(), company(), sira, {{"ALISFIYAT", 11.8}}, "AYŞE", today));
        EXPECT_NEAR(value(QString::fromLatin1(c.kdvd) + "X", "USDALIS").toDouble(), c.expected, 1e-9)
            << c.kdvd;
        EXPECT_EQ(value(QString::fromLatin1(c.kdvd) + "X", "FDTARIH").toDate(), today) << c.kdvd;
    }
}

TEST_F(BulkPriceRowTest, otherColumnsLeaveTheStampAndTheCodeIsNeverWritten) {
    const double sira = addCard("H1", "Haric", 8);
    EXPECT_FALSE(writeBulkPriceRow(
        db(), company(), sira, {{"SFIYAT2TEMP", 20.0}, {"ADI", "ARMUT"}, {"KODU", "YENİ"}, {"MEVCUT", 99.0}},
        "AYŞE", today));
    EXPECT_EQ(value("H1", "ADI").toString(), "ARMUT");
    EXPECT_DOUBLE_EQ(value("H1", "SFIYAT2").toDouble(), 20);
    EXPECT_DOUBLE_EQ(value("H1", "MEVCUT").toDouble(), 0);
    // Sale price 2 and the name leave the old date and user alone, unlike sale price 1 and the
    // purchase price in the tests above.
    EXPECT_EQ(value("H1", "FDTARIH").toDate(), QDate(2020, 1, 1));
    EXPECT_EQ(value("H1", "USER").toString(), "ESKİ");
}

TEST_F(BulkPriceRowTest, anUnknownVatStatusWritesNothing) {
    const double sira = addCard("X1", "Belki", 18);
    EXPECT_EQ(writeBulkPriceRow(db(), company(), sira, {{"SFIYAT1TEMP", 50.0}}, "AYŞE", today),
              std::optional<QString>("KDV Durumu bölümünde geçersiz parametre !"));
    // The price is still 10 and not 50: the refusal comes before a column is written.
    EXPECT_DOUBLE_EQ(value("X1", "SFIYAT1TEMP").toDouble(), 10);
}

TEST_F(BulkPriceRowTest, markingActiveCountsOnlyTheGivenCards) {
    QList<double> listed;
    for (int i = 0; i < 20; ++i) listed << addCard(QStringLiteral("L%1").arg(i), "Haric", 8);
    const double other = addCard("O1", "Haric", 8);
    // All 21 cards start passive, so the 20 active ones counted below can come only from the call.
    db().exec("UPDATE stok SET RENK_KODU = 'Pasif' WHERE SIRKOD = ?", {company()});
    EXPECT_EQ(markCardsActive(db(), company(), listed), 20);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM stok WHERE SIRKOD = ? AND RENK_KODU = 'Aktif'", {company()})
                  .toInt(),
              20);
    EXPECT_EQ(db().scalar("SELECT RENK_KODU FROM stok WHERE SIRA = ?", {other}).toString(), "Pasif");
}

}  // namespace
}  // namespace zitra::stock::test
