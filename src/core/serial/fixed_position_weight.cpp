/*
 * Cuts the weight text out of one read by position and parses it.
 */
#include "serial/fixed_position_weight.h"

#include "format/number_text.h"

namespace zitra::serial {

QString fixedPositionText(const QString& read) {
    // mid() counts from 0 and itself shortens or empties the result when the text ends early.
    return read.mid(3, 5);
}

std::optional<double> fixedPositionWeight(const QString& read) {
    const QString text = fixedPositionText(read).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return format::parseNumber(text);
}

}  // namespace zitra::serial
