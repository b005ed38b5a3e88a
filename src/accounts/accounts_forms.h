#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounts {

// Registers the account card, the account pick list, the quick entry, the definition windows and their pick
// lists, the tracking view, the account cards browser, the payment plans, the POS register list and the
// service check by class name.
void registerAccountForms(session::FormRegistry& registry);

}  // namespace zitra::accounts
