#pragma once

#include "session/form_registry.h"

namespace zitra::planning {

// The production and purchase tests' entry windows, members of the document family; `productionType` and
// `purchaseType` are the types their lists open them by.
void registerQualityTestEditors(session::FormRegistry& registry, double productionType, double purchaseType);

}  // namespace zitra::planning
