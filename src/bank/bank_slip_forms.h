#pragma once

#include "session/form_registry.h"

namespace zitra::bank {

// The transfer, transaction, deposit, withdrawal and loan slips and the six bank slip lists.
void registerBankSlipForms(session::FormRegistry& registry);

}  // namespace zitra::bank
