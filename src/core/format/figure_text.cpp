/*
 * Writes a figure for a number field: it rounds to the wanted decimals, rounds again to fewer if
 * that exceeds 15 significant digits, then trims trailing zeros.
 */
#include "format/figure_text.h"

#include <algorithm>
#include <cmath>

#include "format/fixed_digits.h"
#include "format/number_text.h"

namespace zitra::format {

namespace {
constexpr int kSignificantDigits = 15;
constexpr int kMostDecimals = 15;
}  // namespace

QString formatFigure(double value, int decimals, int leastDecimals) {
    if (!std::isfinite(value))
        return formatGeneral(value);
    decimals = std::clamp(decimals, 0, kMostDecimals);
    leastDecimals = std::clamp(leastDecimals, 0, decimals);
    detail::FixedDigits digits = detail::fixedDigits(value, decimals);
    // Whole digits and decimals together stay within what the parser reads exactly.
    const int whole = digits.integer == "0" ? 0 : int(digits.integer.size());
    if (whole + decimals > kSignificantDigits) {
        // 123456789.5 at 15 decimals has 9 whole digits, which leaves 6 places. The rounding
        // restarts from `value`, since rounding twice could shift the last digit. From 15 whole
        // digits on no decimals remain.
        const int places = std::max(0, kSignificantDigits - whole);
        digits = detail::fixedDigits(value, places);
        leastDecimals = std::min(leastDecimals, places);
    }
    std::string fraction = digits.fraction;
    while (int(fraction.size()) > leastDecimals && fraction.back() == '0') fraction.pop_back();
    QString text;
    // Tests the rounded digits, so -0.001 at 2 places reads "0".
    if (value < 0 && !digits.isZero)
        text.append(QLatin1Char('-'));
    text.append(QString::fromLatin1(digits.integer));
    if (!fraction.empty())
        text.append(QLatin1Char(',')).append(QString::fromLatin1(fraction));
    return text;
}

}  // namespace zitra::format
