#pragma once

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>

namespace zitra::serial {

// A serial port that its window polls: settings are collected first and applied by open(), the received text
// is fetched by read() once a tick, and every failure leaves a number with a text of ours for the window to
// show. Calls never raise; a call that fails leaves its number in lastError().
class PolledPort : public QObject {
    Q_OBJECT
  public:
    enum Error {
        NoError = 0,
        DeviceNotFound = 1,
        DeviceBusy = 2,
        SettingRefused = 3,
        NotOpen = 4,
        LineLost = 5,
        WriteFailed = 6,
        ReadFailed = 7,
        Unsupported = 8,
        OtherError = 9,
    };

    // The choice of the flow-control lists: the list position "Default", "Enabled", "Disbaled".
    enum class Flow { Default = 0, Enabled = 1, Disabled = 2 };

    explicit PolledPort(QObject* parent = nullptr);
    ~PolledPort() override;

    // The serial devices the system reports, by their paths.
    static QStringList systemDevices();

    // A COM name ("COM1") is the device the settings file's [COMPORTS] maps it to; any other name is a
    // device.
    void setDevice(const QString& name) { device_ = name; }
    QString device() const { return device_; }
    void setSpeed(qint32 baud) { baud_ = baud; }
    void setParity(QSerialPort::Parity parity) { parity_ = parity; }
    void setStopBits(QSerialPort::StopBits stopBits) { stopBits_ = stopBits; }
    void setDataBits(QSerialPort::DataBits dataBits) { dataBits_ = dataBits; }
    void setHardwareFlow(Flow flow) { hardwareFlow_ = flow; }
    void setSoftwareFlow(Flow flow) { softwareFlow_ = flow; }
    // Where the text sent and received is appended; empty: nowhere.
    void setLogFile(const QString& path) { logFile_ = path; }
    QString logFile() const { return logFile_; }

    bool open();
    void close();
    bool isOpen() const { return port_.isOpen(); }

    int lastError() const { return error_; }
    static QString errorDescription(int error);

    void send(const QString& text);
    // What arrived since the last read; empty when nothing did.
    QString read();

    // The modem lines; a device that cannot report them reads them as off.
    bool cts();
    bool dsr();
    bool dcd();
    bool ri();
    void setDtr(bool on);
    void setRts(bool on);

    // The settings open() applies, for tests.
    qint32 speed() const { return baud_; }
    QSerialPort::DataBits dataBits() const { return dataBits_; }
    QSerialPort::Parity parity() const { return parity_; }
    QSerialPort::FlowControl flowControl() const;

  private:
    bool line(QSerialPort::PinoutSignal signal);
    void lose();
    void log(const char* direction, const QString& text) const;

    QSerialPort port_;
    QString device_ = QStringLiteral("COM1");
    qint32 baud_ = 9600;
    QSerialPort::Parity parity_ = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits_ = QSerialPort::OneStop;
    QSerialPort::DataBits dataBits_ = QSerialPort::Data8;
    Flow hardwareFlow_ = Flow::Default;
    Flow softwareFlow_ = Flow::Default;
    QString logFile_;
    int error_ = NoError;
};

}  // namespace zitra::serial
