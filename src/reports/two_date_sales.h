#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::reports {

inline constexpr const char* kTwoDateSalesClass = "Tgunluksatis";

// Each range narrows the lines only when both its bounds hold text.
struct TwoDateSalesRequest {
    QString company;
    QDate from;
    QDate to;
    report_form::Range stock, group, group1, group2, account, representative;
    report_form::Advance advance;  // the gauge, along the walk over the groups
};

struct TwoDateSales {
    std::vector<QVariantMap> items;   // `Query1`: one row per item, by main group code
    std::vector<QVariantMap> groups;  // `Query21`: one row per main group code with the group's name
};

// The sales lines (invoices, retail and sales slips) of the period summed per item and per main group:
// quantity, sales amount and profit less discounts.
TwoDateSales twoDateSales(db::Database& db, const TwoDateSalesRequest& request);

// "İki Tarih Arası Detaylı Satış Raporu" on the report frame, with its group grid and group print.
report_form::ReportDeclaration twoDateSalesDeclaration();

}  // namespace zitra::reports
