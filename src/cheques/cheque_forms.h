#pragma once

#include "code_forms/code_pick_list.h"
#include "session/form_registry.h"

namespace zitra::cheques {

// The cheque slip (one window, the kind from its request), its list "Çek İşlemleri" and the portfolio
// cheques' pick list.
void registerChequeForms(session::FormRegistry& registry);

// "Müşteri Çek Listesi": the customer cheques still in the portfolio, which the endorsement and bank slips
// take their lines from.
code_forms::PickListDefinition portfolioChequeList();

}  // namespace zitra::cheques
