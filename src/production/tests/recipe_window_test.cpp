// The recipe and order windows driven headless as a user does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "db/change_counter.h"
#include "db/row_values.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/tests/documents_test_support.h"
#include "production/hand_over.h"
#include "production/order_store.h"
#include "production/production_browsers.h"
#include "production/recipe_recalc.h"
#include "production/recipe_store.h"
#include "production/recipe_window.h"
#include "production/tests/production_test_tables.h"
#include "session/open_requests.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

using namespace zitra::production;
using namespace zitra::testing;
using zitra::session::Answer;
using zitra::session::UGIsEmri_;
using zitra::text::s;

namespace {

QString company() {
    return QString::fromLatin1(kCompany);
}

// The recipe of 1 KG: inputs 1.2 at 1.5 and 0.5 at 2 and a fixed cost item of 0.4.
void storeRecipe() {
    RecipeDocument recipe = newRecipe(company());
    recipe.header.insert("RECETE_KODU", "100");
    recipe.header.insert("RECETE_ADI", "PORTAKAL KOLI");
    recipe.header.insert("MALZEME_KODU", "M1");
    recipe.header.insert("MALZEME_ADI", s("PORTAKAL 1 KG"));
    recipe.header.insert("ALISFIYATI", 2.0);
    recipe.header.insert("SATISFIYATI", 5.0);
    recipe.mainProduct = {{"CIKTITURU", kMainProductKind},
                          {"MALZEME_KODU", "M1"},
                          {"MALZEME_ADI", "PORTAKAL"},
                          {"BIRIM", "KG"},
                          {"MIKTAR", 1.0}};
    recipe.inputs = {
        {{"MALZEME_KODU", "H1"}, {"MALZEME_ADI", "KOLI"}, {"BURUTMIKTARI", 1.2}, {"BIRIM_FIYAT", 1.5}},
        {{"MALZEME_KODU", "H2"},
         {"MALZEME_ADI", "ETIKET"},
         {"BURUTMIKTARI", 0.5},
         {"BIRIM_FIYAT", 2.0},
         {"DEPO_KODU", 1.0}}};
    recipe.costItems.resize(1);
    takeCostItem(recipe.costItems[0], {7, s("ENERJİ"), 0, 0.4, "KW", s("Sabit")});
    recalculate(recipe, CostBasis::Recipe);
    saveRecipe(testDatabase(), recipe);
}

struct WindowRun {
    WindowRun() {
        zitra::production::test::clearRecipesAndOrders();
        zitra::documents::test::clearDocuments();
        clearTables({"ambar"});
        zitra::documents::test::insertCard("M1", "PORTAKAL", {{"BIRIM", "KG"}, {"ALISFIYAT", 1.0}});
        zitra::documents::test::insertCard("H1", "KOLI", {{"BIRIM", "ADET"}, {"SFIYAT1", 9.0}});
        zitra::documents::test::insertCard("H2", "ETIKET", {{"BIRIM", "ADET"}, {"SFIYAT1", 9.0}});
        testDatabase().exec("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ')", {company()});
        run.logInAdministrator();
        registerRecipeWindows(run.context.forms());
    }
    // The slips a start opened go with the run whose context they hold.
    ~WindowRun() { deleteOwnerlessWindows(); }
    QWidget* open(const char* className, const UGIsEmri_& request) {
        window = showRegistered(run.context, QString::fromLatin1(className), std::any(request));
        return window;
    }
    QLineEdit* field(const char* name) const { return widget<QLineEdit>(window, QString::fromLatin1(name)); }
    QTableView* grid(const char* name) const { return widget<QTableView>(window, QString::fromLatin1(name)); }
    QString totals() const { return widget<QLabel>(window, s("toplamlar"))->text(); }
    QVariantMap orderHeader() const {
        const auto rows = testDatabase().rows(s("SELECT * FROM `isemri_uretimrecetesiana`"));
        return rows.empty() ? QVariantMap{} : rows.front();
    }
    std::vector<QVariantMap> orderInputs() const {
        return testDatabase().rows(s("SELECT * FROM `isemri_uretimrecetesi_girdi_detay` ORDER BY `SIRA`"));
    }

    TestContext run;
    QWidget* window = nullptr;
};

TEST(OrderWindow, aNewOrderScaledByTheMultiplierAndRepricedIsSavedWhole) {
    WindowRun r;
    storeRecipe();
    r.open(kOrderEditorClass, UGIsEmri_{false, {}, s("100"), s("PORTAKAL KOLI")});
    EXPECT_EQ(r.field("PARTINO")->text(), s("1"));
    EXPECT_TRUE(r.totals().contains(s("Toplam: 3,2 "))) << r.totals().toStdString();

    replaceText(r.field("CARPAN"), s("10"));
    pressKey(r.field("CARPAN"), Qt::Key_Return);
    EXPECT_TRUE(r.totals().contains(s("Toplam: 32 "))) << r.totals().toStdString();
    typeIntoCell(r.grid("girdiler"), 0, 7, s("2"));
    EXPECT_TRUE(r.totals().contains(s("Toplam: 38 "))) << r.totals().toStdString();
    // Nothing is written before "Kaydet".
    EXPECT_NEAR(zitra::db::number(r.orderHeader(), "TOPLAM"), 3.2, 1e-9);

    click(r.window, s("Kaydet"));
    const QVariantMap header = r.orderHeader();
    EXPECT_NEAR(zitra::db::number(header, "TOPLAM"), 38, 1e-9);
    EXPECT_NEAR(zitra::db::number(header, "CARPAN"), 10, 1e-9);
    const auto inputs = r.orderInputs();
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_NEAR(zitra::db::number(inputs[0], "BURUTMIKTARI"), 12, 1e-9);
    EXPECT_NEAR(zitra::db::number(inputs[0], "TUTAR"), 24, 1e-9);
    EXPECT_NEAR(zitra::db::number(inputs[1], "BURUTMIKTARI"), 5, 1e-9);
}

TEST(OrderWindow, aMultiplierThatIsNoWholeNumberIsRefusedAndChangesNothing) {
    WindowRun r;
    storeRecipe();
    r.open(kOrderEditorClass, UGIsEmri_{false, {}, s("100"), s("PORTAKAL KOLI")});
    replaceText(r.field("CARPAN"), s("2,5"));
    pressKey(r.field("CARPAN"), Qt::Key_Return);
    ASSERT_FALSE(r.run.prompter.messages().isEmpty());
    EXPECT_TRUE(r.totals().contains(s("Toplam: 3,2 "))) << r.totals().toStdString();
}

TEST(OrderWindow, closingWithChangesAsksAndNoStoresNothing) {
    WindowRun r;
    storeRecipe();
    r.open(kOrderEditorClass, UGIsEmri_{false, {}, s("100"), s("PORTAKAL KOLI")});
    typeIntoCell(r.grid("girdiler"), 0, 7, s("2"));
    r.run.prompter.expectQuestion(s("KAYDETMEK"), Answer::No);
    r.window->close();
    EXPECT_FALSE(r.window->isVisible());
    EXPECT_NEAR(zitra::db::number(r.orderInputs()[0], "BIRIM_FIYAT"), 1.5, 1e-9);
}

// The production slip windows standing open.
QList<zitra::documents::DocumentEditorForm*> openSlips() {
    QList<zitra::documents::DocumentEditorForm*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* slip = dynamic_cast<zitra::documents::DocumentEditorForm*>(w); slip && slip->isVisible())
            found.append(slip);
    return found;
}

TEST(OrderWindow, startMarksTheOrderFinishedOpensItsReceiptAndASecondWindowsStartIsRefused) {
    WindowRun r;
    storeRecipe();
    r.open(kOrderEditorClass, UGIsEmri_{false, {}, s("100"), s("PORTAKAL KOLI")});
    QWidget* first = r.window;
    // A second window on the same order, opened before the start.
    r.open(kOrderEditorClass, UGIsEmri_{true, s("1"), s("100"), s("PORTAKAL KOLI")});
    QWidget* second = r.window;
    r.window = first;
    replaceText(r.field("TESLIM_TARIHI"), s("20.12.2026"));
    click(first, s("UretimiBaslat"));
    EXPECT_EQ(r.orderHeader().value("DURUM").toString(), QString::fromUtf8(kFinished));
    EXPECT_EQ(r.field("DURUM")->text(), QString::fromUtf8(kFinished));
    auto slips = openSlips();
    ASSERT_EQ(slips.size(), 1);
    EXPECT_EQ(slips.front()->editor().header().num("FISTUR"), kProductionReceipt);
    ASSERT_EQ(slips.front()->editor().lines().size(), 1u);
    EXPECT_NEAR(slips.front()->editor().lines().front().num("MIKTAR"), 1, 1e-9);

    // The receipt closed with its save: the consumption of the inputs opens next.
    r.run.prompter.expectQuestion(s("KAYDETMEK"), Answer::Yes);
    slips.front()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(testDatabase()
                  .scalar(s("SELECT COUNT(*) FROM `stkdet` WHERE `FISTUR` = 232 AND `MALKODU` = 'M1'"))
                  .toInt(),
              1);
    EXPECT_NEAR(
        testDatabase()
            .scalar(s("SELECT `GIRMIK` FROM `stok` WHERE `SIRKOD` = ? AND `KODU` = 'M1'"), {company()})
            .toDouble(),
        1, 1e-9);
    slips = openSlips();
    ASSERT_EQ(slips.size(), 1);
    EXPECT_EQ(slips.front()->editor().header().num("FISTUR"), kConsumption);
    EXPECT_EQ(slips.front()->editor().lines().size(), 2u);

    r.window = second;
    replaceText(r.field("TESLIM_TARIHI"), s("20.12.2026"));
    click(second, s("UretimiBaslat"));
    ASSERT_FALSE(r.run.prompter.messages().isEmpty());
    EXPECT_EQ(r.run.prompter.messages().last().text, finishedOrderMessage());
    EXPECT_EQ(openSlips().size(), 1);
    for (auto* slip : openSlips()) slip->hide();
}

TEST(OrderWindow, aWindowLeftOpenWhileAnotherSavedTheOrderIsRefusedAndKeepsWhatWasTyped) {
    WindowRun r;
    storeRecipe();
    r.open(kOrderEditorClass, UGIsEmri_{false, {}, s("100"), s("PORTAKAL KOLI")});
    QWidget* first = r.window;
    r.open(kOrderEditorClass, UGIsEmri_{true, s("1"), s("100"), s("PORTAKAL KOLI")});
    QWidget* second = r.window;
    r.window = first;
    replaceText(r.field("ACIKLAMA"), s("İLK"));
    click(first, s("Kaydet"));
    r.window = second;
    replaceText(r.field("ACIKLAMA"), s("İKİNCİ"));
    click(second, s("Kaydet"));
    ASSERT_FALSE(r.run.prompter.messages().isEmpty());
    EXPECT_EQ(r.run.prompter.messages().last().text, zitra::db::staleWindowMessage());
    EXPECT_EQ(r.orderHeader().value("ACIKLAMA").toString(), s("İLK"));
    EXPECT_EQ(r.field("ACIKLAMA")->text(), s("İKİNCİ"));
    second->hide();
    first->hide();
}

TEST(RecipeWindow, silRemovesTheStoredRecipeWithItsRows) {
    WindowRun r;
    storeRecipe();
    r.open(kRecipeEditorClass, UGIsEmri_{true, {}, s("100"), s("PORTAKAL KOLI")});
    EXPECT_EQ(r.field("MALZEME_KODU")->text(), s("M1"));
    EXPECT_EQ(shownRowCount(r.grid("girdiler")), 2);
    r.run.prompter.expectQuestion(s("Kaydı Silmek"), Answer::Yes);
    click(r.window, s("Sil"));
    EXPECT_EQ(testDatabase().scalar(s("SELECT COUNT(*) FROM `uretimrecetesiana`")).toInt(), 0);
    EXPECT_EQ(testDatabase().scalar(s("SELECT COUNT(*) FROM `uretimrecetesi_girdi_detay`")).toInt(), 0);
    EXPECT_FALSE(r.window->isVisible());
}

TEST(RecipeWindow, aNewRecipeClosedWithoutKaydetAndAnsweredNoStoresNoRow) {
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        WindowRun r;
        r.open(kRecipeEditorClass, UGIsEmri_{});
        replaceText(r.field("RECETE_KODU"), s("200"));
        replaceText(r.field("RECETE_ADI"), s("LİMON FİLE"));
        replaceText(r.field("MALZEME_KODU"), s("M2"));
        r.run.prompter.expectQuestion(s("KAYDETMEK"), answer);
        r.window->close();
        const int stored =
            testDatabase()
                .scalar(s("SELECT COUNT(*) FROM `uretimrecetesiana` WHERE `RECETE_KODU` = '200'"))
                .toInt();
        EXPECT_EQ(stored, answer == Answer::Yes ? 1 : 0);
    }
}

}  // namespace
