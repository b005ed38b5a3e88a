#pragma once

#include "code_forms/code_pick_list.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::account_slips {

// "Cari Hesap Hareket Fişi" (Tcarigiris_cikis) and its list of stored slips (Tislemlistesi).
void registerMovementSlipForms(session::FormRegistry& registry);
// The list of stored slips, "Cari Hesap İşlem Listesi".
code_forms::PickListDefinition movementSlipList();

}  // namespace zitra::account_slips
