/*
 * Runs the string helpers over tables of cases, one test for each function, and ends with a check
 * that splitting undoes joining. Most of the rows sit on the edges of the contract: empty texts
 * and delimiters, ordinals out of range, matches that could overlap and delimiters of two
 * characters. Rows with Turkish letters show that positions count characters of the QString, not
 * bytes of the literal.
 */
#include "text/string_helpers.h"

#include <gtest/gtest.h>

using namespace zitra::text;

namespace {

// Decodes before anything is measured: "çğış" takes 8 bytes in UTF-8 but has size 4 as a QString,
// and the positions in the tables rely on that.
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// "aaaa" holds "aa" at 0 and 2, so the count is 2, where an overlapping search would find 3. Case
// matters: "Ş" is not counted as "ş".
TEST(CountOccurrences, countsNonOverlappingOccurrences) {
    const struct {
        const char* text;
        const char* sub;
        int expected;
    } cases[] = {
        {"1.2.3", ".", 2},  {"aaa", "aa", 1}, {"aaaa", "aa", 2}, {"ababab", "ab", 3},
        {"abc", "abcd", 0}, {"", ".", 0},     {"abc", "", 0},    {"", "", 0},
        {"İi", "i", 1},     {"şŞş", "ş", 2},  {"x", "x", 1},     {"a/b//", "/", 3},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since the whole table shares one EXPECT line.
        SCOPED_TRACE(std::string(c.text) + " | " + c.sub);
        EXPECT_EQ(CountOccurrences(q(c.text), q(c.sub)), c.expected);
    }
}

// In "x::y::z" the delimiter starts at the 0-based places 1 and 4, so the second one is at
// position 5. The fallback to the count can look like a position: "1.2.3" gives 2 both for n = 1,
// where the first dot is, and for n = 0, where 2 is the number of dots.
TEST(PosOfOccurrence, givesTheNthOrTheLastOrElseTheCount) {
    const struct {
        const char* text;
        const char* sub;
        int n;
        int expected;
    } cases[] = {
        {"1.2.3", ".", 1, 2},    {"1.2.3", ".", 2, 4}, {"1.2.3", ".", 5, 4},  // above the count: the last one
        {"1.2.3", ".", 0, 2},                                                 // no ordinal matches: the count
        {"1.2.3", ".", -1, 2},                                                // likewise
        {"abc", ".", 1, 0},      {"", ".", 1, 0},      {"aaaa", "aa", 2, 3},
        {"aaa", "aa", 2, 1},  // only one non-overlapping occurrence
        {"x::y::z", "::", 2, 5}, {"abc", "", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " | " + c.sub + " | " + std::to_string(c.n));
        EXPECT_EQ(PosOfOccurrence(q(c.text), q(c.sub), c.n), c.expected);
    }
}

// Position 3 needs four characters: "abc" stays as it is, while "abcd" becomes "abxcd". A count of
// zero or below inserts nothing, and position 0 acts like position 1.
TEST(InsertRepeated, insertsBeforeThePositionUnlessTheTextIsTooShort) {
    const struct {
        const char* text;
        const char* insert;
        int position;
        int count;
        const char* expected;
    } cases[] = {
        {"abcdef", "-", 3, 2, "ab--cdef"}, {"abc", "x", 1, 3, "xxxabc"}, {"abc", "x", 2, 1, "axbc"},
        {"abc", "x", 3, 1, "abc"},  // shorter than position + 1: unchanged
        {"abc", "x", 4, 1, "abc"},         {"abcd", "x", 3, 1, "abxcd"}, {"abc", "xy", 2, 0, "abc"},
        {"abc", "xy", 2, -2, "abc"},       {"", "x", 1, 1, ""},          {"abc", "x", 0, 1, "xabc"},
        {"çğış", "ü", 2, 2, "çüüğış"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " | " + std::to_string(c.position) + " x" +
                     std::to_string(c.count));
        EXPECT_EQ(InsertRepeated(q(c.text), q(c.insert), c.position, c.count), q(c.expected));
    }
}

// With two delimiters, n = -2 names the same one as n = 1, so both give "a" before and "b/c"
// after. An empty result does not prove that the delimiter is missing: "a/" has one, with nothing
// after it.
TEST(TextAroundOccurrence, givesTheTextBeforeOrAfterTheNthDelimiter) {
    const struct {
        const char* text;
        const char* delimiter;
        int n;
        int side;
        const char* expected;
    } cases[] = {
        {"a/b/c", "/", 1, 0, "a"},    {"a/b/c", "/", 1, 1, "b/c"},
        {"a/b/c", "/", 2, 0, "a/b"},  {"a/b/c", "/", 2, 1, "c"},
        {"a/b/c", "/", -1, 0, "a/b"}, {"a/b/c", "/", -1, 1, "c"},
        {"a/b/c", "/", -2, 1, "b/c"}, {"a/b/c", "/", -2, 0, "a"},
        {"a/b/c", "/", 3, 0, ""},                                // fewer occurrences than n
        {"a/b/c", "/", -3, 1, ""},                               // likewise from the end
        {"a/b/c", "/", 0, 0, ""},     {"a/b/c", "/", 1, 2, ""},  // no such side
        {"a/b/c", "/", 1, -1, ""},    {"a/", "/", 1, 1, ""},
        {"a::b", "::", 1, 0, "a"},    {"a::b", "::", 1, 1, ":b"},  // after the delimiter's first character
        {"a/b", "", 1, 0, ""},        {"İl/İlçe", "/", 1, 1, "İlçe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " | " + c.delimiter + " | n=" + std::to_string(c.n) +
                     " side=" + std::to_string(c.side));
        EXPECT_EQ(TextAroundOccurrence(q(c.text), q(c.delimiter), c.n, c.side), q(c.expected));
    }
}

// "/" gives one empty piece, the one before the delimiter, and "//" gives two. A text without the
// delimiter comes back as a single piece, but an empty text gives an empty list, not a list with
// one empty piece.
TEST(SplitToStringList, cutsAtEveryDelimiterButDropsATrailingEmptyPiece) {
    const struct {
        const char* text;
        const char* delimiter;
        QStringList expected;
    } cases[] = {
        {"a//b/", "/", {"a", "", "b"}},
        {"/a", "/", {"", "a"}},
        {"a/b", "/", {"a", "b"}},
        {"abc", "/", {"abc"}},
        {"/", "/", {""}},
        {"//", "/", {"", ""}},
        {"", "/", {}},
        {"abc", "", {}},
        {"a::b", "::", {"a", ":b"}},  // the search goes on behind the delimiter's first character
        {"belge 1.pdf/ş.jpg", "/", {"belge 1.pdf", "ş.jpg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " | " + c.delimiter);
        EXPECT_EQ(SplitToStringList(q(c.text), q(c.delimiter)), c.expected);
    }
}

// No items and a single empty item both join to an empty text, so the joined text alone cannot
// tell them apart.
TEST(JoinStrings, putsTheSeparatorBetweenItems) {
    const struct {
        QStringList items;
        const char* separator;
        const char* expected;
    } cases[] = {
        {{"a", "b", "c"}, "/", "a/b/c"}, {{}, "/", ""},        {{"a"}, "/", "a"},
        {{"a", ""}, ",", "a,"},          {{"", ""}, "/", "/"}, {{"a", "b"}, "", "ab"},
        {{"x", "y"}, " - ", "x - y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(JoinStrings(c.items, q(c.separator)), q(c.expected));
    }
}

// The round trip needs items without "/" in them and a last item that is not empty: "a" and ""
// join to "a/", which splits into "a" alone. The empty item in the middle survives.
TEST(JoinStrings, splitGivesTheJoinedItemsBack) {
    const QStringList items = {"sözleşme.pdf", "", "harita.png"};
    EXPECT_EQ(SplitToStringList(JoinStrings(items, QStringLiteral("/")), QStringLiteral("/")), items);
}

}  // namespace
