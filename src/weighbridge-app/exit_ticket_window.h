#pragma once

#include <QWidget>

#include "weighbridge-app/gate_indicator.h"
#include "weighbridge-app/ticket_print.h"

namespace zitra::weighbridge {

// "ARAÇ ÇIKIŞI": the second weighing of a fruit vehicle, its crates, contract price and ticket.
QWidget* createExitTicketWindow(session::FormContext& context, const LineMaker& makeLine,
                                const TicketPrinter& printer);

}  // namespace zitra::weighbridge
