// The gate's shared indicator settings written as users meet them: two PCs' settings windows open on the one
// row, the second to save refused and the first one's write kept; the settings saved unchanged, again and
// again from one window; a save whose commit is cut, then saved again, stored once with whatever was changed
// in between.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <memory>

#include "db/change_counter.h"
#include "serial/fake_serial_line.h"
#include "testing/cut_commit.h"
#include "testing/dropping_relay.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighbridge-app/port_settings_window.h"
#include "weighbridge-app/port_store.h"

namespace zitra::weighbridge {
namespace {

using zitra::testing::click;
using zitra::testing::testDatabase;
using zitra::testing::widget;

const QString kStale = QStringLiteral("başka bir pencereden değiştirildi");
const QString kSetupDialog = QStringLiteral("SerialSetupDialog");

class PortSettingsWrites : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"port"});
        run.context.setDatabase(&testDatabase());
        serial::PortRow row;
        row.PORT = "1";
        row.BAUDRATE = "7";
        row.DATABITS = "3";
        row.STOPBITS = "0";
        row.PARITY = "2";
        row.FLOWCONTROL = "2";
        row.DATABOYU = 10;
        row.DATABASLANGIC = 3;
        row.ALINACAKBILGI = 6;
        writePortRow(testDatabase(), row, std::nullopt, db::saveMark());
    }
    void TearDown() override {
        for (const QPointer<QWidget>& window : windows) delete window.data();
    }

    QWidget* open() {
        QWidget* window = createPortSettingsWindow(run.context, [] { return new serial::FakeSerialLine; });
        windows.emplace_back(window);
        window->show();
        activate(window);
        return window;
    }
    static void activate(QWidget* window) {
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
    }
    // The list's next entry, by the arrow key as the user picks it.
    static void next(QWidget* window, const char* list) {
        auto* box = widget<QComboBox>(window, list);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
    }
    // A save that goes through offers the line's own set-up dialog next, which the user closes.
    void saveThrough(QWidget* window) {
        activate(window);
        run.dialogs.expectReject(kSetupDialog);
        click(window, "saveButton");
        QApplication::processEvents();
    }
    void saveRefused(QWidget* window) {
        activate(window);
        run.prompter.clearRecorded();
        click(window, "saveButton");
        QApplication::processEvents();
    }
    QString shown() const { return run.prompter.messageTexts().join(QStringLiteral(" | ")); }
    QString stored(const char* column) {
        return testDatabase()
            .scalar(QStringLiteral("SELECT %1 FROM port").arg(QLatin1String(column)))
            .toString();
    }
    int rows() { return testDatabase().scalar("SELECT COUNT(*) FROM port").toInt(); }

    zitra::testing::TestContext run;
    std::vector<QPointer<QWidget>> windows;
};

TEST_F(PortSettingsWrites, theSecondWindowIsRefusedAndTheFirstOnesSettingsStand) {
    QWidget* first = open();
    QWidget* second = open();
    next(first, "BaudRate");
    saveThrough(first);
    ASSERT_EQ(stored("BAUDRATE"), "8") << shown().toStdString();

    next(second, "Parity");
    saveRefused(second);
    EXPECT_TRUE(shown().contains(kStale)) << shown().toStdString();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(stored("BAUDRATE"), "8");
    EXPECT_EQ(stored("PARITY"), "2");
    EXPECT_EQ(widget<QComboBox>(second, "Parity")->currentIndex(), 3) << "what was chosen stays";
    // Saved again, it is refused again: the window still shows the settings it read.
    saveRefused(second);
    EXPECT_TRUE(shown().contains(kStale)) << shown().toStdString();
    EXPECT_EQ(stored("PARITY"), "2");
}

TEST_F(PortSettingsWrites, settingsSavedUnchangedAgainAndAgainStayAsTheyWere) {
    QWidget* window = open();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        run.prompter.clearRecorded();
        saveThrough(window);
        EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << shown().toStdString();
        EXPECT_EQ(rows(), 1);
        EXPECT_EQ(stored("BAUDRATE"), "7");
        EXPECT_EQ(stored("PARITY"), "2");
    }
    // A change after those saves is stored too.
    next(window, "BaudRate");
    saveThrough(window);
    EXPECT_EQ(stored("BAUDRATE"), "8") << shown().toStdString();
}

TEST_F(PortSettingsWrites, aSaveWhoseCommitWasCutIsStoredOnce) {
    for (const zitra::testing::CutCommit& c : zitra::testing::cutCommitsWithChanges()) {
        // Closing the window stores nothing of its own: there is nothing to settle there.
        if (c.thenClose)
            continue;
        SCOPED_TRACE(c.what);
        testDatabase().exec("UPDATE port SET PARITY = '0', BAUDRATE = '7'");
        zitra::testing::DroppingRelay relay(zitra::testing::privateServer().port);
        const std::unique_ptr<db::Database> relayed = zitra::testing::connectThrough(relay);
        run.context.setDatabase(relayed.get());
        run.prompter.clearRecorded();
        QPointer<QWidget> window = open();
        const QString before = stored("PARITY");
        next(window, "Parity");
        const QString chosen = QString::number(widget<QComboBox>(window, "Parity")->currentIndex());
        ASSERT_TRUE(zitra::testing::saveInDoubt(
            relay, run.prompter, window, [&] { click(window, "saveButton"); }, c));
        if (c.changed)
            next(window, "BaudRate");
        const QString baud = QString::number(widget<QComboBox>(window, "BaudRate")->currentIndex());
        saveThrough(window);
        EXPECT_EQ(rows(), 1);
        EXPECT_NE(chosen, before);
        EXPECT_EQ(stored("PARITY"), chosen) << shown().toStdString();
        EXPECT_EQ(stored("BAUDRATE"), baud) << shown().toStdString();
        EXPECT_EQ(run.prompter.messageTexts().contains(QStringLiteral("Kayıt yapılmış.")), c.landed())
            << shown().toStdString();
        EXPECT_FALSE(shown().contains(kStale)) << shown().toStdString();
        delete window.data();
        run.context.setDatabase(&testDatabase());
    }
}

}  // namespace
}  // namespace zitra::weighbridge
