#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "db/database.h"
#include "production/hand_over.h"
#include "production/recipe_document.h"

namespace zitra::production {

// Creates a production order from the company's recipe of the code and name, in one transaction: the
// recipe's header, main product, by-products, inputs and cost items copied under the next free batch
// number, "Başlamadı", multiplier 1, started at `now`. Returns the batch number; refused when the recipe is
// not stored.
double createOrder(db::Database& db, const QString& company, const QString& recipeCode,
                   const QString& recipeName, const QDateTime& now);

// The company's order of the batch number (and recipe code and name, when given), with all its rows.
std::optional<RecipeDocument> loadOrder(db::Database& db, const QString& company, double batch,
                                        const QString& recipeCode = {}, const QString& recipeName = {});

// What a start of production hands over: the order as stored then, and the slips to open, in order.
struct ProductionStart {
    RecipeDocument order;
    std::vector<ProductionSlip> slips;
};

// The start of production, in one transaction: the stored order is read under a row lock and refused when it
// has no delivery date, is finished already or its by-product quantities do not add up to its quantity. An
// order not started yet is marked started ("Başladı") and every slip prepared for it is recorded as not
// ended; an order started before whose slips did not all end (the program died meanwhile) is handed the
// slips not ended, prepared again as at the start. Once no slip is left to end the order is finished: "Bitti"
// with the moment as its end, an empty description and a delivery date of 30.12.1899 replaced by the day.
ProductionStart startProduction(db::Database& db, const HandOverContext& context, double batch,
                                const QDateTime& now);

// A slip of a started order ended (its window closed, saved or not), in one transaction under the order's
// lock: a slip not saved is recorded as closed unsaved, and the order is finished as above once none is
// left to end.
void endProductionSlip(db::Database& db, const QString& company, double batch, int preparation,
                       const QDateTime& now);

// Inside the save of a slip a start handed over, before it commits: the order is locked and the slip
// recorded as saved under its number. Refused when another copy of the slip was saved already (two windows
// never post one slip twice); a slip of an order that records none is saved as any other.
std::optional<QString> claimProductionSlip(db::Database& db, const QString& company, double batch,
                                           int preparation, double slipNumber);

// The texts of the order's refusals.
QString recipeMissingMessage();
QString finishedOrderMessage();
QString finishedOrderDeleteMessage();
QString startedOrderChangeMessage();
QString startedOrderDeleteMessage();
QString missingDeliveryDateMessage();
QString byProductQuantityMessage();
QString slipSavedBeforeMessage();

}  // namespace zitra::production
