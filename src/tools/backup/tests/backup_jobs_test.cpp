/*
 * Checks how jobs are stored in an ini file, one numbered section per job, by writing a file and
 * reading it back through readJobs. The order of the sections' numbers is the order of the list,
 * and writeJobs numbers the sections from 1 again at each call. The last test covers
 * normaliseTime, which turns typed text into a stored time.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "settings/ini_file.h"
#include "tools/backup/backup_jobs.h"

namespace zitra::backup {
namespace {

// Sorted as text, job10 would come before job9; the expected order is 1, 9, 10. The section name
// matches in either case, and ZAMAN1 to ZAMAN4 fill times[0] to times[3].
TEST(BackupJobs, sectionsAreReadInTheOrderOfTheirNumbers) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ayarlar.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "[job10]\nKAYNAK=/ten\nHEDEF=/t\n"
        "[other]\nKAYNAK=/not-a-job\n"
        "[job9]\nKAYNAK=/nine\nHEDEF=/t\nZAMAN1=09:05\n"
        "[JOB1]\nKAYNAK=/one\nHEDEF=/t\nZAMAN4=23:59\n");
    file.close();
    const QList<BackupJob> jobs = readJobs(path);
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_EQ(jobs[0].source, "/one");
    EXPECT_EQ(jobs[0].times[3], "23:59");
    EXPECT_EQ(jobs[1].source, "/nine");
    EXPECT_EQ(jobs[1].times[0], "09:05");
    EXPECT_EQ(jobs[2].source, "/ten");
}

TEST(BackupJobs, writingNumbersTheJobsAnewAndReadsBackTheSame) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ayarlar.ini"));
    QList<BackupJob> jobs;
    // Eleven jobs reach two-digit numbers, where text order and number order part.
    for (int i = 1; i <= 11; ++i)
        jobs << BackupJob{QStringLiteral("/kaynak/%1 klasör").arg(i),
                          QStringLiteral("/hedef"),
                          {QStringLiteral("%1:00").arg(i, 2, 10, QLatin1Char('0')), "", "", ""}};
    writeJobs(path, jobs);
    EXPECT_EQ(readJobs(path), jobs);
    EXPECT_EQ(settings::IniFile::load(path).value(QStringLiteral("job11"), QStringLiteral("KAYNAK")),
              "/kaynak/11 klasör");
    // The file must not be readable by group or others.
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    jobs.removeAt(0);
    writeJobs(path, jobs);
    EXPECT_EQ(readJobs(path), jobs);
    // With ten jobs left, the former job11 is now job10, and its old section must not linger as an
    // extra job.
    EXPECT_FALSE(settings::IniFile::load(path).sections().contains(QStringLiteral("job11")));
}

TEST(BackupJobs, aMissingFileHoldsNoJob) {
    QTemporaryDir dir;
    EXPECT_TRUE(readJobs(dir.filePath(QStringLiteral("ayarlar.ini"))).isEmpty());
}

// Spaces around the time are dropped and a one-digit hour is padded, while text without a colon or
// out of range becomes empty.
TEST(BackupJobs, aTimeBoxStoresAValidTimeOrNothing) {
    const QList<std::pair<QString, QString>> cases{
        {"09:05", "09:05"}, {"9:05", "09:05"}, {" 23:59 ", "23:59"}, {"00:00", "00:00"}, {"", ""},
        {"09:", ""},        {"24:00", ""},     {"12:60", ""},        {"ab:cd", ""},      {"0905", ""}};
    for (const auto& [typed, stored] : cases) EXPECT_EQ(normaliseTime(typed), stored) << typed.toStdString();
}

}  // namespace
}  // namespace zitra::backup
