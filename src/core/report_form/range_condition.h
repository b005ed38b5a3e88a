#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

#include "report_form/report_declaration.h"

namespace zitra::report_form {

// A from/to range as a condition on one column, for reports whose empty upper bounds take a default
// (CodeRangeFilter::emptyTo) while empty lower bounds stay empty: a typed lower bound limits from below and
// an empty one sets no lower limit at all, so rows below every code still count; the upper bound, typed or
// defaulted, limits from above (an empty one sets no upper limit). Numeric ranges compare numbers (text that
// is no number counts as 0, and so does a row whose column holds no value, so a line without a group or
// supplier code is not lost to a range that starts at 0); code ranges compare text in the column's own
// collation. `column` is written by
// the code. Appends " AND ..." to `sql` and the bounds to `params`.
void appendOpenLowerRange(QString& sql, QVariantList& params, const QString& column, const Range& range,
                          bool numeric);

// The first bound of the listing's ranges that must be a whole number (CodeRangeFilter::wholeNumbers) and
// is not, as typed; none when every such bound reads.
std::optional<QString> firstNotWholeNumber(const ReportDeclaration& declaration, const FilterValues& values);

}  // namespace zitra::report_form
