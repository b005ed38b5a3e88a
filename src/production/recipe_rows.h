#pragma once

#include <QString>
#include <QVariantMap>
#include <cstddef>
#include <optional>

#include "db/database.h"
#include "production/recipe_document.h"
#include "production/recipe_recalc.h"

namespace zitra::production {

// The detail grids a user adds rows to and removes rows from.
enum class RecipeGrid { ByProducts, Inputs, CostItems };

// The company's stock card of the code; nothing when there is none.
std::optional<QVariantMap> findStockCard(db::Database& db, const QString& company, const QString& code);

// The main material of a recipe taken from a stock card, typed (`typed`: its entry account as well) or
// picked: the header's material fields at quantity 1 and the first output row, made when there is none.
void takeMainMaterial(RecipeDocument& recipe, const QVariantMap& card, bool typed);

// A new row of a grid as the grid makes it; the save stamps the key columns and the line number.
QVariantMap newDetailRow(const RecipeDocument& doc, RecipeGrid grid, CostBasis basis);

// A stock card picked (F11) into a by-product row; an order takes finished and semi-finished goods only.
// The refusal's message, or empty when the row took the item and the document was recomputed.
QString pickByProduct(RecipeDocument& doc, std::size_t row, const QVariantMap& card, CostBasis basis);

// A stock card picked (F11) into an input row at its purchase price; an order takes raw materials and
// semi-finished goods only. The refusal's message, or empty when taken.
QString pickInput(RecipeDocument& doc, std::size_t row, const QVariantMap& card, CostBasis basis);

// A code typed into an input row's "Malzeme Kodu" over `previous`: looked up on the company's stock cards;
// another item comes at its first sale price with no quantities, the same item keeps them. A refusal puts
// `previous` back and gives its message.
QString enterInputCode(db::Database& db, const QString& company, RecipeDocument& doc, std::size_t row,
                       const QString& previous, CostBasis basis);

// A warehouse picked (F11) for an order's input row: its code and name.
void takeWarehouse(QVariantMap& row, const QVariantMap& warehouse);

// A cost item picked (F11) into a cost row (made when the grid is empty), the document recomputed.
void pickCostItem(RecipeDocument& doc, std::size_t row, const QVariantMap& picked, CostBasis basis);

// "Satır Sil": the row taken off its grid and the document recomputed.
void removeDetailRow(RecipeDocument& doc, RecipeGrid grid, std::size_t row, CostBasis basis);

QString stockCodeMissingMessage();
QString unsuitableTypedMessage();
QString unsuitablePickedMessage();

}  // namespace zitra::production
