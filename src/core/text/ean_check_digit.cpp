/*
 * Appends a modulo-10 check digit to a digit string of any length, weighting digits 3, 1, 3...
 * from the right.
 */
#include "text/ean_check_digit.h"

#include <stdexcept>

namespace zitra::text {

QString AppendEanCheckDigit(const QString& code) {
    int sum = 0;
    int weight = 3;
    for (qsizetype i = code.size() - 1; i >= 0; --i) {
        const QChar c = code.at(i);
        if (c < u'0' || c > u'9') {
            throw std::invalid_argument(
                QStringLiteral(
                    "Barkod kontrol hanesi hesaplanamaz: \"%1\" içinde rakam olmayan karakter var.")
                    .arg(code)
                    .toStdString());
        }
        sum += (c.unicode() - u'0') * weight;
        weight = weight == 3 ? 1 : 3;
    }
    // "123" sums to 9 + 2 + 3 = 14, giving 6 and "1236"; a multiple of ten must give 0, not 10.
    const int checkDigit = sum % 10 == 0 ? 0 : 10 - sum % 10;
    return code + QChar(u'0' + checkDigit);
}

}  // namespace zitra::text
