// Every window of the main program with its database server gone: each is opened through the menu's way in,
// every tab and button it shows is pressed, and the program goes on throughout, telling the connection's
// message; once the server is back, a window that stood open meanwhile lists again. The server stopped is
// the test program's own, so the walk runs beside every other test program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>

#include "report_form/report_form.h"
#include "testing/press_walk.h"
#include "testing/scratch_run.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "zitra-app/testing/main_program_run.h"

namespace zitra::app::test {
namespace {

using testing::MainProgramRun;

const QString kCompany = QString::fromUtf8(testing::kCompany);

bool connectionMessage(const QString& text) {
    return text.startsWith(QStringLiteral("Veritabanı sunucusuna bağlanılamadı")) ||
           text.startsWith(QStringLiteral("Veritabanı sunucusuyla bağlantı koptu"));
}

// Opens the class as its menu command does: from an event the event loop delivers, so what the opening
// throws meets the program's own guard and not the test.
void openAsTheMenuDoes(MainProgramRun& run, const QString& className) {
    bool done = false;
    QTimer::singleShot(0, [&run, &className, &done] {
        done = true;
        run.show(className);
    });
    while (!done) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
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
    testing::widget<QDateEdit>(report, "fromDate")->setDate(QDate(2026, 12, 1));
    testing::widget<QDateEdit>(report, "toDate")->setDate(QDate(2026, 12, 31));
    testing::click(testing::widget<QRadioButton>(report, QStringLiteral("liste1")));
    testing::click(report, QStringLiteral("Listele"));
    ASSERT_EQ(report->rows().size(), 1u) << run.messages().join("|").toStdString();
    run.clearMessages();

    // Without a server each statement fails at once: the walk need not wait for reconnections.
    db.setReconnectPolicy({1, 0});
    scratch.stopServer();
    int opened = 0;
    int pressed = 0;
    int told = 0;
    for (const QString& className : run.classes()) {
        openAsTheMenuDoes(run, className);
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

    scratch.startServer();
    db.setReconnectPolicy({3, 200});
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

}  // namespace
}  // namespace zitra::app::test
