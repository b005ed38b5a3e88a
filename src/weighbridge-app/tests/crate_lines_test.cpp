/*
 * Checks a slip's crate lines against the test database: how their totals round, how they are
 * completed from the stock cards, and how they are stored, read back and deleted by slip number.
 * Each test starts from an emptied line table and two fresh cards, builds its lines with one
 * helper, and reads the outcome from the lines, the slip or a row count.
 */
#include <gtest/gtest.h>

#include "testing/test_database.h"
#include "weighbridge-app/crate_lines.h"

using namespace zitra::weighbridge;
using zitra::testing::testDatabase;

namespace {

class CrateLines : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"kasagiriscikis", "stok"});
        testDatabase().exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, STOKTIP_ADI, NETAGIRLIK, GRUPKODU) VALUES "
            "('1', 'K1', 'PLASTİK KASA', 'KASA', 1.75, 4), ('1', 'X1', 'TAHTA KASA', 'MAMUL', 2, 0)");
    }

    static CrateLine line(const QString& name, double count, double tare) {
        CrateLine l = newCrateLine(Slip{{"GIRISKODU", 5.0},
                                        {"PLAKA", "07 AB 1"},
                                        {"FIRKOD", 120.0},
                                        {"MALKODU", "M1"},
                                        {"BOLGEADI", "FİNİKE"}},
                                   QDate(2026, 12, 17));
        // PICKED is the code of neither card, so a test can tell a code that completion replaced
        // from one it left alone.
        l.insert("MALKODU", "PICKED");
        l.insert("MALADI", name);
        l.insert("MIKTAR", count);
        l.insert("DARA", tare);
        return l;
    }

    static int stored() { return testDatabase().scalar("SELECT COUNT(*) FROM kasagiriscikis").toInt(); }
};

}  // namespace

TEST_F(CrateLines, totalsRoundEachLineToAWholeNumberHalvesToEven) {
    std::vector<CrateLine> lines{line("A", 10.5, 0.2380952380952381), line("B", 20.5, 0.17073170731707318)};
    Slip slip;
    totalCrates(lines, slip);
    // The counts 10.5 and 20.5 enter as 10 and 20, which makes 30; rounding halves up would give
    // 32.
    EXPECT_EQ(slip.value("KASAMIKTARI").toDouble(), 30);
    EXPECT_NEAR(lines[0].value("TOPRAMDARA").toDouble(), 2.5, 1e-12);
    std::vector<CrateLine> exact{line("A", 1, 2.5), line("B", 1, 3.5), line("C", 12, 1.75)};
    totalCrates(exact, slip);
    EXPECT_EQ(exact[2].value("TOPRAMDARA").toDouble(), 21);
    // The line tares 2.5, 3.5 and 21 are summed as 2, 4 and 21. The line's own TOPRAMDARA keeps
    // its fraction, as the 2.5 above shows.
    EXPECT_EQ(slip.value("KASADARA").toDouble(), 2 + 4 + 21);
}

TEST_F(CrateLines, savingCompletesFromTheCrateItemsAndASecondSaveOverwritesTheSameLines) {
    std::vector<CrateLine> lines{line("PLASTİK KASA", 12, 1.75), line("TAHTA KASA", 3, 2)};
    completeCrateLines(testDatabase(), lines);
    EXPECT_EQ(lines[0].value("MALKODU").toString(), "K1");
    EXPECT_EQ(lines[0].value("STOKGRUPKODU").toDouble(), 4);
    // This name has a card too, but of type MAMUL and not KASA, and the line keeps its code.
    EXPECT_EQ(lines[1].value("MALKODU").toString(), "PICKED");
    storeCrateLines(testDatabase(), 5, lines);
    EXPECT_EQ(stored(), 2);
    std::vector<CrateLine> loaded = loadCrateLines(testDatabase(), 5);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].value("SIRA").toDouble(), 1);
    EXPECT_EQ(loaded[1].value("SIRA").toDouble(), 2);
    EXPECT_EQ(loaded[0].value("MEYVEKODU").toString(), "M1");
    EXPECT_EQ(loaded[0].value("GELENBOLGE").toString(), "FİNİKE");
    EXPECT_EQ(crateUnitWeight(testDatabase(), loaded), 1.75);
    loaded[0].insert("MIKTAR", 15.0);
    storeCrateLines(testDatabase(), 5, loaded);
    EXPECT_EQ(stored(), 2);
    EXPECT_EQ(loadCrateLines(testDatabase(), 5)[0].value("MIKTAR").toDouble(), 15);
}

TEST_F(CrateLines, deletingTheSlipsLinesRemovesAllOfThemAndNoOthers) {
    std::vector<CrateLine> lines{line("A", 1, 1), line("B", 1, 1), line("C", 1, 1)};
    storeCrateLines(testDatabase(), 5, lines);
    std::vector<CrateLine> other{line("D", 1, 1)};
    storeCrateLines(testDatabase(), 6, other);
    // SIRA runs on across slips: slip 5 took 1 to 3. The number is also written back into the
    // caller's line.
    EXPECT_EQ(other[0].value("SIRA").toDouble(), 4);
    deleteCrateLines(testDatabase(), 5);
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(crateUnitWeight(testDatabase(), {}), 0);
}
