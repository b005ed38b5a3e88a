/*
 * Puts an amount into words by joining the converted lira and kuruş parts with the currency words
 * asked for.
 */
#include "documents/family/amount_in_words.h"

#include "text/amount_to_words.h"

namespace zitra::documents {

QString amountInWords(double amount, const QString& liraWord, const QString& centsWord) {
    const text::AmountWords words = text::AmountToWordParts(amount);
    return words.lira + liraWord + words.cents + centsWord;
}

QString amountInWords(int mode, double amount) {
    // The conversion runs before the mode is looked at, so an amount out of range throws even for
    // an unknown mode.
    const text::AmountWords words = text::AmountToWordParts(amount);
    switch (mode) {
        case 0:
            return amountInWords(amount, QStringLiteral(" TL  "), QStringLiteral(" KR"));
        case 1:
            return words.lira + QStringLiteral(" TL");
        case 2:
            return words.cents + QStringLiteral(" KR");
        default:
            return {};
    }
}

}  // namespace zitra::documents
