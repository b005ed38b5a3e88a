#pragma once

#include <QString>
#include <string>

// Digit strings shared by the number text and the display masks; not part of the module's face.
namespace zitra::format::detail {

struct FixedDigits {
    std::string integer;   // no sign, no leading zeros; "0" for a value under one
    std::string fraction;  // exactly the requested number of digits
    bool isZero = true;    // every shown digit is 0
};

// |value| rounded half away from zero to `decimals` places (at most 15 are rounded, more are padded
// from the binary value), as plain ASCII digits.
FixedDigits fixedDigits(double value, int decimals);

// "1234567" -> "1.234.567"
QString groupThousands(const QString& digits);

}  // namespace zitra::format::detail
