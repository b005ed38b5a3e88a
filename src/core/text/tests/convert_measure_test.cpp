/*
 * Checks conversions between inches, centimetres and millimetres, first against known results and
 * then by converting each pair of units there and back.
 */
#include "text/convert_measure.h"

#include <gtest/gtest.h>

using zitra::text::ConvertMeasure;
using zitra::text::MeasureUnit;

namespace {

// 2.54 has no exact binary form, so results are compared within a tolerance. 50.8 mm is 2 inches
// because 50.8 / 25.4 = 2; the rows also cover equal units, zero and a negative value.
TEST(ConvertMeasure, usesTheStandardFactors) {
    const struct {
        MeasureUnit from;
        MeasureUnit to;
        double value;
        double expected;
    } cases[] = {
        {MeasureUnit::Inches, MeasureUnit::Centimetres, 1, 2.54},
        {MeasureUnit::Inches, MeasureUnit::Millimetres, 1, 25.4},
        {MeasureUnit::Centimetres, MeasureUnit::Inches, 2.54, 1},
        {MeasureUnit::Millimetres, MeasureUnit::Inches, 50.8, 2},
        {MeasureUnit::Centimetres, MeasureUnit::Millimetres, 3.5, 35},
        {MeasureUnit::Millimetres, MeasureUnit::Centimetres, 35, 3.5},
        {MeasureUnit::Millimetres, MeasureUnit::Millimetres, 12.3, 12.3},
        {MeasureUnit::Inches, MeasureUnit::Inches, 0.25, 0.25},
        {MeasureUnit::Inches, MeasureUnit::Centimetres, -2, -5.08},
        {MeasureUnit::Millimetres, MeasureUnit::Inches, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_NEAR(ConvertMeasure(c.from, c.to, c.value), c.expected, 1e-12);
    }
}

// The loops make nine pairs, equal units included. A factor that is not the inverse of its
// opposite shows up here, even for a pair the table leaves out.
TEST(ConvertMeasure, aRoundTripGivesTheValueBack) {
    const MeasureUnit units[] = {MeasureUnit::Inches, MeasureUnit::Centimetres, MeasureUnit::Millimetres};
    for (MeasureUnit from : units) {
        for (MeasureUnit to : units) {
            EXPECT_NEAR(ConvertMeasure(to, from, ConvertMeasure(from, to, 123.456)), 123.456, 1e-9);
        }
    }
}

}  // namespace
