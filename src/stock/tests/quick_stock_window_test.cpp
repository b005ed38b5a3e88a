/*
 * Works the quick stock window through key presses and clicks, then checks the messages, the shown
 * cells and the stok table. New cards are typed in one grid and saved together by Kaydet; the
 * other grid shows stored cards and writes a changed one when its row is left. The fixture
 * supplies the context, a fixed date and the registered forms, and the tests open the window
 * themselves, after inserting any cards that must already be stored.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QTableView>

#include "stock/quick_stock_window.h"
#include "stock/stock_price_forms.h"
#include "stock_test_support.h"
#include "testing/widget_helpers.h"

namespace zitra::stock::test {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::typeText;
using zitra::testing::widget;

// Column positions in the models. Code and first sale price are used for both grids, so they have
// to sit at the same places in each.
constexpr int kCode = 0;
constexpr int kName = 2;
constexpr int kGroup = 9;
constexpr int kSale1 = 13;
constexpr int kLast = 15;

class QuickStockWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run = makeContext();
        // A fixed date lets the last test compare FDTARIH exactly.
        run->clock.setToday(today);
        registerStockPriceForms(run->context.forms());
    }
    // Runs before the members are destroyed, so the window goes while its context still exists. If
    // the window is already gone, the QPointer is null and the delete does nothing.
    void TearDown() override { delete window; }
    db::Database& db() { return zitra::testing::testDatabase(); }
    void openWindow() { window = run->context.forms().open(kQuickStockClass); }
    QTableView* newGrid() { return widget<QTableView>(window, "DBGrid2"); }
    QTableView* storedGrid() { return widget<QTableView>(window, "DBGrid1"); }
    void typeCell(QTableView* grid, int row, int column, const QString& text) {
        const QModelIndex index = grid->model()->index(row, column);
        grid->setCurrentIndex(index);
        grid->setFocus();
        grid->edit(index);
        QLineEdit* editor = zitra::testing::openCellEditor(grid);
        // Ends only this helper, not the calling test, which goes on after the recorded failure.
        ASSERT_NE(editor, nullptr);
        // The typed text then replaces what the cell held.
        editor->selectAll();
        typeText(editor, text);
        pressKey(editor, Qt::Key_Return);
        // The grid ends the typing once the key has been handled, as its event loop runs on.
        QCoreApplication::processEvents();
    }
    // A new card typed in the lower grid: code, name, and Enter through to the last column.
    void typeNewCard(int row, const QString& code, const QString& name) {
        typeCell(newGrid(), row, kCode, code);
        typeCell(newGrid(), row, kName, name);
        newGrid()->setCurrentIndex(newGrid()->model()->index(row, kLast));
        pressKey(newGrid(), Qt::Key_Return);
    }
    int cards() { return db().scalar("SELECT COUNT(*) FROM stok").toInt(); }

    const QDate today{2026, 12, 17};
    std::unique_ptr<zitra::testing::TestContext> run;
    QPointer<QWidget> window;
};

TEST_F(QuickStockWindowTest, typedCardsAreSavedOnceEachAndTheGridStartsAgain) {
    openWindow();
    EXPECT_EQ(window->windowTitle(), "Hızlı Stok Tanımı");
    typeNewCard(0, "A1", "ELMA");
    ASSERT_EQ(shownRowCount(newGrid()), 2) << "Enter in the last column of a named card opens a row";
    // Row 1 gets a name but no code yet, to show that the name is not enough for a further row.
    typeCell(newGrid(), 1, kName, "ADSIZ KOD");
    newGrid()->setCurrentIndex(newGrid()->model()->index(1, kLast));
    pressKey(newGrid(), Qt::Key_Return);
    EXPECT_EQ(shownRowCount(newGrid()), 2) << "a row without a code opens none";
    typeCell(newGrid(), 1, kCode, "A2");
    newGrid()->setCurrentIndex(newGrid()->model()->index(1, kLast));
    pressKey(newGrid(), Qt::Key_Return);
    typeNewCard(2, "A1", "İKİNCİ KEZ");
    // The letter o does not get into the price: 12.5 is what the table holds below.
    typeCell(newGrid(), 0, kSale1, "1o2.5");
    click(window, "Kaydet");
    // Three rows were typed, but the second A1 makes no card of its own, which leaves A1 and A2.
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Eklenen Stok Kartı Sayısı : 2"});
    EXPECT_EQ(cards(), 2);
    EXPECT_EQ(stockValue("A1", "SFIYAT1TEMP"), 12.5);
    EXPECT_EQ(db().scalar("SELECT DOVIZTURU FROM stok WHERE KODU = 'A1'").toString(), "TL");
    EXPECT_EQ(shownRowCount(newGrid()), 1);
    EXPECT_TRUE(shownText(newGrid(), 0, kCode).isEmpty());
}

TEST_F(QuickStockWindowTest, aCodeOnFileRefusesTheWholeSaveAndKeepsTheRows) {
    db().exec("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES (?, 'B1', 'ARMUT')", {company()});
    openWindow();
    typeNewCard(0, "A1", "ELMA");
    typeNewCard(1, "B1", "YİNE ARMUT");
    click(window, "Kaydet");
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"B1ve ARMUT Stok Kodu Daha Önce Kullanılmıştır "});
    EXPECT_EQ(cards(), 1);
    // After a refusal the typed rows stay for correction, while a successful save empties the
    // grid.
    EXPECT_EQ(shownText(newGrid(), 0, kCode), "A1");
}

TEST_F(QuickStockWindowTest, enterInAGroupColumnPutsThePickedCodeIn) {
    openWindow();
    // The pick has to be arranged before Enter, since the key press asks for it at once. The
    // number 7.0 is shown as 7.
    run->pickers.expectPick("Tgrupl", QVariantMap{{"KODU", 7.0}, {"ADI", "MEYVE"}});
    newGrid()->setCurrentIndex(newGrid()->model()->index(0, kGroup));
    pressKey(newGrid(), Qt::Key_Return);
    EXPECT_EQ(shownText(newGrid(), 0, kGroup), "7");
    EXPECT_EQ(newGrid()->currentIndex().column(), kGroup + 1);
}

TEST_F(QuickStockWindowTest, aStoredCardIsWrittenWhenItsRowIsLeftAndItsCodeStays) {
    // C2 gives the Down key a row to move to, which is how C1 is left.
    db().exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, BARKODU, KDV, KDVD) VALUES (?, 'C1', 'ELMA', '1', 8, 'Dahil'), "
        "(?, 'C2', 'ARMUT', '2', 8, '')",
        {company(), company()});
    openWindow();
    EXPECT_FALSE(storedGrid()->model()->flags(storedGrid()->model()->index(0, kCode)) & Qt::ItemIsEditable);
    typeCell(storedGrid(), 0, kSale1, "10.8");
    // Meanwhile another window renames the card.
    db().exec("UPDATE stok SET ADI = 'ELMA AMASYA' WHERE KODU = 'C1'");
    pressKey(storedGrid(), Qt::Key_Down);
    EXPECT_DOUBLE_EQ(stockValue("C1", "SFIYAT1"), 10.8);
    // With KDV 8 and Dahil this column holds the price plus 8 percent, 10.8 * 1.08 = 11.664, while
    // SFIYAT1 keeps the typed 10.8.
    EXPECT_NEAR(stockValue("C1", "SFIYAT1TEMP"), 10.8 * 1.08, 1e-9);
    EXPECT_EQ(db().scalar("SELECT ADI FROM stok WHERE KODU = 'C1'").toString(), "ELMA AMASYA");
    EXPECT_EQ(db().scalar("SELECT FDTARIH FROM stok WHERE KODU = 'C1'").toDate(), today);
}

}  // namespace
}  // namespace zitra::stock::test
