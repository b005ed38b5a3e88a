#pragma once

#include "session/form_registry.h"

namespace zitra::stock {

// The product keys of the touch-screen retail slip; no menu item opens it.
inline constexpr const char* kSaleKeysClass = "Tetikettustanimi";

void registerSaleKeysForm(session::FormRegistry& registry);

}  // namespace zitra::stock
