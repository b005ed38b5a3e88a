// The stock report by warehouse: per-unit balances against the database and its window.
#include "stock-reports/warehouse_stock.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include "report/preview_window.h"
#include "report_form/range_condition.h"
#include "report_form/report_form.h"
#include "stock-reports/stock_reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"
#include "stock/warehouse_flow_report.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::stock_reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

// A fixed day is enough, because request() sets no dates and the balances are expected to include
// these lines all the same.
const QDate kDay(2025, 4, 2);
const QString kHighestStockCode(13, QChar(0x015F));

// The tests build balances from four sources: document lines, transfers, weighbridge slips and
// crate movements. Most call warehouseStock() directly; the last two go through the window.
class WarehouseStockTest : public ReportWindowTest {
  public:
    // MN has a second unit, KASA, worth 20 KG, and is the card for unit conversion. KS has one
    // unit and a factor of 0, which cannot serve as a divisor.
    void SetUp() override {
        prepare({"WRAPOR/depobazindastokraporu.prt", "RAPOR/tasimairsaliyesi.prt"},
                {"stok", "stkdet", "irsstkdet", "kantargiris", "kasagiriscikis", "grup"});
        card("MN", "KG", "KASA", 20);
        card("KS", "ADET", "", 0);
    }
    void card(const char* code, const char* unit, const char* unit2, double factor2) {
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, SFIYAT1) "
            "VALUES (?, ?, 'KART', ?, ?, ?, 7.5)",
            {company(), code, unit, unit2, factor2});
    }
    // TUTAR is 99 on each of these lines, so an incoming amount of 0 in a result proves that
    // document amounts are not added. The entry warehouse matters for transfers, where the stock
    // leaves one warehouse and enters the other.
    void line(int type, const char* code, const char* unit, double quantity, double warehouse = 1,
              double entryWarehouse = 0) {
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, MIKTAR, "
            "TUTAR, "
            "DEPOKODU, GIRISDEPOKODU) VALUES (?, ?, ?, 1, ?, ?, 'KALEM', ?, ?, 99, ?, ?)",
            {company(), type, ++number, kDay, code, unit, quantity, warehouse, entryWarehouse});
    }
    // An empty company code stands for the test company.
    void weighbridge(const char* sirkod, int type, const char* code, double net, double warehouse = 1) {
        // The net argument goes into FIRESIZ, the weight the balance is checked against. Each slip
        // carries the amount 10, so the total amount also tells how many slips were counted.
        db.exec(
            "INSERT INTO kantargiris (SIRKOD, GIRISKODU, FISTUR, GIRISTARIHI, MALKODU, MALADI, FIRESIZ, "
            "TUTAR, "
            "DEPOKODU) VALUES (?, ?, ?, ?, ?, 'KANTAR', ?, 10, ?)",
            {*sirkod ? QString::fromLatin1(sirkod) : company(), ++number, type, kDay, code, net, warehouse});
    }
    // Warehouse -1 asks for all warehouses together. The group bounds start at 0 and the cards set
    // no group, so cards without one must pass these defaults.
    WarehouseStockRequest request(double warehouse = -1, UnitTotals totals = UnitTotals::Nested) const {
        WarehouseStockRequest r;
        r.company = company();
        r.stock = {"0", kHighestStockCode};
        r.group1 = r.group2 = r.group3 = {"0", "999999999"};
        r.warehouse = warehouse;
        r.totals = totals;
        return r;
    }
    QVariantMap item(const std::vector<QVariantMap>& rows, const QString& code) {
        for (const QVariantMap& row : rows)
            if (row.value("KODU").toString() == code)
                return row;
        // A code that is not listed gives an empty map, whose values read as 0 or empty text; the
        // non-zero figures in the tests are what prove the row is there.
        return {};
    }
};

// Nested converts all to KG first: 100 less 2 × 20 is 60, which is also 3 crates. EachOwn keeps
// the units apart, with 100 KG and -2 crates.
TEST_F(WarehouseStockTest, bothReportTypesShowTheUnitsAsTheyAddUp) {
    line(10, "MN", "KG", 100);
    line(20, "MN", "KASA", 2);
    const struct {
        UnitTotals totals;
        double main, second;
    } cases[] = {{UnitTotals::Nested, 60, 3}, {UnitTotals::EachOwn, 100, -2}};
    for (const auto& c : cases) {
        const QVariantMap row = item(warehouseStock(db, request(-1, c.totals)).rows, "MN");
        EXPECT_DOUBLE_EQ(row["ANAMIKTAR"].toDouble(), c.main);
        EXPECT_DOUBLE_EQ(row["MIKTAR2"].toDouble(), c.second);
        EXPECT_EQ(row["BIRIM2"].toString(), "KASA");
        EXPECT_DOUBLE_EQ(row["GIRMIK"].toDouble(), 100);
        EXPECT_DOUBLE_EQ(row["CIKMIK"].toDouble(), 2);
        // In and out are plain sums of the entered numbers whatever their unit, so 100 KG less 2
        // crates gives 98 under both report types.
        EXPECT_DOUBLE_EQ(row["MEVCUT"].toDouble(), 98);
        EXPECT_DOUBLE_EQ(row["FIYAT"].toDouble(), 7.5);
        EXPECT_DOUBLE_EQ(row["GIRENTUT"].toDouble(), 0);  // only weighbridge lines carry an amount
        EXPECT_EQ(row["BIRIM3"].toString(), "Tanımsız");
    }
}

// The transfer takes 10 KG from warehouse 1 to warehouse 2. Alone they show 50 - 10 = 40 and 5 +
// 10 = 15; together the transfer cancels out and 55 remains, the sum of both.
TEST_F(WarehouseStockTest, aTransferMovesStockBetweenTwoWarehousesAndNothingForAll) {
    line(10, "MN", "KG", 50, 1);
    line(10, "MN", "KG", 5, 2);
    line(233, "MN", "KG", 10, 1, 2);
    const struct {
        double warehouse;
        double onHand;
    } cases[] = {{1, 40}, {2, 15}, {-1, 55}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(item(warehouseStock(db, request(c.warehouse)).rows, "MN")["ANAMIKTAR"].toDouble(),
                         c.onHand)
            << c.warehouse;
}

TEST_F(WarehouseStockTest, theWeighbridgeAndCratesCountForTheCompanyAndTheWarehouseOnly) {
    // Of these four slips the one of company 02 must be ignored. The rest make 30 - 5 + 7 = 32
    // over all warehouses, and 7 in warehouse 2 alone.
    weighbridge("", 10, "MN", 30);
    weighbridge("02", 10, "MN", 500);
    weighbridge("", 20, "MN", 5);
    weighbridge("", 10, "MN", 7, 2);
    db.exec(
        "INSERT INTO kasagiriscikis (SIRKOD, TARIH, MALKODU, MALADI, GELEN, GIDEN, DEPOKODU) VALUES "
        "(?, ?, 'KS', 'KASA', 10, 4, 1), ('02', ?, 'KS', 'KASA', 100, 0, 1)",
        {company(), kDay, kDay});
    const std::vector<QVariantMap> all = warehouseStock(db, request()).rows;
    EXPECT_DOUBLE_EQ(item(all, "MN")["ANAMIKTAR"].toDouble(), 32);
    // The two entry slips bring 10 each; the amount of the type 20 slip is not part of the
    // incoming total.
    EXPECT_DOUBLE_EQ(item(all, "MN")["GIRENTUT"].toDouble(), 20);
    EXPECT_DOUBLE_EQ(item(all, "KS")["ANAMIKTAR"].toDouble(), 6);
    EXPECT_DOUBLE_EQ(item(all, "KS")["GIRMIK"].toDouble(), 6);  // the crate balance is one entry
    EXPECT_DOUBLE_EQ(item(warehouseStock(db, request(2)).rows, "MN")["ANAMIKTAR"].toDouble(), 7);
}

// Whether an item goes is decided by its balance in main units, not by its entry and exit counts.
// KS nets to 0 and goes; MN has 2 in and 2 out as well, but 2 - 2 × 20 is -38 KG, so it stays.
TEST_F(WarehouseStockTest, itemsNettingToZeroInMainUnitsGoAndTheLastItemFollowsTheSameRule) {
    line(10, "KS", "ADET", 4);
    line(20, "KS", "ADET", 4);
    // The last item in code order: entries and exits are equal counts, yet 38 KG are missing.
    line(10, "MN", "KG", 2);
    line(20, "MN", "KASA", 2);
    const std::vector<QVariantMap> rows = warehouseStock(db, request()).rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["KODU"].toString(), "MN");
    EXPECT_DOUBLE_EQ(rows[0]["ANAMIKTAR"].toDouble(), -38);
    WarehouseStockRequest r = request();
    r.units = 6;  // "Ana Birim" not ticked: nothing has a main quantity
    // Without a main quantity even MN, kept above for its -38, falls under the zero rule and the
    // result is empty.
    EXPECT_TRUE(warehouseStock(db, r).rows.empty());
}

// Besides the row order, the window has two ways to end without a new list: a bound it cannot read
// and a search that finds nothing. They differ in their message and in what happens to the rows
// already shown.
TEST_F(WarehouseStockTest, rowsComeByMainUnitAndTheWindowRefusesAGroupThatIsNoNumber) {
    line(10, "MN", "KG", 2);
    line(10, "KS", "ADET", 3);
    form = qobject_cast<report_form::ReportForm*>(run.context.forms().open(kWarehouseStockClass));
    ASSERT_TRUE(form);
    form->show();
    EXPECT_EQ(form->windowTitle(), "Depo Bazında Stok Raporu");
    EXPECT_EQ(widget<QComboBox>(form, "warehouse")->currentText(), "TÜM DEPOLAR");
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    ASSERT_EQ(shownRowCount(form->grid()), 2);
    EXPECT_EQ(shownText(form->grid(), 0, 2), "ADET");
    EXPECT_EQ(shownText(form->grid(), 1, 2), "KG");
    EXPECT_EQ(form->summary()["DEPOADI"].toString(), "TÜM DEPOLAR");
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());

    widget<QLineEdit>(form, "group2From")->setText("X");
    widget<QLineEdit>(form, "group2To")->setText("X");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{report_form::notWholeNumberMessage("X")});
    // The bad bound stops the listing before the grid is touched, so the two earlier rows remain.
    EXPECT_EQ(shownRowCount(form->grid()), 2);

    // 5 is a valid number, but neither card has that group. This time the search runs, finds
    // nothing, and leaves nothing to export, as the refusal after the Excel click shows.
    widget<QLineEdit>(form, "group2From")->setText("5");
    widget<QLineEdit>(form, "group2To")->setText("5");
    run.prompter.clearRecorded();
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İstenilen Kriterlere Uygun Bilgi Bulunamadı"});
    run.prompter.clearRecorded();
    click(form, "Excel");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Aktarılcak Bilgi Yok"});
}

TEST_F(WarehouseStockTest, theTransportNoteGoesStraightToThePrinterListedOrNot) {
    line(10, "MN", "KG", 2);
    form = qobject_cast<report_form::ReportForm*>(run.context.forms().open(kWarehouseStockClass));
    ASSERT_TRUE(form);
    form->show();
    QStringList printed;
    // Takes the place of the real printer and keeps the texts of each report as one string. The
    // lambda holds printed by reference, so a note may be printed only while the test body is
    // running.
    form->setPrinter([&](zitra::report::Report& report) {
        printed << report.prepared().texts(0).join('|');
        return zitra::report::Outcome::success();
    });
    // The size check comes before reading printed[0], since a key press that printed nothing would
    // leave the list empty.
    zitra::testing::pressKey(form, Qt::Key_F6);  // nothing listed yet: the note prints its heads
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains("Mal Kodu")) << printed[0].toStdString();
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    click(form, "Listele");
    zitra::testing::pressKey(form, Qt::Key_F6);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[1].contains("MN")) << printed[1].toStdString();
    // Unlike the Yazdir button, F6 must open no preview, even with rows listed.
    EXPECT_FALSE(form->preview());
    EXPECT_TRUE(form->findChild<QAction*>("transportNoteDesign"));
}

}  // namespace
}  // namespace zitra::stock_reports
