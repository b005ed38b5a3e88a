/*
 * Pins down what display masks make of numbers, in three respects: the text formatMask writes, the
 * decimals maskDecimals reports, and the number format spreadsheetNumberFormat hands to a
 * spreadsheet. The tables are the reference for the mask language, so a change to the mask code
 * shows up as a changed row. Mask, value and expected text stand side by side in each row.
 */
#include "format/display_mask.h"

#include <gtest/gtest.h>

#include "format/figure_text.h"

using zitra::format::formatMask;
using zitra::format::spreadsheetNumberFormat;

namespace {

struct MaskCase {
    const char* mask;
    double value;
    const char* expected;
};

// The rightmost 0 after the point fixes how many decimals are shown at least: 1.5 is "1,50" under
// ".#0" but "1,5" under ".##". The section is chosen by the rounded value, so 0.001 at two
// decimals takes the zero section. An empty negative section falls back to the first one with a
// minus, as -3 shows.
const MaskCase kCases[] = {
    // the amount mask of most windows: two decimals always
    {"###,##0.#0", 0, "0,00"},
    {"###,##0.#0", 1.5, "1,50"},
    {"###,##0.#0", 1234567.891, "1.234.567,89"},
    {"###,##0.#0", -1234.5, "-1.234,50"},
    {"###,##0.#0", 2.675, "2,68"},  // half away from zero on the decimal shown
    {"###,##0.#0", 2.665, "2,67"},
    {"###,##0.#0", -2.665, "-2,67"},
    {"###,##0.#0", 0.005, "0,01"},
    {"###,##0.#0", 0.00499, "0,00"},
    {"###,##0.#0", -0.004, "0,00"},  // no "-0,00"
    {"###,##0.#0", 999999.995, "1.000.000,00"},
    {"###,##0.#0", 1234567890123.45, "1.234.567.890.123,45"},
    {"#,##0.00", 1000000, "1.000.000,00"},
    {"#,##0.00", -0.5, "-0,50"},
    {"0.00", 1234.567, "1234,57"},
    {"0.00", 0, "0,00"},
    {"#,##0", 1234567.5, "1.234.568"},
    {"#,##0", -999.5, "-1.000"},
    {"###,##0", 0, "0"},
    {"###,##0.####", 1.23456, "1,2346"},
    {"###,##0.####", 1.2, "1,2"},
    {"###,##0.####", 3, "3"},
    {"###,##0.##", 1.5, "1,5"},
    {"###,##0.##", 2, "2"},
    {"###,##0.##0", 1.5, "1,500"},
    {"###,##0.###0", 0.12345, "0,1235"},
    // optional digits only: zero shows nothing
    {"###,###,###", 0, ""},
    {"###,###,###", 1234567, "1.234.567"},
    {"###,###,###,###", 0.4, ""},
    {"#.##", 0.5, ",5"},
    {"###.###", 1234, "1234"},  // "." is the decimal point, not grouping
    {"###.###", 12.5, "12,5"},
    {"##0", 1234, "1234"},
    {"0000000000", 42, "0000000042"},
    {"0000000", 0, "0000000"},
    // sections: positive;negative;zero
    {",0;-,0", 1234, "1.234"},
    {",0;-,0", -1234, "-1.234"},
    {",0;-,0", 0, "0"},
    {"#,##0.00;(#,##0.00);'sıfır'", -12.5, "(12,50)"},
    {"#,##0.00;(#,##0.00);'sıfır'", 0.001, "sıfır"},
    {"#,##0.00;;'-'", -3, "-3,00"},
    // literals around the number
    {"0.00 'TL'", 12.5, "12,50 TL"},
    {"%0", 15, "%15"},
};

}  // namespace

TEST(DisplayMask, formatsLikeTheWindowsMasks) {
    for (const auto& c : kCases) {
        // EXPECT keeps the loop going after a failure, and the message names the mask and value of
        // each failing row.
        EXPECT_EQ(formatMask(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
            << "mask " << c.mask << " value " << c.value;
    }
}

TEST(DisplayMask, emptyMaskGivesTheGeneralForm) {
    EXPECT_EQ(formatMask(1250.5, u""), QStringLiteral("1250,5"));
    // The sum is slightly off -0.3 in binary; the general form's 15 digits hide that.
    EXPECT_EQ(formatMask(-0.1 - 0.2, u""), QStringLiteral("-0,3"));
    EXPECT_EQ(formatMask(1234567, u""), QStringLiteral("1234567"));
}

// "#,##0.0;-#,##0.000" counts as three because its negative section shows more than the first.
// Quoted text adds nothing, and an empty mask yields kAllDecimals, meaning no limit.
TEST(DisplayMask, theDecimalsAMaskShowsAreThoseOfItsWidestSection) {
    const struct {
        const char* mask;
        int decimals;
    } cases[] = {{"###,##0.#0", 2},
                 {"###,##0.##0", 3},
                 {"###,##0.00", 2},
                 {"#,##0", 0},
                 {"0.00", 2},
                 {",0;-,0", 0},
                 {"#,##0.0;-#,##0.000", 3},
                 {"\"TL\" #,##0.00", 2},
                 {"", zitra::format::kAllDecimals}};
    for (const auto& c : cases)
        EXPECT_EQ(zitra::format::maskDecimals(QString::fromUtf8(c.mask)), c.decimals) << c.mask;
}

// The format is made for one value, not for the mask as a whole: under "###,##0.##" the value 1000
// gets no decimals, 12.5 gets one and 12.505 two. The results use the spreadsheet's own notation,
// with a comma for grouping and a point for decimals.
TEST(DisplayMask, spreadsheetFormatShowsEachValueAsTheMaskDoes) {
    // Negative values get two sections, the second carrying the sign or the brackets. For the zero
    // text a "#" follows the quoted word, since it shows no digit for a value that rounds to zero.
    // A quote inside a literal leaves the quoted run and is escaped with a backslash.
    const struct {
        const char* mask;
        double value;
        const char* expected;
    } cases[] = {
        {"###,##0.##", 1000, "#,##0"},  // a whole number shows no decimal point
        {"###,##0.##", 980, "#,##0"},
        {"###,##0.##", -20, "#,##0;-#,##0"},
        {"###,##0.##", 12.5, "#,##0.0"},
        {"###,##0.##", 12.505, "#,##0.00"},  // the mask shows 12,51: two places
        {"###,##0.#0", 3, "#,##0.00"},
        {"###,##0.##0", 34.125, "#,##0.000"},
        {"0.00", 1234.5, "0.00"},
        {"###,###,###", 1234567, "#,###"},
        {"0000000000", 42, "0000000000"},
        {"##0", 7, "0"},
        {"#.##", 0.5, "#.0"},
        {"#,##0.00;(#,##0.00);'sıfır'", -12.5, "\"(\"#,##0.00\")\";\"(\"#,##0.00\")\""},
        {"#,##0.00;(#,##0.00);'sıfır'", 0.001, "\"sıfır\"#"},
        {"0.00 'TL'", 12.5, "0.00\" TL\""},
        {"%0", 15, "\"%\"0"},
        {"0 'a\"b'", 1, "0\" a\"\\\"\"b\""},
        {"", 12.5, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spreadsheetNumberFormat(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
            << "mask " << c.mask << " value " << c.value;
    }
}
