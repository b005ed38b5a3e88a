/*
 * Drives the movement editor through its widgets and checks the result against rows in the test
 * database. A test first inserts movements or accounts, then calls open(), then types, clicks or
 * presses keys, and finally reads the grids, the recorded prompts and the carihareket table. The
 * database outlives a single test, so SetUp empties the tables used here before signing in as
 * company 001 with role S. Questions the editor will ask have to be queued with expectQuestion
 * before the key press or action that raises them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

#include "shell/exchange_rate_form.h"
#include "shell/movement_editor.h"
#include "shell/shell_windows.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace {

using namespace zitra::shell;
using zitra::session::Answer;
using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::typeText;
using zitra::testing::widget;

class MovementEditor : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"carihareket", "firma", "cop", "fishareket"});
        run.context.setDatabase(&db);
        run.session.SirketBilgileri.SIRKOD = "001";
        run.session.SirketBilgileri.YETKI = "S";
        // The windows must be registered before a test opens one by its class name; the rate form
        // is needed as well because one test reaches the editor through it.
        registerShellWindows(run.context.forms());
        registerExchangeRateForms(run.context.forms());
    }
    void TearDown() override {
        // A test that fails before it opens anything leaves window null, and QPointer also turns
        // null once the widget is destroyed, so the check covers both cases.
        if (window)
            window->close();
    }
    // The amount is written to both BORC and TUTAR, and the date is the same for every row, so
    // tests must not rely on the date to tell rows apart or to order them. ISLEMTURU is fixed at
    // '20', which a test can give a readable name by adding a fishareket row with that code.
    void movement(double account, const char* number, double amount, const char* company = "001") {
        db.exec(
            "INSERT INTO carihareket (SIRKOD, FIRKOD, FIRMAADI, TARIH, BELGENO, ISLEMTURU, BORC, TUTAR, "
            "USER) "
            "VALUES (?, ?, 'Portakal Ltd', '2024-02-01', ?, '20', ?, ?, '1')",
            {company, account, number, amount, amount});
    }
    void account(double code, const char* name, const char* city = "MERSİN") {
        db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, SEHIR) VALUES ('001', ?, ?, ?)",
                {code, name, city});
    }
    void open() { window = run.context.forms().open(kAccountMovementEditorClass); }
    QAbstractItemModel* model(const char* grid) { return widget<QTableView>(window, grid)->model(); }
    // Counts what the grid shows, not what was loaded: with a filter typed in, the result is the
    // number of rows left.
    int rows(const char* grid) { return zitra::testing::shownRowCount(widget<QTableView>(window, grid)); }
    QString cell(const char* grid, int row, int column) {
        return zitra::testing::shownText(widget<QTableView>(window, grid), row, column);
    }
    // Needs open() first, since the fields are looked up in window. The search runs on the click,
    // after both fields are filled.
    void searchDocument(const char* code, const char* number) {
        typeText(widget<QLineEdit>(window, "CariKodu1"), code);
        typeText(widget<QLineEdit>(window, "BelgeNo"), number);
        click(window, "KayitAra1");
    }
    // Counts across all companies and accounts, so it also notices a delete that hits a row
    // outside the current search.
    int stored() { return db.scalar("SELECT COUNT(*) FROM carihareket").toInt(); }

    zitra::db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
    // Points to the editor under test, whether open() made it or another form did.
    QPointer<QWidget> window;
};

TEST_F(MovementEditor, opensFromF11InTheRateEntrysDateField) {
    QWidget* rates = run.context.forms().open(kExchangeRateFormClass);
    pressKey(widget<zitra::ui::DateBox>(rates, "TARIH"), Qt::Key_F11);
    window = run.context.forms().latest(kAccountMovementEditorClass);
    // The editor was opened by the key press, so it is fetched as the latest window of its class;
    // the assertion stops the test before a null pointer is used for the title.
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "Kayıt  Düzenleme Ekranı ");
    rates->close();
}

// Five movements separate the criteria. Account 120 with A-1 in company 001 leaves the amounts 100
// and 300, so two rows; account 120 alone adds the 50 of B-2, so three. The rows of account 121
// and of company 002 must appear in neither list.
TEST_F(MovementEditor, bothSearchesFindTheAccountsMovements) {
    movement(120, "A-1", 100);
    movement(120, "A-1", 300);
    movement(120, "B-2", 50);
    movement(121, "A-1", 70);
    movement(120, "A-1", 80, "002");
    db.exec("INSERT INTO fishareket (KODU, ADI) VALUES ('20', 'SATIŞ FATURASI')");
    open();
    searchDocument("120", "A-1");
    EXPECT_EQ(rows("kayitlar"), 2);
    EXPECT_EQ(cell("kayitlar", 0, 3), "A-1");

    typeText(widget<QLineEdit>(window, "CariKodu2"), "120");
    click(window, "KayitAra2");
    EXPECT_EQ(rows("firmaHareketleri"), 3);
    // The grid shows the name that fishareket holds for code 20, not the code stored in the
    // movement.
    EXPECT_EQ(cell("firmaHareketleri", 0, 2), "SATIŞ FATURASI");
    EXPECT_EQ(widget<QLabel>(window, "footer_count")->text(), "3");
}

TEST_F(MovementEditor, aTwoWordAccountSearchMatchesTheWordsInOrderOnly) {
    account(1, "ALTIN PORTAKAL LTD");
    account(2, "PORTAKAL ALTIN LTD");
    account(3, "ALTINDAĞ NAR PORTAKALCILIK");
    open();
    EXPECT_EQ(rows("cariler"), 3);
    // Typed in lower case on purpose: the field turns it into capitals, including the dotless ı,
    // before the names are compared.
    typeText(widget<QLineEdit>(window, "AranacakBilgi"), "altın portakal");
    EXPECT_EQ(widget<QLineEdit>(window, "AranacakBilgi")->text(), "ALTIN PORTAKAL");
    // The words may be parts of longer words with others between them, so account 3 matches
    // through ALTINDAĞ and PORTAKALCILIK. Account 2 has both words but in reverse order and drops
    // out.
    ASSERT_EQ(rows("cariler"), 2);
    EXPECT_EQ(cell("cariler", 0, 1), "ALTIN PORTAKAL LTD");
    EXPECT_EQ(cell("cariler", 1, 1), "ALTINDAĞ NAR PORTAKALCILIK");

    widget<QComboBox>(window, "AramaTuru")->setCurrentIndex(3);  // by city
    // Emptied so that the earlier name does not become part of the city. The accounts have the
    // default city MERSİN, hence no match for ADANA.
    widget<QLineEdit>(window, "AranacakBilgi")->clear();
    typeText(widget<QLineEdit>(window, "AranacakBilgi"), "ADANA");
    EXPECT_EQ(rows("cariler"), 0);
}

TEST_F(MovementEditor, f11PutsThePickedAccountIntoTheFieldOfItsTab) {
    open();
    // The picked code is a double, as a numeric column delivers it, and has to arrive in the field
    // as 345 without decimals.
    run.pickers.expectPick("Tfirmag", QVariantMap{{"FIRKOD", 345.0}});
    pressKey(widget<QLineEdit>(window, "CariKodu2"), Qt::Key_F11);
    EXPECT_EQ(widget<QLineEdit>(window, "CariKodu2")->text(), "345");
    run.pickers.expectPick("Tfirmag", QVariantMap{{"FIRKOD", 346.0}});
    // F11 in the search box of the account list fills CariKodu1, not the box that had the focus.
    pressKey(widget<QLineEdit>(window, "AranacakBilgi"), Qt::Key_F11);
    EXPECT_EQ(widget<QLineEdit>(window, "CariKodu1")->text(), "346");
}

TEST_F(MovementEditor, aConfirmedDeleteRemovesExactlyTheChosenRowAndArchivesNothing) {
    movement(120, "A-1", 100);
    movement(120, "A-1", 300);
    open();
    searchDocument("120", "A-1");
    auto* grid = widget<QTableView>(window, "kayitlar");
    // Both rows share account, number and date, so their order is not assumed: the row showing
    // 300,00 is looked up and chosen. The 100 found afterwards then proves that the delete
    // identified one row and not the whole document.
    const int chosen = cell("kayitlar", 0, 6) == "300,00" ? 0 : 1;
    grid->setCurrentIndex(model("kayitlar")->index(chosen, 0));
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz ?", Answer::Yes);
    pressKey(grid, Qt::Key_Delete);

    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(db.scalar("SELECT TUTAR FROM carihareket").toDouble(), 100);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM cop").toInt(), 0);
    EXPECT_EQ(rows("kayitlar"), 1);  // the list was read again
    EXPECT_EQ(run.prompter.questions().front().title, "Dikkat");
}

TEST_F(MovementEditor, theUserFiltersNarrowBothListsAndTheDeleteTakesTheRowShown) {
    movement(120, "A-1", 100);
    movement(120, "A-1", 300);
    movement(120, "B-2", 50);
    open();
    typeText(widget<QLineEdit>(window, "CariKodu2"), "120");
    click(window, "KayitAra2");
    // The filter is typed in lower case and still finds B-2. The footer follows the filter and
    // drops from 3 to 1.
    typeText(widget<QLineEdit>(window, "hareketFiltre"), "b-2");
    EXPECT_EQ(rows("firmaHareketleri"), 1);
    EXPECT_EQ(widget<QLabel>(window, "footer_count")->text(), "1");

    searchDocument("120", "A-1");
    typeText(widget<QLineEdit>(window, "kayitFiltre"), "300");
    ASSERT_EQ(rows("kayitlar"), 1);
    auto* grid = widget<QTableView>(window, "kayitlar");
    // Row 0 here is a position in the filtered list. A delete that took it as a position in the
    // loaded list could remove the 100 instead of the 300.
    grid->setCurrentIndex(model("kayitlar")->index(0, 0));
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz ?", Answer::Yes);
    pressKey(grid, Qt::Key_Delete);
    // The movements of 100 and 50 remain, including the one in the other tab's list.
    EXPECT_EQ(stored(), 2);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM carihareket WHERE TUTAR = 300").toInt(), 0);
}

TEST_F(MovementEditor, answeringNoKeepsTheRow) {
    movement(120, "A-1", 100);
    open();
    searchDocument("120", "A-1");
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz ?", Answer::No);
    // Triggers the action directly, so the question is shown to belong to the action and not just
    // to the Delete key.
    window->findChild<QAction*>("KayitSil")->trigger();
    EXPECT_EQ(stored(), 1);
}

TEST_F(MovementEditor, deleteTypedInBelgeNoEditsTheTextAndAsksNothing) {
    movement(120, "A-1", 100);
    open();
    searchDocument("120", "A-1");
    auto* number = widget<QLineEdit>(window, "BelgeNo");
    number->setFocus();
    // With the cursor at the start, Delete removes the A of A-1 and leaves -1. The grid has a
    // loaded row at this moment, so a Delete key caught for the whole window would have raised the
    // question.
    number->setCursorPosition(0);
    pressKey(number, Qt::Key_Delete);
    EXPECT_EQ(number->text(), "-1");
    EXPECT_TRUE(run.prompter.questions().isEmpty());
    EXPECT_EQ(stored(), 1);
}

TEST_F(MovementEditor, roleNIsRefusedAndNothingIsDeleted) {
    // The role is changed before the window opens. No question is queued, because the refusal
    // comes in place of it.
    run.session.SirketBilgileri.YETKI = "N";
    movement(120, "A-1", 100);
    open();
    searchDocument("120", "A-1");
    window->findChild<QAction*>("KayitSil")->trigger();
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Kayıt Silme Yetkiniz Yok"});
    EXPECT_EQ(stored(), 1);
}

TEST_F(MovementEditor, aRowRemovedMeanwhileSaysKayitYokAndReloads) {
    movement(120, "A-1", 100);
    open();
    searchDocument("120", "A-1");
    // Removes the row behind the editor's back while the grid still shows it. The question is
    // asked as usual, and the delete then finds nothing, reports that and reads the list again.
    db.exec("DELETE FROM carihareket");
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz ?", Answer::Yes);
    window->findChild<QAction*>("KayitSil")->trigger();
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Kayıt Yok.."});
    EXPECT_EQ(rows("kayitlar"), 0);
}

TEST_F(MovementEditor, deleteWithNothingLoadedDoesNothing) {
    open();
    window->findChild<QAction*>("KayitSil")->trigger();
    EXPECT_TRUE(run.prompter.messages().isEmpty());
}

}  // namespace
