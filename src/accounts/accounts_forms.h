#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounts {

// Registers the account card, the account pick list, the quick entry, the definition windows and their pick
// lists by class name.
void registerAccountForms(session::FormRegistry& registry);

}  // namespace zitra::accounts
