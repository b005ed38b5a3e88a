// The monthly sales and purchase totals: one row per day of the chosen month.
#include "reports/monthly_totals.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QTableView>

#include "reports/reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"

namespace zitra::reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

// Runs against the stkfis table: a test writes document headers with header(), then either calls
// monthDays() directly or opens a window and presses its buttons by name. The base class supplies
// the database, the open window as form, the running document number and the recorded messages.
// SetUp() registers the report forms, which the window test needs before it can open one by class
// name.
class MonthlyTotalsTest : public stock_reports::ReportWindowTest {
  public:
    void SetUp() override {
        prepare({}, {"stkfis"});
        registerReportsForms(run.context.forms());
    }
    // GENTUT is derived as amount plus VAT less discount, so the first June document below gives
    // 100 + 18 - 5 = 113.
    void header(int type, const QDate& date, double amount, double vat = 0, double discount = 0) {
        db.exec(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FISTAR, FISTUT, KDVTUT, ISKTUT, GENTUT) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {company(), type, ++number, date, amount, vat, discount, amount + vat - discount});
    }
};

TEST_F(MonthlyTotalsTest, everyDayOfTheMonthGetsOneRow) {
    // A leap February, a common one, a month of 30 days and the last month of a year, where the
    // following month lies in another year.
    const struct {
        int year, month, days;
    } cases[] = {{2024, 2, 29}, {2023, 2, 28}, {2025, 4, 30}, {2025, 12, 31}};
    for (const auto& c : cases) {
        const MonthDays month = monthDays(db, company(), c.year, c.month, {20});
        ASSERT_EQ(int(month.rows.size()), c.days) << c.year << "-" << c.month;
        EXPECT_EQ(month.rows.front()["FISTAR"].toDate(), QDate(c.year, c.month, 1));
        EXPECT_EQ(month.rows.back()["FISTAR"].toDate(), QDate(c.year, c.month, c.days));
        // No document is written here, so the rows come from the calendar alone and the flag is
        // what tells an empty month apart.
        EXPECT_FALSE(month.anyDocument);
    }
}

TEST_F(MonthlyTotalsTest, aDaysDocumentsOfTheKindsAddUpAndTheOtherDaysAreZero) {
    header(20, {2025, 6, 2}, 100, 18, 5);
    header(100, {2025, 6, 2}, 50, 1);
    header(225, {2025, 6, 29}, 10);
    // Kind 21 is not among the kinds asked for and the next line falls on the first day after the
    // month; either 999 would show up in a sum.
    header(21, {2025, 6, 2}, 999);
    header(20, {2025, 7, 1}, 999);
    const MonthDays month = monthDays(db, company(), 2025, 6, {20, 100, 225});
    ASSERT_EQ(month.rows.size(), 30u);
    EXPECT_TRUE(month.anyDocument);
    // The index is the day less one, so rows[1] is 2 June: amounts 100 + 50, VAT 18 + 1, and
    // totals 113 + 51 = 164.
    EXPECT_DOUBLE_EQ(month.rows[1]["TUTAR"].toDouble(), 150);
    EXPECT_DOUBLE_EQ(month.rows[1]["KDVTUTARI"].toDouble(), 19);
    EXPECT_DOUBLE_EQ(month.rows[1]["ISKTUT"].toDouble(), 5);
    EXPECT_DOUBLE_EQ(month.rows[1]["GENELTOPLAM"].toDouble(), 164);
    EXPECT_DOUBLE_EQ(month.rows[28]["TUTAR"].toDouble(), 10);
    EXPECT_DOUBLE_EQ(month.rows[29]["TUTAR"].toDouble(), 0);  // the last day after the last document
    EXPECT_DOUBLE_EQ(month.rows[0]["GENELTOPLAM"].toDouble(), 0);
}

TEST_F(MonthlyTotalsTest, theSalesWindowSaysAnEmptyMonthAndThePurchaseOneListsItsZerosButPrintsNothing) {
    open(kMonthlySalesClass);
    EXPECT_FALSE(form->findChild<QAction*>("designAction"));
    auto* month = widget<QDateEdit>(form, "toDate");
    EXPECT_EQ(month->text(), "06.2025");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Listelenecek Bilgi Yok"});
    EXPECT_EQ(shownRowCount(form->grid()), 0);

    header(20, {2024, 2, 10}, 40);
    // The message of the empty month is still recorded and would fail the isEmpty() check below.
    run.prompter.clearRecorded();
    // Any day picks its whole month: the 15th lists all 29 days, and the document of the 10th
    // stands in row 9.
    month->setDate({2024, 2, 15});
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    ASSERT_EQ(shownRowCount(form->grid()), 29);
    EXPECT_EQ(shownText(form->grid(), 9, 0), "10.02.2024");
    EXPECT_EQ(shownText(form->grid(), 9, 1), "40,00");
    EXPECT_EQ(form->summary()["AY"].toString(), "Şubat");
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());
    delete form.data();

    open(kMonthlyPurchasesClass);
    run.prompter.clearRecorded();
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    ASSERT_EQ(shownRowCount(form->grid()), 30);
    EXPECT_EQ(shownText(form->grid(), 0, 1), "0,00");
    // The grid holds 30 rows here, yet printing is refused, so a filled grid alone does not allow
    // a print.
    click(form, "Yazdir");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Yazdırılacak Bilgi Yok"});
}

}  // namespace
}  // namespace zitra::reports
