#pragma once

#include "session/form_registry.h"

namespace zitra::planning {

// The definition's entry window, a member of the document family.
void registerQualityDefinitionEditor(session::FormRegistry& registry, double listType);

}  // namespace zitra::planning
