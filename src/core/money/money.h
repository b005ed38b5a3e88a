#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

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

    // The checked conversion of a figure to a count, which every figure a document, a slip or a voucher
    // computes or stores goes through: half to even at the fourth decimal (or as `mode` says), or none ("out
    // of range") for NaN and for a magnitude of 10^14 or more. The limit leaves room below 9.2 x 10^14 (the
    // 64-bit count), so sums of a few figures in range still fit a count, and a figure beyond it is refused
    // before it is stored.
    static std::optional<Money> inRange(double value, RoundingMode mode = RoundingMode::HalfEven);
    // The same of a value already scaled to ten-thousandths (amount x 10000), as the line arithmetic forms
    // it.
    static std::optional<Money> inRangeScaled(long double unitsValue,
                                              RoundingMode mode = RoundingMode::HalfEven);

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

    // The bound of the range: figures are below it in magnitude.
    static constexpr double kLimit = 1e14;

  private:
    constexpr explicit Money(std::int64_t units) : units_(units) {}
    static Money fromScaled(long double unitsValue);

    std::int64_t units_ = 0;
};

// A computed figure that left the range, named by its caption ("Genel Toplam", UTF-8) for the message.
class OutOfRange : public std::overflow_error {
  public:
    explicit OutOfRange(std::string caption)
        : std::overflow_error("figure outside the range of an amount: " + caption),
          caption_(std::move(caption)) {}
    const std::string& caption() const { return caption_; }

  private:
    std::string caption_;
};

// The checked conversion, refusing with the figure's caption: OutOfRange instead of none.
Money checkedMoney(double value, const std::string& caption, RoundingMode mode = RoundingMode::HalfEven);

}  // namespace zitra::money
