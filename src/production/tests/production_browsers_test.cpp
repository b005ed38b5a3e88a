// The cost item list, the recipe list and the order tracking list driven headless as a user does.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include "documents/family/tests/documents_test_support.h"
#include "production/cost_item_card.h"
#include "production/production_browsers.h"
#include "production/production_forms.h"
#include "production/recipe_store.h"
#include "production/recipe_window.h"
#include "production/tests/member_test_support.h"
#include "production/tests/production_test_tables.h"
#include "shell/menu_api.h"
#include "shell/navigation_tree.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

using namespace zitra::production;
using namespace zitra::production::test;
using namespace zitra::testing;
using zitra::text::s;

using zitra::documents::test::company;

namespace {

// Stores a recipe for 1 KG of one material, with no inputs or costs, through the same editor save
// that the windows use. The name serves as recipe name and material name alike, so a search on
// either column can find it.
void storeRecipe(const char* code, const char* name, const char* material) {
    RecipeDocument recipe = newRecipe(company());
    recipe.header.insert("RECETE_KODU", code);
    recipe.header.insert("RECETE_ADI", QString::fromUtf8(name));
    recipe.header.insert("MALZEME_KODU", material);
    recipe.header.insert("MALZEME_ADI", QString::fromUtf8(name));
    recipe.mainProduct = {{"CIKTITURU", kMainProductKind},
                          {"MALZEME_KODU", material},
                          {"MALZEME_ADI", QString::fromUtf8(name)},
                          {"BIRIM", "KG"},
                          {"MIKTAR", 1.0}};
    saveRecipe(testDatabase(), recipe);
}

// Holds one list window and the login it runs under. The constructor empties the tables, so a test
// stores its rows after making a ListRun and before calling open, which lets the list find them
// when it first reads.
struct ListRun {
    explicit ListRun(const char* className) {
        zitra::production::test::clearRecipesAndOrders();
        clearTables({"uretim_masraftanimi", "birim"});
        run.logInAdministrator();
        registerCostItemWindows(run.context.forms());
        registerProductionBrowsers(run.context.forms());
        className_ = className;
    }
    QWidget* open() {
        window = showRegistered(run.context, QString::fromLatin1(className_));
        grid = widget<QTableView>(window, s("cxGrid1"));
        return window;
    }
    // Fires the action by its object name, without going through a menu or button. The window must
    // have been opened first.
    void trigger(const char* action) const {
        widget<QAction>(window, QString::fromLatin1(action))->trigger();
    }
    // Counts the orders of every company and recipe, including those that the list on screen
    // leaves out.
    int orders() const {
        return testDatabase().scalar(s("SELECT COUNT(*) FROM `isemri_uretimrecetesiana`")).toInt();
    }

    TestContext run;
    QWidget* window = nullptr;
    QTableView* grid = nullptr;
    const char* className_;
};

TEST(CostItemList, showsTheCompanysItemsAndDuzenleOpensTheCardOfTheChosenOne) {
    ListRun r(kCostItemListClass);
    // Three items of the logged-in company and one of company 002, which must not appear in the
    // list.
    testDatabase().exec(
        s("INSERT INTO `uretim_masraftanimi` (`SIRKOD`, `MASRAF_KODU`, `MASRAF_ADI`, `FIYAT`) "
          "VALUES (?, 1, 'ELEKTRİK', 2.5), (?, 2, 'SU', 1), (?, 3, 'GAZ', 4), "
          "('002', 4, 'BAŞKA', 1)"),
        {company(), company(), company()});
    r.open();
    ASSERT_EQ(shownColumn(r.grid, 1), (QStringList{s("ELEKTRİK"), s("SU"), s("GAZ")}));
    EXPECT_EQ(shownText(r.grid, 0, 2), s("2,50"));
    // The third row is chosen, not the first, so the card can show GAZ with code 3 only if the
    // list passed on the current row.
    r.grid->setCurrentIndex(r.grid->model()->index(2, 0));
    r.trigger("Duzenle");
    QWidget* shown = nullptr;
    // The card is a window of its own and not a child of the list, so it is looked up among the
    // application's top-level windows by object name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(kCostItemCardClass) && w->isVisible())
            shown = w;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(widget<QLineEdit>(shown, s("MASRAF_KODU"))->text(), s("3"));
    EXPECT_EQ(widget<QLineEdit>(shown, s("MASRAF_ADI"))->text(), s("GAZ"));
    shown->deleteLater();
}

TEST(CostItemList, duzenleOnAnEmptyListSaysSo) {
    ListRun r(kCostItemListClass);
    r.open();
    r.trigger("Duzenle");
    ASSERT_FALSE(r.run.prompter.messages().isEmpty());
    EXPECT_EQ(r.run.prompter.messages().last().text, s("Ekranda Düzenlenecek Bilgi Yok"));
}

// The recipes are stored in neither name nor code order, so the first list can match only if it is
// sorted by name.
TEST(RecipeList, listsPeriodOneRecipesByNameAndSearchesTheTypedWordsInOrder) {
    ListRun r(kRecipeListClass);
    storeRecipe("200", "MANDALİNA KOLİ", "M2");
    storeRecipe("100", "PORTAKAL KOLİ BÜYÜK", "M1");
    storeRecipe("300", "LİMON FİLE", "M3");
    r.open();
    ASSERT_EQ(shownColumn(r.grid, 2),
              (QStringList{s("LİMON FİLE"), s("MANDALİNA KOLİ"), s("PORTAKAL KOLİ BÜYÜK")}));
    // The recipe name's own search field.
    auto* search = widget<QLineEdit>(r.window, s("search1"));
    search->setFocus();
    typeText(search, s("KOLİ"));
    // A search keeps the order the server reads: only which rows it finds matters.
    QStringList found = shownColumn(r.grid, 2);
    // Sorted here so that the check does not depend on the order of the rows found.
    found.sort();
    EXPECT_EQ(found, (QStringList{s("MANDALİNA KOLİ"), s("PORTAKAL KOLİ BÜYÜK")}));
    // Parts of words are enough, but they must occur in the order typed: POR comes before BÜY in
    // the name, so the reverse finds nothing.
    replaceText(search, s("POR BÜY"));
    EXPECT_EQ(shownColumn(r.grid, 2), (QStringList{s("PORTAKAL KOLİ BÜYÜK")}));
    replaceText(search, s("BÜY POR"));
    EXPECT_EQ(shownRowCount(r.grid), 0);
}

// The codes 100 and 1100 overlap on purpose: typing 100 must find both, which shows that a search
// matches anywhere in the value and not just at its start.
TEST(RecipeList, eachSearchFieldSearchesItsOwnColumnAlone) {
    ListRun r(kRecipeListClass);
    storeRecipe("200", "MANDALİNA KOLİ", "M2");
    storeRecipe("100", "PORTAKAL KOLİ", "M1");
    storeRecipe("1100", "LİMON FİLE", "M3");
    r.open();
    struct Case {
        const char* field;
        const char* typed;
        QStringList found;  // recipe codes, sorted
    };
    const Case cases[] = {{"search0", "100", {s("100"), s("1100")}},
                          {"search1", "koli", {s("100"), s("200")}},
                          {"search2", "LİM", {s("1100")}},
                          {"search1", "", {s("100"), s("1100"), s("200")}}};
    // Text typed for one case stays in its field while the next field is used. Code 200 is still
    // found by koli after 100 was typed in search0, so the fields do not narrow each other. The
    // last case empties search1 and brings all three recipes back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto* field = widget<QLineEdit>(r.window, s(c.field));
        field->setFocus();
        replaceText(field, QString::fromUtf8(c.typed));
        QStringList found = shownColumn(r.grid, 1);
        found.sort();
        EXPECT_EQ(found, c.found);
    }
    // Typed in small letters, a search shows in capitals.
    EXPECT_EQ(widget<QLineEdit>(r.window, s("search1"))->text(), QString());
    replaceText(widget<QLineEdit>(r.window, s("search1")), s("koli"));
    EXPECT_EQ(widget<QLineEdit>(r.window, s("search1"))->text(), s("KOLİ"));
}

// One recipe has a picture and the other has none, so both kinds of cell are checked in the same
// list.
TEST(RecipeList, theResimColumnShowsTheStoredProductPicture) {
    ListRun r(kRecipeListClass);
    storeRecipe("100", "PORTAKAL KOLİ", "M1");
    storeRecipe("200", "LİMON FİLE", "M2");
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "JPG"));
    // The picture is written straight into the stored row, and before the list opens, because the
    // list shows what it reads at that moment.
    testDatabase().exec(s("UPDATE `uretimrecetesiana` SET `URUNRESIMI` = ? WHERE `RECETE_KODU` = '100'"),
                        {jpeg});
    r.open();
    // The picture column is found as the last one, so columns added before it do not disturb the
    // test.
    const int column = r.grid->model()->columnCount() - 1;
    EXPECT_EQ(r.grid->model()->headerData(column, Qt::Horizontal).toString(), s("Resim"));
    // LİMON sorts before PORTAKAL, which puts recipe 200 in row 0 and the recipe with the picture
    // in row 1. The checks below depend on it.
    ASSERT_EQ(shownColumn(r.grid, 1), (QStringList{s("200"), s("100")}));
    const QVariant shown = r.grid->model()->index(1, column).data(Qt::DecorationRole);
    ASSERT_TRUE(shown.canConvert<QImage>());
    EXPECT_FALSE(shown.value<QImage>().isNull());
    // The stored picture is 20 wide and is shown 48 wide, so the list scales it to its own size
    // and does not hand on the original.
    EXPECT_EQ(shown.value<QImage>().width(), 48);
    EXPECT_TRUE(shownText(r.grid, 1, column).isEmpty());
    // A recipe without a picture gives no decoration at all, not an empty image.
    EXPECT_FALSE(r.grid->model()->index(0, column).data(Qt::DecorationRole).isValid());
}

// The top-level window of the class standing open, made last.
QWidget* shownWindow(const char* className) {
    QWidget* shown = nullptr;
    // The loop has no early exit, so the last match wins. Windows that are closed but not yet
    // deleted are passed over because they are not visible, and null is returned if none is left.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(className) && w->isVisible())
            shown = w;
    return shown;
}

// The editor in front, as the user turns to it.
QWidget* shownEditor() {
    QWidget* editor = shownWindow(kRecipeEditorClass);
    if (editor) {
        // Keys such as F2 depend on the active window, so the editor is brought to the front and
        // waited for. When no editor is open, null is returned for the caller to check.
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
    }
    return editor;
}

// "Kaydet" or its F2 in a new recipe's editor: the recipe is stored, the list re-reads its rows under the
// search typed (the new recipe joins the ones it finds, the lemon net stays out) and the editor closes. The
// recipe opened again with "Değiştir" and deleted leaves the list at once.
TEST(RecipeList, aRecipeSavedInTheEditorClosesItAndShowsInTheFilteredListAndItsDeleteLeavesIt) {
    // Both ways of saving run through the same steps. Each pass builds its own ListRun, which
    // empties the recipes again, so the second starts as the first did.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "F2" : "Kaydet");
        ListRun r(kRecipeListClass);
        registerRecipeWindows(r.run.context.forms());
        storeRecipe("100", "PORTAKAL KOLİ", "M1");
        storeRecipe("300", "LİMON FİLE", "M3");
        r.open();
        // The search is typed before the editor opens, because the point is that it still applies
        // when the list reads its rows again after the save.
        replaceText(widget<QLineEdit>(r.window, s("search1")), s("KOLİ"));
        ASSERT_EQ(shownColumn(r.grid, 1), (QStringList{s("100")}));

        r.trigger("YeniRecete");
        // A guarded pointer, since the save may close and delete the editor. It then turns null,
        // and the visibility check further down stays valid.
        const QPointer<QWidget> editor = shownEditor();
        ASSERT_NE(editor, nullptr);
        replaceText(widget<QLineEdit>(editor, s("RECETE_KODU")), s("200"));
        replaceText(widget<QLineEdit>(editor, s("RECETE_ADI")), s("MANDALİNA KOLİ"));
        replaceText(widget<QLineEdit>(editor, s("MALZEME_KODU")), s("M2"));
        if (byKey)
            pressKey(widget<QLineEdit>(editor, s("MALZEME_KODU")), Qt::Key_F2);
        else
            click(editor, s("Kaydet"));
        // A deletion that was only posted would otherwise wait for the event loop, which does not
        // run between these lines.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(r.run.prompter.messages().isEmpty())
            << r.run.prompter.messageTexts().join(" | ").toStdString();
        // A save that succeeds must not ask anything, and in particular not whether to keep
        // changes when the editor closes.
        EXPECT_TRUE(r.run.prompter.questions().isEmpty());
        EXPECT_TRUE(!editor || !editor->isVisible());
        EXPECT_EQ(shownWindow(kRecipeEditorClass), nullptr);
        QStringList found = shownColumn(r.grid, 1);
        found.sort();
        ASSERT_EQ(found, (QStringList{s("100"), s("200")}));
        // All three recipes are in the database, so the lemon net is missing from the list because
        // of the search and not because it was lost.
        EXPECT_EQ(testDatabase().scalar(s("SELECT COUNT(*) FROM `uretimrecetesiana`")).toInt(), 3);

        // The row is looked up by its code, since the order of a filtered list is not fixed.
        r.grid->setCurrentIndex(r.grid->model()->index(shownColumn(r.grid, 1).indexOf(s("200")), 0));
        r.trigger("Degistir");
        QWidget* stored = shownEditor();
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(widget<QLineEdit>(stored, s("RECETE_KODU"))->text(), s("200"));
        // The answer has to be lined up before the click, because the question is asked and
        // answered while the click is being handled.
        r.run.prompter.expectQuestion(s("Üretim Reçetesini silmek istediğinizden eminmisiniz ?"),
                                      zitra::session::Answer::Yes);
        click(stored, s("Sil"));
        EXPECT_EQ(shownColumn(r.grid, 1), (QStringList{s("100")}));
        // Clears the windows left open in this pass, so that the next one cannot pick up an old
        // editor in its search by class.
        zitra::testing::deleteOwnerlessWindows();
    }
}

TEST(CostItemList, anItemSavedOrDeletedInTheCardShowsInTheListAtOnce) {
    ListRun r(kCostItemListClass);
    r.open();
    ASSERT_EQ(shownRowCount(r.grid), 0);
    r.trigger("Yeni");
    QWidget* card = shownWindow(kCostItemCardClass);
    ASSERT_NE(card, nullptr);
    auto* code = widget<QLineEdit>(card, s("MASRAF_KODU"));
    code->setFocus();
    replaceText(code, s("5"));
    // Return ends the entry of the code before the name is typed. The second time it is pressed on
    // a code that is already stored, which gives the delete below its item.
    pressKey(code, Qt::Key_Return);
    replaceText(widget<QLineEdit>(card, s("MASRAF_ADI")), s("SU"));
    click(card, s("Kaydet"));
    // The list shows the item without being reopened, while the card stays open and is used again
    // for the delete.
    EXPECT_EQ(shownColumn(r.grid, 1), (QStringList{s("SU")}));

    code->setFocus();
    replaceText(code, s("5"));
    pressKey(code, Qt::Key_Return);
    r.run.prompter.expectQuestion(s("Kaydı Silmek"), zitra::session::Answer::Yes);
    click(card, s("Sil"));
    EXPECT_EQ(shownRowCount(r.grid), 0);
    // The card does not close itself after a save or a delete, so it is hidden here before the
    // leftover windows are removed.
    card->hide();
    zitra::testing::deleteOwnerlessWindows();
}

// The command runs twice on the same row. The same recipe must give a second order under batch 2,
// not replace or reuse the first.
TEST(RecipeList, anOrderIsMadeOfTheCurrentRecipeUnderTheNextBatchEachTime) {
    ListRun r(kRecipeListClass);
    storeRecipe("100", "PORTAKAL KOLİ", "M1");
    r.open();
    r.grid->setCurrentIndex(r.grid->model()->index(0, 0));
    r.trigger("IsEmri");
    r.trigger("IsEmri");
    const auto rows = testDatabase().rows(
        s("SELECT `PARTINO`, `RECETE_KODU`, `DURUM` FROM `isemri_uretimrecetesiana` ORDER BY `PARTINO`"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value("PARTINO").toInt(), 1);
    EXPECT_EQ(rows[1].value("PARTINO").toInt(), 2);
    EXPECT_EQ(rows[1].value("RECETE_KODU").toString(), s("100"));
    EXPECT_EQ(rows[1].value("DURUM").toString(), QString::fromUtf8(kNotStarted));
}

// The first half covers the empty list, where there is no current row to take a recipe from: the
// user is told so and no order is created.
TEST(TrackingList, showsOrdersOfARecipeAndYeniIsEmriAddsOneOfTheCurrentRowsRecipe) {
    ListRun r(kTrackingListClass);
    r.open();
    r.trigger("YeniIsEmri");
    ASSERT_FALSE(r.run.prompter.messages().isEmpty());
    EXPECT_EQ(r.run.prompter.messages().last().text, s("Ekranda İzlenecek İş Emri Yok "));
    EXPECT_EQ(r.orders(), 0);
    r.window->close();

    storeRecipe("100", "PORTAKAL KOLİ", "M1");
    ListRun second(kTrackingListClass);
    // The constructor of the second ListRun has emptied the recipes, and the new order below needs
    // the recipe to copy from.
    storeRecipe("100", "PORTAKAL KOLİ", "M1");
    // Of the two orders written here, the one with recipe code 0 belongs to no recipe and stays
    // out of the list.
    testDatabase().exec(
        s("INSERT INTO `isemri_uretimrecetesiana` (`SIRKOD`, `DONEM`, `DONEMKODU`, `PARTINO`, "
          "`RECETE_KODU`, `RECETE_ADI`, `DURUM`) VALUES (?, 1, 1, 1, '100', 'PORTAKAL KOLİ', "
          "'Başlamadı'), (?, 1, 1, 2, '0', 'ELDE', 'Başlamadı')"),
        {company(), company()});
    second.open();
    ASSERT_EQ(shownColumn(second.grid, 0), (QStringList{s("1")}));
    second.grid->setCurrentIndex(second.grid->model()->index(0, 0));
    second.trigger("YeniIsEmri");
    EXPECT_EQ(second.orders(), 3);
    // The new order gets number 3 and not 2: the order that is not shown still takes up its batch
    // number.
    EXPECT_EQ(shownColumn(second.grid, 0), (QStringList{s("1"), s("3")}));
    EXPECT_EQ(shownText(second.grid, 1, 6), QString::fromUtf8(kNotStarted));
}

// The main menu's production items, chosen as a user does, open their windows under the same captions.
TEST(ProductionMenu, eachProductionItemOpensItsWindowUnderItsCaption) {
    zitra::production::test::clearRecipesAndOrders();
    TestContext run;
    run.logInAdministrator();
    registerProductionForms(run.context.forms());
    QMenuBar bar;
    const zitra::shell::MainMenu* menu =
        zitra::shell::fillMenuBar(bar, run.context, {{s("MalzemeYnetimi1"), 0}});
    // The order of these cases matters, as the navigation tree is compared with them position by
    // position. The double spaces in some captions are part of the expected text.
    const struct {
        const char* item;
        const char* className;
        const char* caption;
    } cases[] = {
        {"retimReeteleri1", "Turetimrecelerilisteleri", "Üretim Reçeteleri"},
        {"ReeteListesi1", "TRecetelistesi", "Reçete Listesi"},
        {"MasrafTanm1", "Tmasraftanimlari", "Masraf  Tanımı"},
        {"retimzleme1", "TIsEmirleriListesi", "Üretim İzleme"},
        {"retimEmirleriListesi1", "TUretimEmirleriListesi", "Üretim Emirleri Listesi"},
        {"retimKarlatrmaRaporu1", "Turetimkarsilastirma", "Üretim Karşılaştırma Raporu"},
        {"retimFireAnalizRaporu1", "Turetimfirekarsilatirma", "Üretim Fire Analiz Raporu"},
        {"retimMaliyetRaporu1", "TUretimEmirleriMaliyetRaporu", "Üretim  Maliyet Raporu"},
    };
    // The navigation tree mirrors the menu: the group under "Stok Yönetimi" with one node per window.
    const zitra::shell::NavigationNode tree =
        zitra::shell::navigationTree(zitra::shell::menuCommands(), menu->visibility());
    // The group is matched together with its parent's caption, so a group of the same name
    // elsewhere in the tree would not be taken for it.
    const zitra::shell::NavigationNode* group = nullptr;
    for (const auto& top : tree.children)
        for (const auto& node : top.children)
            if (top.text == s("Stok Yönetimi") && node.text == s("Üretim İşlemleri"))
                group = &node;
    ASSERT_NE(group, nullptr);
    // The production items come first; the planning windows' two items follow them.
    ASSERT_EQ(group->children.size(), std::size(cases) + 2);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(group->children[i].text, QString::fromUtf8(cases[i].caption));
        EXPECT_EQ(QString::fromLatin1(zitra::shell::nodeAction(group->children[i]).className),
                  QString::fromLatin1(cases[i].className));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        QAction* action = menu->action(QString::fromLatin1(c.item));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(action->isVisible());
        // Triggering a disabled action does nothing in Qt, so this stops with a clear message
        // before the missing window would fail the check below.
        ASSERT_TRUE(action->isEnabled()) << "no window registered for " << c.className;
        action->trigger();
        QWidget* window = run.context.forms().latest(QString::fromLatin1(c.className));
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
        // Each window is closed before the next item is chosen, so that the windows do not pile up
        // during the run.
        window->close();
    }
    EXPECT_EQ(menu->action(s("retimlemleri1"))->text(), s("Üretim İşlemleri"));
}

}  // namespace
