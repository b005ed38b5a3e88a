#include "documents/family/document_figures.h"

#include "money/rounding.h"

namespace zitra::documents {

double storedAmount(double value) {
    return money::roundHalfAwayFromZero(value, 2);
}

double storedCurrencyAmount(double value) {
    return money::roundHalfAwayFromZero(value, 4);
}

DocumentFigures documentFigures(const FooterTotals& footer, const Expenses& expenses) {
    DocumentFigures f;
    f.gross = storedAmount(footer.gross);
    f.totalDiscount = storedAmount(footer.totalDiscount);
    f.net = storedAmount(footer.net);
    f.specialTax = storedAmount(footer.specialTax);
    f.vat = storedAmount(footer.vat);
    f.expense1 = storedAmount(expenses.first);
    f.expense2 = storedAmount(expenses.second);
    f.expense3 = storedAmount(expenses.third);
    f.grandTotal = storedAmount(footer.grandTotal);
    f.currencyTotal = storedCurrencyAmount(footer.currencyTotal);
    return f;
}

}  // namespace zitra::documents
