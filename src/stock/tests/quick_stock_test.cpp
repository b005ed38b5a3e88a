/*
 * Passes typed rows to saveQuickStockCards and compares the returned count and refusal text with
 * what stok holds afterwards. A save either stores the usable rows or, when one code is already on
 * file, refuses and stores nothing.
 */
#include <gtest/gtest.h>

#include "stock/quick_stock.h"
#include "stock_test_support.h"

namespace zitra::stock::test {
namespace {

class QuickStockTest : public ::testing::Test {
  protected:
    void SetUp() override { run = makeContext(); }
    db::Database& db() { return zitra::testing::testDatabase(); }
    int cards() { return db().scalar("SELECT COUNT(*) FROM stok WHERE SIRKOD = ?", {company()}).toInt(); }
    static QVariantMap row(const char* code, const char* name = "ELMA") {
        return {{"KODU", code}, {"ADI", name}};
    }
    std::unique_ptr<zitra::testing::TestContext> run;
};

TEST_F(QuickStockTest, emptyCodesAreDroppedAndACodeTypedTwiceMakesOneCard) {
    struct Case {
        const char* name;
        std::vector<QVariantMap> rows;
        int inserted;
    };
    const Case cases[] = {
        {"A1, empty, A2", {row("A1"), row(""), row("A2")}, 2},
        {"A1 twice", {row("A1"), row("A1", "ARMUT")}, 1},
        {"zero code", {row("0"), row("  ")}, 0},
    };
    for (const Case& c : cases) {
        // SetUp runs once per test, not per case, so the cards of the previous case have to go
        // first.
        zitra::testing::clearTables({"stok"});
        const QuickSaveResult result = saveQuickStockCards(db(), company(), c.rows);
        EXPECT_TRUE(result.refusal.isEmpty()) << c.name;
        EXPECT_EQ(result.inserted, c.inserted) << c.name;
        EXPECT_EQ(cards(), c.inserted) << c.name;
    }
    // Asked without the company, so a zero code stored under another one would show too.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM stok WHERE KODU = '0'").toInt(), 0);
}

TEST_F(QuickStockTest, aCodeOnFileRefusesTheWholeSave) {
    db().exec("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES (?, 'B1', 'PORTAKAL')", {company()});
    const QuickSaveResult result = saveQuickStockCards(db(), company(), {row("A1"), row("B1"), row("C1")});
    // The name in the refusal is the stored PORTAKAL, not the ELMA typed for B1.
    EXPECT_EQ(result.refusal, "B1ve PORTAKAL Stok Kodu Daha Önce Kullanılmıştır ");
    EXPECT_EQ(result.inserted, 0);
    // A1 comes before B1 in the list and is still not stored; the one card is the B1 inserted
    // above.
    EXPECT_EQ(cards(), 1);
}

TEST_F(QuickStockTest, aNewCardGetsTlAndBothColumnsOfEachPricePair) {
    QVariantMap typed = row("A1");
    typed.insert("KDV", 18.0);
    typed.insert("SFIYAT1", 12.5);
    typed.insert("SFIYAT3", 3.0);
    typed.insert("ALISFIYAT", 8.0);
    typed.insert("GRUPKODU", 4.0);
    typed.insert("BIRIM", "KG");
    ASSERT_EQ(saveQuickStockCards(db(), company(), {typed}).inserted, 1);
    const auto stored = db().rows("SELECT * FROM stok WHERE SIRKOD = ? AND KODU = 'A1'", {company()});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["DOVIZTURU"].toString(), "TL");
    // The typed price goes into both columns unchanged, in spite of KDV 18: 12.5, not 14.75.
    EXPECT_DOUBLE_EQ(stored[0]["SFIYAT1TEMP"].toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(stored[0]["SFIYAT1"].toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(stored[0]["SFIYAT2TEMP"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(stored[0]["SFIYAT3TEMP"].toDouble(), 3);
    // The typed ALISFIYAT is also found in USDALIS.
    EXPECT_DOUBLE_EQ(stored[0]["USDALIS"].toDouble(), 8);
    EXPECT_DOUBLE_EQ(stored[0]["GRUPKODU"].toDouble(), 4);
    EXPECT_EQ(stored[0]["BIRIM"].toString(), "KG");
}

}  // namespace
}  // namespace zitra::stock::test
