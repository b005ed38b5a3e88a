// The detailed sales, purchase and return report: its rows against the database and its window.
#include "stock-reports/sales_returns.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include "report/preview_window.h"
#include "report_form/report_form.h"
#include "stock-reports/stock_reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::stock_reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

class SalesReturnsTest : public ReportWindowTest {
  public:
    // The three cards cover the unit cases: PORT with a second unit of 6 pieces, LIM with a main
    // unit only, and BOS with none at all.
    void SetUp() override {
        prepare({"WRAPOR/ayrıntılısatisalisiaderaporu.prt"}, {"stok", "stkdet", "satici", "firma"});
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`) VALUES "
            "(?, 'PORT', 'PORTAKAL', 'ADET', 'KOLI', 6), (?, 'LIM', 'LİMON', 'KG', '', 0), "
            "(?, 'BOS', 'BİRİMSİZ', '', '', 0)",
            {company(), company(), company()});
        db.exec("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 4, 'AYŞE')", {company()});
    }
    // Each call writes a slip of its own, as `number` rises. By default the line is dated today
    // and has representative 0, which no card in satici carries.
    void line(int type, const char* code, const char* unit, double quantity, double amount,
              const QDate& date = kToday, QVariant representative = 0.0) {
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, MIKTAR, "
            "TUTAR, SATICIKODU) VALUES (?, ?, ?, 1, ?, ?, 'KALEM', ?, ?, ?, ?)",
            {company(), type, ++number, date, code, unit, quantity, amount, representative});
    }
    // The ranges for stock and representative stay empty, which sets no condition; the period is
    // the one day line() uses by default.
    SalesReturnsRequest request(TradeSide side) const {
        SalesReturnsRequest r;
        r.company = company();
        r.from = kToday;
        r.to = kToday;
        r.side = side;
        return r;
    }
};

TEST_F(SalesReturnsTest, salesInOneUnitAndReturnsInAnotherMeetOnOneRowInMainUnits) {
    // Sold are 5 boxes of 6 and, with type 100, 2 pieces: 32. Returned are 10 pieces, leaving 22.
    // The amounts are 300 + 20 = 320 less 100.125, and the third decimal of 219.875 shows that
    // rows are not rounded.
    line(20, "PORT", "KOLI", 5, 300);
    line(21, "PORT", "ADET", 10, 100.125);
    line(100, "PORT", "ADET", 2, 20);
    const std::vector<QVariantMap> rows = salesReturnRows(db, request(TradeSide::Sales));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["KODU"].toString(), "PORT");
    EXPECT_DOUBLE_EQ(rows[0]["SATISMIKTARI"].toDouble(), 32);
    EXPECT_DOUBLE_EQ(rows[0]["IADEMIKTARI"].toDouble(), 10);
    EXPECT_DOUBLE_EQ(rows[0]["NETMIKTAR"].toDouble(), 22);
    EXPECT_EQ(rows[0]["BIRIM"].toString(), "ADET");
    EXPECT_DOUBLE_EQ(rows[0]["SATISTUTARI"].toDouble(), 320);
    EXPECT_DOUBLE_EQ(rows[0]["IADETUTARI"].toDouble(), 100.125);
    EXPECT_DOUBLE_EQ(rows[0]["NETTUTAR"].toDouble(), 219.875);
}

TEST_F(SalesReturnsTest, eachKindCountsOnItsSideOfItsReportOnly) {
    // A value of -1 means the line must give no row at all in that report, as for a sales return
    // (21) among the purchases. A 0 means there is a row whose figure on that side is zero.
    const struct {
        int type;
        TradeSide side;
        double main, returned;
    } cases[] = {{10, TradeSide::Purchases, 1, 0}, {224, TradeSide::Purchases, 1, 0},
                 {11, TradeSide::Purchases, 0, 1}, {21, TradeSide::Purchases, -1, -1},
                 {20, TradeSide::Sales, 1, 0},     {100, TradeSide::Sales, 1, 0},
                 {225, TradeSide::Sales, 1, 0},    {21, TradeSide::Sales, 0, 1},
                 {11, TradeSide::Sales, -1, -1},   {233, TradeSide::Sales, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Only the lines are emptied, so each case stands alone while the cards from SetUp stay.
        zitra::testing::clearTables({"stkdet"});
        line(c.type, "LIM", "KG", 1, 5);
        const std::vector<QVariantMap> rows = salesReturnRows(db, request(c.side));
        // There is no first row to look at in these cases, so the loop must go on before rows[0]
        // is read.
        if (c.main < 0) {
            EXPECT_TRUE(rows.empty());
            continue;
        }
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_DOUBLE_EQ(rows[0]["SATISMIKTARI"].toDouble(), c.main);
        EXPECT_DOUBLE_EQ(rows[0]["IADEMIKTARI"].toDouble(), c.returned);
        // A line that is only a return leaves the main amount at 5 x 0 = 0 instead of putting its
        // 5 there.
        EXPECT_DOUBLE_EQ(rows[0]["SATISTUTARI"].toDouble(), 5 * c.main);
    }
}

TEST_F(SalesReturnsTest, aLineInNoneOfTheCardsUnitsAddsNothingAndACardWithoutMainUnitShowsTanimsiz) {
    // Four lines make three rows, since both LIM lines share one. KASA is not a unit of LIM, so
    // its 9 and 90 are left out and 4 and 40 remain.
    line(20, "LIM", "KG", 4, 40);
    line(20, "LIM", "KASA", 9, 90);
    line(20, "BOS", "KG", 4, 40);
    // YOK has no card, yet its line still brings a row, the last one, with the same substitute
    // unit name as BOS.
    line(20, "YOK", "KG", 4, 40);
    const std::vector<QVariantMap> rows = salesReturnRows(db, request(TradeSide::Sales));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["KODU"].toString(), "BOS");
    EXPECT_EQ(rows[0]["BIRIM"].toString(), "Tanımsız");
    EXPECT_DOUBLE_EQ(rows[0]["SATISTUTARI"].toDouble(), 0);
    EXPECT_EQ(rows[1]["KODU"].toString(), "LIM");
    EXPECT_DOUBLE_EQ(rows[1]["SATISMIKTARI"].toDouble(), 4);
    EXPECT_DOUBLE_EQ(rows[1]["SATISTUTARI"].toDouble(), 40);
    EXPECT_EQ(rows[2]["BIRIM"].toString(), "Tanımsız");  // no card at all
}

TEST_F(SalesReturnsTest, aRangeNarrowsOnlyWithBothBoundsAndTheDatesAlways) {
    line(20, "LIM", "KG", 1, 1, kToday, 4.0);
    line(20, "PORT", "ADET", 1, 1, kToday, 5.0);
    // Yesterday's line has representative 4, so the case for 4 alone would list PORT beside LIM if
    // the dates were not applied.
    line(20, "PORT", "ADET", 1, 1, kToday.addDays(-1), 4.0);
    const struct {
        report_form::Range stock, representative;
        QStringList listed;
    } cases[] = {{{}, {}, {"LIM", "PORT"}},        {{"PORT", ""}, {}, {"LIM", "PORT"}},
                 {{"PORT", "PORT"}, {}, {"PORT"}}, {{"A", "M"}, {}, {"LIM"}},
                 {{}, {"4", "4"}, {"LIM"}},        {{}, {"5", "9"}, {"PORT"}}};
    for (const auto& c : cases) {
        SalesReturnsRequest r = request(TradeSide::Sales);
        r.stock = c.stock;
        r.representative = c.representative;
        QStringList listed;
        for (const QVariantMap& row : salesReturnRows(db, r)) listed << row["KODU"].toString();
        EXPECT_EQ(listed, c.listed) << c.stock.from.toStdString() << "-" << c.stock.to.toStdString();
    }
}

TEST_F(SalesReturnsTest, choosingTheKindListsAtOnceWithItsHeaderAndFooter) {
    // This purchase keeps representative 0, so it can only appear once the range for
    // representative 4 no longer applies.
    line(10, "LIM", "KG", 7, 70);
    line(20, "PORT", "KOLI", 5, 300, kToday, 4.0);
    line(21, "PORT", "ADET", 10, 100, kToday, 4.0);
    open(kSalesReturnsClass);
    EXPECT_EQ(form->windowTitle(), "Ayrıntılı Satış / Alış /  İade Raporu");
    EXPECT_FALSE(form->findChild<QAction*>("exportAction"));
    // The range must be filled in before the side is clicked, because that click already runs the
    // listing.
    widget<QLineEdit>(form, "representativeFrom")->setText("4");
    widget<QLineEdit>(form, "representativeTo")->setText("4");
    click(form, "side1");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(shownText(form->grid(), 0, 0), "PORT");
    // 5 boxes of 6 are 30 pieces, less 10 returned leaves 20; the net amount is 300 - 100 = 200.
    // With a single row the footer shows the same figure.
    EXPECT_EQ(shownText(form->grid(), 0, 2), "30,00");
    EXPECT_EQ(shownText(form->grid(), 0, 3), "10,00");
    EXPECT_EQ(shownText(form->grid(), 0, 4), "20,00");
    EXPECT_EQ(shownText(form->grid(), 0, 8), "200,00");
    EXPECT_EQ(widget<QLabel>(form, "footer_NETTUTAR")->text(), "200,00");
    EXPECT_EQ(form->summary()["SATISTURU"].toString(), "SATIŞ - SATIŞ İADE");
    EXPECT_EQ(form->summary()["SATICI"].toString(), "AYŞE");
    EXPECT_EQ(form->summary()["Birim"].toString(), "Ana Birim");
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());

    // Emptying one bound is enough to drop the condition, so the purchase with representative 0 is
    // now found.
    widget<QLineEdit>(form, "representativeFrom")->clear();
    click(form, "side0");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(shownText(form->grid(), 0, 0), "LIM");
    EXPECT_EQ(form->summary()["SATISTURU"].toString(), "ALIŞ - ALIŞ İADE");
}

TEST_F(SalesReturnsTest, nothingFoundAndAnEmptyPrintAreSaid) {
    open(kSalesReturnsClass);
    click(form, "Yazdir");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Yazdırılacak Bilgi Yok"});
    // The record is emptied so that the next comparison sees only the message of the listing.
    run.prompter.clearRecorded();
    // SetUp left stkdet without lines, so the listing finds nothing whichever side is chosen.
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İstenilen Kriterlere Uygun Bilgi Bulunamadı"});
}

}  // namespace
}  // namespace zitra::stock_reports
