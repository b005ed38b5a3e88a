#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::dispatch {

// The dispatch-note editor and its two lists, the transport-note editor and its list.
void registerDispatchForms(session::FormRegistry& registry);

}  // namespace zitra::dispatch
