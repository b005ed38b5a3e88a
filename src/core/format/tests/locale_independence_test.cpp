/*
 * Runs one set of format and parse checks under several process locales, to prove that numbers,
 * dates, letter case and code pages come out the same under each. The guard object puts the old
 * locale back, since setlocale changes the whole process and would affect later tests.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "format/code_page.h"
#include "format/date_text.h"
#include "format/display_mask.h"
#include "format/number_text.h"
#include "format/turkish_case.h"

using namespace zitra::format;

namespace {

// Restores the process locale however the test ends.
class ProcessLocale {
  public:
    // A null name asks for the current locale without changing it. The result is copied because
    // later setlocale calls may overwrite the returned string.
    ProcessLocale() : saved_(std::setlocale(LC_ALL, nullptr)) {}
    ~ProcessLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    // False means that the machine lacks this locale; the current one then stays in force.
    static bool use(const char* name) { return std::setlocale(LC_ALL, name) != nullptr; }

  private:
    std::string saved_;
};

void expectTurkishProfile(const char* localeName) {
    // Adds the locale's name to failures below, which would otherwise look alike for each run.
    SCOPED_TRACE(localeName);
    EXPECT_EQ(formatMask(1234567.891, u"###,##0.#0"), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(formatMask(-0.5, u""), QStringLiteral("-0,5"));
    EXPECT_EQ(formatNumber(2.675, 2), QStringLiteral("2,68"));
    EXPECT_EQ(parseDisplayedNumber(u"1.234,5"), 1234.5);
    EXPECT_EQ(parseNumber(u"34.125"), 34.125);
    EXPECT_EQ(parseNumber(u"12,5"), 12.5);
    EXPECT_EQ(formatDate(QDate(2024, 2, 29)), QStringLiteral("29.02.2024"));
    EXPECT_EQ(parseDate(u"29.02.2024"), QDate(2024, 2, 29));
    EXPECT_EQ(toUpperTurkish(u"istanbul ılık"), QStringLiteral("İSTANBUL ILIK"));
    EXPECT_EQ(toLowerTurkish(u"ISPARTA"), QStringLiteral("ısparta"));
    EXPECT_EQ(toCodePage(u"ş", CodePage::Windows1254), QByteArray("\xFE"));
}

}  // namespace

TEST(LocaleIndependence, theTurkishProfileHoldsUnderTheCLocale) {
    ProcessLocale guard;
    ASSERT_TRUE(ProcessLocale::use("C"));
    expectTurkishProfile("C");
}

TEST(LocaleIndependence, theTurkishProfileHoldsUnderOtherInstalledLocales) {
    ProcessLocale guard;
    // Whichever of these the machine has: a comma-decimal one and a Turkish one catch a leak both ways.
    for (const char* name : {"de_DE.UTF-8", "tr_TR.UTF-8", "en_US.UTF-8", "C.UTF-8"}) {
        // A locale that is not installed is skipped, so the test can pass with few or none of them
        // checked.
        if (ProcessLocale::use(name)) {
            expectTurkishProfile(name);
        }
    }
}
