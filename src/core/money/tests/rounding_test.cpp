#include "money/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using zitra::money::roundHalfAwayFromZero;
using zitra::money::roundHalfEven;

namespace {

struct RoundCase {
    double value;
    int decimals;
    double expected;
};

// Expected values are the doubles nearest the decimal result, so they compare exactly.
const RoundCase kHalfEvenCases[] = {
    // ties at two decimals, both directions, both signs; 2.675 and 1.005 are just below the tie in binary
    {0.125, 2, 0.12},
    {0.135, 2, 0.14},
    {2.675, 2, 2.68},
    {2.665, 2, 2.66},
    {1.005, 2, 1.00},
    {1.015, 2, 1.02},
    {-0.125, 2, -0.12},
    {-0.135, 2, -0.14},
    {-2.675, 2, -2.68},
    {-2.665, 2, -2.66},
    // ties at four decimals
    {0.00005, 4, 0.0},
    {0.00015, 4, 0.0002},
    {0.00025, 4, 0.0002},
    {1.23445, 4, 1.2344},
    {1.23455, 4, 1.2346},
    {-0.00015, 4, -0.0002},
    {-1.23445, 4, -1.2344},
    {-1.23455, 4, -1.2346},
    // just below and just above a tie
    {2.67499, 2, 2.67},
    {2.67501, 2, 2.68},
    {-2.67499, 2, -2.67},
    {-2.67501, 2, -2.68},
    {0.000049, 4, 0.0},
    {0.000051, 4, 0.0001},
    {1.2344499, 4, 1.2344},
    {1.2344501, 4, 1.2345},
    // whole numbers and six decimals
    {0.5, 0, 0.0},
    {1.5, 0, 2.0},
    {2.5, 0, 2.0},
    {-2.5, 0, -2.0},
    {0.0000015, 6, 0.000002},
    {0.0000025, 6, 0.000002},
    // large amounts
    {123456789.125, 2, 123456789.12},
    {123456789.135, 2, 123456789.14},
    {98765432109.87655, 4, 98765432109.8766},
    {-98765432109.87645, 4, -98765432109.8764},
    {1e15 + 1, 2, 1e15 + 1},
    {4503599627370497.0, 0, 4503599627370497.0},
    // the noise of a multiplication does not hide a decimal tie: 1.005 * 3 is 3.0149999999999997
    {1.005 * 3, 2, 3.02},
    {0.1 + 0.2, 4, 0.3},
};

const RoundCase kHalfAwayCases[] = {
    {0.125, 2, 0.13},        {-0.125, 2, -0.13},
    {2.675, 2, 2.68},        {2.665, 2, 2.67},
    {-2.665, 2, -2.67},      {1.005, 2, 1.01},
    {-1.005, 2, -1.01},      {0.00005, 4, 0.0001},
    {-0.00005, 4, -0.0001},  {2.5, 0, 3.0},
    {-2.5, 0, -3.0},         {2.67499, 2, 2.67},
    {0.000049, 4, 0.0},      {1234567.895, 2, 1234567.9},
    {1e15 + 1, 2, 1e15 + 1},
};

}  // namespace

TEST(Rounding, halfEvenTable) {
    for (const auto& c : kHalfEvenCases) {
        EXPECT_EQ(roundHalfEven(c.value, c.decimals), c.expected)
            << "value " << c.value << " to " << c.decimals << " decimals";
    }
}

TEST(Rounding, halfAwayFromZeroTable) {
    for (const auto& c : kHalfAwayCases) {
        EXPECT_EQ(roundHalfAwayFromZero(c.value, c.decimals), c.expected)
            << "value " << c.value << " to " << c.decimals << " decimals";
    }
}

TEST(Rounding, aNegativeValueRoundedToZeroIsPlainZero) {
    EXPECT_FALSE(std::signbit(roundHalfEven(-0.00004, 4)));
    EXPECT_FALSE(std::signbit(roundHalfAwayFromZero(-0.004, 2)));
}

TEST(Rounding, refusesDecimalsOutsideItsRange) {
    EXPECT_THROW(roundHalfEven(1.0, -1), std::invalid_argument);
    EXPECT_THROW(roundHalfAwayFromZero(1.0, 16), std::invalid_argument);
}

TEST(Rounding, passesNonFiniteValuesThrough) {
    EXPECT_TRUE(std::isnan(roundHalfEven(std::numeric_limits<double>::quiet_NaN(), 2)));
    EXPECT_EQ(roundHalfEven(std::numeric_limits<double>::infinity(), 2),
              std::numeric_limits<double>::infinity());
}
