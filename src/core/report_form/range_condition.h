#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

#include "report_form/report_declaration.h"

namespace zitra::report_form {

// The one refusal of a code or number box that must hold a whole number, every report's and list's alike,
// given the text as typed.
QString notWholeNumberMessage(const QString& text);

// A from/to range as a condition on one column, for reports whose empty upper bounds take a default
// (CodeRangeFilter::emptyTo) while empty lower bounds stay empty: a typed lower bound limits from below and
// an empty one sets no lower limit at all, so rows below every code still count; the upper bound, typed or
// defaulted, limits from above (an empty one sets no upper limit). Numeric ranges compare numbers (a row
// whose column holds no value counts as 0, so a line without a group or supplier code is not lost to a range
// that starts at 0; a bound that reads as no number refuses the listing with `notWholeNumberMessage`, what
// was listed before kept); code ranges compare text in the column's own collation. `column` is written by the
// code. Appends " AND ..." to `sql` and the bounds to `params`.
void appendOpenLowerRange(QString& sql, QVariantList& params, const QString& column, const Range& range,
                          bool numeric);

// The first bound of the listing's ranges that must be a whole number (CodeRangeFilter::wholeNumbers) and
// is not, as typed; none when every such bound reads.
std::optional<QString> firstNotWholeNumber(const ReportDeclaration& declaration, const FilterValues& values);

}  // namespace zitra::report_form
