/*
 * Checks the rows behind the unit and price pickers without opening a dialog. insertItemWithUnits
 * stores one card, and the row functions are then asked for it, for an unknown code and for
 * another period. The two differ for an unknown card: the unit rows fall back to one blank unit,
 * the price rows return no value at all.
 */
#include <gtest/gtest.h>

#include "stock/price_picker_rows.h"
#include "stock/unit_picker_rows.h"
#include "stock_test_support.h"

using namespace zitra::stock;
using zitra::stock::test::company;
using zitra::stock::test::makeContext;

namespace {

// The fourteen prices are all different, so a row that reads the wrong column gives a wrong
// number: ALISFIYAT is 4, SFIYAT1 is 10 and ORTSATISFIYATIDVZ is 14.
void insertItemWithUnits(const QString& code, const QString& unit2, double factor2, const QString& unit3,
                         double factor3) {
    zitra::testing::testDatabase().exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, `3BIRIM`, `3BIRIMMIKTAR`, "
        "SFIYAT1, "
        "SFIYAT2, SFIYAT3, USDSATIS, USDSATIS2, USDSATIS3, ALISFIYAT, SONALISFIYATI, SONNETALISFIYATI, "
        "ORTALISFIYATI, "
        "SONSATISFIYATI, SONNETSATISFIYATI, ORTSATISFIYATI, ORTSATISFIYATIDVZ, DONEM, DONEMKODU) "
        "VALUES (?, ?, 'ELMA', 'KG', ?, ?, ?, ?, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 1, 1)",
        {company(), code, unit2, factor2, unit3, factor3});
}

TEST(UnitPicker, offersTheMainUnitThenTheCardsOtherUnits) {
    auto run = makeContext();
    insertItemWithUnits("E1", "KOLI", 12, "", 0);
    insertItemWithUnits("E3", "", 0, "CUVAL", 50);
    auto& db = zitra::testing::testDatabase();
    const auto rows = unitPickerRows(db, company(), "E1");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].BIRIMI, "KG");
    EXPECT_DOUBLE_EQ(rows[0].BIRIMMIKTAR, 1);
    EXPECT_EQ(rows[1].BIRIMI, "KOLI");
    EXPECT_DOUBLE_EQ(rows[1].BIRIMMIKTAR, 12);
    EXPECT_DOUBLE_EQ(rows[1].SFIYAT1, 10) << "prices stay per main unit";
    EXPECT_DOUBLE_EQ(rows[1].USDSATIS3, 3);
    // E3 has factor 0 for its second unit and 50 for its third. CUVAL must follow KG directly,
    // with no blank row for the gap.
    const auto third = unitPickerRows(db, company(), "E3");
    ASSERT_EQ(third.size(), 2u);
    EXPECT_EQ(third[1].BIRIMI, "CUVAL");
    EXPECT_DOUBLE_EQ(third[1].BIRIMMIKTAR, 50);
    // A caller always gets a row to work with here, and its factor of 1 leaves a quantity
    // unchanged when multiplied.
    const auto missing = unitPickerRows(db, company(), "YOK");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_TRUE(missing[0].BIRIMI.isEmpty());
    EXPECT_DOUBLE_EQ(missing[0].BIRIMMIKTAR, 1);
}

TEST(PricePicker, localCurrencyLinesGetTheTenLocalPrices) {
    auto run = makeContext();
    insertItemWithUnits("E1", "", 0, "", 0);
    EXPECT_TRUE(isLocalCurrency("TL", "TL"));
    // YTL counts as local as well, even though the company's own currency is given as TL.
    EXPECT_TRUE(isLocalCurrency("YTL", "TL"));
    EXPECT_FALSE(isLocalCurrency("USD", "TL"));
    EXPECT_FALSE(isLocalCurrency("", "TL"));
    auto& db = zitra::testing::testDatabase();
    const auto local = pricePickerRows(db, company(), 1, 1, "E1", isLocalCurrency("TL", "TL")).value();
    ASSERT_EQ(local.size(), 10u);
    EXPECT_EQ(local[0].label, "Alış Fiyatı");
    EXPECT_DOUBLE_EQ(local[0].price, 4);
    EXPECT_EQ(local[4].label, "1. Satış Fiyatı");
    EXPECT_DOUBLE_EQ(local[4].price, 10);
    // The last local row is the average sale price, 13, while the last foreign row is its foreign
    // counterpart, 14.
    EXPECT_DOUBLE_EQ(local[9].price, 13);
    const auto foreign = pricePickerRows(db, company(), 1, 1, "E1", isLocalCurrency("USD", "TL")).value();
    ASSERT_EQ(foreign.size(), 4u);
    EXPECT_EQ(foreign[0].label, "1. Satış Fiyatı");
    EXPECT_DOUBLE_EQ(foreign[0].price, 1);
    EXPECT_EQ(foreign[3].label, "Ortalama Satış Fiyatı");
    EXPECT_DOUBLE_EQ(foreign[3].price, 14);
    EXPECT_FALSE(pricePickerRows(db, company(), 1, 1, "YOK", true).has_value());
    // The card is stored with 1 for both DONEM and DONEMKODU, so asking with a 2 finds nothing
    // although the code exists.
    EXPECT_FALSE(pricePickerRows(db, company(), 2, 1, "E1", true).has_value());
}

}  // namespace
