#pragma once

#include "session/form_registry.h"

namespace zitra::shell {

// Registers the smaller windows of the main program by class name: the company parameters, the deleted
// records, the approvals, the account-movement editor and the copying between companies.
void registerShellWindows(session::FormRegistry& forms);

}  // namespace zitra::shell
