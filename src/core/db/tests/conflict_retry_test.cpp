// A transaction the server rolls back for a collision with another is run again whole.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <latch>
#include <thread>
#include <vector>

#include "db/held_rows.h"
#include "db/transaction.h"
#include "testing/test_database.h"

using zitra::db::conflictMessage;
using zitra::db::DbError;
using zitra::db::pauseBeforeRetry;
using zitra::db::retryOnConflict;
using zitra::db::Transaction;
using zitra::testing::testDatabase;

namespace {

class ConflictRetryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testDatabase().execStatic(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS crossed (ID INT NOT NULL PRIMARY KEY, N INT NOT NULL)"));
        testDatabase().execStatic(QStringLiteral("DELETE FROM crossed"));
        testDatabase().execStatic(QStringLiteral("INSERT INTO crossed (ID, N) VALUES (1, 0), (2, 0)"));
    }
};

}  // namespace

// Two users each take two rows in the opposite order: the server rolls one of them back, which runs again
// and lands after the other; both changes stand, once each.
TEST_F(ConflictRetryTest, aDeadlockedTransactionIsRunAgainWholeAndBothLand) {
    std::latch bothHoldTheirFirstRow(2);
    std::atomic<int> attempts{0};
    std::atomic<int> failures{0};
    const auto user = [&](const QString& name, int first, int second) {
        return std::thread([&, name, first, second] {
            try {
                auto db = zitra::testing::openConnection(name);
                bool firstAttempt = true;
                retryOnConflict(*db, [&] {
                    ++attempts;
                    Transaction transaction(*db);
                    db->exec(QStringLiteral("UPDATE crossed SET N = N + 1 WHERE ID = ?"), {first});
                    if (firstAttempt) {
                        firstAttempt = false;
                        bothHoldTheirFirstRow.arrive_and_wait();
                    }
                    db->exec(QStringLiteral("UPDATE crossed SET N = N + 10 WHERE ID = ?"), {second});
                    transaction.commit();
                });
            } catch (...) {
                ++failures;
            }
        });
    };
    std::thread a = user(QStringLiteral("crossing-a"), 1, 2);
    std::thread b = user(QStringLiteral("crossing-b"), 2, 1);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(attempts.load(), 3);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT N FROM crossed WHERE ID = 1")).toInt(), 11);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT N FROM crossed WHERE ID = 2")).toInt(), 11);
}

TEST_F(ConflictRetryTest, onlyACollisionOutsideAnOpenTransactionIsRunAgain) {
    struct Case {
        const char* name;
        const char* code;
        bool nested;
        int runs;
        QString message;  // empty: the first failure as it came
    };
    const Case cases[] = {
        {"a deadlock every time is told after the last attempt", "1213", false, zitra::db::kConflictAttempts,
         conflictMessage()},
        {"a lock waited for too long, the same", "1205", false, zitra::db::kConflictAttempts,
         conflictMessage()},
        {"a counter the engine could not read, the same", "1467", false, zitra::db::kConflictAttempts,
         conflictMessage()},
        {"another failure is not run again", "1062", false, 1, {}},
        {"inside an open transaction only the outermost can run again", "1213", true, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& db = testDatabase();
        int runs = 0;
        QString message;
        try {
            std::optional<Transaction> outer;
            if (c.nested)
                outer.emplace(db);
            retryOnConflict(db, [&] {
                ++runs;
                Transaction transaction(db);
                db.exec(QStringLiteral("UPDATE crossed SET N = N + 1 WHERE ID = 1"));
                throw DbError::fromServer(QStringLiteral("collided"), QString::fromLatin1(c.code));
            });
        } catch (const DbError& error) {
            message = error.message();
        }
        EXPECT_EQ(runs, c.runs);
        if (c.message.isEmpty())
            EXPECT_NE(message, conflictMessage());
        else
            EXPECT_EQ(message, c.message);
        EXPECT_FALSE(db.inTransaction());
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT N FROM crossed WHERE ID = 1")).toInt(), 0);
    }
}

TEST_F(ConflictRetryTest, aCommandThatCollidesOnceReturnsWhatItsSecondRunGives) {
    auto& db = testDatabase();
    int runs = 0;
    const long retriesBefore = zitra::db::conflictRetries();
    const int result = retryOnConflict(db, [&] {
        Transaction transaction(db);
        db.exec(QStringLiteral("UPDATE crossed SET N = N + 1 WHERE ID = 2"));
        if (++runs == 1)
            throw DbError::fromServer(QStringLiteral("collided"), QStringLiteral("1213"));
        transaction.commit();
        return runs;
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(zitra::db::conflictRetries(), retriesBefore + 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT N FROM crossed WHERE ID = 2")).toInt(), 1);
}

// A cluster node rolls a transaction back when a write replicated from another node aborts it, and may answer
// the transaction's next statements without an error: they run outside it. Here the server is made to roll
// the transaction back between its two writes. The second write must not land on its own: the commit finds
// the transaction is not the one that began, nothing of the first run stands and the command runs again.
TEST_F(ConflictRetryTest, aTransactionTheServerRolledBackSilentlyIsNotCommittedButRunAgain) {
    auto db = zitra::testing::openConnection(QStringLiteral("rolled-back-under"));
    int attempts = 0;
    const long retriesBefore = zitra::db::conflictRetries();
    retryOnConflict(*db, [&] {
        ++attempts;
        Transaction transaction(*db);
        db->exec(QStringLiteral("UPDATE crossed SET N = N + 1 WHERE ID = 1"));
        if (attempts == 1) {
            QSqlQuery underTheProgram(db->handle());
            ASSERT_TRUE(underTheProgram.exec(QStringLiteral("ROLLBACK")));
        }
        db->exec(QStringLiteral("UPDATE crossed SET N = N + 10 WHERE ID = 2"));
        transaction.commit();
    });
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(zitra::db::conflictRetries() - retriesBefore, 1);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT N FROM crossed WHERE ID = 1")).toInt(), 1);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT N FROM crossed WHERE ID = 2")).toInt(), 10);

    // Outside a transaction every statement commits on its own again.
    db->exec(QStringLiteral("UPDATE crossed SET N = 100 WHERE ID = 1"));
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT N FROM crossed WHERE ID = 1")).toInt(), 100);
}

// On a cluster a new header whose number another node wrote at the same moment loses its certification at
// the commit, and this node may not have applied the other write yet: its highest stored number still says
// the lost number is free. The reservation runs again on the number after the one it lost, never on that one.
// A collision at the insert itself took the number from no one: it is tried again.
TEST_F(ConflictRetryTest, aReservationThatLostItsNumberAtTheCommitRunsAgainOnTheNextOne) {
    struct Case {
        const char* name;
        double wanted;  // the number the window proposed (0: none)
        bool atCommit;  // the collision comes at the commit, else at the insert
        double first;   // the number the first run writes
        double second;  // the number the second run writes
    };
    const Case cases[] = {
        {"the highest stored number plus one, lost at the commit", 0, true, 5, 6},
        {"a proposed number, lost at the commit", 9, true, 9, 10},
        {"the highest stored number plus one, collided at the insert", 0, false, 5, 5},
    };
    auto db = zitra::testing::openConnection(QStringLiteral("reserving"));
    db->execStatic(
        QStringLiteral("CREATE TABLE IF NOT EXISTS held_sample (SIRKOD VARCHAR(10) NOT NULL, FISTUR "
                       "DOUBLE NOT NULL, FISNO DOUBLE NOT NULL, PRIMARY KEY (SIRKOD, FISTUR, FISNO))"));
    auto& book = zitra::db::HeldRows::of(*db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db->execStatic(QStringLiteral("DELETE FROM held_sample"));
        db->exec(
            QStringLiteral("INSERT INTO held_sample VALUES ('01', 20, 3), ('01', 20, 4), ('01', 21, 8)"));
        std::vector<double> tried;
        const double reserved = book.reserve(
            *db, QStringLiteral("held_sample"), QStringLiteral("01"), 20, c.wanted, book.newOwner(),
            [&](double number) {
                tried.push_back(number);
                if (tried.size() == 1 && !c.atCommit)
                    throw DbError::fromServer(QStringLiteral("collided"), QStringLiteral("1213"));
                db->exec(QStringLiteral("INSERT INTO held_sample VALUES "
                                        "('01', 20, ?)"),
                         {number});
                // The other node's write of the number is ordered first:
                // the server rolls this transaction back under it.
                if (tried.size() == 1) {
                    QSqlQuery underTheProgram(db->handle());
                    ASSERT_TRUE(underTheProgram.exec(QStringLiteral("ROLLBACK")));
                }
            });
        EXPECT_EQ(tried, (std::vector<double>{c.first, c.second}));
        EXPECT_EQ(reserved, c.second);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT GROUP_CONCAT(FISNO ORDER BY FISNO) FROM held_sample "
                                            "WHERE FISTUR = 20"))
                      .toString(),
                  QStringLiteral("3,4,%1").arg(c.second));
        db->scalar(QStringLiteral("SELECT RELEASE_ALL_LOCKS()"));
    }
}

// A reservation is run more times than a save before it gives up: a window that met as many collisions as
// fail a save still opens; one that keeps colliding is told so, and holds nothing.
TEST_F(ConflictRetryTest, aReservationRunsMoreTimesThanASaveBeforeItIsTold) {
    auto db = zitra::testing::openConnection(QStringLiteral("reserving-again"));
    db->execStatic(
        QStringLiteral("CREATE TABLE IF NOT EXISTS held_sample (SIRKOD VARCHAR(10) NOT NULL, FISTUR "
                       "DOUBLE NOT NULL, FISNO DOUBLE NOT NULL, PRIMARY KEY (SIRKOD, FISTUR, FISNO))"));
    db->execStatic(QStringLiteral("DELETE FROM held_sample"));
    auto& book = zitra::db::HeldRows::of(*db);
    for (const int collisions : {zitra::db::kConflictAttempts, 100}) {
        SCOPED_TRACE(collisions);
        int runs = 0;
        QString message;
        try {
            book.reserve(
                *db, QStringLiteral("held_sample"), QStringLiteral("01"), 20, 0, book.newOwner(),
                [&](double number) {
                    if (++runs <= collisions)
                        throw DbError::fromServer(QStringLiteral("collided"), QStringLiteral("1213"));
                    db->exec(QStringLiteral("INSERT INTO held_sample VALUES ('01', 20, ?)"), {number});
                });
        } catch (const DbError& error) {
            message = error.message();
        }
        const bool opens = collisions < 2 * zitra::db::kConflictAttempts;
        EXPECT_EQ(runs, opens ? collisions + 1 : 2 * zitra::db::kConflictAttempts);
        EXPECT_EQ(message, opens ? QString() : conflictMessage());
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM held_sample")).toInt(), opens ? 1 : 0);
        db->execStatic(QStringLiteral("DELETE FROM held_sample"));
        db->scalar(QStringLiteral("SELECT RELEASE_ALL_LOCKS()"));
    }
}

// The pause before a collided command runs again is short the first time and grows with every collision
// after: a long first pause held every clerk of a cluster that lost a write set to another node's save,
// while the later ones must still part two commands that keep meeting. The shortest of many first pauses
// is read, as a loaded machine only ever lengthens a sleep.
TEST(RetryPause, theFirstPauseIsShortAndTheLaterOnesGrow) {
    using Clock = std::chrono::steady_clock;
    const auto pause = [](int attempt) {
        const auto started = Clock::now();
        pauseBeforeRetry(attempt);
        return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    };
    double shortestFirst = 1e9;
    for (int i = 0; i < 20; ++i) {
        const double ms = pause(1);
        EXPECT_GE(ms, 3.0);
        shortestFirst = std::min(shortestFirst, ms);
    }
    EXPECT_LT(shortestFirst, 9.0);
    EXPECT_GE(pause(2), 12.0);
    EXPECT_GE(pause(3), 27.0);
}
