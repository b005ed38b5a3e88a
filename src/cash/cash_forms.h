#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::cash {

// Registers the cash receipts, their lists, the quick entries, the cash-box and currency-type windows and
// their pick lists by class name.
void registerCashForms(session::FormRegistry& registry);

}  // namespace zitra::cash
