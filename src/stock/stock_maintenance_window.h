/*
 * Names the stock maintenance form and declares the function that registers it.
 */
#pragma once

#include "session/form_registry.h"

namespace zitra::stock {

inline constexpr const char* kStockMaintenanceClass = "Tstokenteg";

void registerStockMaintenanceForm(session::FormRegistry& registry);

}  // namespace zitra::stock
