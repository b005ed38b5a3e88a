#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"
#include "reports/stock_line_summary.h"

namespace zitra::reports {

inline constexpr const char* kDetailedSalesClass = "Tayrintilisatislistesi";
inline constexpr const char* kDetailedPurchasesClass = "Tayrintilialimraporu";

enum class DetailedSide { Sales, Purchases };

struct DetailedRequest {
    QString company;
    QDate from;
    QDate to;
    // Both bounds of every range are filled (the panel writes its defaults into empty boxes).
    StockLineRanges ranges;
    int unitSlot = 0;
    DetailedSide side = DetailedSide::Sales;
    report_form::Advance advance;  // the gauge, along the walk over the lines
    // How many parts a long period is read in at once (0: one for each core of the machine, at most 8).
    int readParts = 0;
};

// One `data` row per item in code order: what was sold (invoices, retail and sales slips) or bought
// (invoices, purchase slips) and what came back, in the chosen unit, with the nets.
std::vector<QVariantMap> detailedRows(db::Database& db, const DetailedRequest& request);

// "Ayrıntılı Satış  Rakamları" and "Ayrıntılı Alım  Raporu" on the report frame.
report_form::ReportDeclaration detailedSalesDeclaration();
report_form::ReportDeclaration detailedPurchasesDeclaration();

}  // namespace zitra::reports
