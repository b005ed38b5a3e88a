#pragma once

#include "session/form_registry.h"

namespace zitra::weighing {

// "GENEL MEYVE ÇIKIŞ TABLOSU" (the fruit exits) and "Malzeme Girişleri" (the material vouchers): the gate's
// rows of those kinds corrected in place.
void registerSlipTables(session::FormRegistry& registry);

}  // namespace zitra::weighing
