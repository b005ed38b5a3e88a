// The price panel's sale prices and margin, kept on the stock card alone.
#include <gtest/gtest.h>

#include "documents/family/tests/documents_test_support.h"
#include "documents/sales-return/price_panel.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

namespace {

// Only the first typed price varies from case to case. The second stays 59 and the third 0, so at
// 18 % VAT included they give 50 and 0.
PanelCard cardOf(const char* mode, double vat, double purchase, double first) {
    PanelCard card;
    card.code = QStringLiteral("K1");
    card.vatMode = QString::fromUtf8(mode);
    card.vatRate = vat;
    card.purchasePrice = purchase;
    card.typed = {first, 59, 0};
    return card;
}

// Reads the whole row, so that a test can compare the columns it does not name as well. The card
// K1 must be stored before the call, since front() needs a row.
QVariantMap storedCard() {
    return testDatabase()
        .rows(QStringLiteral("SELECT * FROM stok WHERE SIRKOD = ? AND KODU = 'K1'"), {company()})
        .front();
}

}  // namespace

TEST(PricePanel, theTypedPricesGiveTheSalePricesByTheCardsVatMode) {
    struct Case {
        const char* mode;
        // Empty means that the mode gives no prices at all, not prices of zero.
        std::optional<double> first, second;
    };
    // With VAT included, 118 / 1.18 = 100 and 59 / 1.18 = 50. An empty mode and Haric keep the
    // prices as typed, and the spelling with ç gives none.
    const Case cases[] = {
        {"Dahil", 100, 50}, {"dahil", 100, 50}, {"", 118, 59},
        {"Haric", 118, 59}, {"haric", 118, 59}, {"Hariç", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const auto prices = salePricesOf(cardOf(c.mode, 18, 0, 118));
        ASSERT_EQ(prices.has_value(), c.first.has_value());
        if (!prices)
            continue;
        EXPECT_NEAR((*prices)[0], *c.first, 1e-9);
        EXPECT_NEAR((*prices)[1], *c.second, 1e-9);
        EXPECT_DOUBLE_EQ((*prices)[2], 0);
    }
}

TEST(PricePanel, theMarginIsTakenOnlyOfAPriceAboveThePurchasePrice) {
    // 100 / 80 * 100 - 100 = 25. The -1 can't be mistaken for a margin when none is returned.
    EXPECT_NEAR(marginOf(cardOf("", 18, 80, 100)).value_or(-1), 25, 1e-9);
    EXPECT_FALSE(marginOf(cardOf("", 18, 100, 80)).has_value());
    // A purchase price of 0 can't be divided by, so it gives no margin, though 80 is above it.
    EXPECT_FALSE(marginOf(cardOf("", 18, 0, 80)).has_value());
    EXPECT_FALSE(marginOf(cardOf("", 18, 80, 0)).has_value());
}

// Each keeps the VAT-included price typed with what it gives, and touches nothing else of the card.
TEST(PricePanel, keepingWritesThePricesOrTheMarginWithTheTypedPriceAndNothingElseOfTheCard) {
    clearDocuments();
    insertCard("K1", "PORTAKAL",
               {{"KDVD", "Dahil"},
                {"KDV", 18.0},
                {"ALISFIYAT", 80.0},
                {"SFIYAT1TEMP", 7.0},
                {"REZERV", 3.0},
                {"MEVCUT", 12.0}});
    const QVariantMap before = storedCard();
    auto card = panelCard(testDatabase(), company(), QStringLiteral("K1"));
    ASSERT_TRUE(card.has_value());
    EXPECT_DOUBLE_EQ(card->typed[0], 7);
    // At 18 % included these give 100, 50 and 10.
    card->typed = {118, 59, 11.8};
    ASSERT_TRUE(storeSalePrices(testDatabase(), company(), *card));
    QVariantMap after = storedCard();
    EXPECT_NEAR(after.value("SFIYAT1").toDouble(), 100, 1e-9);
    EXPECT_NEAR(after.value("SFIYAT2").toDouble(), 50, 1e-9);
    EXPECT_NEAR(after.value("SFIYAT3").toDouble(), 10, 1e-9);
    EXPECT_NEAR(after.value("SFIYAT1TEMP").toDouble(), 118, 1e-9);
    EXPECT_GT(after.value("SURUM").toLongLong(), before.value("SURUM").toLongLong());
    // The columns the command may change are taken out of both rows, so the comparison covers the
    // rest, REZERV and MEVCUT among them.
    for (const char* column : {"SFIYAT1", "SFIYAT2", "SFIYAT3", "SFIYAT1TEMP", "SURUM"}) after.remove(column);
    QVariantMap unchanged = before;
    for (const char* column : {"SFIYAT1", "SFIYAT2", "SFIYAT3", "SFIYAT1TEMP", "SURUM"})
        unchanged.remove(column);
    EXPECT_EQ(after, unchanged);

    // 120 over a purchase price of 80 is a margin of 50.
    card->typed[0] = 120;
    const QVariantMap beforeMargin = storedCard();
    ASSERT_TRUE(storeMargin(testDatabase(), company(), *card));
    QVariantMap afterMargin = storedCard();
    EXPECT_NEAR(afterMargin.value("REZERV").toDouble(), 120.0 / 80 * 100 - 100, 1e-9);
    EXPECT_NEAR(afterMargin.value("SFIYAT1TEMP").toDouble(), 120, 1e-9);
    QVariantMap unchangedByMargin = beforeMargin;
    // SFIYAT1 to SFIYAT3 stay in this comparison: keeping the margin must leave the sale prices
    // alone.
    for (const char* column : {"REZERV", "SFIYAT1TEMP", "SURUM"}) {
        afterMargin.remove(column);
        unchangedByMargin.remove(column);
    }
    EXPECT_EQ(afterMargin, unchangedByMargin);
    // No margin below the purchase price: nothing is written, the typed price neither.
    card->typed[0] = 70;
    EXPECT_FALSE(storeMargin(testDatabase(), company(), *card));
    EXPECT_NEAR(storedCard().value("REZERV").toDouble(), 120.0 / 80 * 100 - 100, 1e-9);
    EXPECT_NEAR(storedCard().value("SFIYAT1TEMP").toDouble(), 120, 1e-9);
    EXPECT_FALSE(panelCard(testDatabase(), company(), QStringLiteral("YOK")).has_value());
}
