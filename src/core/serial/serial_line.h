#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include "serial/port_settings.h"

namespace zitra::serial {

// A serial line as the weighing windows see it: opened on a device with settings, it hands on what arrives
// and says once when it broke. The real one is a QSerialPort; tests put a fake or a pseudo-terminal behind
// it.
class SerialLine : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // False when the device cannot be opened or refuses a setting; errorString() then says why.
    virtual bool open(const QString& device, const SerialSettings& settings) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual QString errorString() const = 0;

  signals:
    void received(const QByteArray& bytes);
    // The open line failed (the device went away, a read error); it is closed already.
    void failed(const QString& error);
};

class QtSerialLine : public SerialLine {
    Q_OBJECT
  public:
    explicit QtSerialLine(QObject* parent = nullptr);

    bool open(const QString& device, const SerialSettings& settings) override;
    void close() override;
    bool isOpen() const override { return port_.isOpen(); }
    QString errorString() const override { return error_; }

  private:
    void onError(QSerialPort::SerialPortError error);

    QSerialPort port_;
    QString error_;
};

}  // namespace zitra::serial
