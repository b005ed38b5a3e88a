#pragma once

#include "receipt_slip/receipt_profile.h"

namespace zitra::cash {

// The cash members of the receipt-slip family.
const receipt_slip::ReceiptProfile& collectionReceipt();  // type 22, credit "22"
const receipt_slip::ReceiptProfile& paymentReceipt();     // type 23, debit "23"
const receipt_slip::ReceiptProfile& quickCollection();    // type 22, credit "22" with "A", card totals
const receipt_slip::ReceiptProfile& quickPayment();       // type 30, debit "23" with "B"

}  // namespace zitra::cash
