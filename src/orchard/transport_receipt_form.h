#pragma once

#include "session/form_registry.h"

namespace zitra::orchard {

inline constexpr const char* kTransportReceiptClass = "Tnakliyegirisi";
inline constexpr const char* kTransportTemplate = "WRAPOR\\nakliye.fr3";

// "Nakliye Girişi": transport receipts made from weighbridge slips, each crediting its charge to an account.
void registerTransportReceiptForm(session::FormRegistry& registry);

}  // namespace zitra::orchard
