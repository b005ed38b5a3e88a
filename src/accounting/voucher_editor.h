#pragma once

#include <QVariantMap>

#include "receipt_slip/receipt_profile.h"
#include "receipt_slip/slip_window.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounting {

// The journal voucher on the receipt-slip frame: lines of chart accounts with their amounts by side, the four
// totals and their difference, saved and deleted by the voucher posting service.
const receipt_slip::ReceiptProfile& voucherProfile();
receipt_slip::SlipWindow voucherWindow();

// "Tmuhasebefisi", opened by the voucher list on a DocumentOpenRequest (FISTUR the kind).
void registerVoucherEditor(session::FormRegistry& registry);

}  // namespace zitra::accounting
