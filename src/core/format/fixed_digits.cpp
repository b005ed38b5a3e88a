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
}  // namespace

FixedDigits fixedDigits(double value, int decimals) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    const double magnitude = std::fabs(value);
    const double rounded = money::roundHalfAwayFromZero(magnitude, std::min(decimals, kMaxRoundedDecimals));
    // The rounded double is the one nearest the decimal result; printing it exactly at `decimals`
    // places gives back that decimal (locale-free, unlike printf).
    std::array<char, 400> buffer;
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                            std::chars_format::fixed, decimals);
    const std::string text = error == std::errc() ? std::string(buffer.data(), end) : std::string("0");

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
