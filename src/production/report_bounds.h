#pragma once

#include <QString>

#include "report_form/report_declaration.h"

namespace zitra::production {

// A from/to range of the production reports: an empty bound lists from "0" up to `highest`, and a numeric
// range must hold whole numbers. `picker` (a class name, or empty for none) writes the chosen KODU.
report_form::CodeRangeFilter productionBound(const char* key, const char* caption, const char* picker,
                                             bool numeric, const char* highest);

// A bound of a numeric range as the whole number the frame checked it to be.
qint64 wholeBound(const report_form::FilterValues& filters, const char* key, bool upper);

// The highest value of a numeric bound.
inline constexpr const char* kHighestNumber = "999999999";

// The workplace, department and material bounds every production report filters on, all inclusive.
struct PlaceAndCodeBounds {
    qint64 workplaceFrom = 0, workplaceTo = 999999999;
    qint64 departmentFrom = 0, departmentTo = 999999999;
    QString codeFrom, codeTo;
};

// Those bounds as the ranges "isyeri", "bolum" and "stock" hold them.
PlaceAndCodeBounds placeAndCodeBounds(const report_form::FilterValues& filters);

}  // namespace zitra::production
