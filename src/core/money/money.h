#pragma once

#include <compare>
#include <cstdint>

#include "money/rounding.h"

namespace zitra::money {

// An amount as a whole count of ten-thousandths, so that sums and differences are exact and a figure
// is rounded once, half to even, at the fourth decimal. Every operation that leaves the 64-bit range
// throws std::overflow_error instead of wrapping.
class Money {
  public:
    static constexpr int kDecimals = 4;
    static constexpr std::int64_t kUnitsPerOne = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t units) { return Money(units); }
    // Half to even at the fourth decimal, the tie judged on the decimal the user sees (see roundScaled).
    // NaN throws std::invalid_argument; infinities and out-of-range values std::overflow_error.
    static Money fromDouble(double value);

    constexpr std::int64_t units() const { return units_; }
    double toDouble() const;

    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money operator-() const;
    Money& operator+=(Money other) { return *this = *this + other; }
    Money& operator-=(Money other) { return *this = *this - other; }

    // Amount x quantity, or amount x rate (0.18, 1 - 0.075...), rounded half to even; the product is
    // formed in long double, so only the final rounding matters.
    Money times(double factor) const;
    // percent % of the amount (18 gives 18 %), rounded half to even.
    Money percent(double percent) const;
    // An equal share of count parts, rounded half to even; exact integer arithmetic.
    // A count of 0 throws std::invalid_argument.
    Money dividedBy(std::int64_t count) const;

    friend constexpr auto operator<=>(Money, Money) = default;
    friend constexpr bool operator==(Money, Money) = default;

  private:
    constexpr explicit Money(std::int64_t units) : units_(units) {}
    static Money fromScaled(long double unitsValue);

    std::int64_t units_ = 0;
};

}  // namespace zitra::money
