#pragma once

#include "session/form_registry.h"

namespace zitra::planning {

// The request and plan editors, the request fulfilment window, the request lists and the two slip browsers.
void registerRequestForms(session::FormRegistry& registry);

}  // namespace zitra::planning
