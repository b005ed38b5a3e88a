#pragma once

#include "session/form_context.h"

namespace zitra::app {

// Registers every window and pick list of the main program (the subsystems it is made of); a menu command
// whose window nobody registered shows disabled.
void registerMainProgramWindows(session::FormContext& ctx);

}  // namespace zitra::app
