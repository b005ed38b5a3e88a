#pragma once

#include "session/form_registry.h"

namespace zitra::bank {

// Every window of the bank: the account card and its list, the bank and account type definitions and lists,
// the transfer and card slips and their lists.
void registerBankForms(session::FormRegistry& registry);

}  // namespace zitra::bank
