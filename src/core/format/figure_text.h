#pragma once

#include <QString>

namespace zitra::format {

// The decimals a number field shows when it declares none of its own: every decimal the parser reads, so the
// text reads back as the figure to its 15th significant digit.
inline constexpr int kAllDecimals = 15;

// The text a window puts into a number field or cell it fills, in the form parseNumber reads back as the
// same figure: no exponent, no grouping, the decimal comma, rounded half away from zero to at most
// `decimals` places and to 15 significant digits, trailing zeros dropped down to `leastDecimals` places
// ("0,8", "1250,5", "-7"; 2.13e-14 at 2 places "0", at 2 places with 2 kept "0,00"). A figure of 10^15
// or more is written out whole; NaN and infinities read "NAN", "INF", "-INF", which no field takes.
QString formatFigure(double value, int decimals = kAllDecimals, int leastDecimals = 0);

}  // namespace zitra::format
