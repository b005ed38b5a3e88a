#pragma once

#include <QString>
#include <vector>

#include "accounts/account_movements.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::account_slips {

// The movements window's wording of the ledger's codes: each listed code's text and side.
const std::vector<accounts::MovementWording>& movementWording();

// The totals under the rows: debit and credit sums (kept as ten-thousandths, ties to even), the unsigned
// balance and its side, "B" or "A", empty when even.
struct MovementTotals {
    double debit = 0;
    double credit = 0;
    double balance = 0;
    QString side;
};
MovementTotals movementTotals(const std::vector<QVariantMap>& rows);

// "Cari Hesap Hareketleri" (Tcarhareket): every ledger row of the account handed in (FIRKOD, FIRMAADI).
void registerMovementsWindow(session::FormRegistry& registry);

}  // namespace zitra::account_slips
