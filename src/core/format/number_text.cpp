#include "format/number_text.h"

#include <QList>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "format/display_mask.h"
#include "format/fixed_digits.h"

namespace zitra::format {

namespace {

// An empty view passes, so a caller that needs at least one digit has to test for that itself.
// Digits of other scripts fail, which keeps the later toLatin1 calls lossless.
bool allDigits(QStringView s) {
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

// "1.234.567": a first group of one to three digits not starting with 0, then groups of three.
bool isGroupedWhole(QStringView s) {
    // Text without a dot gives one group and is refused here, so the callers look for a dot first.
    // "1.23.4" splits into "1", "23", "4" and fails at "23".
    const auto groups = s.split(QLatin1Char('.'));
    if (groups.size() < 2) {
        return false;
    }
    const QStringView first = groups.front();
    if (first.isEmpty() || first.size() > 3 || first.front() == QLatin1Char('0') || !allDigits(first)) {
        return false;
    }
    for (qsizetype i = 1; i < groups.size(); ++i) {
        if (groups[i].size() != 3 || !allDigits(groups[i])) {
            return false;
        }
    }
    return true;
}

// Both parts plain ASCII digits; at least one of them non-empty.
std::optional<double> toDouble(bool negative, QStringView whole, QStringView fraction) {
    // One part may be missing: ",5" is read as 0.5 and "12," as 12. With both missing, as after a
    // lone sign or comma, there is no number.
    if ((whole.isEmpty() && fraction.isEmpty()) || !allDigits(whole) || !allDigits(fraction)) {
        return std::nullopt;
    }
    // The text is rebuilt with a dot because std::from_chars knows no other decimal mark.
    std::string text = whole.isEmpty() ? std::string("0") : whole.toLatin1().toStdString();
    if (!fraction.isEmpty()) {
        text += '.';
        text += fraction.toLatin1().toStdString();
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A figure too large for a double ends here as nullopt, not as infinity.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

QString formatGeneral(double value) {
    if (std::isnan(value)) {
        return QStringLiteral("NAN");
    }
    if (std::isinf(value)) {
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    }
    // Negative zero compares equal to 0 too, so it reads "0" where to_chars would write "-0".
    if (value == 0) {
        return QStringLiteral("0");
    }
    // Fifteen digits with sign, point, leading zeros and exponent stay far below 64 characters, so
    // the conversion cannot run out of room.
    std::array<char, 64> buffer;
    // Fifteen digits hide the binary noise of sums: 0.1 + 0.2 comes out as 0.3, not
    // 0.30000000000000004.
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15);
    QString text = QString::fromLatin1(buffer.data(), end - buffer.data());
    // "1.5e+20" -> "1,5E20", "1e-05" -> "1E-5"
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString exponent = text.mid(e + 1);
        const bool negativeExponent = exponent.startsWith(QLatin1Char('-'));
        // Drops the sign that to_chars writes even for positive exponents. The loop then strips
        // padding zeros but keeps the last digit: "-05" becomes "05", then "5".
        exponent.remove(0, 1);
        while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0'))) {
            exponent.remove(0, 1);
        }
        text =
            text.left(e) + QLatin1Char('E') + (negativeExponent ? QStringLiteral("-") : QString()) + exponent;
    }
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString formatNumber(double value, int decimals, bool grouping) {
    if (!std::isfinite(value)) {
        return formatGeneral(value);
    }
    const detail::FixedDigits digits = detail::fixedDigits(value, decimals);
    QString text;
    // The sign depends on the rounded digits as well: -0.004 at two decimals has all zeros and
    // reads "0,00", not "-0,00".
    if (value < 0 && !digits.isZero) {
        text.append(QLatin1Char('-'));
    }
    const QString whole = QString::fromLatin1(digits.integer);
    text.append(grouping ? detail::groupThousands(whole) : whole);
    if (!digits.fraction.empty()) {
        text.append(QLatin1Char(',')).append(QString::fromLatin1(digits.fraction));
    }
    return text;
}

namespace {

// Optional sign, then the rest; nullopt for a lone sign or two of them.
QStringView takeSign(QStringView text, bool& negative) {
    negative = false;
    if (!text.isEmpty() && (text.front() == QLatin1Char('-') || text.front() == QLatin1Char('+'))) {
        negative = text.front() == QLatin1Char('-');
        text = text.mid(1);
    }
    return text;
}

}  // namespace

namespace {

// At most 15 significant digits (from the first to the last non-zero one) and a whole part below 10^14:
// the range a count of ten-thousandths holds with room for sums.
bool inTypedRange(QStringView whole, QStringView fraction) {
    qsizetype first = 0;
    while (first < whole.size() && whole[first] == QLatin1Char('0')) ++first;
    const QStringView significantWhole = whole.mid(first);
    // Leading zeros are already skipped, so fourteen digits here mean a whole part below 10^14.
    if (significantWhole.size() > 14)
        return false;
    // Both parts are joined before trimming, so zeros are dropped across the decimal mark:
    // "0,00012" counts as two digits and "1000000" as one.
    QString digits = significantWhole.toString() + fraction.toString();
    while (!digits.isEmpty() && digits.front() == QLatin1Char('0')) digits.remove(0, 1);
    while (!digits.isEmpty() && digits.back() == QLatin1Char('0')) digits.chop(1);
    return digits.size() <= 15;
}

// The decimals a typed fraction carries, zeros after its last digit aside.
qsizetype significantDecimals(QStringView fraction) {
    // "340" counts as two decimals and "000" as none, so "12,0" passes under a mask without
    // decimals.
    qsizetype size = fraction.size();
    while (size > 0 && fraction[size - 1] == QLatin1Char('0')) --size;
    return size;
}

// Common end of the parseTyped branches; `whole` must arrive without thousands dots. The digits
// are checked first because the two later tests look for zeros and lengths alone.
std::optional<double> typedValue(bool negative, QStringView whole, QStringView fraction, int maxDecimals) {
    if (!allDigits(whole) || !allDigits(fraction) || !inTypedRange(whole, fraction) ||
        significantDecimals(fraction) > maxDecimals)
        return std::nullopt;
    const std::optional<double> value = toDouble(negative, whole, fraction);
    // "-0" is 0: a typed sign never makes a negative zero.
    if (value && *value == 0)
        return 0.0;
    return value;
}

// The marks are sorted out in three cases. "1.250,50" has a comma, so its dot must group and the
// value is 1250.5; "12.345" has one dot and is 12.345; "1.000.000" has several, which must group,
// and is a million.
std::optional<double> parseTyped(QStringView text, int maxDecimals) {
    bool negative = false;
    text = takeSign(text.trimmed(), negative);
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        // The comma is the decimal mark; dots before it are thousands marks in groups of three.
        if (text.indexOf(QLatin1Char(','), comma + 1) >= 0)
            return std::nullopt;
        const QStringView whole = text.left(comma);
        const QStringView fraction = text.mid(comma + 1);
        // A dot after the comma needs no test of its own: "1,234.5" leaves "234.5" as the
        // fraction, which fails the digit check.
        if (!whole.contains(QLatin1Char('.')))
            return typedValue(negative, whole, fraction, maxDecimals);
        if (!isGroupedWhole(whole))
            return std::nullopt;
        // The temporary string lives until the call returns, so the view passed into it stays
        // valid.
        return typedValue(negative, whole.toString().remove(QLatin1Char('.')), fraction, maxDecimals);
    }
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return typedValue(negative, text, {}, maxDecimals);
    if (text.indexOf(QLatin1Char('.'), dot + 1) < 0) {
        // A lone dot is the keypad's decimal mark: "1.000" is one.
        return typedValue(negative, text.left(dot), text.mid(dot + 1), maxDecimals);
    }
    if (!isGroupedWhole(text))
        return std::nullopt;
    return typedValue(negative, text.toString().remove(QLatin1Char('.')), {}, maxDecimals);
}

}  // namespace

std::optional<double> parseNumber(QStringView text) {
    // The largest int lifts the limit on decimals; the limit of 15 significant digits still holds.
    return parseTyped(text, std::numeric_limits<int>::max());
}

std::optional<double> parseNumber(QStringView text, QStringView mask) {
    return mask.isEmpty() ? parseNumber(text) : parseTyped(text, maskDecimals(mask));
}

// Booleans, dates and text fall to the default and are no numbers.
bool holdsNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

std::optional<double> numberIn(const QVariant& value) {
    // Text follows the typed rules, so "1.234" in a cell is 1.234, not 1234.
    if (value.typeId() == QMetaType::QString)
        return parseNumber(value.toString());
    // A stored number passes as it is, without the range check that typed text undergoes.
    if (holdsNumber(value))
        return value.toDouble();
    return std::nullopt;
}

// A dot in the whole part must group here even when it stands alone: "1.234" gives 1234, while
// "12.5" fails because its last group has one digit.
std::optional<double> parseDisplayedNumber(QStringView text) {
    bool negative = false;
    text = takeSign(text.trimmed(), negative);
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0 && text.indexOf(QLatin1Char(','), comma + 1) >= 0) {
        return std::nullopt;
    }
    const QStringView whole = comma >= 0 ? text.left(comma) : text;
    const QStringView fraction = comma >= 0 ? text.mid(comma + 1) : QStringView();
    if (!whole.contains(QLatin1Char('.'))) {
        return toDouble(negative, whole, fraction);
    }
    if (!isGroupedWhole(whole)) {
        return std::nullopt;
    }
    return toDouble(negative, whole.toString().remove(QLatin1Char('.')), fraction);
}

}  // namespace zitra::format
