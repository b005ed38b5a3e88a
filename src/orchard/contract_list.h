#pragma once

#include "session/form_registry.h"

namespace zitra::orchard {

inline constexpr const char* kContractListClass = "Tbahcesozlesmelistesi";

// "Bahçe Sözleşme Listesi": the contracts, and below them the weighbridge tickets of the one chosen.
void registerContractList(session::FormRegistry& registry);

}  // namespace zitra::orchard
