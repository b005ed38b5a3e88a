// Orders reserved by invoice windows: a reservation lives as long as the window's program, however the
// program ends.
#include <gtest/gtest.h>

#include <QThread>
#include <memory>

#include "documents/family/order_reservations.h"
#include "documents_test_support.h"
#include "source_documents.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

namespace {

// Another program on the same database, with a connection of its own.
std::unique_ptr<zitra::db::Database> otherProgram() {
    zitra::db::ConnectionSettings settings = zitra::testing::privateServer();
    settings.database = zitra::testing::testDatabaseName();
    return std::make_unique<zitra::db::Database>(settings, QStringLiteral("other-program"));
}

OrderReservations::Order order(double fisno, double irsno) {
    return {company(), 230, irsno, fisno};
}

bool lockFree(double irsno) {
    const QString name = OrderReservations::lockName(testDatabase().databaseName(), company(), 230, irsno);
    return testDatabase().scalar(QStringLiteral("SELECT IS_FREE_LOCK(?)"), {name}).toInt() == 1;
}

void prepare() {
    clearDocuments();
    zitra::testing::clearTables({"irsstkfis", "irsstkdet"});
    insertSource({230, 3, 31, QDate(2026, 3, 5), 100, {{"K1", 1, 10}}});
    insertSource({230, 4, 32, QDate(2026, 3, 5), 100, {{"K1", 1, 10}}});
}

}  // namespace

TEST(OrderReservations, anOrderOfAProgramThatEndedIsOpenAgainWhenThePickerLooks) {
    prepare();
    auto other = otherProgram();
    OrderReservations theirs;
    ASSERT_TRUE(theirs.reserve(*other, order(3, 31)));
    EXPECT_DOUBLE_EQ(orderKalan(3), 2);

    // While the other program lives its reservation stands.
    EXPECT_EQ(OrderReservations::reopenAbandoned(testDatabase(), company(), 230), 0);
    EXPECT_DOUBLE_EQ(orderKalan(3), 2);
    OrderReservations ours;
    EXPECT_FALSE(ours.reserve(testDatabase(), order(3, 31))) << "held by the other program";
    EXPECT_TRUE(ours.held().empty());

    // The program dies without letting anything go: the server drops its lock with the connection.
    other.reset();
    for (int i = 0; i < 250 && !lockFree(31); ++i) QThread::msleep(20);
    EXPECT_DOUBLE_EQ(orderKalan(3), 2);
    EXPECT_EQ(OrderReservations::reopenAbandoned(testDatabase(), company(), 230), 1);
    EXPECT_DOUBLE_EQ(orderKalan(3), 0);
    EXPECT_TRUE(lockFree(31));
}

TEST(OrderReservations, aReservationOfThisProgramStandsAndItsReleaseOpensTheOrder) {
    prepare();
    OrderReservations window;
    ASSERT_TRUE(window.reserve(testDatabase(), order(3, 31)));
    ASSERT_TRUE(window.reserve(testDatabase(), order(4, 32)));
    EXPECT_FALSE(lockFree(31));
    EXPECT_EQ(OrderReservations::reopenAbandoned(testDatabase(), company(), 230), 0);
    EXPECT_DOUBLE_EQ(orderKalan(3), 2);

    // A second window of the program does not take the first one's order.
    OrderReservations second;
    EXPECT_FALSE(second.reserve(testDatabase(), order(3, 31)));
    EXPECT_FALSE(lockFree(31)) << "the first window still holds its lock";

    // An order the save invoiced keeps its mark; the other one opens again.
    testDatabase().exec(QStringLiteral("UPDATE irsstkfis SET Kalan = 1 WHERE FISNO = 3"));
    window.release(testDatabase());
    EXPECT_DOUBLE_EQ(orderKalan(3), 1);
    EXPECT_DOUBLE_EQ(orderKalan(4), 0);
    EXPECT_TRUE(lockFree(31));
    EXPECT_TRUE(lockFree(32));
    EXPECT_TRUE(window.held().empty());
}

TEST(OrderReservations, anOrderNoLongerOpenIsNotReserved) {
    prepare();
    testDatabase().exec(QStringLiteral("UPDATE irsstkfis SET Kalan = 1 WHERE FISNO = 3"));
    OrderReservations window;
    EXPECT_FALSE(window.reserve(testDatabase(), order(3, 31)));
    EXPECT_TRUE(lockFree(31));
    EXPECT_DOUBLE_EQ(orderKalan(3), 1);
}

TEST(OrderReservations, longDatabaseNamesStillGiveDistinctLockNames) {
    const QString longName(60, QLatin1Char('x'));
    const QString a = OrderReservations::lockName(longName, company(), 230, 1);
    const QString b = OrderReservations::lockName(longName, company(), 230, 2);
    EXPECT_LE(a.size(), 64);
    EXPECT_NE(a, b);
    EXPECT_NE(OrderReservations::lockName(QStringLiteral("db"), company(), 230, 1),
              OrderReservations::lockName(QStringLiteral("db"), company(), 231, 1));
}
