// The stock value report: the stored-price costing of its own kinds, driven through its window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include "report/preview_window.h"
#include "report_form/range_condition.h"
#include "report_form/report_form.h"
#include "stock-reports/costing_forms.h"
#include "stock-reports/stock_reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"
#include "stock/warehouse_flow_report.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::stock_reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

// Unlike a test of the costing function alone, each case here runs through the window: SetUp()
// stores one card and opens the form, and the test adds lines afterwards, which the next click on
// Listele has to read.
class StockValueTest : public ReportWindowTest {
  public:
    void SetUp() override {
        prepare({"WRAPOR/stokdegerraporu.prt"}, {"stok", "stkdet", "irsstkdet"});
        // One KASA is 20 KG. The four prices 2, 3, 4 and 5 all differ, so a figure computed from
        // the wrong price column cannot match the expected one.
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, ORTALISFIYATI, "
            "ORTSATISFIYATI, ALISFIYAT, SFIYAT1) VALUES (?, 'MN', 'MANDALİNA', 'KG', 'KASA', 20, 2, 3, 4, 5)",
            {company()});
        form = qobject_cast<report_form::ReportForm*>(run.context.forms().open(kStockValueClass));
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test goes on to
        // use a null form.
        ASSERT_TRUE(form);
        form->show();
    }
    // Stores a movement of the one card MN. The unit may be either of the card's two, and the
    // quantity is counted in that unit.
    void line(int type, const char* unit, double quantity, double warehouse = 1) {
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, MIKTAR, "
            "DEPOKODU) "
            "VALUES (?, ?, ?, 1, ?, 'MN', 'KALEM', ?, ?, ?)",
            {company(), type, ++number, kToday, unit, quantity, warehouse});
    }
};

// In KG, 100 came in, 4 crates of 20 went out as 80, and the 20 left at price 2 are worth 40. In
// crates that is 5 in, 4 out and 1 left at 2 × 20, again 40: the unit must change the quantities
// but not the value.
TEST_F(StockValueTest, theChosenUnitShowsTheQuantitiesAndPricesTheCardsPriceInThatUnit) {
    line(10, "KG", 100);
    line(20, "KASA", 4);
    // Had this opening been read, the incoming quantity would show 1100 KG instead of 100.
    line(15, "KG", 1000);  // card openings are not read
    line(233, "KG", 500);  // nor transfers
    EXPECT_EQ(form->windowTitle(), "Stok  Değer Raporu");
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "fromDate")->date(), kToday);
    const struct {
        const char* unit;
        const char* in;
        const char* out;
        const char* left;
        const char* buyValue;
    } cases[] = {{"unit0", "100,000", "80,000", "20,000", "40,00"},
                 {"unit1", "5,000", "4,000", "1,000", "40,00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        click(form, c.unit);
        click(form, "Listele");
        EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
        ASSERT_EQ(shownRowCount(form->grid()), 1);
        EXPECT_EQ(shownText(form->grid(), 0, 2), c.in);
        EXPECT_EQ(shownText(form->grid(), 0, 3), c.out);
        EXPECT_EQ(shownText(form->grid(), 0, 4), c.left);
        EXPECT_EQ(shownText(form->grid(), 0, 8), c.buyValue);
        ASSERT_EQ(shownRowCount(form->totalsGrid()), 1);
        EXPECT_EQ(shownText(form->totalsGrid(), 0, 0), "");
    }
    EXPECT_EQ(widget<QLineEdit>(form, "stockTo")->text(), QString(13, QChar(0x015F)));
    EXPECT_TRUE(widget<QLineEdit>(form, "stockFrom")->text().isEmpty());
    EXPECT_EQ(form->summary()["FIYATPARAMETRE"].toString(), "Ortalama Alış ve Satış Fiyatına Göre");
    // The loop left unit1 chosen, so the price is per crate: 4 per KG times 20 gives 80. The new
    // price choice is checked after listing again.
    click(form, "price1");
    click(form, "Listele");
    EXPECT_EQ(shownText(form->grid(), 0, 7), "80,00");  // the list price of one crate
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());
}

// 10 in and 30 out leave -20, valued at 2 each as -40. A further 20 in brings the remainder to
// exactly 0, and the item disappears.
TEST_F(StockValueTest, aNegativeRemainderIsValuedAndOneThatCancelsOutIsNotListed) {
    line(10, "KG", 10);
    line(20, "KG", 30);
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(shownText(form->grid(), 0, 4), "-20,000");
    EXPECT_EQ(shownText(form->grid(), 0, 8), "-40,00");
    line(10, "KG", 20);
    click(form, "Listele");
    EXPECT_EQ(shownRowCount(form->grid()), 0);
    // When movements exist but cancel out, the text differs from the one shown when there are no
    // movements at all. Comparing the whole list also proves that the first listing said nothing.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İstenilen Kayıtlar Bulunamadı !"});
}

TEST_F(StockValueTest, nothingFoundAndABoundThatIsNoNumberAreSaid) {
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İstenilen Kriterlere Uygun Bilgi Bulunamadı"});
    // messageTexts() gathers everything said so far, so it is cleared before each step to compare
    // that step's message alone.
    run.prompter.clearRecorded();
    widget<QLineEdit>(form, "warehouseFrom")->setText("1.5");
    widget<QLineEdit>(form, "warehouseTo")->setText("1.5");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{report_form::notWholeNumberMessage("1.5")});
    run.prompter.clearRecorded();
    click(form, "Yazdir");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Yazdırılacak Bilgi Yok !"});
}

}  // namespace
}  // namespace zitra::stock_reports
