// The detailed sales between two dates: per item and per main group, with its two prints.
#include "reports/two_date_sales.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "reports/reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"

namespace zitra::reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownRows;
using zitra::testing::widget;

// Fixture with group 1 named, group 2 present under an empty name and no other group, so the group
// code given to line() decides which of the three ways of naming a group a test reaches.
class TwoDateSalesTest : public stock_reports::ReportWindowTest {
  public:
    void SetUp() override {
        prepare(
            {"WRAPOR/ikitariharasindadetaylirapor.prt", "WRAPOR/ikitariharasistokgrupbazindakarraporu.prt"},
            {"stkdet", "grup", "satici"});
        registerReportsForms(run.context.forms());
        db.exec("INSERT INTO grup (SIRKOD, KODU, ADI) VALUES (?, 1, 'NARENCİYE'), (?, 2, '')",
                {company(), company()});
    }
    void line(int type, const char* code, double group, double quantity, double total, double profit,
              double discount = 0, double account = 200) {
        // Each call takes the next number as FISNO, so no two lines share a document and SIRA can
        // stay 1. The date is today, which the one-day range of request() covers.
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, STOKGRUPKODU, MIKTAR, "
            "TOPLAMSATIRTUTARI, KAR, TOPLAMISKONTOTUTARI, FIRKOD) VALUES (?, ?, ?, 1, ?, ?, 'KALEM', ?, ?, "
            "?, ?, ?, ?)",
            {company(), type, ++number, kToday, code, group, quantity, total, profit, discount, account});
    }
    TwoDateSalesRequest request() const {
        TwoDateSalesRequest r;
        r.company = company();
        r.from = kToday;
        r.to = kToday;
        return r;
    }
};

TEST_F(TwoDateSalesTest, linesAreSummedPerItemAndPerGroupWithUngroupedCodesNamedSo) {
    // Item A is sold under types 20 and 100: 2 + 3 = 5 pieces, 20 + 30 = 50 in total, and profit
    // less discount gives (5 - 1) + (6 - 0) = 10. The type 21 line must stay out; with it the
    // quantity would be 14.
    line(20, "A", 1, 2, 20, 5, 1);
    line(100, "A", 1, 3, 30, 6);
    line(225, "B", 2, 1, 10, 1);
    line(20, "C", 9, 1, 7, 2);
    line(21, "A", 1, 9, 99, 9);
    const TwoDateSales sales = twoDateSales(db, request());
    ASSERT_EQ(sales.items.size(), 3u);
    EXPECT_EQ(sales.items[0]["MALKODU"].toString(), "A");
    EXPECT_DOUBLE_EQ(sales.items[0]["ADET"].toDouble(), 5);
    EXPECT_DOUBLE_EQ(sales.items[0]["TOPLAM"].toDouble(), 50);
    EXPECT_DOUBLE_EQ(sales.items[0]["KARTOPLAM"].toDouble(), 10);
    // Groups come in code order 1, 2, 9. Code 9 has no row in grup, so it loses its code as well
    // as its name, while code 2 lacks just the name.
    ASSERT_EQ(sales.groups.size(), 3u);
    EXPECT_EQ(sales.groups[0]["GRUPADI"].toString(), "NARENCİYE");
    EXPECT_EQ(sales.groups[0]["STOKGRUPKODU"].toString(), "1");
    EXPECT_EQ(sales.groups[1]["GRUPADI"].toString(), "GRUPLANMAMIŞ STOKLAR");  // a group without a name
    EXPECT_EQ(sales.groups[2]["GRUPADI"].toString(), "GRUPLANMAMIŞ STOKLAR");  // a code on no group
    EXPECT_EQ(sales.groups[2]["STOKGRUPKODU"].toString(), "");
}

TEST_F(TwoDateSalesTest, aRangeTakesPartOnlyWithBothBoundsAndTheUsersFromAccountIsUsed) {
    line(20, "A", 1, 1, 1, 0, 0, 150);
    line(20, "B", 1, 1, 1, 0, 0, 250);
    line(20, "C", 1, 1, 1, 0, 0, 350);
    open(kTwoDateSalesClass);
    // The accounts are 150, 250 and 350. A from bound alone narrows nothing, 200 to 300 leaves
    // 250, and a to bound alone counts as 1 to 300, which keeps 150 and 250. If a typed 200 were
    // replaced by 1 too, the third case would list two rows.
    const struct {
        const char *from, *to;
        int listed;
    } cases[] = {{"", "", 3}, {"200", "", 3}, {"200", "300", 1}, {"", "300", 2}};
    for (const auto& c : cases) {
        widget<QLineEdit>(form, "accountFrom")->setText(QString::fromLatin1(c.from));
        widget<QLineEdit>(form, "accountTo")->setText(QString::fromLatin1(c.to));
        click(form, "Listele");
        EXPECT_EQ(shownRowCount(form->grid()), c.listed) << c.from << "-" << c.to;
    }
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    widget<QLineEdit>(form, "accountFrom")->setText("200");
    widget<QLineEdit>(form, "accountTo")->setText("300");
    click(form, "Listele");
    EXPECT_EQ(shownRows(form->grid()), (QList<QStringList>{{"B", "KALEM", "1", "1,00", "0,00", "1"}}));
    // The group rows also carry ADET, but the second grid has no column for it, hence four cells.
    EXPECT_EQ(shownRows(form->secondTotalsGrid()), (QList<QStringList>{{"1", "NARENCİYE", "1,00", "0,00"}}));
    EXPECT_EQ(form->summary()["SATICIADI"].toString(), "");
    // 4 against an empty to bound are different texts, which is what puts Tümü in the summary.
    // Until here both boxes were empty, so equal, and the field stayed blank.
    widget<QLineEdit>(form, "representativeFrom")->setText("4");
    click(form, "Listele");
    EXPECT_EQ(form->summary()["SATICIADI"].toString(), "Tümü");
}

TEST_F(TwoDateSalesTest, bothPrintsAndTheGroupDesignAreOffered) {
    open(kTwoDateSalesClass);
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());  // nothing found: no message
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    // The actions are looked up by object name, and a missing one has to stop the test here,
    // before it is triggered through a null pointer.
    ASSERT_TRUE(form->findChild<QAction*>("groupPrintAction"));
    ASSERT_TRUE(form->findChild<QAction*>("groupDesignAction"));
    form->findChild<QAction*>("groupPrintAction")->trigger();
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    EXPECT_TRUE(form->preview());
}

}  // namespace
}  // namespace zitra::reports
