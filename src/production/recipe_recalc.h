#pragma once

#include <QString>
#include <QVariantMap>
#include <cstddef>

#include "production/recipe_document.h"

namespace zitra::production {

// A recipe prices its main product from its own rows and its tool use; an order is a recipe's copy that
// keeps the unit cost it was copied with and has no tool rows.
enum class CostBasis { Recipe, Order };

// Balances one input row: the net quantity is the gross less the waste (never lowered), the gross follows
// the net, the waste rate and the amounts follow the quantities.
void balanceInputRow(QVariantMap& row);

// Recomputes the whole document after any change: the main product's waste rate, remaining quantity and
// costs, every input row, the tool costs (recipes), the header's totals, shares and profit. The total time
// `SURE` stays as typed.
void recalculate(RecipeDocument& doc, CostBasis basis);

// The production share of a by-product confirmed in "Üretim Oranı": its quantity is that share of the main
// product's remaining quantity, and the document is recomputed.
void enterByProductShare(RecipeDocument& doc, std::size_t row, CostBasis basis);

// The main product's waste rate confirmed in "Fire Oranı": its waste quantity is that share of the recipe
// quantity, and the document is recomputed.
void enterMainWasteRate(RecipeDocument& doc, CostBasis basis);

// The input grid's columns whose Enter recomputes the row.
enum class InputEntry { GrossQuantity, NetQuantity, WasteQuantity, WasteRate, UnitPrice, UnitQuantity };

// A quantity or price of an input row confirmed with Enter (the value already in the row); the row is
// balanced and the document recomputed. Nothing happens on a row without a material code.
void enterInputValue(RecipeDocument& doc, std::size_t row, InputEntry entry, CostBasis basis);

// A price chosen in the price list (F5 in "Birim Fiyat") becomes the input row's unit price; the document is
// recomputed, which balances every input row again.
void takeListedPrice(RecipeDocument& doc, std::size_t row, double price, CostBasis basis);

// A stock card taken into an input row as another item: its kind, code, name, VAT, unit and barcode, the
// given price and no quantities yet.
void takeInputItem(QVariantMap& row, const QVariantMap& card, double price);

// A cost item chosen in the cost-item picker, with the calculation kind picked there.
struct CostItemPick {
    double code = 0;
    QString name;
    double price = 0;
    double fixedAmount = 0;
    QString unit;
    QString calculation;  // "Fiyat", "Sabit" or empty
};

// Writes the picked cost item into a cost row: quantity 1 at the price its calculation kind names.
void takeCostItem(QVariantMap& row, const CostItemPick& pick);

// The quantity of a cost row confirmed with Enter.
void enterCostQuantity(RecipeDocument& doc, std::size_t row, CostBasis basis);

// The multiplier "Çarpan" confirmed with Enter on an order: every quantity is scaled by the ratio to the
// multiplier last applied and the order recomputed.
enum class MultiplierResult { Applied, Unchanged, NotWhole };
MultiplierResult applyMultiplier(RecipeDocument& order, const QString& typed);

}  // namespace zitra::production
