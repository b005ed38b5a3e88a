/*
 * Fixes how an amount is written in Turkish words: the combined lira and kuruş text, the modes
 * that give one of the two, the bare parts without currency words, and the inputs refused with
 * std::invalid_argument. Texts are compared whole, so the spaces around empty parts count.
 */
#include "text/amount_to_words.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using zitra::text::AmountToWordParts;
using zitra::text::AmountToWords;

namespace {

struct WordsCase {
    double amount;
    const char* expected;  // UTF-8, mode 0
};

// Mode 0 puts two spaces between the lira text and the kuruş text. A part that is zero loses its
// words but keeps the space and its currency word, which is why 0 gives three spaces before "Kr".
// A single thousand is "BİN" without "BİR", also behind millions (1001000), while 101000 keeps it:
// "YÜZBİRBİN".
TEST(AmountToWords, writesTheAmountInTurkishWords) {
    // 2.05 is stored slightly below its decimal value, so cutting the stored value straight to two
    // places would give 4 kuruş instead of the 5 expected here.
    const WordsCase cases[] = {
        {1234.50, "BİNİKİYÜZOTUZDÖRT TL  ELLİ Kr"},
        {0, " TL   Kr"},
        {-0.0, " TL   Kr"},
        {1000, "BİN TL   Kr"},
        {100, "YÜZ TL   Kr"},
        {2000, "İKİBİN TL   Kr"},
        {1001000, "BİRMİLYONBİN TL   Kr"},
        {0.5, " TL  ELLİ Kr"},
        {12.349, "ONİKİ TL  OTUZDÖRT Kr"},
        {1, "BİR TL   Kr"},
        {11000, "ONBİRBİN TL   Kr"},
        {101000, "YÜZBİRBİN TL   Kr"},
        {1000000, "BİRMİLYON TL   Kr"},
        {1000000000, "BİRMİLYAR TL   Kr"},
        {1000000000000.0, "BİRTRİLYON TL   Kr"},
        {999999999999999.0,
         "DOKUZYÜZDOKSANDOKUZTRİLYONDOKUZYÜZDOKSANDOKUZMİLYARDOKUZYÜZDOKSANDOKUZMİLYON"
         "DOKUZYÜZDOKSANDOKUZBİNDOKUZYÜZDOKSANDOKUZ TL   Kr"},
        {40506070.89, "KIRKMİLYONBEŞYÜZALTIBİNYETMİŞ TL  SEKSENDOKUZ Kr"},
        {310, "ÜÇYÜZON TL   Kr"},
        {2.05, "İKİ TL  BEŞ Kr"},
        {0.1, " TL  ON Kr"},
        {0.07, " TL  YEDİ Kr"},
        {0.999, " TL  DOKSANDOKUZ Kr"},  // cut, not rounded up to a lira
        {0.000005, " TL   Kr"},          // far below a kuruş
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(AmountToWords(0, c.amount), QString::fromUtf8(c.expected));
    }
}

// Modes outside 0 to 2, here 3 and -1, give an empty text and do not throw.
TEST(AmountToWords, modesGiveLiraOnlyOrCentsOnly) {
    EXPECT_EQ(AmountToWords(1, 1234.5), QStringLiteral("BİNİKİYÜZOTUZDÖRT TL"));
    EXPECT_EQ(AmountToWords(2, 1234.5), QStringLiteral("ELLİ Kr"));
    EXPECT_EQ(AmountToWords(1, 0.5), QStringLiteral(" TL"));
    EXPECT_EQ(AmountToWords(2, 7), QStringLiteral(" Kr"));
    EXPECT_EQ(AmountToWords(3, 7), QString());
    EXPECT_EQ(AmountToWords(-1, 7), QString());
}

TEST(AmountToWords, partsCarryNoCurrencyWords) {
    const auto parts = AmountToWordParts(2000.75);
    EXPECT_EQ(parts.lira, QStringLiteral("İKİBİN"));
    EXPECT_EQ(parts.cents, QStringLiteral("YETMİŞBEŞ"));
}

// The largest whole amount in the table above, 999999999999999, is written; 1e15 is refused. NaN
// compares false with every number, so a test such as "below 0" alone would let it through.
TEST(AmountToWords, refusesNegativeHugeAndNonNumbers) {
    const double bad[] = {-1,
                          -0.01,
                          1e15,
                          1e16,
                          999999999999999.9,  // rounds to 10^15 at fifteen digits
                          std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
    for (double amount : bad) {
        SCOPED_TRACE(amount);
        EXPECT_THROW(AmountToWords(0, amount), std::invalid_argument);
    }
}

TEST(AmountToWords, errorMessageIsReadable) {
    try {
        // Only a call that does not throw reaches FAIL below.
        AmountToWords(0, -5);
        FAIL() << "a negative amount was accepted";
    } catch (const std::invalid_argument& e) {
        // The message is read as UTF-8 and needs only to hold "eksi", so its other words may
        // change.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("eksi")));
    }
}

}  // namespace
