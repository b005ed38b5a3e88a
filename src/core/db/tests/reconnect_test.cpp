// A connection the server dropped, as after a restart: here the server ends it (KILL), which the client sees
// exactly as a restart and which leaves every other test binary on the server alone.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QThread>
#include <thread>

#include "db/database.h"
#include "db/transaction.h"
#include "testing/test_database.h"

using zitra::db::Database;
using zitra::db::DbError;
using zitra::db::Transaction;

namespace {

class Reconnect : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::testDatabase().execStatic(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS reprobe (KODU VARCHAR(5) COLLATE utf8mb4_bin NOT NULL PRIMARY KEY)"));
        zitra::testing::testDatabase().execStatic(QStringLiteral("DELETE FROM reprobe"));
        db = zitra::testing::openConnection(QStringLiteral("reconnect"));
        db->setReconnectPolicy({3, 50});
    }

    // The server ends the connection, as a restart would.
    void dropConnection() {
        const qlonglong id = db->scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        zitra::testing::testDatabase().execStatic(QStringLiteral("KILL CONNECTION %1").arg(id));
    }
    void insert(const char* code) {
        db->exec(QStringLiteral("INSERT INTO reprobe (KODU) VALUES (?)"), {QString::fromLatin1(code)});
    }
    int rows() {
        return zitra::testing::testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM reprobe")).toInt();
    }

    std::unique_ptr<Database> db;
};

TEST_F(Reconnect, theNextStatementAfterADroppedConnectionRunsOnANewOneWithTheSameSessionRules) {
    dropConnection();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    EXPECT_EQ(db->reconnections(), 1);
    EXPECT_FALSE(db->connectionLost());
    EXPECT_EQ(db->databaseName(), zitra::testing::testDatabaseName());
    EXPECT_TRUE(
        db->scalar(QStringLiteral("SELECT @@SESSION.sql_mode")).toString().contains("STRICT_ALL_TABLES"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT @@SESSION.collation_connection")).toString(),
              "utf8mb4_turkish_ci");
}

TEST_F(Reconnect, aTransactionStartedAfterTheDropRunsWhole) {
    dropConnection();
    {
        Transaction tx(*db);
        insert("A1");
        insert("A2");
        tx.commit();
    }
    EXPECT_EQ(rows(), 2);
}

TEST_F(Reconnect, aTransactionCutByTheDropIsNeverCarriedOnAndRunsAgainWhole) {
    try {
        Transaction tx(*db);
        insert("A1");
        dropConnection();
        EXPECT_THROW(insert("A2"), DbError);
        // The step that failed is caught by a caller that goes on: the rest must not land on a new
        // connection without the first half.
        try {
            insert("A3");
            ADD_FAILURE() << "a statement ran on after the transaction was lost";
        } catch (const DbError& error) {
            EXPECT_TRUE(error.isConnectionLost());
        }
        tx.commit();
        ADD_FAILURE() << "a lost transaction committed";
    } catch (const DbError& error) {
        EXPECT_FALSE(error.message().isEmpty());
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(rows(), 0) << "nothing of the cut transaction stands";

    Transaction again(*db);
    insert("A1");
    insert("A2");
    again.commit();
    EXPECT_EQ(rows(), 2);
}

TEST_F(Reconnect, aStatementCutWhileRunningIsReportedAndNeverSentTwice) {
    // Whether a statement the connection lost while it ran has landed is the server's to say: it is
    // reported, not repeated on a new connection.
    const qlonglong id = db->scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
    std::thread killer([id] {
        auto other = zitra::testing::openConnection(QStringLiteral("killer"));
        QThread::msleep(500);
        other->execStatic(QStringLiteral("KILL CONNECTION %1").arg(id));
    });
    EXPECT_THROW(
        db->exec(QStringLiteral("INSERT INTO reprobe (KODU) SELECT 'S1' FROM DUAL WHERE SLEEP(3) = 0")),
        DbError);
    killer.join();
    EXPECT_TRUE(db->connectionLost());
    EXPECT_EQ(rows(), 0);
    insert("A1");
    EXPECT_EQ(rows(), 1);
}

TEST_F(Reconnect, resultsReadBeforeTheDropStayReadable) {
    insert("A1");
    insert("A2");
    insert("A3");
    zitra::db::QueryModel model;
    model.setQuery(db->exec(QStringLiteral("SELECT KODU FROM reprobe ORDER BY KODU"), {},
                            Database::Results::Scrollable));
    dropConnection();
    insert("A4");
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.record(2).value(0).toString(), "A3");
    EXPECT_EQ(model.record(0).value(0).toString(), "A1");
}

// A connection that may wait only so long for an answer gives up on a server that stops answering (here a
// statement that keeps it busy longer) with the lost connection's message, and the next statement runs on a
// new one; without a limit the same statement is waited for to its end.
TEST_F(Reconnect, aServerThatAnswersLaterThanTheReadTimeOutIsAConnectionLostAndTheNextStatementRunsAnew) {
    auto settings = zitra::testing::privateServer();
    settings.database = zitra::testing::testDatabaseName();
    settings.readTimeoutSeconds = 1;
    Database bounded(settings, QStringLiteral("bounded-wait"));
    bounded.setReconnectPolicy({3, 50});
    QElapsedTimer waited;
    waited.start();
    try {
        bounded.scalar(QStringLiteral("SELECT SLEEP(4)"));
        FAIL() << "answered after " << waited.elapsed() << " ms";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.isConnectionLost()) << error.message().toStdString();
        EXPECT_TRUE(error.message().startsWith("Veritabanı sunucusuyla bağlantı koptu"))
            << error.message().toStdString();
    }
    EXPECT_LT(waited.elapsed(), 3500);
    EXPECT_TRUE(bounded.connectionLost());
    EXPECT_EQ(bounded.scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    EXPECT_EQ(bounded.reconnections(), 1);

    waited.restart();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT SLEEP(2)")).toInt(), 0);
    EXPECT_GE(waited.elapsed(), 1900);
    EXPECT_FALSE(db->connectionLost());
}

TEST_F(Reconnect, anUnreachableServerIsReportedInTurkishWithTheServersText) {
    auto settings = zitra::testing::privateServer();
    settings.port = 1;  // nothing listens there
    try {
        Database unreachable(settings, QStringLiteral("unreachable"));
        FAIL();
    } catch (const DbError& error) {
        EXPECT_TRUE(error.isConnectionLost());
        EXPECT_TRUE(error.message().startsWith("Veritabanı sunucusuna bağlanılamadı"))
            << error.message().toStdString();
        EXPECT_FALSE(error.detail().isEmpty());
        EXPECT_TRUE(error.message().endsWith(error.detail()));
    }
}

}  // namespace
