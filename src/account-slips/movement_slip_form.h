#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::account_slips {

// "Cari Hesap Hareket Fişi" (Tcarigiris_cikis) and its list of stored slips (Tislemlistesi).
void registerMovementSlipForms(session::FormRegistry& registry);

}  // namespace zitra::account_slips
