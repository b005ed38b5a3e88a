#pragma once

#include "documents/family/totals_calc.h"

namespace zitra::documents {

// An amount as stored and printed: 2 decimals, a tie away from zero judged on the decimal value (10.125 gives
// 10.13, 1.005 gives 1.01).
double storedAmount(double value);
// The currency total as stored: 4 decimals, the same rounding.
double storedCurrencyAmount(double value);
// A figure of the header as its member stores it: at 2 decimals as storedAmount, or as computed.
double storedFigure(double value, bool atTwoDecimals);

// The change given back of what was tendered: the tendered amount less the total as the document shows
// and stores it, to the kuruş (negative while the tendered amount falls short).
double changeOf(double tendered, double grandTotal);

// The document figures the save stores in the header and the print prints, from the footer.
struct DocumentFigures {
    double gross = 0;                                 // FISTUT
    double totalDiscount = 0;                         // ISKTUT
    double net = 0;                                   // NETFISTUT
    double specialTax = 0;                            // OTVTOPLAMI
    double vat = 0;                                   // KDVTUT
    double expense1 = 0, expense2 = 0, expense3 = 0;  // MASRAF1 .. MASRAF3
    double grandTotal = 0;                            // GENTUT
    double currencyTotal = 0;                         // DOVIZTUTAR
};

// `atTwoDecimals` off keeps the amounts as computed (the currency total is kept at 4 decimals either way).
DocumentFigures documentFigures(const FooterTotals& footer, const Expenses& expenses,
                                bool atTwoDecimals = true);

// The account's balance before and after the document (ESKIBAKIYE, YENIBAKIYE). Before: `balanceBefore`, the
// account's ledger without the document's own rows, set once (at the first save, or a print before any save)
// whatever its value; 0 is a balance, only an empty column is unset. After: the balance before moved by the
// document's own ledger amount `movement` on its side (a debit adds, a credit takes off), taken again with
// `again` (a save that changes the total, every print) and whenever it is empty. Both are kept as the
// header's figures are (`atTwoDecimals`), so the balance after less the one before is the total the ledger
// posts.
void fillBalances(DocRow& header, double balanceBefore, double movement, bool again, bool atTwoDecimals);

}  // namespace zitra::documents
