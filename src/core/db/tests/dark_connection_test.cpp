// A connection that died without a close, as after a server host's power cut: the program hears of it only
// when it sends a statement's run. A read then runs once more on a new connection; a write, which may have
// landed for all the program knows, is reported and never sent again.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <vector>

#include "db/database.h"
#include "db/transaction.h"
#include "testing/dropping_relay.h"
#include "testing/test_database.h"

using zitra::db::Database;
using zitra::db::DbError;
using zitra::testing::DroppingRelay;

namespace {

// A relay that stays silent is waited for this long at most, so no test hangs on it.
constexpr int kReadTimeoutSeconds = 2;

const QString kRead = QStringLiteral("SELECT ADI FROM darkprobe WHERE KODU = ?");
const QString kWrite = QStringLiteral("UPDATE darkprobe SET ADI = ? WHERE KODU = ?");

class DarkConnection : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& shared = zitra::testing::testDatabase();
        shared.execStatic(QStringLiteral("DROP TABLE IF EXISTS darkprobe"));
        shared.execStatic(
            QStringLiteral("CREATE TABLE darkprobe (KODU VARCHAR(5) COLLATE utf8mb4_bin NOT NULL PRIMARY "
                           "KEY, ADI VARCHAR(20))"));
        shared.execStatic(QStringLiteral("INSERT INTO darkprobe VALUES ('A1', 'bir')"));
        auto settings = zitra::testing::privateServer();
        settings.database = zitra::testing::testDatabaseName();
        settings.readTimeoutSeconds = kReadTimeoutSeconds;
        relay = std::make_unique<DroppingRelay>(settings.port);
        db = std::make_unique<Database>(relay->through(settings), QStringLiteral("dark"));
        db->setReconnectPolicy({3, 50});
        // Both statements are kept from their first run, as a program's lookups and saves are.
        EXPECT_EQ(read(), "bir");
        write(QStringLiteral("bir"));
        ASSERT_EQ(db->keptStatements(), 2);
    }

    QString read() { return db->scalar(kRead, {QStringLiteral("A1")}).toString(); }
    void write(const QString& name) { db->exec(kWrite, {name, QStringLiteral("A1")}); }
    QString stored() {
        return zitra::testing::testDatabase()
            .scalar(QStringLiteral("SELECT ADI FROM darkprobe WHERE KODU = 'A1'"))
            .toString();
    }

    std::unique_ptr<DroppingRelay> relay;
    std::unique_ptr<Database> db;
};

struct Ending {
    const char* name;
    DroppingRelay::Dark dark;
};

const std::vector<Ending> kMetAtOnce{
    {"reset", DroppingRelay::Dark::ThenReset},
    {"closed", DroppingRelay::Dark::ThenClose},
};

TEST_F(DarkConnection, aKeptReadOnAConnectionThatDiedRunsOnANewOneAndAWriteIsReportedNotSentAgain) {
    int reconnections = 0;
    for (const Ending& ending : kMetAtOnce) {
        SCOPED_TRACE(ending.name);
        relay->goDark(ending.dark);
        QElapsedTimer took;
        took.start();
        try {
            EXPECT_EQ(read(), "bir");
        } catch (const DbError& error) {
            ADD_FAILURE() << "the read was not run again: " << error.message().toStdString();
        }
        EXPECT_LT(took.elapsed(), 1000 * kReadTimeoutSeconds);
        EXPECT_EQ(db->reconnections(), ++reconnections);
        EXPECT_FALSE(db->connectionLost());

        write(QStringLiteral("bir"));  // kept again on the new connection
        relay->goDark(ending.dark);
        try {
            write(QStringLiteral("yeni"));
            ADD_FAILURE() << "a write on a dead connection reported success";
        } catch (const DbError& error) {
            EXPECT_TRUE(error.isConnectionLost()) << error.message().toStdString();
            EXPECT_TRUE(error.message().startsWith("Veritabanı sunucusuyla bağlantı koptu"))
                << error.message().toStdString();
        }
        EXPECT_EQ(db->reconnections(), reconnections) << "the write was sent again on a new connection";
        EXPECT_TRUE(db->connectionLost());
        EXPECT_EQ(stored(), "bir");

        // The next statement runs on a new connection, and so does the save the user starts again.
        write(QStringLiteral("yeni"));
        EXPECT_EQ(db->reconnections(), ++reconnections);
        EXPECT_EQ(stored(), "yeni");
        write(QStringLiteral("bir"));
        EXPECT_EQ(read(), "bir");
    }
}

// A server that does not answer at all is not asked twice: the read fails at its time-out, and the next
// statement runs on a new connection.
TEST_F(DarkConnection, aReadToAConnectionThatStaysSilentFailsAtItsTimeOutAndIsNotWaitedForTwice) {
    relay->goDark(DroppingRelay::Dark::StaysSilent);
    QElapsedTimer took;
    took.start();
    try {
        read();
        ADD_FAILURE() << "a silent connection answered";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.isConnectionLost()) << error.message().toStdString();
    }
    EXPECT_GE(took.elapsed(), 1000 * kReadTimeoutSeconds - 100);
    EXPECT_LT(took.elapsed(), 1500 * kReadTimeoutSeconds);
    EXPECT_EQ(db->reconnections(), 0);
    EXPECT_TRUE(db->connectionLost());
    EXPECT_EQ(read(), "bir");
    EXPECT_EQ(db->reconnections(), 1);
}

TEST_F(DarkConnection, aReadInsideATransactionIsNotRunOnANewConnection) {
    {
        zitra::db::Transaction tx(*db);
        relay->goDark(DroppingRelay::Dark::ThenReset);
        EXPECT_THROW(read(), DbError);
        EXPECT_EQ(db->reconnections(), 0);
        EXPECT_THROW(write(QStringLiteral("yeni")), DbError) << "the lost transaction carried on";
    }
    EXPECT_EQ(stored(), "bir");
    EXPECT_EQ(read(), "bir");
    EXPECT_EQ(db->reconnections(), 1);
}

}  // namespace
