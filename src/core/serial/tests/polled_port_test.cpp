/*
 * Runs PolledPort against a pseudo-terminal pair, with no event handlers in the tests: they send,
 * let the event loop run, then read what has gathered. The fixture writes a server.ini that maps
 * COM1 to one end of the pair, and a second port on the other end plays the scale. Covered are the
 * log, the error numbers after failed opens and a lost line, the modem lines and the flow control
 * mapping. The last test needs no port and checks the weight read from fixed character positions.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "serial/fixed_position_weight.h"
#include "serial/polled_port.h"
#include "serial/pty_pair.h"
#include "serial/tests/settle.h"
#include "testing/program_home.h"

using namespace zitra::serial;

namespace {

using zitra::serial::test_support::settle;

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A pseudo-terminal pair with a polled port on each end, the "indicator" end reached as COM1.
class PolledPortTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before any port opens, so that COM1 is looked up in this test's own server.ini and
        // not in a real one.
        qputenv("ZITRA_HOME", home.path().toUtf8());
        ASSERT_TRUE(pair.start());
        // The pair has to run before this, since its device name goes into the file. The QFile
        // closes at the end of SetUp, so the mapping is fully written before a test opens COM1.
        QFile ini(QDir(home.path()).filePath("server.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[COMPORTS]\nCOM1=" + pair.device().toUtf8() + "\n");
    }
    // The environment variable belongs to the process and would otherwise still name the deleted
    // temporary folder in later tests.
    void TearDown() override { zitra::testing::restoreProgramHome(); }

    QTemporaryDir home;
    PtyPair pair;
};

}  // namespace

TEST_F(PolledPortTest, aCOMNameOpensItsMappedDeviceAndTheTextGoesBothWaysIntoTheLog) {
    const QString log = QDir(home.path()).filePath("Pop3Log.txt");
    PolledPort port;
    port.setDevice("COM1");
    port.setSpeed(2400);
    port.setLogFile(log);
    ASSERT_TRUE(port.open()) << PolledPort::errorDescription(port.lastError()).toStdString();
    EXPECT_EQ(port.lastError(), PolledPort::NoError);

    PolledPort scale;
    scale.setDevice(pair.peer());
    ASSERT_TRUE(scale.open());
    scale.send("ABC12345XYZ");
    settle();
    EXPECT_EQ(port.read(), "ABC12345XYZ");
    // The first read took everything, so a second one without new input gives an empty text and
    // not the old one again.
    EXPECT_EQ(port.read(), "");
    port.send("P");
    settle();
    EXPECT_EQ(scale.read(), "P");

    // In the log "<" marks text that was received and ">" text that was sent.
    const QString written = readAll(log);
    EXPECT_TRUE(written.contains("< ABC12345XYZ")) << written.toStdString();
    EXPECT_TRUE(written.contains("> P")) << written.toStdString();
    // Appended: a second port on the same file adds to it.
    port.close();
    // Opened again without setting device, speed or log anew: the settings outlast close(). The
    // scale's end stays open meanwhile.
    ASSERT_TRUE(port.open());
    scale.send("xyz987");
    settle();
    EXPECT_EQ(port.read(), "xyz987");
    EXPECT_TRUE(readAll(log).contains("< ABC12345XYZ"));
    EXPECT_TRUE(readAll(log).contains("< xyz987"));
}

TEST_F(PolledPortTest, failuresLeaveOurNumberAndTextAndAClosedPort) {
    struct Case {
        const char* name;
        std::function<void(PolledPort&)> set;
        int error;
    };
    // Declared outside the loop because the last case captures it by reference and needs it to
    // hold the device while the tested port tries to open. It is not closed again in the loop, so
    // that case has to stay last: a later one using COM1 could find the device busy.
    PolledPort holder;
    const Case cases[] = {
        {"no such device", [](PolledPort& p) { p.setDevice("/dev/zitra-no-such-tty"); },
         PolledPort::DeviceNotFound},
        {"1.5 stop bits", [](PolledPort& p) { p.setStopBits(QSerialPort::OneAndHalfStop); },
         PolledPort::SettingRefused},
        {"a port another program holds",
         [&holder](PolledPort&) {
             holder.setDevice("COM1");
             // A failed ASSERT leaves only this lambda; the loop goes on, and the checks after it
             // then show the failure.
             ASSERT_TRUE(holder.open());
         },
         PolledPort::DeviceBusy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolledPort port;
        port.setDevice("COM1");
        c.set(port);
        EXPECT_FALSE(port.open());
        EXPECT_FALSE(port.isOpen());
        EXPECT_EQ(port.lastError(), c.error);
        EXPECT_FALSE(PolledPort::errorDescription(port.lastError()).isEmpty());
        // The text must differ from the one for 0, so that a failure is not described in the words
        // for no error.
        EXPECT_NE(PolledPort::errorDescription(port.lastError()), PolledPort::errorDescription(0));
        EXPECT_EQ(port.read(), "");
        // Reading a port that did not open gives an empty text and replaces the reason for the
        // failed open with NotOpen, so a caller has to fetch that reason first.
        EXPECT_EQ(port.lastError(), PolledPort::NotOpen);
    }
}

// A pseudo-terminal has no modem lines. Asking for them must read as off and leave no error
// behind, or a poll of them would look like a broken line.
TEST_F(PolledPortTest, modemLinesADeviceCannotReportReadAsOffAndLeaveThePortOpen) {
    PolledPort port;
    port.setDevice("COM1");
    ASSERT_TRUE(port.open());
    EXPECT_FALSE(port.cts());
    EXPECT_FALSE(port.dsr());
    EXPECT_FALSE(port.dcd());
    EXPECT_FALSE(port.ri());
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.lastError(), PolledPort::NoError);
    // Setting a line the device cannot set is an error of that call only.
    port.setDtr(true);
    EXPECT_TRUE(port.isOpen());
    port.send("x");
    // Whatever error setDtr() left is gone after the next call that succeeds.
    EXPECT_EQ(port.lastError(), PolledPort::NoError);
}

TEST_F(PolledPortTest, aDeviceThatGoesAwayClosesThePortWithTheLostLineError) {
    PolledPort port;
    port.setDevice("COM1");
    ASSERT_TRUE(port.open());
    pair.stop();
    QElapsedTimer waited;
    waited.start();
    // Ends as soon as the port closes, or after about two seconds, when the isOpen() check below
    // fails the test.
    while (waited.elapsed() < 2000 && port.isOpen()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        port.read();
    }
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.lastError(), PolledPort::LineLost);
    EXPECT_EQ(port.read(), "");
}

// Hardware control wins when both are enabled, and Default counts like Disabled. The port is not
// opened: the mapping follows from the two setters alone.
TEST_F(PolledPortTest, theFlowChoicesAndTheFurtherSettingOfTheListsMapToOneFlowControl) {
    struct Case {
        PolledPort::Flow hardware;
        PolledPort::Flow software;
        QSerialPort::FlowControl expected;
    };
    using F = PolledPort::Flow;
    const Case cases[] = {{F::Default, F::Default, QSerialPort::NoFlowControl},
                          {F::Enabled, F::Disabled, QSerialPort::HardwareControl},
                          {F::Disabled, F::Enabled, QSerialPort::SoftwareControl},
                          {F::Enabled, F::Enabled, QSerialPort::HardwareControl},
                          {F::Disabled, F::Disabled, QSerialPort::NoFlowControl}};
    for (const Case& c : cases) {
        PolledPort port;
        port.setHardwareFlow(c.hardware);
        port.setSoftwareFlow(c.software);
        EXPECT_EQ(port.flowControl(), c.expected);
    }
}

TEST_F(PolledPortTest, aLinkPlantedUnderTheLogsNameIsNotFollowed) {
    const QString victim = QDir(home.path()).filePath("victim.txt");
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept\n");
    }
    const QString log = QDir(home.path()).filePath("Pop3Log.txt");
    ASSERT_TRUE(QFile::link(victim, log));
    PolledPort port;
    port.setDevice("COM1");
    port.setLogFile(log);
    ASSERT_TRUE(port.open());
    port.send("ABC");
    // Sending still succeeds although the log's name is a link: trouble with the log is no error
    // of the line.
    EXPECT_EQ(port.lastError(), PolledPort::NoError);
    EXPECT_EQ(readAll(victim), "kept\n");
}

// Positions count from 1: in "ABC12345XYZ" characters 4 to 8 are "12345". A shorter text gives
// what there is ("xyz987" gives "987"), and one foreign character in the piece, as in "GS, 1",
// means no weight at all.
TEST(FixedPositionWeight, charactersFourToEightCountOnlyAsANumber) {
    struct Case {
        const char* read;
        const char* text;
        std::optional<double> weight;
    };
    const Case cases[] = {
        {"ABC12345XYZ", "12345", 12345},     {"xyz987", "987", 987},
        {"xyz04500", "04500", 4500},         {"xyz 1250", " 1250", 1250},
        {"abc", "", std::nullopt},           {"", "", std::nullopt},
        {"xyzA12B5", "A12B5", std::nullopt}, {"ST,GS, 12450kg", "GS, 1", std::nullopt},
        {"xyz     ", "     ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        EXPECT_EQ(fixedPositionText(c.read), QString::fromLatin1(c.text));
        EXPECT_EQ(fixedPositionWeight(c.read), c.weight);
    }
}
