#pragma once

#include "session/form_context.h"
#include "session/form_registry.h"

// The loading slip windows: "Araç Yükleme Fişi 2' li" and "Araç Yükleme Fişi 3' li", the family's window over
// the slip's member declared twice (slip_window.h). Each opening is a window of its own, for a new slip or
// the stored slip of the request (UGFatura_), which opens in the window of its own kind.
namespace zitra::loading {

inline constexpr const char* kTwoPalletSlipClass = "TARACYUKLEMEGIRIS";
inline constexpr const char* kThreePalletSlipClass = "TARACYUKLEMEGIRIS_3";
inline constexpr const char* kSlipListClass = "TARACYUKLEME";

void registerLoadingSlips(session::FormRegistry& registry);

}  // namespace zitra::loading
