/*
 * Derives a producer receipt's amounts from quantity, price and percentage rates, and writes an
 * amount in words.
 */
#include "orchard/producer_receipt_calc.h"

#include "money/rounding.h"
#include "text/amount_to_words.h"

namespace zitra::orchard {

namespace {

double cents(double value) {
    return money::roundHalfAwayFromZero(value, 2);
}

}  // namespace

ProducerReceiptFigures ProducerReceiptCalc(const ProducerReceiptInput& input) {
    ProducerReceiptFigures figures;
    figures.TUTARI = cents(input.MIKTAR * input.FIYATI);
    // The deductions start from the rounded gross. For 100 x 2.5 at rates 2, 1 and 0.2 the gross
    // is 250, the deductions 5, 2.5 and 0.5, ODENEN 242.5 and NETKESINTI 8.
    figures.STOPAJTUTARI = cents(input.STOPAJORANI * figures.TUTARI / 100.0);
    figures.BAGKURTUTARI = cents(input.BAGKURORANI * figures.TUTARI / 100.0);
    figures.TICBORTUTARI = cents(input.TICBORORANI * figures.TUTARI / 100.0);
    figures.ODENEN = cents(figures.TUTARI - (figures.STOPAJTUTARI + figures.BAGKURTUTARI));
    figures.NETKESINTI = cents(figures.STOPAJTUTARI + figures.BAGKURTUTARI + figures.TICBORTUTARI);
    return figures;
}

QString ReceiptAmountInWords(double amount) {
    const text::AmountWords words = text::AmountToWordParts(amount);
    return words.lira + QStringLiteral(" TL  ") + words.cents + QStringLiteral(" KR");
}

}  // namespace zitra::orchard
