#pragma once

#include "session/form_registry.h"

namespace zitra::bank {

// "Banka Hesap Tanımı" (TBanka): the company's bank accounts, kept by their typed code, with the accounts
// listed below the fields. It takes the typed-code request of the slips ({KODU, mode "typed"}).
void registerBankAccountCard(session::FormRegistry& registry);

}  // namespace zitra::bank
