/*
 * Checks readItemMovements, in its two list variants, against a known set of stock lines.
 * insertEveryKind fills the test database, then a test reads item E1 and compares the kinds,
 * numbers and quantities that come back. The dates run against the order of insertion, so a result
 * that merely kept insertion order would fail. Each test makes its context before it touches the
 * database.
 */
#include <gtest/gtest.h>

#include "stock/item_movements.h"
#include "stock_test_support.h"

using namespace zitra::stock;
using zitra::stock::test::company;
using zitra::stock::test::insertLine;
using zitra::stock::test::makeContext;

namespace {

struct Line {
    const char* table;
    double type;
    int day;
};

// One line of every kind, dated in reverse order of the kinds, plus lines no list shows.
void insertEveryKind(zitra::db::Database& db) {
    // Types 233 and 110 carry the days 20 and 21, later than the other lines here, so they would
    // show at the end of a list that let them in.
    const Line lines[] = {
        {"stkdet", 10, 19},    {"stkdet", 11, 18},    {"stkdet", 15, 17},    {"stkdet", 20, 16},
        {"stkdet", 21, 15},    {"stkdet", 100, 14},   {"stkdet", 200, 13},   {"stkdet", 219, 12},
        {"stkdet", 224, 11},   {"stkdet", 225, 10},   {"stkdet", 226, 9},    {"stkdet", 227, 8},
        {"stkdet", 228, 7},    {"stkdet", 229, 6},    {"stkdet", 232, 5},    {"irsstkdet", 220, 4},
        {"irsstkdet", 221, 3}, {"irsstkdet", 222, 2}, {"irsstkdet", 223, 1}, {"stkdet", 233, 20},
        {"stkdet", 110, 21},
    };
    // Numbers follow the table from top to bottom: type 10 gets 1, type 222 gets 18 and type 223
    // gets 19. The type is also passed as the quantity, so a quantity of 223 in a result tells
    // which line it came from.
    double number = 1;
    for (const Line& line : lines)
        insertLine(db, line.table, line.type, number++, "E1", line.type, QDate(2024, 1, line.day));
    insertLine(db, "irsstkdet", 222, 50, "E1", 9, QDate(2024, 1, 22), 7);  // invoiced already
    // Same type as a sales invoice, but the history leaves this line out while the card statement
    // counts it.
    insertLine(db, "stkdet", 20, 51, "E1", 9, QDate(2024, 1, 23), 0, "Hizmet");
    // A line of another item, which must not show up when E1 is read.
    insertLine(db, "stkdet", 20, 52, "E2", 9, QDate(2024, 1, 23));
}

TEST(ItemMovements, historyListsEveryKindInDateOrder) {
    auto run = makeContext();
    insertEveryKind(zitra::testing::testDatabase());
    std::vector<int> progress;
    const auto rows =
        readItemMovements(zitra::testing::testDatabase(), company(), "E1", MovementList::MovementHistory,
                          [&](int percent) { progress.push_back(percent); });
    const QStringList expected{
        "Satış İade İrsaliyesi", "Satış İrsaliyesi",     "Alış iade İrsaliyesi", "Alış İrsaliyesi",
        "Üretimden Giriş",       "Stok Sair Giriş Fişi", "Stok Sair Çıkış Fişi", "Stok Fire Fişi",
        "Stok Sarf Çıkış Fişi",  "Stok Çıkış Fişi",      "Stok Giriş Fişi",      "Devir /Açılış Fişi",
        "Bahçeden Giriş",        "Perakende Satış",      "Satış İade Faturası",  "Satış Faturası",
        "Devir Giriş-Manuel",    "Alış iade Faturası",   "Alış Faturası"};
    QStringList kinds;
    for (const auto& row : rows) kinds.append(row.kind);
    EXPECT_EQ(kinds, expected);
    // The callback has to be called at least once, and its last value must be 100.
    EXPECT_EQ(progress.back(), 100);
    // Entries in "Giriş", exits in "Çıkış", the dispatch note numbered by its own number.
    EXPECT_DOUBLE_EQ(rows[0].quantityIn, 223);
    EXPECT_DOUBLE_EQ(rows[0].quantityOut, 0);
    EXPECT_DOUBLE_EQ(rows[1].quantityOut, 222);
    // The note inserted with number 18 shows as 1018 here; the card statement below shows the same
    // note as 18.
    EXPECT_EQ(rows[1].documentNo, "1018");
    EXPECT_EQ(rows.back().documentNo, "1");
    EXPECT_EQ(rows.back().date, QDate(2024, 1, 19));
    EXPECT_DOUBLE_EQ(rows.back().price, 2);
}

TEST(ItemMovements, theCardStatementLeavesOutOpeningLinesAndCountsEveryLineType) {
    auto run = makeContext();
    insertEveryKind(zitra::testing::testDatabase());
    const auto rows =
        readItemMovements(zitra::testing::testDatabase(), company(), "E1", MovementList::CardStatement);
    QStringList kinds;
    for (const auto& row : rows) kinds.append(row.kind);
    EXPECT_FALSE(kinds.contains("Devir Giriş-Manuel"));
    EXPECT_EQ(kinds.size(), 19) << "18 kinds and the service line of a material kind";
    // The service line has the latest date of E1's listed lines, 23 January, so it closes the
    // statement.
    EXPECT_EQ(kinds.last(), "Satış Faturası");
    EXPECT_EQ(rows[1].documentNo, "18") << "dispatch notes by their document number";
}

TEST(ItemMovements, anItemWithoutLinesListsNothing) {
    auto run = makeContext();
    EXPECT_TRUE(
        readItemMovements(zitra::testing::testDatabase(), company(), "YOK", MovementList::MovementHistory)
            .empty());
}

}  // namespace
