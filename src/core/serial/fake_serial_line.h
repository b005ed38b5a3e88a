#pragma once

#include "serial/serial_line.h"

namespace zitra::serial {

// A line in memory for tests: what it "receives" is fed by the test, and it can refuse to open or break.
class FakeSerialLine : public SerialLine {
    Q_OBJECT
  public:
    using SerialLine::SerialLine;

    bool open(const QString& device, const SerialSettings& settings) override;
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    QString errorString() const override { return error_; }

    void feed(const QByteArray& bytes);
    void breakLine(const QString& error);

    QString refuseWith;  // set: open() fails with this text
    QString openedDevice;
    SerialSettings openedSettings;
    int opens = 0;

  private:
    bool open_ = false;
    QString error_;
};

}  // namespace zitra::serial
