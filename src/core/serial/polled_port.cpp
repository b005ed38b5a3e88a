/*
 * Drives a serial port for a window that polls it. The setters only store values; open() resolves
 * the device name and applies them, and send() and read() then work on the open port. Failures are
 * translated into the class's own numbers in error_, and Qt's error is cleared afterwards so that
 * an old failure is not taken for a new one. A port that vanishes is closed from the error signal,
 * and read() then tells the loss apart from a port that was not opened.
 */
#include "serial/polled_port.h"

#include <QDateTime>
#include <QFile>
#include <QSerialPortInfo>

#include "serial/com_ports.h"
#include "ui/guarded.h"

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zitra::serial {

namespace {

// Folds Qt's errors into the numbers that errorDescription() has texts for. PermissionError covers
// both a port held by another process and missing rights, which is why the DeviceBusy text names
// both. Errors without a case of their own, a timeout for one, become OtherError.
int errorNumber(QSerialPort::SerialPortError error) {
    switch (error) {
        case QSerialPort::NoError:
            return PolledPort::NoError;
        case QSerialPort::DeviceNotFoundError:
            return PolledPort::DeviceNotFound;
        case QSerialPort::PermissionError:
        case QSerialPort::OpenError:
            return PolledPort::DeviceBusy;
        case QSerialPort::ResourceError:
            return PolledPort::LineLost;
        case QSerialPort::WriteError:
            return PolledPort::WriteFailed;
        case QSerialPort::ReadError:
            return PolledPort::ReadFailed;
        case QSerialPort::UnsupportedOperationError:
            return PolledPort::Unsupported;
        case QSerialPort::NotOpenError:
            return PolledPort::NotOpen;
        default:
            return PolledPort::OtherError;
    }
}

}  // namespace

PolledPort::PolledPort(QObject* parent) : QObject(parent) {
    // The isOpen() test leaves an error met while opening to open() itself, which would otherwise
    // be recorded as a lost line.
    ui::connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // A device that went away (unplugged, the far end ended) closes the line; other errors are answered
        // by the call that met them.
        if ((error == QSerialPort::ResourceError || error == QSerialPort::ReadError) && port_.isOpen())
            lose();
    });
}

PolledPort::~PolledPort() {
    close();
}

QStringList PolledPort::systemDevices() {
    QStringList devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) devices << info.systemLocation();
    return devices;
}

// Default counts as off, just like Disabled: only an explicit Enabled turns a kind on.
QSerialPort::FlowControl PolledPort::flowControl() const {
    // The line has one kind of flow control: hardware when both are asked for.
    if (hardwareFlow_ == Flow::Enabled)
        return QSerialPort::HardwareControl;
    if (softwareFlow_ == Flow::Enabled)
        return QSerialPort::SoftwareControl;
    return QSerialPort::NoFlowControl;
}

// Closes first, so calling it on an open port reopens it with the settings stored since. A false
// return leaves the port closed and a number other than NoError in error_.
bool PolledPort::open() {
    close();
    error_ = NoError;
#ifndef Q_OS_WIN
    // Termios has no 1.5 stop bits; Qt would quietly send 2.
    if (stopBits_ == QSerialPort::OneAndHalfStop) {
        error_ = SettingRefused;
        return false;
    }
#endif
    port_.setPortName(deviceForComName(device_));
    if (!port_.open(QIODevice::ReadWrite)) {
        error_ = errorNumber(port_.error());
        // A failed opening must not leave NoError, or lastError() would contradict the false
        // returned here.
        if (error_ == NoError)
            error_ = OtherError;
        port_.clearError();
        return false;
    }
    // Applied after opening because a closed QSerialPort only stores these values; on an open one
    // each setter answers whether the device took it. The chain stops at the first refusal.
    const bool applied = port_.setBaudRate(baud_) && port_.setDataBits(dataBits_) &&
                         port_.setStopBits(stopBits_) && port_.setParity(parity_) &&
                         port_.setFlowControl(flowControl());
    if (!applied) {
        port_.close();
        port_.clearError();
        error_ = SettingRefused;
        return false;
    }
    // line() judges by port_.error(), so an error left over here would make a modem line read as
    // off.
    port_.clearError();
    return true;
}

// Also forgets the last error, LineLost included, so a caller that wants to show it has to ask
// before closing.
void PolledPort::close() {
    if (port_.isOpen())
        port_.close();
    port_.clearError();
    error_ = NoError;
}

// Differs from close() in the number it leaves: read() needs LineLost to tell a vanished device
// from a port that is simply not open.
void PolledPort::lose() {
    port_.close();
    port_.clearError();
    error_ = LineLost;
}

QString PolledPort::errorDescription(int error) {
    switch (error) {
        case NoError:
            return QStringLiteral("Hata yok");
        case DeviceNotFound:
            return QStringLiteral("Port bulunamadı");
        case DeviceBusy:
            return QStringLiteral("Port başka bir program tarafından kullanılıyor ya da erişim izni yok");
        case SettingRefused:
            return QStringLiteral("Port bu ayarları kabul etmedi");
        case NotOpen:
            return QStringLiteral("Port açık değil");
        case LineLost:
            return QStringLiteral("Port bağlantısı kesildi");
        case WriteFailed:
            return QStringLiteral("Porta yazılamadı");
        case ReadFailed:
            return QStringLiteral("Porttan okunamadı");
        case Unsupported:
            return QStringLiteral("Bu cihaz bu işlemi desteklemiyor");
        default:
            return QStringLiteral("Bilinmeyen port hatası");
    }
}

void PolledPort::send(const QString& text) {
    if (!port_.isOpen()) {
        error_ = NotOpen;
        return;
    }
    error_ = NoError;
    if (text.isEmpty())
        return;
    // Each character goes out as one Latin-1 byte; a character outside Latin-1, such as "ş", does
    // not survive. write() only hands the bytes to Qt's buffer, so success here means accepted,
    // not yet sent.
    const QByteArray bytes = text.toLatin1();
    if (port_.write(bytes) != bytes.size()) {
        // The error signal may have closed the port during write(), so a port found closed here
        // was lost, while an open one only failed to take the bytes.
        error_ = port_.isOpen() ? WriteFailed : LineLost;
        port_.clearError();
        return;
    }
    log(">", text);
}

QString PolledPort::read() {
    if (!port_.isOpen()) {
        // LineLost is kept across polls, so a window that asks again on the next tick still learns
        // that the line broke.
        error_ = error_ == LineLost ? LineLost : NotOpen;
        return {};
    }
    // Reset before reading, so that a loss signalled during readAll() would stay in error_.
    error_ = NoError;
    // Latin-1 turns each byte into exactly one character, so positions in the text match positions
    // in the data.
    const QString text = QString::fromLatin1(port_.readAll());
    log("<", text);
    return text;
}

// Sets no error number of its own: a closed port and a device without the signal both simply read
// as off.
bool PolledPort::line(QSerialPort::PinoutSignal signal) {
    if (!port_.isOpen())
        return false;
    const QSerialPort::PinoutSignals signalsNow = port_.pinoutSignals();
    if (port_.error() != QSerialPort::NoError) {
        // A device with no modem lines (a pseudo-terminal, some adapters) has them all off.
        port_.clearError();
        return false;
    }
    return signalsNow.testFlag(signal);
}

bool PolledPort::cts() {
    return line(QSerialPort::ClearToSendSignal);
}

bool PolledPort::dsr() {
    return line(QSerialPort::DataSetReadySignal);
}

bool PolledPort::dcd() {
    return line(QSerialPort::DataCarrierDetectSignal);
}

bool PolledPort::ri() {
    return line(QSerialPort::RingIndicatorSignal);
}

void PolledPort::setDtr(bool on) {
    if (!port_.isOpen()) {
        error_ = NotOpen;
        return;
    }
    error_ = port_.setDataTerminalReady(on) ? NoError : errorNumber(port_.error());
    port_.clearError();
}

void PolledPort::setRts(bool on) {
    if (!port_.isOpen()) {
        error_ = NotOpen;
        return;
    }
    error_ = port_.setRequestToSend(on) ? NoError : errorNumber(port_.error());
    port_.clearError();
}

void PolledPort::log(const char* direction, const QString& text) const {
    // Polling an idle line yields empty text on each tick, which must not fill the log with bare
    // time stamps.
    if (logFile_.isEmpty() || text.isEmpty())
        return;
    // Text that already ends in a line feed gets no second one, so entries neither run together
    // nor leave blank lines between them.
    const QByteArray entry =
        (QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss.zzz ")) +
         QLatin1String(direction) + QLatin1Char(' ') + text +
         (text.endsWith(QLatin1Char('\n')) ? QString() : QStringLiteral("\n")))
            .toUtf8();
    QFile file;
#ifdef Q_OS_WIN
    file.setFileName(logFile_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
#else
    // The default log lies in the shared temporary folder: a link planted there under its name is not
    // followed.
    const int fd = ::open(QFile::encodeName(logFile_).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // AutoCloseHandle passes the descriptor to the QFile, which closes it when it goes out of
    // scope. Only when this call fails is it still ours to close.
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return;
    }
#endif
    // A log that cannot be written costs the log, never the reading.
    file.write(entry);
}

}  // namespace zitra::serial
