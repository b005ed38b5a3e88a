#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "db/database.h"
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

// The start of production: in one transaction the stored order is read under a row lock, refused when it
// has no delivery date, is finished already or its by-product quantities do not add up to its quantity,
// and marked "Bitti" with the moment of the start. Returns the order as stored then, for the hand-over.
RecipeDocument startProduction(db::Database& db, const QString& company, double batch, const QDateTime& now);

// The texts of the order's refusals.
QString recipeMissingMessage();
QString finishedOrderMessage();
QString finishedOrderDeleteMessage();
QString missingDeliveryDateMessage();
QString byProductQuantityMessage();

}  // namespace zitra::production
