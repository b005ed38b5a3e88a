// The master production schedule over the real database: demand netted in the chosen unit, time and
// materials following the requirement in the product's main unit.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include "planning/mps_report.h"
#include "planning/mps_schedule.h"
#include "planning/tests/planning_fixture.h"
#include "report/preview_window.h"
#include "report_form/report_form.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

using namespace zitra::planning;
using namespace zitra::planning::test;
using namespace zitra::testing;
using zitra::text::s;

namespace {

// Checks the master production schedule first through masterSchedule and then through its report
// window, on rows written to the test database. The boxedProduct function lays down the stock
// cards, orders and recipe, and everything builds a request wide enough to take them in. The
// schedule lists the product first and its material after it, and the tests rely on that order
// when they index the result. The same demand is read in boxes, in pieces, in a unit the card
// lacks and from plan lines. All dated rows hang on this one day, so expected figures do not
// depend on when the tests run.
const QDate kMpsDay(2026, 12, 19);

// The unit is a position on the stock card: 0 is the main unit, 1 the second, 2 the third. The day
// range is the single test day, and the code range is wide enough to include P.
MpsRequest everything(int unit, bool fromPlans = false) {
    MpsRequest r;
    r.fromPlans = fromPlans;
    r.from = kMpsDay;
    r.to = kMpsDay;
    r.codeFrom = s("0");
    r.codeTo = QString(13, QChar(0x015F));
    r.unit = unit;
    return r;
}

// Writes one line of order 1, so callers give each line its own number. A non-zero invoice number
// takes the line out of the open demand, and so does a date outside the request.
void orderLine(const QString& product, const QString& unit, double quantity, int line, double invoice = 0,
               const QDate& date = kMpsDay) {
    insertRow("irsstkdet", {{s("FISTUR"), 230},
                            {s("FISNO"), 1},
                            {s("SIRA"), line},
                            {s("IRSTAR"), date},
                            {s("MALKODU"), product},
                            {s("BIRIMI"), unit},
                            {s("MIKTAR"), quantity},
                            {s("FATNO"), invoice}});
}

// Piece-counted product P with a box of 12 as its second unit and 6 pieces in stock; orders of 1 box and 3
// pieces; its recipe takes 0.1 KG of M a piece and 2 minutes a piece.
void boxedProduct() {
    // Emptied first, because the tests expect exact totals and row counts that earlier rows would
    // change.
    clearPlanningInputs();
    stockCard(s("P"),
              {{s("BIRIM"), s("ADET")}, {s("2BIRIM"), s("KOLI")}, {s("2BIRIMMIKTAR"), 12}, {s("MEVCUT"), 6}});
    stockCard(s("M"), {{s("BIRIM"), s("KG")}, {s("MEVCUT"), 0.2}, {s("ALISFIYAT"), 10}});
    // Open demand in pieces is 1 x 12 + 3 = 15; the three lines of 50 below must add nothing to
    // it.
    orderLine(s("P"), s("KOLI"), 1, 1);
    orderLine(s("P"), s("ADET"), 3, 2);
    orderLine(s("P"), s("ADET"), 50, 3, 7);                       // invoiced: no longer open
    orderLine(s("P"), s("ADET"), 50, 4, 0, kMpsDay.addDays(-1));  // outside the dates
    orderLine(s("P"), s("PALET"), 50, 5);                         // none of the card's units
    recipe(s("1"), s("R"), s("P"), {{s("SURE"), 2}});
    recipeLine("uretimrecetesi_girdi_detay", s("1"), s("R"), s("P"), 1,
               {{s("MALZEME_KODU"), s("M")},
                {s("MALZEME_ADI"), s("ŞEKER")},
                {s("BIRIM"), s("KG")},
                {s("MIKTAR"), 0.1}});
}

TEST(MasterSchedule, aBoxedProductNetsInBoxesAndItsInputsAndTimeFollowThePiecesNeeded) {
    boxedProduct();
    const MpsResult boxes = masterSchedule(testDatabase(), kFirm, 1, 1, everything(1));
    // Asserted, not just expected, because both rows are indexed below.
    ASSERT_EQ(boxes.schedule.size(), 2u);
    const QVariantMap& product = boxes.schedule[0];
    EXPECT_EQ(product.value(s("DURUM")).toInt(), 1);
    EXPECT_EQ(product.value(s("BIRIM")).toString(), s("KOLI"));
    // 15 pieces / 12 = 1.25 boxes ordered, 6 / 12 = 0.5 in stock, leaving 0.75 to make.
    EXPECT_DOUBLE_EQ(product.value(s("SIPARISMIKTARI")).toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(product.value(s("MEVCUT")).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(product.value(s("IHTIYACMIKTARI")).toDouble(), 0.75);
    // 9 pieces needed: 18 minutes, 0.9 KG.
    EXPECT_DOUBLE_EQ(product.value(s("SURE")).toDouble(), 18);
    EXPECT_DOUBLE_EQ(product.value(s("SAAT")).toDouble(), 18.0 / 60);
    // Time is counted round the clock: a week is 7 x 24 x 60 = 10080 minutes.
    EXPECT_DOUBLE_EQ(product.value(s("HAFTA")).toDouble(), 18.0 / 10080);
    const QVariantMap& material = boxes.schedule[1];
    EXPECT_EQ(material.value(s("KODU")).toString(), s("M"));
    // Only the product row carries this key; on a material row it is absent, not zero.
    EXPECT_FALSE(material.contains(s("DURUM")));
    EXPECT_DOUBLE_EQ(material.value(s("SIPARISMIKTARI")).toDouble(), 0.9);
    // 0.9 KG wanted less 0.2 in stock leaves 0.7, which at a price of 10 costs 7.
    EXPECT_DOUBLE_EQ(material.value(s("IHTIYACMIKTARI")).toDouble(), 0.7);
    EXPECT_DOUBLE_EQ(material.value(s("TUTAR")).toDouble(), 7);
    // The separate product list leaves the material out.
    ASSERT_EQ(boxes.products.size(), 1u);

    // Changing the unit changes how the product's quantities are expressed and nothing else: 15 -
    // 6 = 9 pieces take the same 18 minutes and 0.9 KG as 0.75 boxes.
    const MpsResult pieces = masterSchedule(testDatabase(), kFirm, 1, 1, everything(0));
    EXPECT_DOUBLE_EQ(pieces.schedule[0].value(s("SIPARISMIKTARI")).toDouble(), 15);
    EXPECT_DOUBLE_EQ(pieces.schedule[0].value(s("IHTIYACMIKTARI")).toDouble(), 9);
    EXPECT_DOUBLE_EQ(pieces.schedule[0].value(s("SURE")).toDouble(), 18);
    EXPECT_DOUBLE_EQ(pieces.schedule[1].value(s("SIPARISMIKTARI")).toDouble(), 0.9);
}

TEST(MasterSchedule, aUnitWithoutANameOrStockAboveDemandNeedsNothing) {
    boxedProduct();
    // P's card names no third unit, so quantities cannot be converted: demand is shown as zero and
    // the time is left out.
    const MpsResult third = masterSchedule(testDatabase(), kFirm, 1, 1, everything(2));
    EXPECT_EQ(third.schedule[0].value(s("BIRIM")).toString(), s("Tanımsız"));
    EXPECT_DOUBLE_EQ(third.schedule[0].value(s("SIPARISMIKTARI")).toDouble(), 0);
    EXPECT_FALSE(third.schedule[0].contains(s("SURE")));
    // Its inputs still show, with no demand.
    ASSERT_EQ(third.schedule.size(), 2u);
    EXPECT_DOUBLE_EQ(third.schedule[1].value(s("SIPARISMIKTARI")).toDouble(), 0);
    EXPECT_FALSE(third.schedule[1].contains(s("TUTAR")));

    // Stock of 20 against 15 ordered gives a requirement of 0, not -5, and with nothing to make
    // there is no time entry.
    testDatabase().exec(s("UPDATE stok SET MEVCUT = 20 WHERE KODU = 'P'"));
    const MpsResult covered = masterSchedule(testDatabase(), kFirm, 1, 1, everything(0));
    EXPECT_DOUBLE_EQ(covered.schedule[0].value(s("IHTIYACMIKTARI")).toDouble(), 0);
    EXPECT_FALSE(covered.schedule[0].contains(s("SURE")));
}

TEST(MasterSchedule, planLinesAreTheDemandWhenChosenAndNothingMatchingGivesAnEmptySchedule) {
    boxedProduct();
    // The orders of 15 are still in place, so a result of 30 shows that plans replace orders
    // instead of adding to them. Less the 6 in stock, 24 remain.
    insertRow("uretimplanlamadetay", {{s("FISTUR"), 219},
                                      {s("FISNO"), 1},
                                      {s("SIRA"), 1},
                                      {s("FISTAR"), kMpsDay},
                                      {s("MALKODU"), s("P")},
                                      {s("BIRIMI"), s("ADET")},
                                      {s("MIKTAR"), 30}});
    const MpsResult plans = masterSchedule(testDatabase(), kFirm, 1, 1, everything(0, true));
    EXPECT_DOUBLE_EQ(plans.schedule[0].value(s("SIPARISMIKTARI")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(plans.schedule[0].value(s("IHTIYACMIKTARI")).toDouble(), 24);
    MpsRequest none = everything(0);
    // Starting the range at Q leaves P out, and with no product there is no material row either.
    none.codeFrom = s("Q");
    EXPECT_TRUE(masterSchedule(testDatabase(), kFirm, 1, 1, none).schedule.empty());
}

TEST(MasterScheduleWindow, listingShowsTheProductRowThenItsMaterialAndALetterInAGroupBoundIsRefused) {
    boxedProduct();
    TestContext run;
    logInForPlanning(run);
    // No dates are entered in the window, so the clock is set to the orders' day before the form
    // is built.
    run.clock.setToday(kMpsDay);
    auto* window = new zitra::report_form::ReportForm(run.context, mpsReportDeclaration());
    window->show();
    click(window, s("Listele"));
    auto* grid = widget<QTableView>(window, s("resultGrid"));
    ASSERT_EQ(shownRowCount(grid), 2);
    EXPECT_EQ(shownText(grid, 0, 0), s("P"));
    EXPECT_EQ(shownText(grid, 1, 0), s("M"));
    // No unit is chosen either: the listing comes up in the main unit.
    EXPECT_EQ(shownText(grid, 0, 5), s("ADET"));
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), s("Sipariş Miktarı"));
    // The export page holds the product alone.
    EXPECT_EQ(shownRowCount(widget<QTableView>(window, s("urunlerGrid"))), 1);
    click(window, s("Yazdir"));
    ASSERT_NE(window->preview(), nullptr);
    // Joined into one string so a single search covers all the texts; the bar keeps neighbouring
    // texts from running together into a false match.
    const QString printed = window->preview()->prepared().texts(0).join(QLatin1Char('|'));
    EXPECT_TRUE(printed.contains(s("ANA ÜRETİM PLANI MPS"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(s("ŞEKER"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(s("TOPLAMLAR"))) << printed.toStdString();
    window->preview()->close();
    delete window->preview();
    // Earlier messages are dropped so that the count of one below belongs to the refused listing
    // alone.
    run.prompter.clearRecorded();
    widget<QLineEdit>(window, s("groupTo"))->setText(s("1.5"));
    click(window, s("Listele"));
    ASSERT_EQ(run.prompter.messageTexts().size(), 1);
    EXPECT_TRUE(run.prompter.messageTexts().front().contains(s("1.5")));
    // Choosing the plans as the source lists at once, the fourth column retitled.
    widget<QLineEdit>(window, s("groupTo"))->clear();
    // The plan line has to be stored before the source is switched, because the switch lists
    // immediately.
    insertRow("uretimplanlamadetay", {{s("FISTUR"), 219},
                                      {s("FISNO"), 1},
                                      {s("SIRA"), 1},
                                      {s("FISTAR"), kMpsDay},
                                      {s("MALKODU"), s("P")},
                                      {s("BIRIMI"), s("ADET")},
                                      {s("MIKTAR"), 30}});
    widget<QRadioButton>(window, s("source1"))->click();
    ASSERT_EQ(shownRowCount(grid), 2);
    // The plan's 30 takes the place of the 15 ordered.
    EXPECT_EQ(shownText(grid, 0, 3), s("30,00"));
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), s("Planlanan Miktar"));
    window->close();
    // The form has no parent to delete it, and it must go before run, the context it was built on,
    // leaves scope.
    delete window;
}

}  // namespace
