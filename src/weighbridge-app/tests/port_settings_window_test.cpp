/*
 * Tests the serial port settings window: showing and saving the stored row, trying the port on a
 * test line, and the set-up dialog that a successful save opens. The window is given a factory
 * that hands it a fake line, and the fixture keeps a pointer to that line to feed text and to read
 * the settings it was opened with. The stored row holds list positions as text, while the line
 * gets real values such as 9600. Rows must be stored before the window is shown, and dialog
 * answers must be queued before the click that opens the dialog.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSerialPort>
#include <QTimer>
#include <memory>

#include "db/change_counter.h"
#include "serial/fake_serial_line.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighbridge-app/port_settings_window.h"
#include "weighbridge-app/port_store.h"

using namespace zitra::weighbridge;
using namespace zitra::testing;
using zitra::serial::FakeSerialLine;

namespace {

// The tests drive the window by clicks and direct timer ticks. The line pointer belongs to the
// fixture only as a view: it is set by the factory and used while the test's window is alive.
class PortSettingsWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clearTables({"port"});
        run.context.setDatabase(&testDatabase());
    }

    // Stores positions in the window's lists, not the values themselves: port 1 is COM2, baud rate
    // 7 is 9600, data bits 3 is 8, stop bits 0 is 1, parity 2 is Even and flow control 2 is None.
    // The last three numbers say how many characters to keep, where the weight starts in them and
    // how long it is.
    void storeRow(const QString& baud) {
        zitra::serial::PortRow row;
        row.PORT = "1";
        row.BAUDRATE = baud;
        row.DATABITS = "3";
        row.STOPBITS = "0";
        row.PARITY = "2";
        row.FLOWCONTROL = "2";
        row.DATABOYU = 10;
        row.DATABASLANGIC = 3;
        row.ALINACAKBILGI = 6;
        writePortRow(testDatabase(), row, storedPortCounter(testDatabase()), zitra::db::saveMark());
    }

    // The window reads the stored row when it is shown.
    std::unique_ptr<QWidget> open() {
        // The factory has already run when this function returns, so a test can set
        // line->refuseWith before its first click.
        std::unique_ptr<QWidget> window(createPortSettingsWindow(run.context, [this] {
            line = new FakeSerialLine;
            return line;
        }));
        window->show();
        return window;
    }

    // Emits the timeout directly, so the received text is evaluated at a moment the test chooses.
    static void tick(QWidget& window) {
        QMetaObject::invokeMethod(window.findChild<QTimer*>("testTimer"), "timeout", Qt::DirectConnection);
    }

    TestContext run;
    FakeSerialLine* line = nullptr;
};

// The name under which the tests queue their answers for the set-up dialog.
const QString kSetupDialog = QStringLiteral("SerialSetupDialog");

int shown(QWidget& window, const char* list) {
    return widget<QComboBox>(&window, list)->currentIndex();
}

}  // namespace

TEST_F(PortSettingsWindowTest, theListsShowTheStoredCodesAndACodeNamingNothingShowsTheDefault) {
    storeRow("07");
    auto window = open();
    EXPECT_EQ(shown(*window, "Port"), 1);
    // The stored "07" leads to 9600, the same entry that position 7 shows.
    EXPECT_EQ(widget<QComboBox>(window.get(), "BaudRate")->currentText(), "9600");
    EXPECT_EQ(shown(*window, "Parity"), 2);
    EXPECT_EQ(widget<QLineEdit>(window.get(), "DATABOYU")->text(), "10");
}

TEST_F(PortSettingsWindowTest, savingStoresTheListPositionsAndTheNumbers) {
    auto window = open();
    widget<QComboBox>(window.get(), "Port")->setCurrentIndex(3);
    widget<QComboBox>(window.get(), "BaudRate")->setCurrentIndex(9);
    replaceText(widget<QLineEdit>(window.get(), "DATABOYU"), "10");
    replaceText(widget<QLineEdit>(window.get(), "DATABASLANGIC"), "3");
    replaceText(widget<QLineEdit>(window.get(), "ALINACAKBILGI"), "6");
    // The dialog opens during the save click, so its answer must be waiting beforehand. Rejecting
    // it doesn't take back the row, as the checks below show.
    run.dialogs.expectReject(kSetupDialog);
    click(window.get(), "saveButton");
    const auto row = readPortRow(testDatabase());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->PORT, "3");
    EXPECT_EQ(row->BAUDRATE, "9");
    // The test didn't touch flow control, so this is the position the list shows when no row is
    // stored.
    EXPECT_EQ(row->FLOWCONTROL, "2");
    EXPECT_EQ(row->DATABOYU, 10);
    EXPECT_EQ(row->DATABASLANGIC, 3);
    EXPECT_EQ(row->ALINACAKBILGI, 6);
    EXPECT_TRUE(run.prompter.messages().isEmpty());
}

TEST_F(PortSettingsWindowTest, aNumberFieldHoldingNoNumberIsRefusedAndNothingIsStored) {
    auto window = open();
    auto* keep = widget<QLineEdit>(window.get(), "DATABOYU");
    keep->setText("1.2.3");
    click(window.get(), "saveButton");
    // The message quotes the text as typed. No dialog answer is queued, since a refused save must
    // stop before the dialog.
    ASSERT_EQ(run.prompter.messages().size(), 1);
    EXPECT_TRUE(run.prompter.messages().front().text.contains("\"1.2.3\""));
    EXPECT_FALSE(readPortRow(testDatabase()));
}

TEST_F(PortSettingsWindowTest, testingShowsTheReceivedTextUntilTheTickThenTheKeptPartAndTheWeight) {
    storeRow("7");
    auto window = open();
    click(window.get(), "testButton");
    ASSERT_TRUE(line->isOpen());
    EXPECT_EQ(line->openedSettings.comName, "COM2");
    EXPECT_EQ(line->openedSettings.baudRate, 9600);
    for (int i = 0; i < 6; ++i) line->feed("ST,GS,  1250kg\r\n");
    EXPECT_TRUE(widget<QPlainTextEdit>(window.get(), "received")->toPlainText().startsWith("ST,GS,  1250kg"));
    tick(*window);
    // Ten characters are kept, "S,  1250kg", without the line ending. Counting from 1, the weight
    // starts at the third and runs for six: "  1250", with its leading spaces left in. The same
    // tick empties the received text for the next round.
    EXPECT_EQ(widget<QLineEdit>(window.get(), "kept")->text(), "S,  1250kg");
    EXPECT_EQ(widget<QLineEdit>(window.get(), "weight")->text(), "  1250");
    EXPECT_TRUE(widget<QPlainTextEdit>(window.get(), "received")->toPlainText().isEmpty());
    click(window.get(), "stopButton");
    EXPECT_FALSE(line->isOpen());
    EXPECT_FALSE(window->findChild<QTimer*>("testTimer")->isActive());
}

TEST_F(PortSettingsWindowTest, aPortThatCannotBeOpenedIsToldOnceAndTheWindowStaysUsable) {
    auto window = open();
    line->refuseWith = "Device or resource busy";
    click(window.get(), "testButton");
    ASSERT_EQ(run.prompter.messages().size(), 1);
    EXPECT_TRUE(run.prompter.messages().front().text.contains("Device or resource busy"));
    // A tick after the failed opening must not report it again, so the count at the end is still 1
    // after a further save.
    tick(*window);
    run.dialogs.expectReject(kSetupDialog);
    click(window.get(), "saveButton");
    EXPECT_TRUE(readPortRow(testDatabase()));
    EXPECT_EQ(run.prompter.messages().size(), 1);
}

TEST_F(PortSettingsWindowTest, closingTheWindowClosesTheLine) {
    auto window = open();
    click(window.get(), "testButton");
    ASSERT_TRUE(line->isOpen());
    // The window object outlives this call, so the line has to be closed by closing the window and
    // not by its destructor.
    window->close();
    EXPECT_FALSE(line->isOpen());
}

TEST_F(PortSettingsWindowTest, flowControlFollowsTheBaudRateAndAllowsAnyTextUntilItIsUsed) {
    auto window = open();
    // Converts to the window's own coordinates, so the heights can be compared even if the widgets
    // sit in different containers.
    auto top = [&window](const char* name) {
        return widget<QWidget>(window.get(), name)->mapTo(window.get(), QPoint()).y();
    };
    EXPECT_LT(top("BaudRate"), top("FlowControl"));
    EXPECT_LT(top("FlowControl"), top("DataBits"));
    // No pattern validator sits on the field, so wrong text can be typed and is refused only by a
    // save or a test.
    EXPECT_EQ(qobject_cast<const QRegularExpressionValidator*>(
                  widget<QLineEdit>(window.get(), "DATABOYU")->validator()),
              nullptr);
    // Trying a number field that holds no number is refused like saving it.
    widget<QLineEdit>(window.get(), "ALINACAKBILGI")->setText("x");
    click(window.get(), "testButton");
    EXPECT_FALSE(line->isOpen());
    EXPECT_EQ(run.prompter.messages().size(), 1);
}

TEST_F(PortSettingsWindowTest, savingDuringATestKeepsTheTestRunningOnWhatWasStored) {
    storeRow("7");
    auto window = open();
    click(window.get(), "testButton");
    ASSERT_TRUE(line->isOpen());
    // Position 13 is 115200. The line was opened at 9600 from the stored row, so the new rate
    // proves that the save passed it on to the running test.
    widget<QComboBox>(window.get(), "BaudRate")->setCurrentIndex(13);
    run.dialogs.expectReject(kSetupDialog);
    click(window.get(), "saveButton");
    EXPECT_TRUE(line->isOpen());
    EXPECT_EQ(line->openedSettings.baudRate, 115200);
    EXPECT_EQ(readPortRow(testDatabase())->BAUDRATE, "13");
}

// "Ayarları Sakla" stores the row, then opens the line's set-up dialog showing what was stored. What is
// changed there is tried on the test line (at once during a test, else at the next "Test Et") and never
// stored; a list chosen anew is tried again as it shows. Cancelling leaves the test line as stored.
TEST_F(PortSettingsWindowTest, savingOpensTheSetUpDialogWhoseChangesAreTriedButNotStored) {
    storeRow("7");
    auto window = open();
    widget<QComboBox>(window.get(), "BaudRate")->setCurrentIndex(9);
    QStringList preset;
    // The handler runs inside the save click, so preset is filled by the time it is compared. The
    // 19200 in it comes from position 9, chosen just before, and not from the stored 7.
    run.dialogs.expect(kSetupDialog, [&preset](QDialog& dialog) {
        for (const char* name : {"Port", "BaudRate", "DataBits", "StopBits", "Parity", "FlowControl"})
            preset << widget<QComboBox>(&dialog, name)->currentText();
        widget<QComboBox>(&dialog, "BaudRate")->setCurrentText("38400");
        widget<QComboBox>(&dialog, "Parity")->setCurrentText("Odd");
        return int(QDialog::Accepted);
    });
    click(window.get(), "saveButton");
    EXPECT_EQ(preset, (QStringList{"COM2", "19200", "8", "1", "Even", "None"}));
    // The dialog chose 38400 and Odd, yet the row keeps position 9 from the window's list and
    // parity 2.
    EXPECT_EQ(readPortRow(testDatabase())->BAUDRATE, "9");
    EXPECT_EQ(readPortRow(testDatabase())->PARITY, "2");

    click(window.get(), "testButton");
    ASSERT_TRUE(line->isOpen());
    // The dialog's values outlive the dialog itself: they are used by this test, which starts only
    // after it has closed.
    EXPECT_EQ(line->openedSettings.baudRate, 38400);
    EXPECT_EQ(line->openedSettings.parity, QSerialPort::OddParity);
    EXPECT_EQ(line->openedSettings.comName, "COM2");

    // During a test the dialog's change takes the line at once.
    run.dialogs.expect(kSetupDialog, [](QDialog& dialog) {
        widget<QComboBox>(&dialog, "BaudRate")->setCurrentText("1200");
        return int(QDialog::Accepted);
    });
    click(window.get(), "saveButton");
    EXPECT_TRUE(line->isOpen());
    EXPECT_EQ(line->openedSettings.baudRate, 1200);
    EXPECT_EQ(readPortRow(testDatabase())->BAUDRATE, "9");

    // A list chosen anew is what the next test tries; a cancelled dialog changes nothing.
    click(window.get(), "stopButton");
    // Position 7 is 9600, which replaces the 1200 tried through the dialog.
    widget<QComboBox>(window.get(), "BaudRate")->setCurrentIndex(7);
    click(window.get(), "testButton");
    EXPECT_EQ(line->openedSettings.baudRate, 9600);
    run.dialogs.expectReject(kSetupDialog);
    click(window.get(), "saveButton");
    EXPECT_EQ(line->openedSettings.baudRate, 9600);
    // The Odd parity from the first dialog no longer applies after this save: the line is back at
    // the stored position 2, Even.
    EXPECT_EQ(line->openedSettings.parity, QSerialPort::EvenParity);
    EXPECT_TRUE(run.prompter.messages().isEmpty());
}
