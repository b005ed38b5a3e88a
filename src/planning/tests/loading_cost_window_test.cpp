// The loading cost list and its sheet window driven as a user would.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include "db/change_counter.h"
#include "planning/loading_cost_forms.h"
#include "planning/tests/planning_test_support.h"
#include "session/open_requests.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

namespace zitra::planning::test {
namespace {

using zitra::testing::replaceText;
using zitra::testing::shownRows;
using zitra::testing::typeIntoCell;
using zitra::testing::widget;

// Drives the loading cost list and its sheet editor through their real widgets, then checks both
// what the grid shows and what the tables hold. SetUp seeds one buyer, one loading of two pallets
// and three stock cards, logs in and registers the forms that are later opened by class name. New
// sheets are reached through the list; stored ones are inserted by a test and opened by a request
// carrying their number. Widgets are found by object name and grid columns by heading. The
// prompter in run records messages and answers questions, so an answer is queued before the action
// that asks.
class LoadingCostWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clearing comes first because the tests count rows and expect a new sheet to get number
        // 1; rows left by another test would upset both.
        zitra::testing::clearTables({"maliyetana", "maliyetdetay", "yuklemeana", "yuklemetoplam",
                                     "kantargirispalet", "sozlesmebahce", "stok", "firma"});
        exec(
            QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU, DOVIZCINSI) VALUES (?, 120, "
                           "'ALICI MEYVE', 'Aktif', 'EURO')"),
            {kCompany});
        // The loading's totals agree with the pallet rows below: 2 pallets, 2 x 30 = 60 crates and
        // 2 x 450 = 900 kg net.
        exec(QStringLiteral(
                 "INSERT INTO yuklemeana (SIRKOD, FISNO, PARTINO, FIRKOD, FIRMAADI, PALET, KASA, NETKG, "
                 "PLAKA) VALUES (?, 1, 'P1', 120, 'ALICI MEYVE', 2, 60, 900, '07 ABC 1')"),
             {kCompany});
        for (int pallet : {1, 2})
            exec(QStringLiteral(
                     "INSERT INTO kantargirispalet (SIRKOD, FISTUR, GIRISKODU, PARTNO, FIRKOD, UFIRKOD, "
                     "UFIRMAADI, MALKODU, MALADI, PMALKODU, PMALADI, KMALKODU, KMALADI, ADET, BURUT, "
                     "DARA, NET) VALUES (?, 1, ?, 'P1', 120, 10, 'MÜSTAHSİL', 'M01', 'PORTAKAL', 'P01', "
                     "'PALET', 'K01', 'KASA', 30, 480, 30, 450)"),
                 {kCompany, pallet});
        // The last argument comes back as the unit price in the recalled sheet: 900 x 1 = 900 for
        // the fruit, 2 x 30 = 60 for the pallets, 60 x 2 = 120 for the crates.
        insertStockCard("M01", "PORTAKAL", 1, 1);
        insertStockCard("P01", "PALET", 0, 30);
        insertStockCard("K01", "KASA", 0, 2);
        logInForWindows(run);
        registerLoadingCostForms(run.context.forms());
    }
    // Runs before the fixture's members are destroyed, so windows the tests leave behind go while
    // the context they were opened from still exists.
    void TearDown() override { zitra::testing::deleteOwnerlessWindows(); }

    // Goes through the list's own action instead of opening the editor directly, so the list stays
    // open behind the sheet and can be checked after a save.
    QWidget* openNewSheet() {
        return openNewFromList(run, kLoadingCostListClass, "MaliyetGirisi", kLoadingCostEditorClass);
    }
    static QLineEdit* field(QWidget* window, const char* name) { return widget<QLineEdit>(window, name); }
    // Enters the lot and the buyer's code, then moves the focus on to the name field so that the
    // edit of the code ends. The name is not typed here: the window fills it in from the code.
    static void fillHeader(QWidget* editor) {
        replaceText(field(editor, "PARTINO"), "P1");
        replaceText(field(editor, "FIRKOD"), "120");
        field(editor, "FIRMAADI")->setFocus();
        QApplication::processEvents();
    }

    // A new one for each test, since the framework builds a fresh fixture every time; recorded
    // messages and open windows do not carry over.
    zitra::testing::TestContext run;
};

TEST_F(LoadingCostWindow, aSheetRecalledFromTheLoadingIsSpreadSavedAndListed) {
    QPointer<QWidget> editor = openNewSheet();
    // The list is fetched now, while it is known to be open, and read again after the save.
    QWidget* list = run.context.forms().latest(QString::fromLatin1(kLoadingCostListClass));
    EXPECT_EQ(editor->windowTitle(), QString::fromUtf8("Yükleme Maliyet Hesaplama İşlemi"));
    EXPECT_EQ(field(editor, "Edit1")->text(), "1");
    fillHeader(editor);
    EXPECT_EQ(field(editor, "FIRMAADI")->text(), "ALICI MEYVE");
    zitra::testing::click(editor, "YuklemeCagir");
    auto* grid = widget<QTableView>(editor, "cxGrid1");
    const QList<QStringList> rows = shownRows(grid);
    // One fruit line, the heading of the materials, then pallets and crates. The size is asserted
    // because the rows are indexed up to 3 below.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0][columnOf(grid, "Stok Adı")], "PORTAKAL");
    EXPECT_EQ(rows[0][columnOf(grid, "Müstahsil")], QString::fromUtf8("MÜSTAHSİL"));
    EXPECT_EQ(rows[0][columnOf(grid, "Toplam Tutar")], "900,00");
    EXPECT_EQ(rows[1][columnOf(grid, "Stok Adı")], "KULLANILAN MALZEMELER");
    EXPECT_EQ(rows[3][columnOf(grid, "Toplam Tutar")], "120,00");
    // The summary is worked out on this click: 1.080,00 in total, and 1080 / 2 pallets = 540,00 a
    // pallet.
    zitra::testing::click(editor, "Hesapla");
    const QList<QStringList> summary = shownRows(widget<QTableView>(editor, "ozet"));
    ASSERT_EQ(summary.size(), 1);
    EXPECT_TRUE(summary[0].contains("1.080,00"));  // 900 + 60 + 120
    EXPECT_TRUE(summary[0].contains("540,00"));    // per pallet
    zitra::testing::click(editor, "dxButton1");
    QApplication::processEvents();
    // A successful save closes the window, which may delete it or just hide it. QPointer turns
    // null on deletion, so both outcomes can be tested without touching a dead object.
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    EXPECT_EQ(scalar("SELECT SATISTUTARI FROM maliyetana WHERE FISNO = 1"), 1080);
    // The heading is stored as a line too, so the sheet reads back with the same four rows it had
    // on screen.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM maliyetdetay WHERE FISNO = 1"), 4);
    // Nothing here refreshes the list: the save itself has to make the new sheet appear in it.
    const QList<QStringList> listed = shownRows(widget<QTableView>(list, "cxGrid1"));
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(listed[0].contains("1.080,00"));
}

TEST_F(LoadingCostWindow, aRefusedSaveKeepsTheWindowAndTextInAnAmountCellIsRefused) {
    QPointer<QWidget> editor = openNewSheet();
    fillHeader(editor);
    auto* grid = widget<QTableView>(editor, "cxGrid1");
    // The header is filled but the grid has no product line, which is the one thing this save is
    // refused for.
    zitra::testing::click(editor, "dxButton1");
    QApplication::processEvents();
    // Stops the test if the window is gone, because everything below goes on using it.
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(run.prompter.messageTexts().last(),
              QString::fromUtf8("Fiş te Ürün Hareketi Yapılmamış Kayıt Edemezsiniz"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM maliyetana"), 0);
    // The sheet is still there to be finished: a stock code and its figures, then the save goes through.
    typeIntoCell(grid, 0, columnOf(grid, "Stok Kodu"), "M01");
    typeIntoCell(grid, 0, columnOf(grid, "Net KG"), "on iki");
    // The cell takes no letter: it holds no quantity.
    EXPECT_TRUE(QStringList({QString(), QStringLiteral("0,00")})
                    .contains(shownRows(grid)[0][columnOf(grid, "Net KG")]));
    // The comma is the decimal sign here. With M01's price of 1 the line comes to 12,5 x 1 = 12,50
    // as soon as the cell is left.
    typeIntoCell(grid, 0, columnOf(grid, "Net KG"), "12,5");
    EXPECT_EQ(shownRows(grid)[0][columnOf(grid, "Toplam Tutar")], "12,50");
    zitra::testing::click(editor, "dxButton1");
    QApplication::processEvents();
    // The refused attempt used up no number: the sheet is still stored as 1.
    EXPECT_EQ(scalar("SELECT SATISTUTARI FROM maliyetdetay WHERE FISNO = 1 AND SIRA = 1"), 12.5);
}

TEST_F(LoadingCostWindow, aCompleteLastLineTakesTheNextByDown) {
    QPointer<QWidget> editor = openNewSheet();
    fillHeader(editor);
    auto* grid = widget<QTableView>(editor, "cxGrid1");
    typeIntoCell(grid, 0, columnOf(grid, "Stok Kodu"), "M01");
    typeIntoCell(grid, 0, columnOf(grid, "Net KG"), "12,5");
    // Typing leaves the cursor further along the row, so it is put back on the code to show that
    // Down keeps the column while it adds a row.
    grid->setCurrentIndex(grid->model()->index(0, columnOf(grid, "Stok Kodu")));
    zitra::testing::pressKey(grid, Qt::Key_Down);
    ASSERT_EQ(shownRows(grid).size(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), columnOf(grid, "Stok Kodu"));
}

// Leaving "Stok Kodu" with no code or one not on file, by Enter, an arrow or the mouse, sends the cursor back
// to it; a code on file lets it go.
TEST_F(LoadingCostWindow, leavingTheStockCodeWithoutACardOnFileGoesBackToIt) {
    QPointer<QWidget> editor = openNewSheet();
    fillHeader(editor);
    auto* grid = widget<QTableView>(editor, "cxGrid1");
    const int code = columnOf(grid, "Stok Kodu");
    const int net = columnOf(grid, "Net KG");
    // Puts the cursor on the first row's code cell, the starting point for each way of leaving it.
    const auto startOnCode = [&] {
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentIndex(grid->model()->index(0, code));
    };
    const auto clickNet = [&] {
        // An item view takes its mouse events on the viewport, and visualRect gives viewport
        // coordinates, so the click lands in the middle of the net weight cell.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, net)).center());
    };

    startOnCode();
    zitra::testing::pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), code) << "Enter on an empty code";
    zitra::testing::pressKey(grid, Qt::Key_Right);
    EXPECT_EQ(grid->currentIndex().column(), code) << "Right on an empty code";
    clickNet();
    EXPECT_EQ(grid->currentIndex().column(), code) << "a click away from an empty code";

    // An unknown code first raises a question. Answering No leaves the code without a card, and
    // the not found message follows.
    run.prompter.expectQuestion(QString::fromUtf8("Stok Kaydı Tanımlı Değil"), zitra::session::Answer::No);
    typeIntoCell(grid, 0, code, "X99");
    EXPECT_TRUE(run.prompter.messageTexts().contains(QString::fromUtf8("Stok Kaydı Bulunamadı")));
    EXPECT_EQ(grid->currentIndex().column(), code) << "Enter on a code not on file";
    // The refused code is tried by mouse as well, since Enter and a click leave the cell by
    // different routes.
    clickNet();
    EXPECT_EQ(grid->currentIndex().column(), code) << "a click away from a code not on file";

    typeIntoCell(grid, 0, code, "M01");
    EXPECT_EQ(grid->currentIndex().column(), code + 1) << "Enter on a card's code";
    EXPECT_EQ(shownRows(grid)[0][columnOf(grid, "Stok Adı")], "PORTAKAL");
    // Enter has already moved the cursor on, so it is brought back before the mouse is tried on
    // the valid code.
    startOnCode();
    clickNet();
    EXPECT_EQ(grid->currentIndex().column(), net) << "a click away from a card's code";
}

// The recall's heading and labour lines have a text and no code: their code cell lets the cursor go on, so
// their figures stay reachable from their own row.
TEST_F(LoadingCostWindow, theRecallsLinesWithoutACodeLetTheCursorGoOn) {
    QPointer<QWidget> editor = openNewSheet();
    fillHeader(editor);
    zitra::testing::click(editor, "YuklemeCagir");
    auto* grid = widget<QTableView>(editor, "cxGrid1");
    const int code = columnOf(grid, "Stok Kodu");
    const QList<QStringList> rows = shownRows(grid);
    // These assertions make sure row 1 really is a line with a text and no code; otherwise the
    // cursor check below would prove nothing.
    ASSERT_EQ(rows[1][columnOf(grid, "Stok Adı")], "KULLANILAN MALZEMELER");
    ASSERT_TRUE(rows[1][code].isEmpty());
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentIndex(grid->model()->index(1, code));
    zitra::testing::pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), code + 1);
}

// A stored sheet opened from elsewhere by its number alone (whoever its buyer) shows its lines and summary;
// saved from one window, the other window left open on it is refused and keeps what it shows.
TEST_F(LoadingCostWindow, aStoredSheetOpensByItsNumberAndAWindowLeftOpenMeanwhileIsRefused) {
    exec(QStringLiteral("INSERT INTO maliyetana (SIRKOD, FISNO, TARIH, PARTINO, FIRKOD, FIRMAADI, PALET, "
                        "SATISTUTARI, PALETMALYET) VALUES (?, 5, '2026-12-01', 'P1', 120, 'ALICI MEYVE', 2, "
                        "100, 50)"),
         {kCompany});
    exec(QStringLiteral(
             "INSERT INTO maliyetdetay (SIRKOD, FISNO, SIRA, MALKODU, MALADI, NETMIKTAR, SATISFIYATI, "
             "SATISTUTARI) VALUES (?, 5, 1, 'M01', 'PORTAKAL', 40, 2, 80), (?, 5, 2, NULL, "
             "'NAKLİYE', 0, 0, 20)"),
         {kCompany, kCompany});
    // Only the number and the flag for an existing sheet are set, so the editor has to load the
    // buyer, lot and lines by itself.
    const auto openStored = [this] {
        session::UGFatura_ request;
        request.OpenExisting = true;
        request.FISNO = 5;
        QWidget* window = run.context.forms().open(QString::fromLatin1(kLoadingCostEditorClass), request);
        window->show();
        return QPointer<QWidget>(window);
    };
    QPointer<QWidget> first = openStored();
    // Both windows are opened before either saves, so they start from the same stored state and
    // the second is out of date once the first has saved.
    QPointer<QWidget> second = openStored();
    EXPECT_EQ(field(first, "Edit1")->text(), "5");
    EXPECT_EQ(field(first, "PARTINO")->text(), "P1");
    auto* grid = widget<QTableView>(first, "cxGrid1");
    QList<QStringList> rows = shownRows(grid);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][columnOf(grid, "Stok Adı")], QString::fromUtf8("NAKLİYE"));
    // The two stored lines add up to 80 + 20 = 100, matching the header.
    EXPECT_TRUE(shownRows(widget<QTableView>(first, "ozet"))[0].contains("100,00"));

    // At the stored price of 2 the line drops from 40 x 2 = 80 to 30 x 2 = 60.
    typeIntoCell(grid, 0, columnOf(grid, "Net KG"), "30");
    EXPECT_EQ(shownRows(grid)[0][columnOf(grid, "Toplam Tutar")], "60,00");
    zitra::testing::click(first, "dxButton1");
    QApplication::processEvents();
    EXPECT_EQ(scalar("SELECT SATISTUTARI FROM maliyetdetay WHERE FISNO = 5 AND SIRA = 1"), 60);
    // Saving again leaves two lines: the old ones are not kept beside the new.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM maliyetdetay WHERE FISNO = 5"), 2);

    auto* otherGrid = widget<QTableView>(second, "cxGrid1");
    // Had this save gone through, the line would hold 10 x 2 = 20; the 60 found at the end shows
    // that the first window's figures survived.
    typeIntoCell(otherGrid, 0, columnOf(otherGrid, "Net KG"), "10");
    zitra::testing::click(second, "dxButton1");
    QApplication::processEvents();
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(run.prompter.messageTexts().last(), db::staleWindowMessage());
    EXPECT_EQ(shownRows(otherGrid)[0][columnOf(otherGrid, "Net KG")], "10,00");
    EXPECT_EQ(scalar("SELECT SATISTUTARI FROM maliyetdetay WHERE FISNO = 5 AND SIRA = 1"), 60);
}

// "Satır Sil" takes a line off the screen and "Vazgeç" puts the sheet's lines back as they were opened; the
// store changes with neither.
TEST_F(LoadingCostWindow, aLineDeletedOnScreenComesBackWithVazgecAndTheStoreKeepsItUntilASave) {
    exec(QStringLiteral(
             "INSERT INTO maliyetana (SIRKOD, FISNO, TARIH, PARTINO, FIRKOD, FIRMAADI) VALUES (?, 6, "
             "'2026-12-01', 'P1', 120, 'ALICI MEYVE')"),
         {kCompany});
    exec(QStringLiteral(
             "INSERT INTO maliyetdetay (SIRKOD, FISNO, SIRA, MALKODU, MALADI, SATISTUTARI) VALUES (?, 6, "
             "1, 'M01', 'PORTAKAL', 80), (?, 6, 2, 'P01', 'PALET', 30)"),
         {kCompany, kCompany});
    session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = 6;
    QPointer<QWidget> editor =
        run.context.forms().open(QString::fromLatin1(kLoadingCostEditorClass), request);
    editor->show();
    auto* grid = widget<QTableView>(editor, "cxGrid1");
    ASSERT_EQ(shownRows(grid).size(), 2);
    grid->setFocus();
    // The current row decides which line is deleted: with the cursor on row 1, PALET goes and
    // PORTAKAL stays.
    grid->setCurrentIndex(grid->model()->index(1, columnOf(grid, "Stok Adı")));
    run.prompter.expectQuestion(QString::fromUtf8("Satırı Silmek"), zitra::session::Answer::Yes);
    zitra::testing::click(editor, "dxButton3");
    ASSERT_EQ(shownRows(grid).size(), 1);
    EXPECT_EQ(shownRows(grid)[0][columnOf(grid, "Stok Adı")], "PORTAKAL");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM maliyetdetay WHERE FISNO = 6"), 2);
    // Undoing asks as well, so its answer is queued before the click.
    run.prompter.expectQuestion(QString::fromUtf8("Vazgeçmek"), zitra::session::Answer::Yes);
    zitra::testing::click(editor, "dxButton4");
    ASSERT_EQ(shownRows(grid).size(), 2);
    // The line returns to its old place, second after PORTAKAL.
    EXPECT_EQ(shownRows(grid)[1][columnOf(grid, "Stok Adı")], "PALET");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM maliyetdetay WHERE FISNO = 6"), 2);
}

}  // namespace
}  // namespace zitra::planning::test
