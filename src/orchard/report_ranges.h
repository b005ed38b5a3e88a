#pragma once

#include <QString>

#include "report_form/report_declaration.h"
#include "stock/stock_count_report.h"

namespace zitra::orchard {

// The upper bound the orchard reports write into an empty numeric "to" box.
inline const QString kHighestCode = QStringLiteral("999999999");

// A stock-report range box whose empty bounds become "0" and `to` when the list is built.
report_form::CodeRangeFilter defaultedRange(const char* key, const QString& caption, bool numeric,
                                            const char* picker, const char* field, const QString& to);

// The bounds the user left in the range box of `key`.
stock::CodeRange codeRangeOf(const report_form::FilterValues& values, const char* key);

}  // namespace zitra::orchard
