#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Number text of the one Turkish profile: decimal comma, grouping dot. Independent of the process
// locale and of QLocale::system().
namespace zitra::format {

// The shortest general form: up to 15 significant digits, trailing zeros dropped, decimal comma, no
// grouping ("1250,5", "0,3", "-7"). Below 0,0001 and from 10^15 up it turns scientific ("1E-5",
// "1,5E20"); NaN and infinities read "NAN", "INF", "-INF".
QString formatGeneral(double value);

// Exactly `decimals` places (0..15), rounded half away from zero like the display masks, grouping dot
// when asked: formatNumber(1234567.891, 2) == "1.234.567,89".
QString formatNumber(double value, int decimals, bool grouping = true);

// Reads number text back. Accepted: optional sign, digits, one decimal comma, grouping dots at their
// proper places ("1.234.567,89", "-12,5", ",5", "1234").
// A "." typed as a decimal point on a numeric keypad is accepted only when it cannot be a grouping
// dot: "12.5", "0.75" and "3.14159" read as decimals, but "1.234" and "1.234.567" read as grouped
// whole numbers, as the Turkish reader sees them. With a comma present every dot is a grouping dot.
// Anything else (letters, exponents, misplaced dots, two commas, empty text) gives nullopt.
std::optional<double> parseNumber(QStringView text);

}  // namespace zitra::format
