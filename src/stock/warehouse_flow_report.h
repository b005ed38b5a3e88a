#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "browse/browse_declaration.h"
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
    // The quantity is in the card's main unit, whatever that is named (`unit` then stays empty).
    bool inMainUnit = false;
};

// Which sources a listing reads and how. The defaults are the in/out report by warehouse's; the stock
// in/out report over everything and the stock report by warehouse state their own.
struct MovementSources {
    // The stock-document kinds read; 233 (transfers) counts only for a chosen warehouse.
    std::vector<int> documentTypes{10,  11,  15,  20,  21,  100, 150, 200, 219,
                                   224, 225, 226, 227, 228, 229, 232, 233};
    // The stock-document and dispatch lines carry their amounts; when not, only the weighbridge's count.
    bool documentAmounts = true;
    // The filter's dates and account range limit the sources; the group ranges do.
    bool byDatesAndAccounts = true;
    bool byGroups = true;
    enum class Weighbridge {
        IntakeAndStockExits,  // intake (every warehouse only) and the dispatches that move stock, in KG
        IntakeInMainUnit,     // intake only, in the card's main unit
        EveryKindInKg,        // every slip by its kind, in KG; a chosen warehouse's own only
    } weighbridge = Weighbridge::IntakeAndStockExits;
    enum class Crates {
        None,
        InAndOut,  // what came in as an entry, what went out as an exit
        Balance,   // what came in less what went out, as an entry
    } crates = Crates::InAndOut;
    enum class Loadings {
        None,
        Details,  // the three product and packaging slots of the loading lines, gross weight and pieces
        Totals,   // the loading totals: net weight of the product and pallets of the packaging, main units
    } loadings = Loadings::Details;
};

// Stock codes compare as numbers in this report: a bound is a whole number or the listing stops with the
// report frame's refusal (report_form::notWholeNumberMessage).
std::optional<int> wholeNumber(const QString& text);

// The movements of the company in the filter's ranges: stock-document lines, dispatch-note lines not yet
// invoiced, weighbridge slips (intake only for every warehouse), crates, and the products and packaging of
// loading lines (the third slots only for every warehouse). `filter.warehouse` -1 is every warehouse.
// The code bounds compare as numbers when given as numbers and as text (in the columns' binary order) when
// given as text.
std::vector<StockMovement> collectStockMovements(db::Database& db, const StockReportFilter& filter,
                                                 const QVariant& codeFrom, const QVariant& codeTo,
                                                 const MovementSources& sources = {});

// One `data` row per item code, in code order: entries and exits in the card's main unit (a line whose unit
// is none of the card's three counts nothing), their amounts and discounts summed as ten-thousandths, what
// remains and its value at the card's prices. An item without card (or without main unit) is all zeros
// with the unit "Tanımsız".
std::vector<QVariantMap> summariseStockMovements(db::Database& db, const QString& company,
                                                 std::vector<StockMovement> movements, double warehouse);

// The fields of the report's result `data`, as its template reads them, and its grid's columns.
const QStringList& warehouseFlowFields();
QList<browse::BrowseColumn> warehouseFlowColumns();

}  // namespace zitra::stock
