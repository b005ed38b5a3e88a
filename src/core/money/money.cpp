/*
 * Converts figures to whole counts of ten-thousandths and does checked arithmetic on them.
 * Floating-point input is scaled by 10000, rounded by roundScaled, and only then compared with a
 * range and narrowed to 64 bits, because narrowing a value that does not fit is undefined. One
 * path throws at the 64-bit edge; the other returns none from 10^14 on, which checkedMoney turns
 * into an OutOfRange with the caption.
 */
#include "money/money.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace zitra::money {

namespace {

constexpr long double kTwoTo63 = 0x1p63L;

[[noreturn]] void throwOverflow() {
    throw std::overflow_error("amount outside the range of a 64-bit count of ten-thousandths");
}

}  // namespace

Money Money::fromScaled(long double unitsValue) {
    // NaN is caught first because it would also fail the range test below and be reported as an
    // overflow.
    if (std::isnan(unitsValue)) {
        throw std::invalid_argument("amount is not a number");
    }
    const long double rounded = roundScaled(unitsValue, RoundingMode::HalfEven);
    // -2^63 is the lowest count; 2^63 itself is one past the highest. Both exact in long double.
    if (!(rounded >= -kTwoTo63 && rounded < kTwoTo63)) {
        throwOverflow();
    }
    return Money(static_cast<std::int64_t>(rounded));
}

std::optional<Money> Money::inRangeScaled(long double unitsValue, RoundingMode mode) {
    if (std::isnan(unitsValue))
        return std::nullopt;
    const long double rounded = roundScaled(unitsValue, mode);
    constexpr long double kLimitUnits = static_cast<long double>(kLimit) * kUnitsPerOne;  // exact: 10^18
    // Tested after rounding, so 999999999999999999.6, which rounds up to 10^18, is refused as
    // well.
    if (!(rounded > -kLimitUnits && rounded < kLimitUnits))
        return std::nullopt;
    return Money(static_cast<std::int64_t>(rounded));
}

std::optional<Money> Money::inRange(double value, RoundingMode mode) {
    return inRangeScaled(static_cast<long double>(value) * kUnitsPerOne, mode);
}

Money checkedMoney(double value, const std::string& caption, RoundingMode mode) {
    const std::optional<Money> money = Money::inRange(value, mode);
    if (!money)
        throw OutOfRange(caption);
    return *money;
}

Money Money::fromDouble(double value) {
    return fromScaled(static_cast<long double>(value) * kUnitsPerOne);
}

double Money::toDouble() const {
    // Integer and divisor exact in double below 2^53: the quotient is the double nearest the amount.
    return static_cast<double>(units_) / static_cast<double>(kUnitsPerOne);
}

Money Money::operator+(Money other) const {
    std::int64_t sum;
    if (__builtin_add_overflow(units_, other.units_, &sum)) {
        throwOverflow();
    }
    return Money(sum);
}

Money Money::operator-(Money other) const {
    std::int64_t difference;
    if (__builtin_sub_overflow(units_, other.units_, &difference)) {
        throwOverflow();
    }
    return Money(difference);
}

Money Money::operator-() const {
    // Subtracting from zero reuses the overflow check: the lowest count has no positive
    // counterpart and throws.
    return Money() - *this;
}

Money Money::times(double factor) const {
    return fromScaled(static_cast<long double>(units_) * static_cast<long double>(factor));
}

Money Money::percent(double percent) const {
    return fromScaled(static_cast<long double>(units_) * static_cast<long double>(percent) / 100.0L);
}

Money Money::dividedBy(std::int64_t count) const {
    if (count == 0) {
        throw std::invalid_argument("amount divided by a count of zero");
    }
    // The lowest count divided by -1 does not fit in 64 bits, so this case goes through the
    // checked negation instead of the plain division.
    if (count == -1) {
        return -*this;
    }
    std::int64_t quotient = units_ / count;
    const std::int64_t remainder = units_ % count;
    // Compare twice the remainder with the divisor without overflowing: |r| vs |count| - |r|.
    const std::uint64_t absRemainder =
        remainder < 0 ? 0 - static_cast<std::uint64_t>(remainder) : static_cast<std::uint64_t>(remainder);
    const std::uint64_t absCount =
        count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    const std::uint64_t rest = absCount - absRemainder;
    // 7 / 2 gives quotient 3, remainder 1 and rest 1: a tie, and 3 is odd, so the result becomes
    // 4. 5 / 2 ties at 2 and stays.
    const bool roundAway = absRemainder > rest || (absRemainder == rest && (quotient % 2 != 0));
    if (roundAway) {
        // The sign comes from the operands because the quotient may be 0: -2 / 3 truncates to 0
        // and must step to -1.
        const bool negative = (units_ < 0) != (count < 0);
        quotient += negative ? -1 : 1;
    }
    return Money(quotient);
}

}  // namespace zitra::money
