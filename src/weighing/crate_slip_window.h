#pragma once

#include "session/form_registry.h"

namespace zitra::weighing {

// "KASA GİRİŞ ÇIKIŞ FİŞİ": crate movements typed as cards and saved as one crate slip.
inline constexpr const char* kCrateSlipClass = "Tbos_kasagiriscikis";

void registerCrateSlipWindow(session::FormRegistry& registry);

}  // namespace zitra::weighing
