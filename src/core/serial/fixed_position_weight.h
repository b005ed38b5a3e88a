#pragma once

#include <QString>
#include <optional>

namespace zitra::serial {

// An indicator read at fixed positions: the weight text is characters 4 to 8 of what one read returned,
// counted from 1 (fewer when the text is shorter than 8, none when it is shorter than 4).
QString fixedPositionText(const QString& read);

// That text as a weight: only when, trimmed, it reads as a number ("xyz987" gives 987); anything else is no
// reading.
std::optional<double> fixedPositionWeight(const QString& read);

}  // namespace zitra::serial
