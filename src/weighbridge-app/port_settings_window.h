#pragma once

#include <QWidget>

#include "weighbridge-app/gate_indicator.h"

namespace zitra::weighbridge {

// "Port Ayarları": edits the shared indicator settings and tries them on the live line.
QWidget* createPortSettingsWindow(session::FormContext& context, const LineMaker& makeLine);

}  // namespace zitra::weighbridge
