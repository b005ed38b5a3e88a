/*
 * Writes the indicator settings twice through the port store and reads them back, holding the
 * table to one row across both saves.
 */
#include <gtest/gtest.h>

#include "db/change_counter.h"
#include "testing/test_database.h"
#include "weighbridge-app/port_store.h"

using namespace zitra::weighbridge;
using zitra::testing::testDatabase;

TEST(PortStore, anEmptyTableGivesNoRowAndTheFirstSaveInsertsOneThatLaterSavesOverwrite) {
    zitra::testing::clearTables({"port"});
    EXPECT_FALSE(readPortRow(testDatabase()));
    zitra::serial::PortRow row;
    row.PORT = "1";
    row.BAUDRATE = "7";
    row.DATABOYU = 10;
    row.DATABASLANGIC = 3;
    row.ALINACAKBILGI = 6;
    writePortRow(testDatabase(), row, std::nullopt, zitra::db::saveMark());
    row.PORT = "2";
    // The second save passes the counter read back from the stored row; the first passed
    // std::nullopt, as there was no row to take one from.
    writePortRow(testDatabase(), row, storedPortCounter(testDatabase()), zitra::db::saveMark());
    EXPECT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM port").toInt(), 1);
    const auto read = readPortRow(testDatabase());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->PORT, "2");
    EXPECT_EQ(read->BAUDRATE, "7");
    EXPECT_EQ(read->DATABOYU, 10);
    EXPECT_EQ(read->ALINACAKBILGI, 6);
}
