/*
 * Checks the scale settings without a window: the [PORT] section is read from and written to an
 * ini file shared with other settings, and a stored row is turned into serial line settings. The
 * row holds list positions as text, not the rates themselves, so a position outside its list needs
 * a fallback.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "weighing-station/scale_settings.h"

namespace zitra::station::test {
namespace {

TEST(ScaleSettings, theSectionIsReadAndWrittenKeepingTheRestOfTheFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath("server.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[server]\ndatabasename=zitra\n[COMPORTS]\nCOM2=/dev/ttyUSB0\n");
    // Closed so that the text is on disk before the functions open the same path themselves.
    file.close();
    // A file without the section reads as an empty port, not as an error.
    EXPECT_TRUE(readScaleSettings(path).PORT.isEmpty());

    serial::PortRow row;
    row.PORT = "COM2";
    row.BAUDRATE = "7";
    row.DATABITS = "3";
    row.STOPBITS = "0";
    row.PARITY = "0";
    row.FLOWCONTROL = "2";
    row.DATABOYU = 10;
    row.DATABASLANGIC = 3;
    row.ALINACAKBILGI = 6;
    writeScaleSettings(path, row);

    const serial::PortRow read = readScaleSettings(path);
    EXPECT_EQ(read.PORT, "COM2");
    EXPECT_EQ(read.BAUDRATE, "7");
    EXPECT_EQ(read.DATABOYU, 10);
    EXPECT_EQ(read.ALINACAKBILGI, 6);
    // Read as plain text to see that the other sections kept their lines, including the device
    // path with its slashes.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("databasename=zitra"));
    EXPECT_TRUE(text.contains("COM2=/dev/ttyUSB0"));
}

TEST(ScaleSettings, aScaleWindowLeavesEveryValueOutsideItsListAtTheDefault) {
    struct Case {
        const char* port;
        const char* baud;
        const char* flow;
        const char* comName;
        qint32 baudRate;
        QSerialPort::FlowControl flowControl;
    };
    // Position 7 is 9600 baud and 13 is 115200. COM9, position 16 and the text x lie outside the
    // lists and give COM1 and 9600. For flow control, 0 is hardware, 1 is software, and an empty
    // or unknown value is none.
    for (const Case& c : {Case{"COM3", "7", "", "COM3", 9600, QSerialPort::NoFlowControl},
                          Case{"COM8", "13", "0", "COM8", 115200, QSerialPort::HardwareControl},
                          Case{"COM9", "16", "9", "COM1", 9600, QSerialPort::NoFlowControl},
                          Case{"", "x", "1", "COM1", 9600, QSerialPort::SoftwareControl}}) {
        SCOPED_TRACE(c.port);
        serial::PortRow row;
        row.PORT = QString::fromLatin1(c.port);
        row.BAUDRATE = QString::fromLatin1(c.baud);
        row.FLOWCONTROL = QString::fromLatin1(c.flow);
        const serial::SerialSettings settings = scaleSerialSettings(row);
        EXPECT_EQ(settings.comName, QString::fromLatin1(c.comName));
        EXPECT_EQ(settings.baudRate, c.baudRate);
        EXPECT_EQ(settings.flowControl, c.flowControl);
        // Data bits and parity are left unset in the row, so these are the defaults for empty
        // values.
        EXPECT_EQ(settings.dataBits, QSerialPort::Data8);
        EXPECT_EQ(settings.parity, QSerialPort::NoParity);
    }
}

}  // namespace
}  // namespace zitra::station::test
