#pragma once

#include "session/form_registry.h"

namespace zitra::production {

// The production windows the main program opens by class name: the comparison and waste analysis reports,
// the order cost report, the recipe report, the order list and the three slips the start of production opens.
void registerProductionForms(session::FormRegistry& registry);

}  // namespace zitra::production
