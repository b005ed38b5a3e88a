#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>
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

// Reads a typed number: optional sign, digits and marks. "," is the decimal mark, and a lone "." too (the
// keypad's key: "1.5" and "1,5" are both 1,5, "1.000" is 1). A text with both marks ("1.250,50") or with
// several dots in groups of three ("1.000.000") reads the dots as thousands marks, so a figure as the screens
// show it reads back as the same value; dots out of their groups beside a comma ("12.34,5", "1,5.3") or two
// commas are refused. A figure is read only within the range the amounts are counted in: its magnitude below
// 10^14 and at most 15 significant digits (from the first to the last non-zero one). Every window reads
// typed numbers here. Anything else (letters, exponents, empty text, a figure out of range) gives nullopt.
std::optional<double> parseNumber(QStringView text);

// Reads a figure typed into a field or cell shown through the display `mask` (display_mask.h), as parseNumber
// reads it, and refuses (nullopt) one with more decimals than the mask shows, zeros after the last digit
// aside: "12,345" under "###,##0.#0" is refused, under the price mask "###,##0.##0" it is 12,345, and
// "12,340" is 12,34 under either. Such a figure would be stored, or shown, otherwise than typed, so the field
// refuses it as it refuses any figure it cannot keep. An empty mask takes every decimal parseNumber reads.
// Every masked number field and cell reads typed figures here.
std::optional<double> parseNumber(QStringView text, QStringView mask);

// Whether the value is a number (not text that reads as one).
bool holdsNumber(const QVariant& value);

// The number a value holds: typed text as parseNumber reads it, a number as it is; nullopt for text that is
// no number and for values of other kinds (dates, nothing).
std::optional<double> numberIn(const QVariant& value);

// Reads number text as this profile displays it, for values that arrive as text (a template's data):
// grouping dots at their proper places and one decimal comma ("1.234.567,89", "-12,5", ",5", "1234").
// Without a comma every dot is a grouping dot, as the Turkish reader sees it: "1.234" is 1234 and "12.5"
// is refused. Not for typed input, which parseNumber reads.
std::optional<double> parseDisplayedNumber(QStringView text);

}  // namespace zitra::format
