/*
 * Checks how the rows of CHECK, REPAIR and OPTIMIZE become a verdict and a list of text lines, and
 * how the repair window shows that verdict. The MaintenanceReading tests hand made-up rows
 * straight to summarise() and need no server. The Maintenance fixture builds a scratch database
 * and calls runMaintenance() over a connection of its own. RepairWindowTest builds on that
 * fixture: it points the settings at the scratch database, presses the button and reads the
 * messages from the prompter.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>

#include "db/server_databases.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "tools/repair/repair_window.h"
#include "tools/repair/table_maintenance.h"

namespace zitra::repair {
namespace {

// Builds the row a server would return, with the table qualified by its database: row("stok", ...)
// carries "zit2026.stok". The expectations below use the bare "stok", so summarise() has to take
// the prefix off.
MaintenanceRow row(const char* table, const char* op, const char* type, const char* text) {
    return {QStringLiteral("zit2026.") + QString::fromUtf8(table), QString::fromLatin1(op),
            QString::fromLatin1(type), QString::fromUtf8(text)};
}

// What InnoDB answers to OPTIMIZE before its real status. It is fed in so the tests can show it
// neither reaches the lines nor makes a table fail.
const char* kInnoNote = "Table does not support optimize, doing recreate + analyze instead";

// The three row lists and `repaired`, the tables a repair was run on, go into summarise();
// `failing` and `lines` are what must come out.
struct ReadingCase {
    const char* name;
    std::vector<MaintenanceRow> check;
    std::vector<MaintenanceRow> repair;
    std::vector<MaintenanceRow> optimise;
    QStringList repaired;
    QStringList failing;
    // Input rows of all three steps less the kInnoNote rows: "allOk" has 2 check and 4 optimize
    // rows, 2 of them notes, which leaves 4.
    int lines;
};

TEST(MaintenanceReading, onlyTablesLeftOkPassAndTheyAreNamed) {
    // The cases fix which message decides. A warning fails a table even when its check ends in OK,
    // and an OK from optimize does not clear a bad check ("aCorruptInnoDbTableStaysBad"). A repair
    // that ends in OK does clear it, while after a failed repair the OK from optimize changes
    // nothing.
    const std::vector<ReadingCase> cases{
        {"allOk",
         {row("stok", "check", "status", "OK"), row("order", "check", "status", "OK")},
         {},
         {row("stok", "optimize", "note", kInnoNote), row("stok", "optimize", "status", "OK"),
          row("order", "optimize", "note", kInnoNote), row("order", "optimize", "status", "OK")},
         {},
         {},
         4},
        {"aWarning",
         {row("stok", "check", "warning", "Size of datafile is: 12 Should be: 24"),
          row("stok", "check", "status", "OK"), row("cari", "check", "status", "OK")},
         {},
         {row("stok", "optimize", "status", "OK"), row("cari", "optimize", "status", "OK")},
         {},
         {"stok"},
         5},
        {"anError",
         {row("cari", "check", "error", "Table 'zit2026.cari' doesn't exist")},
         {},
         {row("cari", "optimize", "error", "Table 'zit2026.cari' doesn't exist"),
          row("cari", "optimize", "status", "Operation failed")},
         {},
         {"cari"},
         3},
        {"aCorruptInnoDbTableStaysBad",
         {row("stok", "check", "error", "Corrupt"), row("ambar", "check", "status", "OK")},
         {},
         {row("stok", "optimize", "note", kInnoNote), row("stok", "optimize", "status", "OK"),
          row("ambar", "optimize", "status", "OK")},
         {},
         {"stok"},
         4},
        {"aCrashedAriaTableMendedByTheRepair",
         {row("log", "check", "warning", "Table is marked as crashed"),
          row("log", "check", "status", "Corrupt")},
         {row("log", "repair", "status", "OK")},
         {row("log", "optimize", "status", "Table is already up to date")},
         {"log"},
         {},
         4},
        {"aRepairThatEndsOk",
         {row("log", "check", "error", "Found 3 deleted space"), row("log", "check", "status", "Corrupt")},
         {row("log", "repair", "status", "OK")},
         {row("log", "optimize", "status", "OK")},
         {"log"},
         {},
         4},
        {"aRepairThatFails",
         {row("log", "check", "status", "Corrupt")},
         {row("log", "repair", "error", "Couldn't repair table"),
          row("log", "repair", "status", "Operation failed")},
         {row("log", "optimize", "status", "OK")},
         {"log"},
         {"log"},
         4},
    };
    for (const ReadingCase& c : cases) {
        const MaintenanceResult result = summarise(c.check, c.repair, c.optimise, c.repaired);
        EXPECT_EQ(result.failing, c.failing) << c.name;
        // ok() has to agree with the list for every case here; a database without tables is the
        // exception, tested further down.
        EXPECT_EQ(result.ok(), c.failing.isEmpty()) << c.name;
        EXPECT_EQ(result.lines.size(), c.lines) << c.name << ": " << result.lines.join(" | ").toStdString();
        // The count alone could be right with the wrong line dropped, so the note's own words are
        // looked for too.
        for (const QString& line : result.lines) EXPECT_FALSE(line.contains("doing recreate")) << c.name;
    }
}

// Pins the exact format, two spaces between table, step and type. The server test below filters on
// that same spacing, so a change of format must be made in both.
TEST(MaintenanceReading, aLineNamesTheTableTheStepAndTheMessage) {
    const MaintenanceResult result = summarise({row("order", "check", "status", "OK")}, {}, {}, {});
    EXPECT_EQ(result.lines, QStringList{"order  check  status: OK"});
}

// A scratch database of a few tables, one named like a keyword and one of an engine that can repair.
class Maintenance : public ::testing::Test {
  protected:
    // The drop comes first because a run that was killed never reached TearDown, and CREATE
    // DATABASE would fail on what it left. Every table is qualified with the scratch name, so the
    // statements do not depend on the current database of the shared connection.
    void SetUp() override {
        db::Database& db = testing::testDatabase();
        db::dropDatabaseIfExists(db, scratch());
        db.execStatic(QStringLiteral("CREATE DATABASE %1").arg(db::quoteIdentifier(scratch())));
        const QString q = db::quoteIdentifier(scratch());
        // Both `order` and `select` are reserved words: a maintenance statement that forgot to
        // quote the table name would be a syntax error here.
        db.execStatic(QStringLiteral("CREATE TABLE %1.`order` (`id` INT PRIMARY KEY, `select` VARCHAR(10)) "
                                     "ENGINE=InnoDB")
                          .arg(q));
        db.execStatic(
            QStringLiteral("CREATE TABLE %1.`stok` (`KODU` VARCHAR(20) PRIMARY KEY) ENGINE=InnoDB").arg(q));
        // Aria is a MariaDB engine that supports REPAIR TABLE, which InnoDB does not, so the tests
        // need a MariaDB server.
        db.execStatic(QStringLiteral("CREATE TABLE %1.`gunluk` (`satir` INT) ENGINE=Aria").arg(q));
        // Two rows to count again after the table has been optimised.
        db.exec(QStringLiteral("INSERT INTO %1.`order` VALUES (1, 'a'), (2, 'b')").arg(q));
    }
    void TearDown() override { db::dropDatabaseIfExists(testing::testDatabase(), scratch()); }

    // Derived from the test database's name, so runs with different test databases do not drop
    // each other's tables.
    static QString scratch() { return testing::testDatabaseName() + QStringLiteral("_bakim"); }
    // A second connection whose current database is the scratch one. The caller owns it, and as a
    // local of the test body it is gone before TearDown drops the database.
    std::unique_ptr<db::Database> connect() {
        db::ConnectionSettings c = testing::privateServer();
        c.database = scratch();
        return std::make_unique<db::Database>(c, QStringLiteral("maintenance"));
    }
};

TEST_F(Maintenance, everyBaseTableIsCheckedAndOptimisedWhateverItsName) {
    std::unique_ptr<db::Database> db = connect();
    const MaintenanceResult result = runMaintenance(*db, scratch());
    EXPECT_TRUE(result.ok()) << result.failing.join(", ").toStdString() << "\n"
                             << result.lines.join("\n").toStdString();
    for (const char* table : {"order", "stok", "gunluk"}) {
        // Exactly one status line for each pair, 3 tables by 2 steps, so a table left out fails as
        // surely as one handled twice.
        for (const char* step : {"check", "optimize"})
            EXPECT_TRUE(result.lines.filter(QStringLiteral("%1  %2  status").arg(table, step)).size() == 1)
                << table << " " << step << "\n"
                << result.lines.join("\n").toStdString();
    }
    // OPTIMIZE recreates an InnoDB table, so the rows are counted to show that they came through.
    // The bare name works because this connection's current database is the scratch one.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM `order`")).toInt(), 2);
}

// No tables is a third outcome beside pass and fail: ok() is false although no table failed, so a
// caller has to look at noTables to tell the two apart.
TEST_F(Maintenance, anEmptyDatabaseRunsNothing) {
    db::Database& server = testing::testDatabase();
    const QString q = db::quoteIdentifier(scratch());
    for (const char* table : {"order", "stok", "gunluk"})
        server.execStatic(QStringLiteral("DROP TABLE %1.`%2`").arg(q, QString::fromLatin1(table)));
    std::unique_ptr<db::Database> db = connect();
    const MaintenanceResult result = runMaintenance(*db, scratch());
    EXPECT_TRUE(result.noTables);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.lines.isEmpty());
}

class RepairWindowTest : public Maintenance {
  protected:
    // The base SetUp must run first, since it creates the database that the settings name here.
    void SetUp() override {
        Maintenance::SetUp();
        const db::ConnectionSettings server = testing::privateServer();
        ctx_.serverSettings.databasename = scratch();
        ctx_.serverSettings.username = server.user;
        ctx_.serverSettings.password = server.password;
        ctx_.serverSettings.Host_IP = server.host;
        ctx_.serverSettings.serverport = QString::number(server.port);
        ctx_.context.setDatabase(&testing::testDatabase());
        window_ = std::make_unique<RepairWindow>(ctx_.context);
        window_->show();
    }
    // The spy is made before the click so the signal cannot be missed. The button must be disabled
    // right after the click and enabled again once finished() has arrived, within 120000 ms, or
    // two minutes. A failed ASSERT leaves only this helper; the calling test goes on.
    void runAndWait() {
        QSignalSpy finished(window_.get(), &RepairWindow::finished);
        testing::click(window_.get(), QStringLiteral("dxButton1"));
        EXPECT_FALSE(testing::widget<QPushButton>(window_.get(), QStringLiteral("dxButton1"))->isEnabled());
        ASSERT_TRUE(finished.wait(120000));
        EXPECT_TRUE(testing::widget<QPushButton>(window_.get(), QStringLiteral("dxButton1"))->isEnabled());
    }
    QString box() {
        return testing::widget<QTextEdit>(window_.get(), QStringLiteral("RichEdit1"))->toPlainText();
    }

    testing::TestContext ctx_;
    // Declared after ctx_, so the window is destroyed before the context it was built with.
    std::unique_ptr<RepairWindow> window_;
};

TEST_F(RepairWindowTest, aHealthyDatabaseGivesTheSuccessMessage) {
    EXPECT_EQ(window_->windowTitle(), "Dorvantek  Database Bakım Onarım-Yedekleme ");
    runAndWait();
    EXPECT_EQ(ctx_.prompter.messageTexts(), QStringList{"Bakım işlemi başarıyla tamamlandı."});
    // The box stays empty on success; the message is all the user gets.
    EXPECT_TRUE(box().isEmpty());
}

// Qt widgets inherit their parent's font, so a button inside a bold, underlined group would look
// the same unless its own font were set.
TEST_F(RepairWindowTest, theGroupCaptionIsBoldAndUnderlinedAndTheButtonIsNot) {
    const auto* group = testing::widget<QGroupBox>(window_.get(), QStringLiteral("cxGroupBox1"));
    EXPECT_TRUE(group->title().startsWith("Bakım  Onarım  [Programın  hata"));
    EXPECT_TRUE(group->font().bold());
    EXPECT_TRUE(group->font().underline());
    const auto* start = testing::widget<QPushButton>(window_.get(), QStringLiteral("dxButton1"));
    EXPECT_FALSE(start->font().bold());
    EXPECT_FALSE(start->font().underline());
}

// These names belong to the whole process, so they stay set for tests that run later in the same
// program.
TEST(RepairProgram, isTitledAsItsWindow) {
    nameRepairProgram();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Dorvantek  Database Bakım Onarım-Yedekleme ");
    EXPECT_EQ(QCoreApplication::applicationName(), "DorvaBakim");
}

TEST_F(RepairWindowTest, anEmptyDatabaseIsToldAndNothingRuns) {
    const QString q = db::quoteIdentifier(scratch());
    // The tables go after the window is already shown, so the test passes only if they are looked
    // up at the press.
    for (const char* table : {"order", "stok", "gunluk"})
        testing::testDatabase().execStatic(
            QStringLiteral("DROP TABLE %1.`%2`").arg(q, QString::fromLatin1(table)));
    runAndWait();
    EXPECT_EQ(ctx_.prompter.messageTexts(),
              QStringList{"Veritabanında tablo bulunamadı; bakım yapılacak bir tablo yok."});
}

// Started while the server was down: the button says to start the program again once the server runs, and
// nothing runs.
TEST_F(RepairWindowTest, startedWithoutAConnectionTheButtonSaysToStartAgainOnceTheServerRuns) {
    // A null database stands for a start without a server. The click is made directly, as
    // runAndWait() would wait for a run that never starts.
    ctx_.context.setDatabase(nullptr);
    testing::click(window_.get(), QStringLiteral("dxButton1"));
    EXPECT_EQ(
        ctx_.prompter.messageTexts(),
        QStringList{"Program açılırken veritabanı sunucusuna bağlanılamadı. Sunucu çalışır duruma gelince "
                    "programı yeniden başlatın."});
    EXPECT_TRUE(testing::widget<QPushButton>(window_.get(), QStringLiteral("dxButton1"))->isEnabled());
    EXPECT_TRUE(box().isEmpty());
}

TEST_F(RepairWindowTest, aDatabaseTheServerDoesNotHoldIsAnError) {
    // Changed after the window was built: the name in the message shows that the settings are read
    // at the press. The error must still end in finished(), or runAndWait() would time out.
    ctx_.serverSettings.databasename = QStringLiteral("t_olmayan_bakim");
    runAndWait();
    EXPECT_EQ(ctx_.prompter.messageTexts(), QStringList{"Veritabanı bulunamadı: t_olmayan_bakim"});
}

}  // namespace
}  // namespace zitra::repair
