#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "production/recipe_document.h"
#include "session/open_requests.h"

namespace zitra::production {

// The stock document types of the production slips.
inline constexpr double kProductionReceipt = 232;
inline constexpr double kConsumption = 226;
inline constexpr double kWaste = 227;

// What the start of production hands the company's slips: who, which day, in which currency.
struct HandOverContext {
    QString company;
    QDate workDate;
    QString currency;
};

// One slip to open: its type, the request it opens with (warehouses and description) and its lines as stock
// lines (column -> value), a fresh value per slip.
struct ProductionSlip {
    double type = 0;
    // Its place in the sequence: 1 the receipt of the main product, 2 the consumption, 3 the waste of the
    // inputs, 4 the receipt of the by-products, 5 the waste of the main product.
    int preparation = 0;
    session::UGUretimAmbarTransfer_ request;
    QList<QVariantMap> lines;
};

// The slips a started order opens, in order: the receipt of the main product, the consumption of the inputs
// (even without inputs), the waste of the inputs, the receipt of the by-products and the waste of the main
// product (each of the last three only when it has a line). Every slip takes the warehouse of the order's
// last input row.
std::vector<ProductionSlip> prepareSlips(db::Database& db, const HandOverContext& context,
                                         const RecipeDocument& order);

// Whether two preparations give the same slips: the same kinds in the same order, the same warehouses and
// descriptions, and lines that say the same column by column.
bool sameSlips(const std::vector<ProductionSlip>& a, const std::vector<ProductionSlip>& b);

}  // namespace zitra::production
