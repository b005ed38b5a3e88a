#pragma once

#include <QString>

namespace zitra::text {

// The two halves of an amount written in words, before any currency word is added. Editors that print
// their own currency words (" KR", " KURUŞ", " YTL  ") build on these.
struct AmountWords {
    QString lira;   // empty below 1
    QString cents;  // the first two decimals, cut rather than rounded; empty for none
};

// Throws std::invalid_argument for a negative amount or one of 10^15 and more.
AmountWords AmountToWordParts(double amount);

// Mode 0: "<lira> TL  <cents> Kr"; mode 1: "<lira> TL"; mode 2: "<cents> Kr"; any other mode gives an empty
// text. Throws std::invalid_argument for a negative amount or one of 10^15 and more.
QString AmountToWords(int mode, double amount);

}  // namespace zitra::text
