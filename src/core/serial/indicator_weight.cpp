/*
 * Narrows one tick's text down to a weight: a finished line, its right-hand end, the window inside
 * that, then the number. A step that finds nothing returns what was filled so far, so `kept` can
 * be set while `text` and `weight` are empty.
 */
#include "serial/indicator_weight.h"

#include <cmath>

#include "format/number_text.h"

namespace zitra::serial {

namespace {

// NaN and infinity become 0, since llround() has no defined result for them.
qsizetype whole(double value) {
    if (!std::isfinite(value))
        return 0;
    return qsizetype(std::llround(value));
}

}  // namespace

IndicatorReading ExtractIndicatorWeight(const QString& received, const WeightWindow& window,
                                        bool overflowed) {
    IndicatorReading reading;
    if (overflowed)
        return reading;
    const QStringList lines = received.split(QLatin1String("\r\n"));
    // As many breaks as the chosen line's number at least: the chosen line is complete.
    if (window.line < 1 || lines.size() <= window.line)
        return reading;
    const QString line = lines.at(window.line - 1);

    const qsizetype keep = whole(window.keep);
    if (keep <= 0)
        return reading;
    reading.kept = line.right(keep);

    // A start below 1 counts as 1. From the line "ST,+  1250kg", keep 8 leaves "  1250kg"; start 1
    // and length 6 then cut "  1250", which reads as 1250.
    const qsizetype start = std::max<qsizetype>(whole(window.start), 1);
    const qsizetype length = whole(window.length);
    if (start > reading.kept.size() || length <= 0)
        return reading;
    reading.text = reading.kept.mid(start - 1, length);
    reading.weight = format::parseNumber(reading.text.trimmed());
    return reading;
}

}  // namespace zitra::serial
