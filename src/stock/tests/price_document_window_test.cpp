/*
 * Drives the price document editor, and once its list, through real widgets against the test
 * database. A test usually stores stock cards with addCard, opens a window through the form
 * registry, types and clicks as a user would, then checks the grid, the prompts the context
 * recorded and the rows left behind. A document is one row in fiyatana with its lines in
 * fiyatdetay, while the cards live in stok. Recorded prompts add up within a test, so a test that
 * compares the whole message list a second time clears the record first. The document number has
 * to be read from FISNO before a successful save or apply, because both close the window.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "db/change_counter.h"
#include "report/preview_window.h"
#include "session/open_requests.h"
#include "stock/price_document_list.h"
#include "stock/stock_pick_list.h"
#include "stock/stock_price_forms.h"
#include "stock_test_support.h"
#include "testing/cut_commit.h"
#include "testing/program_home.h"
#include "testing/widget_helpers.h"

namespace zitra::stock::test {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::shownRowCount;
using zitra::testing::typeText;
using zitra::testing::widget;

class PriceDocumentWindowTest : public ::testing::Test {
  protected:
    // The context must exist before the forms are registered, since they go into its own registry.
    // Both document tables are emptied here because the tests count their rows without filtering
    // by document.
    void SetUp() override {
        run = makeContext();
        run->clock.setToday(today);
        run->context.sirketBilgileri().CompanyName = QStringLiteral("TEST");
        zitra::testing::clearTables({"fiyatana", "fiyatdetay"});
        registerStockPriceForms(run->context.forms());
    }
    // Windows go while run, and with it the context they were opened from, is still alive. A
    // window that has already been destroyed has turned its QPointer null, and deleting null does
    // nothing.
    void TearDown() override {
        for (auto& window : windows) delete window;
    }
    db::Database& db() { return zitra::testing::testDatabase(); }
    // Every card gets the same prices, so the expected figures can be worked out by hand: 50 in
    // SFIYAT1TEMP is 42.37 in SFIYAT1 plus 18 percent (42.37 * 1.18 = 49.9966, rounded). Only the
    // code, the KDVD rule and the seventh barcode vary.
    void addCard(const QString& code, const QString& kdvd = "Haric", const QString& barcode7 = {}) {
        db().exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, KDV, KDVD, ALISFIYAT, USDALIS, SFIYAT1, "
            "SFIYAT1TEMP, BARKODU7) VALUES (?, ?, ?, 'KG', 18, ?, 8, 7, 42.37, 50, ?)",
            {company(), code, QStringLiteral("ÜRÜN ") + code, kdvd, barcode7});
    }
    // With the defaults this asks for a new document; an existing one needs true, its number and a
    // mode such as "change" or "view". The window is also kept in windows, so closed() can find it
    // by its opening order and TearDown can delete it.
    QWidget* open(bool existing = false, double fisno = 0, const QString& mode = "new") {
        session::UGTahsilat_ request;
        request.FISTUR = 22;
        request.OpenExisting = existing;
        request.FISNO = fisno;
        // std::any gives its content back only under the exact stored type, here a pair of
        // session::UGTahsilat_ and QString. Changing either half of the pair breaks the receiving
        // side at run time, not at compile time.
        windows.emplace_back(
            run->context.forms().open(kPriceDocumentEditorClass, std::any(std::pair{request, mode})));
        return windows.back();
    }
    QTableView* grid(QWidget* window) { return widget<QTableView>(window, "DBGrid1"); }
    // Reads the edit role, the value behind the cell, not the masked text on screen. An untouched
    // price therefore shows up as a null QVariant.
    QVariant cell(QWidget* window, int row, int column) {
        return grid(window)->model()->index(row, column).data(Qt::EditRole);
    }
    // Types into a grid cell and presses Enter, as the user does.
    void typeCell(QWidget* window, int row, int column, const QString& text) {
        const QModelIndex index = grid(window)->model()->index(row, column);
        grid(window)->setCurrentIndex(index);
        grid(window)->edit(index);
        QLineEdit* editor = zitra::testing::openCellEditor(grid(window));
        // A fatal assertion leaves only this helper; the calling test is marked failed but runs on
        // with the cell unchanged.
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // Typing an empty text sends no keys, so the selected content has to be removed by Delete
        // for the cell to end up empty.
        if (text.isEmpty())
            pressKey(editor, Qt::Key_Delete);
        typeText(editor, text);
        pressKey(editor, Qt::Key_Return);
        // The grid ends the typing once the key has been handled, as its event loop runs on.
        QCoreApplication::processEvents();
    }
    // A closed window may be destroyed or merely hidden, and both count. The argument is the
    // position in windows, so 0 is the first one opened in the test.
    bool closed(std::size_t window) { return windows[window].isNull() || !windows[window]->isVisible(); }
    // Returns the first value of the query as an int, so it can also read a whole-numbered price
    // and not just a COUNT(*).
    int count(const char* sql) { return db().scalar(QString::fromLatin1(sql)).toInt(); }

    // A fixed day keeps date output predictable; the printing test looks for it as 17.12.2026.
    const QDate today{2026, 12, 17};
    std::unique_ptr<zitra::testing::TestContext> run;
    std::vector<QPointer<QWidget>> windows;
};

// Zero-based model columns of the 18-column grid. The tests also use 2 for the stock name and 17
// for the last column by plain number, so moving a column means changing both these constants and
// those literals.
constexpr int kItemCode = 0;
constexpr int kNewSaleWithout = 9;
constexpr int kNewSaleWith = 10;
constexpr int kOldSaleWith = 14;

TEST_F(PriceDocumentWindowTest, aTypedCodeOrBarcodeFillsTheLineAndTheRateButtonFollowsTheVatRule) {
    addCard("H1", "Haric");
    addCard("D1", "Dahil", "8690000000777");
    QWidget* window = open();
    EXPECT_EQ(window->windowTitle(), "Fiyat Değiştirme Belgesi");
    typeCell(window, 0, kItemCode, "H1");
    EXPECT_EQ(cell(window, 0, 2).toString(), "ÜRÜN H1");
    EXPECT_EQ(grid(window)->currentIndex().column(), 1) << "Enter moves on in a line with a card";
    pressKey(grid(window), Qt::Key_Return);
    // Return in column 17, the last one, is what adds a line. Jumping there directly spares
    // walking through the columns between.
    grid(window)->setCurrentIndex(grid(window)->model()->index(0, 17));
    pressKey(grid(window), Qt::Key_Return);
    ASSERT_EQ(shownRowCount(grid(window)), 2) << "Enter in the last column opens the next line";
    typeCell(window, 1, kItemCode, "8690000000777");
    EXPECT_EQ(cell(window, 1, kItemCode).toString(), "D1") << "found by its seventh barcode";
    EXPECT_DOUBLE_EQ(cell(window, 1, kOldSaleWith).toDouble(), 50);

    // The letter has no effect and the rate counts as 10, so both cards go from 50 to 50 * 1.10 =
    // 55. The cards then differ by KDVD: "Haric" puts 55 in both new price columns, while "Dahil"
    // takes the 18 percent out of the second, 55 / 1.18 = about 46.61.
    typeText(widget<QLineEdit>(window, "SATISORANI"), "1x0");
    click(window, "SatisUygula");
    EXPECT_NEAR(cell(window, 0, kNewSaleWith).toDouble(), 55, 1e-9);
    EXPECT_NEAR(cell(window, 0, kNewSaleWithout).toDouble(), 55, 1e-9);
    EXPECT_NEAR(cell(window, 1, kNewSaleWith).toDouble(), 55, 1e-9);
    EXPECT_NEAR(cell(window, 1, kNewSaleWithout).toDouble(), 55 / 1.18, 1e-9);
}

TEST_F(PriceDocumentWindowTest, anUnknownCodeIsToldAndLeavesTheLineEmpty) {
    QWidget* window = open();
    typeCell(window, 0, kItemCode, "YOK");
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Stok Kaydı Bulunamadı"});
    EXPECT_TRUE(cell(window, 0, kItemCode).toString().isEmpty());
    EXPECT_EQ(grid(window)->currentIndex().column(), 0);
}

// A rate of 0.5 is answered with the request to enter a rate, just as if none had been given. The
// new price must stay null, not become 0 or a copy of the old 50.
TEST_F(PriceDocumentWindowTest, ratesAskedForWithoutAPercentageChangeNothing) {
    addCard("H1");
    QWidget* window = open();
    typeCell(window, 0, kItemCode, "H1");
    typeText(widget<QLineEdit>(window, "SATISORANI"), "0.5");
    click(window, "SatisUygula");
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Lütfen Satış Fiyatı Artış Oranını Giriniz"});
    EXPECT_TRUE(cell(window, 0, kNewSaleWith).isNull());
}

// The numbers are compared before either window saves, so a number has to be taken on opening. If
// both windows merely read the next free one, they would show the same number here and collide on
// saving.
TEST_F(PriceDocumentWindowTest, twoDocumentsOpenedAtOnceGetTheirOwnNumbersAndBothSave) {
    addCard("H1");
    QWidget* first = open();
    QWidget* second = open();
    EXPECT_NE(widget<QLineEdit>(first, "FISNO")->text(), widget<QLineEdit>(second, "FISNO")->text());
    EXPECT_NE(widget<QLineEdit>(first, "MAKBUZNO")->text(), widget<QLineEdit>(second, "MAKBUZNO")->text());
    for (QWidget* window : {first, second}) {
        typeCell(window, 0, kItemCode, "H1");
        typeCell(window, 0, kNewSaleWith, "60");
        click(window, "Kaydet");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM fiyatana"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM fiyatdetay WHERE YSFIYAT1TEMP = 60"), 2);
    EXPECT_TRUE(run->prompter.messageTexts().isEmpty())
        << run->prompter.messageTexts().join("|").toStdString();
    EXPECT_TRUE(closed(0) && closed(1)) << "saving closes the editor";
}

TEST_F(PriceDocumentWindowTest, aNamelessLineStopsTheSaveWithNothingWritten) {
    addCard("H1");
    QWidget* window = open();
    typeCell(window, 0, kItemCode, "H1");
    // The first line is complete on purpose. The zero count at the end then proves that a bad
    // second line also holds back the good one before it.
    typeCell(window, 0, kNewSaleWith, "60");
    grid(window)->setCurrentIndex(grid(window)->model()->index(0, 17));
    pressKey(grid(window), Qt::Key_Return);
    typeCell(window, 1, kItemCode, "H1");
    // Only the name in column 2 is emptied. The code H1 stays, so the line still counts as a
    // filled one and is not passed over as an empty last line.
    typeCell(window, 1, 2, "");
    click(window, "Kaydet");
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Stok Adı Boş !"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM fiyatdetay"), 0);
    EXPECT_FALSE(closed(0)) << "the editor stays with what was typed";
}

// Follows one document through apply, refused deletion and taking back. Kaydet is never clicked:
// applying stores the document by itself, which is why it can be reopened by its number.
TEST_F(PriceDocumentWindowTest, applyWritesTheCardsSaysHowManyAndAnAppliedDocumentCannotBeDeleted) {
    addCard("H1");
    QWidget* window = open();
    const double fisno = widget<QLineEdit>(window, "FISNO")->text().toDouble();
    typeCell(window, 0, kItemCode, "H1");
    typeCell(window, 0, kNewSaleWith, "60");
    typeCell(window, 0, kNewSaleWithout, "60");
    click(window, "FiyatDegistir");
    EXPECT_EQ(run->prompter.messageTexts(),
              QStringList{"Fiyat değişimi Stok kartlarına Uygulandı \nFiyatı Değişen Stok Kartı Sayısı : 1"});
    EXPECT_DOUBLE_EQ(stockValue("H1", "SFIYAT1TEMP"), 60);
    EXPECT_DOUBLE_EQ(stockValue("H1", "ALISFIYAT"), 8) << "no new purchase price: the card keeps its own";
    EXPECT_TRUE(closed(0));

    run->prompter.clearRecorded();
    QWidget* again = open(true, fisno, "change");
    EXPECT_EQ(cell(again, 0, kItemCode).toString(), "H1");
    // The question is answered with Yes so that the refusal can come only from the document's
    // applied state, not from the user backing out.
    run->prompter.expectQuestion("Fişi Silmek", session::Answer::Yes);
    click(again, "Sil");
    EXPECT_EQ(run->prompter.messageTexts(),
              QStringList{"Stoklara Fiyat Değişimi uygulanmış belge silinemez"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM fiyatdetay"), 1);

    run->prompter.clearRecorded();
    // Taking back restores the card's earlier price of 50 and sets KAYIT to 0 on the line. The
    // line itself stays, so the document is again a stored one that has not been applied.
    click(again, "GeriAl");
    EXPECT_DOUBLE_EQ(stockValue("H1", "SFIYAT1TEMP"), 50);
    EXPECT_EQ(count("SELECT COUNT(*) FROM fiyatdetay WHERE KAYIT = 0"), 1);
}

TEST_F(PriceDocumentWindowTest, deletingNeedsTheRoleAndTheQuestion) {
    addCard("H1");
    QWidget* window = open();
    typeCell(window, 0, kItemCode, "H1");
    // The role is checked first: without it the user gets the message, and no answer to a question
    // has been prepared at this point.
    run->context.sirketBilgileri().YETKI = "N";
    click(window, "Sil");
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Kayıt Silme Yetkiniz Yok"});
    run->context.sirketBilgileri().YETKI = "S";
    run->prompter.expectQuestion("Fişi Silmek", session::Answer::No);
    click(window, "Sil");
    // The document was never saved, yet its fiyatana row is already there. That row is what holds
    // the number while the window is open.
    EXPECT_EQ(count("SELECT COUNT(*) FROM fiyatana"), 1);
    run->prompter.expectQuestion("Fişi Silmek", session::Answer::Yes);
    click(window, "Sil");
    EXPECT_EQ(count("SELECT COUNT(*) FROM fiyatana"), 0);
    EXPECT_TRUE(closed(0));
}

// Covers both sides of closing. A document never saved loses its fiyatana row, which was there
// just to hold the number, while one with lines in fiyatdetay must keep its row even if the grid
// on screen looks empty.
TEST_F(PriceDocumentWindowTest, closingUnsavedGivesTheNumberBackButKeepsADocumentWithStoredLines) {
    addCard("H1");
    QWidget* window = open();
    typeCell(window, 0, kItemCode, "H1");
    window->close();
    EXPECT_EQ(count("SELECT COUNT(*) FROM fiyatana"), 0);

    QWidget* saved = open();
    const double fisno = widget<QLineEdit>(saved, "FISNO")->text().toDouble();
    typeCell(saved, 0, kItemCode, "H1");
    click(saved, "Kaydet");
    // Opened again, its grid's first line emptied, and left: the stored document stays whole.
    QWidget* again = open(true, fisno, "change");
    typeCell(again, 0, kItemCode, "");
    again->close();
    EXPECT_EQ(count("SELECT COUNT(*) FROM fiyatana"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM fiyatdetay"), 1);
}

TEST_F(PriceDocumentWindowTest, aLineDeletedFromAStoredDocumentGoesAtOnce) {
    addCard("H1");
    addCard("H2");
    QWidget* window = open();
    const double fisno = widget<QLineEdit>(window, "FISNO")->text().toDouble();
    typeCell(window, 0, kItemCode, "H1");
    grid(window)->setCurrentIndex(grid(window)->model()->index(0, 17));
    pressKey(grid(window), Qt::Key_Return);
    typeCell(window, 1, kItemCode, "H2");
    click(window, "Kaydet");
    QWidget* again = open(true, fisno, "change");
    grid(again)->setCurrentIndex(grid(again)->model()->index(0, 0));
    run->prompter.expectQuestion("Satırı Silmek", session::Answer::Yes);
    // No Kaydet follows: the row must leave fiyatdetay with the click itself, while the window is
    // still open. H2 then moves up into row 0.
    click(again, "SatirSil");
    EXPECT_EQ(count("SELECT COUNT(*) FROM fiyatdetay"), 1);
    EXPECT_EQ(cell(again, 0, kItemCode).toString(), "H2");
}

TEST_F(PriceDocumentWindowTest, anExistingDocumentNotFoundIsToldAndViewingTypesNothing) {
    // The tables were emptied in SetUp, so no document 999 can exist. The window still opens, but
    // with Kaydet disabled, so nothing can be stored under a number that was not found.
    open(true, 999, "change");
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Fiş Kaydı Bulunamadı !"});
    EXPECT_FALSE(widget<QPushButton>(windows[0], "Kaydet")->isEnabled());

    addCard("H1");
    QWidget* window = open();
    const double fisno = widget<QLineEdit>(window, "FISNO")->text().toDouble();
    typeCell(window, 0, kItemCode, "H1");
    click(window, "Kaydet");
    QWidget* view = open(true, fisno, "view");
    for (const char* name : {"Kaydet", "Sil", "SatirSil", "Yazdir", "FiyatDegistir", "GeriAl"})
        EXPECT_FALSE(widget<QPushButton>(view, name)->isEnabled()) << name;
    const QModelIndex price = grid(view)->model()->index(0, kNewSaleWith);
    EXPECT_FALSE(grid(view)->model()->flags(price) & Qt::ItemIsEditable);
    // Closing a viewed document must not take the path that gives an unsaved number back, or
    // looking at a document would delete it.
    view->close();
    EXPECT_EQ(count("SELECT COUNT(*) FROM fiyatana"), 1);
}

TEST_F(PriceDocumentWindowTest, closingTheEditorRefreshesTheListThatOpenedIt) {
    addCard("H1");
    windows.emplace_back(run->context.forms().open(kPriceDocumentListClass));
    QWidget* list = windows.back();
    widget<QAction>(list, "Ekle")->trigger();
    // The list opened this editor, not open(), so it has to be fetched from the registry and added
    // to windows by hand for TearDown to delete it.
    QWidget* editor = run->context.forms().latest(kPriceDocumentEditorClass);
    ASSERT_NE(editor, nullptr);
    windows.emplace_back(editor);
    typeCell(editor, 0, kItemCode, "H1");
    click(editor, "Kaydet");
    // The test never asks the list to reload; the new row has to appear because the editor closed.
    // ReceiptListRefresh in the shared context must stand at 0 afterwards.
    EXPECT_EQ(shownRowCount(widget<QTableView>(list, "DBGrid1")), 1);
    EXPECT_EQ(run->context.sirketBilgileri().ReceiptListRefresh, 0);
}

TEST_F(PriceDocumentWindowTest, aDocumentOpenInTwoWindowsKeepsTheApplyTheOtherMade) {
    addCard("H1");
    QWidget* window = open();
    const double fisno = widget<QLineEdit>(window, "FISNO")->text().toDouble();
    typeCell(window, 0, kItemCode, "H1");
    typeCell(window, 0, kNewSaleWith, "60");
    click(window, "Kaydet");
    // Both windows load the document before the apply, so the second one holds an outdated state
    // from the moment the first applies.
    QWidget* first = open(true, fisno, "change");
    QWidget* second = open(true, fisno, "change");
    click(first, "FiyatDegistir");
    EXPECT_DOUBLE_EQ(stockValue("H1", "SFIYAT1TEMP"), 60);
    // The second window still shows the document as it was before the apply: its save is refused, the
    // apply stands.
    typeCell(second, 0, 17, "NOT");
    click(second, "Kaydet");
    // The apply has already recorded its own message, so only the last one is compared. If nothing
    // was recorded, value(-1) gives an empty string and the check fails without reading out of
    // range.
    EXPECT_EQ(run->prompter.messageTexts().value(run->prompter.messageTexts().size() - 1),
              db::staleWindowMessage());
    EXPECT_EQ(count("SELECT COUNT(*) FROM fiyatdetay WHERE KAYIT = 1"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM fiyatdetay WHERE ACIKLAMA = 'NOT'"), 0);
    // A freshly opened window reads the current state, so it may take the apply back where the
    // outdated one could not save.
    QWidget* third = open(true, fisno, "change");
    click(third, "GeriAl");
    EXPECT_DOUBLE_EQ(stockValue("H1", "SFIYAT1TEMP"), 50) << "the apply can still be taken back";
}

TEST_F(PriceDocumentWindowTest, aPriceStillBeingTypedIsSavedWithTheDocument) {
    addCard("H1");
    QWidget* window = open();
    typeCell(window, 0, kItemCode, "H1");
    const QModelIndex price = grid(window)->model()->index(0, kNewSaleWith);
    grid(window)->setCurrentIndex(price);
    grid(window)->edit(price);
    QLineEdit* editor = zitra::testing::openCellEditor(grid(window));
    ASSERT_NE(editor, nullptr);
    typeText(editor, "61.25");
    // Return is never pressed, so the price is still only in the cell editor. Kaydet has to commit
    // that editor before it collects the lines, or the new price would be missing from the stored
    // row.
    click(window, "Kaydet");
    EXPECT_EQ(count("SELECT COUNT(*) FROM fiyatdetay WHERE YSFIYAT1TEMP = 61.25"), 1);
}

// The comma has to survive three stages: the typed text, the masked display ("61,250") and the
// stored number (61.25). SatisUygula is not clicked, so the rate of 1.5 is stored with the
// document while the price stays as typed.
TEST_F(PriceDocumentWindowTest, aPriceAndARateTypedWithADecimalCommaKeepTheirDecimals) {
    addCard("H1");
    QWidget* window = open();
    typeCell(window, 0, kItemCode, "H1");
    typeCell(window, 0, kNewSaleWith, "61,25");
    EXPECT_EQ(grid(window)->model()->index(0, kNewSaleWith).data().toString(), "61,250");  // the price mask
    typeText(widget<QLineEdit>(window, "SATISORANI"), "1,5");
    EXPECT_EQ(widget<QLineEdit>(window, "SATISORANI")->text(), "1,5");
    click(window, "Kaydet");
    EXPECT_EQ(count("SELECT COUNT(*) FROM fiyatdetay WHERE YSFIYAT1TEMP = 61.25"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM fiyatana WHERE SATISORANI = 1.5"), 1);
}

// Compares each column's width with the size its caption asks for. The fixed count of 18 makes the
// test fail when a column is added or removed, a reminder to check the column numbers used above.
TEST_F(PriceDocumentWindowTest, noColumnOfTheGridCutsItsCaption) {
    QWidget* window = open();
    QHeaderView* header = grid(window)->horizontalHeader();
    ASSERT_EQ(header->count(), 18);
    for (int column = 0; column < header->count(); ++column)
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
            << grid(window)->model()->headerData(column, Qt::Horizontal).toString().toStdString();
}

TEST_F(PriceDocumentWindowTest, aLineWithoutACardCannotBeLeftDownAndAnEmptyLastLineGoesUp) {
    addCard("H1");
    QWidget* window = open();
    typeCell(window, 0, kItemCode, "H1");
    grid(window)->setCurrentIndex(grid(window)->model()->index(0, 17));
    pressKey(grid(window), Qt::Key_Return);
    ASSERT_EQ(shownRowCount(grid(window)), 2);
    // The second line has no card yet, so Down must stay in it and not open a third. Up leaves it
    // and removes it, which takes the grid from two rows back to one.
    pressKey(grid(window), Qt::Key_Down);
    EXPECT_EQ(grid(window)->currentIndex().row(), 1);
    pressKey(grid(window), Qt::Key_Up);
    EXPECT_EQ(shownRowCount(grid(window)), 1);
    EXPECT_EQ(grid(window)->currentIndex().row(), 0);
}

TEST_F(PriceDocumentWindowTest, enterWalksTheHeaderIntoTheGrid) {
    QWidget* window = open();
    pressKey(widget<QLineEdit>(window, "FISNO"), Qt::Key_Return);
    // Qt reports keyboard focus only inside the active window. On a display that never activates
    // the window the focus cannot be checked, so that case is let through.
    EXPECT_TRUE(widget<QWidget>(window, "FISTAR")->hasFocus() || !window->isActiveWindow());
    pressKey(widget<QWidget>(window, "FISTAR"), Qt::Key_Return);
    pressKey(widget<QWidget>(window, "SATICINO"), Qt::Key_Return);
    EXPECT_EQ(grid(window)->currentIndex().column(), 0);
}

TEST_F(PriceDocumentWindowTest, printingShowsTheDocumentThroughTheDeliveredTemplate) {
    QTemporaryDir home;
    // Points the program home at a temporary folder that holds just the delivered template. The
    // variable belongs to the whole process, so it is restored below before the folder is removed
    // at the end of the test.
    qputenv("ZITRA_HOME", home.path().toUtf8());
    QDir(home.path()).mkpath("WRAPOR");
    ASSERT_TRUE(
        QFile::copy(QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath("share/WRAPOR/fiyatdegisim.prt"),
                    home.filePath("WRAPOR/fiyatdegisim.prt")));
    addCard("H1");
    QWidget* window = open();
    typeCell(window, 0, kItemCode, "H1");
    typeCell(window, 0, kNewSaleWith, "55.5");
    click(window, "Yazdir");
    auto* preview = window->findChild<report::ReportPreview*>();
    ASSERT_TRUE(preview);
    const QString pdf = home.filePath("belge.pdf");
    // The file name must be queued before the click, because the button's handler asks for it
    // while the click is being processed.
    run->fileDialogs.queueSaveName(pdf);
    click(preview, "pdfButton");
    preview->close();
    zitra::testing::restoreProgramHome();
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    // Needs the pdftotext program on the path; if it cannot be started, waitForFinished returns
    // false and the test stops here.
    ASSERT_TRUE(text.waitForFinished());
    // The layout option pads columns with runs of spaces. simplified() shrinks each run to one,
    // which lets a printed line be matched as "ÜRÜN H1 50,000 55,500".
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const char* expected :
         {"FİYAT DEĞİŞİM BELGESİ", "Tarih: 17.12.2026", "ÜRÜN H1 50,000 55,500", "İmza"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << printed.toStdString();
}

// The connection goes as the first F2's commit is on its way: the window says it does not know whether the
// document was stored. Its next F2, or its close, looks first: a document the commit stored is not written
// again over its own counter (told so, the window goes as after a save), one the commit never reached is
// stored once. A price changed after the first F2 is stored by the next F2; the window's close asks nothing
// and leaves it, as it leaves any unsaved change.
TEST_F(PriceDocumentWindowTest, aSaveWhoseCommitWentUnansweredIsLookedForBeforeTheDocumentIsStoredAgain) {
    addCard("H1");
    for (const zitra::testing::CutCommit& c : zitra::testing::cutCommitsWithChanges()) {
        SCOPED_TRACE(c.what);
        zitra::testing::clearTables({"fiyatana", "fiyatdetay"});
        run->prompter.clearRecorded();
        // The window's connection goes through the relay; the tables are read beside it.
        zitra::testing::DroppingRelay relay(zitra::testing::privateServer().port);
        const auto relayed = zitra::testing::connectThrough(relay);
        // Has to come before open(), so that the window works over the connection that will be
        // cut. count() keeps using db(), which stays connected throughout.
        run->context.setDatabase(relayed.get());
        // A QPointer, because the window may close and be destroyed during the saves below while
        // later lines still refer to it.
        QPointer<QWidget> window = open();
        typeCell(window, 0, kItemCode, "H1");
        typeCell(window, 0, kNewSaleWith, "60");

        ASSERT_TRUE(zitra::testing::saveInDoubt(relay, run->prompter, window, window, c));
        // Shows what really happened to the commit, which the window cannot know yet: one line if
        // it reached the server, none if it was lost.
        EXPECT_EQ(count("SELECT COUNT(*) FROM fiyatdetay"), c.landed() ? 1 : 0);
        if (c.changed)
            typeCell(window, 0, kNewSaleWith, "70");
        zitra::testing::saveAgain(run->prompter, window, window, c, {0});
        EXPECT_EQ(count("SELECT COUNT(*) FROM fiyatana"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM fiyatdetay"), 1);
        // With a change and a second save, 60 is first typed, then 70, and 70 must be stored. If
        // the window is closed instead, the later 70 is dropped and 60 remains.
        EXPECT_EQ(count("SELECT YSFIYAT1TEMP FROM fiyatdetay"), c.changed && !c.thenClose ? 70 : 60);
        // The window goes first, while its connection still exists. The context is then put back
        // on the lasting connection before the relay and the relayed connection end with this
        // round of the loop.
        delete window.data();
        run->context.setDatabase(&db());
    }
}

}  // namespace
}  // namespace zitra::stock::test
