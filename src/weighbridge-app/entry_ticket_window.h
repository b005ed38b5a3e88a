#pragma once

#include <QWidget>

#include "weighbridge-app/gate_indicator.h"

namespace zitra::weighbridge {

// "ARAÇ GİRİŞİ": the first weighing of a fruit vehicle.
QWidget* createEntryTicketWindow(session::FormContext& context, const LineMaker& makeLine);

}  // namespace zitra::weighbridge
