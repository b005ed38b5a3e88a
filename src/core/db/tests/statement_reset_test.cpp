// A statement run again costs one round trip: the driver's reset before each run no longer asks the server,
// and whatever the run before left (rows never read, rows read partway, a failure, a connection the server
// closed meanwhile) never shows in the next run.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <functional>
#include <vector>

#include "db/database.h"
#include "db/statement_reset.h"
#include "testing/test_database.h"

using zitra::db::Database;
using zitra::db::DbError;

namespace {

class StatementReset : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& shared = zitra::testing::testDatabase();
        shared.execStatic(QStringLiteral("DROP TABLE IF EXISTS resetprobe"));
        shared.execStatic(QStringLiteral(
            "CREATE TABLE resetprobe (KODU VARCHAR(5) COLLATE utf8mb4_bin NOT NULL PRIMARY KEY, "
            "ADI VARCHAR(20))"));
        shared.execStatic(
            QStringLiteral("INSERT INTO resetprobe VALUES ('A1', 'bir'), ('A2', 'iki'), "
                           "('A3', 'üç')"));
        // A run that waited on the connection for a result that never comes fails within seconds instead of
        // holding the test.
        auto settings = zitra::testing::privateServer();
        settings.database = zitra::testing::testDatabaseName();
        settings.readTimeoutSeconds = 3;
        db = std::make_unique<Database>(settings, QStringLiteral("reset"));
        db->setReconnectPolicy({3, 50});
    }

    qlonglong sessionCount(const char* counter) {
        return db
            ->scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE "
                                    "VARIABLE_NAME = ?"),
                     {QString::fromLatin1(counter)})
            .toLongLong();
    }
    QString nameOf(const char* code) {
        return db
            ->scalar(QStringLiteral("SELECT ADI FROM resetprobe WHERE KODU = ?"), {QString::fromLatin1(code)})
            .toString();
    }
    QStringList codes() {
        QStringList read;
        auto query = db->exec(QStringLiteral("SELECT KODU FROM resetprobe ORDER BY KODU"));
        while (query.next()) read << query.value(0).toString();
        return read;
    }

    std::unique_ptr<Database> db;
};

TEST_F(StatementReset, aStatementRunAgainIsNotResetOnTheServerAndReadsEachRunsOwnRow) {
    sessionCount("COM_STMT_RESET");  // the counter's own statement is kept from here on
    const qlonglong resets = sessionCount("COM_STMT_RESET");
    const qlonglong runs = sessionCount("COM_STMT_EXECUTE");
    for (int round = 0; round < 5; ++round) {
        EXPECT_EQ(nameOf("A1"), "bir");
        EXPECT_EQ(nameOf("A3"), "üç");
        EXPECT_TRUE(nameOf("XX").isEmpty());
        EXPECT_EQ(nameOf("A2"), "iki");
    }
    EXPECT_EQ(sessionCount("COM_STMT_RESET") - resets, 0);
    // The twenty reads ran on the server once each, as did the counter's two reads since.
    EXPECT_EQ(sessionCount("COM_STMT_EXECUTE") - runs, 22);
}

// What a run leaves behind, each followed by runs of the same statement that must see only their own rows.
TEST_F(StatementReset, whatARunLeftBehindNeverShowsInTheNextRun) {
    const QString byCode = QStringLiteral("SELECT ADI FROM resetprobe WHERE KODU = ?");
    const QString all = QStringLiteral("SELECT KODU FROM resetprobe ORDER BY KODU");
    struct Case {
        const char* left;
        std::function<void()> run;
    };
    const std::vector<Case> cases{
        {"an empty result never read", [&] { db->exec(byCode, {QStringLiteral("XX")}); }},
        {"a result never read", [&] { db->exec(all); }},
        {"a result read partway",
         [&] {
             auto query = db->exec(all);
             ASSERT_TRUE(query.next());
             EXPECT_EQ(query.value(0).toString(), "A1");
         }},
        {"a result read past its end",
         [&] {
             auto query = db->exec(all);
             while (query.next()) {
             }
             EXPECT_FALSE(query.next());
         }},
        {"a write that failed",
         [&] {
             EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO resetprobe (KODU, ADI) VALUES (?, ?)"),
                                   {QStringLiteral("A1"), QStringLiteral("yine")}),
                          DbError);
         }},
        {"a read that failed",
         [&] {
             EXPECT_THROW(db->exec(QStringLiteral("SELECT ADI FROM resetprobe WHERE KODU = ? AND 1 = "
                                                  "(SELECT 1 UNION SELECT 2)"),
                                   {QStringLiteral("A1")}),
                          DbError);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        for (int twice = 0; twice < 2; ++twice) {
            c.run();
            QElapsedTimer took;
            took.start();
            EXPECT_EQ(nameOf("A2"), "iki");
            EXPECT_EQ(codes(), (QStringList{"A1", "A2", "A3"}));
            EXPECT_TRUE(nameOf("XX").isEmpty());
            EXPECT_LT(took.elapsed(), 2500);
        }
    }
    EXPECT_FALSE(db->connectionLost());
    EXPECT_EQ(db->reconnections(), 0);
}

TEST_F(StatementReset, aConnectionTheServerClosedWhileIdleIsFoundBeforeAStatementRunAgainIsSent) {
    EXPECT_EQ(nameOf("A1"), "bir");
    db->exec(QStringLiteral("UPDATE resetprobe SET ADI = ? WHERE KODU = ?"),
             {QStringLiteral("bir"), QStringLiteral("A1")});
    QString stored = QStringLiteral("bir");
    for (int drop = 1; drop <= 3; ++drop) {
        const qlonglong id = db->scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        zitra::testing::testDatabase().execStatic(QStringLiteral("KILL CONNECTION %1").arg(id));
        // Kept statements, a read and a write, each run on the new connection once.
        EXPECT_EQ(nameOf("A1"), stored);
        stored = QStringLiteral("bir %1").arg(drop);
        db->exec(QStringLiteral("UPDATE resetprobe SET ADI = ? WHERE KODU = ?"),
                 {stored, QStringLiteral("A1")});
        EXPECT_EQ(nameOf("A1"), stored);
        EXPECT_EQ(db->reconnections(), drop);
        EXPECT_FALSE(db->connectionLost());
    }
}

// A query its owner keeps and runs again itself, as a listing's model does, after a run whose empty result it
// never read.
TEST_F(StatementReset, aQueryRunAgainAfterAnEmptyResultItNeverReadReadsTheNewRunsRows) {
    QSqlQuery query(db->handle());
    query.setForwardOnly(true);
    ASSERT_TRUE(query.prepare(QStringLiteral("SELECT ADI FROM resetprobe WHERE KODU = ?")));
    for (const char* code : {"XX", "A1", "XX", "XX", "A3"}) {
        SCOPED_TRACE(code);
        query.bindValue(0, QString::fromLatin1(code));
        QElapsedTimer took;
        took.start();
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        EXPECT_LT(took.elapsed(), 2500);
        if (qstrcmp(code, "XX") != 0) {
            ASSERT_TRUE(query.next());
            EXPECT_EQ(query.value(0).toString(), qstrcmp(code, "A1") == 0 ? "bir" : "üç");
        }
    }
}

// The shortcut reads the library's statements as the headers it was built with lay them out: any other
// version of the library, older or newer, may lay them out otherwise.
TEST(StatementResetGuards, theShortcutTakesOnlyTheClientLibraryItWasBuiltAgainst) {
    struct Case {
        unsigned long builtAgainst;
        unsigned long running;
        bool fits;
    };
    const std::vector<Case> cases{
        {30320, 30320, true},  {30320, 30321, false}, {30320, 30319, false},
        {30320, 30400, false}, {30320, 0, false},     {0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.builtAgainst << " / " << c.running);
        EXPECT_EQ(zitra::db::resetShortcutFitsClient(c.builtAgainst, c.running), c.fits);
    }
}

// The library this build runs with passes the checks: its own reset is found and its version is the one built
// against (a check that wrongly failed would send every reset to the server again).
TEST(StatementResetGuards, theChecksPassForTheClientLibraryOfThisBuild) {
    EXPECT_TRUE(zitra::db::resetShortcutOn());
}

}  // namespace
