#pragma once

#include <QString>
#include <optional>

namespace zitra::stock {

// How the bulk serial entry counts a position up.
enum class SerialCounting {
    ByClass,   // digits through 0..9, letters through a..z then A..Z, each class on its own
    OneSeries  // every position through 0..9, a..z, A..Z
};

// The serial after `serial`, read as a mixed-radix number from its right end; characters outside the three
// classes stay and pass the carry on. Nothing when the count runs past the first position.
std::optional<QString> SerialIncrement(const QString& serial, SerialCounting counting);

}  // namespace zitra::stock
