#pragma once

#include <QString>
#include <QWidget>

#include "weighbridge-app/gate_indicator.h"
#include "weighbridge-app/ticket_print.h"

namespace zitra::session {
class FormContext;
}

namespace zitra::weighbridge {

// Class names of the weighbridge program's windows in the form registry.
namespace forms {
inline constexpr const char* kEntryTicket = "Taracgirisfisi";
inline constexpr const char* kExitTicket = "Taraccikisfisi";
inline constexpr const char* kQueue = "Tkantarlistesi";
inline constexpr const char* kStoredTickets = "Teskifisler";
inline constexpr const char* kStockEntryVoucher = "Tkantarstokgiris";
inline constexpr const char* kStockExitVoucher = "Tkantarstokcikis";
inline constexpr const char* kRegions = "Tbolge1";
inline constexpr const char* kSellers = "TSATICI";
inline constexpr const char* kAccountCard = "Tcarihesap";
inline constexpr const char* kStockCard = "Tstokkarti";
inline constexpr const char* kPortSettings = "Tportayalari";
}  // namespace forms

// The weighing windows are made once and only hidden when closed, so they keep their input between showings;
// the definition windows and the port settings are made anew at each request.
bool isSingleInstance(const QString& className);

// Opens the window of the class as its kind wants: null when the class is not registered.
QWidget* openWeighbridgeForm(session::FormContext& context, const QString& className);

// Registers every window the weighbridge program has; the weighing windows read the indicator on lines
// `makeLine` makes and print their tickets through `printer`.
void registerWeighbridgeForms(session::FormContext& context, const LineMaker& makeLine = qtSerialLines(),
                              const TicketPrinter& printer = defaultTicketPrinter());

}  // namespace zitra::weighbridge
