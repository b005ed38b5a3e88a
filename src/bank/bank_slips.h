#pragma once

#include "receipt_slip/receipt_profile.h"
#include "receipt_slip/slip_window.h"

namespace zitra::bank {

// The bank slips whose lines name the firm's own bank accounts and post to `bankahareket` only.

// Lines with a side ("BORC" into the account, "ALACAK" out of it), four totals and the 0.01 rate rule: the
// bank opening, transfer and transaction slips are this declaration with their tables and movement codes.
struct TwoSidedBankSlip {
    const char* headerTable;
    const char* lineTable;
    const char* debitType;
    const char* creditType;
    const char* binLinePrefix;  // the recycle-bin text before a deleted line's description
    const char* templateFile;
};
receipt_slip::ReceiptProfile twoSidedBankSlip(const TwoSidedBankSlip& slip);
// Their window: bank account and side per line, the totals of both sides.
receipt_slip::SlipWindow twoSidedBankWindow(const receipt_slip::ReceiptProfile& profile,
                                            const char* className, const char* caption, const char* list);

const receipt_slip::ReceiptProfile& bankTransfer();     // 30, "3" credit / "4" debit; the sides balance
const receipt_slip::ReceiptProfile& bankTransaction();  // 30, "5" credit / "6" debit
const receipt_slip::ReceiptProfile& bankDeposit();      // 23, cash box into the banks, "23" debit
const receipt_slip::ReceiptProfile& bankWithdrawal();   // 22, banks into the cash box, "22" credit
const receipt_slip::ReceiptProfile& bankLoan();         // 24, instalments with due dates, "24" credit

}  // namespace zitra::bank
