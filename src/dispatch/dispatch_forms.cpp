#include "dispatch/dispatch_forms.h"

#include "dispatch/dispatch_note.h"
#include "dispatch/dispatch_note_lists.h"

namespace zitra::dispatch {

void registerDispatchForms(session::FormRegistry& registry) {
    registerDispatchNote(registry);
    registerDispatchNoteLists(registry);
}

}  // namespace zitra::dispatch
