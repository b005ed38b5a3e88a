#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::account_slips {

// The transfer, opening, debit and credit note windows and their four lists.
void registerAccountSlipForms(session::FormRegistry& registry);

}  // namespace zitra::account_slips
