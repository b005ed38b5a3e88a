#pragma once

#include <QString>
#include <QVariantList>
#include <initializer_list>

#include "report_form/range_condition.h"
#include "stock/stock_count_report.h"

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

// A range of a listing's panel as the stock summary's code range.
inline stock::CodeRange codeRangeOf(const report_form::Range& range) {
    return stock::CodeRange{range.from, range.to};
}

// The stock summary's filter of a listing over a period and the item, group and account ranges: the summary
// names what the ranges hold.
template <typename Request>
stock::StockReportFilter summaryFilterOf(const Request& request) {
    stock::StockReportFilter header;
    header.company = request.company;
    header.from = request.from;
    header.to = request.to;
    header.stockCode = codeRangeOf(request.stock);
    header.mainGroup = codeRangeOf(request.mainGroup);
    header.subGroup = codeRangeOf(request.subGroup);
    header.detailGroup = codeRangeOf(request.detailGroup);
    header.account = codeRangeOf(request.account);
    return header;
}

}  // namespace zitra::stock_reports
