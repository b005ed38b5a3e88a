// Every window of the eight programs on a real X server of the test program's own, as a clerk meets it: it
// takes the keyboard from the main window as it opens; every drop-down list it shows is opened by a click on
// its arrow and by Alt+Down, closed by Esc, and an entry chosen by a click in the list
// (testing/drop_down_check.h); every field keeps its style when it takes and loses the focus
// (testing/focus_styles.h); every date field is as wide as its date and its calendar button in its own font
// (testing/date_fields.h); and Esc closes the window at the end, the main window having the keyboard again.
// The program stays up throughout. The offscreen platform shows no list taking the focus, which is where a
// style replaced on a focus change once ended the program, and no window missing the keyboard.
//
// Each window also stands where the screen has it: one that opens maximised (the main program's list beside
// the form registry, or a window of another program in that state) fills the screen's available area, any
// other lies within it. Under a window manager the frame is what must fit, and only that is checked there
// (ZITRA_WALK_CHECKS=screen): the drop-down lists and colours are the same with a frame or without.
//
// The walk is long, so the windows are cut into shards that CTest runs side by side:
// ZITRA_WALK_SHARD=i/n walks every n-th window of each program from the i-th. ZITRA_WALK_CLASS=name walks
// that one class of the main program alone.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <exception>
#include <functional>

#include "admin/admin_forms.h"
#include "admin/admin_window.h"
#include "report/report.h"
#include "serial/fake_serial_line.h"
#include "testing/date_fields.h"
#include "testing/drop_down_check.h"
#include "testing/focus_styles.h"
#include "testing/program_home.h"
#include "testing/screen_fit.h"
#include "testing/shown_window_walk.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/walk_shard.h"
#include "testing/x_server.h"
#include "tools/backup/backup_window.h"
#include "tools/repair/repair_window.h"
#include "tools/settings/connection_settings_window.h"
#include "tools/year-end/year_end_window.h"
#include "weighbridge-app/weighbridge_forms.h"
#include "weighing-station/station_devices.h"
#include "weighing-station/station_forms.h"
#include "zitra-app/testing/main_program_run.h"

namespace zitra::app::test {
namespace {

double processorSeconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

class DropDownWalk : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const QString missing = testing::ownDisplayFailure(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        // The window manager frames and places a window a moment after it shows: its answer is waited for.
        walk.addCheck(QStringLiteral("screen area"), [this](QWidget* window) {
            const bool declared = declaredMaximised.contains(window->objectName());
            testing::waitUntil([&] { return testing::screenAreaFaults(window, declared).isEmpty(); }, 2000);
            return testing::screenAreaFaults(window, declared);
        });
        if (qEnvironmentVariable("ZITRA_WALK_CHECKS") != QLatin1String("screen")) {
            walk.addCheck(QStringLiteral("drop-down lists"), std::ref(dropDowns));
            walk.addCheck(QStringLiteral("focus colours"), testing::focusStyleFaults);
            walk.addCheck(QStringLiteral("date fields"), testing::dateFieldFaults);
        }
        // The main window the windows are opened from: every window takes the keyboard from it as it
        // opens, Esc closes the window and gives it back (testing/shown_window_walk.h).
        under.setWindowTitle(QStringLiteral("Zitra"));
        under.setGeometry(0, 0, 320, 120);
        under.show();
        walk.checkKeyboard(&under);
        wall.start();
        processor = processorSeconds();
    }
    void TearDown() override {
        if (!wall.isValid())
            return;
        std::fprintf(
            stderr,
            "walked %d windows of %d classes (shard %d of %d), %d drop-down boxes, %d lists opened, %d "
            "entries chosen, in %.1f s (%.1f s of processor time)\n",
            walk.windows(), classesOpened, shard.index, shard.count, dropDowns.boxes(),
            dropDowns.listsOpened(), dropDowns.entriesChosen(), wall.elapsed() / 1000.0,
            processorSeconds() - processor);
    }

    // Walks this shard's part of a program's registry; `open` opens one class as the program does.
    void walkRegistry(const char* program, const QStringList& classes,
                      const std::function<void(const QString&)>& open) {
        for (int i = 0; i < classes.size(); ++i) {
            if (!shard.takes(i))
                continue;
            ++classesOpened;
            const QString& className = classes[i];
            walk.walk(QString::fromLatin1(program) + u' ' + className, [&] {
                try {
                    open(className);
                } catch (const std::exception& failure) {
                    ADD_FAILURE() << program << " " << className.toStdString()
                                  << " did not open: " << failure.what();
                }
            });
        }
    }

    // A program of one window: the shard of its place among the tools walks it.
    void walkTool(int place, const char* program, const std::function<QWidget*()>& make) {
        if (!shard.takes(place))
            return;
        ++classesOpened;
        walk.walk(
            QString::fromLatin1(program), [&] { make()->show(); }, true);
    }

    const testing::WalkShard shard = testing::walkShard();
    // The classes that must open maximised: the main program's list (other programs have classes of the
    // same names that open as designed, and are held to the state they show).
    QSet<QString> declaredMaximised;
    QWidget under;
    testing::ShownWindowWalk walk;
    testing::DropDownCheck dropDowns;
    QElapsedTimer wall;
    double processor = 0;
    int classesOpened = 0;  // the registered classes this shard opened
};

// A program run's context of scripted services on the test database: every message recorded and every
// question given its default, so that no box stands between the walk's clicks.
void answerEverything(testing::TestContext& run, session::DialogRunner& dialogs) {
    run.prompter.answerUnscriptedByDefault();
    run.fileDialogs.cancelUnscripted();
    run.pickers.chooseNothingUnscripted();
    run.context.setDialogRunner(&dialogs);
}

TEST_F(DropDownWalk, everyListOfTheMainProgramsWindowsOpensClosesAndChoosesAnEntry) {
    testing::writeSeedCards();
    testing::MainProgramRun run;
    run.clock().setNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    run.context().setDialogRunner(&walk.dialogs());
    QStringList classes = run.classes();
    if (const QString only = qEnvironmentVariable("ZITRA_WALK_CLASS"); !only.isEmpty())
        classes = {only};
    declaredMaximised = testing::maximisedWindows();
    ASSERT_FALSE(declaredMaximised.isEmpty());
    walkRegistry("Zitra", classes, [&run](const QString& className) { run.show(className); });
    declaredMaximised.clear();
    EXPECT_GT(walk.windows(), classes.size() / (3 * shard.count));
    if (qEnvironmentVariable("ZITRA_WALK_CHECKS") != QLatin1String("screen")) {
        EXPECT_GT(dropDowns.listsOpened(), 0);
    }
}

TEST_F(DropDownWalk, everyListOfTheOtherProgramsWindowsOpensClosesAndChoosesAnEntry) {
    QTemporaryDir home;
    qputenv("ZITRA_HOME", home.path().toUtf8());
    {
        testing::TestContext run;
        run.logInAdministrator();
        answerEverything(run, walk.dialogs());
        admin::registerAdminForms(run.context);
        // The forms open over the program's main window, as its menu opens them: a window manager places
        // them beside it, and the keyboard goes back to it when one closes.
        admin::AdminWindow main(run.context);
        main.show();
        walk.checkKeyboard(&main);
        walkRegistry("Zadarar", run.context.forms().registeredClasses(), [&run](const QString& className) {
            if (!run.context.forms().open(className))
                run.context.forms().pick(className, {});
        });
        walk.checkKeyboard(&under);
    }
    under.activateWindow();
    testing::waitUntil([this] { return under.isActiveWindow(); }, 3000);
    {
        // The gate works for company "1".
        testing::TestContext run;
        run.context.setDatabase(&testing::testDatabase());
        run.context.sirketBilgileri().SIRKOD = QStringLiteral("1");
        run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
        answerEverything(run, walk.dialogs());
        weighbridge::registerWeighbridgeForms(
            run.context, [] { return static_cast<serial::SerialLine*>(new serial::FakeSerialLine); },
            [](report::Report&) { return report::Outcome::success(); });
        walkRegistry(
            "DorvantekKantar", run.context.forms().registeredClasses(),
            [&run](const QString& className) { weighbridge::openWeighbridgeForm(run.context, className); });
    }
    {
        testing::TestContext run;
        run.logInAdministrator();
        run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
        answerEverything(run, walk.dialogs());
        station::StationDevices devices;
        devices.settingsPath = home.filePath(QStringLiteral("server.ini"));
        // The scale is not read during the walk: its timer's tick never comes.
        devices.scaleTickMilliseconds = 24 * 60 * 60 * 1000;
        devices.makeLine = [] { return static_cast<serial::SerialLine*>(new serial::FakeSerialLine); };
        station::setDevices(run.context, devices);
        station::registerStationForms(run.context);
        walkRegistry("Dorva_Rizuv", run.context.forms().registeredClasses(),
                     [&run](const QString& className) { station::openStationForm(run.context, className); });
        station::clearDevices(run.context);
    }
    {
        testing::TestContext run;
        run.logInAdministrator();
        answerEverything(run, walk.dialogs());
        walkTool(0, "DorvaBackup", [&] {
            return new backup::BackupWindow(run.context, home.filePath(QStringLiteral("ayarlar.ini")));
        });
        walkTool(1, "DorvaBakim", [&] { return new repair::RepairWindow(run.context); });
        walkTool(2, "DorvaDevir", [&] { return new year_end::YearEndWindow(run.context); });
        walkTool(3, "DorvaSunucu", [&] {
            return new server_settings::ConnectionSettingsWindow(run.prompter,
                                                                 home.filePath(QStringLiteral("server.ini")));
        });
    }
    zitra::testing::restoreProgramHome();
    EXPECT_GT(walk.windows(), 0);
}

}  // namespace
}  // namespace zitra::app::test
