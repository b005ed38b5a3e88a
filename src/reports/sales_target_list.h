#pragma once

#include "browse/browse_list_form.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::reports {

inline constexpr const char* kSalesTargetListClass = "Tsatishedefleri";

// "Satış Hedefleri": the company's target documents of the login's period, opened in the target window.
// A target whose user left still shows (and opens).
browse::BrowseListDeclaration salesTargetList(int period, int periodCode);

void registerSalesTargetList(session::FormRegistry& registry);

}  // namespace zitra::reports
