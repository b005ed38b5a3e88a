/*
 * Runs IndicatorReader with a real QtSerialLine on a pseudo-terminal, from opening the device to
 * the weight taken from its text. Reports collects the messages the reader gives out, so the tests
 * can check that each failure is told exactly once.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include "serial/indicator_reader.h"
#include "serial/pty_pair.h"
#include "serial/tests/settle.h"

using namespace zitra::serial;

namespace {

// The last three numbers make the window {10, 3, 6}: of the last 10 characters, 6 from the third.
PortRow scaleRow() {
    PortRow row;
    row.PORT = "0";
    row.BAUDRATE = "7";
    row.DATABOYU = 10;
    row.DATABASLANGIC = 3;
    row.ALINACAKBILGI = 6;
    return row;
}

using zitra::serial::test_support::settle;

struct Reports {
    QStringList texts;
    // The returned function points at this object, so Reports has to outlive the reader. The tests
    // declare it first, which makes it go last.
    IndicatorReader::Report sink() {
        return [this](const QString& text) { texts << text; };
    }
};

}  // namespace

TEST(PtyLine, aReaderOnAPseudoTerminalGetsTheSixthLinesWeight) {
    PtyPair pair;
    ASSERT_TRUE(pair.start());
    Reports reports;
    IndicatorReader reader(new QtSerialLine, reports.sink());
    ASSERT_TRUE(reader.open(scaleRow(), pair.device())) << reports.texts.join('\n').toStdString();
    QByteArray lines;
    for (int i = 0; i < 6; ++i) lines += "ST,GS,  1250kg\r\n";
    ASSERT_TRUE(pair.writeToPeer(lines));
    settle();
    EXPECT_EQ(reader.take(weightWindow(scaleRow())).weight, 1250);
    // take() also empties what was received, so the same lines are not read twice.
    EXPECT_TRUE(reader.received().isEmpty());
    EXPECT_TRUE(reports.texts.isEmpty());
}

TEST(PtyLine, aSettingTheDriverRefusesIsTheOpenError) {
    PtyPair pair;
    ASSERT_TRUE(pair.start());
    Reports reports;
    IndicatorReader reader(new QtSerialLine, reports.sink());
    PortRow row = scaleRow();
    // Outside Windows QtSerialLine::open refuses this before it touches the device, so the outcome
    // does not hang on the terminal's driver.
    row.STOPBITS = "1";  // 1.5 stop bits
    EXPECT_FALSE(reader.open(row, pair.device()));
    ASSERT_EQ(reports.texts.size(), 1);
    EXPECT_TRUE(reports.texts.first().contains(pair.device()));
    EXPECT_FALSE(reader.isOpen());
}

TEST(PtyLine, aMissingDeviceIsToldOnce) {
    Reports reports;
    IndicatorReader reader(new QtSerialLine, reports.sink());
    EXPECT_FALSE(reader.open(scaleRow(), QStringLiteral("/dev/zitra-no-such-tty")));
    EXPECT_EQ(reports.texts.size(), 1);
    EXPECT_FALSE(reader.take(weightWindow(scaleRow())).weight);
}

TEST(PtyLine, aLineThatGoesAwayIsToldOnceAndGivesNoMoreReadings) {
    auto pair = std::make_unique<PtyPair>();
    ASSERT_TRUE(pair->start());
    Reports reports;
    IndicatorReader reader(new QtSerialLine, reports.sink());
    ASSERT_TRUE(reader.open(scaleRow(), pair->device()));
    // Destroying the pair takes the device away under the open line.
    pair.reset();
    settle(500);
    EXPECT_EQ(reports.texts.size(), 1);
    EXPECT_FALSE(reader.take(weightWindow(scaleRow())).weight);
    // A second wait, so that a repeated report would show up.
    settle(300);
    EXPECT_EQ(reports.texts.size(), 1);
}

TEST(PtyLine, aBusyPortIsAnOpenError) {
    PtyPair pair;
    ASSERT_TRUE(pair.start());
    Reports first;
    Reports second;
    IndicatorReader holder(new QtSerialLine, first.sink());
    IndicatorReader other(new QtSerialLine, second.sink());
    ASSERT_TRUE(holder.open(scaleRow(), pair.device()));
    EXPECT_FALSE(other.open(scaleRow(), pair.device()));
    // The holder keeps the device, and only the second reader has something to report.
    EXPECT_EQ(second.texts.size(), 1);
}
