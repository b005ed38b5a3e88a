// A production order created from a recipe of 200 inputs, as the recipe list's "İş Emrini Oluştur" creates
// it: the recipe's header and rows copied under the next batch number in one transaction; a started
// order's consumption slip of 50 lines saved into the stock cards as its "Çıkış" saves it; and the waste
// analysis listed over a year of a million stock lines, a fifth of them production receipts.
#include <QDateTime>
#include <stdexcept>

#include "documents/family/slip_save.h"
#include "production/hand_over.h"
#include "production/order_store.h"
#include "production/production_comparison.h"
#include "production/production_slip.h"
#include "production/recipe_member.h"
#include "production/recipe_recalc.h"
#include "production/recipe_store.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

constexpr int kInputs = 200;
// Sets both the number of stock cards seed() adds and the number of slip lines, so that each slip
// line has a card under its H code. The recipe's other 150 inputs get no card there.
constexpr int kSlipLines = 50;
const QString kCode = QStringLiteral("500");
const QString kName = QStringLiteral("BENCH KOLI");

// The comparison's own company, so the other benchmarks' slips are not among its stock lines.
const QString kComparisonCompany = QStringLiteral("902");
int comparisonLines() {
    return smokeMode() ? 5000 : 1000000;
}
int comparisonReceipts() {
    return comparisonLines() / 5;
}
// Receipts go round the cards in turn, so 200,000 receipts on 2,000 cards make 100 each, and a
// smoke run's 1,000 on 50 cards make 20. More cards than receipts would leave some without one,
// and the analysis is checked for a row on each card.
int comparisonCards() {
    return smokeMode() ? 50 : 2000;
}
constexpr int kComparisonGroups = 10;

// Cards, their ordinary movement lines, then the production receipts (type 232) over the same cards, each
// with its planned quantity and batch.
void seedComparison() {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        seedGroups(db, kComparisonCompany, kComparisonGroups);
        seedStockCards(db, kComparisonCompany, comparisonCards(), kComparisonGroups);
        seedMovementLines(db, kComparisonCompany, comparisonLines() - comparisonReceipts(), comparisonCards(),
                          kComparisonGroups);
        // The outer brackets matter because this text is pasted into larger expressions: in 1 + %1
        // MOD %2, MOD would otherwise bind to the inner remainder alone. Receipt 2,000 falls on
        // card 2,000 and group 1 + 2000 MOD 10 = 1; receipt 2,001 starts again at card 1.
        const QString card = QStringLiteral("(1 + (seq - 1) MOD %1)").arg(comparisonCards());
        // BMIKTAR is one above MIKTAR on each receipt, for instance 16 against 15 for seq 6, so
        // the two quantities differ on each card. KDVSIZISKDUSTUTAR is the price 3 times MIKTAR.
        // The dates add 0 to 364 days to 1 January 2024 and so stay inside the filter's year.
        insertInChunks(
            db, kComparisonCompany, comparisonReceipts(),
            QStringLiteral(
                "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, FATNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, "
                "BMIKTAR, MIKTAR, FIYATI, KDVSIZISKDUSTUTAR, STOKGRUPKODU, DEPOKODU, POZISYON, DONEM, "
                "DONEMKODU) SELECT ?, 232, 1000000 + seq, 1000000 + seq, 1, "
                "'2024-01-01' + INTERVAL (seq MOD 365) DAY, CONCAT('S', LPAD(%1, 6, '0')), "
                "CONCAT('MAMUL ', %1), 'KG', 10 + seq MOD 7, 9 + seq MOD 7, 3, 3 * (9 + seq MOD 7), "
                "1 + %1 MOD %2, 1, 1 + seq MOD 900, 1, 1 FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
                .arg(card)
                .arg(kComparisonGroups));
        expectCount(db, QStringLiteral("production receipts"),
                    QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE SIRKOD = ? AND FISTUR = 232"),
                    {kComparisonCompany}, comparisonReceipts());
    });
}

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
        // Comes after the inputs and cost items are in and before the editor takes the recipe, so
        // that the recipe handed over is the recalculated one.
        production::recalculate(recipe, production::CostBasis::Recipe);
        // The recipe is stored as its window's "Kaydet" stores it.
        production::RecipeEditor editor(benchDatabase(), production::productionLogin(benchCompany()));
        editor.slipNew(false);
        editor.takeRecipe(recipe);
        FailingPrompter prompter;
        const documents::CommandResult saved = documents::slipSave(
            editor, {prompter, QDateTime::currentDateTime(), [](const QString&) { return true; }});
        // Closed before the result is looked at, so that the editor is closed also when a failed
        // save ends in the exception.
        editor.close();
        if (!saved.done())
            throw std::runtime_error("the recipe was not saved: " + saved.message.toStdString());
        // Warehouse 1 is the DEPO_KODU that consumptionSlip() puts on its inputs.
        benchDatabase().exec(QStringLiteral("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ')"),
                             {benchCompany()});
        for (int i = 1; i <= kSlipLines; ++i)
            benchDatabase().exec(
                QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) VALUES (?, ?, ?, 'ADET')"),
                {benchCompany(), QStringLiteral("H%1").arg(i), QStringLiteral("GIRDI %1").arg(i)});
    });
}

// The consumption slip of an order whose first 50 inputs have stock cards.
production::ProductionSlip consumptionSlip() {
    // The order is put together in memory and not read from one that createOrder() stored, so this
    // benchmark does not depend on the other having run. Each line's TUTAR 3 is 2 times 1.5.
    production::RecipeDocument order;
    order.header = {{QStringLiteral("PARTINO"), 1.0}};
    order.mainProduct = {{QStringLiteral("MALZEME_KODU"), QStringLiteral("M1")},
                         {QStringLiteral("MIKTAR"), 1.0}};
    for (int i = 1; i <= kSlipLines; ++i)
        order.inputs.push_back({{QStringLiteral("MALZEME_KODU"), QStringLiteral("H%1").arg(i)},
                                {QStringLiteral("MALZEME_ADI"), QStringLiteral("GIRDI %1").arg(i)},
                                {QStringLiteral("BIRIM"), QStringLiteral("ADET")},
                                {QStringLiteral("MIKTAR"), 2.0},
                                {QStringLiteral("BIRIM_FIYAT"), 1.5},
                                {QStringLiteral("TUTAR"), 3.0},
                                {QStringLiteral("DEPO_KODU"), 1.0}});
    const auto slips = production::prepareSlips(
        benchDatabase(), {benchCompany(), QDate(2026, 3, 10), QStringLiteral("TL")}, order);
    // Several slips are prepared from the order, and the consumption slip is the second of them.
    return slips.at(1);
}

// The company, the date and the currency repeat what consumptionSlip() passes to prepareSlips(),
// so they change together.
documents::EditorLogin slipLogin() {
    return {benchCompany(),
            QStringLiteral("1"),
            QStringLiteral("TL"),
            QDate(2026, 3, 10),
            QStringLiteral("BENCH"),
            QStringLiteral("A"),
            QStringLiteral("BENCH"),
            1,
            1};
}

}  // namespace

void registerBenchmarks() {
    addWork(
        {"production order from a recipe", std::to_string(kInputs) + " inputs, 3 cost items", 40, true},
        [](benchmark::State&) { seed(); },
        [] {
            // Each run creates a further order from the same recipe, so the batch number is not
            // fixed and the check asks just for 1 or more.
            const double batch = production::createOrder(benchDatabase(), benchCompany(), kCode, kName,
                                                         QDateTime::currentDateTime());
            if (batch < 1)
                throw std::runtime_error("no batch number was given");
        });

    addWork(
        {"production waste analysis",
         std::to_string(comparisonLines()) + " stock lines, " + std::to_string(comparisonReceipts()) +
             " receipts",
         10, false},
        [](benchmark::State&) { seedComparison(); },
        [] {
            production::ComparisonFilter filter;
            filter.company = kComparisonCompany;
            filter.from = QDate(2024, 1, 1);
            filter.to = QDate(2024, 12, 31);
            filter.codeFrom = QStringLiteral("0");
            filter.codeTo = QStringLiteral("şşşşşşşşşşşşş");
            const auto rows =
                production::comparisonRows(benchDatabase(), filter, production::ComparisonKind::Waste);
            // The receipts of a card are gathered into one row, so the count is that of the cards
            // and not of the 200,000 receipts.
            if (int(rows.size()) != comparisonCards())
                throw std::runtime_error("the waste analysis listed " + std::to_string(rows.size()) +
                                         " materials");
        });

    // What the three functions below share: the setup fills handed, the last function builds slip
    // from it, and the timed one leaves that slip.
    struct Run {
        FailingPrompter prompter;
        std::unique_ptr<production::ProductionSlipEditor> slip;
        production::ProductionSlip handed;
    };
    // Held by shared pointer and captured by value, so that it lives as long as the functions
    // given to addWork(), even after registerBenchmarks() has returned.
    auto run = std::make_shared<Run>();
    addWork(
        {"production consumption slip save", std::to_string(kSlipLines) + " lines", 40, true},
        [run](benchmark::State&) {
            // Has to come before consumptionSlip(), which prepares its slip against the database
            // that this fills.
            seed();
            run->handed = consumptionSlip();
        },
        [run] {
            // The clock is fixed at noon on the slip's own date, and the callback answers true to
            // whatever text it is given.
            const documents::CommandServices services{run->prompter,
                                                      QDateTime(QDate(2026, 3, 10), QTime(12, 0)),
                                                      [](const QString&) { return true; }};
            // Leaving the slip is what saves it. The pointer is used without a check, so the
            // function that builds the editor has to run before this one.
            const documents::CommandResult result = run->slip->leave(services);
            if (!result.done())
                throw std::runtime_error("the consumption slip was not saved: " +
                                         result.message.toStdString());
        },
        [run] {
            // The body leaves its editor, so a new one is made here from the same handed slip,
            // apart from the timed work; assigning it destroys the previous editor.
            run->slip = std::make_unique<production::ProductionSlipEditor>(benchDatabase(), run->handed, 1,
                                                                           slipLogin());
        });
}

}  // namespace zitra::bench
