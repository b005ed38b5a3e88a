#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "serial/indicator_weight.h"
#include "serial/port_settings.h"
#include "serial/receive_buffer.h"
#include "serial/serial_line.h"

namespace zitra::serial {

// A weighing window's indicator: the line, what it received since the last reading, and the reading once a
// tick. A line that cannot be opened or breaks is told once through `report`; the window then goes on without
// readings.
class IndicatorReader : public QObject {
    Q_OBJECT
  public:
    using Report = std::function<void(const QString& text)>;

    // Takes ownership of `line`.
    IndicatorReader(SerialLine* line, Report report, QObject* parent = nullptr);

    // Opens the line on the device of the settings' COM name. False (told through report) when it fails.
    bool open(const PortRow& row, const QString& device);
    // The same with the serial settings worked out by the caller (a program that keeps other codes).
    bool open(const SerialSettings& settings, const QString& device);
    void close();
    bool isOpen() const { return line_->isOpen(); }

    // This tick's reading; the received text is emptied whatever it gave.
    IndicatorReading take(const WeightWindow& window);
    // What arrived since the last reading (the settings window shows it).
    const QString& received() const { return buffer_.text(); }

    SerialLine& line() { return *line_; }

  private:
    SerialLine* line_;
    Report report_;
    ReceiveBuffer buffer_;
};

WeightWindow weightWindow(const PortRow& row);

// The message for a line that cannot be opened or broke.
QString portErrorText(const QString& device, const QString& error);

}  // namespace zitra::serial
