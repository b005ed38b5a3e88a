#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>

#include "serial/polled_port.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace zitra::session {
class FormContext;
}

namespace zitra::weighbridge {

// The material vouchers' serial panel: the port's choices, the text sent to the indicator, the modem lines,
// what was received, the result line of the last port call and the log file. Its port is polled once a tick;
// the weight is characters 4 to 8 of a read, taken only when they are a number.
class VoucherSerialPanel : public QWidget {
  public:
    // `formats`: the framing choices behind "Default" ("n,8,1", "n,7,1" or "e,7,1").
    VoucherSerialPanel(session::FormContext& context, const QStringList& formats, QWidget* parent = nullptr);

    // Sets the port from the choices as they stand now, opens it, tells the result and sends the text to
    // send.
    void openPort();
    // Closes the port and tells the result; the reading goes with it.
    void closePort();
    // One tick: the modem lines and whatever arrived since the last one. A port that went away meanwhile is
    // told in the result line and its reading dropped.
    void poll();

    // The last weight read, until the next one or until it is cleared.
    std::optional<double> reading() const { return reading_; }
    // Forgets the last reading (a new voucher, a picked slip, a closed port): it belonged to another vehicle.
    void clearReading();

    serial::PolledPort& port() { return port_; }

  private:
    void writeResult();
    void enableByOpenState();
    void setLine(QCheckBox* box, bool dtr);

    session::FormContext& context_;
    serial::PolledPort port_;
    bool wasOpen_ = false;
    std::optional<double> reading_;
    QComboBox* device_;
    QComboBox* speed_;
    QComboBox* format_;
    QComboBox* hardwareFlow_;
    QComboBox* softwareFlow_;
    QLineEdit* data_;
    QCheckBox* dtr_;
    QCheckBox* rts_;
    QCheckBox* cts_;
    QCheckBox* dsr_;
    QCheckBox* dcd_;
    QCheckBox* ri_;
    QPlainTextEdit* received_;
    QLineEdit* result_;
    QLineEdit* logFile_;
    QLineEdit* lastRead_;
    QLineEdit* weightText_;
};

}  // namespace zitra::weighbridge
