#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::account_slips {

// The transfer, opening, debit and credit note windows, their four lists and the movements window.
void registerAccountSlipForms(session::FormRegistry& registry);

}  // namespace zitra::account_slips
