#pragma once

#include "session/form_registry.h"

namespace zitra::weighing {

// The weighbridge ticket "KANTAR FİŞİ (GİRİŞ FİŞİ)": one stored fruit slip, completed and approved or
// withdrawn. Opened with a slip request (session::UGFatura_, FISNO the slip number) by the slip lists and
// the shell's movement approval.
inline constexpr const char* kSlipTicketClass = "Taraccikisfisi";

void registerSlipTicketForm(session::FormRegistry& registry);

}  // namespace zitra::weighing
