/*
 * Checks formatFigure, which writes a number for an entry field without grouping or exponent, and
 * that parseNumber reads the text back. The first test fixes the text for rounding, binary noise
 * and very large values; the second closes the circle through the parser.
 */
#include "format/figure_text.h"

#include <gtest/gtest.h>

#include <limits>

#include "format/number_text.h"

using zitra::format::formatFigure;
using zitra::format::parseNumber;

TEST(FigureText, writesNoExponentTheDecimalCommaAndAtMostTheFieldsDecimals) {
    // The touch till's change of 700,1 + 27,9 on 728, worked out as the till does: 2,1316282072803E-14.
    const double change = double((long double)(700.1) + 27.9 - 728.0);
    // Without a remainder the rows that use it would test nothing but a plain zero.
    ASSERT_NE(change, 0.0);
    // The digit limit can cut decimals below the field's own number: 123456789012345.6 already has
    // 15 whole digits, so it is rounded to a whole figure despite its four decimals.
    const struct {
        double value;
        int decimals;
        // The decimals kept even when they are zero: 700.1 with 2 reads "700,10".
        int least;
        const char* expected;
    } cases[] = {
        {0.8, 4, 0, "0,8"},
        {1250.5, 4, 0, "1250,5"},
        {-7, 4, 0, "-7"},
        {0, 4, 0, "0"},
        {-0.0, 4, 0, "0"},
        {0.1 + 0.2, 4, 0, "0,3"},
        {change, 2, 0, "0"},
        {change, 2, 2, "0,00"},
        {0.028000000000000236, 15, 0, "0,028"},
        {0.00001, 15, 0, "0,00001"},
        {change, 15, 0, "0,000000000000021"},
        {-0.00004, 4, 0, "0"},
        {0.00005, 4, 0, "0,0001"},
        {0.00001, 6, 0, "0,00001"},
        {2.675, 2, 0, "2,68"},
        {1.005, 2, 0, "1,01"},
        {700.1, 2, 2, "700,10"},
        {12.5, 0, 0, "13"},
        {1234567.891, 4, 0, "1234567,891"},
        // Fifteen significant digits at most, so the parser takes the text back.
        {99999999999.123456, 4, 0, "99999999999,1235"},
        {99999999999.99999, 4, 0, "100000000000"},
        {99999999999999.0, 4, 0, "99999999999999"},
        {123456789012345.6, 4, 0, "123456789012346"},
        // Beyond the range the figure is written out whole: no exponent, and never read as another figure.
        {1e20, 4, 0, "100000000000000000000"},
        {-1.5e15, 2, 2, "-1500000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), 4, 0, "NAN"},
        {std::numeric_limits<double>::infinity(), 4, 0, "INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFigure(c.value, c.decimals, c.least), QString::fromLatin1(c.expected))
            << c.value << " at " << c.decimals;
}

TEST(FigureText, aShownFigureReadsBackAsTheFigureRoundedToTheFieldsDecimals) {
    // 0.00001 belongs here because parseNumber refuses exponents, so "1E-5" would not come back.
    for (const double value : {0.8, 1250.5, -7.0, 0.0001, 0.00001, 1.123456, 99999999999.1234, 728.0})
        EXPECT_EQ(parseNumber(formatFigure(value)), value) << value;
    EXPECT_EQ(parseNumber(formatFigure(0.1 + 0.2)), 0.3);
    // At four decimals the text is "1,1235", so the rounded value comes back, not the original.
    EXPECT_EQ(parseNumber(formatFigure(1.123456, 4)), 1.1235);
}
