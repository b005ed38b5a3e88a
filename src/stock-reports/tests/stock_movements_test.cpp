// The stock movements report: document lines, weighbridge slips and loading totals as one list with its
// totals and orders, against the database, and its window (ticked kinds, re-sorting, the currency choice).
#include "stock-reports/stock_movements.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "stock-reports/tests/report_window_fixture.h"

namespace zitra::stock_reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

// Each test fills its tables through these helpers and then either asks stockMovementRows()
// directly or opens the window on the same rows. The counter number is raised before each insert,
// so documents in one test never share a number and a later line always has a higher one.
class StockMovementsTest : public ReportWindowTest {
  public:
    // The firm row exists only for account 300 and supplies the FIRMAADI checked on the loading
    // row. Other tests use accounts 0 and 120, which have no firm row and must still be listed.
    // The two currency rows are the two entries the window's currency box is expected to hold.
    void SetUp() override {
        prepare({"WRAPOR/stokhareketleri.prt", "WRAPOR/stokhareketlericaribazinda.prt"},
                {"stkdet", "kantargiris", "yuklemetoplam", "firma", "doviztur"});
        db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 300, 'ALICI AŞ')", {company()});
        db.exec("INSERT INTO doviztur (SIRKOD, KODU, ADI) VALUES (?, 1, 'TL'), (?, 2, 'EURO')",
                {company(), company()});
    }
    // Stores one document line whose paired columns differ on purpose: KASA 8 against PARCASAYIS
    // 9, BURUT 110 against BMIKTAR 120, and the plate argument against the fixed plate in MUHKODU.
    // A row that took the wrong column for its kind therefore shows a wrong value instead of
    // passing by chance.
    void line(int type, const char* code, const char* name, double account, const QDate& date = kToday,
              const char* plate = "") {
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, FIRKOD, BIRIMI, "
            "MIKTAR, "
            "TUTAR, KASA, BURUT, PALET, PLAKA, MUHKODU, MUSTADI, PARCASAYIS, BMIKTAR, FARK) VALUES (?, ?, ?, "
            "1, "
            "?, ?, ?, ?, 'KG', 100, 500, 8, 110, 1, ?, '07 AB 12', 'HASAN', 9, 120, 20)",
            {company(), type, ++number, date, code, name, account, plate});
    }
    // Builds a one-day request with bounds wide enough to keep the stored rows, so each test
    // narrows just what it is about. The weighbridge, loading and currency fields stay at their
    // defaults, and the last check of the first test relies on those defaults listing neither
    // slips nor loadings.
    StockMovementsRequest request(std::vector<int> kinds) const {
        StockMovementsRequest r;
        r.company = company();
        r.from = kToday;
        r.to = kToday;
        r.kinds = std::move(kinds);
        // U+015F sorts after Z and after Ü by character code, so thirteen of them as upper bound
        // still let in codes such as ÜZM.
        r.stock = {QString(), QString(13, QChar(0x015F))};
        r.stockGroup = r.account = r.accountGroup = {QString(), QStringLiteral("999999999")};
        return r;
    }
};

// Four rows are expected in a fixed order: the two ticked document kinds, then the weighbridge
// slip, then the loading total. The checks go by index, so a change in the order of the sources
// breaks them even when the values are right.
TEST_F(StockMovementsTest, eachSourceFillsTheCommonColumnsAsItsKindSays) {
    line(20, "MN", "MANDALİNA", 300, kToday, "35 K 1");
    line(200, "LM", "LİMON", 300);
    line(10, "PR", "PORTAKAL", 300);  // not ticked
    // The slip has FISTUR 10, which is not among the ticked kinds 20 and 200; the weighbridge flag
    // alone brings it in. Its weights fit together: NET 1000 less FIREKG 50 gives FIRESIZ 950, so
    // the net and gross columns can be told apart below.
    db.exec(
        "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, GIRISTARIHI, FIRKOD, MALKODU, MALADI, BIRIM, "
        "FIYAT, TUTAR, PLAKA, CAVUSADI, ADET, KASAMIKTARI, FIREKG, FIREORANI, NET, DARA, FIRESIZ) VALUES "
        "(?, 10, 7, ?, 300, 'MN', 'MANDALİNA', 'KG', 2, 900, '48 C 9', 'ALİ', 3, 40, 50, 5, 1000, 60, 950)",
        {company(), kToday});
    // Two loadings that differ in currency, of which the EURO filter must keep the first. Its
    // figures are consistent: 12000 gross less 600 tare is 11400, and 11400 at 1.5 is 17100.
    db.exec(
        "INSERT INTO yuklemetoplam (SIRKOD, FISNO, SIRA, TARIH, ALICIFIRKOD, MALKODU, MALADI, DOVIZTURU, "
        "PALETSAYISI, BURUTKG, TOPLAMDARA, NETMIKTAR, SATISFIYATI, SATISTUTARI, PARTINO) VALUES "
        "(?, 5, 1, ?, 300, 'MN', 'MANDALİNA', 'EURO', 12, 12000, 600, 11400, 1.5, 17100, 44), "
        "(?, 6, 1, ?, 300, 'MN', 'MANDALİNA', 'TL', 2, 2000, 100, 1900, 10, 19000, 45)",
        {company(), kToday, company(), kToday});
    StockMovementsRequest r = request({20, 200});
    r.weighbridge = true;
    r.loading = true;
    r.allCurrencies = false;
    r.currency = QStringLiteral("EURO");
    const std::vector<QVariantMap> rows = stockMovementRows(db, r);
    // An ASSERT, because the checks below index up to rows[3] and must not run on a shorter list.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].value("TURU").toString(), "SATIŞ FATURASI");
    EXPECT_EQ(rows[0].value("PLAKA").toString(), "35 K 1");
    EXPECT_EQ(rows[0].value("PARCASAYIS").toDouble(), 8);  // crates from KASA
    EXPECT_EQ(rows[0].value("BMIKTAR").toDouble(), 110);   // gross from BURUT
    // The stored line does have FARK 20, but a sales row must leave the column empty. The total of
    // FARK further down depends on this.
    EXPECT_FALSE(rows[0].value("FARK").isValid());
    EXPECT_EQ(rows[1].value("TURU").toString(), "BAHÇEDEN GİRİŞ ");
    EXPECT_EQ(rows[1].value("PLAKA").toString(), "07 AB 12");  // the intake line's plate is in MUHKODU
    EXPECT_EQ(rows[1].value("MUSTADI").toString(), "HASAN");
    EXPECT_EQ(rows[1].value("PARCASAYIS").toDouble(), 9);
    EXPECT_EQ(rows[1].value("FARK").toDouble(), 20);
    EXPECT_EQ(rows[2].value("TURU").toString(), "KANTAR GİRİŞ FİŞİ");
    EXPECT_EQ(rows[2].value("FISNO").toDouble(), 7);
    EXPECT_EQ(rows[2].value("MUSTADI").toString(), "ALİ");
    EXPECT_EQ(rows[2].value("MIKTAR").toDouble(), 950);
    EXPECT_EQ(rows[2].value("BMIKTAR").toDouble(), 1000);
    EXPECT_EQ(rows[3].value("TURU").toString(), "YÜKLEME FİŞİ");  // only the chosen currency's
    // The loading insert gives neither a document type nor a unit, so the report itself has to
    // supply 20 and KG. The pallet count 12 is expected twice, as PALET and again as PARCASAYIS.
    EXPECT_EQ(rows[3].value("FISTUR").toInt(), 20);
    EXPECT_EQ(rows[3].value("BIRIMI").toString(), "KG");
    EXPECT_EQ(rows[3].value("PALET").toDouble(), 12);
    EXPECT_EQ(rows[3].value("PARCASAYIS").toDouble(), 12);
    EXPECT_EQ(rows[3].value("FIRMAADI").toString(), "ALICI AŞ");
    EXPECT_EQ(rows[3].value("ACIKLAMA").toString(), "Yükleme//Parti No44");

    const QVariantMap totals = stockMovementTotals(rows);
    EXPECT_EQ(totals.value("ACIKLAMA").toString(), "TOPLAMLAR");
    EXPECT_DOUBLE_EQ(totals.value("MIKTAR").toDouble(), 100 + 100 + 950 + 11400);
    EXPECT_DOUBLE_EQ(totals.value("TUTAR").toDouble(), 500 + 500 + 900 + 17100);
    // 20 comes from the intake line and 50 from the slip; the sales row's empty FARK adds nothing,
    // otherwise the sum would be 90.
    EXPECT_DOUBLE_EQ(totals.value("FARK").toDouble(), 20 + 50);

    EXPECT_TRUE(stockMovementRows(db, request({})).empty());  // nothing ticked, nothing listed
}

TEST_F(StockMovementsTest,
       theUpperItemBoundDefaultTakesCodesPastTheLetterZAndEmptyLowerBoundsTakeEverything) {
    // Nine Z's followed by an A sort after nine Z's alone, so an upper bound made of Z's would
    // lose this code.
    line(20, "ZZZZZZZZZA", "ZEYTİN", 0);  // no account: counts as account 0
    line(20, "ÜZM", "ÜZÜM", 300);
    EXPECT_EQ(stockMovementRows(db, request({20})).size(), 2u);
    StockMovementsRequest r = request({20});
    // Raising the lower account bound to 1 drops the line with account 0 and leaves ÜZM, which has
    // account 300.
    r.account = {QStringLiteral("1"), QStringLiteral("999999999")};
    EXPECT_EQ(stockMovementRows(db, r).size(), 1u);
}

TEST_F(StockMovementsTest, eachOrderSortsByItsKeyKeepingTheOrderOfEqualKeys) {
    // The rows stand in the order 1, 3, 2 by FISNO, which none of the expected results repeats, so
    // a sort that does nothing fails each case.
    std::vector<QVariantMap> rows{
        {{"FISTAR", QDate(2025, 6, 3)}, {"FIRKOD", 20.0}, {"MALADI", "b"}, {"PLAKA", "Z"}, {"FISNO", 1}},
        {{"FISTAR", QDate(2025, 6, 1)}, {"FIRKOD", 100.0}, {"MALADI", "B"}, {"PLAKA", "A"}, {"FISNO", 3}},
        {{"FISTAR", QDate(2025, 6, 1)}, {"FIRKOD", 3.0}, {"MALADI", "a"}, {"PLAKA", "A"}, {"FISNO", 2}}};
    // Accounts 3, 20 and 100 must give 2, 1, 3; compared as text, "100" would come first and give
    // 3, 1, 2. For names, B precedes a and a precedes b by character code. Rows 3 and 2 share
    // plate A and keep their places, which needs a stable sort.
    const struct {
        MovementOrder order;
        std::vector<int> numbers;
    } cases[] = {{MovementOrder::Date, {2, 3, 1}},      // one date's rows by number
                 {MovementOrder::Account, {2, 1, 3}},   // by the code as a number
                 {MovementOrder::ItemName, {3, 2, 1}},  // capitals first, as a case-sensitive compare
                 {MovementOrder::Plate, {3, 2, 1}}};    // equal plates as they stood
    for (const auto& c : cases) {
        // Each case sorts a fresh copy, since with equal keys the result depends on the starting
        // order.
        std::vector<QVariantMap> sorted = rows;
        sortStockMovements(sorted, c.order);
        std::vector<int> numbers;
        for (const QVariantMap& row : sorted) numbers.push_back(row.value("FISNO").toInt());
        EXPECT_EQ(numbers, c.numbers) << int(c.order);
    }
}

TEST_F(StockMovementsTest, theWindowListsTheTickedKindsReSortsWithoutReadingAndAPickedCurrencyUnticksAll) {
    // Both lines have the same date, so date order falls back to the number and shows MANDALİNA
    // first, while account order puts 120 before 300 and reverses them.
    line(20, "MN", "MANDALİNA", 300, kToday);
    line(20, "LM", "LİMON", 120, kToday);
    open(kStockMovementsClass);
    EXPECT_FALSE(widget<QCheckBox>(form, "kinds0")->isChecked());  // no kind ticked at first
    EXPECT_TRUE(widget<QCheckBox>(form, "allCurrencies0")->isChecked());
    click(form, "Listele");
    EXPECT_EQ(shownRowCount(form->grid()), 0);
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());  // an empty listing says nothing
    EXPECT_EQ(widget<QLineEdit>(form, "stockTo")->text(), QString(13, QChar(0x015F)));
    EXPECT_EQ(widget<QLineEdit>(form, "accountTo")->text(), "999999999");

    widget<QCheckBox>(form, "kinds0")->setChecked(true);
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 2);
    EXPECT_EQ(shownText(form->grid(), 0, 8), "MANDALİNA");  // date order: as stored
    auto* totals = widget<QTableView>(form, "totalsGrid");
    EXPECT_EQ(shownText(totals, 0, 0), "TOPLAMLAR");

    // The statement count is taken after listing; if it is unchanged after the click, the rows
    // were re-sorted in memory. The same click must also switch the print template, and going back
    // to date order must restore both.
    const int statements = db.statementCount();
    click(form, "order1");  // "Cari Hesap Sıralı"
    EXPECT_EQ(db.statementCount(), statements);
    EXPECT_EQ(shownText(form->grid(), 0, 8), "LİMON");  // account 120 before 300
    EXPECT_EQ(form->templateFile(), "WRAPOR\\stokhareketlericaribazinda.prt");
    click(form, "order0");
    EXPECT_EQ(shownText(form->grid(), 0, 8), "MANDALİNA");
    EXPECT_EQ(form->templateFile(), "WRAPOR\\stokhareketleri.prt");

    auto* currency = widget<QComboBox>(form, "currency");
    // Key_Down needs a further entry to move to, so the count is settled first.
    ASSERT_EQ(currency->count(), 2);
    currency->setFocus();
    // A key press makes QComboBox emit activated, which setCurrentIndex() does not, so the pick
    // has to come through the keyboard to count as the user's own.
    QTest::keyClick(currency, Qt::Key_Down);  // a user's pick
    EXPECT_FALSE(widget<QCheckBox>(form, "allCurrencies0")->isChecked());
}

}  // namespace
}  // namespace zitra::stock_reports
