#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::stock_reports {

inline constexpr const char* kWarehouseStockClass = "Tstokrap";

// "Bütün Birimleri Birbiri İçine Topla": what is on hand in main units, shown in each unit; "Her Birimi
// Kendi İçinde Topla": each unit's own balance.
enum class UnitTotals { Nested, EachOwn };

struct WarehouseStockRequest {
    QString company;
    report_form::Range stock;  // compared as text
    report_form::Range group1, group2, group3;
    double warehouse = -1;  // -1: every warehouse
    int units = 7;          // the ticked units as bits: main, second, third
    UnitTotals totals = UnitTotals::Nested;
};

// What every movement of the yearly database leaves on hand per item (stock-document lines, dispatch lines
// not yet invoiced, the company's weighbridge slips and crate balances; for one warehouse its transfers on
// both sides), per unit slot, as `depobazindastok` rows ordered by main unit. Items whose main-unit
// quantity is empty or 0 are left out.
struct WarehouseStockResult {
    bool linesFound = false;
    std::vector<QVariantMap> rows;
};
WarehouseStockResult warehouseStock(db::Database& db, const WarehouseStockRequest& request);

// "Depo Bazında Stok Raporu" on the report frame.
report_form::ReportDeclaration warehouseStockDeclaration();

}  // namespace zitra::stock_reports
