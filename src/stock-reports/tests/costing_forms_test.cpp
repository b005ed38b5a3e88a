// The three costing windows driven as a user does: defaults, listing, the grids they show, messages, print.
#include "stock-reports/costing_forms.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include "report/preview_window.h"
#include "report_form/report_form.h"
#include "stock-reports/stock_reports_forms.h"
#include "testing/program_home.h"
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

// A fixed day, so the default dates and the results don't depend on when the tests run. It lies
// well after 1 January, which keeps the start of the year and today apart as defaults.
const QDate kToday(2025, 6, 20);

QString company() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

class CostingFormsTest : public ::testing::Test {
  protected:
    // Points the program home at a temporary folder with the three print layouts, fixes the clock
    // and writes two cards. MN has a second unit, 1 KASA being 20 KG, and an average buying price
    // of 5; ÜZ01 has no second unit.
    void SetUp() override {
        qputenv("ZITRA_HOME", home.path().toUtf8());
        QDir(home.path()).mkpath("WRAPOR");
        for (const char* name :
             {"malzememaliyetlendirmeOBF.prt", "stokdegerraporu.prt", "StokDegerRaporuFIFO.prt"})
            ASSERT_TRUE(QFile::copy(zitra::testing::sourceDir() + "/share/WRAPOR/" + name,
                                    QDir(home.path()).filePath(QStringLiteral("WRAPOR/") + name)));
        run.context.setDatabase(&db);
        run.context.sirketBilgileri().SIRKOD = company();
        run.context.sirketBilgileri().CompanyName = zitra::testing::kCompanyName;
        // Set before a window opens, because the date boxes take their defaults from this clock.
        run.clock.setToday(kToday);
        // The database is only referenced by the fixture and not created by it, so rows left by an
        // earlier test have to go first.
        zitra::testing::clearTables({"stok", "stkdet", "irsstkdet", "firma"});
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, ORTALISFIYATI, "
            "ORTSATISFIYATI, ALISFIYAT, SFIYAT1) VALUES (?, 'MN', 'MANDALİNA', 'KG', 'KASA', 20, 5, 8, 4, "
            "9), "
            "(?, 'ÜZ01', 'ÜZÜM', 'KG', '', 0, 2, 3, 2, 3)",
            {company(), company()});
        registerStockReportsForms(run.context.forms());
    }
    void TearDown() override {
        // The window is deleted while the context and database it was opened with still exist.
        // After a test that has already deleted its window the pointer is null, and deleting null
        // does nothing.
        delete form.data();
        zitra::testing::restoreProgramHome();
    }
    // Writes one movement under a fresh slip number, so that lines of the same kind never share
    // one. The supplier is 0 unless given, and an empty QVariant stores null instead, which lets a
    // test tell the two apart.
    void line(int type, const QDate& date, const char* code, const char* unit, double quantity,
              double price = 0, QVariant supplier = 0.0) {
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, MIKTAR, "
            "FIYATI, "
            "Uretici) VALUES (?, ?, ?, 1, ?, ?, 'KALEM', ?, ?, ?, ?)",
            {company(), type, ++number, date, code, unit, quantity, price, supplier});
    }
    // Opens a report by its class name and keeps it in form, which the other helpers and checks
    // read. Opening a second report redirects form to it, so a test that opens several deletes
    // each one first.
    report_form::ReportForm* open(const char* className) {
        form =
            qobject_cast<report_form::ReportForm*>(run.context.forms().open(QString::fromLatin1(className)));
        EXPECT_TRUE(form);
        form->show();
        return form;
    }
    QString text(const char* name) { return widget<QLineEdit>(form, name)->text(); }

    QTemporaryDir home;
    zitra::testing::TestContext run;
    db::Database& db = zitra::testing::testDatabase();
    // Becomes null by itself when the window is deleted, so a test may delete it early and
    // TearDown can still run.
    QPointer<report_form::ReportForm> form;
    // Last slip number handed out; line() raises it before each use, so the first slip is 1.
    int number = 0;
};

TEST_F(CostingFormsTest, theAverageWindowListsInTheChosenUnitWithItsCurrencyTotal) {
    // In KG these lines are 100 in, 20 in (1 KASA) and 80 out (4 KASA), which leaves 40.
    line(10, kToday, "MN", "KG", 100);
    line(224, kToday, "MN", "KASA", 1);
    line(20, kToday, "MN", "KASA", 4);
    open(kAverageCostingClass);
    EXPECT_EQ(form->windowTitle(), "Stok Maliyetlendirme OBF");
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "fromDate")->date(), QDate(2025, 1, 1));
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "toDate")->date(), kToday);
    EXPECT_TRUE(widget<QRadioButton>(form, "unit0")->isChecked());
    click(form, "unit1");
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(shownText(form->grid(), 0, 0), "MN");
    // The 40 KG left are shown as 2 KASA. The price is converted as well: 5 per KG times 20 gives
    // 100,00 per KASA, and 2 of them make the 200,00 in the next column and in the totals.
    EXPECT_EQ(shownText(form->grid(), 0, 4), "2");
    EXPECT_EQ(shownText(form->grid(), 0, 5), "KASA");
    EXPECT_EQ(shownText(form->grid(), 0, 7), "100,00");
    EXPECT_EQ(shownText(form->grid(), 0, 8), "200,00");
    EXPECT_TRUE(form->grid()->isColumnHidden(2));
    ASSERT_EQ(shownRowCount(form->totalsGrid()), 1);
    // The totals row leaves its currency blank here, while the summary for the print names it as
    // TL/ YTL.
    EXPECT_EQ(shownText(form->totalsGrid(), 0, 0), "");
    EXPECT_EQ(shownText(form->totalsGrid(), 0, 4), "200,00");
    EXPECT_EQ(form->summary()["Birim"].toString(), "2.Birim");
    EXPECT_EQ(form->summary()["FIYATPARAMETRE"].toString(), "Ortalama Alış ve Satış Fiyatına Göre");
    EXPECT_EQ(form->summary()["PARABIRIMI"].toString(), "TL/ YTL");
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());
}

TEST_F(CostingFormsTest, eachWindowWordsItsEmptyResultsAndItsEmptyPrint) {
    const struct {
        const char* className;
        const char* noLine;
        const char* nothingLeft;
        const char* emptyPrint;
    } cases[] = {
        {kAverageCostingClass, "İstenilen Kriterlere Uygun Bilgi Bulunamadı",
         "İstenilen Kriterlere Uygun Bilgi Bulunamadı!", "Ekranda Yazdırılacak Bilgi Yok !"},
        {kMaterialCostingClass, "İstenilen Kriterlere Uygun Bilgi Bulunamadı",
         "İstenilen Kayıtlar Bulunamadı !", "Ekranda Yazdırılacak Bilgi Bulunmamaktadır !"},
        {kFifoCostingClass, "Belirtilen Kriterlere Uygun Bilgi Bulunamadı!",
         "İstenilen Kriterlere Uygun Bilgi Bulunamadı!", "Ekranda Yazdırılacak Bilgi Yok !"},
    };
    for (const auto& c : cases) {
        // The round before left two lines behind, and the first listing of each round must find
        // none.
        zitra::testing::clearTables({"stkdet"});
        run.prompter.clearRecorded();
        open(c.className);
        // Three steps give three messages in this order: printing before anything is listed,
        // listing with no movement at all, and listing when 5 in and 5 out cancel to nothing. The
        // last two are separate cases, and their texts differ in each window.
        click(form, "Yazdir");
        click(form, "Listele");
        line(10, kToday, "MN", "KG", 5);
        line(20, kToday, "MN", "KG", 5);
        click(form, "Listele");
        EXPECT_EQ(run.prompter.messageTexts(), (QStringList{c.emptyPrint, c.noLine, c.nothingLeft}))
            << c.className;
        EXPECT_EQ(shownRowCount(form->grid()), 0);
        // A refused print must not leave a preview behind.
        EXPECT_FALSE(form->preview());
        delete form.data();
    }
}

TEST_F(CostingFormsTest, theMaterialWindowWritesItsDefaultsAndCountsLinesWithoutSupplier) {
    // This line's supplier is null. It still counts when the supplier range is the default 0 to
    // 999999999, although null lies in no range by itself.
    line(10, kToday, "MN", "KG", 30, 0, QVariant());
    line(10, kToday, "ÜZ01", "KG", 4);
    line(15, kToday, "MN", "KG", 1000);  // a card opening line is not read here
    line(20, kToday, "MN", "KG", 50);
    open(kMaterialCostingClass);
    // Unlike the average window, this one starts from today and not from the first day of the
    // year.
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "fromDate")->date(), kToday);
    click(form, "Listele");
    EXPECT_EQ(text("stockFrom"), "0");
    EXPECT_EQ(text("stockTo"), "şşşşşşşşşşşşş");
    // Box names are the key with From or To added, so one loop checks the five numeric ranges.
    for (const char* key : {"mainGroup", "subGroup", "detailGroup", "supplier", "warehouse"}) {
        EXPECT_EQ(text((QByteArray(key) + "From").constData()), "0") << key;
        EXPECT_EQ(text((QByteArray(key) + "To").constData()), "999999999") << key;
    }
    ASSERT_EQ(shownRowCount(form->grid()), 2);
    EXPECT_EQ(shownText(form->grid(), 0, 0), "MN");
    // 30 in and 50 out give -20; had the opening line of 1000 been read, it would be 980. At the
    // buying price of 5 the shortage is worth -100,00.
    EXPECT_EQ(shownText(form->grid(), 0, 4), "-20");
    EXPECT_EQ(shownText(form->grid(), 0, 8), "-100,00");  // short stock is valued too
    EXPECT_EQ(shownText(form->grid(), 1, 0), "ÜZ01");
    EXPECT_EQ(shownRowCount(form->totalsGrid()), 1);
}

TEST_F(CostingFormsTest, equalSupplierBoundsThatAreNoWholeNumberStopTheMaterialListingAndKeepTheResult) {
    line(10, kToday, "MN", "KG", 30);
    open(kMaterialCostingClass);
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    // Both boxes get the same text, which has a fraction where a whole number is needed. The check
    // comes before the grid is touched, so the row from the first listing stays on show.
    widget<QLineEdit>(form, "supplierFrom")->setText("1.5");
    widget<QLineEdit>(form, "supplierTo")->setText("1.5");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"'1.5' geçerli bir tam sayı değil"});
    EXPECT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(shownText(form->grid(), 0, 0), "MN");
}

TEST_F(CostingFormsTest, theFifoWindowValuesWhatIsLeftOfItsLayers) {
    line(10, QDate(2025, 3, 1), "MN", "KG", 10, 5);
    line(10, QDate(2025, 4, 1), "MN", "KG", 10, 7);
    // The 12 sold use up the March layer of 10 and take 2 from April's. That leaves 8 at April's
    // price of 7, worth 56,00.
    line(20, QDate(2025, 5, 2), "MN", "KG", 12);
    open(kFifoCostingClass);
    EXPECT_EQ(form->windowTitle(), "Stok Maliyetlendirme FIFO");
    // This window values by the layers' own prices and has no price choice to offer.
    EXPECT_FALSE(form->findChild<QRadioButton*>("price0"));
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(shownText(form->grid(), 0, 4), "8");
    EXPECT_EQ(shownText(form->grid(), 0, 6), "YTL");
    EXPECT_EQ(shownText(form->grid(), 0, 7), "7,00");
    EXPECT_EQ(shownText(form->grid(), 0, 8), "56,00");
    ASSERT_EQ(shownRowCount(form->totalsGrid()), 1);
    EXPECT_EQ(shownText(form->totalsGrid(), 0, 0), "YTL");
    EXPECT_EQ(form->summary()["FIYATPARAMETRE"].toString(), "Stok Alış ve Satış Fiyatına Göre");
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());
}

}  // namespace
}  // namespace zitra::stock_reports

namespace zitra::stock_reports {
namespace {

TEST_F(CostingFormsTest, equalBoundsPutTheirNamesInTheSummaryAndDifferentOnesLeaveThemEmpty) {
    // SetUp does not clear the warehouse and group tables, so their old rows are removed here
    // before the named ones go in.
    db.exec("DELETE FROM ambar WHERE SIRKOD = ?", {company()});
    db.exec("DELETE FROM grup WHERE SIRKOD = ?", {company()});
    db.exec("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, 2, 'SOĞUK HAVA')", {company()});
    db.exec("INSERT INTO grup (SIRKOD, KODU, ADI) VALUES (?, 4, 'NARENCİYE')", {company()});
    line(10, kToday, "MN", "KG", 30);
    const struct {
        const char* className;
        // Code 4 exists only among the main groups. The average window therefore finds no name for
        // sub group 4, while the material window shows the main group's.
        const char* subGroup;  // the material window looks every group up among the main groups
    } cases[] = {{kAverageCostingClass, ""}, {kMaterialCostingClass, "NARENCİYE"}};
    for (const auto& c : cases) {
        open(c.className);
        for (const char* box : {"stockFrom", "stockTo"}) widget<QLineEdit>(form, box)->setText("MN");
        for (const char* box : {"warehouseFrom", "warehouseTo"}) widget<QLineEdit>(form, box)->setText("2");
        for (const char* box : {"subGroupFrom", "subGroupTo"}) widget<QLineEdit>(form, box)->setText("4");
        // The bounds differ, so STOKGRUP1 stays empty even though group 4 has a name.
        widget<QLineEdit>(form, "mainGroupFrom")->setText("4");
        widget<QLineEdit>(form, "mainGroupTo")->setText("5");
        click(form, "Listele");
        // The names come from the bounds in the boxes, not from listed rows: the line was written
        // without a warehouse, yet the name of warehouse 2 is expected.
        EXPECT_EQ(form->summary()["STOKKODU"].toString(), "MN") << c.className;
        EXPECT_EQ(form->summary()["STOKADI"].toString(), "MANDALİNA") << c.className;
        EXPECT_EQ(form->summary()["DEPOADI"].toString(), "SOĞUK HAVA") << c.className;
        EXPECT_EQ(form->summary()["STOKGRUP2"].toString(), c.subGroup) << c.className;
        EXPECT_EQ(form->summary()["STOKGRUP1"].toString(), "") << c.className;
        delete form.data();
    }
}

}  // namespace
}  // namespace zitra::stock_reports
