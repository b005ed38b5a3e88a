/*
 * Pins down the amount type through tables of inputs and expected counts, compared as integers so
 * that a difference of one ten-thousandth fails. The cases concentrate on ties at the fourth
 * decimal, on both signs and on the edges of the two ranges: the 64-bit count, where operations
 * throw, and 10^14, where the checked conversion answers none. One test chains the operations as
 * an invoice line does, feeding each rounded result into the next step.
 */
#include "money/money.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace zitra::money {
// Readable failures: the count and the amount it stands for.
void PrintTo(Money m, std::ostream* os) {
    *os << m.units() << " (" << m.toDouble() << ")";
}
}  // namespace zitra::money

using zitra::money::Money;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

Money units(std::int64_t u) {
    return Money::fromUnits(u);
}

}  // namespace

// Ties come in pairs around an even and an odd count: 2.67445 scales to 26744.5 and stays at
// 26744, while 2.67455 scales to 26745.5 and goes up to 26746. The last row exercises the cap on
// the tie tolerance: at a scaled magnitude near 9.9 x 10^14 the relative tolerance would be about
// 0.88 of a unit, so 0.125 applies, still enough to recognise the .5.
TEST(Money, fromDoubleRoundsHalfToEvenAtTheFourthDecimal) {
    const struct {
        double value;
        std::int64_t units;
    } cases[] = {
        {12.3456, 123456},
        {0.00005, 0},
        {0.00015, 2},
        {0.00025, 2},
        {-0.00015, -2},
        {-0.00025, -2},
        {2.67445, 26744},
        {2.67455, 26746},
        {0.000049, 0},
        {0.000051, 1},
        {1234567.89125, 12345678912},
        {-1234567.89135, -12345678914},
        {900000000000.0, 9000000000000000},
        {-98765432109.87655, -987654321098766},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Money::fromDouble(c.value).units(), c.units) << c.value;
    }
}

TEST(Money, toDoubleGivesTheNearestDoubleAndRoundTrips) {
    EXPECT_EQ(units(123456).toDouble(), 12.3456);
    EXPECT_EQ(units(-1).toDouble(), -0.0001);
    // The round trip holds for figures with at most four decimals whose count stays below 2^53;
    // the largest here has the count 987654321098766.
    for (const double v : {0.1, 19.99, -7.0125, 98765432109.8766}) {
        EXPECT_EQ(Money::fromDouble(v).toDouble(), v);
    }
}

TEST(Money, sumsAreExact) {
    // As plain doubles 0.1 + 0.2 differs from 0.3; as counts this is 1000 + 2000 = 3000.
    EXPECT_EQ(Money::fromDouble(0.1) + Money::fromDouble(0.2), Money::fromDouble(0.3));
    Money total;
    for (int i = 0; i < 10; ++i) {
        total += Money::fromDouble(0.1);
    }
    EXPECT_EQ(total, units(10000));
    // 10000 - 10001 leaves -1, so the total crosses zero by the smallest step and must compare
    // below an empty amount.
    total -= Money::fromDouble(1.0001);
    EXPECT_EQ(total, units(-1));
    EXPECT_LT(total, Money());
}

// Many factors are inexact in binary, so these rows depend on the tie tolerance. 125 x 0.1 comes
// out slightly above 12.5 and would round to 13 if judged on the binary value; taken as a tie it
// gives the even 12.
TEST(Money, timesAQuantityOrRateRoundsHalfToEven) {
    const struct {
        std::int64_t amount;
        double factor;
        std::int64_t expected;
    } cases[] = {
        {10050, 3, 30150},  // 1.0050 x 3
        {1, 0.5, 0},        // 0.00005 -> even 0
        {3, 0.5, 2},        // 0.00015 -> 0.0002
        {5, 0.5, 2},        // 0.00025 -> 0.0002
        {125, 0.1, 12},     // 0.00125 -> 0.0012; 0.1 is a little above a tenth in binary
        {135, 0.1, 14},     // 0.00135 -> 0.0014
        {-125, 0.1, -12},
        {-135, 0.1, -14},
        {199900, 0.18, 35982},    // 19.99 x 18 % = 3.5982; 0.18 is a little below in binary
        {123456, 2.5, 308640},    // 12.3456 x 2.5
        {1000000, 0.075, 75000},  // 100 x 7.5 %
        {10000, -1.5, -15000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(units(c.amount).times(c.factor), units(c.expected)) << c.amount << " x " << c.factor;
    }
}

// The argument is a percentage, not a rate: 0.5 means half a percent, so 10000 gives 50. The
// product is formed before the division by 100, as in 434375 x 7.5 / 100 = 32578.125, which rounds
// to 32578.
TEST(Money, percentOfAnAmount) {
    const struct {
        std::int64_t amount;
        double percent;
        std::int64_t expected;
    } cases[] = {
        {434375, 7.5, 32578},                                      // 43.4375 x 7.5 % = 3.2578125
        {10000, 18, 1800},    {199900, 18, 35982}, {125, 10, 12},  // 0.00125 -> tie, even
        {135, 10, 14},                                             // 0.00135 -> tie, even
        {-435, 10, -44},                                           // -0.00435 -> tie, even
        {1, 50, 0},           {3, 50, 2},          {10000, 0.5, 50},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(units(c.amount).percent(c.percent), units(c.expected)) << c.amount << " % " << c.percent;
    }
}

// The signs vary on both operands because integer division truncates toward zero: -14 / 4 gives -3
// with remainder -2, a tie on an odd quotient, so the result moves away from zero to -4. The rows
// with the extreme counts show that the tie comparison does not overflow.
TEST(Money, dividedByACountRoundsHalfToEven) {
    const struct {
        std::int64_t amount;
        std::int64_t count;
        std::int64_t expected;
    } cases[] = {
        {100000, 3, 33333}, {200000, 3, 66667},
        {5, 2, 2},          {7, 2, 4},
        {-5, 2, -2},        {-7, 2, -4},
        {7, -2, -4},        {-10, 4, -2},
        {-14, 4, -4},       {10, 4, 2},
        {1, 3, 0},          {2, 3, 1},
        {9, -1, -9},        {kMin, 2, kMin / 2},
        {kMax, kMax, 1},    {kMax, 2, 4611686018427387904},  // ...903.5 -> even ...904
    };
    for (const auto& c : cases) {
        EXPECT_EQ(units(c.amount).dividedBy(c.count), units(c.expected)) << c.amount << " / " << c.count;
    }
}

// One invoice line worked out by hand: quantity x price, less the discount, plus VAT, each step rounded
// to four decimals half to even before the next one uses it.
TEST(Money, invoiceLineChainStepByStep) {
    const struct {
        double quantity;
        std::int64_t price;
        double discountPercent;
        double vatPercent;
        std::int64_t gross, net, total;
    } cases[] = {
        // 12.5 x 3.4750 = 43.4375; x 0.925 = 40.1796875 -> 40.1797; x 1.18 = 47.412046 -> 47.4120
        {12.5, 34750, 7.5, 18, 434375, 401797, 474120},
        // 3 x 1.2345 = 3.7035; x 0.9 = 3.33315 -> tie, up to even 3.3332; x 1.08 = 3.599856 -> 3.5999
        {3, 12345, 10, 8, 37035, 33332, 35999},
        // 2.5 x 0.0125 = 0.03125 -> tie, down to even 0.0312; x 0.8 = 0.02496 -> 0.0250; x 1.18 = 0.0295
        {2.5, 125, 20, 18, 312, 250, 295},
        // a return line: -4 x 2.3333 = -9.3332; x 0.95 = -8.86654 -> -8.8665; x 1.18 = -10.46247 -> -10.4625
        {-4, 23333, 5, 18, -93332, -88665, -104625},
        // large: 1 500 000 x 12 345.6789 = 18 518 518 350; x 0.975 = 18 055 555 391.25;
        // x 1.18 = 21 305 555 361.675
        {1500000, 123456789, 2.5, 18, 185185183500000, 180555553912500, 213055553616750},
    };
    for (const auto& c : cases) {
        // The order matters, since each step starts from a rounded amount. In the second row the
        // net 3.33315 becomes 3.3332 and the total 3.5999; carrying 3.33315 on unrounded would
        // give 3.5998.
        const Money gross = units(c.price).times(c.quantity);
        const Money net = gross.times(1.0 - c.discountPercent / 100.0);
        const Money total = net.times(1.0 + c.vatPercent / 100.0);
        EXPECT_EQ(gross, units(c.gross)) << c.quantity << " x " << c.price;
        EXPECT_EQ(net, units(c.net)) << c.quantity << " x " << c.price;
        EXPECT_EQ(total, units(c.total)) << c.quantity << " x " << c.price;
    }
}

// Covers both ways of leaving the range: integer overflow in sums, negation and division, and a
// floating-point result too large to narrow. 10^15 scales to 10^19, above 2^63 (about 9.22 x
// 10^18). NaN and a zero divisor are bad arguments, not overflows, hence the other exception type.
TEST(Money, leavingTheRangeThrowsInsteadOfWrapping) {
    EXPECT_THROW(units(kMax) + units(1), std::overflow_error);
    EXPECT_THROW(units(kMin) - units(1), std::overflow_error);
    EXPECT_THROW(-units(kMin), std::overflow_error);
    EXPECT_THROW(units(kMax).times(2), std::overflow_error);
    EXPECT_THROW(units(kMax / 2).percent(300), std::overflow_error);
    EXPECT_THROW(units(kMin).dividedBy(-1), std::overflow_error);
    EXPECT_THROW(Money::fromDouble(1e15), std::overflow_error);
    EXPECT_THROW(Money::fromDouble(-1e15), std::overflow_error);
    EXPECT_THROW(Money::fromDouble(std::numeric_limits<double>::infinity()), std::overflow_error);
    EXPECT_THROW(Money::fromDouble(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(units(1).dividedBy(0), std::invalid_argument);
    // The edges themselves are fine.
    EXPECT_EQ(units(kMax - 1) + units(1), units(kMax));
    EXPECT_EQ(units(kMin).dividedBy(1), units(kMin));
    // This figure scales to 9 x 10^18 and still fits the count, although it is above the limit of
    // the checked conversion: fromDouble does not apply kLimit.
    EXPECT_EQ(Money::fromDouble(900000000000000.0).units(), 9000000000000000000);
}

TEST(Money, theCheckedConversionAnswersOutOfRangeFromTenToTheFourteenOn) {
    const struct {
        double value;
        std::optional<std::int64_t> units;
    } cases[] = {
        {99999999999999.0, 999999999999990000},
        {-99999999999999.0, -999999999999990000},
        {0.00005, 0},  // half to even at the fourth decimal
        {0.00015, 2},
        {1e14, std::nullopt},
        {-1e14, std::nullopt},
        {99999999999999.99995, std::nullopt},  // the double is 10^14 itself
        {1e20, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {-std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<Money> money = Money::inRange(c.value);
        // Comparing optionals lets one table hold both accepted counts and refusals, and a missing
        // result fails without being dereferenced.
        EXPECT_EQ(money ? std::optional<std::int64_t>(money->units()) : std::nullopt, c.units) << c.value;
    }
    // The highest accepted count needs the long double literal: doubles of this size are 128
    // apart, so as a double it would become 10^18 and be refused.
    EXPECT_EQ(Money::inRangeScaled(999999999999999999.0L)->units(), 999999999999999999);
    EXPECT_FALSE(Money::inRangeScaled(1e18L));
    EXPECT_EQ(zitra::money::checkedMoney(12.5, "Genel Toplam").units(), 125000);
    // Caught by hand instead of with EXPECT_THROW so that the caption can be read; the explicit
    // failure covers the case where nothing is thrown.
    try {
        zitra::money::checkedMoney(1e15, "Genel Toplam");
        ADD_FAILURE() << "no refusal";
    } catch (const zitra::money::OutOfRange& error) {
        EXPECT_EQ(error.caption(), "Genel Toplam");
    }
}
