#pragma once

#include "receipt_slip/receipt_profile.h"

namespace zitra::cash {

// The two-sided members of the receipt-slip family: lines with a side ("BORC" money in, "ALACAK" money out)
// and four totals.
const receipt_slip::ReceiptProfile& openingVoucher();   // cash boxes' opening balances, no ledger rows
const receipt_slip::ReceiptProfile& transferVoucher();  // money between cash boxes; the sides balance
const receipt_slip::ReceiptProfile& bankOpeningSlip();  // bank accounts' opening balances, bank ledger

}  // namespace zitra::cash
