#pragma once

#include "receipt_slip/receipt_profile.h"

namespace zitra::account_slips {

// The account slips as members of the receipt-slip family: amounts moved between current accounts without
// goods, each saved line one ledger row.

// "Cari Hesap Virman Fişi": two-sided lines that must balance, debits posted "4", credits "3".
const receipt_slip::ReceiptProfile& transferSlip();
// "Cari Hesap Açılış  / Devir Girişi": two-sided lines, no balance, debits "2", credits "1".
const receipt_slip::ReceiptProfile& openingSlip();
// "Borç Dekontu Girişi": every line a debit "25".
const receipt_slip::ReceiptProfile& debitNote();
// "Alacak Dekontu Girişi": every line a credit "24"; also the month-end salary accrual.
const receipt_slip::ReceiptProfile& creditNote();

}  // namespace zitra::account_slips
