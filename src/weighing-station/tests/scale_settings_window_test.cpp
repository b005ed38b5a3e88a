/*
 * Opens the port settings window by its registered name and checks how it shows, saves and tests
 * the scale settings. Values pass through the settings file: a test writes the file before opening
 * the window, or saves and reads the section back. The lists store positions counted from 0. The
 * test button works on the fixture's line, which must be fed after the click has opened it.
 */
#include <QComboBox>
#include <QLineEdit>
#include <memory>

#include "weighing-station/scale_settings.h"
#include "weighing-station/station_forms.h"
#include "weighing-station/tests/station_fixture.h"

namespace zitra::station::test {
namespace {

using zitra::testing::widget;

class ScaleSettingsWindow : public StationFixture {
  protected:
    void SetUp() override {
        StationFixture::SetUp();
        registerStationForms(run.context);
    }
    std::unique_ptr<QWidget> open() {
        std::unique_ptr<QWidget> window(run.context.forms().open(QString::fromLatin1(forms::kPortSettings)));
        // The caller's unique_ptr owns the window. If closing deleted it as well, it would be
        // freed twice.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        return window;
    }
    QComboBox* list(QWidget* window, const char* name) {
        return widget<QComboBox>(window, QString::fromLatin1(name));
    }
};

// Position 16 lies past the end of the rate list, so the window shows the last entry, 256000,
// although scaleSerialSettings turns the same 16 into 9600. An empty flow control shows the first
// entry.
TEST_F(ScaleSettingsWindow, theStoredChoicesShowAndAValueOutsideAListShowsAsItsLast) {
    writeSettings(
        "[PORT]\nPORT=COM4\nBAUDRATE=16\nDATABITS=3\nFLOWCONTROL=\nDATABOYU=10\nDATABASLANGIC=3\n"
        "ALINACAKBILGI=6\n");
    auto window = open();
    EXPECT_EQ(list(window.get(), "Port")->currentText(), "COM4");
    EXPECT_EQ(list(window.get(), "BaudRate")->currentText(), "256000");
    EXPECT_EQ(list(window.get(), "DataBits")->currentText(), "8");
    EXPECT_EQ(list(window.get(), "FlowControl")->currentIndex(), 0);
    EXPECT_EQ(widget<QLineEdit>(window.get(), "DATABOYU")->text(), "10");
}

TEST_F(ScaleSettingsWindow, savingWritesTheSectionAndCom9KeepsTheStoredPort) {
    auto window = open();
    // The ninth entry can be chosen, but it is not stored as COM9: COM1 is read back after the
    // save.
    list(window.get(), "Port")->setCurrentIndex(8);  // COM9
    list(window.get(), "BaudRate")->setCurrentIndex(13);
    zitra::testing::replaceText(widget<QLineEdit>(window.get(), "DATABOYU"), "12");
    // Each save opens the line's set-up dialog, here cancelled.
    run.dialogs.expectReject(QStringLiteral("SerialSetupDialog"));
    // The second rejection is for the second save below, after the port has been changed.
    run.dialogs.expectReject(QStringLiteral("SerialSetupDialog"));
    zitra::testing::click(window.get(), "saveButton");
    serial::PortRow row = readScaleSettings(settingsPath);
    EXPECT_EQ(row.PORT, "COM1");
    EXPECT_EQ(row.BAUDRATE, "13");
    EXPECT_EQ(row.DATABOYU, 12);
    list(window.get(), "Port")->setCurrentIndex(2);
    zitra::testing::click(window.get(), "saveButton");
    EXPECT_EQ(readScaleSettings(settingsPath).PORT, "COM3");
}

TEST_F(ScaleSettingsWindow, flowControlIsTheLastListAndNumberFieldsTakeDigitsOnly) {
    auto window = open();
    // The window has to be laid out before the positions of its fields can be compared.
    window->show();
    // Heights are taken in the window's coordinates, so fields with different parents compare
    // correctly.
    auto top = [&window](const char* name) {
        return widget<QWidget>(window.get(), QString::fromLatin1(name))->mapTo(window.get(), QPoint()).y();
    };
    EXPECT_LT(top("Parity"), top("FlowControl"));
    auto* keep = widget<QLineEdit>(window.get(), "DATABOYU");
    keep->clear();
    // Typed key by key, because setting the text from code would bypass a validator. The a is
    // dropped and 12 remains.
    zitra::testing::typeText(keep, "1a2");
    EXPECT_EQ(keep->text(), "12");
}

// This test takes the third line, unlike the packed pallet form, which takes the second.
TEST_F(ScaleSettingsWindow, theTestShowsTheThirdLine) {
    auto window = open();
    zitra::testing::click(window.get(), "testButton");
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->isOpen());
    line->feed("ST,GS,   111kg\r\nST,GS,   222kg\r\nST,GS,   650kg\r\n");
    // The window reads the line after a delay of its own, so the test waits it out before looking
    // at the fields.
    QTest::qWait(2600);
    // The third line has 14 characters. Its last ten, "S,   650kg", are kept, and six of those
    // from the third on give the weight with its leading spaces.
    EXPECT_EQ(widget<QLineEdit>(window.get(), "weight")->text(), "   650");
    EXPECT_EQ(widget<QLineEdit>(window.get(), "kept")->text(), "S,   650kg");
    zitra::testing::click(window.get(), "stopButton");
    EXPECT_FALSE(line->isOpen());
}

}  // namespace
}  // namespace zitra::station::test
