// The visit report and the account evaluation: the sales headers of a period summed per account.
#include "reports/account_sales.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "reports/reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"
#include "ui/date_box.h"

namespace zitra::reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::typeText;
using zitra::testing::widget;

// Seeds one account card, for 200, and one account type, 3. The tests rely on other accounts
// having no card and other types no name.
class AccountSalesTest : public stock_reports::ReportWindowTest {
  public:
    void SetUp() override {
        prepare({"WRAPOR/satisziyaretraporu.prt", "WRAPOR/caridegerlendirmeraporu.prt"},
                {"stkfis", "firma", "hesapturu"});
        registerReportsForms(run.context.forms());
        db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 200, 'KART ADI')", {company()});
        db.exec("INSERT INTO hesapturu (SIRKOD, KODU, ADI) VALUES (?, 3, 'ALICILAR')", {company()});
    }
    // Adds one document header under the next number. The total goes into all three amount columns
    // alike, so these tests do not tell which of them a report reads.
    void header(int type, double account, double total, const char* name = "BELGE ADI",
                const char* currency = "", double foreign = 0, const QDate& date = kToday,
                double accountType = 3) {
        db.exec(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FISTAR, FIRKOD, FIRMAADI, HESAPTURU, FISTUT, "
            "NETFISTUT, "
            "GENTUT, DOVIZTURU, DOVIZTUTAR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {company(), type, ++number, date, account, QString::fromUtf8(name), accountType, total, total,
             total, QString::fromLatin1(currency), foreign});
    }
    AccountSalesRequest request(std::vector<int> kinds, std::vector<int> subtracted = {}) const {
        AccountSalesRequest r;
        r.company = company();
        r.from = kToday.addDays(-5);
        r.to = kToday;
        // All seven ranges start wide open, and a test then narrows the one it is about. The
        // vector is indexed by position: 0 is the account type and 5 the account, as the range
        // test below uses them.
        r.ranges.assign(7, {0, 999999999});
        r.kinds = std::move(kinds);
        r.subtracted = std::move(subtracted);
        return r;
    }
};

// Account 350 is inserted before 200 and a later document of 200 before none of its earlier ones
// is needed: rows are expected in account order, and the first document is the one with the
// earliest date.
TEST_F(AccountSalesTest, anAccountsDocumentsMakeOneRowNamedAndPricedByItsFirst) {
    header(20, 350, 10, "YENİ AD", "EUR", 1, kToday);
    header(100, 200, 100.00005, "ESKİ AD", "USD", 3, kToday.addDays(-2));
    header(225, 200, 50, "YENİ AD", "EUR", 2, kToday);
    // Types 21 and 10 are not among the requested kinds; if they were counted, the total of 200
    // would be off by 30 or 999.
    header(21, 200, 30);
    header(10, 200, 999);
    const std::vector<QVariantMap> rows = accountSalesRows(db, request({20, 100, 225}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0]["FIRKOD"].toDouble(), 200);
    EXPECT_EQ(rows[0]["FIRADI"].toString(), "ESKİ AD");
    EXPECT_EQ(rows[0]["dovizcinsi"].toString(), "USD");
    // Foreign amounts are added across currencies, 3 USD and 2 EUR making 5, while the currency
    // shown stays that of the first document.
    EXPECT_DOUBLE_EQ(rows[0]["doviztutari"].toDouble(), 5);
    EXPECT_DOUBLE_EQ(rows[0]["GENTUT"].toDouble(), 150);  // 100.00005 to ten-thousandths, half to even
    EXPECT_DOUBLE_EQ(rows[1]["FIRKOD"].toDouble(), 350);

    // Type 21 is now subtracted: 150 less 30 leaves 120.
    const std::vector<QVariantMap> net = accountSalesRows(db, request({20, 100, 225}, {21}));
    EXPECT_DOUBLE_EQ(net[0]["GENTUT"].toDouble(), 120);
    header(21, 400, 40);  // returns only: a negative row
    const std::vector<QVariantMap> withReturns = accountSalesRows(db, request({20, 100, 225}, {21}));
    // Account 400 has no document of the added kinds, so its row exists only through the
    // subtracted one. It comes last because 400 is the highest code.
    ASSERT_EQ(withReturns.size(), 3u);
    EXPECT_DOUBLE_EQ(withReturns[2]["TUTAR"].toDouble(), -40);

    // Requested as the only kind, type 21 is added, not subtracted. Names now come from the card,
    // so account 400 gets an empty name although its document carries one.
    AccountSalesRequest byCard = request({21});
    byCard.nameFromCard = true;
    const std::vector<QVariantMap> returns = accountSalesRows(db, byCard);
    ASSERT_EQ(returns.size(), 2u);
    EXPECT_EQ(returns[0]["FIRADI"].toString(), "KART ADI");
    EXPECT_EQ(returns[1]["FIRADI"].toString(), "");  // no card
}

TEST_F(AccountSalesTest, theRangesNarrowBothEndsIncluded) {
    header(20, 200, 1);
    header(20, 350, 1, "B", "", 0, kToday, 4);
    // The two headers differ in account (200 and 350) and in account type (3 and 4), so either
    // range can pick one of them out. Bounds equal to a code show that both ends count; 351 to 200
    // shows that reversed bounds list nothing and are not swapped.
    const struct {
        std::size_t range;
        AccountBounds bounds;
        QList<double> listed;
    } cases[] = {{5, {200, 200}, {200}},
                 {5, {201, 350}, {350}},
                 {5, {351, 200}, {}},
                 {0, {3, 3}, {200}},
                 {0, {4, 9}, {350}}};
    for (const auto& c : cases) {
        AccountSalesRequest r = request({20});
        r.ranges[c.range] = c.bounds;
        QList<double> listed;
        for (const QVariantMap& row : accountSalesRows(db, r)) listed << row["FIRKOD"].toDouble();
        EXPECT_EQ(listed, c.listed) << c.range << ": " << c.bounds.from << "-" << c.bounds.to;
    }
}

TEST_F(AccountSalesTest, theVisitWindowListsNamesASingleCodeAndKeepsItsListOnABadBound) {
    header(20, 200, 100);
    header(21, 200, 30);
    open(kSalesVisitsClass);
    EXPECT_EQ(form->windowTitle(), "Cari Satış Ziyaret Raporu");
    // Equal bounds make a single code, which is what lets the summary show the type's name,
    // ALICILAR, further down.
    widget<QLineEdit>(form, "hesapTuruFrom")->setText("3");
    widget<QLineEdit>(form, "hesapTuruTo")->setText("3");
    click(form, "kind1");
    EXPECT_EQ(shownRowCount(form->grid()), 0);  // choosing the option does not list
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(shownText(form->grid(), 0, 1), "BELGE ADI");
    // Sales of 100 less returns of 30.
    EXPECT_EQ(shownText(form->grid(), 0, 7), "70,00");
    EXPECT_EQ(widget<QLabel>(form, "footer_FIRKOD")->text(), "1");
    // The account box was left empty, and listing wrote the highest code into it. The account
    // therefore counts as a range, and the summary carries no account name.
    EXPECT_EQ(widget<QLineEdit>(form, "cariTo")->text(), "999999999");
    EXPECT_EQ(form->summary()["HESAPTURU"].toString(), "ALICILAR");
    EXPECT_FALSE(form->summary().contains("CARIHESAPADI"));  // a range of codes
    EXPECT_EQ(form->summary()["FiltreTuru"].toString(), "SATIŞ İADE ");
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());

    // A refused bound stops the listing before anything is replaced: both the row and the summary
    // of the previous listing must still be there.
    widget<QLineEdit>(form, "hesapTuruFrom")->setText("12.5");
    widget<QLineEdit>(form, "hesapTuruTo")->setText("12.5");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"'12.5' geçerli bir tam sayı değil"});
    EXPECT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(form->summary()["HESAPTURU"].toString(), "ALICILAR");

    // The recorder keeps earlier messages, so without clearing it the next comparison would also
    // see the one about 12.5.
    run.prompter.clearRecorded();
    widget<QLineEdit>(form, "hesapTuruFrom")->setText("7");
    widget<QLineEdit>(form, "hesapTuruTo")->setText("7");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İstenilen Kayıtlar Bulunamadı !"});
    // Unlike a refused bound, a listing that finds nothing does renew the summary. No type 7
    // exists, so the text for all types stands in place of ALICILAR.
    EXPECT_EQ(form->summary()["HESAPTURU"].toString(), "Tümü");
}

// Below the list the visit report tells how many accounts the listed period's documents moved.
TEST_F(AccountSalesTest, theVisitWindowCountsTheAccountsEachListingFound) {
    header(20, 120, 1226);
    header(21, 120, 100);
    // Three days old, this document lies outside the period the window opens with, so account 350
    // appears only once the from date is moved back.
    header(100, 350, 40, "İKİNCİ", "", 0, kToday.addDays(-3));
    open(kSalesVisitsClass);
    // The date is typed as the clerk types it, into the active window.
    form->activateWindow();
    // Typed keys need a window that holds the focus, so the test ends here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    auto* count = widget<QLabel>(form, "rowCount");
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(count->text(), "Hareket Gören Cari Sayısı :");
    click(form, "kind1");  // "Satış ( -)  İade"
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    // 1226 less the return of 100.
    EXPECT_EQ(shownText(form->grid(), 0, 7), "1.126,00");
    EXPECT_EQ(count->text(), "Hareket Gören Cari Sayısı : 1");

    auto* from = widget<zitra::ui::DateBox>(form, "fromDate");
    zitra::testing::tabIntoDateAndType(from, kToday.addDays(-5).toString("dd.MM.yyyy"));
    // Checked before listing, so that a date that was not taken over is reported as such and not
    // as a wrong row count.
    ASSERT_EQ(from->date(), kToday.addDays(-5));
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 2);
    EXPECT_EQ(count->text(), "Hareket Gören Cari Sayısı : 2");

    zitra::testing::replaceText(widget<QLineEdit>(form, "hesapTuruFrom"), "7");
    zitra::testing::replaceText(widget<QLineEdit>(form, "hesapTuruTo"), "7");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İstenilen Kayıtlar Bulunamadı !"});
    EXPECT_EQ(count->text(), "Hareket Gören Cari Sayısı :") << "no count of an earlier listing stays";
}

// The document bears BELGE ADI and the card KART ADI, so the name shown tells which source the
// window uses.
TEST_F(AccountSalesTest, theEvaluationWindowListsReturnsAloneUnderCardNames) {
    header(20, 200, 100);
    header(21, 200, 30);
    open(kAccountEvaluationClass);
    EXPECT_EQ(form->windowTitle(), "Cari Değerlendirme Raporu");
    EXPECT_TRUE(form->findChild<QAction*>("exportAction"));
    EXPECT_FALSE(form->findChild<QPushButton*>("Excel"));
    EXPECT_FALSE(form->findChild<QLabel*>("rowCount")) << "the visit report's own";
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(shownText(form->grid(), 0, 1), "KART ADI");
    // The first option shows sales untouched by the return of 30. The amount is in column 6 here,
    // while the visit window has it in column 7.
    EXPECT_EQ(shownText(form->grid(), 0, 6), "100,00");
    click(form, "kind1");
    click(form, "Listele");
    // The second option lists the returns alone, as a positive 30; in the visit window the option
    // of the same name subtracts them from sales.
    EXPECT_EQ(shownText(form->grid(), 0, 6), "30,00");
    EXPECT_EQ(form->summary()["FiltreTuru"].toString(), "SATIŞ İADE ");
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());
}

}  // namespace
}  // namespace zitra::reports
