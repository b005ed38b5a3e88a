/*
 * Opens the unit picker, the price picker and the item movements window on a small stock and works
 * them by key and click. The pickers take a request naming the item and report the choice through
 * chosen(), which stays empty when the user leaves with Esc. The movements window gets its item
 * from the shared session data instead, and closing it has to empty those fields.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>

#include "stock/item_movements_window.h"
#include "stock/unit_picker_dialog.h"
#include "stock_test_support.h"
#include "testing/widget_helpers.h"

using namespace zitra::stock;
using zitra::stock::test::company;
using zitra::stock::test::makeContext;

namespace {

// One card with the main unit KG and a second unit KOLI of 12, so the unit picker has exactly two
// rows to show.
void insertItem() {
    zitra::testing::testDatabase().exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, SFIYAT1, USDSATIS, DONEM, "
        "DONEMKODU) "
        "VALUES (?, 'E1', 'ELMA', 'KG', 'KOLI', 12, 10, 1, 1, 1)",
        {company()});
}

TEST(UnitPickerDialog, enterChoosesTheCurrentUnitAndEscChoosesNothing) {
    auto run = makeContext();
    insertItem();
    zitra::session::UGStokBirim_ request;
    request.MALKODU = "E1";
    UnitPickerDialog chooser(run->context, request);
    auto* grid = zitra::testing::widget<QTableWidget>(&chooser, "grid");
    ASSERT_EQ(zitra::testing::shownRowCount(grid), 2);
    grid->setCurrentCell(1, 0);
    zitra::testing::pressKey(grid, Qt::Key_Return);
    ASSERT_TRUE(chooser.chosen().has_value());
    EXPECT_EQ(chooser.chosen()->BIRIMI, "KOLI");
    EXPECT_DOUBLE_EQ(chooser.chosen()->BIRIMMIKTAR, 12);
    // The session records the outcome too: 1 after a choice, and back to 0 when the next picker is
    // left with Esc.
    EXPECT_EQ(run->session.UnitPicked, 1);

    UnitPickerDialog leaver(run->context, request);
    zitra::testing::pressKey(zitra::testing::widget<QTableWidget>(&leaver, "grid"), Qt::Key_Escape);
    EXPECT_FALSE(leaver.chosen().has_value());
    EXPECT_EQ(run->session.UnitPicked, 0);
}

TEST(PricePickerDialog, listsThePricesOfTheLinesCurrency) {
    auto run = makeContext();
    insertItem();
    zitra::session::UGStokFiyat_ request;
    request.MALKODU = "E1";
    request.DOVIZTURU = "TL";
    PricePickerDialog local(run->context, request);
    auto* grid = zitra::testing::widget<QTableWidget>(&local, "grid");
    ASSERT_EQ(zitra::testing::shownRowCount(grid), 10);
    // Row 4 is the first sale price, stored as 10; it shows with a decimal comma, three decimals
    // and the currency of the request.
    EXPECT_EQ(zitra::testing::shownText(grid, 4, 1), "10,000TL");
    grid->setCurrentCell(4, 0);
    zitra::testing::pressKey(grid, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(local.chosen().value(), 10);

    // The same request with another currency gives the shorter list of four foreign prices.
    request.DOVIZTURU = "USD";
    PricePickerDialog foreign(run->context, request);
    EXPECT_EQ(zitra::testing::shownRowCount(zitra::testing::widget<QTableWidget>(&foreign, "grid")), 4);

    request.MALKODU = "YOK";
    PricePickerDialog missing(run->context, request);
    EXPECT_FALSE(missing.hasPrices());
    // One message in total, so the two pickers that found the card raised none.
    EXPECT_EQ(run->prompter.messageTexts().size(), 1);
}

TEST(ItemMovementsWindow, listsTheHandedOverItemAndEmptiesTheHandOffOnClose) {
    auto run = makeContext();
    zitra::stock::test::insertLine(zitra::testing::testDatabase(), "stkdet", 10, 1, "A-7", 4,
                                   QDate(2024, 1, 2));
    // The hand-off is filled before the window is created, because the code box must already show
    // A-7 when it opens.
    run->context.sirketBilgileri().StockCodeHandoff = "A-7";
    run->context.sirketBilgileri().StockNameHandoff = "ELMA";
    QWidget* window = createItemMovementsWindow(run->context);
    EXPECT_EQ(zitra::testing::widget<QLineEdit>(window, "code")->text(), "A-7");
    zitra::testing::click(window, "Listele");
    EXPECT_EQ(zitra::testing::shownRowCount(zitra::testing::widget<QTableView>(window, "movementGrid")), 1);
    window->close();
    EXPECT_TRUE(run->context.sirketBilgileri().StockCodeHandoff.isEmpty());
    EXPECT_TRUE(run->context.sirketBilgileri().StockNameHandoff.isEmpty());
    delete window;
}

}  // namespace
