#pragma once

#include <QString>

namespace zitra::text {

// The code followed by its GS1 check digit (weights 3, 1, 3... from the right), so a 12-digit code becomes
// its EAN-13. An empty code gives "0". Throws std::invalid_argument when a character is not a digit 0-9.
QString AppendEanCheckDigit(const QString& code);

}  // namespace zitra::text
