#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "db/database.h"
#include "money/money.h"
#include "tools/year-end/carry_over.h"

namespace zitra::year_end {

struct Warehouse {
    double code = 0;
    QString name;
};

// What the ending year's stock lines leave in each warehouse other than the central one (the lowest code), in
// the card's main unit and at ten-thousandths: item code -> quantity left, only quantities above zero.
struct WarehouseBalances {
    std::vector<Warehouse> warehouses;  // ascending code; [0] is the central warehouse
    std::map<double, std::map<QString, money::Money>> left;
    QStringList warnings;  // one block per warehouse code that is not defined, from the first line met
};

// The central warehouse's code: the company's lowest warehouse code, 0 when it has none.
double centralWarehouse(db::Database& db, const YearDatabases& dbs, const QString& company);

// Lines of unknown warehouses count for the central one, which gets no transfer.
WarehouseBalances warehouseBalances(db::Database& db, const YearDatabases& dbs, const QString& company);

// The stock document types as they move a warehouse's stock.
const QString& stockEntryTypes();
const QString& stockExitTypes();

}  // namespace zitra::year_end
