/*
 * Drives the real backup window with a test clock, a recording prompter and queued file dialogs,
 * and compares what it shows with the jobs file and the target folder. Tests fill the jobs file or
 * the boxes, open the window, start a run by the clock, the button or the tray menu, and wait for
 * it before looking at the results. The DesktopStart tests at the end need no window: they check
 * the single-instance lock and the autostart entry.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "files/whole_file.h"
#include "settings/ini_file.h"
#include "settings/server_settings.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "tools/backup/backup_window.h"
#include "tools/backup/desktop_start.h"
#include "tools/backup/tests/backup_test_support.h"

namespace zitra::backup {
namespace {

using test::folderEntries;

// The helpers look widgets up in window_ by object name, so open() has to come before them.
class BackupWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        jobsPath_ = home_.filePath(QStringLiteral("ayarlar.ini"));
        source_ = home_.filePath(QStringLiteral("veri"));
        target_ = home_.filePath(QStringLiteral("yedek"));
        test::writeFile(source_ + QStringLiteral("/a.txt"), "a");
        QDir().mkpath(target_);
        // The clock moves only when a test sets it. 09:00 lies before the scheduled times used
        // below, so none of them has passed when the window opens.
        ctx_.clock.setNow(QDateTime(QDate(2024, 3, 4), QTime(9, 0, 0)));
    }

    // Can be called again in one test: the new window is built first, and then the assignment
    // destroys the old one.
    BackupWindow& open() {
        window_ = std::make_unique<BackupWindow>(ctx_.context, jobsPath_);
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        return *window_;
    }
    QLineEdit* box(const QString& name) { return testing::widget<QLineEdit>(window_.get(), name); }
    QTableView* grid() { return testing::widget<QTableView>(window_.get(), QStringLiteral("cxGrid1")); }
    QString cell(int row, int column) { return testing::shownText(grid(), row, column); }
    QString lastLine() { return testing::widget<QLabel>(window_.get(), QStringLiteral("SonYedek"))->text(); }
    QPushButton* runNowButton() {
        return testing::widget<QPushButton>(window_.get(), QStringLiteral("Button8"));
    }
    QAction* menuItem(const char* name) {
        return window_->trayMenu()->findChild<QAction*>(QString::fromLatin1(name));
    }

    // Boxes beyond the given times are left as they are, so a short list relies on the earlier
    // content having been cleared.
    void typeJob(const QString& source, const QString& target, const QStringList& times) {
        testing::replaceText(box(QStringLiteral("KaynakKlasor")), source);
        testing::replaceText(box(QStringLiteral("HedefKlasor")), target);
        for (int i = 0; i < times.size(); ++i)
            testing::replaceText(box(QStringLiteral("Zaman%1").arg(i + 1)), times[i]);
    }
    // Returns at once when nothing is running, because waiting for a signal that has already been
    // sent would last the full 60 seconds. The wait also keeps the event loop going. Its assertion
    // leaves only this helper, and the calling test continues.
    void waitForRun() {
        QSignalSpy finished(window_.get(), &BackupWindow::runFinished);
        if (window_->running()) {
            ASSERT_TRUE(finished.wait(60000));
        }
    }

    QTemporaryDir home_;
    QString jobsPath_;
    QString source_;
    QString target_;
    testing::TestContext ctx_;
    // Declared last and so destroyed first, while the context it was built with and the temporary
    // folder still exist.
    std::unique_ptr<BackupWindow> window_;
};

// Follows one list of jobs through adding, taking back into the boxes, deleting and reopening. The
// file is read again after the main steps, so a change that reached only the grid would be
// noticed.
TEST_F(BackupWindowTest, addingDeletingAndEditingJobsGoesThroughTheFileInOrder) {
    open();
    EXPECT_EQ(window_->windowTitle(), "Dorvantek Yedekleme Aracı");
    typeJob(QStringLiteral("/birinci"), QStringLiteral("/hedef"), {"9:05", "23:59"});
    testing::click(window_.get(), QStringLiteral("dxButton3"));
    EXPECT_EQ(ctx_.prompter.messageTexts(), QStringList{"Kayıt Eklendi"});
    // Adding empties the boxes, which the following typeJob calls depend on.
    EXPECT_TRUE(box(QStringLiteral("KaynakKlasor"))->text().isEmpty());
    EXPECT_TRUE(box(QStringLiteral("Zaman1"))->text().isEmpty());
    typeJob(QStringLiteral("/ikinci"), QStringLiteral("/hedef"), {"", "12:3", "", "18:00"});
    testing::click(window_.get(), QStringLiteral("dxButton3"));
    typeJob(QStringLiteral("/üçüncü"), QStringLiteral("/hedef"), {"07:00"});
    testing::click(window_.get(), QStringLiteral("dxButton3"));

    const QList<BackupJob> stored = readJobs(jobsPath_);
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[0], (BackupJob{"/birinci", "/hedef", {"09:05", "23:59", "", ""}}));
    // A box left half typed stores no time.
    EXPECT_EQ(stored[1], (BackupJob{"/ikinci", "/hedef", {"", "", "", "18:00"}}));
    EXPECT_EQ(cell(2, 0), "/üçüncü");
    // Column 0 shows the source and column 2 the first time, here already padded from the typed
    // "9:05".
    EXPECT_EQ(cell(0, 2), "09:05");

    // A job is changed by taking it into the boxes, deleting it and adding it again.
    testing::doubleClickCell(grid(), 1);
    EXPECT_EQ(box(QStringLiteral("KaynakKlasor"))->text(), "/ikinci");
    EXPECT_EQ(box(QStringLiteral("Zaman4"))->text(), "18:00");
    // The prompter keeps every message, so those from the three additions have to go before the
    // deletion's own message is checked.
    ctx_.prompter.clearRecorded();
    testing::click(window_.get(), QStringLiteral("dxButton4"));
    EXPECT_EQ(ctx_.prompter.messageTexts(), QStringList{"Kayıt Silindir"});
    QList<BackupJob> left = readJobs(jobsPath_);
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left[0].source, "/birinci");
    EXPECT_EQ(left[1].source, "/üçüncü");

    // With both folder boxes empty the button only clears the boxes.
    ctx_.prompter.clearRecorded();
    testing::replaceText(box(QStringLiteral("Zaman1")), QStringLiteral("10:00"));
    testing::click(window_.get(), QStringLiteral("dxButton4"));
    EXPECT_TRUE(ctx_.prompter.messageTexts().isEmpty());
    EXPECT_TRUE(box(QStringLiteral("Zaman1"))->text().isEmpty());
    EXPECT_EQ(readJobs(jobsPath_).size(), 2);

    // "Ayarları Sakla" clears the boxes and stores nothing.
    typeJob(QStringLiteral("/dorduncu"), QStringLiteral("/hedef"), {"08:00"});
    testing::click(window_.get(), QStringLiteral("dxButton2"));
    EXPECT_TRUE(box(QStringLiteral("KaynakKlasor"))->text().isEmpty());
    EXPECT_EQ(readJobs(jobsPath_).size(), 2);

    // A new window reads the same jobs back.
    open();
    EXPECT_EQ(testing::shownRowCount(grid()), 2);
    EXPECT_EQ(cell(1, 0), "/üçüncü");
}

// Characters that cannot belong to a time are dropped while typing. The box keeps "9:05" without a
// leading zero; the padding appears only in the stored job.
TEST_F(BackupWindowTest, aTimeBoxTakesOnlyATime) {
    open();
    QLineEdit* time = box(QStringLiteral("Zaman1"));
    testing::typeText(time, QStringLiteral("ab9:x05"));
    EXPECT_EQ(time->text(), "9:05");
}

TEST_F(BackupWindowTest, theBrowseButtonPutsTheChosenFolderInTheBox) {
    open();
    // The answer has to be queued before the click, since the dialog is asked for during it.
    ctx_.fileDialogs.queueFolderName(source_);
    testing::click(window_.get(), QStringLiteral("KaynakSec"));
    EXPECT_EQ(box(QStringLiteral("KaynakKlasor"))->text(), source_);
}

TEST_F(BackupWindowTest, theClockRunsTheDueJobsOnceAndTheLineTellsTheLastOne) {
    writeJobs(jobsPath_, {BackupJob{source_, target_, {"09:05", "", "", ""}},
                          BackupJob{source_, target_, {"10:00", "", "", ""}}});
    open();
    // The look from 09:00:00 to 09:04:01 contains neither time, so no run may start.
    ctx_.clock.setNow(QDateTime(QDate(2024, 3, 4), QTime(9, 4, 1)));
    window_->checkSchedule();
    EXPECT_FALSE(window_->running());
    // Exactly 09:05:00, the end of the span, which counts as due.
    ctx_.clock.setNow(QDateTime(QDate(2024, 3, 4), QTime(9, 5, 0)));
    window_->checkSchedule();
    // The run is still marked as going when checkSchedule returns, so the disabled button and tray
    // entry can be checked before waiting.
    ASSERT_TRUE(window_->running());
    EXPECT_FALSE(runNowButton()->isEnabled());
    EXPECT_FALSE(menuItem("SimdiYedekle")->isEnabled());
    waitForRun();
    EXPECT_TRUE(runNowButton()->isEnabled());
    // A single archive, stamped with the test clock's time, shows that the job set for 10:00 did
    // not run as well.
    EXPECT_EQ(folderEntries(target_), QStringList{"04-03-2024_09-05-00.zip"});
    EXPECT_EQ(lastLine(), "04.03.2024 09:05:00 TARIHİNDE EN SON  " + source_ + " İSİMLİ KLASÖR YEDEK ALINDI");
    // Still within the minute 09:05, but the time was used up by the previous look.
    ctx_.clock.setNow(QDateTime(QDate(2024, 3, 4), QTime(9, 5, 59)));
    window_->checkSchedule();
    EXPECT_FALSE(window_->running());
    EXPECT_TRUE(ctx_.prompter.messageTexts().isEmpty());
}

TEST_F(BackupWindowTest, aManualRunRunsEveryJobAndListsTheFailedOnesInOneMessage) {
    const QString missing = home_.filePath(QStringLiteral("disk-yok"));
    // A failure, a success and a failure again: the run has to go on past the first, and the
    // message has to collect both.
    writeJobs(jobsPath_, {BackupJob{source_, missing, {}}, BackupJob{source_, target_, {}},
                          BackupJob{QString(), target_, {}}});
    open();
    ctx_.clock.setNow(QDateTime(QDate(2024, 3, 4), QTime(11, 22, 33)));
    testing::click(runNowButton());
    EXPECT_FALSE(runNowButton()->isEnabled());
    waitForRun();
    EXPECT_EQ(folderEntries(target_), QStringList{"04-03-2024_11-22-33.zip"});
    // One line per failed job, in the order of the jobs. The third job has no source, which leaves
    // two spaces before "İSİMLİ".
    const QString failures = "04.03.2024 11:22:33 TARIHİNDE " + source_ +
                             " İSİMLİ KLASÖR YEDEKLENEMEDİ: Hedef klasör bulunamadı: " + missing +
                             "\n04.03.2024 11:22:33 TARIHİNDE  İSİMLİ KLASÖR YEDEKLENEMEDİ: Kaynak klasör "
                             "belirtilmemiş.";
    EXPECT_EQ(ctx_.prompter.messageTexts(), QStringList{failures});
    // The job that succeeded between the two failures does not hide them.
    EXPECT_EQ(lastLine(), failures);
    EXPECT_FALSE(QDir(missing).exists());
}

// Failures are remembered per job and not per run, so a later success of another job must not
// remove the warning.
TEST_F(BackupWindowTest, aFailedJobStaysOnTheLineUntilARunOfThatJobSucceeds) {
    const QString later = home_.filePath(QStringLiteral("usb"));
    writeJobs(jobsPath_, {BackupJob{source_, later, {"09:05", "", "", ""}},
                          BackupJob{source_, target_, {"09:05", "10:00", "", ""}}});
    open();
    const QString failed = "04.03.2024 09:05:00 TARIHİNDE " + source_ +
                           " İSİMLİ KLASÖR YEDEKLENEMEDİ: Hedef klasör bulunamadı: " + later;
    struct Step {
        QTime at;
        const char* what;
        QString line;
    };
    const Step steps[] = {
        {QTime(9, 5, 0), "the first job fails, the second succeeds", failed},
        {QTime(10, 0, 0), "only the second job runs, and succeeds", failed},
    };
    for (const Step& step : steps) {
        ctx_.clock.setNow(QDateTime(QDate(2024, 3, 4), step.at));
        window_->checkSchedule();
        waitForRun();
        EXPECT_EQ(lastLine(), step.line) << step.what;
    }
    // A scheduled run tells nobody but the line.
    EXPECT_TRUE(ctx_.prompter.messageTexts().isEmpty());
    // One archive from the second job in each of the two runs; their different stamps keep the
    // names apart.
    EXPECT_EQ(folderEntries(target_).size(), 2);

    // The disk is plugged in: the next run of the failed job clears its failure.
    QDir().mkpath(later);
    ctx_.clock.setNow(QDateTime(QDate(2024, 3, 4), QTime(11, 0, 0)));
    // The button runs jobs regardless of their times, so the first job gets another attempt
    // although 09:05 has passed.
    testing::click(runNowButton());
    waitForRun();
    EXPECT_EQ(lastLine(), "04.03.2024 11:00:00 TARIHİNDE EN SON  " + source_ + " İSİMLİ KLASÖR YEDEK ALINDI");
    EXPECT_TRUE(ctx_.prompter.messageTexts().isEmpty());
}

TEST_F(BackupWindowTest, aDeletedJobsFailureLeavesTheLine) {
    const QString missing = home_.filePath(QStringLiteral("disk-yok"));
    writeJobs(jobsPath_, {BackupJob{source_, missing, {}}});
    open();
    testing::click(runNowButton());
    waitForRun();
    ASSERT_TRUE(lastLine().contains("YEDEKLENEMEDİ"));
    // Removes the manual run's failure message, so that only the one from the deletion is left to
    // compare.
    ctx_.prompter.clearRecorded();
    testing::doubleClickCell(grid(), 0);
    testing::click(window_.get(), QStringLiteral("dxButton4"));
    EXPECT_EQ(ctx_.prompter.messageTexts(), QStringList{"Kayıt Silindir"});
    // The deleted job was the only one with an outcome, so the line falls back to empty.
    EXPECT_EQ(lastLine(), "");
}

TEST_F(BackupWindowTest, theTraysRunNowDoesWhatTheButtonDoes) {
    writeJobs(jobsPath_, {BackupJob{source_, target_, {}}});
    open();
    menuItem("SimdiYedekle")->trigger();
    waitForRun();
    EXPECT_EQ(folderEntries(target_).size(), 1);
}

TEST_F(BackupWindowTest, closingTheWindowKeepsTheProgramRunning) {
    open();
    window_->close();
    // Either result of closing is accepted: hidden, or still visible but minimised.
    EXPECT_TRUE(window_->isVisible() ? window_->isMinimized() : true);
    // window_ owns the window through a unique_ptr, so a window that deleted itself on closing
    // would be destroyed twice.
    EXPECT_FALSE(window_->testAttribute(Qt::WA_DeleteOnClose));
    menuItem("AnaEkraniAc")->trigger();
    EXPECT_TRUE(window_->isVisible());
}

// The source is the database's own folder under the server's data directory. Such a job must
// produce an SQL dump in the archive, as DORVA/<database>.sql.
TEST_F(BackupWindowTest, aDatabaseJobConnectsWithTheSettingsFileBesideTheProgram) {
    db::Database& db = testing::testDatabase();
    const QString folder =
        QDir(db.scalar(QStringLiteral("SELECT @@datadir")).toString()).filePath(testing::testDatabaseName());
    const db::ConnectionSettings server = testing::privateServer();
    settings::ServerSettings file;
    // A different name from the database being backed up, so the dump's name has to come from the
    // job's folder and not from this setting.
    file.databasename = QStringLiteral("zit_not_needed");
    file.username = server.user;
    file.password = server.password;
    file.Host_IP = server.host;
    file.serverport = QString::number(server.port);
    settings::writeServerSettings(home_.filePath(QStringLiteral("server.ini")), file);
    // Set before the window opens, so that server.ini is looked for in the temporary folder.
    qputenv("ZITRA_HOME", home_.path().toUtf8());
    writeJobs(jobsPath_, {BackupJob{folder, target_, {}}});
    open();
    testing::click(runNowButton());
    waitForRun();
    // The variable belongs to the whole process. It is restored before the ASSERT below, which
    // could leave the test early and pass the changed value on to later tests.
    zitra::testing::restoreProgramHome();
    EXPECT_TRUE(ctx_.prompter.messageTexts().isEmpty())
        << ctx_.prompter.messageTexts().join("\n").toStdString();
    const QStringList archives = folderEntries(target_);
    ASSERT_EQ(archives.size(), 1);
    EXPECT_TRUE(test::readArchive(QDir(target_).filePath(archives.first()))
                    .contains(QStringLiteral("DORVA/%1.sql").arg(testing::testDatabaseName())));
}

TEST(DesktopStart, aSecondCopyIsRefused) {
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("DorvaBackup.lock"));
    {
        SingleInstance first(lock);
        EXPECT_TRUE(first.acquired());
        // The lock has to hold even against a second holder in the same process, while the first
        // is still alive.
        SingleInstance second(lock);
        EXPECT_FALSE(second.acquired());
    }
    // The block's end destroyed the first holder, which must free the lock for a new start.
    SingleInstance afterTheFirstEnded(lock);
    EXPECT_TRUE(afterTheFirstEnded.acquired());
}

TEST(DesktopStart, theAutostartEntryStartsTheProgramWithWinStart) {
    QTemporaryDir dir;
    // Neither "config" nor "autostart" exists yet, so writing the entry also has to create the
    // folders.
    const QString folder = dir.filePath(QStringLiteral("config/autostart"));
    writeAutostartEntry(folder, QStringLiteral("/opt/zitra/Dorva Yedek/DorvaBackup"));
    const settings::IniFile entry =
        settings::IniFile::load(QDir(folder).filePath(QStringLiteral("DorvaBackup.desktop")));
    EXPECT_EQ(entry.value(QStringLiteral("Desktop Entry"), QStringLiteral("Exec")),
              "\"/opt/zitra/Dorva Yedek/DorvaBackup\" /WinStart");
    EXPECT_EQ(entry.value(QStringLiteral("Desktop Entry"), QStringLiteral("Type")), "Application");
    // The quote and the dollar sign each get two backslashes: /a"b$c becomes "/a\\"b\\$c". Reading
    // a desktop entry's value turns two backslashes into one, and that one then escapes the
    // character inside the quoted argument.
    EXPECT_EQ(autostartCommand(QStringLiteral("/a\"b$c")), "\"/a\\\\\"b\\\\$c\" /WinStart");
}

TEST(DesktopStart, anEntryTheDiskDoesNotTakeWholeLeavesTheOldOneAndThrows) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("autostart"));
    writeAutostartEntry(folder, QStringLiteral("/opt/eski/DorvaBackup"));
    const QString path = QDir(folder).filePath(QStringLiteral("DorvaBackup.desktop"));
    // Opens the file afresh at each call and returns empty bytes when it cannot, so an entry that
    // vanished differs from the old content.
    const auto read = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray old = read();
    using files::WriteFault;
    for (const WriteFault fault :
         {WriteFault{WriteFault::Kind::SilentCut, 20}, WriteFault{WriteFault::Kind::FailingRename, 0}}) {
        // The fault stays in force until it is replaced, so it is cleared right after the one call
        // that should meet it.
        files::setWriteFaultForTests(fault);
        EXPECT_THROW(writeAutostartEntry(folder, QStringLiteral("/opt/yeni/DorvaBackup")),
                     std::runtime_error);
        files::setWriteFaultForTests({});
        EXPECT_EQ(read(), old);
        // Hidden files are counted as well, so a half-written file left beside the old entry would
        // make two.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST(DesktopStart, theAutostartFolderFollowsXdgConfigHome) {
    qputenv("XDG_CONFIG_HOME", "/tmp/xdg-test-config");
    EXPECT_EQ(autostartFolder(), "/tmp/xdg-test-config/autostart");
    // An empty variable has to count as unset and lead to .config in the home folder, not to a
    // path starting at the root.
    qputenv("XDG_CONFIG_HOME", "");
    EXPECT_EQ(autostartFolder(), QDir::home().filePath(QStringLiteral(".config/autostart")));
}

}  // namespace
}  // namespace zitra::backup
