/*
 * Turns computed footer values into the figures a document stores and prints, and keeps the
 * account's balance before and after it. The amounts pass through storedFigure, so a single flag
 * decides between two decimals and the computed value, while the currency total is rounded to four
 * decimals regardless.
 */
#include "documents/family/document_figures.h"

#include "money/rounding.h"

namespace zitra::documents {

double storedAmount(double value) {
    return money::roundHalfAwayFromZero(value, 2);
}

double storedCurrencyAmount(double value) {
    return money::roundHalfAwayFromZero(value, 4);
}

double changeOf(double tendered, double grandTotal) {
    // The total is rounded before the subtraction. With 50 tendered for 37.455 the total is 37.46
    // and the change 12.54; rounding only the difference, 12.545, would give 12.55.
    return storedAmount(double((long double)(tendered) - (long double)(storedAmount(grandTotal))));
}

double storedFigure(double value, bool atTwoDecimals) {
    return atTwoDecimals ? storedAmount(value) : value;
}

void fillBalances(DocRow& header, double balanceBefore, double movement, bool again, bool atTwoDecimals) {
    // A header without the balance columns (a dispatch note's) prints them from the ledger alone.
    if (!header.has(QStringLiteral("ESKIBAKIYE")))
        return;
    if (header.isEmpty("ESKIBAKIYE"))
        header.set("ESKIBAKIYE", storedFigure(balanceBefore, atTwoDecimals));
    // The sum starts from the stored ESKIBAKIYE, not from the argument: with 100 stored, 130
    // passed and a movement of 25, the new balance is 125.
    if (again || header.isEmpty("YENIBAKIYE"))
        header.set("YENIBAKIYE",
                   storedFigure(double((long double)(header.num("ESKIBAKIYE")) + movement), atTwoDecimals));
}

DocumentFigures documentFigures(const FooterTotals& footer, const Expenses& expenses, bool atTwoDecimals) {
    const auto amount = [atTwoDecimals](double value) { return storedFigure(value, atTwoDecimals); };
    DocumentFigures f;
    f.gross = amount(footer.gross);
    f.totalDiscount = amount(footer.totalDiscount);
    f.net = amount(footer.net);
    f.specialTax = amount(footer.specialTax);
    f.vat = amount(footer.vat);
    f.expense1 = amount(expenses.first);
    f.expense2 = amount(expenses.second);
    f.expense3 = amount(expenses.third);
    f.grandTotal = amount(footer.grandTotal);
    // The currency total is that of the total as stored: at the rate of 1 it is the total itself.
    f.currencyTotal =
        footer.headerRate == 0
            ? storedCurrencyAmount(footer.currencyTotal)
            : storedCurrencyAmount(double((long double)(f.grandTotal) / (long double)(footer.headerRate)));
    return f;
}

}  // namespace zitra::documents
