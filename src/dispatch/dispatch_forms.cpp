/*
 * Gathers the registration of the note editors, their lists and the offer reports into one call on
 * a form registry.
 */
#include "dispatch/dispatch_forms.h"

#include "dispatch/dispatch_note.h"
#include "dispatch/dispatch_note_lists.h"
#include "dispatch/offer_reports.h"
#include "dispatch/transport_note.h"

namespace zitra::dispatch {

void registerDispatchForms(session::FormRegistry& registry) {
    registerDispatchNote(registry);
    registerTransportNote(registry);
    registerDispatchNoteLists(registry);
    registerOfferReports(registry);
}

}  // namespace zitra::dispatch
