// Parts of a read run at once, each on a connection of its own: every part runs, on its own connection, the
// caller hears of them in order, and a failure anywhere reaches the caller after every part has ended.
#include <gtest/gtest.h>

#include <QSet>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>

#include "db/own_connections.h"
#include "db/part_connections.h"
#include "db/transaction.h"
#include "testing/test_database.h"

using zitra::db::Database;
using zitra::db::DbError;
using zitra::db::runOnOwnConnections;

namespace {

qlonglong connectionId(Database& db) {
    return db.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
}

TEST(OwnConnectionsTest, everyPartRunsOnAConnectionOfItsOwnAndIsJoinedInOrder) {
    Database& shared = zitra::testing::testDatabase();
    const qlonglong callerConnection = connectionId(shared);
    std::vector<qlonglong> connections(5, 0);
    std::vector<QString> databases(5);
    std::vector<int> joined;
    runOnOwnConnections(
        shared.settings(), 5,
        [&](int part, Database& db) {
            // The later parts end first: the caller still hears of them in part order.
            QThread::msleep(static_cast<unsigned long>((5 - part) * 10));
            connections[std::size_t(part)] = connectionId(db);
            databases[std::size_t(part)] = db.scalar(QStringLiteral("SELECT DATABASE()")).toString();
        },
        [&](int part) { joined.push_back(part); });
    EXPECT_EQ(joined, (std::vector<int>{0, 1, 2, 3, 4}));
    QSet<qlonglong> distinct;
    for (std::size_t i = 0; i < connections.size(); ++i) {
        EXPECT_NE(connections[i], 0);
        EXPECT_NE(connections[i], callerConnection);
        EXPECT_EQ(databases[i], zitra::testing::testDatabaseName());
        distinct.insert(connections[i]);
    }
    EXPECT_EQ(distinct.size(), 5);
    // Each part's connection is closed when the part ends.
    for (const qlonglong id : connections)
        EXPECT_EQ(
            shared
                .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?"),
                        {id})
                .toInt(),
            0);
}

TEST(OwnConnectionsTest, theLowestFailedPartsFailureIsThrownAfterEveryPartEnded) {
    Database& shared = zitra::testing::testDatabase();
    std::mutex guard;
    std::vector<int> finished;
    std::vector<int> joined;
    try {
        runOnOwnConnections(
            shared.settings(), 4,
            [&](int part, Database& db) {
                if (part == 1 || part == 3)
                    db.exec(QStringLiteral("SELECT * FROM no_such_table_%1").arg(part));
                QThread::msleep(30);
                const std::lock_guard lock(guard);
                finished.push_back(part);
            },
            [&](int part) { joined.push_back(part); });
        FAIL() << "a failed part was not reported";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.statement().contains(QStringLiteral("no_such_table_1")))
            << error.statement().toStdString();
    }
    std::sort(finished.begin(), finished.end());
    EXPECT_EQ(finished, (std::vector<int>{0, 2}));
    EXPECT_EQ(joined, (std::vector<int>{0, 2}));
}

TEST(OwnConnectionsTest, aConnectionThatCannotOpenFailsItsPart) {
    zitra::db::ConnectionSettings wrong = zitra::testing::testDatabase().settings();
    wrong.password += QStringLiteral("-wrong");
    EXPECT_THROW(runOnOwnConnections(wrong, 2, [](int, Database&) {}), DbError);
}

TEST(OwnConnectionsTest, aFailureOfTheCallersOwnStepStillJoinsEveryPart) {
    Database& shared = zitra::testing::testDatabase();
    std::atomic<int> ended{0};
    EXPECT_THROW(runOnOwnConnections(
                     shared.settings(), 3,
                     [&](int, Database&) {
                         QThread::msleep(20);
                         ++ended;
                     },
                     [](int part) {
                         if (part == 0)
                             throw std::runtime_error("the caller's step failed");
                     }),
                 std::runtime_error);
    EXPECT_EQ(ended.load(), 3);
}

}  // namespace

namespace {

TEST(OwnConnectionsTest, aReadInsideATransactionIsOnePartOtherwiseAsAskedOrOneACore) {
    Database& shared = zitra::testing::testDatabase();
    EXPECT_EQ(zitra::db::partsOfRead(shared, 3), 3);
    const int byMachine = zitra::db::partsOfRead(shared, 0);
    EXPECT_GE(byMachine, 1);
    EXPECT_LE(byMachine, 8);
    zitra::db::Transaction open(shared);
    EXPECT_EQ(zitra::db::partsOfRead(shared, 3), 1);
    EXPECT_EQ(zitra::db::partsOfRead(shared, 0), 1);
}

}  // namespace

namespace {

TEST(OwnConnectionsTest, eachPartIsNarrowedToItsStretchBetweenTheCuts) {
    const QVariantList cuts{10, 20};
    const struct {
        int part;
        const char* where;
        QVariantList params;
    } cases[] = {{0, " WHERE A = ? AND K < ?", {1, 10}},
                 {1, " WHERE A = ? AND K >= ? AND K < ?", {1, 10, 20}},
                 {2, " WHERE A = ? AND K >= ?", {1, 20}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        QString where = QStringLiteral(" WHERE A = ?");
        QVariantList params{1};
        zitra::db::narrowToPart(where, params, QStringLiteral("K"), cuts, c.part);
        EXPECT_EQ(where, QString::fromLatin1(c.where));
        EXPECT_EQ(params, c.params);
    }
}

}  // namespace

namespace {

// A read of two halves: one on a connection of the pool beside the caller's, the other on the caller's own;
// where the pool cannot serve (a transaction, a failed connection) the caller's own connection reads both.
TEST(OwnConnectionsTest, aReadBesideTheCallersOwnTakesAPoolConnectionAndFallsBackToTheOwn) {
    Database& own = zitra::testing::testDatabase();
    const qlonglong ownConnection = connectionId(own);
    struct Seen {
        int sides = 0;
        int alongsides = 0;
        qlonglong sideConnection = 0;
        qlonglong alongsideConnection = 0;
    };
    const auto read = [&](Seen& seen) {
        zitra::db::readBeside(
            own,
            [&](Database& connection) {
                ++seen.sides;
                seen.sideConnection = connectionId(connection);
            },
            [&] {
                ++seen.alongsides;
                seen.alongsideConnection = connectionId(own);
            });
    };
    Seen beside;
    read(beside);
    EXPECT_EQ(beside.sides, 1);
    EXPECT_EQ(beside.alongsides, 1);
    EXPECT_NE(beside.sideConnection, ownConnection);
    EXPECT_EQ(beside.alongsideConnection, ownConnection);

    // The pool's connection fails the side's statement: the side is read again on the caller's connection,
    // the caller's half, already read, is not read twice.
    zitra::db::PartConnections::of(own.settings()).failNextStatementOf(0);
    Seen failed;
    read(failed);
    EXPECT_EQ(failed.sides, 2);
    EXPECT_EQ(failed.alongsides, 1);
    EXPECT_EQ(failed.sideConnection, ownConnection);

    {
        zitra::db::Transaction open(own);
        Seen inside;
        read(inside);
        EXPECT_EQ(inside.sides, 1);
        EXPECT_EQ(inside.alongsides, 1);
        EXPECT_EQ(inside.sideConnection, ownConnection);
    }

    // A failure of the caller's own half is the caller's, whatever the side did.
    int sides = 0;
    EXPECT_THROW(
        zitra::db::readBeside(
            own, [&](Database&) { ++sides; }, [] { throw std::runtime_error("the caller's half failed"); }),
        std::runtime_error);
    EXPECT_EQ(sides, 1);
}

}  // namespace
