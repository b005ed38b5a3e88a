/*
 * Feeds intake lines, contracts and one weighbridge entry into the test database, then compares
 * what listIntakeCost returns with sums worked out by hand. SetUp empties the tables and adds two
 * product cards and two producers; each test adds its own movements before it calls the listing,
 * since the result is computed from what the tables hold at that moment. Rows are checked per
 * producer and product, and the totals separately, because intake can count in a total without
 * having a row.
 */
#include "orchard/intake_cost_report.h"

#include <gtest/gtest.h>

#include "testing/test_database.h"

namespace zitra::orchard {
namespace {

using zitra::testing::kCompany;

// Lines are dated on this day and the filter starts and ends on it, so they fall inside the range
// whatever the real date is.
const QDate kToday(2024, 6, 20);

class IntakeCostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"stok", "stkdet", "firma", "kantargiris", "sozlesmebahce"});
        // Apples in kg with crates of 20 kg; pears with no second unit.
        db().exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`) "
            "VALUES (?, '100', 'ELMA', 'KG', 'KASA', 20), (?, '200', 'ARMUT', 'KG', '', 0)",
            {kCompany, kCompany});
        db().exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 1, 'ÜRETİCİ BİR'), (?, 2, 'ÜRETİCİ "
            "İKİ')",
            {kCompany, kCompany});
    }
    static db::Database& db() { return zitra::testing::testDatabase(); }

    void line(double account, const QString& code, const QString& name, const QString& unit, double quantity,
              double waste = 0, double pieces = 0) {
        // The counter is static and outlives the tables' clearing, so no two lines of this fixture
        // share a SIRA within slip 1.
        static int number = 0;
        db().exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, FIRKOD, MALKODU, MALADI, BIRIMI, "
            "MIKTAR, "
            "FARK, PARCASAYIS) VALUES (?, 200, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {kCompany, ++number, kToday, account, code, name, unit, quantity, waste, pieces});
    }
    // A price of 0 makes the contract a lump sum in these tests; any other price makes it a priced
    // one.
    void contract(double number, double account, const QString& code, double tonnage, double amount,
                  double price) {
        db().exec(
            "INSERT INTO sozlesmebahce (SIRKOD, SOZLESMENO, FIRKOD, MALKODU, MALADI, MIKTAR, TUTAR, FIYAT) "
            "VALUES (?, ?, ?, ?, 'MEYVE', ?, ?, ?)",
            {kCompany, number, account, code, tonnage, amount, price});
    }
    // Unit 0 lists in the card's BIRIM and unit 1 in its 2BIRIM, converted by 2BIRIMMIKTAR.
    IntakeCostFilter filter(int unit = 0) const {
        IntakeCostFilter f;
        f.company = kCompany;
        f.from = kToday;
        f.to = kToday;
        f.unitIndex = unit;
        return f;
    }
};

// A missing key reads as 0, so an expected 0 doesn't prove that the field is there.
double field(const QVariantMap& row, const char* name) {
    return row.value(QString::fromLatin1(name)).toDouble();
}

TEST_F(IntakeCostTest, quantitiesFollowTheChosenUnitAndContractsGiveTheCost) {
    line(1, "100", "ELMA", "KASA", 10, 2.5, 10);
    line(1, "100", "ELMA", "KG", 100, 1.25, 4);
    line(1, "100", "ELMA", "ADET", 9, 100, 100);  // a unit the card lacks adds nothing
    line(1, "200", "ARMUT", "KG", 50);
    contract(1, 1, "100", 500, 300, 1);
    contract(2, 1, "100", 100, 60, 1);  // two contracts sum
    contract(3, 1, "200", 80, 40, 1);
    // Apples: 10 crates x 20 + 100 kg = 300 kg, or 300 / 20 = 15 crates. The contracts' 300 + 60 =
    // 360 then gives 360 / 300 = 1.2 per kg or 360 / 15 = 24 per crate.
    struct Case {
        int unit;
        double apples;
        const char* appleUnit;
        double applePrice;
        const char* pearUnit;
        double pears;
    } cases[] = {{0, 300, "KG", 1.2, "KG", 50}, {1, 15, "KASA", 24, "Tanımsız", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const IntakeCost cost = listIntakeCost(db(), filter(c.unit));
        ASSERT_EQ(cost.rows.size(), 2u);
        const QVariantMap& apples = cost.rows[0];
        EXPECT_EQ(apples["FIRMAADI"].toString(), "ÜRETİCİ BİR");
        EXPECT_DOUBLE_EQ(field(apples, "GIRISLER"), c.apples);
        EXPECT_EQ(apples["BIRIM"].toString(), c.appleUnit);
        // Waste is 2.5 + 1.25 and pieces are 10 + 4: the ADET line's 100 of each is left out along
        // with its quantity.
        EXPECT_DOUBLE_EQ(field(apples, "GIRISLERINISKONTOSU"), 3.75);
        EXPECT_DOUBLE_EQ(field(apples, "PARCASAYISI"), 14);
        EXPECT_DOUBLE_EQ(field(apples, "CIKISLAR"), 600);
        // The contract tonnage isn't converted, so in crates this is 600 - 15 = 585.
        EXPECT_DOUBLE_EQ(field(apples, "KALAN"), 600 - c.apples);
        EXPECT_DOUBLE_EQ(field(apples, "GIRISLERINTUTARI"), 360);
        EXPECT_DOUBLE_EQ(field(apples, "BIRIMFIYAT"), c.applePrice);
        const QVariantMap& pears = cost.rows[1];
        EXPECT_EQ(pears["BIRIM"].toString(), c.pearUnit);
        EXPECT_DOUBLE_EQ(field(pears, "GIRISLER"), c.pears);
        EXPECT_DOUBLE_EQ(field(pears, "CIKISLAR"), 80);  // the contract figures stay
        // 40 / 50 = 0.8 in kg; with no second unit the received quantity is 0 and the price stays
        // 0 instead of dividing by it.
        EXPECT_DOUBLE_EQ(field(pears, "BIRIMFIYAT"), c.pears ? 0.8 : 0);
    }
}

TEST_F(IntakeCostTest, weighbridgeAndUnknownProducersCountInTheTotalsOnly) {
    db().exec(
        "INSERT INTO kantargiris (SIRKOD, GIRISKODU, FISTUR, GIRISTARIHI, MALKODU, MALADI, FIRESIZ, TUTAR) "
        "VALUES (?, 1, 10, ?, '100', 'ELMA', 1000, 500)",
        {kCompany, kToday});
    line(2, "100", "ELMA", "KG", 200);  // no contract
    line(9, "100", "ELMA", "KG", 50);   // no account card
    const IntakeCost cost = listIntakeCost(db(), filter());
    ASSERT_EQ(cost.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(field(cost.rows[0], "FIRKOD"), 2);
    EXPECT_DOUBLE_EQ(field(cost.rows[0], "KALAN"), -200);
    EXPECT_DOUBLE_EQ(field(cost.rows[0], "GIRISLERINTUTARI"), 0);
    EXPECT_DOUBLE_EQ(field(cost.rows[0], "BIRIMFIYAT"), 0);
    // 1000 from the weighbridge + 200 + 50 from the account without a card, although only producer
    // 2 has a row.
    EXPECT_DOUBLE_EQ(cost.received, 1250);
    EXPECT_DOUBLE_EQ(cost.estimated, 0);
    EXPECT_DOUBLE_EQ(cost.remaining, -1250);
}

TEST_F(IntakeCostTest, aLumpSumContractWithoutIntakeGetsOneRowOfItsOwn) {
    line(1, "100", "ELMA", "KG", 100);
    contract(1, 1, "100", 500, 300, 0);  // lump sum, with intake: its row is the intake's
    contract(2, 2, "200", 700, 900, 0);  // lump sum, no intake
    contract(3, 2, "200", 100, 100, 0);
    contract(4, 1, "200", 50, 50, 2);  // priced, no intake: not listed
    const IntakeCost cost = listIntakeCost(db(), filter());
    ASSERT_EQ(cost.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(field(cost.rows[0], "CIKISLAR"), 500);
    const QVariantMap& lumpSum = cost.rows[1];
    EXPECT_DOUBLE_EQ(field(lumpSum, "FIRKOD"), 2);
    EXPECT_EQ(lumpSum["FIRMAADI"].toString(), "ÜRETİCİ İKİ");
    EXPECT_EQ(lumpSum["BIRIM"].toString(), "KG");
    // Contracts 2 and 3 share producer and product, so they merge into one row: 700 + 100 tonnage
    // and 900 + 100 amount.
    EXPECT_DOUBLE_EQ(field(lumpSum, "CIKISLAR"), 800);
    EXPECT_DOUBLE_EQ(field(lumpSum, "KALAN"), 800);
    EXPECT_DOUBLE_EQ(field(lumpSum, "GIRISLERINTUTARI"), 1000);
    // 300 + 1000; the 50 of the unlisted priced contract stays out of the total too.
    EXPECT_DOUBLE_EQ(cost.amount, 1300);
}

}  // namespace
}  // namespace zitra::orchard
