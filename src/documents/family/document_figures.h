#pragma once

#include "documents/family/totals_calc.h"

namespace zitra::documents {

// An amount as stored and printed: 2 decimals, a tie away from zero judged on the decimal value (10.125 gives
// 10.13, 1.005 gives 1.01).
double storedAmount(double value);
// The currency total as stored: 4 decimals, the same rounding.
double storedCurrencyAmount(double value);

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

// The account's balance before and after the document (ESKIBAKIYE, YENIBAKIYE), each set only while it is
// empty or 0, so a later print or save keeps what the first one wrote: before, the ledger balance; after,
// that balance plus the grand total, unless the document was saved already (TLTEMP above 0) and its total
// is in the ledger.
void fillBalances(DocRow& header, double ledgerBalance, double grandTotal);

}  // namespace zitra::documents
