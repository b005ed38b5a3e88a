/*
 * Pins down how dates and times are written and read, and the Turkish month and day names. Stored
 * dates go through parseDate, which takes one exact shape, while parseTypedDate also takes eight
 * bare digits and surrounding spaces. Both must refuse dates the calendar does not have, and the
 * tables mark such cases with a null QDate.
 */
#include "format/date_text.h"

#include <gtest/gtest.h>

using namespace zitra::format;

TEST(DateText, formatsDayMonthYear) {
    EXPECT_EQ(formatDate(QDate(2024, 2, 29)), QStringLiteral("29.02.2024"));
    EXPECT_EQ(formatDate(QDate(2025, 1, 5)), QStringLiteral("05.01.2025"));
    // Years below 1000 are padded to four digits, and a five-digit year further down is written in
    // full.
    EXPECT_EQ(formatDate(QDate(999, 12, 31)), QStringLiteral("31.12.0999"));
    EXPECT_EQ(formatDate(QDate(5, 10, 1)), QStringLiteral("01.10.0005"));
    EXPECT_EQ(formatDate(QDate(9999, 12, 31)), QStringLiteral("31.12.9999"));
    EXPECT_EQ(formatDate(QDate(12345, 6, 7)), QStringLiteral("07.06.12345"));
    // An invalid date gives empty text, not zeros.
    EXPECT_EQ(formatDate(QDate()), QString());
}

// The refused cases fall into two kinds: right shape but no such day, as 29.02.1900 (a century
// year not divisible by 400), and a real day in another shape, as "1.2.2024" without its leading
// zeros.
TEST(DateText, parsesOnlyRealDatesInTheExactShape) {
    const struct {
        const char* text;
        QDate expected;  // null: refused
    } cases[] = {
        {"29.02.2024", QDate(2024, 2, 29)},
        {"01.01.2000", QDate(2000, 1, 1)},
        {"31.12.1999", QDate(1999, 12, 31)},
        {"29.02.2023", QDate()},
        {"29.02.1900", QDate()},
        {"29.02.2000", QDate(2000, 2, 29)},
        {"31.04.2024", QDate()},
        {"00.01.2024", QDate()},
        {"15.13.2024", QDate()},
        {"1.2.2024", QDate()},
        {"01/02/2024", QDate()},
        {"01.02.24", QDate()},
        {"2024-02-01", QDate()},
        {" 01.02.2024", QDate()},
        {"0a.02.2024", QDate()},
        {"", QDate()},
    };
    for (const auto& c : cases) {
        const auto date = parseDate(QString::fromUtf8(c.text));
        if (c.expected.isNull()) {
            EXPECT_FALSE(date.has_value()) << c.text;
        } else {
            // ASSERT leaves the test here on an empty optional, before the next line dereferences
            // it.
            ASSERT_TRUE(date.has_value()) << c.text;
            EXPECT_EQ(*date, c.expected) << c.text;
            // The way back must give the very same text, which works because parseDate accepts a
            // single spelling for each date.
            EXPECT_EQ(formatDate(*date), QString::fromUtf8(c.text));
        }
    }
}

// What a clerk types into a date box or a date cell: the dotted date or its eight digits alone; stored texts
// keep to the one shape parseDate reads.
TEST(DateText, typedDatesTakeTheDotsOrOnlyTheDigits) {
    // "3112.026" is eight characters long but holds seven digits and a misplaced dot, so a check
    // of the length alone would let it through. "29022023" has the right form and fails on the
    // calendar.
    const struct {
        const char* text;
        QDate expected;  // null: refused
    } cases[] = {
        {"31.12.2026", QDate(2026, 12, 31)},
        {"31122026", QDate(2026, 12, 31)},
        {"05012027", QDate(2027, 1, 5)},
        {" 05012027 ", QDate(2027, 1, 5)},
        {" 15.03.2026", QDate(2026, 3, 15)},
        {"29022024", QDate(2024, 2, 29)},
        {"29022023", QDate()},
        {"31042026", QDate()},
        {"00012026", QDate()},
        {"15132026", QDate()},
        {"31.12.26", QDate()},
        {"3112.026", QDate()},
        {"311220260", QDate()},
        {"3112202", QDate()},
        {"31-12-2026", QDate()},
        {"3112202a", QDate()},
        {"15.03.", QDate()},
        {"..", QDate()},
        {"", QDate()},
    };
    for (const auto& c : cases) {
        const auto date = parseTypedDate(QString::fromUtf8(c.text));
        if (c.expected.isNull()) {
            EXPECT_FALSE(date.has_value()) << c.text;
        } else {
            ASSERT_TRUE(date.has_value()) << c.text;
            EXPECT_EQ(*date, c.expected) << c.text;
        }
    }
    EXPECT_FALSE(parseDate(u"31122026").has_value()) << "a stored text keeps its dots";
}

TEST(DateText, timesAsHoursMinutesSeconds) {
    EXPECT_EQ(formatTime(QTime(7, 5, 9)), QStringLiteral("07:05:09"));
    // Milliseconds are cut off, not rounded; rounding would carry 23:59:59.999 over into the next
    // day.
    EXPECT_EQ(formatTime(QTime(23, 59, 59, 999)), QStringLiteral("23:59:59"));
    EXPECT_EQ(parseTime(u"07:05:09"), QTime(7, 5, 9));
    EXPECT_EQ(parseTime(u"00:00:00"), QTime(0, 0, 0));
    // The first three are out of range by one step each; the others have a missing zero, the wrong
    // separator or no seconds.
    for (const char16_t* bad : {u"24:00:00", u"12:60:00", u"12:00:60", u"7:05:09", u"07.05.09", u"07:05"}) {
        EXPECT_FALSE(parseTime(bad).has_value()) << QString::fromUtf16(bad).toStdString();
    }
}

TEST(DateText, turkishMonthAndDayNames) {
    const char* months[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                            "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    for (int m = 1; m <= 12; ++m) {
        // Months count from 1 and the array from 0. The numbers just outside, 0 and 13, must give
        // empty text.
        EXPECT_EQ(monthName(m), QString::fromUtf8(months[m - 1]));
    }
    EXPECT_EQ(monthName(0), QString());
    EXPECT_EQ(monthName(13), QString());

    // 1 January 2024 was a Monday.
    const char* days[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
    for (int d = 0; d < 7; ++d) {
        // QDate numbers the days from Monday as 1 to Sunday as 7, so the seven days from 1 January
        // 2024 run through the names in order.
        EXPECT_EQ(dayName(QDate(2024, 1, 1 + d).dayOfWeek()), QString::fromUtf8(days[d]));
    }
    EXPECT_EQ(dayName(0), QString());
}
