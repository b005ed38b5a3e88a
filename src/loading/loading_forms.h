#pragma once

#include "session/form_registry.h"

namespace zitra::loading {

// Every window of vehicle loading, for the main program's start-up.
void registerLoadingForms(session::FormRegistry& registry);

}  // namespace zitra::loading
