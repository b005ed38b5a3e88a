/*
 * Checks the digit appended to codes of several lengths and the refusal of characters other than
 * 0-9.
 */
#include "text/ean_check_digit.h"

#include <gtest/gtest.h>

#include <stdexcept>

using zitra::text::AppendEanCheckDigit;

namespace {

// For "10" the weighted sum is 0 x 3 + 1 x 1 = 1, and 9 brings it to 10; for "5" it is 15, and 5
// brings it to 20.
TEST(AppendEanCheckDigit, appendsTheGs1CheckDigit) {
    const struct {
        const char* code;
        const char* expected;
    } cases[] = {
        {"590123412345", "5901234123457"},
        {"400638133393", "4006381333931"},
        {"869000000001", "8690000000012"},
        {"9638507", "96385074"},  // EAN-8 body
        {"000000000000", "0000000000000"},
        {"", "0"},
        {"5", "55"},
        {"1", "17"},
        {"10", "109"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(AppendEanCheckDigit(QString::fromUtf8(c.code)), QString::fromUtf8(c.expected));
    }
}

// The last entry holds Arabic-Indic digits, which QChar::isDigit accepts, so that test alone would
// not refuse them.
TEST(AppendEanCheckDigit, refusesAnythingButDigits) {
    const char* bad[] = {"12a4", "12 4", "-1", "+1", "1.5", "١٢٣"};
    for (const char* code : bad) {
        SCOPED_TRACE(code);
        EXPECT_THROW(AppendEanCheckDigit(QString::fromUtf8(code)), std::invalid_argument);
    }
}

}  // namespace
