// The items without sales in a period: which cards count as unsold and the window's result.
#include "stock-reports/unsold_items.h"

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

// The rules are tested on unsoldItemRows() directly; the form is opened just by the window test,
// after its cards are stored.
class UnsoldItemsTest : public ReportWindowTest {
  public:
    void SetUp() override { prepare({"WRAPOR/hareketgormeyenmalzemeler.prt"}, {"stok", "stkdet", "grup"}); }
    // The buying price 2 and the selling price 3 are the same for all cards, so expected values
    // are simply the quantity times 2 or 3. The group is a QVariant so that a test can store a
    // null one.
    void card(const char* code, const char* name, double onHand = 0, QVariant group = 0.0) {
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, MEVCUT, ALISFIYAT, SFIYAT1TEMP, GRUPKODU, "
            "RENK_KODU) "
            "VALUES (?, ?, ?, 'KG', ?, 2, 3, ?, 'YESIL')",
            {company(), code, name, onHand, group});
    }
    // The name is passed apart from the code, so a line can carry a different name from its card.
    void line(int type, const char* code, const char* name, const QDate& date = kToday) {
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, MIKTAR) "
            "VALUES (?, ?, ?, 1, ?, ?, ?, 1)",
            {company(), type, ++number, date, code, name});
    }
    UnsoldItemsRequest request() const {
        UnsoldItemsRequest r;
        r.company = company();
        r.from = kToday;
        r.to = kToday;
        r.stock = {"0", QString(13, QChar(0x015F))};
        r.group = r.group1 = r.group2 = {"0", "999999999"};
        return r;
    }
    // Keeps the order of the rows, so comparing with a list checks the sorting as well as the
    // selection.
    static QStringList codes(const std::vector<QVariantMap>& rows) {
        QStringList listed;
        for (const QVariantMap& row : rows) listed << row["KODU"].toString();
        return listed;
    }
};

// Each code gets one card and one line, so its type and date alone decide whether it is listed.
// Types 20 and 100 count as sold; 10, 21, 225 and 233 do not, and neither does F, whose sale is
// one day before the period.
TEST_F(UnsoldItemsTest, onlySalesAndRetailLinesOfThePeriodCountAsSoldAndByCodeAlone) {
    const struct {
        const char* code;
        int type;
        QDate date;
        bool listed;
    } cases[] = {{"A", 20, kToday, false}, {"B", 100, kToday, false}, {"C", 10, kToday, true},
                 {"D", 21, kToday, true},  {"E", 225, kToday, true},  {"F", 20, kToday.addDays(-1), true},
                 {"G", 233, kToday, true}};
    QStringList expected;
    for (const auto& c : cases) {
        card(c.code, "KART");
        line(c.type, c.code, "KART", c.date);
        if (c.listed)
            expected << c.code;
    }
    // R is left out of the expected list: matching the sale by name as well as code would wrongly
    // report it as unsold.
    card("R", "YENİ AD");
    line(20, "R", "ESKİ AD");  // renamed after its sale: it sold
    // A card without a single line must be listed too. Its code starts with Ü, so it comes last
    // and lies within the upper bound.
    card("ÜZ01", "SATILMAYAN");
    expected << "ÜZ01";
    EXPECT_EQ(codes(unsoldItemRows(db, request())), expected);
}

// 2.5 shows as 2 and 3.5 as 4; rounding halves upwards would show 3 for the first. The selling
// values 7.5 and 10.5 come from the stored quantities, since the rounded ones would give 6 and 12.
TEST_F(UnsoldItemsTest, theQuantityRoundsHalvesToEvenWhileTheValuesUseItAsStored) {
    card("A", "A", 2.5);
    card("B", "B", 3.5);
    card("C", "C", -4);
    const std::vector<QVariantMap> rows = unsoldItemRows(db, request());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["MEVCUT"].toLongLong(), 2);
    EXPECT_DOUBLE_EQ(rows[0]["ALISMALIYET"].toDouble(), 5);
    EXPECT_DOUBLE_EQ(rows[0]["SATISTUTAR"].toDouble(), 7.5);
    EXPECT_EQ(rows[1]["MEVCUT"].toLongLong(), 4);
    EXPECT_DOUBLE_EQ(rows[1]["SATISTUTAR"].toDouble(), 10.5);
    // A negative quantity keeps its row, but the cost key is absent altogether, not zero, so the
    // test asks contains() and not the value.
    EXPECT_FALSE(rows[2].contains("ALISMALIYET"));
    EXPECT_EQ(rows[2]["DURUM"].toString(), "YESIL");
}

// In SQL a comparison with null is not true, so a plain range on the group would lose card A even
// between 0 and 999999999. Bounds from 5 to 5 must drop it.
TEST_F(UnsoldItemsTest, aCardWithoutGroupIsKeptByTheDefaultGroupBounds) {
    card("A", "A", 1, QVariant());
    card("B", "B", 1, 5.0);
    UnsoldItemsRequest r = request();
    EXPECT_EQ(codes(unsoldItemRows(db, r)), (QStringList{"A", "B"}));
    r.group = {"5", "5"};
    EXPECT_EQ(codes(unsoldItemRows(db, r)), QStringList{"B"});
}

TEST_F(UnsoldItemsTest, theWindowFillsItsDefaultsCountsAndSumsAndRefusesEmptyPrintAndExport) {
    card("A", "A", 2);
    card("B", "B", 1);
    db.exec("INSERT INTO grup (SIRKOD, KODU, ADI) VALUES (?, 0, 'GRUPSUZ')", {company()});
    form = qobject_cast<report_form::ReportForm*>(run.context.forms().open(kUnsoldItemsClass));
    ASSERT_TRUE(form);
    form->show();
    EXPECT_EQ(form->windowTitle(), "Hareket Görmeyen Stoklar (Satılmıyan Ürünler)");
    // Both bounds on 0 pick a single group, whose name GRUPSUZ is then expected in the summary as
    // STOKGRUP3.
    widget<QLineEdit>(form, "group2From")->setText("0");
    widget<QLineEdit>(form, "group2To")->setText("0");
    click(form, "Listele");
    EXPECT_EQ(widget<QLineEdit>(form, "stockTo")->text(), QString(13, QChar(0x015F)));
    EXPECT_EQ(widget<QLineEdit>(form, "groupTo")->text(), "999999999");
    ASSERT_EQ(shownRowCount(form->grid()), 2);
    // Card A has 2 pieces at a buying price of 2, hence 4,00. The footer below counts 2 rows and
    // sums the selling values: 2 × 3 plus 1 × 3 makes 9,00.
    EXPECT_EQ(shownText(form->grid(), 0, 6), "4,00");
    EXPECT_EQ(widget<QLabel>(form, "footer_KODU")->text(), "2");
    EXPECT_EQ(widget<QLabel>(form, "footer_SATISTUTAR")->text(), "9,00");
    EXPECT_EQ(form->summary()["STOKGRUP3"].toString(), "GRUPSUZ");
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());

    // Selling both cards empties the next listing, which is the state in which print and export
    // must refuse. The silent listing and two refusals together leave exactly two messages, in the
    // order of the clicks.
    line(20, "A", "A");
    line(20, "B", "B");
    click(form, "Listele");
    EXPECT_EQ(shownRowCount(form->grid()), 0);
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());  // an empty result says nothing
    click(form, "Yazdir");
    click(form, "Excel");
    EXPECT_EQ(run.prompter.messageTexts(),
              (QStringList{"Ekranda Yazdırılacak Bilgi Yok", "Ekranda Aktarılacak Bilgi  Yok"}));
}

}  // namespace
}  // namespace zitra::stock_reports
