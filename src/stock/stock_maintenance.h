#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "db/database.h"

namespace zitra::stock {

// Repair tasks that rebuild denormalised stock values from the document lines of the logged-in company. Each
// card (or line) is handled in a transaction of its own, so the tasks are safe while others work: a document
// saved meanwhile is either in the sums or moves the rebuilt totals by its delta afterwards.

// A code range as typed; an empty "to" means up to every code.
struct StockCodeRange {
    QString from;
    QString to;
};
// The "to" code that sorts after every stock code.
QString highestStockCode();

// Called after each card or line with (position, count); true stops the task after that row.
using MaintenanceProgress = std::function<void(int position, int count)>;

// Rebuilds the running totals of the cards in the range from their counted lines, in main units. Nothing
// (and no write at all) when the range holds no counted line; else the number of cards written.
std::optional<int> recomputeStockTotals(db::Database& db, const QString& company, const StockCodeRange& range,
                                        const MaintenanceProgress& progress = {});

// Writes each card's name and groups into all its document lines; the number of lines changed.
int linkStockGroups(db::Database& db, const QString& company, const StockCodeRange& range,
                    const MaintenanceProgress& progress = {});

// Re-codes sales lines from their barcode (or a barcode kept in the code column) when exactly one card has
// it; the number of lines changed.
int mendSalesLineCodes(db::Database& db, const QString& company, const MaintenanceProgress& progress = {});

// Sets each card's purchase prices from its latest purchase invoice line; the number of cards changed.
int applyPurchasePrices(db::Database& db, const QString& company, const MaintenanceProgress& progress = {});

// Writes the card's purchase price and the profit into every sales line; the number of lines changed.
int applySalesMargins(db::Database& db, const QString& company, const MaintenanceProgress& progress = {});

}  // namespace zitra::stock
