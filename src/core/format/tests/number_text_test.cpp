/*
 * Fixes the rules for writing and reading Turkish number text. The central contrast is between
 * parseNumber, for which a lone dot is a decimal mark, and parseDisplayedNumber, for which it
 * groups thousands. Further tests cover the range of typed figures, the limit a mask sets on
 * decimals, and values held in a QVariant. Results are compared exactly, which works because
 * parser and compiler both give the double nearest to the decimal text.
 */
#include "format/number_text.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <limits>
#include <optional>

using zitra::format::formatGeneral;
using zitra::format::formatNumber;
using zitra::format::parseDisplayedNumber;
using zitra::format::parseNumber;

TEST(NumberText, generalFormIsShortestWithDecimalComma) {
    // 0.0001 and 0.00001 stand on either side of the switch to scientific form, and
    // 123456789012345 uses up all 15 digits without reaching it. Negative zero must lose its sign.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {1250.5, "1250,5"},
        {0.1 + 0.2, "0,3"},
        {-7, "-7"},
        {0, "0"},
        {-0.0, "0"},
        {1234567.891, "1234567,891"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {1.5e20, "1,5E20"},
        {123456789012345.0, "123456789012345"},
        {2.675, "2,675"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatGeneral(c.value), QString::fromUtf8(c.expected)) << c.value;
    }
}

TEST(NumberText, fixedDecimalsWithGroupingDot) {
    const struct {
        double value;
        int decimals;
        bool grouping;
        const char* expected;
    } cases[] = {
        {1234567.891, 2, true, "1.234.567,89"},
        {1234567.891, 2, false, "1234567,89"},
        {-1234.5, 2, true, "-1.234,50"},
        {999.995, 2, true, "1.000,00"},
        {2.675, 2, true, "2,68"},
        {-0.004, 2, true, "0,00"},
        {0, 0, true, "0"},
        {123456.7, 0, true, "123.457"},
        {0.00005, 4, true, "0,0001"},
        // The largest figures a field takes: a double this large holds no digit past its shortest form.
        {99999999999999.9, 2, true, "99.999.999.999.999,90"},
        {99999999999999.98, 2, true, "99.999.999.999.999,98"},
        {-12345678901234.5, 2, true, "-12.345.678.901.234,50"},
        {9999999999999.99, 2, true, "9.999.999.999.999,99"},
        {99999999999999.9, 0, true, "100.000.000.000.000"},
        {99999999999.9999, 4, true, "99.999.999.999,9999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatNumber(c.value, c.decimals, c.grouping), QString::fromUtf8(c.expected)) << c.value;
    }
}

TEST(NumberText, typedNumbersTakeTheirPointAsTheDecimalPoint) {
    // No text here has more than one mark, so each dot or comma must be read as the decimal mark.
    // "12." and ".5" show that either side of it may be empty.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"34.125", 34.125},  // a rate with three decimals, not 34125
        {"1.085", 1.085},     {"1.234", 1.234},     {"34.12", 34.12},
        {"0.5", 0.5},         {"3.14159", 3.14159}, {"-0.500", -0.5},
        {"12.", 12},          {".5", 0.5},          {"1234567.89", 1234567.89},
        {"32,4567", 32.4567},  // a comma is a decimal point as well, never a grouping mark
        {"1,234", 1.234},     {"-12,5", -12.5},     {"+3", 3},
        {",5", 0.5},          {"  42 ", 42},        {"0,00", 0},
    };
    for (const auto& c : cases) {
        const auto value = parseNumber(QString::fromUtf8(c.text));
        // Stops before the dereference below if the text was refused.
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.expected) << c.text;
    }
}

// With a comma present or several dots, the dots must split the whole part into proper groups.
// "1.2345,6" has a group of four, "1.23.4" one of two, and "01.234.567" starts with a zero, so all
// three are refused rather than guessed at.
TEST(NumberText, typedNumbersReadDotsBesideACommaOrInGroupsAsThousandsMarks) {
    const struct {
        const char* text;
        std::optional<double> expected;  // none: refused
    } cases[] = {
        {"1.250,50", 1250.5},
        {"1.000.000,5", 1000000.5},
        {"1.000.000", 1000000},
        {"1.000,50", 1000.5},
        {"12.345,67", 12345.67},
        {"-1.250,00", -1250},
        {"+1.234.567,89", 1234567.89},
        {"12,5", 12.5},
        {"12.5", 12.5},
        {"1.000", 1},  // a lone dot is the keypad's decimal mark
        {"-0", 0},
        {"-0,00", 0},
        {"1,5.3", std::nullopt},
        {"12.34,5", std::nullopt},
        {"1.2345,6", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1.23.4", std::nullopt},
        {"01.234.567", std::nullopt},
        {"1.234,5,6", std::nullopt},
        {"1,234.5", std::nullopt},
        {"12.34.5", std::nullopt},
        {"1.2.3", std::nullopt},
        {".", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {",", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"50 TL", std::nullopt},
        {"18%", std::nullopt},
        {"1e5", std::nullopt},
        {"1e308", std::nullopt},
        {"NaN", std::nullopt},
        {"O'NEIL", std::nullopt},
        {"--1", std::nullopt},
        {"1-", std::nullopt},
        {"1 234", std::nullopt},
        {"٣", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto value = parseNumber(QString::fromUtf8(c.text));
        // Compares the optionals themselves, so a refusal where a number was expected fails, and
        // so does the reverse.
        EXPECT_EQ(value, c.expected) << c.text;
        if (value) {
            // The comparison above cannot notice this, as -0.0 equals 0.0; the sign bit has to be
            // looked at.
            EXPECT_FALSE(std::signbit(*value) && *value == 0) << c.text << " reads as a negative zero";
        }
    }
}

// Two limits meet here. "100000000000000" has one significant digit but 15 whole digits, so the
// size limit refuses it. "99999999999999,99" has 14 whole digits, which pass, but 16 significant
// ones, which do not.
TEST(NumberText, typedNumbersOutsideTheCountedRangeAreRefused) {
    const struct {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"99999999999999", 99999999999999.0},  // the largest whole figure below 10^14
        {"-99999999999999", -99999999999999.0},
        {"99.999.999.999.999", 99999999999999.0},
        {"99999999999999,9", 99999999999999.9},  // 15 significant digits
        {"0,000000000000001", 1e-15},
        {"00000000000000000012,5", 12.5},   // leading zeros are no digits of the figure
        {"1,50000000000000000", 1.5},       // nor are trailing ones
        {"100000000000000", std::nullopt},  // 10^14
        {"100.000.000.000.000", std::nullopt},
        {"-100000000000000", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"199999999999999999999", std::nullopt},
        {"1234567890,123456", std::nullopt},  // 16 significant digits
        {"0,1234567890123456", std::nullopt},
        {"99999999999999,99", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// A field shown through a mask takes no more decimals than the mask shows: a figure it would store or show
// otherwise than typed is refused, whatever marks it is typed with; zeros after the last digit are none.
TEST(NumberText, aMaskedFieldRefusesMoreDecimalsThanItsMaskShows) {
    // "1.000.000,005" has proper groups but three decimals against the two of its mask. "12,0"
    // passes under "#,##0" because its zero does not count. The last row keeps to the mask's two
    // decimals and is still refused, since the range check applies under a mask too.
    const struct {
        const char* text;
        const char* mask;
        std::optional<double> expected;
    } cases[] = {
        {"12,345", "###,##0.#0", std::nullopt},
        {"12.345", "###,##0.#0", std::nullopt},  // the keypad's lone point is a decimal mark too
        {"1.000.000,005", "###,##0.#0", std::nullopt},
        {"0,004", "###,##0.#0", std::nullopt},
        {"-12,345", "###,##0.#0", std::nullopt},
        {"12,34", "###,##0.#0", 12.34},
        {"12,340", "###,##0.#0", 12.34},
        {"12,3", "###,##0.#0", 12.3},
        {"1.000.000,01", "###,##0.#0", 1000000.01},
        {"1.000.000", "###,##0.#0", 1000000.0},
        {"12,345", "###,##0.##0", 12.345},  // a price keeps its three
        {"12,3456", "###,##0.##0", std::nullopt},
        {"12,345", "#,##0.00", std::nullopt},
        {"12,5", "#,##0", std::nullopt},
        {"12,0", "#,##0", 12.0},
        {"12,3456", "###,##0.####", 12.3456},
        {"12,5", ",0;-,0", std::nullopt},
        {"12,345", "", 12.345},  // no mask: every decimal the parser reads
        {"1,2,3", "###,##0.##0", std::nullopt},
        {"99999999999999,99", "###,##0.#0", std::nullopt},  // beyond the range as ever
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseNumber(QString::fromUtf8(c.text), QString::fromUtf8(c.mask)), c.expected)
            << c.text << " under " << c.mask;
}

// "1.234" is 1234 here but 1.234 when typed, so swapping the two parsers would change a value a
// thousandfold without an error.
TEST(NumberText, displayedTextReadsWithGroupingDotsAndADecimalComma) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1.234.567,89", 1234567.89},
        {"1234567,89", 1234567.89},
        {"-12,5", -12.5},
        {"+3", 3},
        {",5", 0.5},
        {"  42 ", 42},
        {"0,00", 0},
        {"1.234", 1234},
        {"1.234.567", 1234567},
        {"2,675", 2.675},
        {"-1.000", -1000},
    };
    for (const auto& c : cases) {
        const auto value = parseDisplayedNumber(QString::fromUtf8(c.text));
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.expected) << c.text;
    }
    // "12.5" and "0.75" would be fine as typed input; here their dots must group, and the digits
    // after them are too few. "01.234" has a full last group but starts with a zero.
    for (const char* text : {"", "-", ",", "abc", "12.5", "0.75", "1,2,3", "1.23,4", "12.34.5", "1.2.3",
                             "1e5", "--1", "1 234", "1.234,5,6", "01.234"}) {
        EXPECT_FALSE(parseDisplayedNumber(QString::fromUtf8(text)).has_value()) << text;
    }
}

// The values have at most four decimals and 15 significant digits, so neither format drops a digit
// and the exact value must return. 1e12 + 0.25 reaches that limit with 13 whole digits and two
// decimals.
TEST(NumberText, formattedTextParsesBack) {
    for (const double v : {0.0, 1.5, -1234567.8912, 1e12 + 0.25, 0.0001, 999999.99}) {
        // With grouping, -1234567.8912 is written "-1.234.567,8912"; the next line writes it
        // without dots, and both must read back alike.
        EXPECT_EQ(parseDisplayedNumber(formatNumber(v, 4)), v) << v;
        EXPECT_EQ(parseDisplayedNumber(formatNumber(v, 4, false)), v) << v;
        // What a field shows without grouping reads back as typed.
        EXPECT_EQ(parseNumber(formatNumber(v, 4, false)), v) << v;
        // 0.0001 is the smallest value here on purpose: anything below it would be written with an
        // exponent, which parseNumber refuses.
        EXPECT_EQ(parseNumber(formatGeneral(v)), v) << v;
    }
}

TEST(NumberText, aValueHoldsTheNumberItsTextReadsAsWhenTyped) {
    using zitra::format::numberIn;
    const struct {
        QVariant value;
        std::optional<double> expected;
    } cases[] = {
        {QVariant(QStringLiteral("1,5")), 1.5},  // a typed cell, as the screens show it
        {QVariant(QStringLiteral("1.5")), 1.5},
        {QVariant(1.5), 1.5},
        {QVariant(7), 7},
        {QVariant(qlonglong(12)), 12},
        {QVariant(QStringLiteral("1,5,3")), std::nullopt},
        {QVariant(QStringLiteral("1.234,5")), 1234.5},
        {QVariant(QStringLiteral("12.34,5")), std::nullopt},
        {QVariant(QStringLiteral("ELMA")), std::nullopt},
        {QVariant(QDate(2026, 12, 18)), std::nullopt},
        {QVariant(), std::nullopt},
    };
    for (const auto& c : cases) {
        // Shows the value's text on failure; for the empty QVariant that text is blank.
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(numberIn(c.value), c.expected);
    }
}
