#pragma once

#include <QString>
#include <optional>

namespace zitra::serial {

// Where the weight stands in a line: the last `keep` characters of it, and in them `length` characters from
// the 1-based position `start` (the `port` columns DATABOYU, DATABASLANGIC, ALINACAKBILGI).
struct WeightWindow {
    double keep = 0;
    double start = 0;
    double length = 0;
    int line = 6;  // which line of the tick's text holds the weight, counted from 1
};

struct IndicatorReading {
    QString kept;                  // the right-hand characters of the chosen line
    QString text;                  // the weight text cut from them, as it stands
    std::optional<double> weight;  // set only when the text, trimmed, reads as a number
};

// One tick's reading from the received text (breaks as CR LF), cut from line `window.line`. That line counts
// only once a break has ended it, since a line still arriving would give a weight cut short. An overflowed
// buffer gives no reading. The caller empties its buffer after every call, whatever the result.
IndicatorReading ExtractIndicatorWeight(const QString& received, const WeightWindow& window,
                                        bool overflowed = false);

}  // namespace zitra::serial
