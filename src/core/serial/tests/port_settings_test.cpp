/*
 * Checks the two translations between stored settings and an opened line: ApplyPortSettings turns
 * the list positions in a PortRow into serial settings, and deviceForComName turns a COM name into
 * a device path.
 */
#include <gtest/gtest.h>

#include "serial/com_ports.h"
#include "serial/port_settings.h"
#include "settings/ini_file.h"

using namespace zitra::serial;

// Positions count from 0, so port "2" is COM3 and data bits "2" is 7 bits, the list starting at 5.
// A code must match exactly: "05" or " 1" names no entry, and that setting keeps its default
// instead of failing the row.
TEST(ApplyPortSettings, codesAreListPositionsComparedAsExactText) {
    struct Case {
        const char* name;
        PortRow row;
        SerialSettings expected;
    };
    auto row = [](QString port, QString baud, QString data, QString stop, QString parity, QString flow) {
        PortRow r;
        r.PORT = port;
        r.BAUDRATE = baud;
        r.DATABITS = data;
        r.STOPBITS = stop;
        r.PARITY = parity;
        r.FLOWCONTROL = flow;
        return r;
    };
    // Taken from the type itself, so the table follows if the defaults change.
    const SerialSettings defaults;
    const Case cases[] = {
        {"no row", PortRow{}, defaults},
        {"COM3 19200 7E2 software",
         row("2", "9", "2", "2", "2", "1"),
         {"COM3", 19200, QSerialPort::Data7, QSerialPort::TwoStop, QSerialPort::EvenParity,
          QSerialPort::SoftwareControl}},
        {"custom rate and flow",
         row("4", "0", "0", "1", "4", "3"),
         {"COM5", 9600, QSerialPort::Data5, QSerialPort::OneAndHalfStop, QSerialPort::SpaceParity,
          QSerialPort::NoFlowControl}},
        {"hardware flow, 256000",
         row("0", "15", "3", "0", "3", "0"),
         {"COM1", 256000, QSerialPort::Data8, QSerialPort::OneStop, QSerialPort::MarkParity,
          QSerialPort::HardwareControl}},
        {"leading zeros and strays name nothing", row("05", "07", " 1", "x", "-1", "4"), defaults},
    };
    for (const Case& c : cases) {
        const SerialSettings s = ApplyPortSettings(c.row);
        EXPECT_EQ(s.comName, c.expected.comName) << c.name;
        EXPECT_EQ(s.baudRate, c.expected.baudRate) << c.name;
        EXPECT_EQ(s.dataBits, c.expected.dataBits) << c.name;
        EXPECT_EQ(s.stopBits, c.expected.stopBits) << c.name;
        EXPECT_EQ(s.parity, c.expected.parity) << c.name;
        EXPECT_EQ(s.flowControl, c.expected.flowControl) << c.name;
    }
}

// An entry under [COMPORTS] comes first. Without one, COMn becomes ttyS(n-1), as COM2 gives
// /dev/ttyS1. A name that is a device path already passes through unchanged.
TEST(ComPorts, aComNameIsMappedBySettingsElseTtyS) {
    const auto ini = zitra::settings::IniFile::fromText(
        QStringLiteral("[server]\nHost_IP=x\n[COMPORTS]\nCOM1=/dev/ttyUSB0\nCOM3=/dev/pts/7\n"));
    EXPECT_EQ(deviceForComName("COM1", ini), "/dev/ttyUSB0");
    EXPECT_EQ(deviceForComName("COM2", ini), "/dev/ttyS1");
    EXPECT_EQ(deviceForComName("COM5", ini), "/dev/ttyS4");
    EXPECT_EQ(deviceForComName("/dev/ttyACM0", ini), "/dev/ttyACM0");
}
