#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "serial/indicator_reader.h"

namespace zitra::session {
class FormContext;
}

namespace zitra::weighbridge {

// Makes the serial line a weighing window reads; the program's is a QSerialPort, tests hand in a fake.
using LineMaker = std::function<serial::SerialLine*()>;
LineMaker qtSerialLines();

// A ticket window's indicator: while the window is shown the line is open with the shared `port` settings
// and every second hands the reading to the window. A line that fails is told once; the window stays usable
// without readings.
class GateIndicator : public QObject {
    Q_OBJECT
  public:
    using Tick = std::function<void(const serial::IndicatorReading&)>;

    GateIndicator(session::FormContext& context, const LineMaker& makeLine, Tick tick, QObject* parent);

    // Reads `port` again (settings changed meanwhile take effect here), opens the line and starts the timer.
    // A database error is shown and leaves the line closed; the timer still runs the clock.
    void start();
    void stop();
    bool isOpen() const { return reader_->isOpen(); }

  private:
    void onTimer();

    session::FormContext& context_;
    serial::IndicatorReader* reader_;
    Tick tick_;
    QTimer* timer_;
    serial::WeightWindow window_;
};

}  // namespace zitra::weighbridge
