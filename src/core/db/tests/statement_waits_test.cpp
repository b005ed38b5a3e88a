// How long statements wait for the server: a window's no longer than its connection's wait, the work known to
// run long as its declaration says, and a link gone silent under a statement that may wait as long as it
// takes is probed by the system.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "db/client_connection.h"
#include "db/database.h"
#include "db/statement_waits.h"
#include "testing/test_database.h"

using zitra::db::Database;
using zitra::db::DbError;
using zitra::db::LongStatements;
using zitra::db::LongWork;

namespace {

// A listing the server takes longer over than the window's wait.
const QString kLongListing = QStringLiteral("SELECT SLEEP(2)");

std::unique_ptr<Database> waitingOneSecond() {
    auto settings = zitra::testing::privateServer();
    settings.database = zitra::testing::testDatabaseName();
    settings.readTimeoutSeconds = 1;
    auto db = std::make_unique<Database>(settings, QStringLiteral("waiting-one-second"));
    db->setReconnectPolicy({1, 0});
    return db;
}

TEST(StatementWaits, aReportListingLongerThanTheWindowsWaitIsAnsweredAndTheWaitComesBackAfterIt) {
    const auto db = waitingOneSecond();
    EXPECT_EQ(db->statementWait(), 1);
    for (int round = 0; round < 2; ++round) {
        {
            LongStatements listing(*db, LongWork::ReportListing);
            EXPECT_EQ(db->statementWait(), zitra::db::waitSecondsOf(LongWork::ReportListing));
            EXPECT_EQ(db->scalar(kLongListing).toInt(), 0);
            EXPECT_EQ(db->reconnections(), round) << "the listing was cut and run again";
        }
        EXPECT_EQ(db->statementWait(), 1);
        try {
            db->scalar(kLongListing);
            ADD_FAILURE() << "a window's statement waited longer than its connection's wait";
        } catch (const DbError& error) {
            EXPECT_TRUE(error.isConnectionLost()) << error.message().toStdString();
        }
    }
}

TEST(StatementWaits, aConnectionOpenedForLongWorkWaitsAsTheWorkDeclares) {
    auto settings = zitra::testing::privateServer();
    settings.database = zitra::testing::testDatabaseName();
    EXPECT_EQ(settings.readTimeoutSeconds, zitra::db::kWindowWaitSeconds);
    for (const LongWork work : {LongWork::YearEnd, LongWork::TableMaintenance, LongWork::SchemaStep}) {
        Database db(zitra::db::forLongWork(settings, work), QStringLiteral("long-work"));
        EXPECT_EQ(db.statementWait(), 0);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT SLEEP(1)")).toInt(), 0);
    }
}

// A statement that may wait as long as it takes on a link gone silent (a cable pulled under a repair) is
// still ended by the system's probes of the link, which the loopback cannot show: what is asked of the system
// is read back.
TEST(StatementWaits, theProgramsConnectionHasItsLinkProbedWhileItWaits) {
    auto& db = zitra::testing::testDatabase();
    const std::optional<int> socket = zitra::db::socketOf(db.handle());
    ASSERT_TRUE(socket);
    const auto option = [&](int level, int name) {
        int value = -1;
        socklen_t length = sizeof value;
        EXPECT_EQ(::getsockopt(*socket, level, name, &value, &length), 0);
        return value;
    };
    EXPECT_EQ(option(SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_LE(option(IPPROTO_TCP, TCP_KEEPIDLE) +
                  option(IPPROTO_TCP, TCP_KEEPINTVL) * option(IPPROTO_TCP, TCP_KEEPCNT),
              60);
    EXPECT_GT(option(IPPROTO_TCP, TCP_USER_TIMEOUT), 0);
}

}  // namespace
