/*
 * Checks the arithmetic behind an exit slip and the search for the contract that prices it.
 * Weights are computed in place on a slip map, from which the amount follows either through the
 * slip's own price or through a contract's rates. The contract tests fill the table themselves and
 * vary one key at a time to show which ones the search respects.
 */
#include <gtest/gtest.h>

#include "testing/test_database.h"
#include "weighbridge-app/exit_weights.h"

using namespace zitra::weighbridge;
using zitra::testing::testDatabase;

TEST(ExitWeights, theNetTheWasteAndTheCrateCorrectionFollowOneRule) {
    struct Case {
        const char* name;
        Slip slip;
        CrateCounts crates;
        double net, crateKg, waste, wasteFree;
    };
    // Net is the absolute difference of BURUT and DARA, less the crates in minus the crates out
    // times their unit weight. For {100, 20, 2} that is 80 x 2 = 160 off the net; with the counts
    // swapped, 160 is added, while KASAKG stays positive. Waste is then a percentage of that
    // corrected net, or the typed FIREKG when the rate is 0.
    const Case cases[] = {
        {"rate of a loaded vehicle",
         {{"BURUT", 12000.0}, {"DARA", 2000.0}, {"FIREORANI", 2.5}},
         {},
         10000,
         0,
         250,
         9750},
        {"a vehicle that came in loaded leaves empty",
         {{"BURUT", 12000.0}, {"DARA", 14000.0}},
         {},
         2000,
         0,
         0,
         2000},
        {"a typed waste stands while the rate is 0",
         {{"BURUT", 7000.0}, {"DARA", 2000.0}, {"FIREKG", 120.0}},
         {},
         5000,
         0,
         120,
         4880},
        {"more crates came in than leave",
         {{"BURUT", 12000.0}, {"DARA", 2000.0}},
         {100, 20, 2},
         10000 - 160,
         160,
         0,
         9840},
        {"more crates leave than came in",
         {{"BURUT", 12000.0}, {"DARA", 2000.0}},
         {20, 100, 2},
         10000 + 160,
         160,
         0,
         10160},
        {"no gross weight leaves a typed net",
         {{"NET", 3000.0}, {"FIREORANI", 10.0}},
         {},
         3000,
         0,
         300,
         2700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slip slip = c.slip;
        computeExitWeights(slip, c.crates);
        EXPECT_DOUBLE_EQ(slip.value("NET").toDouble(), c.net);
        EXPECT_DOUBLE_EQ(slip.value("KASAKG").toDouble(), c.crateKg);
        EXPECT_DOUBLE_EQ(slip.value("FIREKG").toDouble(), c.waste);
        EXPECT_DOUBLE_EQ(slip.value("FIRESIZ").toDouble(), c.wasteFree);
    }
}

TEST(ExitWeights, theAmountWithoutAContractIsTheWasteFreeWeightAtThePrice) {
    Slip slip{{"BURUT", 10000.0}, {"DARA", 2000.0}, {"FIYAT", 1.5}};
    computeExitWeights(slip, {});
    // 8000 kg at 1.5 gives 12000.
    EXPECT_DOUBLE_EQ(slip.value("TUTAR").toDouble(), 12000);
}

TEST(ExitWeights, aContractsFourRatesGiveTheAmount) {
    const ContractRates rates{7, 1.25, 0.0625, 0.03125, 0.125};
    // The rates add up to 1.46875, and 8000 times that is 11750. All four are exact binary
    // fractions, so an exact comparison works here.
    EXPECT_EQ(contractAmount(8000, rates), 11750);
    Slip slip{{"FIRESIZ", 8000.0}};
    applyContract(slip, rates);
    EXPECT_EQ(slip.value("TUTAR").toDouble(), 11750);
    EXPECT_EQ(slip.value("SOZLESMENO").toDouble(), 7);
    EXPECT_EQ(slip.value("NAKLIYE").toDouble(), 0.0625);
}

TEST(ExitWeights, theContractOfTheRegionIsFoundAndRegionSixtyServesWhereThereIsNone) {
    zitra::testing::clearTables({"sozlesme"});
    auto& db = testDatabase();
    const QString insert =
        "INSERT INTO sozlesme (SIRKOD, FIRKOD, HESAPTURUKODU, MALKODU, BOLGEKODU, FIYAT) VALUES (?, ?, ?, ?, "
        "?, ?)";
    db.exec(insert, {"1", 120, 3, "M1", 60, 1.0});
    db.exec(insert, {"1", 120, 3, "M1", 7, 2.0});
    // Region 8 has a contract only under company code 2. It must not be picked up, so the slip for
    // region 8 falls back to region 60 and the price 1.0.
    db.exec(insert, {"2", 120, 3, "M1", 8, 9.0});
    Slip slip{{"FIRKOD", 120.0}, {"HESAPTURU", 3.0}, {"MALKODU", "M1"}, {"BOLGEKODU", 7.0}};
    EXPECT_EQ(findContract(db, slip, true)->FIYAT, 2.0);
    slip.insert("BOLGEKODU", 8.0);
    const auto fallback = findContract(db, slip, true);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->FIYAT, 1.0);
    EXPECT_EQ(fallback->number, db.scalar("SELECT IDNO FROM sozlesme WHERE BOLGEKODU = 60").toDouble());
    // The third argument permits the fallback to region 60; without it there is no result.
    EXPECT_FALSE(findContract(db, slip, false));
    slip.insert("HESAPTURU", 4.0);
    // The fallback relaxes only the region: with account type 4 nothing matches, even though
    // region 60 has a row.
    EXPECT_FALSE(findContract(db, slip, true));
}

TEST(ExitWeights, theStoredTicketsSearchLeavesTheAccountTypeOut) {
    zitra::testing::clearTables({"sozlesme"});
    testDatabase().exec(
        "INSERT INTO sozlesme (SIRKOD, FIRKOD, HESAPTURUKODU, MALKODU, BOLGEKODU, FIYAT) "
        "VALUES ('1', 120, 9, 'M1', 7, 2.0)");
    const Slip slip{{"FIRKOD", 120.0}, {"HESAPTURU", 3.0}, {"MALKODU", "M1"}, {"BOLGEKODU", 7.0}};
    EXPECT_FALSE(findContract(testDatabase(), slip, false));
    // The contract has account type 9 and the slip 3. Passing false as the fourth argument drops
    // that key from the search, and the row is found by its remaining keys.
    const auto rates = findContract(testDatabase(), slip, false, false);
    ASSERT_TRUE(rates);
    EXPECT_EQ(rates->FIYAT, 2.0);
}
