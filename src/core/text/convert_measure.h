#pragma once

namespace zitra::text {

// The length units of label layouts.
enum class MeasureUnit { Inches, Centimetres, Millimetres };

// 1 inch = 2.54 centimetres = 25.4 millimetres.
double ConvertMeasure(MeasureUnit from, MeasureUnit to, double value);

}  // namespace zitra::text
