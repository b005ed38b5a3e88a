// The production expense and route cost analyses over the real database.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>

#include "planning/cost_analysis_report.h"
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

// The orders are dated around this day and today() spans exactly this day. The window tests set
// the clock to it and type no dates, so the day the form starts from has to be this one for the
// orders to be listed.
const QDate kDay(2026, 12, 19);

// Bounds one day wide and wide open in codes: from "0" up to ten times the letter ş, so the codes
// used here (P, 5, 6, 3) lie in between. The kind keeps its default; a test narrows its own copy
// and leaves the rest as it is.
AnalysisBounds today() {
    AnalysisBounds b;
    b.from = kDay;
    b.to = kDay;
    b.codeFrom = s("0");
    b.codeTo = QString(10, QChar(0x015F));
    b.expenseFrom = s("0");
    b.expenseTo = b.codeTo;
    b.toolFrom = s("0");
    b.toolTo = b.codeTo;
    return b;
}

// Stores an order header in which just the batch, recipe name and dates vary. Recipe code, product
// P, type NORMAL and total 50 are fixed, so whatever separates the orders in a result comes from
// batch and dates.
void order(double batch, const QString& name, const QDate& start, const QDate& end) {
    insertRow("isemri_uretimrecetesiana", {{s("PARTINO"), batch},
                                           {s("RECETE_KODU"), s("1")},
                                           {s("RECETE_ADI"), name},
                                           {s("MALZEME_KODU"), s("P")},
                                           {s("RECETETURU"), s("NORMAL")},
                                           {s("BASLANGIC_TARIHI"), start},
                                           {s("BITIS_TARIHI"), end},
                                           {s("TOPLAM"), 50}});
}

// The code serves twice, as the material code and, through toInt, as the line's SIRA, so it has to
// be numeric: a text code would give SIRA 0. Two expenses of one batch need different codes to get
// different SIRA values.
void expense(double batch, const QString& name, const QString& code) {
    insertRow("isemri_uretimrecetesi_masraf_detay", {{s("PARTINO"), batch},
                                                     {s("RECETE_KODU"), s("1")},
                                                     {s("RECETE_ADI"), name},
                                                     {s("SIRA"), code.toInt()},
                                                     {s("MALKODU"), s("P")},
                                                     {s("MALZEME_KODU"), code},
                                                     {s("MALZEME_ADI"), s("ISI")},
                                                     {s("HESAPLAMA"), s("Fiyat")},
                                                     {s("ROTA"), s("R1")},
                                                     {s("CIKIS_ROTASI"), s("R2")},
                                                     {s("TUTAR"), 4}});
}

// Orders 1 and 2 of one recipe done today, order 3 started yesterday, order 4 without an end date.
void ordersOfOneRecipe() {
    // Clearing comes first because the tests compare complete row lists and exact counts, which a
    // leftover order would change.
    clearPlanningInputs();
    order(1, s("REÇEL"), kDay, kDay);
    order(2, s("REÇEL"), kDay, kDay);
    // Ends inside the range but starts on the 18th, one day before it. The expected lists hold two
    // orders, so an end date within the bounds is not enough.
    order(3, s("REÇEL"), kDay.addDays(-1), kDay);
    // The missing end date is written as 30 December 1899, day zero of the day-number calendar,
    // and not as null. The start is today, so the end date is what keeps this order out.
    order(4, s("REÇEL"), kDay, QDate(1899, 12, 30));
    expense(1, s("REÇEL"), s("5"));
    expense(2, s("REÇEL"), s("6"));
    expense(2, s("MARMELAT"), s("8"));  // the right batch, another recipe's name
    // The tool use belongs to batch 1 alone, so order 1 shows an expense and a tool row while
    // order 2 shows just its expense.
    insertRow("isemri_uretim_recetesi_arackullanim_detayi", {{s("PARTINO"), 1},
                                                             {s("RECETE_KODU"), s("1")},
                                                             {s("RECETE_ADI"), s("REÇEL")},
                                                             {s("SIRA"), 1},
                                                             {s("MALKODU"), s("P")},
                                                             {s("ARAC_KODU"), s("3")},
                                                             {s("ARAC_ADI"), s("KAZAN")},
                                                             {s("CALISMA_USULU"), s("Saatlik")},
                                                             {s("BIRIM_MIKTAR"), 2},
                                                             {s("ROTASI"), s("R1")}});
    // The movement belongs to batch 2 alone, which leaves order 1 without route rows. Its place,
    // duration 40 and costs 7 and 12 are picked up again by the route test.
    insertRow("isemri_uretim_recetesi_rotahareketleri", {{s("PARTINO"), 2},
                                                         {s("RECETE_ADI"), s("REÇEL")},
                                                         {s("MALKODU"), s("P")},
                                                         {s("ACIKALAMA"), s("PİŞİRME")},
                                                         {s("URETIM_YERI"), s("KAZAN HATTI")},
                                                         {s("SURE_"), 40},
                                                         {s("ROTA_MALIYETI"), 7},
                                                         {s("KUMULATIFMALIYET"), 12}});
}

// The analysis returns one flat list: a heading per order, then its expenses, then its tool uses,
// then a "-" row. Order 1 gives 4 rows and order 2 gives 3, hence 7. Expense 8 is absent because
// recipe name and batch must both match.
TEST(ExpenseAnalysis, ordersOfTodayListTheirOwnExpenseLinesAndToolUses) {
    ordersOfOneRecipe();
    const auto rows = expenseAnalysis(testDatabase(), kFirm, 1, 1, today());
    EXPECT_EQ(rowShape(rows), (QStringList{s("ÜRETİLEN MAMÜL:P"), s("MASRAF:5"), s("ARAÇ MASRAFI:3"), s("-"),
                                           s("ÜRETİLEN MAMÜL:P"), s("MASRAF:6"), s("-")}));
    // The shown name is put together from stored columns: "ISI" is followed by two underscores and
    // the calculation text, while the tool's "KAZAN" gets three underscores before "Saatlik".
    EXPECT_EQ(rows[1].value(s("MALZEME_ADI")).toString(), s("ISI__Fiyat Fiyat"));
    EXPECT_EQ(rows[1].value(s("BASLANGICROTASI")).toString(), s("R1"));
    EXPECT_EQ(rows[1].value(s("BITISROTASI")).toString(), s("R2"));
    EXPECT_EQ(rows[2].value(s("MALZEME_ADI")).toString(), s("KAZAN___Saatlik"));
    // The stored tool use has no unit, so ADET does not come from the inserted row.
    EXPECT_EQ(rows[2].value(s("BIRIM")).toString(), s("ADET"));
    // The batch number stands on the heading row; the detail rows under it leave the column empty.
    EXPECT_TRUE(rows[1].value(s("PARTINO")).toString().isEmpty());
    EXPECT_EQ(rows[0].value(s("PARTINO")).toInt(), 1);

    // Raising the lower bounds drops expense 5 and tool 3 and keeps expense 6. Order 1 then has
    // nothing to list but still keeps its heading and separator: these bounds filter details, not
    // orders.
    AnalysisBounds onlySix = today();
    onlySix.expenseFrom = s("6");
    onlySix.toolFrom = s("9");
    EXPECT_EQ(rowShape(expenseAnalysis(testDatabase(), kFirm, 1, 1, onlySix)),
              (QStringList{s("ÜRETİLEN MAMÜL:P"), s("-"), s("ÜRETİLEN MAMÜL:P"), s("MASRAF:6"), s("-")}));
}

// Order 1 has no movements and takes rows 0 and 1, heading and separator. Order 2's heading is row
// 2, so its movement is row 3.
TEST(RouteAnalysis, ordersListTheirRouteMovementsWithDurationsAndCosts) {
    ordersOfOneRecipe();
    const auto rows = routeAnalysis(testDatabase(), kFirm, 1, 1, today());
    EXPECT_EQ(rowShape(rows),
              (QStringList{s("ÜRETİLEN MAMÜL:P"), s("-"), s("ÜRETİLEN MAMÜL:P"), s("PİŞİRME:"), s("-")}));
    // The route rows reuse the expense columns: the production place goes into the name, the
    // duration into the quantity. TOPLAM is the stored cumulative cost 12, not 40 times 7.
    EXPECT_EQ(rows[3].value(s("MALZEME_ADI")).toString(), s("KAZAN HATTI"));
    EXPECT_EQ(rows[3].value(s("MIKTAR")).toInt(), 40);
    EXPECT_DOUBLE_EQ(rows[3].value(s("BIRIM_MALIYET")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(rows[3].value(s("TOPLAM")).toDouble(), 12);
    // The orders were stored as NORMAL, so another kind leaves no rows at all, not even headings.
    AnalysisBounds fason = today();
    fason.kind = s("FASON");
    EXPECT_TRUE(routeAnalysis(testDatabase(), kFirm, 1, 1, fason).empty());
}

// Runs the same steps on both forms, which differ in their declaration, their row count and the
// default upper batch bound.
TEST(ExpenseAnalysisWindow, todaysOrdersShowOnTheGridAndPrintAndABadWorkplaceBoundListsNothing) {
    ordersOfOneRecipe();
    TestContext run;
    logInForPlanning(run);
    run.clock.setToday(kDay);
    for (const bool expenses : {true, false}) {
        SCOPED_TRACE(expenses ? "expenses" : "routes");
        // One prompter serves both rounds, so the messages of the first must go before the second
        // counts its own.
        run.prompter.clearRecorded();
        auto* window = new zitra::report_form::ReportForm(
            run.context, expenses ? expenseAnalysisDeclaration() : routeAnalysisDeclaration());
        window->show();
        click(window, s("Listele"));
        auto* grid = widget<QTableView>(window, s("resultGrid"));
        // The same 7 and 5 rows that the direct analyses return for this data.
        ASSERT_EQ(shownRowCount(grid), expenses ? 7 : 5);
        EXPECT_EQ(shownText(grid, 0, 0), s("1"));
        EXPECT_EQ(shownText(grid, 0, 4), s("ÜRETİLEN MAMÜL"));
        EXPECT_EQ(widget<QLineEdit>(window, s("batchTo"))->text(), expenses ? s("999999") : s("999999999"));
        click(window, s("Yazdir"));
        ASSERT_NE(window->preview(), nullptr);
        const QString printed = window->preview()->prepared().texts(0).join(QLatin1Char('|'));
        EXPECT_TRUE(printed.contains(expenses ? s("ISI__Fiyat Fiyat") : s("KAZAN HATTI")))
            << printed.toStdString();
        window->preview()->close();
        delete window->preview();
        // A fraction is no valid workplace bound: the listing answers with a single message.
        widget<QLineEdit>(window, s("isyeriTo"))->setText(s("1.5"));
        click(window, s("Listele"));
        EXPECT_EQ(run.prompter.messageTexts().size(), 1);
        // The bad bound has to be emptied first, or it would stop this listing too. Batch 9 lies
        // above orders 1 to 4, so the range is valid but empty and gets a message of its own.
        widget<QLineEdit>(window, s("isyeriTo"))->clear();
        widget<QLineEdit>(window, s("batchFrom"))->setText(s("9"));
        run.prompter.clearRecorded();
        click(window, s("Listele"));
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{s("Listelenecek Kayıt Bulunamadı")});
        window->close();
        delete window;
    }
}

// Return in the kind field starts the listing by itself; "Listele" is not clicked, and the grid
// still fills with the 7 expense rows.
TEST(ExpenseAnalysisWindow, enterOnTheProductionKindLists) {
    ordersOfOneRecipe();
    TestContext run;
    logInForPlanning(run);
    run.clock.setToday(kDay);
    auto* window = new zitra::report_form::ReportForm(run.context, expenseAnalysisDeclaration());
    window->show();
    QWidget* kind = widget<QWidget>(window, s("kind"));
    kind->setFocus();
    pressKey(kind, Qt::Key_Return);
    EXPECT_EQ(shownRowCount(widget<QTableView>(window, s("resultGrid"))), 7);
    window->close();
    delete window;
}

}  // namespace
