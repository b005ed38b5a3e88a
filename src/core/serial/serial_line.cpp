#include "serial/serial_line.h"

#include "ui/guarded.h"

namespace zitra::serial {

QtSerialLine::QtSerialLine(QObject* parent) : SerialLine(parent) {
    ui::connect(&port_, &QSerialPort::readyRead, this, [this] { emit received(port_.readAll()); });
    ui::connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialLine::onError);
}

bool QtSerialLine::open(const QString& device, const SerialSettings& settings) {
    close();
    error_.clear();
#ifndef Q_OS_WIN
    // Termios has no 1.5 stop bits; Qt would quietly send 2, and the indicator's text would arrive garbled.
    if (settings.stopBits == QSerialPort::OneAndHalfStop) {
        error_ = QStringLiteral("Bu sistemin seri portları 1,5 stop bitini desteklemiyor.");
        return false;
    }
#endif
    port_.setPortName(device);
    if (!port_.open(QIODevice::ReadWrite)) {
        error_ = port_.errorString();
        return false;
    }
    // Applied on the open line, so a setting the driver refuses (1.5 stop bits on most) fails the open.
    const bool applied = port_.setBaudRate(settings.baudRate) && port_.setDataBits(settings.dataBits) &&
                         port_.setStopBits(settings.stopBits) && port_.setParity(settings.parity) &&
                         port_.setFlowControl(settings.flowControl);
    if (!applied || port_.error() != QSerialPort::NoError) {
        error_ = port_.errorString();
        port_.close();
        return false;
    }
    port_.setDataTerminalReady(false);
    if (settings.flowControl != QSerialPort::HardwareControl)
        port_.setRequestToSend(false);
    port_.clearError();
    return true;
}

void QtSerialLine::close() {
    if (port_.isOpen())
        port_.close();
}

void QtSerialLine::onError(QSerialPort::SerialPortError error) {
    // Errors of an open line only; those of open() and the setters are answered there.
    if (error == QSerialPort::NoError || !port_.isOpen())
        return;
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
        return;
    error_ = port_.errorString();
    port_.close();
    emit failed(error_);
}

}  // namespace zitra::serial
