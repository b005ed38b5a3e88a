// The end-of-day report: the day's totals by kind and the account movements, against the database, and the
// window.
#include "reports/end_of_day.h"
#include "reports/end_of_day_details.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBrush>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "export/tests/xlsx_reader.h"
#include "reports/reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"

namespace zitra::reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

// Each test writes its own documents for the fixture's company on kToday, then reads them back
// through the report functions or the window. The helpers share the inherited counter number, so
// every document written by header or line gets a number of its own.
class EndOfDayTest : public stock_reports::ReportWindowTest {
  public:
    void SetUp() override {
        // These are the tables the tests fill, plus others the report's sections may draw on. A
        // stray row in one of them could change the exact row counts asserted below.
        prepare({}, {"stkfis", "stkdet", "irsstkfis", "carihareket", "tahsilatdetay", "fishareket",
                     "musterisenetdetayhareketleri", "kreditahsilatdetay", "krediodemedetay",
                     "mustericekdetay", "firmacekdetay", "musterisenetdetay", "firmasenetdetay", "firma",
                     "nakliye", "cavusservis", "yuklemetoplam", "kantargiris", "kantargirispalet"});
        registerReportsForms(run.context.forms());
        // Names for two movement kinds. The movements listing shows these texts as ISLEMADI, so
        // the tests that compare names depend on these rows.
        db.exec(
            "INSERT INTO fishareket (KODU, ADI) VALUES ('22', 'NAKİT TAHSİLAT'), ('350', 'YEVMİYE FİŞİ')");
    }
    // Writes a document head. The summary takes purchases, sales returns and the sales discount
    // from here, while its sales figures come from the rows that line writes.
    void header(int type, double total, double discount = 0, double account = 1, double accountType = 1) {
        db.exec(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FISTAR, FIRKOD, HESAPTURU, GENTUT, ISKTUT) VALUES "
            "(?, ?, "
            "?, ?, ?, ?, ?, ?)",
            {company(), type, ++number, kToday, account, accountType, total, discount});
    }
    // Writes a one-line document without a head. The account type is fixed at 1, so a test that
    // narrows by account type has to use header.
    void line(int type, double total, double account = 1) {
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, FIRKOD, HESAPTURU, TOPLAMSATIRTUTARI) "
            "VALUES (?, ?, ?, 1, ?, ?, 1, ?)",
            {company(), type, ++number, kToday, account, total});
    }
    // The amount is stored apart from debit and credit: the summary adds up TUTAR, while the
    // window's footer adds up BORC and ALACAK. A call that gives an amount alone therefore counts
    // in the summary but adds nothing to the footer.
    void movement(const char* kind, double amount, double debit = 0, double credit = 0) {
        db.exec(
            "INSERT INTO carihareket (SIRKOD, FIRKOD, HESAPTURU, TARIH, ISLEMTURU, TUTAR, BORC, ALACAK, "
            "FIRMAADI) "
            "VALUES (?, 1, 1, ?, ?, ?, ?, ?, 'ALICI')",
            {company(), kToday, kind, amount, debit, credit});
    }
    // The two empty ranges are account and account type; left empty, they narrow nothing.
    EndOfDayRequest request() const { return {company(), kToday, kToday, {}, {}}; }
    // Keeps a missing row apart from a row showing zero: the first gives nullopt, the second an
    // optional holding 0.0, which still counts as true. EXPECT_FALSE on the result thus checks
    // that the row is absent, not that its amount is nought.
    static std::optional<double> amountOf(const std::vector<QVariantMap>& rows, const char* caption) {
        for (const QVariantMap& row : rows)
            if (row.value("TIP").toString() == QString::fromUtf8(caption))
                return row.value("TUTAR").toDouble();
        return std::nullopt;
    }
};

TEST_F(EndOfDayTest, aDayOfRetailSalesOnlyTotalsThemAndTheAlwaysRowsShowZero) {
    line(100, 120.5);
    line(100, 30);
    const auto rows = endOfDaySummaryRows(db, request());
    EXPECT_EQ(amountOf(rows, "PERAKENDE SATIŞ"), 150.5);
    // The caption ends in a space, and amountOf compares whole texts, so dropping the space would
    // find no row.
    EXPECT_EQ(amountOf(rows, "TOPLAM SATIŞ "), 150.5);
    // Sales and purchase invoices belong to the rows that appear when the day has such documents;
    // the discount and the promissory note total below are there regardless.
    EXPECT_FALSE(amountOf(rows, "SATIŞ FATURALARI"));
    EXPECT_FALSE(amountOf(rows, "ALIŞ FATURASI"));
    EXPECT_EQ(amountOf(rows, "SATIŞ İNDİRİMİ"), 0.0);
    EXPECT_EQ(amountOf(rows, "FİRMA SENET TOPLAMI"), 0.0);
    EXPECT_EQ(rows.size(), 17u);  // fifteen rows always, the retail row and the total
    EXPECT_EQ(rows.back().value("TIP").toString(), QStringLiteral("TOPLAM SATIŞ "));
}

TEST_F(EndOfDayTest, eachKindSumsItsOwnColumnAndTheAccountRangesNarrowIt) {
    // Kinds 10 and 224 share the purchase row: 500 + 100 = 600.
    header(10, 500);
    header(224, 100);
    header(21, 40);
    // The 800 must not reach the sales figure, which is 944 + 56 = 1000 from the two lines below;
    // this head contributes its discount of 25. Its account 7 and type 3 are what the narrowed
    // requests pick out.
    header(20, 800, 25, 7, 3);
    line(20, 944, 7);
    line(225, 56);
    movement("22", 300);
    movement("23", 80);
    movement("25", 15);
    const struct {
        const char* caption;
        double amount;
    } cases[] = {{"ALIŞ FATURASI", 600}, {"SATIŞ İADE FATURASI", 40}, {"SATIŞ FATURALARI", 1000},
                 {"SATIŞ İNDİRİMİ", 25}, {"NAKİT TAHSİLAT", 300},     {"NAKİT ÖDEME", 80},
                 {"BORÇ DEKONTU", 15},   {"TOPLAM SATIŞ ", 1000}};
    const auto rows = endOfDaySummaryRows(db, request());
    for (const auto& c : cases) EXPECT_EQ(amountOf(rows, c.caption), c.amount) << c.caption;
    EndOfDayRequest narrowed = request();
    narrowed.account = {QStringLiteral("7"), QStringLiteral("7")};
    const auto seven = endOfDaySummaryRows(db, narrowed);
    // Account 7 keeps the 944 line and loses the 56 of account 1. The purchases all belong to
    // account 1, so their row disappears altogether.
    EXPECT_EQ(amountOf(seven, "SATIŞ FATURALARI"), 944.0);
    EXPECT_FALSE(amountOf(seven, "ALIŞ FATURASI"));
    // Starts from a fresh request so that the account range does not carry over into the account
    // type case.
    narrowed = request();
    narrowed.accountType = {QStringLiteral("3"), QStringLiteral("5")};
    // The discount row is present even when nothing matches, so the amount is what proves the
    // match: type 3 lies within 3 to 5 and brings its 25.
    EXPECT_EQ(amountOf(endOfDaySummaryRows(db, narrowed), "SATIŞ İNDİRİMİ"), 25.0);
}

TEST_F(EndOfDayTest, theMovementsLeaveOutLabourLoadingIntakeTransportAndContractPostings) {
    // Of the eight kinds, 300, 400, 401, 402 and 404 must go. 403 lies among them and must stay,
    // so leaving out the whole span from 400 to 404 would fail here.
    for (const char* kind : {"22", "350", "403", "300", "400", "401", "402", "404"}) movement(kind, 10, 10);
    const auto rows = endOfDayMovements(db, company(), kToday, kToday);
    QStringList kinds;
    for (const QVariantMap& row : rows) kinds << row.value("ISLEMTURU").toString();
    EXPECT_EQ(kinds, (QStringList{"22", "350", "403"}));
    EXPECT_EQ(rows.front().value("ISLEMADI").toString(), QStringLiteral("NAKİT TAHSİLAT"));
}

TEST_F(EndOfDayTest, theFlowsComeInSectionsWithTheirTotalsAndAnEmptySectionIsLeftOut) {
    // The row count and the missing name of account 8 are asserted exactly; a leftover card,
    // transport or weighbridge row would upset them.
    zitra::testing::clearTables(
        {"firma", "nakliye", "cavusservis", "yuklemetoplam", "kantargiris", "kantargirispalet"});
    // Account 7 gets a card and account 8 does not, to show that a sale to an unknown account is
    // still listed, with an empty name.
    db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 7, 'YEREL ALICI')", {company()});
    // The pallets go into DARALI, and PALET in the result is the sum of that column; PARCASAYIS is
    // a constant 2 that must not multiply it.
    const auto sale = [this](double account, const char* code, double quantity, double total,
                             double pallets) {
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, FIRKOD, MALKODU, MALADI, MIKTAR, "
            "TOPLAMSATIRTUTARI, DARALI, PARCASAYIS, DOVIZTURU) VALUES (?, 20, ?, 1, ?, ?, ?, 'PORTAKAL', ?, "
            "?, "
            "?, 2, 'TL')",
            {company(), ++number, kToday, account, code, quantity, total, pallets});
    };
    sale(7, "P", 100, 500, 1);
    sale(7, "P", 50, 250, 2);
    sale(8, "P", 10, 80, 1);
    db.exec(
        "INSERT INTO nakliye (SIRKOD, GIRISTARIHI, FIRKOD, FIRMAADI, BOLGE, PLAKA, TOPLAMNAKLIYE) VALUES (?, "
        "?, 9, "
        "'NAKLİYECİ', 'KUZEY', '01 AB 12', 300)",
        {company(), kToday});
    const auto rows = endOfDayDetails(db, company(), kToday, kToday);
    // Four rows for the sales (title, account 7, account 8, total) and three for transport (title,
    // one entry, total). Sections without data add neither title nor total.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].value("ACIKLAMA").toString(), QStringLiteral("İÇ PİYASA SATIŞ"));
    EXPECT_EQ(rows[1].value("CARIHESAP").toString(), QStringLiteral("YEREL ALICI"));
    // The two sales of account 7 merge into one row: 100 + 50 = 150 kg, 1 + 2 = 3 pallets, and an
    // average price of 750 / 150 = 5.
    EXPECT_DOUBLE_EQ(rows[1].value("KG").toDouble(), 150);
    EXPECT_DOUBLE_EQ(rows[1].value("PALET").toDouble(), 3);
    EXPECT_DOUBLE_EQ(rows[1].value("ORTFIYAT").toDouble(), 5);
    EXPECT_EQ(rows[2].value("CARIHESAP").toString(), QString());  // an account not on file
    EXPECT_EQ(rows[3].value("STOKADI").toString(), QStringLiteral("TOPLAM"));
    EXPECT_DOUBLE_EQ(rows[3].value("KG").toDouble(), 160);
    EXPECT_DOUBLE_EQ(rows[3].value("PALET").toDouble(), 4);
    EXPECT_DOUBLE_EQ(rows[3].value("DARA").toDouble(), 0);
    // The sales total has no TUTAR key at all, unlike the transport total further down, which
    // carries 300.
    EXPECT_FALSE(rows[3].contains("TUTAR"));
    EXPECT_EQ(rows[4].value("ACIKLAMA").toString(), QStringLiteral("NAKLIYE"));
    // Transport has no goods, so the plate takes the stock name's column and the region, with its
    // prefix, the grower's.
    EXPECT_EQ(rows[5].value("STOKADI").toString(), QStringLiteral("01 AB 12"));
    EXPECT_EQ(rows[5].value("MUSTAHSIL").toString(), QStringLiteral("BOLGE: KUZEY"));
    EXPECT_DOUBLE_EQ(rows[6].value("TUTAR").toDouble(), 300);
}

TEST_F(EndOfDayTest, theWindowShowsEachSummaryOnItsOwnPage) {
    line(20, 75);
    movement("22", 300, 0, 300);
    movement("350", 40, 40, 0);
    open(kEndOfDayClass);
    auto* tabs = form->resultPages();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    // The page order differs from the numbers in the titles: index 0 is the summary by kind, 1 the
    // flows and 2 the movements.
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Özet 3"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Özet 1"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Özet 2"));
    // The pages' buttons wait for a listing.
    for (const char* name : {"firstPageExcel", "DETAYLARExcel", "CARIHAREKETExcel"})
        EXPECT_TRUE(widget<QPushButton>(form, name)->isHidden()) << name;
    click(form, "Listele");
    for (const char* name : {"firstPageExcel", "DETAYLARExcel", "CARIHAREKETExcel"}) {
        EXPECT_FALSE(widget<QPushButton>(form, name)->isHidden()) << name;
        EXPECT_EQ(widget<QPushButton>(form, name)->text(), QStringLiteral("Excel"));
    }
    // Listing fills the empty upper bound with this default.
    EXPECT_EQ(widget<QLineEdit>(form, "accountTo")->text(), "999999999");
    // The fifteen constant rows, the sales row and the total. The cash receipt falls in a constant
    // row, and the 350 movement adds none.
    ASSERT_EQ(shownRowCount(form->grid()), 17);
    EXPECT_EQ(shownText(form->grid(), 16, 0), QStringLiteral("TOPLAM SATIŞ "));
    EXPECT_EQ(shownText(form->grid(), 16, 1), QStringLiteral("75,00"));

    // A tab widget shows just its current page, so the page must be chosen before its grid can
    // count as visible.
    tabs->setCurrentIndex(2);
    QTableView* movements = form->pageGrid(QStringLiteral("CARIHAREKET"));
    ASSERT_NE(movements, nullptr);
    EXPECT_TRUE(movements->isVisible());
    ASSERT_EQ(shownRowCount(movements), 2);
    EXPECT_EQ(shownText(movements, 0, 0), QStringLiteral("NAKİT TAHSİLAT"));
    EXPECT_EQ(shownText(movements, 0, 3), QStringLiteral("300,00"));
    EXPECT_EQ(shownText(movements, 1, 0), QStringLiteral("YEVMİYE FİŞİ"));
    // The page's footer sums the debits and the credits.
    QStringList footer;
    // The footer's labels are joined and searched as one text, so the check does not depend on
    // their order: 40,00 is the debit of the 350 movement and 300,00 the credit of the 22.
    for (QLabel* label :
         form->findChild<QWidget*>(QStringLiteral("CARIHAREKETFooter"))->findChildren<QLabel*>())
        footer << label->text();
    EXPECT_TRUE(footer.join(u' ').contains(QStringLiteral("40,00"))) << footer.join(u'|').toStdString();
    EXPECT_TRUE(footer.join(u' ').contains(QStringLiteral("300,00"))) << footer.join(u'|').toStdString();

    tabs->setCurrentIndex(1);
    QTableView* flows = form->pageGrid(QStringLiteral("DETAYLAR"));
    ASSERT_NE(flows, nullptr);
    EXPECT_TRUE(flows->isVisible());
    ASSERT_EQ(shownRowCount(flows), 3);
    EXPECT_EQ(shownText(flows, 0, 0), QStringLiteral("İÇ PİYASA SATIŞ"));
    EXPECT_EQ(shownText(flows, 2, 3), QStringLiteral("TOPLAM"));
}

TEST_F(EndOfDayTest, theFlowRowsAreColouredByTitleAndTotal) {
    // An invalid background stands for a row left without a style, whose text colour is then not
    // checked.
    struct Case {
        const char* title;
        const char* stock;
        QColor background;
    };
    const QColor lime(0, 255, 0), yellow(255, 255, 0), aqua(0, 255, 255);
    const std::vector<Case> cases{{"TIR YÜKLEMELERİ", "", lime},
                                  {"", "TOPLAM", yellow},
                                  {"KANTAR GİRİŞLERİ", "", aqua},
                                  {"HAZIR PAKETLENMİŞ ÜRÜNLER", "", aqua},
                                  {"NAKLIYE", "", aqua},
                                  {"SERVIS", "", aqua},
                                  {"BAHÇE GİRİŞ FİŞLERİ", "", aqua},
                                  {"İÇ PİYASA SATIŞ", "", aqua},
                                  {"YEVMIYE", "", aqua},
                                  {"", "PORTAKAL", QColor()}};
    for (const Case& c : cases) {
        const browse::RowStyle style = endOfDayFlowStyle(
            {{"ACIKLAMA", QString::fromUtf8(c.title)}, {"STOKADI", QString::fromUtf8(c.stock)}});
        EXPECT_EQ(style.background, c.background) << c.title << c.stock;
        if (c.background.isValid()) {
            EXPECT_EQ(style.colour, QColor(Qt::black)) << c.title << c.stock;
        }
    }

    // What the grid draws.
    db.exec(
        "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, FIRKOD, MALKODU, MALADI, MIKTAR, "
        "TOPLAMSATIRTUTARI) VALUES (?, 20, 1, 1, ?, 7, 'P', 'PORTAKAL', 10, 50)",
        {company(), kToday});
    open(kEndOfDayClass);
    click(form, "Listele");
    QTableView* flows = form->pageGrid(QStringLiteral("DETAYLAR"));
    ASSERT_EQ(shownRowCount(flows), 3);
    // The model hands out the background as a brush. A row without one yields a default brush,
    // whose colour is black, which is why the plain row is merely checked not to be aqua.
    const auto background = [flows](int row) {
        return flows->model()->index(row, 0).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(background(0), aqua);
    EXPECT_FALSE(flows->model()->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color() == aqua);
    EXPECT_EQ(background(2), yellow);
}

TEST_F(EndOfDayTest, eachPageExportsItsOwnGridAndTheWindowsExcelTheFlows) {
    line(20, 75);
    movement("22", 300, 0, 300);
    open(kEndOfDayClass);
    click(form, "Listele");
    struct Case {
        const char* trigger;  // a button, or the pop-up entry
        const char* proposed;
        const char* firstHead;
    };
    // The last two columns tell the exports apart: the window's own export shares its first
    // heading with the DETAYLAR page but proposes the plain report name.
    const std::vector<Case> cases{{"firstPageExcel", "GÜN SONU RAPORU ÖZET 3", "İşlem Türü"},
                                  {"DETAYLARExcel", "GÜN SONU RAPORU ÖZET 1", "Açıklama"},
                                  {"CARIHAREKETExcel", "GÜN SONU RAPORU ÖZET 2", "İşlem Adı"},
                                  {"exportAction", "GÜN SONU RAPORU", "Açıklama"}};
    for (const Case& c : cases) {
        // The name has no extension, yet the workbook is read back with .xlsx, so the export has
        // to add it. A file per trigger keeps one case from reading another's output.
        const QString file = home.filePath(QStringLiteral("out-%1").arg(QString::fromLatin1(c.trigger)));
        // The answer must be queued before the trigger, because the export asks for the name while
        // it runs.
        run.fileDialogs.queueSaveName(file);
        if (QString::fromLatin1(c.trigger) == QStringLiteral("exportAction"))
            form->findChild<QAction*>(QStringLiteral("exportAction"))->trigger();
        else
            click(form, c.trigger);
        // Stops the test here, since back() on an empty list is undefined.
        ASSERT_FALSE(run.fileDialogs.requests().isEmpty());
        const QString proposed = run.fileDialogs.requests().back().suggested;
        EXPECT_EQ(QFileInfo(proposed).completeBaseName(), QString::fromUtf8(c.proposed))
            << c.trigger << " " << proposed.toStdString();
        const auto sheet = zitra::exporting::testing::readFirstSheet(file + QStringLiteral(".xlsx"));
        EXPECT_EQ(sheet.cells.value("A1").value, QString::fromUtf8(c.firstHead)) << c.trigger;
    }
}

}  // namespace
}  // namespace zitra::reports
