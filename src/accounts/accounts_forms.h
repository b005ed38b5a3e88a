#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounts {

// Registers the account card, the account pick list, the quick entry, the definition windows and their pick
// lists, the tracking view and the account cards browser by class name.
void registerAccountForms(session::FormRegistry& registry);

}  // namespace zitra::accounts
