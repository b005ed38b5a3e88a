#pragma once

#include <QWidget>

#include "weighbridge-app/ticket_print.h"

namespace zitra::weighbridge {

// "KAYITLI FİŞ": a stored fruit slip found by its number, reprinted, its crate in-and-out lines edited,
// stored again with a fresh contract price, or deleted.
QWidget* createStoredTicketsWindow(session::FormContext& context, const TicketPrinter& printer);

}  // namespace zitra::weighbridge
