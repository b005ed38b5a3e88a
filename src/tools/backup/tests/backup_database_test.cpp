/*
 * Runs database backup jobs against a real test server and checks the archive, the dump in it and
 * what a failure leaves in the target folder. The fixture supplies the connection, a fixed clock
 * and an empty target; each test points a job at a real or made-up database folder, calls
 * runBackupJob and reads the outcome. The last test needs no server and covers the decoding of
 * folder names alone.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "db/server_databases.h"
#include "testing/test_database.h"
#include "tools/backup/backup_job.h"
#include "tools/backup/backup_source.h"
#include "tools/backup/tests/backup_test_support.h"

namespace zitra::backup {
namespace {

using test::folderEntries;
using test::readArchive;

const QString kStamp = QStringLiteral("17-12-2026_03-00-00");

// The database the dump is loaded into; derived from the test database's name, so it sits beside
// the original on the same server.
QString restoredName() {
    return testing::testDatabaseName() + QStringLiteral("_geri");
}

// The checksum of every table of a database, by table name.
QMap<QString, QString> checksums(const QString& database) {
    db::Database& db = testing::testDatabase();
    QMap<QString, QString> sums;
    for (const QString& table : db::databaseTables(db, database)) {
        db::Query q = db.exec(QStringLiteral("CHECKSUM TABLE %1.%2")
                                  .arg(db::quoteIdentifier(database), db::quoteIdentifier(table)));
        // CHECKSUM TABLE answers with the table's name and then its checksum, hence column 1. A
        // missing row becomes "?" so that the table still counts in the comparison.
        sums.insert(table, q.next() ? q.value(1).toString() : QStringLiteral("?"));
    }
    return sums;
}

class DatabaseBackup : public ::testing::Test {
  protected:
    void SetUp() override {
        db::Database& db = testing::testDatabase();
        // The jobs name folders on disk, so the server's data directory must be readable from the
        // machine the tests run on.
        dataDirectory_ = db.scalar(QStringLiteral("SELECT @@datadir")).toString();
        // Dropped here as well as in TearDown, in case a run that was killed left it behind.
        db::dropDatabaseIfExists(db, restoredName());
        environment_.connection = [] { return testing::privateServer(); };
        // Five seconds after kStamp: the archive's name comes from the stamp passed in, not from
        // this clock.
        environment_.now = [] { return QDateTime(QDate(2026, 12, 17), QTime(3, 0, 5)); };
        target_ = dir_.filePath(QStringLiteral("yedek"));
        QDir().mkpath(target_);
    }
    void TearDown() override { db::dropDatabaseIfExists(testing::testDatabase(), restoredName()); }

    QString databaseFolder() const { return QDir(dataDirectory_).filePath(testing::testDatabaseName()); }

    QString dataDirectory_;
    QTemporaryDir dir_;
    QString target_;
    RunEnvironment environment_;
};

// Goes the whole way round: dump, archive, load into a second database, then compare table
// checksums. The rows inserted first put Turkish letters into the data, so a wrong character set
// on the way would show as a different checksum.
TEST_F(DatabaseBackup, aDatabasesFolderBecomesOneDumpThatLoadsUnderAnotherName) {
    db::Database& db = testing::testDatabase();
    db.exec(QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES ('001', 'LMN', 'Limon ş')"));
    db.exec(QStringLiteral("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES ('001', 3, 'Soğuk Hava')"));
    ASSERT_EQ(sourceKind(databaseFolder()), SourceKind::Database);

    const JobOutcome outcome = runBackupJob(BackupJob{databaseFolder(), target_, {}}, kStamp, environment_);
    ASSERT_TRUE(outcome.ok) << outcome.reason.toStdString();
    EXPECT_EQ(folderEntries(target_), QStringList{kStamp + QStringLiteral(".zip")});
    const QMap<QString, QByteArray> entries = readArchive(outcome.archive);
    const QString entry = QStringLiteral("DORVA/%1.sql").arg(testing::testDatabaseName());
    EXPECT_EQ(entries.keys(), (QStringList{"DORVA/", entry}));
    const QByteArray sql = entries.value(entry);
    // Either statement would tie the dump to the original database, and the load below would not
    // end up in the restored one.
    EXPECT_FALSE(sql.contains("CREATE DATABASE"));
    EXPECT_FALSE(sql.contains("\nUSE "));

    db.execStatic(QStringLiteral("CREATE DATABASE %1").arg(db::quoteIdentifier(restoredName())));
    test::loadDump(testing::privateServer(), restoredName(), sql);
    const QMap<QString, QString> original = checksums(testing::testDatabaseName());
    // Keeps the comparison below from passing on two empty maps.
    EXPECT_GT(original.size(), 10);
    EXPECT_EQ(checksums(restoredName()), original);
}

// The dumps hold the users' password hashes: they, the archive and the library's file on the archive's way
// are the owner's alone from their first byte on, and the folder keeps the mode its owner gave it.
TEST_F(DatabaseBackup, theDumpsAndTheArchiveAreTheOwnersAloneThroughoutTheRun) {
    test::UsualUmask umask;
    // Qt's flags take one hex digit each for owner, user, group and others, so 0x7775 is mode
    // 0775, the value expected again at the end.
    QFile::setPermissions(target_, QFileDevice::Permissions(0x7775));
    test::ModesDuringRun during;
    // Looks at the folder at progress calls, while the temporary files still exist; after the run
    // only the archive would be left to check.
    environment_.progress = during.watcher(target_);
    const JobOutcome outcome = runBackupJob(BackupJob{databaseFolder(), target_, {}}, kStamp, environment_);
    ASSERT_TRUE(outcome.ok) << outcome.reason.toStdString();
    ASSERT_FALSE(during.seen.isEmpty());
    // The dump, the archive's temporary and the library's file beside it.
    EXPECT_GE(during.seen.first().size(), 2);
    EXPECT_EQ(during.otherThan(0600), QStringList());
    EXPECT_EQ(test::entryModes(target_), (QMap<QString, mode_t>{{kStamp + QStringLiteral(".zip"), 0600}}));
    EXPECT_EQ(test::modeOf(target_), mode_t(0775));
}

// A second connection holds an open transaction with a new row and a changed one. The dump must
// neither wait for it nor contain its values.
TEST_F(DatabaseBackup, rowsNotCommittedYetNeitherHoldTheDumpUpNorGetIntoIt) {
    std::unique_ptr<db::Database> other = testing::openConnection(QStringLiteral("backup-writer"));
    other->execStatic(QStringLiteral("START TRANSACTION"));
    other->exec(QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES ('001', 'YARIM', 'Yazılıyor')"));
    other->exec(QStringLiteral("UPDATE sirket SET ADI = 'Değişiyor' WHERE SIRKOD = '001'"));

    QElapsedTimer timer;
    timer.start();
    const JobOutcome outcome = runBackupJob(BackupJob{databaseFolder(), target_, {}}, kStamp, environment_);
    // Before the assertions, since a failing ASSERT returns from the test and would leave the
    // ending of the transaction to the connection.
    other->execStatic(QStringLiteral("ROLLBACK"));
    ASSERT_TRUE(outcome.ok) << outcome.reason.toStdString();
    EXPECT_LT(timer.elapsed(), 60000);
    const QByteArray sql =
        readArchive(outcome.archive).value(QStringLiteral("DORVA/%1.sql").arg(testing::testDatabaseName()));
    EXPECT_FALSE(sql.contains("YARIM"));
    EXPECT_FALSE(sql.contains("Değişiyor"));
    // The row under change must be there with its committed name, not merely be left out.
    EXPECT_TRUE(sql.contains(QByteArray(testing::kCompanyName)));
}

// The made-up directory gives only the marks and the names; the rows come from the server, so
// empty files are enough.
TEST_F(DatabaseBackup, aDataDirectoryGivesOneDumpPerDatabaseButTheServersOwn) {
    // A data directory's shape, naming this test's database, the server's own and a folder with no db.opt.
    const QString fake = dir_.filePath(QStringLiteral("data"));
    test::writeFile(fake + QStringLiteral("/aria_log_control"), "");
    test::writeFile(fake + QStringLiteral("/ibdata1"), "pages");
    test::writeFile(fake + QStringLiteral("/mysql/db.opt"), "");
    test::writeFile(fake + QStringLiteral("/sys/db.opt"), "");
    test::writeFile(fake + QStringLiteral("/") + testing::testDatabaseName() + QStringLiteral("/db.opt"), "");
    test::writeFile(fake + QStringLiteral("/#innodb_temp/x"), "");
    ASSERT_EQ(sourceKind(fake), SourceKind::DataDirectory);

    const JobOutcome outcome = runBackupJob(BackupJob{fake, target_, {}}, kStamp, environment_);
    ASSERT_TRUE(outcome.ok) << outcome.reason.toStdString();
    EXPECT_EQ(readArchive(outcome.archive).keys(),
              (QStringList{"DORVA/", QStringLiteral("DORVA/%1.sql").arg(testing::testDatabaseName())}));
}

TEST_F(DatabaseBackup, aFailingDumpLeavesNoArchive) {
    // The `false` command writes nothing and exits with a failure status, standing for a dump
    // program that breaks.
    environment_.tools.dumpProgram = QStringLiteral("false");
    const JobOutcome outcome = runBackupJob(BackupJob{databaseFolder(), target_, {}}, kStamp, environment_);
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.reason.isEmpty());
    EXPECT_TRUE(folderEntries(target_).isEmpty());
}

TEST_F(DatabaseBackup, aDiskThatTakesNoMoreSaysSoAndLeavesNothing) {
    JobOutcome outcome;
    {
        // Lives in the inner block only, so the limit of 65536 bytes covers the run and not the
        // checks after it.
        test::FullDisk full(64 * 1024);
        outcome = runBackupJob(BackupJob{databaseFolder(), target_, {}}, kStamp, environment_);
    }
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.reason, "Döküm dosyası yazılamadı: diskte yer kalmadı");
    EXPECT_TRUE(folderEntries(target_).isEmpty());
}

// `db.opt` makes the folder a database by its mark, and the name is taken from the folder; the
// server is what turns it down.
TEST_F(DatabaseBackup, aDatabaseTheServerDoesNotHoldIsAFailure) {
    const QString fake = dir_.filePath(QStringLiteral("t_olmayan_veritabani"));
    test::writeFile(fake + QStringLiteral("/db.opt"), "");
    const JobOutcome outcome = runBackupJob(BackupJob{fake, target_, {}}, kStamp, environment_);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.reason, "Veritabanı sunucuda bulunamadı: t_olmayan_veritabani");
    EXPECT_TRUE(folderEntries(target_).isEmpty());
}

TEST(BackupSource, folderNamesAreTurnedBackIntoDatabaseNames) {
    EXPECT_EQ(databaseOfFolder(QStringLiteral("zit2026")), "zit2026");
    EXPECT_EQ(databaseOfFolder(QStringLiteral("my@002ddb")), "my-db");
    // "@0020" becomes a space, while the last "@" has no four characters after it and stays.
    EXPECT_EQ(databaseOfFolder(QStringLiteral("a@0020b@")), "a b@");
}

}  // namespace
}  // namespace zitra::backup
