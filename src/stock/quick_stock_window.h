/*
 * Names the quick stock form and registers its window factory.
 */
#pragma once

#include "session/form_registry.h"

namespace zitra::stock {

inline constexpr const char* kQuickStockClass = "Thizlistok";

void registerQuickStockForm(session::FormRegistry& registry);

}  // namespace zitra::stock
