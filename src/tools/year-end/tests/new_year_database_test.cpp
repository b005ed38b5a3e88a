/*
 * Runs createNewYearDatabase against the test server and compares the databases it leaves with the
 * ending year's database it copied. The suite fills that source once, and the tests must leave it
 * as it was, because they share it. Around each test the databases of the new year are dropped, so
 * a test starts without them and builds what it needs. The two tests about failing tools pass
 * shell scripts through db::CopyTools in place of the real programs, and the others run with the
 * default tools.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include "settings/server_settings.h"
#include "tools/year-end/new_year_database.h"
#include "tools/year-end/tests/year_end_test_support.h"

namespace zitra::year_end {
namespace {

using test::insertRow;

// SetUp and TearDown drop the databases of this year, so it must stay a year whose data nobody
// wants to keep on the test server.
constexpr int kNewDatabaseYear = 2921;

// The settings handed to the step for its tools. The password test reads the same settings to know
// which password to look for.
db::ConnectionSettings connection() {
    db::ConnectionSettings c = testing::privateServer();
    c.database = testing::testDatabaseName();
    return c;
}

// findDatabase gives back an empty string when the server has no such database, and that is what
// absence means in these tests.
bool exists(const QString& name) {
    return !db::findDatabase(testing::testDatabase(), name).isEmpty();
}

// The rows of a table as one checksum, to tell two copies apart.
QString checksum(const QString& database, const QString& table) {
    // CHECKSUM TABLE answers with one row, the table's name and then its checksum, so the value
    // wanted is in column 1.
    db::Query q =
        testing::testDatabase().exec(QStringLiteral("CHECKSUM TABLE %1.%2")
                                         .arg(db::quoteIdentifier(database), db::quoteIdentifier(table)));
    return q.next() ? q.value(1).toString() : QString();
}

int count(const QString& database, const QString& table) {
    return testing::testDatabase()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1.%2")
                    .arg(db::quoteIdentifier(database), db::quoteIdentifier(table)))
        .toInt();
}

// A client tool that stands in for the real one: it writes `body` as a shell script.
QString fakeTool(const QTemporaryDir& dir, const QString& name, const QByteArray& body) {
    // The script lives in the caller's temporary directory and goes away with it, so that
    // directory must outlive the run of the tool.
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n" + body);
    // The file has to be closed before the step starts it: Linux refuses to execute a file that is
    // still open for writing.
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// Shares one filled source database between the tests, while the lists of reported tables and
// percentages start empty for each test, since googletest builds a new fixture object for each
// one.
class NewYearDatabase : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // A year of documents and master data in the ending year's database.
        const QString current = testing::testDatabaseName();
        auto table = [&](const char* t) {
            return db::quoteIdentifier(current) + '.' + db::quoteIdentifier(t);
        };
        // The 12.5 on hand is the committed value. The first test looks for it in both copies
        // while another connection holds an uncommitted 99.
        insertRow(table("stok"), {{"SIRKOD", "001"}, {"KODU", "A"}, {"ADI", "Limon"}, {"MEVCUT", 12.5}});
        insertRow(table("ambar"), {{"SIRKOD", "001"}, {"KODU", 0}, {"ADI", "MERKEZ"}});
        insertRow(table("stkfis"), {{"SIRKOD", "001"}, {"FISTUR", 20}, {"FISNO", 1}});
        insertRow(table("stkdet"),
                  {{"SIRKOD", "001"}, {"FISTUR", 20}, {"FISNO", 1}, {"SIRA", 1}, {"MALKODU", "A"}});
        insertRow(table("carihareket"), {{"SIRKOD", "001"}, {"FIRKOD", 1}, {"BORC", 10}});
        insertRow(table("mustericekdetay"), {{"SIRKOD", "001"}, {"FISTUR", 27}, {"FISNO", 1}, {"TIP", "B"}});
        insertRow(table("firma"), {{"SIRKOD", "001"}, {"FIRKOD", 1}, {"FIRMAADI", "Alıcı"}});
    }

    // Dropping before the test as well as after it clears what an earlier run left when it was
    // killed before its TearDown.
    void SetUp() override { test::dropYear(kNewDatabaseYear); }
    void TearDown() override { test::dropYear(kNewDatabaseYear); }

    // An (empty) untouched copy already there, so that a test about the new year makes one copy, not two.
    static void untouchedCopyMadeBefore() {
        testing::testDatabase().execStatic(
            QStringLiteral("CREATE DATABASE %1")
                .arg(db::quoteIdentifier(untouchedCopyName(kNewDatabaseYear).toLower())));
    }

    // Runs the step once and notes what it reports. A second call in the same test appends to the
    // same lists, so a check on the first run's progress has to come before the second call.
    StepResult create(const db::CopyTools& tools = {}) {
        StepProgress progress;
        progress.phase = [this](const QString& table) {
            // A phase can be reported with an empty table name, and such a report is not counted
            // as a table.
            if (!table.isEmpty())
                tables_ << table;
        };
        progress.percent = [this](int p) { percents_ << p; };
        return createNewYearDatabase(testing::testDatabase(), connection(), testing::testDatabaseName(),
                                     kNewDatabaseYear, progress, tools);
    }

    QStringList tables_;
    QList<int> percents_;
};

// Each press copies the whole database twice, so one press shows what a press makes: the new year, the
// untouched copy, a document another user has not committed kept out of both without holding the copy up, and
// a second press refused without touching either.
TEST_F(NewYearDatabase, theNewYearStartsWithoutDocumentsTheCopyKeepsEverythingAndASecondPressChangesNothing) {
    // A transaction belongs to its connection, so the unsaved changes need a second one. It stays
    // open during the whole of create().
    auto other = testing::openConnection(QStringLiteral("second-user"));
    other->execStatic(QStringLiteral("START TRANSACTION"));
    other->exec(
        QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES ('001', 'YARIM', 'Kaydedilmedi')"));
    other->exec(QStringLiteral("UPDATE stok SET MEVCUT = 99 WHERE SIRKOD = '001' AND KODU = 'A'"));
    const StepResult result = create();
    // Taking the changes back leaves the source as SetUpTestSuite wrote it, both for the checksums
    // below and for the tests that follow.
    other->execStatic(QStringLiteral("ROLLBACK"));
    EXPECT_FALSE(result.refused);
    EXPECT_EQ(result.message, "Yeni tablolar oluşturuldu.");
    EXPECT_TRUE(result.warnings.isEmpty());

    const QString current = testing::testDatabaseName();
    // From here on the names are those findDatabase returned, and the assertions stop the test
    // before an empty one could end up in a statement.
    const QString next = db::findDatabase(testing::testDatabase(), newYearDatabaseName(kNewDatabaseYear));
    const QString copy = db::findDatabase(testing::testDatabase(), untouchedCopyName(kNewDatabaseYear));
    ASSERT_FALSE(next.isEmpty());
    ASSERT_FALSE(copy.isEmpty());
    // The year is loaded under a working name first, and after a successful run no database of
    // that name may remain.
    EXPECT_FALSE(exists(db::loadingDatabaseName(newYearDatabaseName(kNewDatabaseYear))));

    const QStringList tables = db::databaseTables(testing::testDatabase(), current);
    EXPECT_EQ(db::databaseTables(testing::testDatabase(), next), tables);
    EXPECT_EQ(db::databaseTables(testing::testDatabase(), copy), tables);
    // Both sides are lowered before they are compared, so the case in which a table name is
    // written does not decide whether the table counts as emptied.
    QStringList emptied;
    for (const QString& t : tablesStartedEmpty()) emptied << t.toLower();
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        // The untouched copy must match the source in every table, while the new year must match
        // it in those outside tablesStartedEmpty() and hold no rows in the rest.
        EXPECT_EQ(checksum(copy, table), checksum(current, table));
        if (emptied.contains(table.toLower()))
            EXPECT_EQ(count(next, table), 0);
        else
            EXPECT_EQ(checksum(next, table), checksum(current, table));
    }
    EXPECT_EQ(count(next, "stok"), 1);
    EXPECT_EQ(count(copy, "stkdet"), 1);
    EXPECT_EQ(count(copy, "mustericekdetay"), 1);
    for (const QString& name : {next, copy}) {
        const auto cards = testing::testDatabase().rows(
            QStringLiteral("SELECT KODU, MEVCUT FROM %1.stok ORDER BY KODU").arg(db::quoteIdentifier(name)));
        // A second row would be the uncommitted card YARIM, and a MEVCUT of 99 would be the
        // uncommitted update.
        ASSERT_EQ(cards.size(), 1u) << name.toStdString();
        EXPECT_EQ(cards[0]["MEVCUT"].toDouble(), 12.5);
    }

    // The gauge and the phase text followed the tables as they were loaded.
    EXPECT_TRUE(tables_.contains("stok"));
    EXPECT_EQ(percents_.last(), 100);

    // This line marks the new year as already in use. If the second press loaded the year again,
    // stkdet would be emptied and the count of 1 below would fail.
    insertRow(db::quoteIdentifier(next) + ".`stkdet`", {{"SIRKOD", "001"}, {"FISTUR", 219}, {"FISNO", 1}});
    const StepResult again = create();
    EXPECT_TRUE(again.refused);
    // The existing copy is reported as a warning and the existing year as the message, so a press
    // that finds both reports both.
    EXPECT_EQ(again.warnings,
              QStringList{QStringLiteral("%1 Yılı veritabanı yedeği zaten mevcut!").arg(kNewDatabaseYear)});
    EXPECT_EQ(again.message, QStringLiteral("%1 Yılı veritabanı zaten mevcut!").arg(kNewDatabaseYear));
    EXPECT_EQ(count(next, "stkdet"), 1);
    EXPECT_EQ(count(copy, "stkdet"), 1);
}

TEST_F(NewYearDatabase, anExistingUntouchedCopyIsKeptAndALoadLeftByAKilledRunIsDropped) {
    // Sets up what a killed run leaves behind: the working database with a table in it that the
    // source does not have.
    const QString work = db::loadingDatabaseName(newYearDatabaseName(kNewDatabaseYear)).toLower();
    testing::testDatabase().execStatic(QStringLiteral("CREATE DATABASE %1").arg(db::quoteIdentifier(work)));
    testing::testDatabase().execStatic(
        QStringLiteral("CREATE TABLE %1.`yarim` (x INT)").arg(db::quoteIdentifier(work)));
    untouchedCopyMadeBefore();
    const StepResult result = create();
    EXPECT_EQ(result.warnings,
              QStringList{QStringLiteral("%1 Yılı veritabanı yedeği zaten mevcut!").arg(kNewDatabaseYear)});
    EXPECT_EQ(result.message, "Yeni tablolar oluşturuldu.");
    // The copy made beforehand had no tables. Finding it still empty shows that the step left it
    // alone and did not fill it.
    EXPECT_TRUE(
        db::databaseTables(testing::testDatabase(), untouchedCopyName(kNewDatabaseYear).toLower()).isEmpty());
    EXPECT_TRUE(exists(newYearDatabaseName(kNewDatabaseYear)));
    EXPECT_FALSE(exists(work));
    // The leftover table must not come along into the finished year, which it would if the load
    // went on in the old working database.
    EXPECT_FALSE(db::databaseTables(testing::testDatabase(), newYearDatabaseName(kNewDatabaseYear).toLower())
                     .contains("yarim"));
}

TEST_F(NewYearDatabase, aClientFailingHalfwayLeavesNoDatabaseAndShowsItsError) {
    QTemporaryDir dir;
    db::CopyTools tools;
    tools.clientProgram =
        fakeTool(dir, "mariadb",
                 "head -c 20000 > /dev/null\n"
                 "echo 'ERROR 2013 (HY000) at line 57: Lost connection to server during query' >&2\n"
                 "exit 1\n");
    try {
        create(tools);
        FAIL() << "the failing client was not reported";
    } catch (const db::DbError& error) {
        // The exception carries the client's own error line, without its line break and with
        // nothing added.
        EXPECT_EQ(error.message(), "ERROR 2013 (HY000) at line 57: Lost connection to server during query");
    }
    // Neither the two finished names nor their two working names may be left on the server after
    // the failure.
    for (const QString& name : {newYearDatabaseName(kNewDatabaseYear), untouchedCopyName(kNewDatabaseYear),
                                db::loadingDatabaseName(newYearDatabaseName(kNewDatabaseYear)),
                                db::loadingDatabaseName(untouchedCopyName(kNewDatabaseYear))})
        EXPECT_FALSE(exists(name)) << name.toStdString();
}

TEST_F(NewYearDatabase, thePasswordReachesTheToolsOnlyThroughAnOwnerOnlyFile) {
    QTemporaryDir dir;
    db::CopyTools tools;
    // The stand-in notes its arguments and the option file it was given, then fails.
    tools.dumpProgram = fakeTool(dir, "mariadb-dump",
                                 "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\n"
                                 "file=${1#--defaults-file=}\n"
                                 "stat -c %a \"$file\" > \"$(dirname \"$0\")/mode\"\n"
                                 "echo \"$file\" > \"$(dirname \"$0\")/path\"\n"
                                 "cat \"$file\" > \"$(dirname \"$0\")/options\"\n"
                                 "echo 'dump refused' >&2\n"
                                 "exit 2\n");
    EXPECT_THROW(create(tools), db::DbError);

    auto read = [&](const char* name) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).trimmed();
    };
    const QString password = connection().password;
    // Every string contains the empty string, so with an empty password the checks below would say
    // nothing about where it went.
    ASSERT_FALSE(password.isEmpty());
    const QStringList args = read("args").split('\n');
    ASSERT_FALSE(args.isEmpty());
    // The MariaDB programs accept --defaults-file only as their first argument.
    EXPECT_TRUE(args.first().startsWith("--defaults-file="));
    EXPECT_FALSE(read("args").contains(password));
    // This option makes the dump read InnoDB tables from one snapshot, so that it neither sees nor
    // waits for another user's open changes to rows.
    EXPECT_TRUE(args.contains("--single-transaction"));
    // Without it the client programs use the local socket when the host is localhost, and ignore
    // the port.
    EXPECT_TRUE(args.contains("--protocol=TCP"));
    // Mode 600 lets the owner read and write the file and gives group and others nothing.
    EXPECT_EQ(read("mode"), "600");
    EXPECT_TRUE(read("options").contains(password));
    EXPECT_FALSE(QFileInfo::exists(read("path")));
}

}  // namespace
}  // namespace zitra::year_end
