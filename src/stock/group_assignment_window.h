/*
 * Offers the form's registry key and the function registering its factory.
 */
#pragma once

#include "session/form_registry.h"

namespace zitra::stock {

inline constexpr const char* kGroupAssignmentClass = "Tgrupekle";

void registerGroupAssignmentForm(session::FormRegistry& registry);

}  // namespace zitra::stock
