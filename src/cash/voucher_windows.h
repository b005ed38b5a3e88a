#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::cash {

// Registers the cash opening and transfer vouchers, the transfer vouchers' pick list and the bank opening
// slip by class name.
void registerVoucherForms(session::FormRegistry& registry);

}  // namespace zitra::cash
