// The stock in/out report over everything: its sums against the database and its window as a user drives it.
#include "stock-reports/stock_in_out.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include "report/preview_window.h"
#include "report_form/report_form.h"
#include "stock-reports/stock_reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"
#include "testing/query_plan.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::stock_reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

// The upper bound that the window puts into an empty end field. Compared as text it lies above
// codes that start with a letter, ÜZ01 among them, where a bound of nines would stop after the
// digits.
const QString kHighest(13, QChar(0x015F));

// The members are public because the lambdas in the table of exclusions call them through a
// StockInOutTest reference. A test is a derived class, and C++ gives it no protected access
// through a reference to its base.
class StockInOutTest : public ReportWindowTest {
  public:
    void SetUp() override {
        prepare({"WRAPOR/stokgiriscikisraporu.prt"}, {"stok", "stkdet", "irsstkdet", "kantargiris",
                                                      "kasagiriscikis", "yuklemetoplam", "yuklemedetay"});
        // One KASA of MN is 20 KG, its sale price is 3 and its purchase price 2. The expected
        // conversions and remainder values follow from these.
        card("MN", "MANDALİNA", "KG", "KASA", 20, 3, 2);
        // The packaging card has no second unit and no prices; it is there to be moved by a
        // loading.
        card("AMB1", "AMBALAJ", "ADET", "", 0, 0, 0);
    }

    void card(const char* code, const char* name, const char* unit, const char* unit2, double factor2,
              double sale, double purchase) {
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, SFIYAT1TEMP, ALISFIYAT) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {company(), code, name, unit, unit2, factor2, sale, purchase});
    }
    // These lines are dated 2019, long before the window's default start, and are counted all the
    // same: stockInOutRows() takes codes but no dates.
    void line(int type, const char* code, const char* unit, double quantity, double amount,
              double discount = 0, const QString& sirkod = company()) {
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, MIKTAR, "
            "TUTAR, TOPLAMISKONTOTUTARI) VALUES (?, ?, ?, 1, ?, ?, 'KALEM', ?, ?, ?, ?)",
            {sirkod, type, ++number, QDate(2019, 4, 1), code, unit, quantity, amount, discount});
    }
    // An invoice of 0 marks a dispatch note not yet invoiced. Such a note counts; one with an
    // invoice number does not.
    void dispatchLine(int type, const char* code, double quantity, double invoice) {
        db.exec(
            "INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, SIRA, IRSTAR, MALKODU, MALADI, BIRIMI, MIKTAR, "
            "TUTAR, FATNO) VALUES (?, ?, ?, 1, ?, ?, 'IRS', 'KG', ?, 0, ?)",
            {company(), type, ++number, kToday, code, quantity, invoice});
    }
    // The net weight goes into FIRESIZ, the column the report takes as the quantity, so no unit is
    // given. STOK is HAYIR unless a test says otherwise.
    void weighbridge(int type, const char* code, double net, double amount, const QString& sirkod = company(),
                     const char* approved = "HAYIR") {
        db.exec(
            "INSERT INTO kantargiris (SIRKOD, GIRISKODU, FISTUR, GIRISTARIHI, MALKODU, MALADI, FIRESIZ, "
            "TUTAR, STOK) VALUES (?, ?, ?, ?, ?, 'KANTAR', ?, ?, ?)",
            {sirkod, ++number, type, kToday, code, net, amount, approved});
    }
    // One row moves two items: the product goes out by its net weight and the packaging by the
    // number of pallets.
    void loadingTotal(const char* product, double net, const char* packaging, double pallets) {
        db.exec(
            "INSERT INTO yuklemetoplam (SIRKOD, FISNO, SIRA, TARIH, MALKODU, MALADI, NETMIKTAR, AMBKODU, "
            "AMBADI, PALETSAYISI) VALUES (?, ?, 1, ?, ?, 'YUK', ?, ?, 'AMB', ?)",
            {company(), ++number, kToday, product, net, packaging, pallets});
    }
    // The example: every source around the card MN and its packaging AMB1.
    void seedEverySource() {
        line(10, "MN", "KG", 100, 150);
        line(224, "MN", "KASA", 2, 80, 8);
        line(20, "MN", "KG", 50, 120);
        weighbridge(10, "MN", 500, 750);
        loadingTotal("MN", 30, "AMB1", 4);
    }

    // Records a failure when the code is missing and returns an empty map, so the checks that
    // follow read zeros instead of stopping the test.
    QVariantMap item(const std::vector<QVariantMap>& rows, const QString& code) {
        for (const QVariantMap& row : rows)
            if (row.value("KODU").toString() == code)
                return row;
        ADD_FAILURE() << "no row " << code.toStdString();
        return {};
    }
};

TEST_F(StockInOutTest, everySourceCountsInMainUnitsWithItsAmountsAndTheRemainderAtTheCardsPrices) {
    seedEverySource();
    const std::vector<QVariantMap> rows = stockInOutRows(db, company(), "0", kHighest);
    ASSERT_EQ(rows.size(), 2u);
    // MN was seeded first, so its second place shows that the rows are sorted.
    EXPECT_EQ(rows[0]["KODU"].toString(), "AMB1");  // code order
    const QVariantMap mn = item(rows, "MN");
    EXPECT_DOUBLE_EQ(mn["GIRISLER"].toDouble(), 640);  // 100 + 2 × 20 + 500 weighed
    EXPECT_DOUBLE_EQ(mn["CIKISLAR"].toDouble(), 80);   // 50 + 30 loaded
    EXPECT_DOUBLE_EQ(mn["KALAN"].toDouble(), 560);
    EXPECT_EQ(mn["BIRIM"].toString(), "KG");
    // 150 + 80 from the lines and 750 from the weighbridge. The discount of 8 is reported beside
    // this sum and not taken off it.
    EXPECT_DOUBLE_EQ(mn["GIRISLERINTUTARI"].toDouble(), 980);
    EXPECT_DOUBLE_EQ(mn["GIRISLERINISKONTOSU"].toDouble(), 8);
    // This is the sale line's amount alone; the loading adds 30 to the quantity but no money.
    EXPECT_DOUBLE_EQ(mn["CIKISLARINTUTARI"].toDouble(), 120);
    // The remainder of 560 at the card's prices: 560 × 3 here and 560 × 2 for the purchase value
    // below.
    EXPECT_DOUBLE_EQ(mn["SATISBEDELI"].toDouble(), 1680);
    EXPECT_DOUBLE_EQ(mn["ALISBEDELI"].toDouble(), 1120);
    const QVariantMap packaging = item(rows, "AMB1");
    EXPECT_DOUBLE_EQ(packaging["GIRISLER"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(packaging["CIKISLAR"].toDouble(), 4);  // the pallets, in the packaging card's unit
    EXPECT_EQ(packaging["BIRIM"].toString(), "ADET");
}

TEST_F(StockInOutTest, whatTheListingLeavesOut) {
    // Each case adds one movement that must not count. Its 9 units, and its 90 where it has an
    // amount, are far enough from the base line's 1 to show in the sums if it did.
    const struct {
        const char* what;
        std::function<void(StockInOutTest&)> seed;
    } cases[] = {
        {"a transfer", [](StockInOutTest& t) { t.line(233, "MN", "KG", 9, 90); }},
        {"an invoiced dispatch note", [](StockInOutTest& t) { t.dispatchLine(220, "MN", 9, 77); }},
        {"a weighbridge dispatch",
         [](StockInOutTest& t) { t.weighbridge(20, "MN", 9, 90, company(), "EVET"); }},
        {"another company's line", [](StockInOutTest& t) { t.line(10, "MN", "KG", 9, 90, 0, "ZZ"); }},
        {"another company's weighing", [](StockInOutTest& t) { t.weighbridge(10, "MN", 9, 90, "ZZ"); }},
        {"a line in none of the card's units", [](StockInOutTest& t) { t.line(10, "MN", "LT", 9, 90); }},
        {"a crate movement",
         [](StockInOutTest& t) {
             // Written directly, as no helper fills this table. Its item code is MN, so it would
             // be counted if the report read crate movements.
             t.db.exec(
                 "INSERT INTO kasagiriscikis (SIRKOD, TARIH, MALKODU, MALADI, GELEN, GIDEN) "
                 "VALUES (?, ?, 'MN', 'KASA', 9, 0)",
                 {company(), kToday});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the tables that the cases write to, so that one case's movement cannot reach the
        // next; the cards stay.
        zitra::testing::clearTables({"stkdet", "irsstkdet", "kantargiris", "kasagiriscikis"});
        // An entry of 1 that does count. It keeps MN in the listing, so the sums have a row to be
        // read from.
        line(10, "MN", "KG", 1, 1);
        c.seed(*this);
        const QVariantMap mn = item(stockInOutRows(db, company(), "0", kHighest), "MN");
        EXPECT_DOUBLE_EQ(mn["GIRISLER"].toDouble(), 1);
        EXPECT_DOUBLE_EQ(mn["CIKISLAR"].toDouble(), 0);
        EXPECT_DOUBLE_EQ(mn["GIRISLERINTUTARI"].toDouble(), 1);
    }
}

// Kinds 15 and 150 bring 10 and 5. The open dispatch notes split by kind: 220 adds 7 to the
// entries, making 22, and 221 gives the 3 going out.
TEST_F(StockInOutTest, openingLinesAndKind150CountAsEntriesAndNotInvoicedDispatchesBySide) {
    line(15, "MN", "KG", 10, 0);
    line(150, "MN", "KG", 5, 0);
    dispatchLine(220, "MN", 7, 0);
    dispatchLine(221, "MN", 3, 0);
    const QVariantMap mn = item(stockInOutRows(db, company(), "0", kHighest), "MN");
    EXPECT_DOUBLE_EQ(mn["GIRISLER"].toDouble(), 22);
    EXPECT_DOUBLE_EQ(mn["CIKISLAR"].toDouble(), 3);
}

// Without a card there is no main unit to convert into, so the 10 units and the amount of 100 stay
// out of the sums while the code itself remains visible.
TEST_F(StockInOutTest, anItemWithoutCardIsListedWithZerosAndTanimsiz) {
    line(10, "YOK", "KG", 10, 100);
    const QVariantMap row = item(stockInOutRows(db, company(), "0", kHighest), "YOK");
    EXPECT_EQ(row["BIRIM"].toString(), "Tanımsız");
    EXPECT_DOUBLE_EQ(row["GIRISLER"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(row["GIRISLERINTUTARI"].toDouble(), 0);
}

TEST_F(StockInOutTest, codesCompareAsTextInclusive) {
    // None of these codes but MN has a card, and they are listed nevertheless.
    for (const char* code : {"10", "2", "MN", "ÜZ01"}) line(10, code, "KG", 1, 1);
    // As text 10 comes before 2, so a range from 2 leaves it out. Letters sort after digits, so a
    // bound of nines ends before MN. The last case shows that both ends belong to the range.
    const struct {
        const char* from;
        QString to;
        QStringList listed;
    } cases[] = {{"0", kHighest, {"10", "2", "MN", "ÜZ01"}},
                 {"0", "999999999", {"10", "2"}},
                 {"2", "MN", {"2", "MN"}},
                 {"MN", "MN", {"MN"}}};
    for (const auto& c : cases) {
        QStringList listed;
        for (const QVariantMap& row : stockInOutRows(db, company(), c.from, c.to))
            listed << row["KODU"].toString();
        EXPECT_EQ(listed, c.listed) << c.from << " " << c.to.toStdString();
    }
}

TEST_F(StockInOutTest, aNarrowCodeRangeReadsTheLinesByTheirItemIndex) {
    // 6000 lines over 400 codes leave K7 with fifteen, so reading by the item index is clearly
    // cheaper than a scan.
    db.exec(
        "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, BIRIMI, MIKTAR) "
        "SELECT ?, 10, seq, 1, '2024-01-01', CONCAT('K', seq MOD 400), 'KG', 1 FROM seq_1_to_6000",
        {company()});
    db.exec("ANALYZE TABLE stkdet");
    // The report runs several statements; just those that read stkdet are examined.
    const auto ran = zitra::testing::statementsRun(db, [&] { stockInOutRows(db, company(), "K7", "K7"); });
    // Without this flag the test would pass unseen if no statement matched the text searched for.
    bool found = false;
    for (const auto& statement : ran) {
        if (!statement.sql.contains("FROM stkdet"))
            continue;
        found = true;
        const QString index = zitra::testing::indexesRead(db, statement).value(0);
        // Checks the beginning of the name, so the index on company and item will do with or
        // without the date after it.
        EXPECT_TRUE(index.startsWith("stkdet:ix_stkdet_sirkod_malkodu")) << index.toStdString();
    }
    EXPECT_TRUE(found);
}

TEST_F(StockInOutTest, theWindowFillsEmptyBoundsListsEveryCodeAndPrints) {
    seedEverySource();
    open(kStockInOutClass);
    EXPECT_EQ(form->windowTitle(), "Stok Giriş Çıkış Raporu");
    EXPECT_FALSE(form->findChild<QWidget*>("Excel"));  // F5 only
    // Both bounds are still empty; listing writes the widest range into the fields before it
    // reads, and the next checks find it there.
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(widget<QLineEdit>(form, "stockFrom")->text(), "0");
    EXPECT_EQ(widget<QLineEdit>(form, "stockTo")->text(), kHighest);
    ASSERT_EQ(shownRowCount(form->grid()), 2);
    EXPECT_EQ(shownText(form->grid(), 1, 0), "MN");
    // Quantities appear without decimals, while amounts carry two, with a comma for decimals and a
    // point for thousands.
    EXPECT_EQ(shownText(form->grid(), 1, 2), "640");
    EXPECT_EQ(shownText(form->grid(), 1, 3), "80");
    EXPECT_EQ(shownText(form->grid(), 1, 4), "560");
    EXPECT_EQ(shownText(form->grid(), 1, 6), "980,00");
    EXPECT_EQ(shownText(form->grid(), 1, 9), "1.680,00");
    EXPECT_EQ(form->summary()["DEPOADI"].toString(), "TÜM DEPOLAR");
    EXPECT_EQ(form->summary()["Birim"].toString(), "Ana Birim");
    // The header shows the default dates, although the 640 above includes lines from 2019.
    EXPECT_EQ(form->summary()["BASLANGISTARIHI"].toDate(), QDate(2025, 1, 1));
    EXPECT_EQ(form->summary()["BITISTARIHI"].toDate(), kToday);
    // The bounds differ, so the header names no single item; it does so when they are equal.
    EXPECT_TRUE(form->summary()["STOKKODU"].toString().isEmpty());
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());
}

// The template is the by-warehouse report's too: this report heads its first page with its own title.
TEST_F(StockInOutTest, thePrintedPageCarriesThisReportsOwnTitle) {
    seedEverySource();
    open(kStockInOutClass);
    click(form, "Listele");
    click(form, "Yazdir");
    ASSERT_TRUE(form->preview());
    // Takes the texts of the prepared first page, so the title is checked as it will be printed
    // and not as the header data holds it.
    const QStringList first = form->preview()->prepared().texts(0);
    EXPECT_TRUE(first.contains("STOK GİRİŞ ÇIKIŞ RAPORU")) << first.join('|').toStdString();
    for (const QString& text : first) EXPECT_FALSE(text.contains("DEPO BAZINDA")) << text.toStdString();
    form->preview()->close();
}

TEST_F(StockInOutTest, oneItemNamesItselfInTheHeaderAndAnEmptyRangeSaysSo) {
    seedEverySource();
    open(kStockInOutClass);
    // Equal bounds make the header take the code and the card's name, and AMB1 drops out of the
    // listing.
    widget<QLineEdit>(form, "stockFrom")->setText("MN");
    widget<QLineEdit>(form, "stockTo")->setText("MN");
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(form->summary()["STOKKODU"].toString(), "MN");
    EXPECT_EQ(form->summary()["STOKADI"].toString(), "MANDALİNA");

    // Both seeded codes sort before X, so nothing is found. Here the grid is emptied, unlike after
    // a refused input, where the old rows would stay.
    widget<QLineEdit>(form, "stockFrom")->setText("X");
    widget<QLineEdit>(form, "stockTo")->setText("Y");
    click(form, "Listele");
    EXPECT_EQ(shownRowCount(form->grid()), 0);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İstenilen Kriterlere Uygun Bilgi Bulunamadı"});
    // Each check compares the whole list of messages, so it is emptied before the next action.
    run.prompter.clearRecorded();
    click(form, "Yazdir");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Yazdırılacak Bilgi Yok"});
    run.prompter.clearRecorded();
    form->exportToSpreadsheet();
    // The text has two blanks before its last word, where the slip lists have one; the comparison
    // is exact.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Aktarılacak Bilgi  Yok"});
}

}  // namespace
}  // namespace zitra::stock_reports
