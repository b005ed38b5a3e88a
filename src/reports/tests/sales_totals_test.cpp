// Sales and purchase totals: the per-item sums in a chosen unit against the database, and the window.
#include "reports/sales_totals.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "db/transaction.h"
#include "reports/reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"

namespace zitra::reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

// Tests insert movements with line() and dispatchLine(), then either call totalsRows() with a
// request or open the window and list. Both helpers draw on one counter for the document numbers,
// so each call makes a document of its own.
class SalesTotalsTest : public stock_reports::ReportWindowTest {
  public:
    void SetUp() override {
        prepare({"WRAPOR/satistoplamlari.prt", "WRAPOR/alimtoplamlari.prt"},
                {"stok", "stkdet", "irsstkdet", "firma"});
        registerReportsForms(run.context.forms());
        // The two cards cover the odd units. A counts 12 ADET to a KOLI and has a third unit
        // without name or factor; Z has a second unit with a name but the factor 0.
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, `3BIRIM`, `3BIRIMMIKTAR`) "
            "VALUES (?, 'A', 'PORTAKAL', 'ADET', 'KOLI', 12, '', 0), (?, 'Z', 'SIFIR', 'KG', 'CUVAL', 0, '', "
            "0)",
            {company(), company()});
    }
    // A stock line (invoice, retail or sales slip, purchase...) dated today unless said.
    void line(int type, const char* code, const char* unit, double quantity, double amount,
              double discount = 0, double warehouse = 1, double receiving = 0, const QDate& date = kToday) {
        // The item name written is 'KALEM' while the card of A says 'PORTAKAL', which lets a test
        // see that the listed name comes from the movement.
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, MIKTAR, "
            "TUTAR, "
            "TOPLAMISKONTOTUTARI, DEPOKODU, GIRISDEPOKODU) VALUES (?, ?, ?, 1, ?, ?, 'KALEM', ?, ?, ?, ?, ?, "
            "?)",
            {company(), type, ++number, date, code, unit, quantity, amount, discount, warehouse, receiving});
    }
    void dispatchLine(int type, double invoice, const char* code, const char* unit, double quantity,
                      double amount) {
        // The values in braces are evaluated from left to right, so ++number followed by number
        // puts the same number into FISNO and IRSNO. An invoice of 0 means the dispatch has not
        // been invoiced.
        db.exec(
            "INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, IRSNO, SIRA, IRSTAR, FISTAR, FATNO, MALKODU, "
            "MALADI, "
            "BIRIMI, MIKTAR, TUTAR, DEPOKODU) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, 'KALEM', ?, ?, ?, 1)",
            {company(), type, ++number, number, kToday, kToday, invoice, code, unit, quantity, amount});
    }
    // The range is the single day kToday, the date line() gives by default. Fields not set here
    // keep their own defaults; the warehouse test sets its field afterwards.
    TotalsRequest request(TotalsSide side, int slot = 0) const {
        TotalsRequest r;
        r.company = company();
        r.from = kToday;
        r.to = kToday;
        r.side = side;
        r.unitSlot = slot;
        return r;
    }
    // For requests that must give exactly one row. With none the expectation fails and an empty
    // map is returned, so that front() is not called on an empty vector.
    QVariantMap only(const TotalsRequest& r) {
        const std::vector<QVariantMap> rows = totalsRows(db, r);
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? QVariantMap() : rows.front();
    }
};

TEST_F(SalesTotalsTest, invoicesRetailAndUninvoicedDispatchesSumInTheChosenUnit) {
    // With the card's 12 ADET to a KOLI this line is 120 ADET; the 6 sold at retail and the 24 of
    // the open dispatch bring the sum to 150, or 150 / 12 = 12.5 KOLI.
    line(20, "A", "KOLI", 10, 1200, 100);
    line(100, "A", "ADET", 6, 60);
    dispatchLine(222, 0, "A", "KOLI", 2, 240);
    dispatchLine(222, 5, "A", "KOLI", 3, 360);  // invoiced: counted through its invoice
    line(20, "A", "KG", 5, 50);                 // none of the card's units
    const struct {
        int slot;
        double exits;
        const char* unit;
    } cases[] = {{0, 150, "ADET"}, {1, 12.5, "KOLI"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        const QVariantMap row = only(request(TotalsSide::Sales, c.slot));
        EXPECT_EQ(row["KODU"].toString(), "A");
        EXPECT_EQ(row["ADI"].toString(), "KALEM");
        EXPECT_DOUBLE_EQ(row["CIKISLAR"].toDouble(), c.exits);
        EXPECT_EQ(row["BIRIM"].toString(), c.unit);
        // 1200 + 60 + 240. The 360 of the invoiced dispatch and the 50 of the KG line stay out of
        // the amount as they do out of the quantity.
        EXPECT_DOUBLE_EQ(row["CIKISLARINTUTARI"].toDouble(), 1500);
        EXPECT_DOUBLE_EQ(row["CIKISLARINISKONTOSU"].toDouble(), 100);
        EXPECT_DOUBLE_EQ(row["GIRISLER"].toDouble(), 0);
        // The remainder is entries less exits, so a period with sales alone gives a negative one.
        EXPECT_DOUBLE_EQ(row["KALAN"].toDouble(), -c.exits);
    }
}

TEST_F(SalesTotalsTest, aUnitWithoutNameOrFactorAndCodesWithoutCardOrOfOtherCase) {
    line(20, "A", "ADET", 3, 30);
    line(20, "Z", "CUVAL", 4, 40);
    line(20, "a", "", 2, 20);  // no card: only an empty unit matches, and the main unit has no name
    // Slot 2 asks for the third unit, which A does not name: the item is still listed, but as
    // "Tanımsız" and with neither its 3 pieces nor its 30 counted.
    const std::vector<QVariantMap> third = totalsRows(db, request(TotalsSide::Sales, 2));
    ASSERT_EQ(third.size(), 3u);
    EXPECT_EQ(third[0]["KODU"].toString(), "A");
    EXPECT_EQ(third[0]["BIRIM"].toString(), "Tanımsız");
    EXPECT_DOUBLE_EQ(third[0]["CIKISLAR"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(third[0]["CIKISLARINTUTARI"].toDouble(), 0);

    const std::vector<QVariantMap> second = totalsRows(db, request(TotalsSide::Sales, 1));
    ASSERT_EQ(second.size(), 3u);
    // The rows come as A, Z, a: the codes are told apart by case and capitals go first.
    EXPECT_EQ(second[1]["KODU"].toString(), "Z");
    EXPECT_EQ(second[1]["BIRIM"].toString(), "CUVAL");
    // The line's unit is one of the card's, so its amount of 40 counts although the quantity
    // cannot be converted and stays 0.
    EXPECT_DOUBLE_EQ(second[1]["CIKISLAR"].toDouble(), 0);  // factor 0
    EXPECT_DOUBLE_EQ(second[1]["CIKISLARINTUTARI"].toDouble(), 40);

    const std::vector<QVariantMap> main = totalsRows(db, request(TotalsSide::Sales, 0));
    ASSERT_EQ(main.size(), 3u);
    EXPECT_EQ(main[2]["KODU"].toString(), "a");
    EXPECT_EQ(main[2]["BIRIM"].toString(), "Tanımsız");
    // The line of "a" has an amount of 20, but without a card its unit is unknown and the amount
    // is left out.
    EXPECT_DOUBLE_EQ(main[2]["CIKISLARINTUTARI"].toDouble(), 0);
}

TEST_F(SalesTotalsTest, eachKindCountsOnItsSideOfEitherWindow) {
    // Each row inserts one piece at an amount of 5 and says where it must land. Type 221 is an
    // exit in both windows, and 220 is an entry among the sales as long as it has no invoice.
    // Types 10 and 20 appear in one window and are absent from the other.
    const struct {
        bool dispatch;
        int type;
        double invoice;
        TotalsSide side;
        double entries, exits;  // -1: not listed at all
    } cases[] = {{false, 20, 0, TotalsSide::Sales, 0, 1},       {false, 225, 0, TotalsSide::Sales, 0, 1},
                 {false, 21, 0, TotalsSide::Sales, -1, -1},     {false, 10, 0, TotalsSide::Sales, -1, -1},
                 {true, 221, 0, TotalsSide::Sales, 0, 1},       {true, 220, 0, TotalsSide::Sales, 1, 0},
                 {true, 223, 0, TotalsSide::Purchases, 1, 0},   {true, 220, 7, TotalsSide::Purchases, -1, -1},
                 {false, 10, 0, TotalsSide::Purchases, 1, 0},   {false, 224, 0, TotalsSide::Purchases, 1, 0},
                 {false, 11, 0, TotalsSide::Purchases, -1, -1}, {false, 20, 0, TotalsSide::Purchases, -1, -1},
                 {true, 221, 0, TotalsSide::Purchases, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << (c.side == TotalsSide::Sales ? " sales" : " purchases"));
        // The movements are emptied for each case, so the rows found come from its own line; the
        // cards stay.
        zitra::testing::clearTables({"stkdet", "irsstkdet"});
        if (c.dispatch)
            dispatchLine(c.type, c.invoice, "A", "ADET", 1, 5);
        else
            line(c.type, "A", "ADET", 1, 5);
        const std::vector<QVariantMap> rows = totalsRows(db, request(c.side));
        // Checked before the row count, as -1 stands for an empty result and there is no row to
        // read.
        if (c.entries < 0) {
            EXPECT_TRUE(rows.empty());
            continue;
        }
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_DOUBLE_EQ(rows[0]["GIRISLER"].toDouble(), c.entries);
        EXPECT_DOUBLE_EQ(rows[0]["CIKISLAR"].toDouble(), c.exits);
        // The expected flags are 0 or 1, so the amount is 5 on the side that counts and 0 on the
        // other.
        EXPECT_DOUBLE_EQ(rows[0]["GIRISLERINTUTARI"].toDouble(), 5 * c.entries);
        EXPECT_DOUBLE_EQ(rows[0]["CIKISLARINTUTARI"].toDouble(), 5 * c.exits);
    }
}

TEST_F(SalesTotalsTest, amountsAreSummedAsTenThousandthsAndAWarehouseMatchesEitherSide) {
    // The first line names warehouse 3 as its own and the second as the receiving one, so both
    // match. The third touches neither way, and its 7 would be plain to see in the amount.
    line(20, "A", "ADET", 1, 0.00005, 0, 3, 0);
    line(20, "A", "ADET", 1, 0.00015, 0, 1, 3);
    line(20, "A", "ADET", 1, 7, 0, 2, 0);
    TotalsRequest r = request(TotalsSide::Sales);
    r.warehouse = 3;
    const QVariantMap row = only(r);
    EXPECT_DOUBLE_EQ(row["CIKISLAR"].toDouble(), 2);
    // 0.00005 goes to 0.0000 and 0.00015 to 0.0002, half to even.
    EXPECT_DOUBLE_EQ(row["CIKISLARINTUTARI"].toDouble(), 0.0002);
}

TEST_F(SalesTotalsTest, listingWritesTheDefaultsAndTheUnitOptionListsAtOnce) {
    line(20, "A", "KOLI", 10, 1200, 100);
    line(100, "A", "ADET", 6, 60);
    open(kSalesTotalsClass);
    EXPECT_EQ(form->windowTitle(), "Satış Toplamları");
    EXPECT_FALSE(form->findChild<QPushButton*>("Excel"));
    EXPECT_TRUE(form->findChild<QAction*>("exportAction"));
    // The bounds are still empty at this click; listing fills them in, which the next checks read
    // from the fields.
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(widget<QLineEdit>(form, "stockFrom")->text(), "0");
    // The upper bound is the letter U+015F thirteen times, a text meant to stand after the codes
    // in use; the lower one is "0".
    EXPECT_EQ(widget<QLineEdit>(form, "stockTo")->text(), QString(13, QChar(0x015F)));
    EXPECT_EQ(widget<QLineEdit>(form, "accountTo")->text(), "999999999");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(shownText(form->grid(), 0, 0), "A");
    // 10 KOLI of 12 and 6 ADET make 126. The amounts 1200 and 60 are shown as "1.260,00", with a
    // point for thousands and a comma for decimals.
    EXPECT_EQ(shownText(form->grid(), 0, 2), "126");
    EXPECT_EQ(shownText(form->grid(), 0, 3), "ADET");
    EXPECT_EQ(shownText(form->grid(), 0, 4), "1.260,00");
    EXPECT_EQ(widget<QLabel>(form, "footer_CIKISLARINISKONTOSU")->text(), "100,00");
    EXPECT_EQ(form->summary()["Birim"].toString(), "Ana Birim");

    // No click on "Listele" follows: choosing the unit lists again by itself, and 126 / 12 gives
    // 10,5 KOLI.
    click(form, "unit1");
    EXPECT_EQ(shownText(form->grid(), 0, 2), "10,5");
    EXPECT_EQ(shownText(form->grid(), 0, 3), "KOLI");
    EXPECT_EQ(form->summary()["Birim"].toString(), "2.Birim");
    click(form, "Yazdir");
    // With a row in the grid, printing leads to a preview.
    EXPECT_TRUE(form->preview());
}

TEST_F(SalesTotalsTest, aBadEqualGroupBoundIsRefusedKeepingTheListAndNothingFoundIsSaid) {
    line(20, "A", "ADET", 6, 60);
    open(kSalesTotalsClass);
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    // Both bounds hold the same text, and that text is not a whole number. The listing is refused
    // before the grid is touched, so the row found earlier stays.
    widget<QLineEdit>(form, "subGroupFrom")->setText("12.5");
    widget<QLineEdit>(form, "subGroupTo")->setText("12.5");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"'12.5' geçerli bir tam sayı değil"});
    EXPECT_EQ(shownRowCount(form->grid()), 1);

    run.prompter.clearRecorded();
    // The refused bounds are cleared first, or the next listing would stop at the same message.
    widget<QLineEdit>(form, "subGroupFrom")->clear();
    widget<QLineEdit>(form, "subGroupTo")->clear();
    // The one item sold is A, so a range starting at B finds nothing. Unlike the refusal, this
    // empties the grid.
    widget<QLineEdit>(form, "stockFrom")->setText("B");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İstenilen Kriterlere Uygun Bilgi Bulunamadı"});
    EXPECT_EQ(shownRowCount(form->grid()), 0);
    run.prompter.clearRecorded();
    // Printing an empty grid gives a message of its own; the earlier one was cleared so that the
    // comparison sees this one alone.
    click(form, "Yazdir");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Yazdırılacak Bilgi Yok"});
}

TEST_F(SalesTotalsTest, aSaleSavedMeanwhileOnAnotherConnectionShowsOnTheNextListing) {
    line(20, "A", "ADET", 6, 60);
    open(kSalesTotalsClass);
    click(form, "Listele");
    ASSERT_EQ(shownText(form->grid(), 0, 2), "6");
    // The listing holds nothing open: another user's save goes through at once.
    const std::unique_ptr<db::Database> other = zitra::testing::openConnection(QStringLiteral("other"));
    {
        // The block ends the transaction before the window lists again, so the second connection
        // has committed and let go of it by then.
        db::Transaction save(*other);
        // 999 keeps clear of the small numbers that the fixture's counter hands out.
        other->exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, MIKTAR, "
            "TUTAR) "
            "VALUES (?, 20, 999, 1, ?, 'A', 'KALEM', 'ADET', 4, 40)",
            {company(), kToday});
        save.commit();
    }
    click(form, "Listele");
    // 6 + 4: the second listing has to read the table anew and see the other connection's commit,
    // not repeat what the first one saw.
    EXPECT_EQ(shownText(form->grid(), 0, 2), "10");
}

TEST_F(SalesTotalsTest, thePurchaseTwinShowsItsEntries) {
    line(10, "A", "KOLI", 1, 120, 12);
    // A sale of the same item on the same day. The purchase window must leave it out, so its 5
    // pieces and 50 appear in none of the figures below.
    line(20, "A", "ADET", 5, 50);
    open(kPurchaseTotalsClass);
    // The title has two spaces, and the comparison is exact.
    EXPECT_EQ(form->windowTitle(), "Alım  Toplamları");
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(form->grid()->model()->headerData(2, Qt::Horizontal).toString(), "Alım Miktarı");
    // 1 KOLI is shown as 12 in the main unit, with its amount of 120 and its discount of 12 in
    // columns 4 and 5.
    EXPECT_EQ(shownText(form->grid(), 0, 2), "12");
    EXPECT_EQ(shownText(form->grid(), 0, 4), "120,00");
    EXPECT_EQ(shownText(form->grid(), 0, 5), "12,00");
}

}  // namespace
}  // namespace zitra::reports
