#pragma once

#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace zitra::serial {

// The indicator's settings as the table `port` keeps them: list positions as decimal text, and the three
// numbers that cut the weight out of a line.
struct PortRow {
    QString PORT;
    QString BAUDRATE;
    QString DATABITS;
    QString STOPBITS;
    QString PARITY;
    QString FLOWCONTROL;
    double DATABOYU = 0;
    double DATABASLANGIC = 0;
    double ALINACAKBILGI = 0;
};

PortRow portRowFromRecord(const QVariantMap& record);

// What a serial line is opened with. `comName` is the name the operator chose ("COM1"); the device comes from
// the COM map of the settings file.
struct SerialSettings {
    QString comName = QStringLiteral("COM1");
    qint32 baudRate = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
};

// The choices of the settings window, in list order: a code is a position in one of these lists.
const QStringList& portChoices();
const QStringList& baudRateChoices();
const QStringList& dataBitsChoices();
const QStringList& stopBitsChoices();
const QStringList& parityChoices();
const QStringList& flowControlChoices();

// The list position a code names: its exact decimal text without leading zeros ("07" names nothing).
std::optional<int> codePosition(const QString& code, const QStringList& choices);

// The positions the settings window shows when a code names nothing: those of the defaults above.
struct DefaultPositions {
    static constexpr int port = 0, baudRate = 7, dataBits = 3, stopBits = 0, parity = 0, flowControl = 2;
};

// The defaults with every code of `row` that names a list position applied; a code compared as exact text
// ("07" names nothing) leaves its default.
SerialSettings ApplyPortSettings(const PortRow& row);

}  // namespace zitra::serial
