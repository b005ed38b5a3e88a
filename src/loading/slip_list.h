#pragma once

#include "session/form_context.h"
#include "session/form_registry.h"

// "Araç  Yükleme Fişleri": the loading slips of a date range with their totals per currency and the packed
// pallets weighed in it; it opens the slip windows for new and stored slips.
namespace zitra::loading {

void registerSlipList(session::FormRegistry& registry);
// The list lists again, when it is there (after a slip window saved, deleted or closed).
void refreshSlipList(session::FormContext& ctx);

}  // namespace zitra::loading
