// The recipe update over the real database: prices, sums and outputs per recipe, one transaction each.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

#include "db/db_error.h"
#include "planning/recipe_update.h"
#include "planning/recipe_update_window.h"
#include "planning/tests/planning_fixture.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

using namespace zitra::planning;
using namespace zitra::planning::test;
using namespace zitra::testing;
using zitra::text::s;

namespace {

// Runs the recipe update against the test database and reads the stored rows back, so what is
// checked is the result in the tables. A small fixture of two recipes with the same code and
// product feeds most tests; the expected sums are worked out from its prices and quantities. Some
// tests call the update directly with bounds and a price kind, others press the window's buttons
// and read its fields, bars and messages. One test makes the database fail at each statement in
// turn to show where the transactions begin and end. The fixture has to be built before an update
// runs, since updating changes its rows.
const RecipeBounds kEvery{s("0"), QString(13, QChar(0x015F)), 0, 999999999};
// Price kinds are positions in the list of stock card columns, counted from 0: 0 is ALISFIYAT and
// 9, the last, is SONNETSATISFIYATI. The window's radio button "price9" carries the same number.
constexpr int kLastNetSales = 9;

// Code and name are both needed to find a recipe here, because the fixture stores two recipes
// under code 10.
QVariantMap header(const QString& code, const QString& name) {
    return firstRow(s("SELECT * FROM uretimrecetesiana WHERE RECETE_KODU = ? AND RECETE_ADI = ?"),
                    {code, name});
}

QVariantMap input(const QString& code, const QString& name, int line) {
    return firstRow(
        s("SELECT * FROM uretimrecetesi_girdi_detay WHERE RECETE_KODU = ? AND RECETE_ADI = ? AND SIRA = ?"),
        {code, name, line});
}

// Takes no line number, as the fixture gives each recipe of code 10 a single output row.
QVariantMap output(const QString& code, const QString& name) {
    return firstRow(s("SELECT * FROM uretim_recetesi_ciktidetay WHERE RECETE_KODU = ? AND RECETE_ADI = ?"),
                    {code, name});
}

// Recipe 10 "MARMELAT" of product P: material M1 (1 a unit, waste 0.2) and M2 without a stock card; expenses
// 0.5. Beside it recipe 10 "REÇEL" of the same product with its own input of M1 (3 a unit).
void twoRecipesOfOneCodeAndProduct() {
    clearPlanningInputs();
    // The two prices differ so that the chosen kind shows in the sums: kind 9 reads 2.4, kind 0
    // reads 1.5.
    stockCard(s("M1"), {{s("SONNETSATISFIYATI"), 2.4}, {s("ALISFIYAT"), 1.5}});
    recipe(s("10"), s("MARMELAT"), s("P"), {{s("TOPLAM_MASRAF"), 0.5}});
    recipeLine("uretimrecetesi_girdi_detay", s("10"), s("MARMELAT"), s("P"), 1,
               {{s("MALZEME_KODU"), s("M1")}, {s("MIKTAR"), 1}, {s("FIREMIKTARI"), 0.2}});
    // Starts with an old price of 9 and an amount of 4 x 9 = 36, so an update that skipped
    // materials without a card would leave 36 behind and be noticed.
    recipeLine("uretimrecetesi_girdi_detay", s("10"), s("MARMELAT"), s("P"), 2,
               {{s("MALZEME_KODU"), s("M2")}, {s("MIKTAR"), 4}, {s("BIRIM_FIYAT"), 9}, {s("TUTAR"), 36}});
    recipeLine("uretim_recetesi_ciktidetay", s("10"), s("MARMELAT"), s("P"), 0,
               {{s("MALZEME_KODU"), s("P")}});
    recipe(s("10"), s("REÇEL"), s("P"), {{s("TOPLAM_MASRAF"), 1}});
    // No waste is given here, so this recipe's material sum is simply 3 x 2.4 = 7.2.
    recipeLine("uretimrecetesi_girdi_detay", s("10"), s("REÇEL"), s("P"), 1,
               {{s("MALZEME_KODU"), s("M1")}, {s("MIKTAR"), 3}});
    recipeLine("uretim_recetesi_ciktidetay", s("10"), s("REÇEL"), s("P"), 0, {{s("MALZEME_KODU"), s("P")}});
}

TEST(RecipeUpdate, inputsTakeTheChosenPriceAndTheHeaderAndOutputTheirSumsPlusExpenses) {
    twoRecipesOfOneCodeAndProduct();
    EXPECT_EQ(updateRecipes(testDatabase(), kFirm, 1, 1, kEvery, kLastNetSales), 2);

    const QVariantMap m1 = input(s("10"), s("MARMELAT"), 1);
    EXPECT_DOUBLE_EQ(m1.value(s("BIRIM_FIYAT")).toDouble(), 2.4);
    EXPECT_DOUBLE_EQ(m1.value(s("BIRIM_FIYAT_TEMP")).toDouble(), 2.4);
    // Waste is costed at the same price as the material: 0.2 x 2.4 = 0.48. The line's own amount,
    // checked next, leaves it out: 1 x 2.4.
    EXPECT_DOUBLE_EQ(m1.value(s("FIRETUTARI")).toDouble(), 0.48);
    EXPECT_DOUBLE_EQ(m1.value(s("TUTAR")).toDouble(), 2.4);
    // A material without a stock card is priced 0 and adds nothing.
    EXPECT_DOUBLE_EQ(input(s("10"), s("MARMELAT"), 2).value(s("TUTAR")).toDouble(), 0);
    const QVariantMap h = header(s("10"), s("MARMELAT"));
    EXPECT_DOUBLE_EQ(h.value(s("TOPLAM_HAMMADE")).toDouble(), 2.4);
    EXPECT_DOUBLE_EQ(h.value(s("TOPLAM_FIRE")).toDouble(), 0.48);
    // 2.4 of material plus 0.5 of expenses. The waste of 0.48 is stored in its own column and is
    // not part of these totals, which would otherwise be 3.38.
    for (const char* column : {"TOPLAM", "GENEL_TOPLAM", "BIRIM_MALIYET"})
        EXPECT_DOUBLE_EQ(h.value(s(column)).toDouble(), 2.9) << column;
    EXPECT_DOUBLE_EQ(output(s("10"), s("MARMELAT")).value(s("TOPLAM_MALIYET")).toDouble(), 2.9);
    EXPECT_DOUBLE_EQ(output(s("10"), s("MARMELAT")).value(s("BIRIM_MALIYET")).toDouble(), 2.9);

    // The recipe of the same code and product under another name sums its own input only.
    EXPECT_DOUBLE_EQ(header(s("10"), s("REÇEL")).value(s("TOPLAM_HAMMADE")).toDouble(), 7.2);
    // 7.2 plus expenses of 1. Had the rows been matched by code and product alone, the material
    // sum would have been 2.4 + 7.2 = 9.6 for both recipes.
    EXPECT_DOUBLE_EQ(header(s("10"), s("REÇEL")).value(s("TOPLAM")).toDouble(), 8.2);
    EXPECT_DOUBLE_EQ(output(s("10"), s("REÇEL")).value(s("TOPLAM_MALIYET")).toDouble(), 8.2);
}

TEST(RecipeUpdate, eachPriceKindReadsItsOwnStockCardColumn) {
    // The order matters: a column's position is the price kind handed to the update, so moving a
    // word here changes which kind is expected to read it.
    const QStringList columns = zitra::text::words(
        "ALISFIYAT ORTALISFIYATI SONALISFIYATI SONNETALISFIYATI SFIYAT1 SFIYAT2 "
        "SFIYAT3 ORTSATISFIYATI SONSATISFIYATI SONNETSATISFIYATI");
    ASSERT_EQ(recipePriceCaptions().size(), columns.size());
    for (int kind = 0; kind < columns.size(); ++kind) {
        SCOPED_TRACE(columns[kind].toStdString());
        EXPECT_EQ(recipePriceColumn(kind), columns[kind]);
        clearPlanningInputs();
        // The column under test holds 3 and the others 100. With a quantity of 2 the right column
        // gives 6 and a wrong one 200.
        QVariantMap card;
        for (int other = 0; other < columns.size(); ++other)
            card.insert(columns[other], other == kind ? 3.0 : 100.0);
        stockCard(s("M1"), card);
        recipe(s("1"), s("R"), s("P"));
        recipeLine("uretimrecetesi_girdi_detay", s("1"), s("R"), s("P"), 1,
                   {{s("MALZEME_KODU"), s("M1")}, {s("MIKTAR"), 2}});
        updateRecipes(testDatabase(), kFirm, 1, 1, kEvery, kind);
        EXPECT_DOUBLE_EQ(header(s("1"), s("R")).value(s("TOPLAM_HAMMADE")).toDouble(), 6);
    }
}

TEST(RecipeUpdate, boundsOnProductAndGroupChooseTheRecipesAndNoneFoundReportsZero) {
    twoRecipesOfOneCodeAndProduct();
    // The code "-P" sorts below "0" and the group is 4, so this recipe can be told from the other
    // two by either bound.
    recipe(s("20"), s("SOS"), s("-P"), {{s("MALZEMEGRUPKODU"), 4}});
    // Product P sorts before Q, so the code range alone shuts out all three recipes.
    EXPECT_EQ(updateRecipes(testDatabase(), kFirm, 1, 1, {s("Q"), s("Z"), 0, 9}, 0), 0);
    // Here the two bounds work together: the recipes of P lie within the codes but were given no
    // group, while "-P" has a fitting group but lies below "0".
    EXPECT_EQ(updateRecipes(testDatabase(), kFirm, 1, 1, {s("0"), s("Z"), 1, 9}, 0), 0);
    // A product code sorting below "0" is not reached by the empty bounds.
    EXPECT_EQ(updateRecipes(testDatabase(), kFirm, 1, 1, kEvery, 0), 2);
    // Now the codes take in all three recipes and the group range 4 to 4 leaves only "SOS". It
    // counts as updated although it has no input or output rows.
    EXPECT_EQ(updateRecipes(testDatabase(), kFirm, 1, 1, {s("-"), s("Z"), 4, 4}, 0), 1);
}

// Whether the recipe stands wholly updated (true), wholly as it was (false), or half done (a failure).
::testing::AssertionResult wholeRecipe(const QString& name, double total, double price, bool* updated) {
    // One value is taken from each of the three tables the update writes, so a recipe changed in
    // only some of them is caught.
    const double stored = header(s("10"), name).value(s("TOPLAM")).toDouble();
    const double inputPrice = input(s("10"), name, 1).value(s("BIRIM_FIYAT")).toDouble();
    const double outputCost = output(s("10"), name).value(s("TOPLAM_MALIYET")).toDouble();
    *updated = stored == total;
    if (stored == total && inputPrice == price && outputCost == total)
        return ::testing::AssertionSuccess();
    // The fixture sets none of these three values, so zeros mean that nothing of the recipe's
    // update was kept.
    if (stored == 0 && inputPrice == 0 && outputCost == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << name.toStdString() << " half updated: " << stored << " " << inputPrice << " " << outputCost;
}

TEST(RecipeUpdate, aStatementFailingInARecipeLeavesThatRecipeAsItWasAndTheOnesBeforeItDone) {
    twoRecipesOfOneCodeAndProduct();
    // Position 0 makes no statement fail. This undisturbed run only serves to count how many
    // statements an update of both recipes takes.
    testDatabase().failStatementAt(0);
    updateRecipes(testDatabase(), kFirm, 1, 1, kEvery, kLastNetSales);
    const int all = testDatabase().statementCount();
    // With too few statements the loop below would pass while trying next to nothing.
    ASSERT_GT(all, 8);
    int firstDoneSecondNot = 0;
    for (int failing = 1; failing <= all; ++failing) {
        SCOPED_TRACE(failing);
        twoRecipesOfOneCodeAndProduct();
        // Set only after the fixture has been rebuilt, so that the failure falls in the update and
        // not in the fixture's own inserts.
        testDatabase().failStatementAt(failing);
        EXPECT_THROW(updateRecipes(testDatabase(), kFirm, 1, 1, kEvery, kLastNetSales), zitra::db::DbError);
        // Switched off again before the checks, which query the same database.
        testDatabase().failStatementAt(0);
        bool firstDone = false;
        bool secondDone = false;
        EXPECT_TRUE(wholeRecipe(s("MARMELAT"), 2.9, 2.4, &firstDone));
        EXPECT_TRUE(wholeRecipe(s("REÇEL"), 8.2, 2.4, &secondDone));
        // The failure stops the run: the recipe after the failing one is never reached.
        EXPECT_FALSE(secondDone);
        firstDoneSecondNot += firstDone ? 1 : 0;
    }
    // Some failures must fall in the second recipe while the first stays stored. A single
    // transaction around the whole run would also pass the checks in the loop, but would leave
    // this count at 0.
    EXPECT_GT(firstDoneSecondNot, 0);
}

TEST(RecipeUpdate, theHiddenCommandAlignsTheLinesProductCodeAndCopiesTheCardsGroups) {
    clearPlanningInputs();
    // Three different group numbers, so that a group copied into the wrong column shows.
    stockCard(s("P"), {{s("GRUPKODU"), 4}, {s("GRUPKODU1"), 5}, {s("GRUPKODU2"), 6}});
    recipe(s("1"), s("R"), s("P"));
    // The line's "p " differs from the header's "P" in case and by a trailing space, yet it has to
    // end up exactly as the header has it.
    recipeLine("uretimrecetesi_girdi_detay", s("1"), s("R"), s("p "), 1, {{s("MALZEME_KODU"), s("M1")}});
    EXPECT_EQ(realignRecipes(testDatabase(), kFirm, 1, 1, kEvery), 1);
    EXPECT_EQ(input(s("1"), s("R"), 1).value(s("MALKODU")).toString(), s("P"));
    const QVariantMap h = header(s("1"), s("R"));
    EXPECT_EQ(h.value(s("MALZEMEGRUPKODU")).toInt(), 4);
    EXPECT_EQ(h.value(s("MALZEMEGRUPKODU1")).toInt(), 5);
    EXPECT_EQ(h.value(s("MALZEMEGRUPKODU2")).toInt(), 6);
}

// The window shown for the planning login.
QWidget* recipeUpdateWindow(TestContext& run) {
    logInForPlanning(run);
    registerRecipeUpdateWindow(run.context.forms());
    return showRegistered(run.context, QString::fromLatin1(kRecipeUpdateClass));
}

// The recipes are told done one by one, and within each its input rows: none priced, then all of them.
TEST(RecipeUpdate, progressFollowsTheRecipesAndEachOnesInputRows) {
    twoRecipesOfOneCodeAndProduct();
    QList<QPair<qsizetype, qsizetype>> recipes;
    QList<QPair<qsizetype, qsizetype>> inputs;
    // Both callbacks have the same signature, so only their order tells them apart: recipes first,
    // then input rows.
    updateRecipes(
        testDatabase(), kFirm, 1, 1, kEvery, kLastNetSales,
        [&](qsizetype done, qsizetype count) {
            recipes.append({done, count});
        },
        [&](qsizetype done, qsizetype count) {
            inputs.append({done, count});
        });
    // MARMELAT has two input rows, REÇEL one; the recipes come in the order of their names.
    const QList<QPair<qsizetype, qsizetype>> expectedRecipes{{1, 2}, {2, 2}};
    // Each recipe reports its inputs twice, at the start and at the end, so MARMELAT goes from 0
    // to 2 without passing 1.
    const QList<QPair<qsizetype, qsizetype>> expectedInputs{{0, 2}, {2, 2}, {0, 1}, {1, 1}};
    EXPECT_EQ(recipes, expectedRecipes);
    EXPECT_EQ(inputs, expectedInputs);
}

// While the update runs both bars show, the inner one reaching all of a recipe's input rows; the hidden
// command shows the recipes' bar alone, bare; afterwards neither shows.
TEST(RecipeUpdateWindow, theBarsShowWhileTheCommandsRun) {
    twoRecipesOfOneCodeAndProduct();
    TestContext run;
    QWidget* window = recipeUpdateWindow(run);
    auto* recipes = widget<QProgressBar>(window, s("baslikIlerleme"));
    auto* inputs = widget<QProgressBar>(window, s("hammaddeIlerleme"));
    QStringList seen;
    for (QProgressBar* bar : {recipes, inputs})
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [&seen, bar](int value) {
            // Falls back to 0 are left out. As valueChanged is emitted only on a change, a second
            // 100 in the list also shows that the bar had left 100 in between.
            if (value > 0)
                seen << bar->objectName() + s(" %1 ").arg(value) +
                            (bar->isVisible() ? s("shown") : s("hidden"));
        });
    click(window, s("Baslat"));
    // The inner bar fills before the outer one moves, since a recipe counts as done only after its
    // inputs: 1 of 2 recipes is 50, 2 of 2 is 100.
    EXPECT_EQ(seen, QStringList({s("hammaddeIlerleme 100 shown"), s("baslikIlerleme 50 shown"),
                                 s("hammaddeIlerleme 100 shown"), s("baslikIlerleme 100 shown")}));
    EXPECT_TRUE(recipes->format().startsWith(s("Reçete Başlıkları Güncelleniyor")));
    EXPECT_TRUE(inputs->format().startsWith(s("Hammadde Fiyatları Güncelleniyor")));
    EXPECT_FALSE(recipes->isVisible());
    EXPECT_FALSE(inputs->isVisible());
    seen.clear();
    window->findChild<QAction*>(s("Duzelt"))->trigger();
    EXPECT_EQ(seen, QStringList({s("baslikIlerleme 50 shown"), s("baslikIlerleme 100 shown")}));
    EXPECT_EQ(recipes->format(), s("%p%"));
    EXPECT_FALSE(recipes->isVisible());
    // Called while the test context that opened the window still exists; the context goes at the
    // end of the test.
    deleteOwnerlessWindows();
}

TEST(RecipeUpdateWindow, startFillsTheEmptyBoundsUpdatesAndSaysDone) {
    twoRecipesOfOneCodeAndProduct();
    TestContext run;
    QWidget* window = recipeUpdateWindow(run);
    widget<QRadioButton>(window, s("price9"))->setChecked(true);
    // An upper group of 0 still takes in MARMELAT, which has no group set, so its total is updated
    // below.
    widget<QLineEdit>(window, s("groupTo"))->setText(s("abc"));  // counts as 0
    click(window, s("Baslat"));
    EXPECT_EQ(widget<QLineEdit>(window, s("codeFrom"))->text(), s("0"));
    EXPECT_EQ(widget<QLineEdit>(window, s("codeTo"))->text(), QString(13, QChar(0x015F)));
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{s("İşlem Tamamlandı")});
    EXPECT_DOUBLE_EQ(header(s("10"), s("MARMELAT")).value(s("TOPLAM")).toDouble(), 2.9);
    // The next check compares the whole list of messages, so the first run's message must be gone.
    run.prompter.clearRecorded();
    // The upper bound stays as filled in by the first run. Product P sorts before X, so nothing is
    // left in the range.
    widget<QLineEdit>(window, s("codeFrom"))->setText(s("X"));
    click(window, s("Baslat"));
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{s("İstenilen Kayıtlar Bulunamadı !")});
    deleteOwnerlessWindows();
}

}  // namespace
