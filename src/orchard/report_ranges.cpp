/*
 * Adapts the stock reports' range filter to the orchard reports, presetting bounds for empty boxes
 * and reading the entered bounds back.
 */
#include "orchard/report_ranges.h"

#include "stock/stock_count_report_form.h"

namespace zitra::orchard {

report_form::CodeRangeFilter defaultedRange(const char* key, const QString& caption, bool numeric,
                                            const char* picker, const char* field, const QString& to) {
    report_form::CodeRangeFilter filter = stock::stockRangeFilter(key, caption, numeric, picker, field);
    // With `to` as 999999999, two empty boxes mean 0 to 999999999.
    filter.emptyFrom = QStringLiteral("0");
    filter.emptyTo = to;
    return filter;
}

stock::CodeRange codeRangeOf(const report_form::FilterValues& values, const char* key) {
    const report_form::Range r = values.range(QString::fromLatin1(key));
    return {r.from, r.to};
}

}  // namespace zitra::orchard
