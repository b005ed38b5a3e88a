/*
 * Converts lengths by way of millimetres, so each unit needs a single factor: 2 inches become 50.8
 * mm, then 5.08 cm.
 */
#include "text/convert_measure.h"

namespace zitra::text {

namespace {

double millimetresPer(MeasureUnit unit) {
    switch (unit) {
        case MeasureUnit::Inches:
            return 25.4;
        case MeasureUnit::Centimetres:
            return 10.0;
        case MeasureUnit::Millimetres:
            break;
    }
    return 1.0;
}

}  // namespace

double ConvertMeasure(MeasureUnit from, MeasureUnit to, double value) {
    // Returns the value untouched, without rounding from multiplying and dividing.
    if (from == to) {
        return value;
    }
    return value * millimetresPer(from) / millimetresPer(to);
}

}  // namespace zitra::text
