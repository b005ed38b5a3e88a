/*
 * Ties the class names of the weighbridge program's windows to the functions that make them, and
 * opens a window by such a name. registerWeighbridgeForms() must run on a context first, since
 * openWeighbridgeForm() finds its windows in that context's registry. Whether a window is kept or
 * made anew is decided at opening, by isSingleInstance(), and not at registration.
 */
#include "weighbridge-app/weighbridge_forms.h"

#include <QHash>
#include <QPointer>

#include "session/form_context.h"
#include "weighbridge-app/entry_ticket_window.h"
#include "weighbridge-app/exit_ticket_window.h"
#include "weighbridge-app/gate_cards.h"
#include "weighbridge-app/gate_pick_lists.h"
#include "weighbridge-app/material_vouchers_window.h"
#include "weighbridge-app/port_settings_window.h"
#include "weighbridge-app/queue_window.h"
#include "weighbridge-app/stored_tickets_window.h"

namespace zitra::weighbridge {

// The comparison is exact and case-sensitive; a name outside this list, even an unknown one,
// counts as a window made anew.
bool isSingleInstance(const QString& className) {
    static const QStringList single{
        forms::kEntryTicket,   forms::kExitTicket,        forms::kQueue,
        forms::kStoredTickets, forms::kStockEntryVoucher, forms::kStockExitVoucher};
    return single.contains(className);
}

QWidget* openWeighbridgeForm(session::FormContext& context, const QString& className) {
    // The registry belongs to the context, so a test's context gets windows of its own.
    return isSingleInstance(className) ? context.forms().openKept(className)
                                       : context.forms().open(className);
}

void registerWeighbridgeForms(session::FormContext& context, const LineMaker& makeLine,
                              const TicketPrinter& printer) {
    registerGatePickLists(context);
    registerGateCards(context);
    session::FormRegistry& registry = context.forms();
    // The factories run long after this function has returned, so they capture makeLine and
    // printer by value: references to the default arguments would dangle by then.
    registry.registerForm(forms::kPortSettings, [makeLine](session::FormContext& ctx) {
        return createPortSettingsWindow(ctx, makeLine);
    });
    registry.registerForm(forms::kExitTicket, [makeLine, printer](session::FormContext& ctx) {
        return createExitTicketWindow(ctx, makeLine, printer);
    });
    registry.registerForm(forms::kStoredTickets, [printer](session::FormContext& ctx) {
        return createStoredTicketsWindow(ctx, printer);
    });
    registry.registerForm(forms::kQueue, [](session::FormContext& ctx) { return createQueueWindow(ctx); });
    registry.registerForm(forms::kStockEntryVoucher, [printer](session::FormContext& ctx) {
        return createMaterialEntryWindow(ctx, printer);
    });
    registry.registerForm(forms::kStockExitVoucher, [printer](session::FormContext& ctx) {
        return createMaterialExitWindow(ctx, printer);
    });
    // The entry ticket's window gets the line maker but no printer, unlike the exit ticket's,
    // which gets both.
    registry.registerForm(forms::kEntryTicket, [makeLine](session::FormContext& ctx) {
        return createEntryTicketWindow(ctx, makeLine);
    });
}

}  // namespace zitra::weighbridge
