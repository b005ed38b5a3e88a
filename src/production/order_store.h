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

// Writes the order's header and detail rows in one transaction. Its state and the stamps of the start stay
// as stored. Refused when the stored order is finished; db::StaleWindow when another window saved it since.
void saveOrder(db::Database& db, RecipeDocument& order);

// Deletes the order with all its rows in one transaction; refused when it is finished. False when it was not
// stored.
bool deleteOrder(db::Database& db, const RecipeDocument& order);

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
