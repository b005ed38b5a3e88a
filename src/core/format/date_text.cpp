/*
 * Writes and reads dates and times digit by digit, so no locale takes part. threeFields builds the
 * fixed shapes and readFields takes them apart; the parse functions then leave it to QDate and
 * QTime to refuse values that fit the shape but do not exist. parseTypedDate only brings its input
 * into the dotted shape and hands it to parseDate.
 */
#include "format/date_text.h"

#include <array>

namespace zitra::format {

namespace {

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Fields of 0 to 99 and a year of 0 to 9999 joined by `separator`, digit by digit: a document's save writes
// its date into the audit text of every line.
QString threeFields(int first, int second, int third, int thirdWidth, char16_t separator) {
    // Two digits and a separator twice, then the last field: 10 characters for a date, 8 for a
    // time. The text starts uninitialized, so the writes below must cover every position.
    QString text(3 + 3 + thirdWidth, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto digits = [&out](int value, int width) {
        // Fills from the right: 7 at width 2 writes '7', then '0'. A value wider than its field
        // would lose its leading digits, which is why callers keep to the ranges above.
        for (int i = width - 1; i >= 0; --i, value /= 10) out[i] = char16_t(u'0' + value % 10);
        out += width;
    };
    digits(first, 2);
    *out++ = separator;
    digits(second, 2);
    *out++ = separator;
    digits(third, thirdWidth);
    return text;
}

// The text's shape: digits where `pattern` has 'd', the very separator where it has anything else.
// Returns the numbers between the separators.
std::optional<std::array<int, 3>> readFields(QStringView text, QStringView pattern) {
    if (text.size() != pattern.size()) {
        return std::nullopt;
    }
    // Room for three numbers, so a pattern may hold at most two separators.
    std::array<int, 3> fields{};
    std::size_t field = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (pattern[i] == QLatin1Char('d')) {
            // Compared with '0' and '9' because Unicode has digits of other scripts, for which the
            // subtraction below would not give their value.
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                return std::nullopt;
            }
            fields[field] = fields[field] * 10 + (c.unicode() - '0');
        } else if (c != pattern[i]) {
            return std::nullopt;
        } else {
            ++field;
        }
    }
    return fields;
}

}  // namespace

QString formatDate(const QDate& date) {
    if (!date.isValid()) {
        return {};
    }
    if (date.year() >= 0 && date.year() <= 9999)
        return threeFields(date.day(), date.month(), date.year(), 4, u'.');
    // Years outside 0 to 9999 need more than four places or a sign, so the text grows with them:
    // 12345 gives "01.02.12345", which parseDate refuses for its length.
    return twoDigits(date.day()) + QLatin1Char('.') + twoDigits(date.month()) + QLatin1Char('.') +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

std::optional<QDate> parseDate(QStringView text) {
    const auto fields = readFields(text, u"dd.dd.dddd");
    if (!fields) {
        return std::nullopt;
    }
    const QDate date((*fields)[2], (*fields)[1], (*fields)[0]);
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

std::optional<QDate> parseTypedDate(QStringView text) {
    const QStringView typed = text.trimmed();
    if (typed.size() != 8)
        return parseDate(typed);
    QString dotted = typed.toString();
    // The later dot goes in first so that position 2 does not shift: "31122026" becomes
    // "3112.2026", then "31.12.2026".
    dotted.insert(4, QLatin1Char('.'));
    dotted.insert(2, QLatin1Char('.'));
    // "31.12.26" has eight characters too, but not eight digits.
    if (dotted.count(QLatin1Char('.')) != 2)
        return std::nullopt;
    return parseDate(dotted);
}

QString formatTime(const QTime& time) {
    if (!time.isValid()) {
        return {};
    }
    // Milliseconds are cut off, not rounded: 12:00:59.999 reads "12:00:59".
    return threeFields(time.hour(), time.minute(), time.second(), 2, u':');
}

std::optional<QTime> parseTime(QStringView text) {
    const auto fields = readFields(text, u"dd:dd:dd");
    if (!fields) {
        return std::nullopt;
    }
    const QTime time((*fields)[0], (*fields)[1], (*fields)[2]);
    if (!time.isValid()) {
        return std::nullopt;
    }
    return time;
}

QString monthName(int month) {
    static const std::array<const char16_t*, 12> names = {u"Ocak",  u"Şubat",   u"Mart",   u"Nisan",
                                                          u"Mayıs", u"Haziran", u"Temmuz", u"Ağustos",
                                                          u"Eylül", u"Ekim",    u"Kasım",  u"Aralık"};
    // QDate gives month 0 for an invalid date, which ends here as an empty text.
    if (month < 1 || month > 12) {
        return {};
    }
    return QString::fromUtf16(names[static_cast<std::size_t>(month - 1)]);
}

QString dayName(int dayOfWeek) {
    static const std::array<const char16_t*, 7> names = {u"Pazartesi", u"Salı",      u"Çarşamba", u"Perşembe",
                                                         u"Cuma",      u"Cumartesi", u"Pazar"};
    if (dayOfWeek < 1 || dayOfWeek > 7) {
        return {};
    }
    return QString::fromUtf16(names[static_cast<std::size_t>(dayOfWeek - 1)]);
}

}  // namespace zitra::format
