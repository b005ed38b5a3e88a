#pragma once

#include <QString>

namespace zitra::documents {

// The grand total in words as the printed documents carry it. Mode 0: "<lira> TL  <kuruş> KR"; 1: "<lira>
// TL"; 2: "<kuruş> KR". Amounts below 0 or from 10^15 up throw std::invalid_argument.
QString amountInWords(int mode, double amount);

// The lira words, `liraWord`, the kuruş words and `centsWord`: each document prints its own currency words
// (" TL  " and " KR", " YENİTÜRKLİRASI  " and " YENİKURUŞ"). Throws as above.
QString amountInWords(double amount, const QString& liraWord, const QString& centsWord);

}  // namespace zitra::documents
