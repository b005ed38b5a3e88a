#pragma once

#include <QDate>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"
#include "reports/stock_line_summary.h"

namespace zitra::reports {

inline constexpr const char* kSalesTargetAnalysisClass = "Tsatishedefanalizi";

struct TargetAnalysisRequest {
    QString company;
    int period = 1;
    int periodCode = 1;
    QDate from;
    QDate to;
    // Both sides are narrowed alike: "stock", "mainGroup" and "representative" of the ranges, and the
    // workplace and department ranges.
    StockLineRanges ranges;
    report_form::Range workplace;
    report_form::Range department;
    int unitSlot = 0;  // 0 "Ana Birim", 1 "2. Birim", 2 "3. Birim"
};

// One `data` row per item: the target lines (type 240, their TUTAR) against the sales-invoice lines (type
// 20, their amount after discounts without VAT), in the chosen unit, with what is left and the percentages.
std::vector<QVariantMap> targetAnalysisRows(db::Database& db, const TargetAnalysisRequest& request);

// "Satış Hedef Analizi " on the report frame.
report_form::ReportDeclaration salesTargetAnalysisDeclaration();

}  // namespace zitra::reports
