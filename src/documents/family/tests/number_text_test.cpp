// The number a document's audit texts, ledger keys and messages write: fifteen significant digits, a whole
// number without a decimal part.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

#include "documents/family/number_text.h"

using zitra::documents::numberText;

TEST(NumberText, writesFifteenSignificantDigitsAndAWholeNumberAsAnInteger) {
    // 999999999999999 is the last whole number that fits fifteen digits; 1e15 needs a sixteenth,
    // so it turns to exponent form, and 1234567890123456 is rounded to 1.23456789012346e+15.
    // Negative zero loses its sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {2, "2"},
        {-7, "-7"},
        {120, "120"},
        {9000000, "9000000"},
        {2026031000123, "2026031000123"},
        {999999999999999, "999999999999999"},
        {-999999999999999, "-999999999999999"},
        {1e15, "1e+15"},
        {-1e15, "-1e+15"},
        {1234567890123456, "1.23456789012346e+15"},
        {2.5, "2.5"},
        {-0.25, "-0.25"},
        {0.1, "0.1"},
        {1e-7, "1e-07"},
        {3.6, "3.6"},
        {23.6, "23.6"},
        {99999999999999.5, "99999999999999.5"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberText(c.value), QString::fromLatin1(c.text)) << c.text;
        // As the general conversion writes it.
        EXPECT_EQ(numberText(c.value), QString::number(c.value, 'g', 15)) << c.text;
    }
    // NaN equals nothing, itself included, so the texts are compared and not the values.
    EXPECT_EQ(numberText(std::nan("")), QString::number(std::nan(""), 'g', 15));
    // A number held in a QVariant follows the same rule: 120.0 gives 120, with no decimal part.
    EXPECT_EQ(numberText(QVariant(120.0)), QStringLiteral("120"));
    EXPECT_EQ(numberText(QVariant(-3.5)), QStringLiteral("-3.5"));
    // An invalid QVariant gives empty text, not "0"; QString's comparison takes null and empty as
    // equal, so either passes here.
    EXPECT_EQ(numberText(QVariant()), QString());
}
