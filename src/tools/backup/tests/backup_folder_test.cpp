/*
 * Runs whole backup jobs through runBackupJob on a small folder tree and checks the outcome, the
 * entries of the archive and what remains in the target folder. The fixture builds the tree and
 * pins the clock, and its tests pass the name stamp themselves, so archive names and outcome lines
 * compare as exact text. A test that needs a special condition, such as a full disk or a file
 * without read rights, sets it up after the tree exists and before the job starts. The last test
 * drives ZipArchive directly, with a cancel flag.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTemporaryDir>

#include "tools/backup/backup_job.h"
#include "tools/backup/tests/backup_test_support.h"
#include "tools/backup/zip_archive.h"

namespace zitra::backup {
namespace {

using test::folderEntries;
using test::readArchive;
using test::writeFile;

// Differs on purpose from the fixture's clock, 14:31:02: the archive's name must come from this
// stamp and the time in the outcome line from environment_.now, so mixing the two up fails a test.
const QString kFolderStamp = QStringLiteral("05-01-2010_14-30-07");

// The members are rebuilt for each test, so a test may change the tree, the modes or environment_
// without affecting the next one.
class FolderBackup : public ::testing::Test {
  protected:
    void SetUp() override {
        source_ = root_.filePath(QStringLiteral("Muhasebe Verileri"));
        target_ = root_.filePath(QStringLiteral("yedek"));
        QDir().mkpath(target_);
        writeFile(source_ + QStringLiteral("/fatura.txt"), "fatura satırı\n");
        writeFile(source_ + QStringLiteral("/.gizli"), "hidden");
        // The non-ASCII name checks that entry names survive as UTF-8, and the parent folder "alt"
        // is created by writeFile.
        writeFile(source_ + QStringLiteral("/alt/İçerik.bin"), QByteArray(70000, '\x7f'));
        // An empty folder has no file to carry its path, so it reaches the archive only through an
        // entry of its own.
        QDir().mkpath(source_ + QStringLiteral("/bos"));
        writeFile(root_.filePath(QStringLiteral("outside.txt")), "not to be followed");
        // The link leads out of the source. Neither link.txt nor the text behind it may turn up in
        // the archive, which the exact key list in the first test enforces.
        QFile::link(root_.filePath(QStringLiteral("outside.txt")), source_ + QStringLiteral("/link.txt"));
        environment_.now = [] { return QDateTime(QDate(2010, 1, 5), QTime(14, 31, 2)); };
    }

    BackupJob job(const QString& source, const QString& target) const {
        return BackupJob{source, target, {"14:30", "", "", ""}};
    }

    QTemporaryDir root_;
    QString source_;
    QString target_;
    RunEnvironment environment_;
};

// readArchive returns a QMap, so the keys come out sorted whatever order the entries were written
// in. Folder entries end in a slash, and "bos/" shows that the empty folder is kept.
TEST_F(FolderBackup, theArchiveHoldsTheFoldersFilesUnderItsNameAndNothingElse) {
    const JobOutcome outcome = runBackupJob(job(source_, target_), kFolderStamp, environment_);
    ASSERT_TRUE(outcome.ok) << outcome.reason.toStdString();
    EXPECT_EQ(outcome.archive, QDir(target_).filePath(kFolderStamp + QStringLiteral(".zip")));
    // folderEntries lists hidden names too, so a working file left beside the archive would fail
    // this.
    EXPECT_EQ(folderEntries(target_), QStringList{kFolderStamp + QStringLiteral(".zip")});
    const QMap<QString, QByteArray> entries = readArchive(outcome.archive);
    EXPECT_EQ(entries.keys(),
              (QStringList{"DORVA/", "DORVA/Muhasebe Verileri/", "DORVA/Muhasebe Verileri/.gizli",
                           "DORVA/Muhasebe Verileri/alt/", "DORVA/Muhasebe Verileri/alt/İçerik.bin",
                           "DORVA/Muhasebe Verileri/bos/", "DORVA/Muhasebe Verileri/fatura.txt"}));
    EXPECT_EQ(entries.value("DORVA/Muhasebe Verileri/fatura.txt"), QByteArray("fatura satırı\n"));
    EXPECT_EQ(entries.value("DORVA/Muhasebe Verileri/alt/İçerik.bin"), QByteArray(70000, '\x7f'));
    EXPECT_EQ(entries.value("DORVA/Muhasebe Verileri/.gizli"), QByteArray("hidden"));
    EXPECT_EQ(outcomeLine(job(source_, target_), outcome),
              "05.01.2010 14:31:02 TARIHİNDE EN SON  " + source_ + " İSİMLİ KLASÖR YEDEK ALINDI");
}

// Equal neighbouring steps are allowed, because is_sorted only refuses a value smaller than the
// one before it. The last report must be 1.0, not merely close to the end.
TEST_F(FolderBackup, theProgressFollowsTheArchiveToTheEnd) {
    QList<double> steps;
    environment_.progress = [&](double done) { steps << done; };
    ASSERT_TRUE(runBackupJob(job(source_, target_), kFolderStamp, environment_).ok);
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_DOUBLE_EQ(steps.last(), 1.0);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
}

// The archive holds everything of its source: neither it nor any file written on its way is readable by
// another account, from its first byte on, while the folder keeps the mode its owner gave it.
TEST_F(FolderBackup, theArchiveAndEveryFileOnItsWayAreTheOwnersAlone) {
    // With umask 022 a file created with the usual 0666 ends up as 0644, so a file whose mode the
    // backup does not set itself is caught.
    test::UsualUmask umask;
    // QFileDevice::Permissions has one hex digit each for owner, user, group and others, so 0x7755
    // is the Unix mode 0755 checked at the end.
    QFile::setPermissions(target_, QFileDevice::Permissions(0x7755));
    test::ModesDuringRun during;
    // The watcher keeps a pointer to `during`, which therefore has to stay alive and in place for
    // the whole run.
    environment_.progress = during.watcher(target_);
    const JobOutcome outcome = runBackupJob(job(source_, target_), kFolderStamp, environment_);
    ASSERT_TRUE(outcome.ok) << outcome.reason.toStdString();
    // Without this check the next one could pass on nothing: otherThan returns an empty list when
    // no entry was ever seen.
    EXPECT_GT(during.entriesSeen(), 0) << "the archive's files were seen on their way";
    EXPECT_EQ(during.otherThan(0600), QStringList());
    EXPECT_EQ(test::entryModes(target_),
              (QMap<QString, mode_t>{{kFolderStamp + QStringLiteral(".zip"), 0600}}));
    EXPECT_EQ(test::modeOf(target_), mode_t(0755));
}

TEST_F(FolderBackup, aDiskThatTakesNoMoreOfTheArchiveSaysSoAndLeavesNothing) {
    // Bytes that do not compress, so that the archive outgrows the disk.
    QByteArray noise(300000, '\0');
    // Only the low eight bits of each 32-bit random number are kept, one number per byte.
    for (char& byte : noise) byte = char(QRandomGenerator::global()->generate());
    // Has to be written before FullDisk exists: the limit applies to the whole process, and this
    // file of 300000 bytes is itself larger than the 102400 allowed.
    writeFile(source_ + QStringLiteral("/alt/karisik.bin"), noise);
    JobOutcome outcome;
    {
        // The inner block lifts the limit before the checks run, and outcome is declared outside
        // it so that it outlives the limit.
        test::FullDisk full(100 * 1024);
        outcome = runBackupJob(job(source_, target_), kFolderStamp, environment_);
    }
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.reason, "Arşiv yazılamadı: diskte yer kalmadı");
    EXPECT_TRUE(folderEntries(target_).isEmpty());
}

// Both jobs get the same stamp, so their names collide: the first archive takes "<stamp>.zip" and
// the second must step aside to "<stamp>_2.zip" instead of overwriting it.
TEST_F(FolderBackup, twoJobsOfOneRunIntoOneFolderKeepBothArchives) {
    const QString second = root_.filePath(QStringLiteral("ikinci"));
    writeFile(second + QStringLiteral("/a.txt"), "a");
    const JobOutcome first = runBackupJob(job(source_, target_), kFolderStamp, environment_);
    const JobOutcome other = runBackupJob(job(second, target_), kFolderStamp, environment_);
    ASSERT_TRUE(first.ok && other.ok);
    EXPECT_EQ(folderEntries(target_),
              (QStringList{kFolderStamp + QStringLiteral(".zip"), kFolderStamp + QStringLiteral("_2.zip")}));
    EXPECT_TRUE(readArchive(other.archive).contains("DORVA/ikinci/a.txt"));
    EXPECT_TRUE(readArchive(first.archive).contains("DORVA/Muhasebe Verileri/fatura.txt"));
}

struct FailureCase {
    const char* name;
    // A function rather than a finished job, because the temporary paths exist only once SetUp has
    // run.
    std::function<BackupJob(const QString& source, const QString& target, const QString& root)> job;
    // Only the beginning is compared, since some reasons go on with a path that changes from run
    // to run.
    const char* reasonStart;
};

// All cases share one target folder, so an archive left behind by one case would also fail the
// cases after it.
TEST_F(FolderBackup, aJobThatCannotBeDoneLeavesNoArchiveAndSaysWhy) {
    const QList<FailureCase> cases{
        {"missingTarget",
         [](const QString& s, const QString&, const QString& r) {
             return BackupJob{s, r + QStringLiteral("/takilmamis-disk"), {}};
         },
         "Hedef klasör bulunamadı: "},
        {"missingSource",
         [](const QString&, const QString& t, const QString& r) {
             return BackupJob{r + QStringLiteral("/yok"), t, {}};
         },
         "Kaynak klasör bulunamadı: "},
        {"noSource",
         [](const QString&, const QString& t, const QString&) {
             return BackupJob{"", t, {}};
         },
         "Kaynak klasör belirtilmemiş."},
        {"noTarget",
         [](const QString& s, const QString&, const QString&) {
             return BackupJob{s, "", {}};
         },
         "Hedef klasör belirtilmemiş."},
    };
    for (const FailureCase& c : cases) {
        const BackupJob failing = c.job(source_, target_, root_.path());
        const JobOutcome outcome = runBackupJob(failing, kFolderStamp, environment_);
        EXPECT_FALSE(outcome.ok) << c.name;
        EXPECT_TRUE(outcome.reason.startsWith(QString::fromUtf8(c.reasonStart)))
            << outcome.reason.toStdString();
        EXPECT_TRUE(folderEntries(target_).isEmpty()) << c.name;
        // The job's own source goes into the line, so for "noSource" the expected text has two
        // spaces in a row where the path would stand.
        EXPECT_EQ(outcomeLine(failing, outcome), "05.01.2010 14:31:02 TARIHİNDE " + failing.source +
                                                     " İSİMLİ KLASÖR YEDEKLENEMEDİ: " + outcome.reason);
    }
    // A missing target must not be created: a folder made at the mount point of an absent disk
    // would take the backup onto the wrong one.
    EXPECT_FALSE(QDir(root_.filePath(QStringLiteral("takilmamis-disk"))).exists());
}

TEST_F(FolderBackup, anUnreadableFileFailsTheJobAndTheNextJobStillRuns) {
    const QString second = root_.filePath(QStringLiteral("ikinci"));
    writeFile(second + QStringLiteral("/a.txt"), "a");
    const QString locked = source_ + QStringLiteral("/alt/kilitli.dat");
    writeFile(locked, "secret");
    // An empty permission set is mode 000. Root could still read the file, which is why the jobs
    // run inside asOrdinaryUser.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    // The other user must reach the folders and write into the target.
    for (const QString& folder :
         {root_.path(), source_, source_ + QStringLiteral("/alt"), source_ + QStringLiteral("/bos"), second})
        QFile::setPermissions(folder, QFileDevice::Permissions(0x7755));
    // 0x7777 is mode 0777, which lets a user who does not own the target create the archive there.
    QFile::setPermissions(target_, QFileDevice::Permissions(0x7777));

    JobOutcome first;
    JobOutcome other;
    // The thread is joined before asOrdinaryUser returns, so both outcomes captured by reference
    // are complete when they are checked.
    test::asOrdinaryUser([&] {
        first = runBackupJob(job(source_, target_), kFolderStamp, environment_);
        other = runBackupJob(job(second, target_), kFolderStamp, environment_);
    });
    EXPECT_FALSE(first.ok);
    EXPECT_EQ(first.reason, "Dosya okunamadı: " + locked);
    ASSERT_TRUE(other.ok) << other.reason.toStdString();
    // The second job has the same stamp and still gets the plain name, without "_2", so the failed
    // job left nothing occupying it.
    EXPECT_EQ(folderEntries(target_), QStringList{kFolderStamp + QStringLiteral(".zip")});
    EXPECT_TRUE(readArchive(other.archive).contains("DORVA/ikinci/a.txt"));
}

TEST(ZipArchive, aCancelledArchiveLeavesNothing) {
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("in/a.bin")), QByteArray(200000, 'a'));
    QDir().mkpath(dir.filePath(QStringLiteral("out")));
    // The archive is given a pointer to this flag. Being declared first, the flag is destroyed
    // after the archive.
    std::atomic<bool> cancel{true};
    ZipArchive archive(dir.filePath(QStringLiteral("out")));
    archive.setCancel(&cancel);
    archive.addFile(dir.filePath(QStringLiteral("in/a.bin")), QStringLiteral("a.bin"));
    // The flag is already set when addFile is called, yet the cancellation is expected to surface
    // here, as a BackupError from finish.
    EXPECT_THROW(archive.finish(QStringLiteral("x")), BackupError);
    EXPECT_TRUE(folderEntries(dir.filePath(QStringLiteral("out"))).isEmpty());
}

}  // namespace
}  // namespace zitra::backup
