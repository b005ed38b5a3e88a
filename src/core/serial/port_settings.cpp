/*
 * Translates stored indicator settings into the values a serial line is opened with.
 * portRowFromRecord() copies a database record into a PortRow, and ApplyPortSettings() takes each
 * text code as a position in the matching choice list. The order of those lists is therefore part
 * of the stored format: inserting or moving an entry changes what saved codes mean, and the enum
 * tables in ApplyPortSettings() must keep the same order.
 */
#include "serial/port_settings.h"

#include <optional>

namespace zitra::serial {

namespace {

// The position a code names in a list of `count` choices.
std::optional<int> position(const QString& code, int count) {
    // With a count of 4, "3" gives 3, while "4", "+3" and an empty text give nothing.
    for (int i = 0; i < count; ++i)
        if (code == QString::number(i))
            return i;
    return std::nullopt;
}

}  // namespace

// A column missing from the record gives an empty text or 0. An empty code later leaves its
// default in place, and a DATABOYU of 0 makes ExtractIndicatorWeight() return no weight.
PortRow portRowFromRecord(const QVariantMap& record) {
    PortRow row;
    row.PORT = record.value(QStringLiteral("PORT")).toString();
    row.BAUDRATE = record.value(QStringLiteral("BAUDRATE")).toString();
    row.DATABITS = record.value(QStringLiteral("DATABITS")).toString();
    row.STOPBITS = record.value(QStringLiteral("STOPBITS")).toString();
    row.PARITY = record.value(QStringLiteral("PARITY")).toString();
    row.FLOWCONTROL = record.value(QStringLiteral("FLOWCONTROL")).toString();
    row.DATABOYU = record.value(QStringLiteral("DATABOYU")).toDouble();
    row.DATABASLANGIC = record.value(QStringLiteral("DATABASLANGIC")).toDouble();
    row.ALINACAKBILGI = record.value(QStringLiteral("ALINACAKBILGI")).toDouble();
    return row;
}

std::optional<int> codePosition(const QString& code, const QStringList& choices) {
    return position(code, int(choices.size()));
}

const QStringList& portChoices() {
    static const QStringList list{"COM1", "COM2", "COM3", "COM4", "COM5"};
    return list;
}

const QStringList& baudRateChoices() {
    // "Custom" takes position 0, so "9600" is code 7, the same position as
    // DefaultPositions::baudRate.
    static const QStringList list{"Custom", "110",   "300",   "600",   "1200",  "2400",   "4800",   "9600",
                                  "14400",  "19200", "38400", "56000", "57600", "115200", "128000", "256000"};
    return list;
}

const QStringList& dataBitsChoices() {
    static const QStringList list{"5", "6", "7", "8"};
    return list;
}

const QStringList& stopBitsChoices() {
    static const QStringList list{"1", "1.5", "2"};
    return list;
}

const QStringList& parityChoices() {
    static const QStringList list{"None", "Odd", "Even", "Mark", "Space"};
    return list;
}

const QStringList& flowControlChoices() {
    static const QStringList list{"Hardware", "Software", "None", "Custom"};
    return list;
}

SerialSettings ApplyPortSettings(const PortRow& row) {
    SerialSettings settings;
    // Each code is judged alone: one that names nothing leaves its own field at the default and
    // the rest still apply.
    if (const auto at = position(row.PORT, int(portChoices().size())))
        settings.comName = portChoices().at(*at);
    if (const auto at = position(row.BAUDRATE, int(baudRateChoices().size())))
        // The custom rate is the line's own default.
        settings.baudRate = *at == 0 ? 9600 : baudRateChoices().at(*at).toInt();
    // Qt's values for the data bits are the bit counts themselves, 5 to 8 without a gap, so code
    // "3" gives Data5 + 3, which is Data8.
    if (const auto at = position(row.DATABITS, int(dataBitsChoices().size())))
        settings.dataBits = static_cast<QSerialPort::DataBits>(QSerialPort::Data5 + *at);
    if (const auto at = position(row.STOPBITS, int(stopBitsChoices().size()))) {
        // Looked up rather than computed, because Qt numbers OneStop 1, TwoStop 2 and
        // OneAndHalfStop 3, which is not the order of the list.
        static const QSerialPort::StopBits stops[] = {QSerialPort::OneStop, QSerialPort::OneAndHalfStop,
                                                      QSerialPort::TwoStop};
        settings.stopBits = stops[*at];
    }
    if (const auto at = position(row.PARITY, int(parityChoices().size()))) {
        // The list has Odd before Even and Mark before Space, the reverse of Qt's numbering, so a
        // position cannot be cast to the enum.
        static const QSerialPort::Parity parities[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                                       QSerialPort::EvenParity, QSerialPort::MarkParity,
                                                       QSerialPort::SpaceParity};
        settings.parity = parities[*at];
    }
    if (const auto at = position(row.FLOWCONTROL, int(flowControlChoices().size()))) {
        // "Custom" means the detailed settings, which are all off: no flow control.
        static const QSerialPort::FlowControl flows[] = {
            QSerialPort::HardwareControl, QSerialPort::SoftwareControl, QSerialPort::NoFlowControl,
            QSerialPort::NoFlowControl};
        settings.flowControl = flows[*at];
    }
    return settings;
}

}  // namespace zitra::serial
