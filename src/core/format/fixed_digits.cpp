#include "format/fixed_digits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "money/rounding.h"

namespace zitra::format::detail {

namespace {
constexpr int kMaxRoundedDecimals = 15;
constexpr int kMaxDecimals = 30;
// 2^53: from here on a double's scaled value has no fraction left to round.
constexpr double kExactScaled = 9007199254740992.0;

// The decimal digits of `magnitude` as its shortest exact form gives them, rounded half away from zero at
// `decimals` places by the digits themselves.
std::string shortestRounded(double magnitude, int decimals) {
    std::array<char, 400> buffer;
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed);
    std::string text = error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
    const auto point = text.find('.');
    if (point == std::string::npos || text.size() - point - 1 <= std::size_t(decimals))
        return text;
    const bool up = text[point + 1 + std::size_t(decimals)] >= '5';
    text.resize(decimals == 0 ? point : point + 1 + std::size_t(decimals));
    for (std::size_t i = text.size(); up && i-- > 0;) {
        if (text[i] == '.')
            continue;
        if (text[i] != '9') {
            ++text[i];
            return text;
        }
        text[i] = '0';
    }
    return up ? "1" + text : text;
}

}  // namespace

FixedDigits fixedDigits(double value, int decimals) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    const double magnitude = std::fabs(value);
    std::string text;
    if (magnitude * std::pow(10.0, std::min(decimals, kMaxRoundedDecimals)) >= kExactScaled) {
        // Scaled this far a double holds no digit past its shortest form (99999999999999.9 is
        // 99999999999999.90625 in binary): rounding the binary value would show digits nobody typed.
        text = shortestRounded(magnitude, decimals);
    } else {
        const double rounded =
            money::roundHalfAwayFromZero(magnitude, std::min(decimals, kMaxRoundedDecimals));
        // The rounded double is the one nearest the decimal result; printing it exactly at `decimals`
        // places gives back that decimal (locale-free, unlike printf).
        std::array<char, 400> buffer;
        const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                                std::chars_format::fixed, decimals);
        text = error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
    }

    FixedDigits digits;
    const auto point = text.find('.');
    digits.integer = text.substr(0, point);
    digits.fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    digits.fraction.resize(static_cast<std::size_t>(decimals), '0');
    digits.isZero = text.find_first_of("123456789") == std::string::npos;
    return digits;
}

QString groupThousands(const QString& digits) {
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped.append(QLatin1Char('.'));
        }
        grouped.append(digits.at(i));
    }
    return grouped;
}

}  // namespace zitra::format::detail
