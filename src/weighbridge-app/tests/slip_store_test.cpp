/*
 * Checks how weighing slips are numbered, stored, loaded and deleted in kantargiris, calling the
 * slip store directly without a window. Slips go in either through storeSlip, as the program would
 * save them, or through putRow, which inserts a bare row to set up a company, type or approval.
 * SlipOrigin tells the store whether a slip was typed as new, and may take another number, or was
 * loaded, and is then held to the SURUM it was loaded with. The fixture empties the table before
 * each test, so numbers and counts start from nothing.
 */
#include <gtest/gtest.h>

#include "db/change_counter.h"
#include "db/db_error.h"
#include "testing/test_database.h"
#include "weighbridge-app/slip_store.h"

using namespace zitra::weighbridge;
using zitra::testing::testDatabase;

namespace {

class SlipStore : public ::testing::Test {
  protected:
    void SetUp() override { zitra::testing::clearTables({"kantargiris"}); }
};

// Leaves out DARA, NET, KONAY and SURUM, so a test can see what the store itself fills in.
Slip fruitSlip(double number, const QString& plate) {
    Slip slip;
    slip.insert("GIRISKODU", number);
    slip.insert("PLAKA", plate);
    slip.insert("GIRISTARIHI", QDate(2026, 12, 17));
    slip.insert("BURUT", 12000.0);
    return slip;
}

// Bypasses the store, so a row can have another company or be approved from the start. The type is
// the stored FISTUR: 10 for Fruit, 21 for Material.
void putRow(const QString& company, int type, double number, double approved = 0) {
    testDatabase().exec(
        "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, PLAKA, KONAY) VALUES (?, ?, ?, 'X', ?)",
        {company, type, number, approved});
}

// A slip that does not exist gives an empty text, so a failed lookup shows up as a plain mismatch
// instead of an exception.
QString plateOf(double number, SlipType type = SlipType::Fruit) {
    return loadSlip(testDatabase(), type, number).value_or(Slip{}).value("PLAKA").toString();
}

int slipCount() {
    return testDatabase().scalar("SELECT COUNT(*) FROM kantargiris").toInt();
}

}  // namespace

TEST_F(SlipStore, eachTypeIsNumberedOnItsOwnAndOnlyCompanyOneCounts) {
    EXPECT_EQ(proposeSlipNumber(testDatabase(), SlipType::Fruit), 1);
    putRow("1", 10, 5);
    putRow("2", 21, 40);
    // Neither the fruit slip 5 nor company 2's material slip 40 counts here; either would have
    // given 6 or 41 instead of 1.
    EXPECT_EQ(proposeSlipNumber(testDatabase(), SlipType::Material), 1);
    // The next number follows the highest one, 7, giving 8; the gap from 3 to 6 is not filled.
    for (double n : {1, 2, 7}) putRow("1", 21, n);
    EXPECT_EQ(proposeSlipNumber(testDatabase(), SlipType::Material), 8);
    EXPECT_EQ(proposeSlipNumber(testDatabase(), SlipType::Fruit), 6);
}

TEST_F(SlipStore, aNewSlipGoesInUnderItsNumberWithTheNumbersDefaults) {
    const StoreOutcome outcome =
        storeSlip(testDatabase(), SlipType::Fruit, fruitSlip(1, "07 AB 12"), SlipOrigin::New);
    ASSERT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.number, 1);
    const auto row = testDatabase().rows("SELECT SIRKOD, FISTUR, DARA, NET, KONAY FROM kantargiris").front();
    EXPECT_EQ(row.value("SIRKOD").toString(), "1");
    EXPECT_EQ(row.value("FISTUR").toInt(), 10);
    EXPECT_FALSE(row.value("DARA").isNull());
    EXPECT_EQ(row.value("NET").toDouble(), 0);
    EXPECT_EQ(row.value("KONAY").toDouble(), 0);
}

TEST_F(SlipStore, twoPcsStoringTheSameProposedNumberGetDistinctNumbers) {
    auto other = zitra::testing::openConnection("other-pc");
    // Both connections are offered the same number before either stores, so the second store has
    // to move on from 1 to 2 by itself, and the returned number is the one to go by.
    const double proposed = proposeSlipNumber(testDatabase(), SlipType::Fruit);
    EXPECT_EQ(proposeSlipNumber(*other, SlipType::Fruit), proposed);
    const StoreOutcome first =
        storeSlip(*other, SlipType::Fruit, fruitSlip(proposed, "FIRST"), SlipOrigin::New);
    const StoreOutcome second =
        storeSlip(testDatabase(), SlipType::Fruit, fruitSlip(proposed, "SECOND"), SlipOrigin::New);
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(second.number, 2);
    EXPECT_EQ(plateOf(1), "FIRST");
    EXPECT_EQ(plateOf(2), "SECOND");
}

TEST_F(SlipStore, aLoadedSlipIsOverwrittenInPlace) {
    storeSlip(testDatabase(), SlipType::Fruit, fruitSlip(3, "OLD"), SlipOrigin::New);
    Slip loaded = loadSlip(testDatabase(), SlipType::Fruit, 3).value();
    loaded.insert("PLAKA", "NEW");
    const StoreOutcome outcome = storeSlip(testDatabase(), SlipType::Fruit, loaded, SlipOrigin::Loaded);
    EXPECT_EQ(outcome.number, 3);
    EXPECT_EQ(plateOf(3), "NEW");
    EXPECT_EQ(slipCount(), 1);
}

TEST_F(SlipStore, aSlipStoredSinceItWasLoadedIsNeitherOverwrittenNorDeleted) {
    storeSlip(testDatabase(), SlipType::Fruit, fruitSlip(3, "OLD"), SlipOrigin::New);
    Slip first = loadSlip(testDatabase(), SlipType::Fruit, 3).value();
    // Both copies keep the SURUM of the same load, as two windows opened on one slip would.
    // Storing the first changes the mark in the table, which leaves the second out of date.
    Slip second = first;
    first.insert("PLAKA", "FIRST");
    ASSERT_TRUE(storeSlip(testDatabase(), SlipType::Fruit, first, SlipOrigin::Loaded).stored);
    second.insert("PLAKA", "SECOND");
    const StoreOutcome refused = storeSlip(testDatabase(), SlipType::Fruit, second, SlipOrigin::Loaded);
    EXPECT_FALSE(refused.stored);
    EXPECT_EQ(refused.refusal, zitra::db::staleWindowMessage());
    EXPECT_EQ(refused.title, zitra::db::staleWindowTitle());
    // The delete is held to the same mark: with the old SURUM it is refused just as the store was.
    const DeleteOutcome kept =
        deleteSlip(testDatabase(), SlipType::Fruit, 3, SlipOrigin::Loaded, second.value("SURUM"));
    EXPECT_FALSE(kept.deleted);
    EXPECT_EQ(kept.refusal, zitra::db::staleWindowMessage());
    EXPECT_EQ(plateOf(3), "FIRST");
    // Each store writes a mark of its own, which the window loading the slip again carries.
    const Slip again = loadSlip(testDatabase(), SlipType::Fruit, 3).value();
    EXPECT_NE(again.value("SURUM"), second.value("SURUM"));
    EXPECT_TRUE(
        deleteSlip(testDatabase(), SlipType::Fruit, 3, SlipOrigin::Loaded, again.value("SURUM")).deleted);
}

TEST_F(SlipStore, aSlipTypedAsNewOverAStoredNumberTakesTheNextFreeOne) {
    // With 1 and 2 taken, a new slip typed as 1 goes in as 3, and the row already under 1 keeps
    // its plate.
    putRow("1", 10, 1);
    putRow("1", 10, 2);
    const StoreOutcome outcome =
        storeSlip(testDatabase(), SlipType::Fruit, fruitSlip(1, "MINE"), SlipOrigin::New);
    EXPECT_EQ(outcome.number, 3);
    EXPECT_EQ(plateOf(1), "X");
}

TEST_F(SlipStore, anApprovedSlipIsNeitherStoredNorDeleted) {
    putRow("1", 10, 4, 1);
    // Nothing is written between this load and the attempts below, so the SURUM still matches and
    // the refusals come from the approval alone.
    Slip loaded = loadSlip(testDatabase(), SlipType::Fruit, 4).value();
    loaded.insert("PLAKA", "CHANGED");
    const StoreOutcome stored = storeSlip(testDatabase(), SlipType::Fruit, loaded, SlipOrigin::Loaded);
    EXPECT_FALSE(stored.stored);
    EXPECT_EQ(stored.refusal, approvedSlipRefusal());
    EXPECT_EQ(plateOf(4), "X");
    const DeleteOutcome deleted =
        deleteSlip(testDatabase(), SlipType::Fruit, 4, SlipOrigin::Loaded, loaded.value("SURUM"));
    EXPECT_FALSE(deleted.deleted);
    EXPECT_EQ(deleted.refusal, approvedSlipRefusal());
    EXPECT_EQ(slipCount(), 1);
}

TEST_F(SlipStore, aFailingLineInsertLeavesNoSlip) {
    // The callback fails on a table that does not exist. Its error must reach the caller, and the
    // slip must not remain without its lines.
    EXPECT_THROW(
        storeSlip(testDatabase(), SlipType::Fruit, fruitSlip(1, "A"), SlipOrigin::New,
                  [](zitra::db::Database& db, double) { db.exec("INSERT INTO no_such_table VALUES (1)"); }),
        zitra::db::DbError);
    EXPECT_EQ(slipCount(), 0);
}

TEST_F(SlipStore, onlyALoadedSlipIsDeletedAndNothingGoesToTheBin) {
    putRow("1", 10, 1);
    putRow("1", 21, 1);
    // Slip 1 is in the table, yet a window that typed it as new may not delete it.
    EXPECT_FALSE(deleteSlip(testDatabase(), SlipType::Fruit, 1, SlipOrigin::New, 0).deleted);
    EXPECT_EQ(slipCount(), 2);
    // Counted beforehand, since the fixture does not empty cop and it may already hold rows.
    const int binned = testDatabase().scalar("SELECT COUNT(*) FROM cop").toInt();
    // The row came from putRow, which sets no SURUM, and 0 is accepted as its mark. The material
    // slip with the same number 1 must stay.
    EXPECT_TRUE(deleteSlip(testDatabase(), SlipType::Fruit, 1, SlipOrigin::Loaded, 0).deleted);
    EXPECT_EQ(plateOf(1, SlipType::Material), "X");
    EXPECT_EQ(slipCount(), 1);
    EXPECT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM cop").toInt(), binned);
}
