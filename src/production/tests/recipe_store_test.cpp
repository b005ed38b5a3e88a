/*
 * Stores, loads, renames and deletes production recipes against the shared test database, then
 * prints a recipe on its templates. The fixture empties the recipe tables before each test and
 * builds one priced document, which the tests save, change, load again or make fail. Its figures
 * give a total of 3.2, so a lost, doubled or inherited row tends to show as another total or row
 * count. A document carries state between calls: one that was saved or loaded can be saved again
 * onto its own recipe, while a freshly typed one with the same code and name is refused.
 */
#include <gtest/gtest.h>

#include "db/change_counter.h"
#include "db/row_values.h"
#include "production/detail_rows.h"
#include "production/recipe_print.h"
#include "production/recipe_recalc.h"
#include "production/recipe_store.h"
#include "production/tests/member_test_support.h"
#include "production/tests/production_test_tables.h"
#include "report/report.h"
#include "testing/test_database.h"
#include "text/source_text.h"

using namespace zitra::production;
using namespace zitra::production::test;
using namespace zitra::testing;
using zitra::db::number;
using zitra::text::s;

namespace {

// The tables one recipe is spread over, header first. Clearing, snapshots and the check after a
// delete all walk this list, so a recipe table missing here would keep its rows from test to test
// and go unchecked.
const char* const kRecipeTables[] = {
    "uretimrecetesiana",          "uretim_recetesi_ciktidetay",  "uretim_recetesi_ciktidetaykirilim",
    "uretimrecetesi_girdi_detay", "uretimrecetesi_masraf_detay", "uretim_recetesi_arackullanim_detayi"};

class RecipeStoreTest : public ::testing::Test {
  protected:
    // Also called by hand in the middle of the failing-statement test, to get back to empty
    // tables.
    void SetUp() override {
        for (const char* table : kRecipeTables)
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    }
    static zitra::db::Database& db() { return testDatabase(); }
    static QString company() { return QString::fromLatin1(kCompany); }

    // A complete recipe as if just typed, not stored yet. The inputs cost 1.2 x 1.5 = 1.8 and 0.5
    // x 2 = 1.0 and the fixed cost item 0.4, so the total is 3.2; against the sale price of 5 the
    // profit is 1.8 / 3.2 = 56.25 percent. The by-product has neither quantity nor price and adds
    // nothing.
    static RecipeDocument typedRecipe(const QString& code = "100", const QString& name = "PORTAKAL KOLI") {
        RecipeDocument recipe = newRecipe(company());
        recipe.header.insert("RECETE_KODU", code);
        recipe.header.insert("RECETE_ADI", name);
        recipe.header.insert("MALZEME_KODU", "M1");
        recipe.header.insert("MALZEME_ADI", s("PORTAKAL 1 KG"));
        recipe.header.insert("ALISFIYATI", 2.0);
        recipe.header.insert("SATISFIYATI", 5.0);
        recipe.header.insert("ISYERI", 3.0);
        recipe.mainProduct = {{"CIKTITURU", kMainProductKind}, {"MALZEME_KODU", "M1"}, {"MIKTAR", 1.0}};
        recipe.inputs = {{{"MALZEME_KODU", "H1"}, {"BURUTMIKTARI", 1.2}, {"BIRIM_FIYAT", 1.5}},
                         {{"MALZEME_KODU", "H2"}, {"BURUTMIKTARI", 0.5}, {"BIRIM_FIYAT", 2.0}}};
        // takeCostItem fills a row that exists, so the row is made first.
        recipe.costItems.resize(1);
        takeCostItem(recipe.costItems[0], {7, s("ENERJİ"), 0, 0.4, "KW", s("Sabit")});
        recipe.byProducts = {{{"MALZEME_KODU", "Y1"}}};
        // Comes last because row amounts and totals are derived from what was filled in above.
        recalculate(recipe, CostBasis::Recipe);
        return recipe;
    }

    static int count(const char* table) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
    }

    // A snapshot of all recipe tables. The fixed sort columns give two snapshots the same row
    // order, so they can be compared position by position or as whole vectors.
    static std::vector<QVariantMap> everyRow() {
        std::vector<QVariantMap> rows;
        for (const char* table : kRecipeTables)
            for (auto row : db().rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3, 6")
                                          .arg(QString::fromLatin1(table)))) {
                // The tag is no column; it keeps rows of different tables apart in a comparison
                // and names the table in a failure message.
                row.insert("@table", table);
                rows.push_back(row);
            }
        return rows;
    }
};

TEST_F(RecipeStoreTest, aSavedRecipeStoresEveryTableStampedAndReadsBackItsTotals) {
    RecipeDocument recipe = typedRecipe();
    ASSERT_TRUE(recipeSaveRefusal(recipe).isEmpty());
    saveRecipe(db(), recipe);
    const auto loaded = loadRecipe(db(), company(), "100", "PORTAKAL KOLI");
    ASSERT_TRUE(loaded);
    EXPECT_NEAR(number(loaded->header, "TOPLAM"), 3.2, 1e-9);
    EXPECT_NEAR(number(loaded->header, "KAR_ORNI"), 56.25, 1e-9);
    EXPECT_EQ(loaded->header.value("RECETETURU").toString(), "NORMAL");
    ASSERT_EQ(loaded->inputs.size(), 2u);
    ASSERT_EQ(loaded->costItems.size(), 1u);
    ASSERT_EQ(loaded->byProducts.size(), 1u);
    EXPECT_EQ(loaded->mainProduct.value("CIKTITURU").toString(), kMainProductKind);
    // None of these values was typed into the rows, so finding them here shows that they were
    // stamped on the way to the store.
    for (const auto& rows : {loaded->inputs, loaded->costItems, loaded->byProducts})
        for (const QVariantMap& row : rows) {
            EXPECT_EQ(row.value("MALKODU").toString(), "M1");
            EXPECT_EQ(number(row, "ISYERI"), 3);
            EXPECT_EQ(number(row, "DONEM"), 1);
            EXPECT_EQ(row.value("RECETE_ADI").toString(), "PORTAKAL KOLI");
        }
    EXPECT_EQ(number(loaded->inputs[0], "SIRA"), 1);
    EXPECT_EQ(number(loaded->inputs[1], "SIRA"), 2);
    EXPECT_NEAR(number(loaded->inputs[0], "TUTAR"), 1.8, 1e-9);
}

TEST_F(RecipeStoreTest, aStoredRecipeSavedUnchangedKeepsEveryColumn) {
    RecipeDocument recipe = typedRecipe();
    saveRecipe(db(), recipe);
    // These values are written straight into the tables because typedRecipe does not fill them:
    // loading and saving must carry along what the document's author never typed. The explicit
    // length of 7 keeps the bytes after the zero byte, where a plain C string would end.
    db().exec("UPDATE uretimrecetesiana SET URUNRESIMI = ?, ACIKLAMA = 'ELLE' WHERE RECETE_KODU = '100'",
              {QByteArray("\xff\xd8\x00jpeg", 7)});
    db().exec("UPDATE uretimrecetesi_girdi_detay SET ROTA = 'HAT 2', DEPO_KODU = 4 WHERE SIRA = 2");
    auto before = everyRow();
    auto loaded = loadRecipe(db(), company(), "100", "PORTAKAL KOLI");
    saveRecipe(db(), *loaded);
    auto after = everyRow();
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // SURUM is left out on both sides, as a save may change it; the remaining columns must
        // match exactly.
        before[i].remove("SURUM");
        after[i].remove("SURUM");
        EXPECT_EQ(before[i], after[i]) << before[i].value("@table").toString().toStdString();
    }
}

TEST_F(RecipeStoreTest, theSaveRefusesAHeaderWithoutCodeNameOrMaterial) {
    // MALZEME is no column but marks the case that empties both material fields. The messages are
    // compared whole, so their trailing blanks count.
    const struct {
        const char* column;
        const char* message;
    } cases[] = {{"RECETE_KODU", "Reçete Kodu Girmelisiniz "},
                 {"RECETE_ADI", "Reçete Adı Girmelisiniz "},
                 {"MALZEME", "Üretim Reçetesi için Bir Malzeme Belirtmelisiniz"}};
    for (const auto& c : cases) {
        RecipeDocument recipe = typedRecipe();
        if (QString(c.column) == "MALZEME") {
            recipe.header.remove("MALZEME_KODU");
            // The name is a single blank, not empty, so this case also shows that a blank does not
            // pass as a material.
            recipe.header.insert("MALZEME_ADI", " ");
        } else {
            recipe.header.insert(c.column, QString());
        }
        EXPECT_EQ(recipeSaveRefusal(recipe), s(c.message));
    }
    // The material code alone is enough; its name may be missing.
    RecipeDocument codeOnly = typedRecipe();
    codeOnly.header.remove("MALZEME_ADI");
    EXPECT_TRUE(recipeSaveRefusal(codeOnly).isEmpty());
}

TEST_F(RecipeStoreTest, aNewRecipeOfAStoredCodeAndNameIsRefusedAndTheStoredOneStays) {
    RecipeDocument first = typedRecipe();
    saveRecipe(db(), first);
    RecipeDocument second = typedRecipe();
    // One input fewer than the stored recipe: a save that went through would leave one row if it
    // replaced the inputs or three if it added to them, not two.
    second.inputs.pop_back();
    try {
        saveRecipe(db(), second);
        // FAIL() returns from the test, so the checks after the catch run only when the save was
        // refused.
        FAIL() << "saved over the stored recipe";
    } catch (const ProductionRefusal& refusal) {
        EXPECT_EQ(refusal.message(), recipeTakenMessage());
    }
    EXPECT_EQ(count("uretimrecetesi_girdi_detay"), 2);
    // The same code under another name is another recipe; its rows go on with the code's line numbers.
    RecipeDocument other = typedRecipe("100", "MANDALINA KOLI");
    saveRecipe(db(), other);
    const auto loaded = loadRecipe(db(), company(), "100", "MANDALINA KOLI");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(number(loaded->inputs[0], "SIRA"), 3);
}

TEST_F(RecipeStoreTest, aWindowLeftOpenWhileAnotherSavedIsRefusedWithNothingWritten) {
    RecipeDocument recipe = typedRecipe();
    saveRecipe(db(), recipe);
    // Both copies come from one load and start from the same stored state; saving fresh moves the
    // store on and leaves stale behind.
    RecipeDocument stale = *loadRecipe(db(), company(), "100", "PORTAKAL KOLI");
    RecipeDocument fresh = stale;
    fresh.inputs.pop_back();
    saveRecipe(db(), fresh);
    stale.header.insert("ACIKLAMA", "ESKI");
    EXPECT_THROW(saveRecipe(db(), stale), zitra::db::StaleWindow);
    // The stale copy still holds two inputs, so a count of one shows that its save wrote neither.
    EXPECT_EQ(count("uretimrecetesi_girdi_detay"), 1);
    EXPECT_THROW(deleteRecipe(db(), stale), zitra::db::StaleWindow);
    EXPECT_EQ(count("uretimrecetesiana"), 1);
}

TEST_F(RecipeStoreTest, aRenamedRecipeMovesItsRowsToItsNewName) {
    RecipeDocument recipe = typedRecipe();
    saveRecipe(db(), recipe);
    // The document is saved twice without a reload, so it has to know the name it was stored
    // under; the new name alone would not lead to the old rows.
    recipe.header.insert("RECETE_ADI", "YENI AD");
    saveRecipe(db(), recipe);
    EXPECT_FALSE(loadRecipe(db(), company(), "100", "PORTAKAL KOLI"));
    const auto renamed = loadRecipe(db(), company(), "100", "YENI AD");
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->inputs.size(), 2u);
    // Two rows, not four: they were moved, not copied.
    EXPECT_EQ(count("uretimrecetesi_girdi_detay"), 2);
}

TEST_F(RecipeStoreTest, deletingARecipeTakesItsToolRowsTooSoANewOneDoesNotInheritThem) {
    RecipeDocument recipe = typedRecipe();
    recipe.tools = {{{"ARAC_KODU", "FORKLIFT"},
                     {"ROTASI", "DEPO"},
                     {"CALISMA_USULU", s("Parça Bazında")},
                     {"KULLANILAN_MIKTAR", 1.0},
                     {"BIRIM_FIYAT", 1.0}}};
    saveRecipe(db(), recipe);
    EXPECT_EQ(count("uretim_recetesi_arackullanim_detayi"), 1);
    EXPECT_TRUE(deleteRecipe(db(), recipe));
    for (const char* table : kRecipeTables) EXPECT_EQ(count(table), 0) << table;
    // A tool row an older program left behind under the key is not taken over by a new recipe.
    db().exec(
        "INSERT INTO uretim_recetesi_arackullanim_detayi (SIRKOD, RECETE_KODU, RECETE_ADI, DONEM, DONEMKODU, "
        "SIRA, ROTASI, CALISMA_USULU, KULLANILAN_MIKTAR, BIRIM_FIYAT, TUTAR) VALUES (?, '100', 'PORTAKAL "
        "KOLI', "
        "1, 1, 9, 'X', 'Saatlik', 1, 1, 50)",
        {company()});
    RecipeDocument again = typedRecipe();
    saveRecipe(db(), again);
    EXPECT_EQ(count("uretim_recetesi_arackullanim_detayi"), 0);
    // The leftover row carried an amount of 50; a total of 3.2 shows that none of it reached the
    // new recipe.
    EXPECT_NEAR(number(loadRecipe(db(), company(), "100", "PORTAKAL KOLI")->header, "TOPLAM"), 3.2, 1e-9);
}

TEST_F(RecipeStoreTest, aSaveOrDeleteFailingAtAnyStatementLeavesEveryTableAsItWas) {
    // Returns the document after its save, because a further save or delete needs the state it has
    // then.
    const auto reset = [&] {
        SetUp();
        RecipeDocument stored = typedRecipe();
        saveRecipe(db(), stored);
        return stored;
    };
    // Adds an input and renames the recipe, so the save under test has both a row change and a key
    // change to carry out.
    const auto changedFrom = [](const RecipeDocument& stored) {
        RecipeDocument changed = stored;
        changed.inputs.push_back({{"MALZEME_KODU", "H3"}, {"BURUTMIKTARI", 1.0}, {"BIRIM_FIYAT", 1.0}});
        changed.header.insert("RECETE_ADI", "YENI AD");
        return changed;
    };
    RecipeDocument stored = reset();
    // A dry run: with 0 no statement fails, and the count read afterwards bounds the loop below.
    // It is set after reset() so that the statements of the setup stay out of the count.
    db().failStatementAt(0);
    RecipeDocument probe = changedFrom(stored);
    saveRecipe(db(), probe);
    const int saveStatements = db().statementCount();
    stored = reset();
    db().failStatementAt(0);
    ASSERT_TRUE(deleteRecipe(db(), stored));
    const int deleteStatements = db().statementCount();
    // Keeps the loops from passing with hardly anything tried.
    ASSERT_GT(saveStatements, 10);
    ASSERT_GT(deleteStatements, 5);
    stored = reset();
    const auto before = everyRow();
    for (int failing = 1; failing <= saveStatements; ++failing) {
        // A new copy for each round, since a failed save may already have touched the document it
        // was given.
        RecipeDocument attempt = changedFrom(stored);
        db().failStatementAt(failing);
        EXPECT_ANY_THROW(saveRecipe(db(), attempt)) << failing;
        // Switched off before the snapshot, which runs queries on the same database.
        db().failStatementAt(0);
        EXPECT_EQ(everyRow(), before) << failing;
    }
    for (int failing = 1; failing <= deleteStatements; ++failing) {
        db().failStatementAt(failing);
        EXPECT_ANY_THROW(deleteRecipe(db(), stored)) << failing;
        db().failStatementAt(0);
        EXPECT_EQ(everyRow(), before) << failing;
    }
}

TEST_F(RecipeStoreTest, theRecipeAndOrderTemplatesPrintTheHeaderAndEveryInputRow) {
    const zitra::production::test::DeliveredTemplates templates{"WRAPOR/uretimrecetesi.prt",
                                                                "WRAPOR/uretimemri.prt"};
    const RecipeDocument recipe = typedRecipe();
    for (const bool order : {false, true}) {
        SCOPED_TRACE(order ? "order" : "recipe");
        zitra::report::Report report;
        ASSERT_TRUE(report.load(recipeTemplateFile(order)));
        const zitra::report::DataSources data = recipeDatasets(recipe);
        // One dataset row for each input; the same datasets serve the recipe and the order
        // template.
        ASSERT_EQ(data.find(s("recetegirdiler"))->rowCount(), 2);
        for (const QString& name : data.names()) report.setDataset(name, *data.find(name));
        EXPECT_TRUE(report.prepare());
        EXPECT_TRUE(report.missingNames().isEmpty()) << report.missingNames().join(", ").toStdString();
        EXPECT_EQ(report.prepared().pages.size(), 1u);
    }
    // A recipe without inputs still prints its header.
    RecipeDocument bare = recipe;
    // The header keeps the totals worked out before, as nothing is recalculated here.
    bare.inputs.clear();
    zitra::report::Report report;
    ASSERT_TRUE(report.load(recipeTemplateFile(false)));
    const zitra::report::DataSources data = recipeDatasets(bare);
    for (const QString& name : data.names()) report.setDataset(name, *data.find(name));
    EXPECT_TRUE(report.prepare());
    EXPECT_TRUE(report.missingNames().isEmpty());
}

}  // namespace
