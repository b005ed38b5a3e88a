#pragma once

#include <QWidget>

#include "serial_window/port_settings_window.h"
#include "weighbridge-app/gate_indicator.h"

namespace zitra::weighbridge {

// What the shared settings window "PORT OKUMA AYARLARI" works on at the gate: the `port` row every
// weighbridge PC shares, its codes as list positions, the sixth line once a second.
serial::PortSettingsStore gatePortSettingsStore(session::FormContext& context, const LineMaker& makeLine);

// "Port Ayarları": edits the shared indicator settings and tries them on the live line.
QWidget* createPortSettingsWindow(session::FormContext& context, const LineMaker& makeLine);

}  // namespace zitra::weighbridge
