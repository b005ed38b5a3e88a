// The recipe and order windows driven headless as a user does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "card_form/invalid_number.h"
#include "db/change_counter.h"
#include "db/row_values.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "production/hand_over.h"
#include "production/order_store.h"
#include "production/production_browsers.h"
#include "production/production_slip.h"
#include "production/recipe_recalc.h"
#include "production/recipe_rows.h"
#include "production/recipe_store.h"
#include "production/recipe_window.h"
#include "production/tests/member_test_support.h"
#include "production/tests/production_test_tables.h"
#include "session/open_requests.h"
#include "session/picker_records.h"
#include "testing/refused_cell.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

using namespace zitra::production;
using namespace zitra::production::test;
using namespace zitra::testing;
using zitra::session::Answer;
using zitra::session::UGIsEmri_;
using zitra::text::s;

using zitra::documents::test::company;

namespace {

// The recipe of 1 KG: inputs 1.2 at 1.5 and 0.5 at 2 and a fixed cost item of 0.4.
void storeWindowRecipe() {
    storeOrangeRecipe();
}

// What one window test stands on: emptied tables, a few cards, a logged-in administrator and the
// registered windows. The member `window` is the one the helpers act on: field() and grid() search
// in it, open() and use() change it. A test with two windows has to call use() before typing, or
// the text goes into the one opened last.
struct WindowRun {
    WindowRun() {
        // The tables are emptied at construction, so a test that makes a new WindowRun in each
        // round of a loop starts each round from the same store.
        zitra::production::test::clearRecipesAndOrders();
        zitra::documents::test::clearDocuments();
        clearTables({"ambar"});
        zitra::documents::test::insertCard("M1", "PORTAKAL", {{"BIRIM", "KG"}, {"ALISFIYAT", 1.0}});
        // The cards of H1 and H2 list a sale price of 9 while the recipe has 1.5 and 2, so a price
        // wrongly taken from there would show in the total.
        zitra::documents::test::insertCard("H1", "KOLI", {{"BIRIM", "ADET"}, {"SFIYAT1", 9.0}});
        zitra::documents::test::insertCard("H2", "ETIKET", {{"BIRIM", "ADET"}, {"SFIYAT1", 9.0}});
        testDatabase().exec("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ')", {company()});
        run.logInAdministrator();
        // Has to happen before open(), which asks for a window by its registered class name.
        registerRecipeWindows(run.context.forms());
        registerProductionSlips(run.context.forms());
    }
    // The slips a start opened go with the run whose context they hold.
    ~WindowRun() { deleteOwnerlessWindows(); }
    QWidget* open(const char* className, const UGIsEmri_& request) {
        // Stays null when no window came up; the activation is then left out and the caller gets
        // the null to check.
        window = showRegistered(run.context, QString::fromLatin1(className), std::any(request));
        // The user works in the window in front.
        if (window) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        return window;
    }
    // The stored recipe in its editor, or a new order of it.
    QWidget* openStoredRecipe(bool order) {
        // The flag and the number in the request choose what opens. For an order, false without a
        // number makes a new one from the recipe and true with a number opens the stored one; for
        // a recipe, true opens the stored one and an empty request a new one.
        storeWindowRecipe();
        if (order)
            return open(kOrderEditorClass, UGIsEmri_{false, {}, s("100"), s("PORTAKAL KOLI")});
        return open(kRecipeEditorClass, UGIsEmri_{true, {}, s("100"), s("PORTAKAL KOLI")});
    }
    // Two windows on one new order; the first saved "İLK" as its description, the second in front since.
    std::pair<QWidget*, QWidget*> twoWindowsAfterTheFirstSaved() {
        // The caller must have stored the recipe. The new order gets number 1 in the emptied store
        // and is stored as soon as its window opens, so the second window can open it before the
        // first one saves.
        open(kOrderEditorClass, UGIsEmri_{false, {}, s("100"), s("PORTAKAL KOLI")});
        QWidget* first = window;
        open(kOrderEditorClass, UGIsEmri_{true, s("1"), s("100"), s("PORTAKAL KOLI")});
        QWidget* second = window;
        use(first);
        replaceText(field("ACIKLAMA"), s("İLK"));
        click(first, s("Kaydet"));
        // From here on the helpers act on the second window, whose copy of the order is older than
        // the stored one.
        use(second);
        return {first, second};
    }
    // The user turns to one of the windows open: it comes to the front.
    void use(QWidget* shown) {
        window = shown;
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    QLineEdit* field(const char* name) const { return widget<QLineEdit>(window, QString::fromLatin1(name)); }
    // "Yeni Reçete": a new recipe's window with its code, name and main material code typed.
    void openNewRecipe(const char* code, const char* name, const char* material) {
        open(kRecipeEditorClass, UGIsEmri_{});
        replaceText(field("RECETE_KODU"), s(code));
        replaceText(field("RECETE_ADI"), s(name));
        replaceText(field("MALZEME_KODU"), s(material));
    }
    // Queues the row the stock list hands back, so it has to be called before the F11 that opens
    // the list.
    void stockPick(const QVariantMap& row) { run.pickers.expectPick(s("Tstoklist"), row); }
    // F11 on the cost items picks the fixed cost item 7 "ENERJİ" of 0.4.
    void pickEnergyCostItem() {
        // The price is 0 and the fixed value 0.4, so the 0.4 this item adds to a total can come
        // only from SABIT_DEGER.
        run.pickers.expectPick(s("TMasrafEklemeEkrani"), QVariantMap{{"MASRAF_KODU", 7.0},
                                                                     {"MASRAF_ADI", s("ENERJİ")},
                                                                     {"BIRIM", "KW"},
                                                                     {"FIYAT", 0.0},
                                                                     {"SABIT_DEGER", 0.4},
                                                                     {"HesapTipi", s("Sabit")}});
        pressKey(grid("masraflar"), Qt::Key_F11);
    }
    QTableView* grid(const char* name) const { return widget<QTableView>(window, QString::fromLatin1(name)); }
    // The total cost the footer shows.
    QString total() const { return field("TOPLAM")->text(); }
    QVariantMap orderHeader() const {
        // Gives the first header found, which is enough while a test makes a single order, and an
        // empty map when there is none.
        const auto rows = testDatabase().rows(s("SELECT * FROM `isemri_uretimrecetesiana`"));
        return rows.empty() ? QVariantMap{} : rows.front();
    }
    std::vector<QVariantMap> orderInputs() const {
        // Sorted by line number, so index 0 is the input H1 and index 1 is H2 as the recipe lists
        // them.
        return testDatabase().rows(s("SELECT * FROM `isemri_uretimrecetesi_girdi_detay` ORDER BY `SIRA`"));
    }

    TestContext run;
    QWidget* window = nullptr;
};

// "Önceki Maliyet" takes a figure as every figure field does, with either decimal mark and the grouping dots
// the screens show, and the save stores it as typed.
TEST(RecipeWindow, thePreviousCostTakesAFigureAsTheScreensShowIt) {
    // The dot is read both ways: as the decimal mark in "32.5" and as grouping in "1.250,5", where
    // the comma marks the decimals.
    const struct {
        const char* typed;
        double stored;
    } cases[] = {{"32,5", 32.5}, {"32.5", 32.5}, {"1.250,5", 1250.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        WindowRun r;
        ASSERT_NE(r.openStoredRecipe(false), nullptr);
        replaceText(r.field("ALISFIYATI"), s(c.typed));
        // Tab leaves the field, so the figure is finished as by a user before the click saves it.
        pressKey(r.field("ALISFIYATI"), Qt::Key_Tab);
        click(r.window, s("Kaydet"));
        EXPECT_DOUBLE_EQ(testDatabase().scalar(s("SELECT ALISFIYATI FROM uretimrecetesiana")).toDouble(),
                         c.stored)
            << r.run.prompter.messageTexts().join('|').toStdString();
    }
}

TEST(OrderWindow, aNewOrderScaledByTheMultiplierAndRepricedIsSavedWhole) {
    WindowRun r;
    storeWindowRecipe();
    r.open(kOrderEditorClass, UGIsEmri_{false, {}, s("100"), s("PORTAKAL KOLI")});
    // The first order in an emptied store gets lot number 1 and starts with the recipe's own
    // total.
    EXPECT_EQ(r.field("PARTINO")->text(), s("1"));
    EXPECT_EQ(r.total(), s("3,200"));

    replaceText(r.field("CARPAN"), s("10"));
    // Enter applies the multiplier, to the quantities and to the fixed cost item alike: 12 x 1.5 +
    // 5 x 2 + 4 = 32.
    pressKey(r.field("CARPAN"), Qt::Key_Return);
    EXPECT_EQ(r.total(), s("32,000"));
    // Column 7 is the unit price. The first input now costs 12 x 2 = 24, and 24 + 10 + 4 = 38.
    typeIntoCell(r.grid("girdiler"), 0, 7, s("2"));
    EXPECT_EQ(r.total(), s("38,000"));
    // Nothing is written before "Kaydet".
    EXPECT_NEAR(zitra::db::number(r.orderHeader(), "TOPLAM"), 3.2, 1e-9);

    click(r.window, s("Kaydet"));
    const QVariantMap header = r.orderHeader();
    EXPECT_NEAR(zitra::db::number(header, "TOPLAM"), 38, 1e-9);
    EXPECT_NEAR(zitra::db::number(header, "CARPAN"), 10, 1e-9);
    const auto inputs = r.orderInputs();
    ASSERT_EQ(inputs.size(), 2u);
    // The scaled quantity is what gets stored: 1.2 x 10 = 12, with an amount of 12 x 2 = 24.
    EXPECT_NEAR(zitra::db::number(inputs[0], "BURUTMIKTARI"), 12, 1e-9);
    EXPECT_NEAR(zitra::db::number(inputs[0], "TUTAR"), 24, 1e-9);
    EXPECT_NEAR(zitra::db::number(inputs[1], "BURUTMIKTARI"), 5, 1e-9);
}

TEST(OrderWindow, aMultiplierThatIsNoWholeNumberIsRefusedAndChangesNothing) {
    WindowRun r;
    storeWindowRecipe();
    r.open(kOrderEditorClass, UGIsEmri_{false, {}, s("100"), s("PORTAKAL KOLI")});
    replaceText(r.field("CARPAN"), s("2,5"));
    pressKey(r.field("CARPAN"), Qt::Key_Return);
    ASSERT_FALSE(r.run.prompter.messages().isEmpty());
    // Taken as 2.5, the multiplier would have made the total 8; cut to 2, it would have made it
    // 6.4.
    EXPECT_EQ(r.total(), s("3,200"));
}

TEST(OrderWindow, closingWithChangesAsksAndNoStoresNothing) {
    WindowRun r;
    storeWindowRecipe();
    r.open(kOrderEditorClass, UGIsEmri_{false, {}, s("100"), s("PORTAKAL KOLI")});
    typeIntoCell(r.grid("girdiler"), 0, 7, s("2"));
    // The answer is queued first, because close() asks before it returns.
    r.run.prompter.expectQuestion(s("KAYDETMEK"), Answer::No);
    r.window->close();
    EXPECT_FALSE(r.window->isVisible());
    // The price typed was 2; the stored 1.5 is the one the order was opened with.
    EXPECT_NEAR(zitra::db::number(r.orderInputs()[0], "BIRIM_FIYAT"), 1.5, 1e-9);
}

// The production slip windows standing open (the order windows are of the same family).
QList<zitra::documents::DocumentEditorForm*> openSlips() {
    // Goes through the application's top-level windows, since a start opens the slips without
    // handing them to the test. Hidden ones are skipped, so a slip that was closed but not yet
    // deleted does not count, and the order window is told apart by its object name because it
    // passes the same cast.
    QList<zitra::documents::DocumentEditorForm*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* slip = dynamic_cast<zitra::documents::DocumentEditorForm*>(w);
            slip && slip->isVisible() && slip->objectName() != QLatin1String(kOrderEditorClass))
            found.append(slip);
    return found;
}

// The closing of one slip drives the next step: the receipt leads to the consumption, and the
// consumption to the finished order. The state is checked both in the stored header and in the
// window that made the start, as the two have to move together.
TEST(OrderWindow, startMarksTheOrderStartedOpensItsSlipsAndFinishesItAfterTheLastOneClosed) {
    WindowRun r;
    storeWindowRecipe();
    r.open(kOrderEditorClass, UGIsEmri_{false, {}, s("100"), s("PORTAKAL KOLI")});
    QWidget* first = r.window;
    // A second window on the same order, opened before the start.
    r.open(kOrderEditorClass, UGIsEmri_{true, s("1"), s("100"), s("PORTAKAL KOLI")});
    QWidget* second = r.window;
    r.use(first);
    replaceText(r.field("TESLIM_TARIHI"), s("20.12.2026"));
    click(first, s("UretimiBaslat"));
    EXPECT_EQ(r.orderHeader().value("DURUM").toString(), QString::fromUtf8(kStarted));
    EXPECT_EQ(r.field("DURUM")->text(), QString::fromUtf8(kStarted));
    auto slips = openSlips();
    ASSERT_EQ(slips.size(), 1);
    EXPECT_EQ(slips.front()->editor().header().num("FISTUR"), kProductionReceipt);
    ASSERT_EQ(slips.front()->editor().lines().size(), 1u);
    // The multiplier was not touched, so the receipt brings in the recipe's single unit of M1.
    EXPECT_NEAR(slips.front()->editor().lines().front().num("MIKTAR"), 1, 1e-9);

    // The receipt closed with its save: the consumption of the inputs opens next.
    r.run.prompter.expectQuestion(s("KAYDETMEK"), Answer::Yes);
    slips.front()->close();
    // A widget given to deleteLater() goes away only when its deferred delete event is handled.
    // The test handles these events by hand and looks for the next slip only afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(testDatabase()
                  .scalar(s("SELECT COUNT(*) FROM `stkdet` WHERE `FISTUR` = 232 AND `MALKODU` = 'M1'"))
                  .toInt(),
              1);
    // The saved receipt also has to reach the stock card: one unit of M1 came in.
    EXPECT_NEAR(
        testDatabase()
            .scalar(s("SELECT `GIRMIK` FROM `stok` WHERE `SIRKOD` = ? AND `KODU` = 'M1'"), {company()})
            .toDouble(),
        1, 1e-9);
    slips = openSlips();
    ASSERT_EQ(slips.size(), 1);
    EXPECT_EQ(slips.front()->editor().header().num("FISTUR"), kConsumption);
    // One line for each input of the order, H1 and H2.
    EXPECT_EQ(slips.front()->editor().lines().size(), 2u);
    // The consumption closed unsaved ends the sequence too: the order is finished.
    r.run.prompter.expectQuestion(s("KAYDETMEK"), Answer::No);
    slips.front()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(openSlips().isEmpty());
    EXPECT_EQ(r.orderHeader().value("DURUM").toString(), QString::fromUtf8(kFinished));
    EXPECT_EQ(r.field("DURUM")->text(), QString::fromUtf8(kFinished));

    r.use(second);
    replaceText(r.field("TESLIM_TARIHI"), s("20.12.2026"));
    // This window was opened before the start and is used again only now. Its click must still end
    // in the message for a finished order, and must not open a second set of slips.
    click(second, s("UretimiBaslat"));
    ASSERT_FALSE(r.run.prompter.messages().isEmpty());
    EXPECT_EQ(r.run.prompter.messages().last().text, finishedOrderMessage());
    EXPECT_TRUE(openSlips().isEmpty());
}

TEST(OrderWindow, cikisOfEachSlipSavesItWithoutAQuestionAndTheNextOneOpens) {
    WindowRun r;
    storeWindowRecipe();
    r.open(kOrderEditorClass, UGIsEmri_{false, {}, s("100"), s("PORTAKAL KOLI")});
    replaceText(r.field("TESLIM_TARIHI"), s("20.12.2026"));
    click(r.window, s("UretimiBaslat"));
    auto slips = openSlips();
    ASSERT_EQ(slips.size(), 1);
    // No question is scripted: "Çıkış" asks none.
    click(slips.front(), s("leave"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(r.run.prompter.questions().isEmpty());
    EXPECT_EQ(testDatabase().scalar(s("SELECT COUNT(*) FROM `stkdet` WHERE `FISTUR` = 232")).toInt(), 1);
    // The stock moves by one unit as it does when the closing question is answered with yes.
    EXPECT_NEAR(
        testDatabase()
            .scalar(s("SELECT `GIRMIK` FROM `stok` WHERE `SIRKOD` = ? AND `KODU` = 'M1'"), {company()})
            .toDouble(),
        1, 1e-9);
    // The save started no blank slip: the receipt's header is the only one of its type.
    EXPECT_EQ(testDatabase().scalar(s("SELECT COUNT(*) FROM `stkfis` WHERE `FISTUR` = 232")).toInt(), 1);

    slips = openSlips();
    ASSERT_EQ(slips.size(), 1);
    EXPECT_EQ(slips.front()->editor().header().num("FISTUR"), kConsumption);
    click(slips.front(), s("leave"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(r.run.prompter.questions().isEmpty());
    // One consumption row for each of the two inputs; the receipt above has a single row for the
    // main product.
    EXPECT_EQ(testDatabase().scalar(s("SELECT COUNT(*) FROM `stkdet` WHERE `FISTUR` = 226")).toInt(), 2);
    for (auto* slip : openSlips()) slip->hide();
}

// "Üretimi Başlat " saves first: a save refused (another window saved the order meanwhile) starts nothing.
TEST(OrderWindow, aStartWhoseSaveIsRefusedLeavesTheOrderUnstartedAndOpensNoSlip) {
    WindowRun r;
    storeWindowRecipe();
    // The second window is in front and holds the order as it was before the first one saved.
    const auto [first, second] = r.twoWindowsAfterTheFirstSaved();
    replaceText(r.field("TESLIM_TARIHI"), s("20.12.2026"));
    click(second, s("UretimiBaslat"));
    ASSERT_FALSE(r.run.prompter.messages().isEmpty());
    // The message is the one for a window overtaken by another save, so the start got no further
    // than its own save.
    EXPECT_EQ(r.run.prompter.messages().last().text, zitra::db::staleWindowMessage());
    EXPECT_NE(r.orderHeader().value("DURUM").toString(), QString::fromUtf8(kFinished));
    EXPECT_NE(r.field("DURUM")->text(), QString::fromUtf8(kFinished));
    EXPECT_TRUE(openSlips().isEmpty());
    // Hidden, not closed: the window holds a typed date that was not saved, and closing with
    // changes asks a question for which no answer is queued.
    second->hide();
    first->hide();
}

// Enter in "Malzeme Kodu": a code of a stock card becomes the main product (the cursor goes on to the
// inputs); a code of no card is refused and the field shows the main product's code again.
TEST(RecipeWindow, aMainMaterialTypedWithEnterIsLookedUpOrRefusedKeepingTheProduct) {
    // The refused code shows an empty field because a new recipe has no main product whose code
    // could come back.
    const struct {
        const char* typed;
        const char* shown;
        const char* mainRow;
        bool refused;
    } cases[] = {{"M1", "M1", "M1", false}, {"YOK", "", "", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        WindowRun r;
        r.open(kRecipeEditorClass, UGIsEmri_{});
        replaceText(r.field("MALZEME_KODU"), s(c.typed));
        pressKey(r.field("MALZEME_KODU"), Qt::Key_Return);
        EXPECT_EQ(r.field("MALZEME_KODU")->text(), s(c.shown));
        if (c.refused) {
            ASSERT_FALSE(r.run.prompter.messages().isEmpty());
            EXPECT_EQ(r.run.prompter.messages().last().text, s("Malzeme Kaydı Bulunmadı!"));
            EXPECT_EQ(shownRowCount(r.grid("mamul")), 0);
            // After a refusal the cursor stays in the field, so the user can type another code at
            // once.
            EXPECT_TRUE(r.field("MALZEME_KODU")->hasFocus());
        } else {
            EXPECT_TRUE(r.run.prompter.messages().isEmpty());
            ASSERT_EQ(shownRowCount(r.grid("mamul")), 1);
            EXPECT_EQ(shownText(r.grid("mamul"), 0, 1), s(c.mainRow));
            // Only the code was typed; the name comes from the stock card.
            EXPECT_EQ(shownText(r.grid("mamul"), 0, 2), s("PORTAKAL"));
            EXPECT_TRUE(r.grid("girdiler")->hasFocus());
        }
        r.window->hide();
    }
}

// "Kaydet" stores the recipe and closes its window; opened again, changed and saved, the change goes onto the
// same recipe, no second one and no refusal of its code and name.
TEST(RecipeWindow, kaydetClosesTheWindowAndTheRecipeOpenedAgainIsUpdatedInPlace) {
    WindowRun r;
    r.openNewRecipe("400", "GREYFURT KOLI", "M1");
    // A QPointer turns null when its widget is deleted. A saved window may be hidden or already
    // gone by the time of the check, and a plain pointer could not tell the two apart.
    const QPointer<QWidget> first = r.window;
    click(r.window, s("Kaydet"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!first || !first->isVisible());
    // The request carries the code and name under which the first save stored the recipe.
    r.open(kRecipeEditorClass, UGIsEmri_{true, {}, s("400"), s("GREYFURT KOLI")});
    ASSERT_NE(r.window, nullptr);
    replaceText(r.field("ACIKLAMA"), s("İKİNCİ"));
    const QPointer<QWidget> second = r.window;
    click(r.window, s("Kaydet"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(r.run.prompter.messages().isEmpty())
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    EXPECT_TRUE(r.run.prompter.questions().isEmpty());
    EXPECT_TRUE(!second || !second->isVisible());
    const auto headers = testDatabase().rows(s("SELECT * FROM `uretimrecetesiana`"));
    // A second header would mean that the changed recipe was stored as a new one.
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers[0].value("RECETE_KODU").toString(), s("400"));
    EXPECT_EQ(headers[0].value("ACIKLAMA").toString(), s("İKİNCİ"));
}

// A save the recipe refuses keeps its window with what was typed.
TEST(RecipeWindow, aRefusedKaydetKeepsTheWindowOpen) {
    WindowRun r;
    r.open(kRecipeEditorClass, UGIsEmri_{});
    // Code and name are typed but no main material, which is what the save refuses.
    replaceText(r.field("RECETE_KODU"), s("500"));
    replaceText(r.field("RECETE_ADI"), s("AYVA KOLI"));
    click(r.window, s("Kaydet"));
    ASSERT_FALSE(r.run.prompter.messages().isEmpty());
    EXPECT_EQ(r.run.prompter.messages().last().text, s("Üretim Reçetesi için Bir Malzeme Belirtmelisiniz"));
    EXPECT_TRUE(r.window->isVisible());
    EXPECT_EQ(r.field("RECETE_KODU")->text(), s("500"));
    EXPECT_EQ(r.field("RECETE_ADI")->text(), s("AYVA KOLI"));
    EXPECT_EQ(testDatabase().scalar(s("SELECT COUNT(*) FROM `uretimrecetesiana`")).toInt(), 0);
    // The refused recipe still counts as changed, so closing its window asks; the answer no lets
    // it go without a row.
    r.run.prompter.expectQuestion(s("KAYDETMEK"), Answer::No);
    r.window->close();
}

TEST(RecipeWindow, silOnARecipeNeverStoredSaysThereIsNothingOnScreenToDelete) {
    WindowRun r;
    r.open(kRecipeEditorClass, UGIsEmri_{});
    replaceText(r.field("RECETE_KODU"), s("200"));
    click(r.window, s("Sil"));
    ASSERT_FALSE(r.run.prompter.messages().isEmpty());
    EXPECT_EQ(r.run.prompter.messages().last().text, s("Ekranda Silinecek Bilgi Yok"));
    // The refusal comes before the question whether to delete, so no answer has to be queued.
    EXPECT_TRUE(r.run.prompter.questions().isEmpty());
    EXPECT_TRUE(r.window->isVisible());
    r.window->hide();
}

TEST(OrderWindow, aWindowLeftOpenWhileAnotherSavedTheOrderIsRefusedAndKeepsWhatWasTyped) {
    WindowRun r;
    storeWindowRecipe();
    const auto [first, second] = r.twoWindowsAfterTheFirstSaved();
    // Typed into the field the first window saved as "İLK", so the stored text tells whose save
    // counted.
    replaceText(r.field("ACIKLAMA"), s("İKİNCİ"));
    click(second, s("Kaydet"));
    ASSERT_FALSE(r.run.prompter.messages().isEmpty());
    EXPECT_EQ(r.run.prompter.messages().last().text, zitra::db::staleWindowMessage());
    EXPECT_EQ(r.orderHeader().value("ACIKLAMA").toString(), s("İLK"));
    // The refusal does not load the order again: the user's text stays on screen to be read or
    // copied.
    EXPECT_EQ(r.field("ACIKLAMA")->text(), s("İKİNCİ"));
    second->hide();
    first->hide();
}

TEST(RecipeWindow, silRemovesTheStoredRecipeWithItsRows) {
    WindowRun r;
    storeWindowRecipe();
    r.open(kRecipeEditorClass, UGIsEmri_{true, {}, s("100"), s("PORTAKAL KOLI")});
    EXPECT_EQ(r.field("MALZEME_KODU")->text(), s("M1"));
    EXPECT_EQ(shownRowCount(r.grid("girdiler")), 2);
    // The answer is queued before the click, since the question is asked while the click is
    // handled.
    r.run.prompter.expectQuestion(s("Üretim Reçetesini silmek istediğinizden eminmisiniz ?"), Answer::Yes);
    click(r.window, s("Sil"));
    EXPECT_EQ(testDatabase().scalar(s("SELECT COUNT(*) FROM `uretimrecetesiana`")).toInt(), 0);
    EXPECT_EQ(testDatabase().scalar(s("SELECT COUNT(*) FROM `uretimrecetesi_girdi_detay`")).toInt(), 0);
    // After the delete the window closes by itself, with no question about saving.
    EXPECT_FALSE(r.window->isVisible());
}

TEST(RecipeWindow, aNewRecipeClosedWithoutKaydetAndAnsweredNoStoresNoRow) {
    // Both answers are tried, so that the empty store after a no is known to come from the answer
    // and not from a recipe that could not be saved at all.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        WindowRun r;
        // The run inserts no card M2. The code is typed without Enter and so not looked up, and
        // the save takes it as it stands.
        r.openNewRecipe("200", "LİMON FİLE", "M2");
        r.run.prompter.expectQuestion(s("KAYDETMEK"), answer);
        r.window->close();
        const int stored =
            testDatabase()
                .scalar(s("SELECT COUNT(*) FROM `uretimrecetesiana` WHERE `RECETE_KODU` = '200'"))
                .toInt();
        EXPECT_EQ(stored, answer == Answer::Yes ? 1 : 0);
    }
}

TEST(RecipeWindow, aRecipeBuiltRowByRowWithPicksAndTypedCodesIsPricedAndStored) {
    WindowRun r;
    r.open(kRecipeEditorClass, UGIsEmri_{});
    replaceText(r.field("RECETE_KODU"), s("300"));
    replaceText(r.field("RECETE_ADI"), s("PORTAKAL KOLI"));
    // Carries the main product's prices too; these do not enter the cost of the recipe, which
    // comes from inputs and cost items.
    r.stockPick({{"KODU", "M1"}, {"ADI", "PORTAKAL"}, {"BIRIM", "KG"}, {"SFIYAT1", 5.0}, {"ALISFIYAT", 2.0}});
    pressKey(r.field("MALZEME_KODU"), Qt::Key_F11);
    EXPECT_EQ(r.field("MALZEME_KODU")->text(), s("M1"));
    EXPECT_EQ(shownText(r.grid("mamul"), 0, 1), s("M1"));

    // The first input picked into an empty grid at its purchase price, the second typed on a new row.
    QTableView* inputs = r.grid("girdiler");
    r.stockPick({{"KODU", "H1"}, {"ADI", "KOLI"}, {"BIRIM", "ADET"}, {"ALISFIYAT", 1.5}, {"SFIYAT1", 9.0}});
    pressKey(inputs, Qt::Key_F11);
    ASSERT_EQ(shownRowCount(inputs), 1);
    EXPECT_EQ(shownText(inputs, 0, 1), s("KOLI"));
    // Column 2 is the gross quantity: 1.2 x 1.5 = 1.8 for this input.
    typeIntoCell(inputs, 0, 2, s("1,2"));
    // Down on the last row adds an empty one, which works here because the row above already holds
    // an item.
    pressKey(inputs, Qt::Key_Down);
    ASSERT_EQ(shownRowCount(inputs), 2);
    // A code typed into column 0 is looked up on the stock card, which fills the name beside it.
    typeIntoCell(inputs, 1, 0, s("H2"));
    EXPECT_EQ(shownText(inputs, 1, 1), s("ETIKET"));
    // Price and quantity are typed in this order on purpose of the figures only: 0.5 x 2 = 1.0,
    // and with 1.8 and the fixed 0.4 the total is 3.2.
    typeIntoCell(inputs, 1, 7, s("2"));
    typeIntoCell(inputs, 1, 2, s("0,5"));

    r.pickEnergyCostItem();
    ASSERT_EQ(shownRowCount(r.grid("masraflar")), 1);
    EXPECT_EQ(r.total(), s("3,200"));

    // "Satır Sil" on the input tab takes the typed row off and prices the recipe again.
    widget<QTabWidget>(r.window, s("sayfalar"))->setCurrentWidget(inputs);
    inputs->setCurrentIndex(inputs->model()->index(1, 0));
    pressKey(inputs, Qt::Key_F4);
    EXPECT_EQ(shownRowCount(inputs), 1);
    // The row taken off cost 1.0, and 3.2 - 1.0 = 2.2.
    EXPECT_EQ(r.total(), s("2,200"));

    click(r.window, s("Kaydet"));
    const auto stored = testDatabase().rows(s("SELECT * FROM `uretimrecetesi_girdi_detay`"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].value("MALZEME_KODU").toString(), s("H1"));
    EXPECT_NEAR(zitra::db::number(stored[0], "TUTAR"), 1.8, 1e-9);
    const auto costs = testDatabase().rows(s("SELECT * FROM `uretimrecetesi_masraf_detay`"));
    ASSERT_EQ(costs.size(), 1u);
    // The cost item's code goes into the same column as a material code. It was picked as the
    // number 7.0 and is stored as the text "7", without decimals.
    EXPECT_EQ(costs[0].value("MALZEME_KODU").toString(), s("7"));
    EXPECT_NEAR(zitra::db::number(testDatabase().rows(s("SELECT * FROM `uretimrecetesiana`"))[0], "TOPLAM"),
                2.2, 1e-9);
}

// Every grid of the window as it shows it, tab by tab: a line per row, the grid's name and its cells.
std::vector<std::string> shownGrids(const WindowRun& r) {
    // The result is plain text, so two states of a window, or of two windows on one recipe, can be
    // compared with one check and a difference reads clearly in the failure output.
    std::vector<std::string> rows;
    for (const char* name : {"mamul", "yanmamul", "girdiler", "masraflar"})
        for (const QStringList& row : shownRows(r.grid(name)))
            rows.push_back(std::string(name) + ": " + row.join(QLatin1Char('|')).toStdString());
    return rows;
}
std::size_t rowsOf(const std::vector<std::string>& grids, const char* name) {
    // Counts the lines that begin with the grid's name and the colon shownGrids() puts after it.
    return std::size_t(std::count_if(grids.begin(), grids.end(), [name](const std::string& row) {
        return row.starts_with(std::string(name) + ": ");
    }));
}

// A recipe keyed as a clerk keys it (the main material and its input typed with Enter) is stored with every
// grid it shows and opens again showing the same, the input stamped with the main material; changed (a new
// quantity, another input, a by-product and a cost item picked) and saved again, the same holds.
TEST(RecipeWindow, aRecipeKeyedNewOrChangedIsStoredWithEveryGridItShowsAndOpensAgainTheSame) {
    WindowRun r;
    r.openNewRecipe("1", "MARMELAT R", "M1");
    pressKey(r.field("MALZEME_KODU"), Qt::Key_Return);
    QTableView* inputs = r.grid("girdiler");
    ASSERT_TRUE(inputs->hasFocus());
    // Enter in the material field has already made the first empty input row, so the typing below
    // starts at row 0 without a Down.
    ASSERT_EQ(shownRowCount(inputs), 1);
    typeIntoCell(inputs, 0, 0, s("H1"));
    typeIntoCell(inputs, 0, 2, s("1,2"));
    // Taken before the save, as the picture the reopened window is held against.
    const std::vector<std::string> keyed = shownGrids(r);
    ASSERT_EQ(rowsOf(keyed, "girdiler"), 1u);

    click(r.window, s("Kaydet"));
    EXPECT_TRUE(r.run.prompter.messages().isEmpty())
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    const auto stored = testDatabase().rows(s("SELECT * FROM `uretimrecetesi_girdi_detay`"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].value("MALZEME_KODU").toString(), s("H1"));
    // MALKODU is the main material's code, stamped on the input; the input's own code is in
    // MALZEME_KODU.
    EXPECT_EQ(stored[0].value("MALKODU").toString(), s("M1"));
    EXPECT_EQ(stored[0].value("RECETE_ADI").toString(), s("MARMELAT R"));
    EXPECT_NEAR(zitra::db::number(stored[0], "BURUTMIKTARI"), 1.2, 1e-9);

    r.open(kRecipeEditorClass, UGIsEmri_{true, {}, s("1"), s("MARMELAT R")});
    EXPECT_EQ(shownGrids(r), keyed);
    // Fetched again because a new window is open; the earlier pointer belongs to the grid of the
    // window that was saved.
    inputs = r.grid("girdiler");
    typeIntoCell(inputs, 0, 2, s("2"));
    inputs->setFocus();
    // The cursor is put on the last row first, since that is where Down adds a new one.
    inputs->setCurrentIndex(inputs->model()->index(0, 0));
    pressKey(inputs, Qt::Key_Down);
    ASSERT_EQ(shownRowCount(inputs), 2);
    typeIntoCell(inputs, 1, 0, s("H2"));
    typeIntoCell(inputs, 1, 2, s("0,5"));
    // The by-product is picked with a stock type of its own, unlike the picks for the inputs of
    // this recipe.
    r.stockPick({{"KODU", "Y1"}, {"ADI", "KABUK"}, {"BIRIM", "KG"}, {"STOKTIP_ADI", "YARI MAMUL"}});
    pressKey(r.grid("yanmamul"), Qt::Key_F11);
    r.pickEnergyCostItem();
    const std::vector<std::string> changed = shownGrids(r);
    // Without these counts the comparison below could hold for two grids that are both empty.
    ASSERT_EQ(rowsOf(changed, "yanmamul"), 1u);
    ASSERT_EQ(rowsOf(changed, "girdiler"), 2u);
    ASSERT_EQ(rowsOf(changed, "masraflar"), 1u);
    click(r.window, s("Kaydet"));
    r.open(kRecipeEditorClass, UGIsEmri_{true, {}, s("1"), s("MARMELAT R")});
    EXPECT_EQ(shownGrids(r), changed);
    // Both inputs, the one stored before and the one added now, carry the main material's code.
    EXPECT_EQ(testDatabase()
                  .scalar(s("SELECT COUNT(*) FROM `uretimrecetesi_girdi_detay` WHERE `MALKODU` = 'M1'"))
                  .toInt(),
              2);
    r.window->hide();
}

TEST(RecipeWindow, anUnknownInputCodeIsRefusedAndTheRowKeepsItsItem) {
    WindowRun r;
    storeWindowRecipe();
    r.open(kRecipeEditorClass, UGIsEmri_{true, {}, s("100"), s("PORTAKAL KOLI")});
    QTableView* inputs = r.grid("girdiler");
    typeIntoCell(inputs, 0, 0, s("YOK"));
    ASSERT_FALSE(r.run.prompter.messages().isEmpty());
    EXPECT_EQ(r.run.prompter.messages().last().text, stockCodeMissingMessage());
    // The row goes back to its former item, and the total shows that its price and quantity stayed
    // as well.
    EXPECT_EQ(shownText(inputs, 0, 0), s("H1"));
    EXPECT_EQ(r.total(), s("3,200"));
}

TEST(RecipeWindow, lettersTypedIntoAQuantityLeaveTheRowAsItWas) {
    WindowRun r;
    storeWindowRecipe();
    r.open(kRecipeEditorClass, UGIsEmri_{true, {}, s("100"), s("PORTAKAL KOLI")});
    QTableView* inputs = r.grid("girdiler");
    const QString before = shownText(inputs, 0, 2);
    typeIntoCell(inputs, 0, 2, s("abc"));
    // The text is compared with what the cell showed before, so the formatting of the quantity
    // does not matter here.
    EXPECT_EQ(shownText(inputs, 0, 2), before);
    EXPECT_EQ(r.total(), s("3,200"));
}

// Letters typed into the open editor of an input's "Bürüt Miktar" and Enter, in the recipe and in the order,
// the number message answered from its own loop: the window stays, the row is as it was, and a figure typed
// next is taken.
TEST(RecipeWindow, lettersTypedIntoAnOpenQuantityEditorLeaveTheRecipeAndTheOrderStanding) {
    for (const bool order : {false, true}) {
        SCOPED_TRACE(order ? "order" : "recipe");
        WindowRun r;
        // The message box runs its own event loop while the cell editor is still open, the
        // situation in which the window or the editor could be destroyed under the running code.
        r.run.prompter.showBoxesModally();
        r.openStoredRecipe(order);
        const QPointer<QWidget> window = r.window;
        QTableView* inputs = r.grid("girdiler");
        // The cast is unchecked, so the grid has to show its LinesModel directly; a proxy model in
        // between would make it invalid.
        const auto* model = static_cast<const zitra::documents::LinesModel*>(inputs->model());
        // The column is found by its field name, so the test holds for the recipe and the order
        // even if their columns stand differently.
        const int gross = model->columnOf(s("BURUTMIKTARI"));
        inputs->setFocus();
        inputs->setCurrentIndex(model->index(0, gross));
        expectRefusedThenTaken(inputs, r.run.prompter, s("abc"),
                               zitra::card_form::invalidNumberMessage(s("Bürüt Miktar"), s("abc")), s("2"));
        // Checked before the model is read again, because the model goes with its window.
        ASSERT_FALSE(window.isNull());
        // The edit role gives the value as the editor takes it, without the decimals the display
        // may add.
        EXPECT_EQ(model->index(0, gross).data(Qt::EditRole).toString(), s("2"));
        r.window->hide();
    }
}

TEST(RecipeWindow, anEmptyRowMadeByEnterOrDownGoesAgainWithUpAndNoSecondOneComes) {
    WindowRun r;
    storeWindowRecipe();
    r.open(kRecipeEditorClass, UGIsEmri_{true, {}, s("100"), s("PORTAKAL KOLI")});
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Down");
        for (const char* name : {"girdiler", "masraflar"}) {
            SCOPED_TRACE(name);
            QTableView* grid = r.grid(name);
            const int rows = shownRowCount(grid);
            // Enter is tried from the last cell of the last row, Down from its first cell.
            const int lastColumn = key == Qt::Key_Return ? grid->model()->columnCount() - 1 : 0;
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(rows - 1, lastColumn));
            pressKey(grid, key);
            ASSERT_EQ(shownRowCount(grid), rows + 1);
            // Rows count from 0, so the index of the new last row equals the former row count.
            EXPECT_EQ(grid->currentIndex().row(), rows);
            // The new row holds no item yet: the keys make no further row from it.
            pressKey(grid, Qt::Key_Down);
            EXPECT_EQ(shownRowCount(grid), rows + 1);
            pressKey(grid, Qt::Key_Up);
            // The count is back where it began, so the next key starts from the same grid.
            EXPECT_EQ(shownRowCount(grid), rows);
        }
    }
    // Rows that were added and taken off again leave no trace in the cost.
    EXPECT_EQ(r.total(), s("3,200"));
}

TEST(RecipeWindow, satirSilWithoutAMainMaterialSaysThereIsNothingToDelete) {
    WindowRun r;
    r.open(kRecipeEditorClass, UGIsEmri_{});
    // F4 is the key for "Satır Sil"; with no main material there is no row to take off, and the
    // user is told so.
    pressKey(r.grid("girdiler"), Qt::Key_F4);
    ASSERT_FALSE(r.run.prompter.messages().isEmpty());
    EXPECT_EQ(r.run.prompter.messages().last().text, s("Silinecek Bilgi Yok"));
}

TEST(OrderWindow, aPickedInputOfTheWrongStockTypeIsRefusedAndARawMaterialTaken) {
    WindowRun r;
    storeWindowRecipe();
    r.open(kOrderEditorClass, UGIsEmri_{false, {}, s("100"), s("PORTAKAL KOLI")});
    QTableView* inputs = r.grid("girdiler");
    // The cursor stands on the existing row of H1, so a pick would replace that item and not add a
    // row.
    inputs->setCurrentIndex(inputs->model()->index(0, 0));
    r.stockPick({{"KODU", "M1"}, {"ADI", "PORTAKAL"}, {"STOKTIP_ADI", "MAMUL"}, {"ALISFIYAT", 1.0}});
    pressKey(inputs, Qt::Key_F11);
    ASSERT_FALSE(r.run.prompter.messages().isEmpty());
    EXPECT_EQ(r.run.prompter.messages().last().text, unsuitablePickedMessage());
    // The refused pick leaves the old item in the row.
    EXPECT_EQ(shownText(inputs, 0, 0), s("H1"));

    r.stockPick({{"KODU", "H3"}, {"ADI", "BANT"}, {"STOKTIP_ADI", "HAMMADDE"}, {"ALISFIYAT", 4.0}});
    pressKey(inputs, Qt::Key_F11);
    EXPECT_EQ(shownText(inputs, 0, 0), s("H3"));
    // F11 in the warehouse columns picks the warehouse the slips take the input from.
    inputs->setCurrentIndex(inputs->model()->index(0, 11));
    // One pick fills two cells: the warehouse's code in column 10 and its name in column 11.
    r.run.pickers.expectPick(s("Tdepolist"), QVariantMap{{"KODU", 3.0}, {"ADI", s("SOĞUK HAVA")}});
    pressKey(inputs, Qt::Key_F11);
    EXPECT_EQ(shownText(inputs, 0, 10), s("3"));
    EXPECT_EQ(shownText(inputs, 0, 11), s("SOĞUK HAVA"));
    // The new input has no quantity yet: the order costs the second input and the cost item.
    EXPECT_EQ(r.total(), s("1,400"));
    r.window->hide();
}

TEST(RecipeWindow, f5InTheUnitPriceTakesTheItemsListedPriceAndElsewhereAsksNoList) {
    for (const bool order : {false, true}) {
        SCOPED_TRACE(order ? "order" : "recipe");
        WindowRun r;
        r.openStoredRecipe(order);
        QTableView* inputs = r.grid("girdiler");
        inputs->setFocus();
        // Column 2 is the quantity, where F5 has no list to open.
        inputs->setCurrentIndex(inputs->model()->index(0, 2));
        pressKey(inputs, Qt::Key_F5);
        EXPECT_TRUE(r.run.pickers.requests().isEmpty());

        // A list closed without a choice leaves the price as it was.
        inputs->setCurrentIndex(inputs->model()->index(0, 7));
        // An empty pick stands for the list closed without a choice.
        r.run.pickers.expectPick(s("TFiyatListesi"), std::nullopt);
        pressKey(inputs, Qt::Key_F5);
        EXPECT_EQ(r.total(), s("3,200"));

        r.run.pickers.expectPick(s("TFiyatListesi"), QVariantMap{{"FIYAT", 2.0}});
        pressKey(inputs, Qt::Key_F5);
        // The first input now costs 1.2 x 2 = 2.4, and 2.4 + 1.0 + 0.4 = 3.8.
        EXPECT_EQ(r.total(), s("3,800"));
        EXPECT_EQ(inputs->currentIndex(), inputs->model()->index(0, 7));
        // Both requests come from the price column; the F5 in the quantity added none.
        ASSERT_EQ(r.run.pickers.requests().size(), 2);
        // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
        // request fails the check below.
        const auto* asked =
            std::any_cast<zitra::session::UGStokFiyat_>(&r.run.pickers.requests().last().request);
        ASSERT_NE(asked, nullptr);
        EXPECT_EQ(asked->FISTUR, 10);
        // The list is asked for the item of the current row, in the company's own currency.
        EXPECT_EQ(asked->MALKODU, s("H1"));
        EXPECT_EQ(asked->DOVIZTURU, r.run.context.sirketBilgileri().PARA);

        click(r.window, s("Kaydet"));
        // The recipe and the order keep their inputs in tables of their own, so the check reads
        // the one that belongs to the window.
        const auto stored =
            testDatabase().rows(order ? s("SELECT * FROM `isemri_uretimrecetesi_girdi_detay` ORDER BY `SIRA`")
                                      : s("SELECT * FROM `uretimrecetesi_girdi_detay` ORDER BY `SIRA`"));
        ASSERT_EQ(stored.size(), 2u);
        EXPECT_NEAR(zitra::db::number(stored[0], "BIRIM_FIYAT"), 2, 1e-9);
        EXPECT_NEAR(zitra::db::number(stored[0], "TUTAR"), 2.4, 1e-9);
    }
}

TEST(RecipeWindow, yazdirShowsTheRecipeAndItsInputsOnTheTemplateInAPreview) {
    const zitra::production::test::DeliveredTemplates templates{"WRAPOR/uretimrecetesi.prt",
                                                                "WRAPOR/uretimemri.prt"};
    for (const bool order : {false, true}) {
        SCOPED_TRACE(order ? "order" : "recipe");
        WindowRun r;
        r.openStoredRecipe(order);
        // Set by the handler and checked after the click: if no preview opened, the checks inside
        // the handler would not run and could not fail.
        bool shown = false;
        r.run.dialogs.expect(s("ReportPreview"), [&shown](QDialog& preview) {
            shown = true;
            EXPECT_TRUE(widget<QLabel>(&preview, s("pageLabel"))->text().contains(s("1")));
            // Ends the preview as if the user had dismissed it.
            return int(QDialog::Rejected);
        });
        click(r.window, s("Yazdir"));
        EXPECT_TRUE(shown);
        EXPECT_TRUE(r.run.prompter.messages().isEmpty());
        r.window->hide();
    }
}

}  // namespace
