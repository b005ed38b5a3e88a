/*
 * Checks how a new row gets the next number of its series, either through a callback that inserts
 * with the number it is handed or by one statement that numbers and inserts together. A series is
 * a table, its number column and the values that scope it, here SIRKOD and FISTUR. The primary key
 * over these three columns makes a second insert of the same number fail, and the retries build on
 * that. The fixture empties the table before each test, and the racing tests run two threads, each
 * on its own connection.
 */
#include "db/numbering.h"

#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <functional>
#include <set>

#include "db/transaction.h"
#include "testing/test_database.h"

using zitra::db::Database;
using zitra::db::insertNumberedRow;
using zitra::db::insertWithNextNumber;
using zitra::db::nextNumber;
using zitra::db::NumberSeries;
using zitra::db::Transaction;

namespace {

// The order of the scope is relied on: insert below reads the company from scope[0] and the type
// from scope[1].
NumberSeries series(const QString& company, double type) {
    return {QStringLiteral("numbered"),
            QStringLiteral("FISNO"),
            {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("FISTUR"), type}}};
}

class NumberingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& db = zitra::testing::testDatabase();
        db.execStatic(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS numbered (SIRKOD VARCHAR(3) COLLATE utf8mb4_bin NOT NULL, FISTUR "
            "DOUBLE NOT "
            "NULL, FISNO DOUBLE NOT NULL, WHO VARCHAR(10), PRIMARY KEY (SIRKOD, FISTUR, FISNO))"));
        // The table outlives a test, so its rows are cleared here; leftovers would shift every
        // expected number.
        db.execStatic(QStringLiteral("DELETE FROM numbered"));
    }
};

void insert(Database& db, const NumberSeries& s, const QString& who) {
    // The callback can run more than once, each time with a new number, when the one it tried was
    // taken. Anything it does besides the insert may therefore happen again.
    insertWithNextNumber(db, s, [&](double number) {
        db.exec(QStringLiteral("INSERT INTO numbered (SIRKOD, FISTUR, FISNO, WHO) VALUES (?, ?, ?, ?)"),
                {s.scope[0].second, s.scope[1].second, number, who});
    });
}

TEST_F(NumberingTest, countsPerCompanyAndType) {
    auto& db = zitra::testing::testDatabase();
    // An empty series starts at 1. Asking reserves nothing: the first insert below still takes 1.
    EXPECT_EQ(nextNumber(db, series("001", 20)), 1);
    insert(db, series("001", 20), "a");
    insert(db, series("001", 20), "a");
    insert(db, series("001", 10), "a");
    insert(db, series("002", 20), "a");
    // Series 001/20 holds 1 and 2, so 3 comes next; the other two hold one row each and go on with
    // 2.
    EXPECT_EQ(nextNumber(db, series("001", 20)), 3);
    EXPECT_EQ(nextNumber(db, series("001", 10)), 2);
    EXPECT_EQ(nextNumber(db, series("002", 20)), 2);
}

TEST_F(NumberingTest, aNumberTakenMeanwhileMovesToTheNextOne) {
    auto& db = zitra::testing::testDatabase();
    auto s = series("001", 20);
    double tried = 0;
    const double written = insertWithNextNumber(db, s, [&](double number) {
        // In the first call number is 1 and the rival row takes 1 just before our insert, which
        // then fails as a duplicate. The callback is called again with 2, and as tried is now 1 no
        // rival is added.
        if (tried == 0) {  // another user saves number 1 between our read and our insert
            db.exec(QStringLiteral(
                "INSERT INTO numbered (SIRKOD, FISTUR, FISNO, WHO) VALUES ('001', 20, 1, 'b')"));
        }
        // Set before the insert, since the insert may throw; otherwise the second call would add
        // the rival row again.
        tried = number;
        db.exec(
            QStringLiteral("INSERT INTO numbered (SIRKOD, FISTUR, FISNO, WHO) VALUES ('001', 20, ?, 'a')"),
            {number});
    });
    EXPECT_EQ(written, 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT WHO FROM numbered WHERE FISNO = 1")).toString(),
              QStringLiteral("b"));
}

TEST_F(NumberingTest, rejectsIdentifiersThatAreNotPlainNames) {
    auto& db = zitra::testing::testDatabase();
    NumberSeries bad{QStringLiteral("numbered; DROP TABLE x"), QStringLiteral("FISNO"), {}};
    // Table and column names cannot be bound as parameters, so they are checked before they go
    // into the SQL. The exception is invalid_argument and not a DbError from the server.
    EXPECT_THROW(nextNumber(db, bad), std::invalid_argument);
}

// Two users inserting rows of the series ("001", 20) at the same moment, `perWorker` each through `insert` on
// a connection of their own: every row is there, each with a number of its own, none skipped.
void expectRacingUsersGetEveryNumberOnce(const std::function<void(Database&, const QString& who)>& insert) {
    constexpr int perWorker = 25;
    std::atomic<int> failures{0};
    auto worker = [&](const QString& name) {
        // The name is captured by value because the parameter is gone by the time the thread runs.
        return QThread::create([name, &failures, &insert] {
            try {
                auto db = zitra::testing::openConnection(name);
                for (int i = 0; i < perWorker; ++i) insert(*db, name);
            } catch (...) {
                // An exception leaving the thread's function would end the whole program, so it is
                // counted here and checked after both threads are done.
                ++failures;
            }
        });
    };
    std::unique_ptr<QThread> a(worker(QStringLiteral("racer-a"))), b(worker(QStringLiteral("racer-b")));
    a->start();
    b->start();
    // Waits two minutes at most, so two users blocking each other fail the test instead of hanging
    // it.
    ASSERT_TRUE(a->wait(120000));
    ASSERT_TRUE(b->wait(120000));
    ASSERT_EQ(failures.load(), 0);

    auto& db = zitra::testing::testDatabase();
    const auto rows =
        db.rows(QStringLiteral("SELECT FISNO, WHO FROM numbered WHERE SIRKOD='001' AND FISTUR=20"));
    ASSERT_EQ(rows.size(), 2u * perWorker);
    std::set<double> numbers;
    int fromA = 0;
    for (const auto& row : rows) {
        numbers.insert(row.value(QStringLiteral("FISNO")).toDouble());
        if (row.value(QStringLiteral("WHO")).toString() == QLatin1String("racer-a"))
            ++fromA;
    }
    EXPECT_EQ(numbers.size(), 2u * perWorker);
    EXPECT_EQ(*numbers.rbegin(), 2.0 * perWorker);  // no gaps: every number from 1 up was used once
    // With 50 rows in all, 25 from one user means 25 from the other, so neither lost an insert.
    EXPECT_EQ(fromA, perWorker);
}

// Two users saving documents of the same type at the same moment, each in its own transaction.
TEST_F(NumberingTest, twoConnectionsRacingGetDistinctNumbersAndLoseNoInsert) {
    expectRacingUsersGetEveryNumberOnce([](Database& db, const QString& who) {
        // Each attempt opens a new Transaction inside the try, so the failed one is gone before
        // the next begins. Attempts 0 to 20 may be repeated after a deadlock or lock wait; a
        // failure at attempt 21, or of another kind, is passed on.
        for (int attempt = 0;; ++attempt) {
            try {
                Transaction tx(db);
                insert(db, series("001", 20), who);
                tx.commit();
                return;
            } catch (const zitra::db::DbError& e) {
                // A deadlock rolls the whole transaction back; the document save is simply tried again.
                if (!(e.isDeadlock() || e.isLockWaitTimeout()) || attempt > 20)
                    throw;
            }
        }
    });
}

// FISNO is left out on purpose: insertNumberedRow supplies it and returns it.
QVariantMap numberedRow(const QString& company, double type, const QString& who) {
    return {
        {QStringLiteral("SIRKOD"), company}, {QStringLiteral("FISTUR"), type}, {QStringLiteral("WHO"), who}};
}

TEST_F(NumberingTest, aRowNumberedByOneStatementTakesItsSeriesHighestPlusOne) {
    auto& db = zitra::testing::testDatabase();
    db.exec(
        QStringLiteral("INSERT INTO numbered (SIRKOD, FISTUR, FISNO, WHO) VALUES ('001', 20, 5, 'x'), "
                       "('001', 10, 40, 'x'), ('002', 20, 90, 'x')"));
    // The highest number of 001/20 is 5, so this row gets 6; the 40 of type 10 and the 90 of
    // company 002 must not count. The empty series 003 starts at 1.
    EXPECT_EQ(insertNumberedRow(db, series("001", 20), numberedRow("001", 20, "a")), 6);
    EXPECT_EQ(insertNumberedRow(db, series("001", 20), numberedRow("001", 20, "b")), 7);
    EXPECT_EQ(insertNumberedRow(db, series("003", 20), numberedRow("003", 20, "c")), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT WHO FROM numbered WHERE SIRKOD = '001' AND FISTUR = 20 AND "
                                       "FISNO = 7"))
                  .toString(),
              QStringLiteral("b"));
    // Three rows put in by hand and three numbered ones.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM numbered")).toInt(), 6);
    // A series whose highest number has a fraction goes on from it, as the next number always did.
    db.exec(QStringLiteral("INSERT INTO numbered (SIRKOD, FISTUR, FISNO, WHO) VALUES ('004', 20, 2.5, 'x')"));
    // 2.5 + 1 = 3.5: the highest number is neither rounded nor cut, which the DOUBLE column
    // allows.
    EXPECT_EQ(insertNumberedRow(db, series("004", 20), numberedRow("004", 20, "d")), 3.5);
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT WHO FROM numbered WHERE SIRKOD = '004' AND FISNO = 3.5")).toString(),
        QStringLiteral("d"));
    // The row's keys become column names in the statement, so they are held to the same rule as
    // the series' names.
    EXPECT_THROW(insertNumberedRow(db, series("001", 20), {{QStringLiteral("WHO`, FISNO) --"), 1}}),
                 std::invalid_argument);
}

// Two users saving new rows of one series at the same moment, each row by its one statement on its own.
TEST_F(NumberingTest, rowsNumberedByOneStatementNeverShareANumberWhenUsersRace) {
    // No transaction is opened here, so a conflict costs one statement and retryOnConflict repeats
    // just that insert, where the race above has to repeat its whole transaction.
    expectRacingUsersGetEveryNumberOnce([](Database& db, const QString& who) {
        zitra::db::retryOnConflict(
            db, [&] { return insertNumberedRow(db, series("001", 20), numberedRow("001", 20, who)); }, 20);
    });
}

}  // namespace
