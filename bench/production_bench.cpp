// A production order created from a recipe of 200 inputs, as the recipe list's "İş Emrini Oluştur" creates
// it: the recipe's header and rows copied under the next batch number in one transaction.
#include <QDateTime>
#include <stdexcept>

#include "production/order_store.h"
#include "production/recipe_recalc.h"
#include "production/recipe_store.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

constexpr int kInputs = 200;
const QString kCode = QStringLiteral("500");
const QString kName = QStringLiteral("BENCH KOLI");

void seed() {
    static SeedOnce once;
    once.run([] {
        production::RecipeDocument recipe = production::newRecipe(benchCompany());
        recipe.header.insert(QStringLiteral("RECETE_KODU"), kCode);
        recipe.header.insert(QStringLiteral("RECETE_ADI"), kName);
        recipe.header.insert(QStringLiteral("MALZEME_KODU"), QStringLiteral("M1"));
        recipe.header.insert(QStringLiteral("MALZEME_ADI"), QStringLiteral("PORTAKAL"));
        recipe.mainProduct = {{QStringLiteral("MALZEME_KODU"), QStringLiteral("M1")},
                              {QStringLiteral("MIKTAR"), 1.0}};
        for (int i = 1; i <= kInputs; ++i)
            recipe.inputs.push_back({{QStringLiteral("MALZEME_KODU"), QStringLiteral("H%1").arg(i)},
                                     {QStringLiteral("BURUTMIKTARI"), 0.5 + i},
                                     {QStringLiteral("BIRIM_FIYAT"), 1.25}});
        recipe.costItems.resize(3);
        for (auto& row : recipe.costItems)
            production::takeCostItem(
                row, {7, QStringLiteral("ENERJI"), 0, 0.4, QStringLiteral("KW"), QStringLiteral("Sabit")});
        production::recalculate(recipe, production::CostBasis::Recipe);
        production::saveRecipe(benchDatabase(), recipe);
    });
}

}  // namespace

void registerBenchmarks() {
    addWork(
        {"production order from a recipe", std::to_string(kInputs) + " inputs, 3 cost items", 40, true},
        [](benchmark::State&) { seed(); },
        [] {
            const double batch = production::createOrder(benchDatabase(), benchCompany(), kCode, kName,
                                                         QDateTime::currentDateTime());
            if (batch < 1)
                throw std::runtime_error("no batch number was given");
        });
}

}  // namespace zitra::bench
