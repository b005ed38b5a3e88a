#pragma once

#include "session/form_registry.h"

namespace zitra::stock {

// The serial entry windows take a `session::UGFaturaSeriNo_` request (copied when the window is made); the
// tracking, the material register and its assembly list take none. No menu item opens them.
inline constexpr const char* kSerialPurchaseClass = "TSerinoAlisCoklu";
inline constexpr const char* kSerialSaleClass = "TSeriNoCikisSatis";
inline constexpr const char* kSerialTrackingClass = "TSeriNoTakip";
inline constexpr const char* kMaterialSerialClass = "Tseritakip";
inline constexpr const char* kAssemblyListClass = "Tmontajlistesi";

void registerSerialForms(session::FormRegistry& registry);

}  // namespace zitra::stock
