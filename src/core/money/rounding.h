#pragma once

#include <limits>

// Line arithmetic leans on the x87 extended format: a 64-bit mantissa holds every 64-bit count of
// ten-thousandths exactly and keeps intermediate products well below the rounding step.
static_assert(std::numeric_limits<long double>::digits == 64,
              "zitra needs an 80-bit long double (64-bit mantissa) for money arithmetic");

namespace zitra::money {

enum class RoundingMode {
    HalfEven,          // stored amounts, line arithmetic
    HalfAwayFromZero,  // display masks and the printed totals that follow them
};

// Rounds an already scaled value (amount x 10^decimals) to a whole number.
//
// A double such as 2.675 or 0.00005 is not exact in binary: 2.675 is stored as 2.67499999999999982...
// The tie is decided on the decimal value the user sees, not on the binary one: a value within a few
// units in the last place of a double (relative 2^-50 of its magnitude) from a tie counts as the tie.
// That also absorbs the noise of a multiplication such as 1.005 * 3 (= 3.0149999999999997), which a
// decimal calculation would make an exact tie. Values that genuinely differ from a tie in their
// sixteenth significant digit are therefore taken as ties; no amount this suite handles carries that
// many digits. The tolerance is capped, so large whole numbers never turn into ties.
long double roundScaled(long double scaled, RoundingMode mode);

// Rounds value to `decimals` places (0..15; the windows use 0..6). NaN and infinities come back as they
// are. Throws std::invalid_argument for decimals outside 0..15.
double roundHalfEven(double value, int decimals);
double roundHalfAwayFromZero(double value, int decimals);
double roundDecimals(double value, int decimals, RoundingMode mode);

// 10^decimals, exact in long double for 0..27.
long double powerOfTen(int decimals);

}  // namespace zitra::money
