#pragma once

#include "session/form_context.h"
#include "session/form_registry.h"

namespace zitra::orchard {

inline constexpr const char* kProducerReceiptListClass = "Tmustahsilmakbuzlari";

// "Müstahsil Makbuzları": searches the receipts, opens them in the receipt editor, recomputes one on Enter.
void registerProducerReceiptList(session::FormRegistry& registry);
// Re-runs the list's current query when the list is open (the editor asks after each save, delete, close).
void refreshProducerReceiptList(session::FormContext& ctx);

}  // namespace zitra::orchard
