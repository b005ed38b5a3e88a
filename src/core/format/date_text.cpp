#include "format/date_text.h"

#include <array>

namespace zitra::format {

namespace {

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The text's shape: digits where `pattern` has 'd', the very separator where it has anything else.
// Returns the numbers between the separators.
std::optional<std::array<int, 3>> readFields(QStringView text, QStringView pattern) {
    if (text.size() != pattern.size()) {
        return std::nullopt;
    }
    std::array<int, 3> fields{};
    std::size_t field = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (pattern[i] == QLatin1Char('d')) {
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

QString formatTime(const QTime& time) {
    if (!time.isValid()) {
        return {};
    }
    return twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute()) + QLatin1Char(':') +
           twoDigits(time.second());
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
