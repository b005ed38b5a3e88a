#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"
#include "stock/stock_count_report.h"

namespace zitra::stock {

// One collected movement: only what decides its side, its item, its quantity and its amounts.
struct StockMovement {
    int type = 0;  // FISTUR
    QString code;
    QString name;
    QString unit;
    double quantity = 0;
    double amount = 0;
    double discount = 0;
    double warehouse = 0;       // DEPOKODU
    double entryWarehouse = 0;  // GIRISDEPOKODU
};

// Stock codes compare as numbers in this report: a bound is a whole number or the listing stops with
// `notWholeNumberMessage`.
std::optional<int> wholeNumber(const QString& text);
QString notWholeNumberMessage(const QString& text);

// The movements of the company in the filter's ranges: stock-document lines, dispatch-note lines not yet
// invoiced, weighbridge slips (intake only for every warehouse), crates, and the products and packaging of
// loading lines (the third slots only for every warehouse). `filter.warehouse` -1 is every warehouse.
std::vector<StockMovement> collectStockMovements(db::Database& db, const StockReportFilter& filter,
                                                 int codeFrom, int codeTo);

// One `data` row per item code, in code order: entries and exits in the card's main unit (a line whose unit
// is none of the card's three counts nothing), their amounts and discounts summed as ten-thousandths, what
// remains and its value at the card's prices. An item without card (or without main unit) is all zeros
// with the unit "Tanımsız".
std::vector<QVariantMap> summariseStockMovements(db::Database& db, const QString& company,
                                                 std::vector<StockMovement> movements, double warehouse);

// The fields of the report's result `data`, as its template reads them.
const QStringList& warehouseFlowFields();

}  // namespace zitra::stock
