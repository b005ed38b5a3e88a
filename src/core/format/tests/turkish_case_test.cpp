/*
 * Checks both Turkish case mappings against one table of pairs, each read in both directions, then
 * upper-cased comparison of mixed-case codes and the length of a lowered İ.
 */
#include "format/turkish_case.h"

#include <gtest/gtest.h>

using zitra::format::toLowerTurkish;
using zitra::format::toUpperTurkish;

TEST(TurkishCase, upperAndLowerByTurkishRules) {
    const struct {
        const char* lower;
        const char* upper;
    } cases[] = {
        {"istanbul", "İSTANBUL"},   {"ılık", "ILIK"},       {"ğüşiöç", "ĞÜŞİÖÇ"},
        {"ırmak içi", "IRMAK İÇİ"}, {"kod-12a", "KOD-12A"}, {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUpperTurkish(QString::fromUtf8(c.lower)), QString::fromUtf8(c.upper)) << c.lower;
        EXPECT_EQ(toLowerTurkish(QString::fromUtf8(c.upper)), QString::fromUtf8(c.lower)) << c.upper;
    }
}

TEST(TurkishCase, mixedCaseCodesCompareEqualOnceUpperCased) {
    EXPECT_EQ(toUpperTurkish(u"Limon İthal"), toUpperTurkish(u"LİMON ithal"));
    // Upper-casing must not merge the two letters: ı gives ILGIN, i gives İLGİN, so these stay
    // different codes.
    EXPECT_NE(toUpperTurkish(u"ılgın"), toUpperTurkish(u"ilgin"));
    EXPECT_EQ(toLowerTurkish(u"İ").size(), 1);  // no combining dot left behind
}
