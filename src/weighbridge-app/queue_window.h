#pragma once

#include <QWidget>

namespace zitra::session {
class FormContext;
}

namespace zitra::weighbridge {

// "Kantar Listesi": the vehicles waiting at the gate today.
QWidget* createQueueWindow(session::FormContext& context);

}  // namespace zitra::weighbridge
