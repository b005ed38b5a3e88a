#pragma once

#include "receipt_slip/receipt_profile.h"

namespace zitra::bank {

// The bank receipts: each line credits or debits its current account in `carihareket` and moves its bank
// account the other way in `bankahareket`.
const receipt_slip::ReceiptProfile& incomingTransfer();  // 52, "Gelen Havale"
const receipt_slip::ReceiptProfile& outgoingTransfer();  // 53, "Gönderilen  Havale"
const receipt_slip::ReceiptProfile& cardCollection();    // 50, "Kredi Kartı Tahsilat"
const receipt_slip::ReceiptProfile& cardPayment();       // 51, "Kredi Kartlı Ödeme"

}  // namespace zitra::bank
