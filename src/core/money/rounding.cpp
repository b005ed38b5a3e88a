#include "money/rounding.h"

#include <cmath>
#include <stdexcept>

namespace zitra::money {

namespace {

constexpr int kMaxDecimals = 15;
// 2^-50: between four and eight units in the last place of a double, whatever its magnitude.
constexpr long double kTieTolerance = 0x1p-50L;
// Beyond this the tolerance would swallow whole units: a scaled value this large has no trustworthy
// fraction anyway.
constexpr long double kMaxTolerance = 0.125L;

}  // namespace

long double powerOfTen(int decimals) {
    long double p = 1.0L;
    for (int i = 0; i < decimals; ++i) {
        p *= 10.0L;
    }
    return p;
}

long double roundScaled(long double scaled, RoundingMode mode) {
    if (!std::isfinite(scaled)) {
        return scaled;
    }
    const long double magnitude = std::fabs(scaled);
    const long double lower = std::floor(magnitude);
    const long double fraction = magnitude - lower;
    const long double tolerance = std::fmin(magnitude * kTieTolerance, kMaxTolerance);

    long double rounded;
    if (std::fabs(fraction - 0.5L) <= tolerance) {
        if (mode == RoundingMode::HalfAwayFromZero) {
            rounded = lower + 1.0L;
        } else {
            rounded = std::fmod(lower, 2.0L) == 0.0L ? lower : lower + 1.0L;
        }
    } else {
        rounded = fraction < 0.5L ? lower : lower + 1.0L;
    }
    return std::signbit(scaled) ? -rounded : rounded;
}

double roundDecimals(double value, int decimals, RoundingMode mode) {
    if (decimals < 0 || decimals > kMaxDecimals) {
        throw std::invalid_argument("decimals must be between 0 and 15");
    }
    if (!std::isfinite(value)) {
        return value;
    }
    const long double scale = powerOfTen(decimals);
    const long double rounded = roundScaled(static_cast<long double>(value) * scale, mode);
    // Dividing in double (both operands exact below 2^53) gives the double nearest the decimal result;
    // a long double quotient narrowed to double could land one unit off.
    const double result = static_cast<double>(rounded) / static_cast<double>(scale);
    return result == 0.0 ? 0.0 : result;  // no "-0" reaching a display
}

double roundHalfEven(double value, int decimals) {
    return roundDecimals(value, decimals, RoundingMode::HalfEven);
}

double roundHalfAwayFromZero(double value, int decimals) {
    return roundDecimals(value, decimals, RoundingMode::HalfAwayFromZero);
}

}  // namespace zitra::money
