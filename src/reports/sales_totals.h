#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"
#include "reports/stock_line_summary.h"

namespace zitra::reports {

inline constexpr const char* kSalesTotalsClass = "Tsatistoplamlari";
inline constexpr const char* kPurchaseTotalsClass = "Talimtoplamlari";

enum class TotalsSide { Sales, Purchases };

struct TotalsRequest {
    QString company;
    QDate from;
    QDate to;
    // Both bounds of every range are filled (the panel writes its defaults into empty boxes); the sales
    // totals have no representative range.
    StockLineRanges ranges;
    double warehouse = -1;  // -1: every warehouse
    int unitSlot = 0;       // 0 "Ana Birim", 1 "2. Birim", 2 "3. Birim"
    TotalsSide side = TotalsSide::Sales;
    report_form::Advance advance;  // the gauge, along the walk over the lines
};

// One `data` row per item in code order: the side's stock lines (sales invoices, retail and sales slips;
// or purchase invoices and slips) and the dispatch lines not invoiced yet, summed in the chosen unit.
std::vector<QVariantMap> totalsRows(db::Database& db, const TotalsRequest& request);

// "Satış Toplamları" and "Alım  Toplamları" on the report frame.
report_form::ReportDeclaration salesTotalsDeclaration();
report_form::ReportDeclaration purchaseTotalsDeclaration();

}  // namespace zitra::reports
