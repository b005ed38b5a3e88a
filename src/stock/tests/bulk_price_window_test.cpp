/*
 * Drives the bulk price window with keys, as a user would, and compares the grid, the recorded
 * messages and the stok table. The tests insert their cards first and then open the window through
 * the registered forms. typeInto fills a cell and leaveRow moves to a neighbouring row, which is
 * what makes the window write the typed row. Closing the window, or listing again when it comes
 * back to the front, writes that row as well. A refused write has to keep the typed text in the
 * grid and the card unchanged.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include "browse/browser_widget.h"
#include "stock/bulk_price_window.h"
#include "stock/changed_prices_window.h"
#include "stock/stock_price_forms.h"
#include "stock_test_support.h"
#include "testing/widget_helpers.h"

namespace zitra::stock::test {
namespace {

using zitra::testing::pressKey;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::typeText;
using zitra::testing::widget;

class BulkPriceWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run = makeContext();
        // The clock is fixed before a window opens, so that a stamp written by the window can be
        // compared with today.
        run->clock.setToday(today);
        run->context.sirketBilgileri().UserName = QStringLiteral("AYŞE");
        // open(kBulkPriceClass) finds the window by its class name, so its form has to be
        // registered beforehand.
        registerStockPriceForms(run->context.forms());
    }
    // The window goes while run is still there. If it has already been destroyed, the QPointer is
    // null and the delete does nothing.
    void TearDown() override { delete window; }
    db::Database& db() { return zitra::testing::testDatabase(); }
    // The change date starts in 2020, so a test can tell a fresh stamp from an untouched one. The
    // defaults give an active card whose prices include VAT, with nothing on hand.
    void addCard(const QString& code, const QString& name, const QString& kdvd = "Dahil", double onHand = 0,
                 const QString& status = "Aktif") {
        db().exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, KDVD, KDV, ALISFIYAT, USDALIS, SFIYAT1TEMP, SFIYAT1, "
            "MEVCUT, RENK_KODU, FDTARIH) VALUES (?, ?, ?, ?, 18, 8, 7, 10, 10, ?, ?, '2020-01-01')",
            {company(), code, name, kdvd, onHand, status});
    }
    QVariant value(const QString& code, const char* column) {
        return db().scalar(QStringLiteral("SELECT `%1` FROM stok WHERE SIRKOD = ? AND KODU = ?").arg(column),
                           {company(), code});
    }
    QTableView* grid() { return widget<QTableView>(window, "DBGrid1"); }
    // Columns are found by their caption, so the tests do not rest on the order of the columns. An
    // unknown caption fails the test but still returns 0, and the test runs on with the first
    // column.
    int columnOf(const QString& caption) {
        for (int c = 0; c < grid()->model()->columnCount(); ++c)
            if (grid()->model()->headerData(c, Qt::Horizontal).toString() == caption)
                return c;
        ADD_FAILURE() << "no column " << caption.toStdString();
        return 0;
    }
    // Column 0 shows the code. Looking the row up each time keeps the tests independent of the
    // list's sort order; an unknown code is reported as a failure and row 0 is used.
    int rowOf(const QString& code) {
        for (int r = 0; r < shownRowCount(grid()); ++r)
            if (shownText(grid(), r, 0) == code)
                return r;
        ADD_FAILURE() << "no row " << code.toStdString();
        return 0;
    }
    // Types into the cell as the user does: the key starts the cell editor, Enter ends it.
    void typeInto(const QString& code, const QString& caption, const QString& text) {
        const QModelIndex index = grid()->model()->index(rowOf(code), columnOf(caption));
        // The typed cell becomes the current one, so that leaveRow later starts from this row.
        grid()->setCurrentIndex(index);
        grid()->setFocus();
        grid()->edit(index);
        QLineEdit* editor = zitra::testing::openCellEditor(grid());
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
        // checks still run afterwards.
        ASSERT_NE(editor, nullptr) << caption.toStdString() << " takes no typing";
        // With the old figure selected, the typed text replaces it instead of being added to it.
        editor->selectAll();
        typeText(editor, text);
        pressKey(editor, Qt::Key_Return);
        // The grid ends the typing once the key has been handled, as its event loop runs on.
        QCoreApplication::processEvents();
    }
    // Row 0 has no row above it, so it is left downwards and other rows upwards. This needs a
    // second card in the list: with one row the key changes nothing, which is why the tests that
    // call it also add D2.
    void leaveRow() { pressKey(grid(), grid()->currentIndex().row() == 0 ? Qt::Key_Down : Qt::Key_Up); }

    const QDate today{2026, 12, 17};
    std::unique_ptr<zitra::testing::TestContext> run;
    QPointer<QWidget> window;
};

TEST_F(BulkPriceWindowTest, aPriceTypedWithADecimalCommaIsShownAndWrittenWithItsDecimals) {
    addCard("D1", "ELMA");
    addCard("D2", "ARMUT");
    window = run->context.forms().open(kBulkPriceClass);
    typeInto("D1", "Satış Fiyatı 1", "12,5");
    // The cell is checked before the row is left, so this is the typed value as the grid shows it,
    // not one read back from the card.
    const QModelIndex typed = grid()->model()->index(rowOf("D1"), columnOf("Satış Fiyatı 1"));
    EXPECT_TRUE(typed.data().toString().startsWith("12,5")) << typed.data().toString().toStdString();
    leaveRow();
    EXPECT_DOUBLE_EQ(value("D1", "SFIYAT1TEMP").toDouble(), 12.5);
}

TEST_F(BulkPriceWindowTest, aTypedSalePriceIsWrittenThroughTheCardsRulesWhenTheRowIsLeft) {
    addCard("D1", "ELMA");
    addCard("D2", "ARMUT");
    window = run->context.forms().open(kBulkPriceClass);
    EXPECT_EQ(window->windowTitle(), "Toplu  Fiyat Değiştirme");
    typeInto("D1", "Satış Fiyatı 1", "12.50");
    EXPECT_DOUBLE_EQ(value("D1", "SFIYAT1TEMP").toDouble(), 10)
        << "nothing is written before the row is left";
    leaveRow();
    EXPECT_DOUBLE_EQ(value("D1", "SFIYAT1TEMP").toDouble(), 12.5);
    EXPECT_NEAR(value("D1", "SFIYAT1").toDouble(), 12.5 / 1.18, 1e-9);
    EXPECT_EQ(value("D1", "FDTARIH").toDate(), today);
    EXPECT_EQ(value("D1", "USER").toString(), "AYŞE");
    // The neighbour that leaveRow moves to must not be written along with the typed row.
    EXPECT_DOUBLE_EQ(value("D2", "SFIYAT1TEMP").toDouble(), 10);
    EXPECT_TRUE(run->prompter.messageTexts().isEmpty())
        << run->prompter.messageTexts().join("|").toStdString();

    // The period is today alone. D1 has just been stamped with it, while D2 still carries the date
    // of 2020 and stays out.
    const auto changed = changedPriceCards(db(), company(), today, today);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed.front().value("KODU").toString(), "D1");
}

TEST_F(BulkPriceWindowTest, theCodeAndTheStockOnHandCannotBeTyped) {
    addCard("D1", "ELMA", "Dahil", 5);
    window = run->context.forms().open(kBulkPriceClass);
    for (const char* caption : {"Stok Kodu", "Mevcut"}) {
        const QModelIndex index = grid()->model()->index(0, columnOf(QString::fromUtf8(caption)));
        // The model's flag and the opening of an editor are checked separately, since the edit
        // call below must have no effect either.
        EXPECT_FALSE(grid()->model()->flags(index) & Qt::ItemIsEditable) << caption;
        grid()->setCurrentIndex(index);
        grid()->edit(index);
        EXPECT_EQ(zitra::testing::openCellEditor(grid()), nullptr) << caption;
    }
    EXPECT_EQ(value("D1", "KODU").toString(), "D1");
}

TEST_F(BulkPriceWindowTest, lettersAndCommasTypedIntoAPriceCellNeverReachTheCard) {
    addCard("D1", "ELMA", "Haric");
    addCard("D2", "ARMUT", "Haric");
    window = run->context.forms().open(kBulkPriceClass);
    // None of these letters reaches the cell as a figure, so leaving the row changes neither the
    // price nor the stamp.
    typeInto("D1", "Alış Fiyatı", "abc");
    leaveRow();
    EXPECT_DOUBLE_EQ(value("D1", "ALISFIYAT").toDouble(), 8) << "no number was typed: the price stays";
    EXPECT_EQ(value("D1", "FDTARIH").toDate(), QDate(2020, 1, 1));
    // The letter never goes in; what is left is no figure the rules read, and it is refused with the column's
    // message rather than read as 9,25 by dropping the comma.
    run->prompter.clearRecorded();
    typeInto("D1", "Alış Fiyatı", "9x.2,5");
    leaveRow();
    QCoreApplication::processEvents();
    EXPECT_EQ(run->prompter.messageTexts(),
              QStringList{"Alış Fiyatı Alanına Yazılan \"9.2,5\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı"});
    EXPECT_DOUBLE_EQ(value("D1", "ALISFIYAT").toDouble(), 8);
    // D1 is still the current row after the refusal, so the new figure replaces the refused text.
    // Here the comma is the only decimal mark and 9,25 is read as 9.25.
    typeInto("D1", "Alış Fiyatı", "9,25");
    leaveRow();
    EXPECT_DOUBLE_EQ(value("D1", "ALISFIYAT").toDouble(), 9.25);
    EXPECT_DOUBLE_EQ(value("D1", "USDALIS").toDouble(), 9.25) << "a card without VAT inclusion: both alike";
}

TEST_F(BulkPriceWindowTest, aRowWhoseWriteIsRefusedStaysTypedAndCurrent) {
    // "Bozuk" is no VAT status the rules know, so the write is refused whatever price is typed.
    addCard("D1", "ELMA", "Bozuk");
    addCard("D2", "ARMUT");
    window = run->context.forms().open(kBulkPriceClass);
    typeInto("D1", "Satış Fiyatı 1", "15");
    leaveRow();
    QCoreApplication::processEvents();
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"KDV Durumu bölümünde geçersiz parametre !"});
    EXPECT_DOUBLE_EQ(value("D1", "SFIYAT1TEMP").toDouble(), 10);
    // leaveRow had moved towards D2; the refusal has to bring the current row back to D1.
    EXPECT_EQ(grid()->currentIndex().row(), rowOf("D1"));
    EXPECT_EQ(shownText(grid(), rowOf("D1"), columnOf("Satış Fiyatı 1")), "15") << "what was typed is kept";
    // A search does not throw the typed row away either: the list stays as it is.
    typeText(widget<QLineEdit>(window, "Edit1"), "ARMUT");
    widget<browse::BrowserWidget>(window, {})->runPendingSearch();
    // The search text fits D2 alone. Two rows still shown mean that the list was not read again
    // over the typed row.
    EXPECT_EQ(shownRowCount(grid()), 2);
}

TEST_F(BulkPriceWindowTest, aCardChangedInAnotherWindowKeepsWhatThisGridDidNotType) {
    addCard("D1", "ELMA");
    // This list holds a single row, so the typed price cannot be written by moving to another one.
    // Only the close below writes it.
    window = run->context.forms().open(kBulkPriceClass);
    typeInto("D1", "Satış Fiyatı 2", "30");
    // Meanwhile the card's purchase price is saved elsewhere.
    db().exec("UPDATE stok SET ALISFIYAT = 20, ADI = 'ELMA STARKING' WHERE KODU = 'D1'");
    window->close();
    EXPECT_DOUBLE_EQ(value("D1", "SFIYAT2TEMP").toDouble(), 30) << "closing writes the typed row";
    // The grid still holds the old 8 and ELMA from when it was filled. Writing the whole row would
    // put them back, so only the typed column may be written.
    EXPECT_DOUBLE_EQ(value("D1", "ALISFIYAT").toDouble(), 20);
    EXPECT_EQ(value("D1", "ADI").toString(), "ELMA STARKING");
    EXPECT_EQ(value("D1", "FDTARIH").toDate(), QDate(2020, 1, 1)) << "sale price 2 stamps no change";
}

TEST_F(BulkPriceWindowTest, markingActiveTakesTheFilteredCardsAndSaysHowMany) {
    for (int i = 0; i < 20; ++i)
        addCard(QStringLiteral("E%1").arg(i), QStringLiteral("ELMA %1").arg(i), "Dahil", 0, "Pasif");
    addCard("P1", "PORTAKAL", "Dahil", 0, "Pasif");
    window = run->context.forms().open(kBulkPriceClass);
    typeText(widget<QLineEdit>(window, "Edit1"), "ELMA");
    // The action is triggered straight after typing, without running the search first. It must go
    // by the text just typed: 20 cards match ELMA, and 21 would mean that PORTAKAL was taken too.
    widget<QAction>(window, "HepsiAktif")->trigger();
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Aktif Yapılan Stok Sayısı : 20"});
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM stok WHERE RENK_KODU = 'Aktif'").toInt(), 20);
    EXPECT_EQ(value("P1", "RENK_KODU").toString(), "Pasif");
}

TEST_F(BulkPriceWindowTest, passiveCardsAreBlueAndCardsBelowZeroRed) {
    addCard("R1", "ELMA", "Dahil", -3);
    // This card is both passive and below zero, which settles the precedence: blue wins over red.
    addCard("B1", "ARMUT", "Dahil", -3, "Pasif");
    window = run->context.forms().open(kBulkPriceClass);
    EXPECT_EQ(grid()->model()->index(rowOf("R1"), 0).data(Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::red));
    EXPECT_EQ(grid()->model()->index(rowOf("B1"), 0).data(Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::blue));
}

TEST_F(BulkPriceWindowTest, allCardsListsThreeHundredByName) {
    // The names run backwards, from "ÜRÜN 999" for K1 to "ÜRÜN 600" for K400. All have three
    // digits, so sorting them as text equals sorting by number, and the last card inserted must
    // come first.
    for (int i = 1; i <= 400; ++i)
        db().exec("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES (?, ?, ?)",
                  {company(), QStringLiteral("K%1").arg(i), QStringLiteral("ÜRÜN %1").arg(1000 - i)});
    window = run->context.forms().open(kBulkPriceClass);
    zitra::testing::click(window, "allRows");
    const auto& rows = widget<browse::BrowserWidget>(window, {})->rows();
    ASSERT_EQ(rows.size(), 300u);
    EXPECT_EQ(rows.front().value("ADI").toString(), "ÜRÜN 600");
}

}  // namespace
}  // namespace zitra::stock::test

namespace zitra::stock::test {
namespace {

// The list is listed again each time its window comes to the front, and that listing first writes the typed
// row. The box of a refused row gives the window the focus back when it closes: that is no return of the
// user's, and listing again there brought the refusal's box back without end.
TEST_F(BulkPriceWindowTest, aRefusedRowsBoxClosingDoesNotListAndRefuseAgain) {
    addCard("D1", "ELMA", "Bozuk");
    addCard("D2", "ARMUT");
    window = run->context.forms().open(kBulkPriceClass);
    // The box has to be really shown here, because its closing is what gives the window the focus
    // back.
    run->prompter.showBoxesModally();
    window->activateWindow();
    // The case rests on real changes of the active window, so the test stops if the platform does
    // not activate it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    typeInto("D1", "Satış Fiyatı 1", "15");
    // Another window comes to the front and this one again: the listing writes the row, which is refused.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Several rounds of events give a repeated listing the time to show up. A second refusal would
    // add a second message to the list compared below.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"KDV Durumu bölümünde geçersiz parametre !"});
    EXPECT_EQ(shownText(grid(), rowOf("D1"), columnOf("Satış Fiyatı 1")), "15") << "what was typed is kept";
}

}  // namespace
}  // namespace zitra::stock::test
