#pragma once

#include "session/form_context.h"
#include "session/form_registry.h"
#include "session/open_requests.h"

namespace zitra::orchard {

inline constexpr const char* kProducerReceiptClass = "Tmustahsilmakbuzugirisi";
inline constexpr const char* kProducerReceiptTemplate = "WRAPOR\\mustahsilmakbuzu.fr3";

// "Müstahsil Makbuzu Girişi": one window for the run, hidden when closed; every opening starts anew from the
// request (a new receipt, or the stored receipt FISNO; ViewOnly shows it for reading and printing only).
void registerProducerReceiptForm(session::FormRegistry& registry);
QWidget* openProducerReceipt(session::FormContext& ctx, const session::UGMustahsil_& request);

}  // namespace zitra::orchard
