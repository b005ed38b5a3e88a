#pragma once

#include <QDialog>
#include <QStringList>

#include "serial/port_settings.h"

class QComboBox;

namespace zitra::serial {

// The serial line's own set-up dialog: the settings a line is opened with (port, baud rate, data bits, stop
// bits, parity, flow control), shown as they stand and changed for a try. It only collects them; the caller
// decides what they apply to, and nothing of it is stored.
class SerialSetupDialog : public QDialog {
    Q_OBJECT
  public:
    SerialSetupDialog(const SerialSettings& settings, const QStringList& ports, QWidget* parent = nullptr);

    // The settings as the dialog shows them.
    SerialSettings settings() const;

  private:
    QComboBox* port_;
    QComboBox* baud_;
    QComboBox* dataBits_;
    QComboBox* stopBits_;
    QComboBox* parity_;
    QComboBox* flow_;
};

}  // namespace zitra::serial
