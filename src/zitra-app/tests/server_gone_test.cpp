// Every window of the main program with its database server gone: each is opened through the menu's way in,
// every tab and button it shows is pressed, and the program goes on throughout, telling the connection's
// message; once the server is back, a window that stood open meanwhile lists again. The server stopped is
// the test program's own, so the walk runs beside every other test program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "admin/admin_forms.h"
#include "report/report.h"
#include "report_form/report_form.h"
#include "serial/fake_serial_line.h"
#include "session/guarded_application.h"
#include "testing/press_walk.h"
#include "testing/program_home.h"
#include "testing/scratch_run.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "weighbridge-app/weighbridge_forms.h"
#include "weighing-station/station_devices.h"
#include "weighing-station/station_forms.h"
#include "zitra-app/testing/main_program_run.h"

namespace zitra::app::test {
namespace {

using testing::MainProgramRun;

const QString kCompany = QString::fromUtf8(testing::kCompany);

bool connectionMessage(const QString& text) {
    return text.startsWith(QStringLiteral("Veritabanı sunucusuna bağlanılamadı")) ||
           text.startsWith(QStringLiteral("Veritabanı sunucusuyla bağlantı koptu"));
}

// Runs the event loop until the event posted now has been delivered.
void deliver(const std::function<void()>& handler) {
    bool done = false;
    ui::singleShot(0, qApp, [&handler, &done] {
        done = true;
        handler();
    });
    while (!done) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
}

// The scratch server stopped for a walk. Without a server each statement fails at once: the walk need not
// wait for reconnections, which come back with the server's run as the shared scratch database has them.
class ServerStopped {
  public:
    explicit ServerStopped(testing::ScratchRun& scratch) : scratch_(scratch) {
        scratch_.database.setReconnectPolicy({1, 0});
        scratch_.stopServer();
    }
    ~ServerStopped() { scratch_.database.setReconnectPolicy({3, 200}); }
    ServerStopped(const ServerStopped&) = delete;
    ServerStopped& operator=(const ServerStopped&) = delete;

  private:
    testing::ScratchRun& scratch_;
};

// Every dialog a window runs is closed unanswered: nobody is there to fill it in.
class DialogsClosed : public session::DialogRunner {
  public:
    int run(QDialog&) override { return QDialog::Rejected; }
};

// Opens every class `run` registers through `open` (the program's own way in) from an event, as its menu
// or button does, presses every tab and button of the window it shows and closes it; the messages are the
// run's prompter's, which the program's guard tells what a handler let through.
void walkWithoutTheServer(const char* program, testing::TestContext& run,
                          const std::function<QWidget*(const QString&)>& open) {
    DialogsClosed dialogs;
    run.context.setDialogRunner(&dialogs);
    run.prompter.answerUnscriptedByDefault();
    run.fileDialogs.cancelUnscripted();
    run.pickers.chooseNothingUnscripted();
    session::Prompter* before = session::GuardedApplication::reportThrough(&run.prompter);
    int opened = 0;
    int pressed = 0;
    int told = 0;
    const QStringList classes = run.context.forms().registeredClasses();
    for (const QString& className : classes) {
        QPointer<QWidget> window;
        deliver([&] { window = open(className); });
        if (window) {
            window->show();
            QApplication::processEvents();
            ++opened;
            pressed += testing::pressEveryTabAndButton(window);
        }
        if (window) {
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            window->close();
            delete window.data();
        }
        testing::deleteOwnerlessWindows();
        for (const QString& message : run.prompter.messageTexts()) told += connectionMessage(message) ? 1 : 0;
        run.prompter.clearRecorded();
    }
    session::GuardedApplication::reportThrough(before);
    run.context.setDialogRunner(&run.dialogs);
    std::fprintf(stderr, "%s without the server: %d windows opened of %lld classes, %d pressed, %d told\n",
                 program, opened, static_cast<long long>(classes.size()), pressed, told);
    EXPECT_GT(opened + told, 0) << program;
}

TEST(ServerGone, everyWindowOfTheMainProgramGoesOnWithoutItsServerAndListsAgainOnceItIsBack) {
    testing::ScratchRun scratch({"tahsilatdetay"});
    db::Database& db = scratch.database;
    db.exec(
        QStringLiteral("INSERT INTO tahsilatdetay (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MAKBUZNO, FIRKOD, "
                       "FIRADI, TUTAR, DOVIZTUTAR, DOVIZTURU, KASAKODU) "
                       "VALUES (?, 22, 1, 1, '2026-12-10', 1, 120, 'PORTAKAL LTD', 100, 100, 'TL', 1)"),
        {kCompany});
    MainProgramRun run(MainProgramRun::Boxes::Recorded, &db);
    run.clock().setNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));

    // A report listed while the server is there stays open through the whole walk.
    run.show(QStringLiteral("Tkasahareketraporlari"));
    ASSERT_EQ(run.shownWindows().size(), 1);
    const QPointer<report_form::ReportForm> report =
        dynamic_cast<report_form::ReportForm*>(run.shownWindows().first());
    ASSERT_TRUE(report);
    testing::widget<zitra::ui::DateBox>(report, "fromDate")->setDate(QDate(2026, 12, 1));
    testing::widget<zitra::ui::DateBox>(report, "toDate")->setDate(QDate(2026, 12, 31));
    testing::click(testing::widget<QRadioButton>(report, QStringLiteral("liste1")));
    testing::click(report, QStringLiteral("Listele"));
    ASSERT_EQ(report->rows().size(), 1u) << run.messages().join("|").toStdString();
    run.clearMessages();

    std::optional<ServerStopped> stopped(std::in_place, scratch);
    int opened = 0;
    int pressed = 0;
    int told = 0;
    for (const QString& className : run.classes()) {
        // From an event, as the menu command opens it: what the opening throws meets the program's guard.
        deliver([&run, &className] { run.show(className); });
        for (QWidget* window : run.shownWindows()) {
            ++opened;
            pressed += testing::pressEveryTabAndButton(window);
        }
        run.closeShown();
        for (const QString& message : run.messages()) {
            if (connectionMessage(message))
                ++told;
            // The server's own failures reach a clerk only as our sentence with the detail below it.
            EXPECT_FALSE(message.startsWith(QStringLiteral("Veritabanı işlemi yapılamadı")))
                << className.toStdString() << ": " << message.toStdString();
        }
        run.clearMessages();
    }
    std::fprintf(stderr,
                 "without the server: %d windows opened of %lld classes, %d tabs and buttons pressed, "
                 "%d connection messages\n",
                 opened, static_cast<long long>(run.classes().size()), pressed, told);
    EXPECT_GT(opened, run.classes().size() / 4);
    EXPECT_GT(pressed, opened);
    EXPECT_GT(told, 0);

    stopped.reset();
    scratch.startServer();
    ASSERT_TRUE(report) << "the report stood open through the walk";
    db.exec(
        QStringLiteral("INSERT INTO tahsilatdetay (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MAKBUZNO, FIRKOD, "
                       "FIRADI, TUTAR, DOVIZTUTAR, DOVIZTURU, KASAKODU) "
                       "VALUES (?, 22, 2, 1, '2026-12-11', 2, 120, 'PORTAKAL LTD', 250, 250, 'TL', 1)"),
        {kCompany});
    testing::click(report, QStringLiteral("Listele"));
    EXPECT_TRUE(run.messages().isEmpty()) << run.messages().join("|").toStdString();
    EXPECT_EQ(report->rows().size(), 2u) << "listed anew from the server";
}

// The other programs on the same stopped server: the administration, the weighbridge and the station.
TEST(ServerGone, everyWindowOfTheAdministrationGoesOnWithoutItsServer) {
    testing::ScratchRun scratch;
    admin::registerAdminForms(scratch.run.context);
    ServerStopped stopped(scratch);
    walkWithoutTheServer("Zadarar", scratch.run, [&scratch](const QString& className) {
        return scratch.run.context.forms().open(className);
    });
}

TEST(ServerGone, everyWindowOfTheWeighbridgeGoesOnWithoutItsServer) {
    testing::ScratchRun scratch;
    QTemporaryDir home;
    qputenv("ZITRA_HOME", home.path().toUtf8());
    weighbridge::registerWeighbridgeForms(
        scratch.run.context, [] { return static_cast<serial::SerialLine*>(new serial::FakeSerialLine); },
        [](report::Report&) { return report::Outcome::success(); });
    ServerStopped stopped(scratch);
    walkWithoutTheServer("DorvantekKantar", scratch.run, [&scratch](const QString& className) {
        return weighbridge::openWeighbridgeForm(scratch.run.context, className);
    });
    zitra::testing::restoreProgramHome();
}

TEST(ServerGone, everyWindowOfTheStationGoesOnWithoutItsServer) {
    testing::ScratchRun scratch;
    QTemporaryDir folder;
    station::StationDevices devices;
    devices.settingsPath = folder.filePath(QStringLiteral("server.ini"));
    devices.scaleTickMilliseconds = 24 * 60 * 60 * 1000;
    devices.makeLine = [] { return static_cast<serial::SerialLine*>(new serial::FakeSerialLine); };
    station::setDevices(scratch.run.context, devices);
    station::registerStationForms(scratch.run.context);
    ServerStopped stopped(scratch);
    walkWithoutTheServer("Dorva_Rizuv", scratch.run, [&scratch](const QString& className) {
        return station::openStationForm(scratch.run.context, className);
    });
    station::clearDevices(scratch.run.context);
}

}  // namespace
}  // namespace zitra::app::test
