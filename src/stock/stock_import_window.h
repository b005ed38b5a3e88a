#pragma once

#include "session/form_registry.h"

namespace zitra::stock {

inline constexpr const char* kStockImportClass = "Taktarim";
// The section of server.ini that names the source database, with the keys of [server].
inline constexpr const char* kImportSettingsSection = "import";

// Registered by class name only: the main menu's item for it stays hidden.
void registerStockImportForm(session::FormRegistry& registry);

}  // namespace zitra::stock
