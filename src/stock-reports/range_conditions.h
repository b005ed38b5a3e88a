#pragma once

#include <QString>
#include <QVariantList>
#include <initializer_list>

#include "report_form/range_condition.h"

namespace zitra::stock_reports {

// A range of a listing's panel and the column it limits.
struct ColumnRange {
    const report_form::Range& range;
    const char* column;
    bool numeric;
};

// The listings' ranges as conditions: a range holding both bounds limits its column as
// report_form::appendOpenLowerRange does; one with a bound left empty sets no condition.
inline void appendFilledRanges(QString& sql, QVariantList& params,
                               std::initializer_list<ColumnRange> ranges) {
    for (const ColumnRange& range : ranges)
        if (range.range.applies())
            report_form::appendOpenLowerRange(sql, params, QString::fromLatin1(range.column), range.range,
                                              range.numeric);
}

}  // namespace zitra::stock_reports
