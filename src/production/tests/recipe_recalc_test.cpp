/*
 * Checks the arithmetic of recipes and orders on in-memory documents, with no database involved. A
 * one-kilogram recipe, already recalculated, is the usual starting point; tests then change a few
 * columns and call either recalculate or one of the entry functions, which update the rows and the
 * header totals in place. The cost basis passed in matters: the same document gives different
 * figures as a recipe and as an order. Order tests work on a copy of the recipe carrying its
 * multiplier columns, since a new multiplier is applied relative to the previous one.
 */
#include <gtest/gtest.h>

#include "db/row_values.h"
#include "production/recipe_recalc.h"
#include "text/source_text.h"

using namespace zitra::production;
using zitra::db::number;
using zitra::text::s;

namespace {

// The net quantity is left out on purpose: recalculating derives MIKTAR from the gross, so a gross
// of 0.5 without waste gives a net of 0.5.
QVariantMap inputRow(const char* code, double gross, double price) {
    return {{"MALZEME_KODU", code}, {"BURUTMIKTARI", gross}, {"BIRIM_FIYAT", price}};
}

// Carries two different prices, 0.9 and the given amount, so a test can tell which one was taken.
// The kind "Sabit" selects the amount; "Fiyat" would select 0.9.
CostItemPick fixedCost(double amount) {
    return {7, s("ENERJİ"), 0.9, amount, "KW", s("Sabit")};
}

// A recipe of 1 KG: inputs 1.2 at 1.5 and 0.5 at 2, a fixed cost item of 0.4, previous cost 2, price 5.
RecipeDocument oneKgRecipe() {
    RecipeDocument recipe;
    recipe.header = {{"MIKTAR", 1.0}, {"ALISFIYATI", 2.0}, {"SATISFIYATI", 5.0}, {"SURE", 45}};
    recipe.mainProduct = {{"CIKTITURU", kMainProductKind}, {"MALZEME_KODU", "M1"}, {"MIKTAR", 1.0}};
    recipe.inputs = {inputRow("H1", 1.2, 1.5), inputRow("H2", 0.5, 2)};
    recipe.costItems.resize(1);
    // The cost row must be filled before the recalculation below, or its 0.4 would be absent from
    // the totals the tests start from.
    takeCostItem(recipe.costItems[0], fixedCost(0.4));
    recalculate(recipe, CostBasis::Recipe);
    return recipe;
}

// The recipe copied into an order: rows as stored, multiplier 1 applied.
RecipeDocument orderOf(const RecipeDocument& recipe) {
    // CARPAN_TEMP holds the multiplier last applied, and the next one scales by its ratio to it.
    // Starting at 1 makes the first multiplier scale the recipe's own quantities directly.
    RecipeDocument order = recipe;
    zitra::db::put(order.header, "CARPAN", 1);
    zitra::db::put(order.header, "CARPAN_TEMP", 1);
    zitra::db::put(order.header, "MIKTAR_TEMP", number(recipe.header, "MIKTAR"));
    return order;
}

// Materials are 1.2 × 1.5 + 0.5 × 2 = 2.8, and the fixed item brings the total to 3.2. The shares
// are 2.8 / 3.2 = 87.5 % and 0.4 / 3.2 = 12.5 %. Profit is the price 5 less 3.2, so 1.8, and its
// rate is taken on the cost: 1.8 / 3.2 = 56.25 %.
TEST(RecipeRecalc, theOneKgRecipeTotalsItsInputsAndCostItem) {
    const RecipeDocument recipe = oneKgRecipe();
    const struct {
        const char* column;
        double expected;
    } header[] = {{"TOPLAM_HAMMADE", 2.8}, {"TOPLAM_MASRAF", 0.4},  {"TOPLAM", 3.2},
                  {"BIRIM_MALIYET", 3.2},  {"HAMMADDE_ORAN", 87.5}, {"MASRAF_ORANI", 12.5},
                  {"KARTOPLAMI", 1.8},     {"KAR_ORNI", 56.25}};
    for (const auto& c : header) EXPECT_NEAR(number(recipe.header, c.column), c.expected, 1e-9) << c.column;
    // Here the ratio is a plain factor, not a percentage: the new unit cost 3.2 over the previous
    // cost 2 is 1.6.
    EXPECT_NEAR(number(recipe.mainProduct, "BIRIM_MALIYET_ORANI"), 1.6, 1e-9);
    EXPECT_NEAR(number(recipe.mainProduct, "MALIYET_ORANI"), 1.6, 1e-9);
    EXPECT_NEAR(number(recipe.mainProduct, "TOPLAM_MALIYET"), 3.2, 1e-9);
    EXPECT_NEAR(number(recipe.inputs[0], "TUTAR"), 1.8, 1e-9);
    EXPECT_NEAR(number(recipe.inputs[1], "MIKTAR"), 0.5, 1e-9);
    // The total time stays as typed.
    EXPECT_EQ(number(recipe.header, "SURE"), 45);
}

// With no inputs or cost items the total is 0, and the rates that would divide by it must come out
// as 0. The profit is then the full sale value, 5 × 3 = 15. The header starts without a quantity
// and receives the main product's 3.
TEST(RecipeRecalc, aRecipeWithoutCostHasNoSharesAndItsWholePriceAsProfit) {
    RecipeDocument recipe;
    recipe.header = {{"SATISFIYATI", 5.0}, {"ALISFIYATI", 2.0}};
    recipe.mainProduct = {{"MIKTAR", 3.0}};
    recalculate(recipe, CostBasis::Recipe);
    for (const char* column : {"HAMMADDE_ORAN", "MASRAF_ORANI", "KAR_ORNI", "TOPLAM"})
        EXPECT_EQ(number(recipe.header, column), 0) << column;
    EXPECT_EQ(number(recipe.header, "KARTOPLAMI"), 15);
    EXPECT_EQ(number(recipe.header, "MIKTAR"), 3);
}

// The remainder is the main product's quantity less its own waste and that of the by-products: 10
// - 2 - 3 = 5. The header keeps the full 10.
TEST(RecipeRecalc, byProductsAndWasteLeaveTheRemainderAndNothingRemainingCostsNothingPerUnit) {
    RecipeDocument recipe = oneKgRecipe();
    recipe.mainProduct.insert("MIKTAR", 10.0);
    recipe.byProducts = {{{"FIRE_MIKTARI", 2.0}}, {{"FIRE_MIKTARI", 3.0}}};
    recalculate(recipe, CostBasis::Recipe);
    EXPECT_EQ(number(recipe.mainProduct, "KALAN_MIKTAR"), 5);
    EXPECT_EQ(number(recipe.header, "MIKTAR"), 10);

    // A waste of 5 uses up the rest, 10 - 5 - 2 - 3 = 0, while the waste rate is still measured on
    // the full quantity, 5 / 10 = 50 %. The total cost survives at 3.2, but the per-unit figures
    // must be 0 because there is nothing left to divide by.
    recipe.mainProduct.insert("FIRE_MIKTARI", 5.0);
    recalculate(recipe, CostBasis::Recipe);
    EXPECT_EQ(number(recipe.mainProduct, "KALAN_MIKTAR"), 0);
    EXPECT_EQ(number(recipe.mainProduct, "FIRE_ORANI"), 50);
    EXPECT_NEAR(number(recipe.mainProduct, "TOPLAM_MALIYET"), 3.2, 1e-9);
    for (const char* column : {"BIRIM_MALIYET", "BIRIM_MALIYET_ORANI", "MALIYET_ORANI"})
        EXPECT_EQ(number(recipe.mainProduct, column), 0) << column;
    EXPECT_EQ(number(recipe.header, "BIRIM_MALIYET"), 0);
}

TEST(RecipeRecalc, toolRowsWithARouteAddTheirHourlyOrPerPieceCostToTheRecipeOnly) {
    RecipeDocument recipe = oneKgRecipe();
    recipe.header.insert("MIKTAR", 1.0);
    recipe.tools = {
        {{"ROTASI", "KESIM"},
         {"CALISMA_USULU", s("Saatlik")},
         {"KULLANILAN_MIKTAR", 2.0},
         {"BIRIM_FIYAT", 0.01}},
        {{"ROTASI", "PAKET"},
         {"CALISMA_USULU", s("Parça Bazında")},
         {"KULLANILAN_MIKTAR", 3.0},
         {"BIRIM_FIYAT", 0.1}},
        {{"CALISMA_USULU", s("Saatlik")}, {"KULLANILAN_MIKTAR", 9.0}, {"BIRIM_FIYAT", 9.0}, {"TUTAR", 81.0}}};
    // The third tool row arrives with an amount of 81 already in it, so a sum that ignored the
    // missing route would show up at once in the totals.
    recalculate(recipe, CostBasis::Recipe);
    // 2 × 0.01 × 45 minutes and 3 × 0.1 × 1 unit; the row without a route takes no part.
    EXPECT_NEAR(number(recipe.tools[0], "TUTAR"), 0.9, 1e-9);
    EXPECT_NEAR(number(recipe.tools[1], "TUTAR"), 0.3, 1e-9);
    // The fixed 0.4 plus 0.9 and 0.3 from the tools gives 1.6, and with materials of 2.8 the total
    // is 4.4.
    EXPECT_NEAR(number(recipe.header, "TOPLAM_MASRAF"), 1.6, 1e-9);
    EXPECT_NEAR(number(recipe.header, "TOPLAM"), 4.4, 1e-9);
    // On the order basis the same tool rows are left out of the sum, so only the fixed item's 0.4
    // remains.
    recalculate(recipe, CostBasis::Order);
    EXPECT_NEAR(number(recipe.header, "TOPLAM_MASRAF"), 0.4, 1e-9);
}

// The net is at least gross less waste, and a larger net already in the row wins and pushes the
// gross up. With gross 10, waste 2 and net 0, the net becomes 8. With net 11 instead, 11 exceeds
// 8, so the gross rises to 11 + 2 = 13 and the waste rate is 2 / 13. The amount is priced on the
// net, the waste amount on the waste.
TEST(RecipeRecalc, inputBalancingKeepsTheNetAtLeastTheGrossLessWaste) {
    const struct {
        double gross, waste, net, price;
        double grossAfter, netAfter, rate, wasteAmount, amount;
    } cases[] = {
        {10, 0, 0, 0.3, 10, 10, 0, 0, 3},
        {10, 2, 0, 1, 10, 8, 20, 2, 8},
        {10, 2, 11, 1, 13, 11, 2.0 / 13 * 100, 2, 11},
        {0, 0, 4, 2, 4, 4, 0, 0, 8},
    };
    for (const auto& c : cases) {
        // The waste rate of 99 is a stale value that balancing has to overwrite, including with 0
        // when there is no waste.
        QVariantMap row{{"BURUTMIKTARI", c.gross},
                        {"FIREMIKTARI", c.waste},
                        {"MIKTAR", c.net},
                        {"BIRIM_FIYAT", c.price},
                        {"FIREORANI", 99.0}};
        balanceInputRow(row);
        EXPECT_NEAR(number(row, "BURUTMIKTARI"), c.grossAfter, 1e-9) << c.gross << "/" << c.net;
        EXPECT_NEAR(number(row, "MIKTAR"), c.netAfter, 1e-9) << c.gross << "/" << c.net;
        EXPECT_NEAR(number(row, "FIREORANI"), c.rate, 1e-9) << c.gross << "/" << c.net;
        EXPECT_NEAR(number(row, "FIRETUTARI"), c.wasteAmount, 1e-9) << c.gross << "/" << c.net;
        EXPECT_NEAR(number(row, "TUTAR"), c.amount, 1e-9) << c.gross << "/" << c.net;
    }
}

// The net follows the gross upwards but not back down: it goes to 10, then 20, and typing 5 leaves
// it at 20. After the price entry the gross stands at 20 again too, and the materials cost 20 ×
// 0.3 = 6.
TEST(RecipeRecalc, aGrossQuantityTypedThriceThenAPriceBringsBackTheLargestNet) {
    RecipeDocument recipe;
    recipe.header = {{"MIKTAR", 1.0}};
    recipe.mainProduct = {{"MIKTAR", 1.0}};
    recipe.inputs = {inputRow("H1", 0, 0.3)};
    for (double gross : {10.0, 20.0, 5.0}) {
        recipe.inputs[0].insert("BURUTMIKTARI", gross);
        enterInputValue(recipe, 0, InputEntry::GrossQuantity, CostBasis::Recipe);
    }
    enterInputValue(recipe, 0, InputEntry::UnitPrice, CostBasis::Recipe);
    EXPECT_EQ(number(recipe.inputs[0], "BURUTMIKTARI"), 20);
    EXPECT_EQ(number(recipe.inputs[0], "MIKTAR"), 20);
    EXPECT_NEAR(number(recipe.header, "TOPLAM_HAMMADE"), 6, 1e-9);
}

TEST(RecipeRecalc, aRowWithoutACodeComputesNothingOnEnter) {
    RecipeDocument recipe;
    recipe.header = {{"MIKTAR", 1.0}};
    recipe.inputs = {{{"BURUTMIKTARI", 4.0}, {"BIRIM_FIYAT", 2.0}}};
    enterInputValue(recipe, 0, InputEntry::GrossQuantity, CostBasis::Recipe);
    // Checks for absent columns rather than zeros: a row without a code is not computed, and the
    // header totals are not even created.
    EXPECT_FALSE(recipe.inputs[0].contains("TUTAR"));
    EXPECT_FALSE(recipe.header.contains("TOPLAM"));
}

// The quantity is set to 1, so the amount equals the chosen price. An empty kind chooses neither
// price and gives 0, and the numeric code is stored as text.
TEST(RecipeRecalc, aCostItemTakesThePriceItsCalculationKindNames) {
    const struct {
        const char* kind;
        double price, amount;
    } cases[] = {{"Fiyat", 0.9, 0.9}, {"Sabit", 0.4, 0.4}, {"", 0, 0}};
    for (const auto& c : cases) {
        CostItemPick pick = fixedCost(0.4);
        pick.calculation = s(c.kind);
        pick.code = 12;
        QVariantMap row;
        takeCostItem(row, pick);
        EXPECT_EQ(number(row, "BIRIM_FIYAT"), c.price) << c.kind;
        EXPECT_EQ(number(row, "TUTAR"), c.amount) << c.kind;
        EXPECT_EQ(row.value("MALZEME_KODU").toString(), "12");
        EXPECT_EQ(row.value("MALZEME_TURU").toString(), "MSR");
        EXPECT_EQ(row.value("HESAPLAMA").toString(), s(c.kind));
        EXPECT_EQ(number(row, "MIKTAR"), 1);
    }
}

TEST(RecipeRecalc, aCostQuantityOfAKindlessItemOnlyRecalculates) {
    RecipeDocument recipe = oneKgRecipe();
    recipe.costItems[0].insert("MIKTAR", 3.0);
    enterCostQuantity(recipe, 0, CostBasis::Recipe);
    // While the item has a kind, its amount follows the quantity: 3 × 0.4 = 1.2, and 2.8 + 1.2 =
    // 4.0.
    EXPECT_NEAR(number(recipe.costItems[0], "TUTAR"), 1.2, 1e-9);
    EXPECT_NEAR(number(recipe.header, "TOPLAM"), 4.0, 1e-9);
    recipe.costItems[0].insert("HESAPLAMA", QString());
    recipe.costItems[0].insert("MIKTAR", 5.0);
    enterCostQuantity(recipe, 0, CostBasis::Recipe);
    // Once the kind is empty, the new quantity of 5 leaves the amount at 1.2 instead of making it
    // 2.0.
    EXPECT_NEAR(number(recipe.costItems[0], "TUTAR"), 1.2, 1e-9);
}

TEST(RecipeRecalc, aShareOfAMainProductWithNothingRemainingGivesNoPerUnitQuantity) {
    RecipeDocument recipe = oneKgRecipe();
    // Waste equal to the whole quantity of 1 leaves a remainder of 0, so the per-unit quantities
    // of the inputs must be 0 instead of the result of a division by it.
    recipe.mainProduct.insert("FIRE_MIKTARI", 1.0);
    recalculate(recipe, CostBasis::Recipe);
    recipe.byProducts = {{{"FIRE_ORANI", 20.0}}};
    enterByProductShare(recipe, 0, CostBasis::Recipe);
    for (const QVariantMap& input : recipe.inputs) {
        EXPECT_EQ(number(input, "HMIKTAR"), 0);
        EXPECT_EQ(number(input, "HTUTAR"), 0);
    }
    EXPECT_EQ(number(recipe.byProducts[0], "FIRE_MIKTARI"), 0);
}

TEST(RecipeRecalc, aRecipeShareReadsThePerUnitQuantityOfTheLastInput) {
    RecipeDocument recipe = oneKgRecipe();
    recipe.mainProduct.insert("MIKTAR", 10.0);
    recalculate(recipe, CostBasis::Recipe);
    recipe.byProducts = {{{"FIRE_ORANI", 20.0}}};
    enterByProductShare(recipe, 0, CostBasis::Recipe);
    // 20 % of the remaining 10 is 2, which leaves 8; the last input's 0.5 / 8 per unit then prices it.
    EXPECT_EQ(number(recipe.byProducts[0], "KALAN_MIKTAR"), 2);
    EXPECT_EQ(number(recipe.mainProduct, "KALAN_MIKTAR"), 8);
    // The first input has 1.2 / 8 = 0.15 per unit, a figure the by-product does not use.
    EXPECT_NEAR(number(recipe.inputs[0], "HMIKTAR"), 0.15, 1e-9);
    EXPECT_NEAR(number(recipe.inputs[1], "HTUTAR"), 0.125, 1e-9);
    // The last input's 0.0625 per unit × 20 % is 0.0125, and its per-unit amount of 0.125 × 20 %
    // is 0.025. Adding or reordering inputs therefore changes what a recipe's by-product share
    // comes to.
    EXPECT_NEAR(number(recipe.byProducts[0], "FIRE_MIKTARI"), 0.0125, 1e-9);
    EXPECT_NEAR(number(recipe.byProducts[0], "FIRE_TUTARI"), 0.025, 1e-9);
}

// Quantities and totals grow tenfold, 28 of materials plus 4 of costs making 32, so the cost per
// unit is still 32 / 10 = 3.2.
TEST(OrderRecalc, multiplierTenScalesTheOrderAndItsUnitCostStays) {
    RecipeDocument order = orderOf(oneKgRecipe());
    ASSERT_EQ(applyMultiplier(order, "10"), MultiplierResult::Applied);
    EXPECT_EQ(number(order.header, "MIKTAR"), 10);
    EXPECT_NEAR(number(order.inputs[0], "MIKTAR"), 12, 1e-9);
    EXPECT_NEAR(number(order.inputs[1], "MIKTAR"), 5, 1e-9);
    EXPECT_NEAR(number(order.costItems[0], "MIKTAR"), 10, 1e-9);
    EXPECT_NEAR(number(order.costItems[0], "TUTAR"), 4, 1e-9);
    EXPECT_NEAR(number(order.header, "TOPLAM"), 32, 1e-9);
    EXPECT_NEAR(number(order.header, "BIRIM_MALIYET"), 3.2, 1e-9);
    EXPECT_EQ(number(order.header, "CARPAN_TEMP"), 10);

    order.inputs[0].insert("BIRIM_FIYAT", 2.0);
    enterInputValue(order, 0, InputEntry::UnitPrice, CostBasis::Order);
    EXPECT_NEAR(number(order.inputs[0], "TUTAR"), 24, 1e-9);
    // The first input now costs 12 × 2 = 24, and with 10 for the second and 4 of costs the total
    // is 38. The main product takes over that total but keeps its unit cost of 3.2, as an order
    // does not derive it again from 38 / 10.
    EXPECT_NEAR(number(order.header, "TOPLAM"), 38, 1e-9);
    EXPECT_NEAR(number(order.mainProduct, "TOPLAM_MALIYET"), 38, 1e-9);
    EXPECT_NEAR(number(order.mainProduct, "BIRIM_MALIYET"), 3.2, 1e-9);
}

// Going from 2 to 3 scales by 3 / 2, so the gross runs 1.2, 2.4, 3.6 and not 7.2. Entering 3 again
// reports Unchanged and must not scale a second time.
TEST(OrderRecalc, aMultiplierScalesByTheRatioToTheOneLastApplied) {
    RecipeDocument order = orderOf(oneKgRecipe());
    ASSERT_EQ(applyMultiplier(order, "2"), MultiplierResult::Applied);
    ASSERT_EQ(applyMultiplier(order, "3"), MultiplierResult::Applied);
    EXPECT_NEAR(number(order.inputs[0], "BURUTMIKTARI"), 3.6, 1e-9);
    EXPECT_EQ(number(order.header, "MIKTAR"), 3);
    EXPECT_EQ(applyMultiplier(order, "3"), MultiplierResult::Unchanged);
    EXPECT_NEAR(number(order.inputs[0], "BURUTMIKTARI"), 3.6, 1e-9);
}

// The order is first brought to 4, so that falling back to 1 can be told from doing nothing. Zero,
// negative, empty and non-numeric text count as 1 and scale the order down by 1 / 4; a fraction,
// with comma or point, is refused and the order stays at 4.
TEST(OrderRecalc, aMultiplierThatIsNoWholeNumberAboveZeroIsOneOrRefused) {
    const struct {
        const char* typed;
        MultiplierResult result;
        double quantity;
    } cases[] = {{"0", MultiplierResult::Applied, 1},    {"ABC", MultiplierResult::Applied, 1},
                 {"-4", MultiplierResult::Applied, 1},   {"", MultiplierResult::Applied, 1},
                 {"2,5", MultiplierResult::NotWhole, 4}, {"2.5", MultiplierResult::NotWhole, 4}};
    for (const auto& c : cases) {
        RecipeDocument order = orderOf(oneKgRecipe());
        ASSERT_EQ(applyMultiplier(order, "4"), MultiplierResult::Applied);
        EXPECT_EQ(applyMultiplier(order, c.typed), c.result) << c.typed;
        EXPECT_EQ(number(order.header, "MIKTAR"), c.quantity) << c.typed;
        EXPECT_NEAR(number(order.inputs[1], "MIKTAR"), 0.5 * c.quantity, 1e-9) << c.typed;
    }
}

// Unlike a recipe, an order takes the share straight from the remainder: 20 % of 50 is 10, leaving
// 40. It is priced at the unit cost of 3.2 carried over from the recipe, which raising the
// quantity to 50 does not dilute.
TEST(OrderRecalc, aShareOfTheRemainderIsPricedAtTheOrdersUnitCost) {
    RecipeDocument order = orderOf(oneKgRecipe());
    order.mainProduct.insert("MIKTAR", 50.0);
    recalculate(order, CostBasis::Order);
    order.byProducts = {{{"FIRE_ORANI", 20.0}}};
    enterByProductShare(order, 0, CostBasis::Order);
    EXPECT_EQ(number(order.byProducts[0], "FIRE_MIKTARI"), 10);
    EXPECT_NEAR(number(order.byProducts[0], "FIRE_TUTARI"), 10 * 3.2, 1e-9);
    EXPECT_EQ(number(order.mainProduct, "KALAN_MIKTAR"), 40);
}

}  // namespace
