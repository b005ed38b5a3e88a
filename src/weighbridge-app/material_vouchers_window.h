#pragma once

#include <QWidget>

#include "weighbridge-app/ticket_print.h"

namespace zitra::session {
class FormContext;
}

namespace zitra::weighbridge {

// "Stok Giriş Fişi" (`Tkantarstokgiris`): the first weighing of a material vehicle, a slip of type 21 printed
// at once when stored.
QWidget* createMaterialEntryWindow(session::FormContext& context, const TicketPrinter& printer);

// "Stok Çıkış Fişi" (`Tkantarstokcikis`): the second weighing of a material slip picked from the vehicles
// waiting to leave, printed at once when stored.
QWidget* createMaterialExitWindow(session::FormContext& context, const TicketPrinter& printer);

}  // namespace zitra::weighbridge
