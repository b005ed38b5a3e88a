/*
 * Runs the costing of a calendar on stored rows and checks the lines, receipt headers, stock cards
 * and overhead marks it leaves. Open overheads inside the calendar are divided by the quantity of
 * the open receipt lines, and that unit is added to each line's price; the cards then move by what
 * their lines changed. costingRun does this and then rebuilds the card totals, while
 * spreadOverheads, called directly in one test, stops before the rebuild. The last tests cut a run
 * at each statement and make two runs meet on one calendar.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <thread>

#include "costing_fixture.h"
#include "db/db_error.h"
#include "planning/costing_run.h"

namespace zitra::planning::test {
namespace {

// Every calendar here covers this March, so a receipt of 1 April is the nearest one outside it.
const QDate kRunFirst(2026, 3, 1);
const QDate kRunLast(2026, 3, 31);

class CostingRunTest : public ::testing::Test {
  protected:
    // Cleared before each test and not after, so rows left by a test that stopped at an ASSERT
    // cannot reach the next.
    void SetUp() override { clearCostingTables(); }
    // The two 1s match the DONEM and DONEMKODU the fixture writes; with others the run would not
    // be looking at its rows.
    CostingScope scope{costingCompany(), 1, 1};
    CostingOutcome run(const QString& code = QStringLiteral("1")) {
        return costingRun(costingDb(), scope, code);
    }

    // The case: 600 and 400 of overheads over 10 at 3.8 and 30 at 2.
    void twoReceipts() {
        // Together 1000 over 40 units, so 25 for each unit whichever cost centre it came from.
        storeCalendar(1, kRunFirst, kRunLast);
        storeOverhead(1, 1, 600, kRunFirst, kRunLast);
        storeOverhead(2, 1, 400, kRunFirst, kRunLast);
        // The cards hold what their receipt lines below put on them: 10 x 3.8 = 38 and 30 x 2 =
        // 60.
        storeCard("A", 10, 38);
        storeCard("B", 30, 60);
        storeReceiptHeader(1, QDate(2026, 3, 5), 77);
        storeReceiptHeader(2, QDate(2026, 3, 6), 78);
        storeReceiptLine(1, 1, QDate(2026, 3, 5), "A", 10, 3.8);
        storeReceiptLine(2, 1, QDate(2026, 3, 6), "B", 30, 2);
    }
};

TEST_F(CostingRunTest, overheadsAreSpreadOnTheOpenLinesAndTheCardsFollow) {
    twoReceipts();
    const CostingOutcome outcome = run();
    ASSERT_FALSE(outcome.refusal) << qPrintable(outcome.refusal->message);
    // The unit is a whole number of ten-thousandths: 25 is 250000.
    EXPECT_EQ(outcome.unitTenThousandths, 250000);
    const QVariantMap a = receiptLine(1, 1);
    const QVariantMap b = receiptLine(2, 1);
    // The old price plus the unit: 3.8 + 25 and 2 + 25. The amounts below are these times 10 and
    // 30.
    EXPECT_DOUBLE_EQ(a["FIYATI"].toDouble(), 28.8);
    EXPECT_DOUBLE_EQ(b["FIYATI"].toDouble(), 27);
    EXPECT_DOUBLE_EQ(a["TUTAR"].toDouble(), 288);
    EXPECT_DOUBLE_EQ(b["TUTAR"].toDouble(), 810);
    EXPECT_DOUBLE_EQ(a["KDVSIZISKDUSTUTAR"].toDouble(), 288);
    EXPECT_DOUBLE_EQ(a["TLTEMP"].toDouble(), 288);
    EXPECT_DOUBLE_EQ(a["TOPLAMSATIRTUTARI"].toDouble(), 288);
    // The price before the overheads is kept here, as FIYATI no longer shows it.
    EXPECT_DOUBLE_EQ(a["ALISFIYATI"].toDouble(), 3.8);
    EXPECT_DOUBLE_EQ(b["ALISFIYATI"].toDouble(), 2);
    EXPECT_DOUBLE_EQ(a["KARTTUTAR"].toDouble(), 288);
    EXPECT_DOUBLE_EQ(b["KARTTUTAR"].toDouble(), 810);
    EXPECT_EQ(a["KAYIT"].toDouble(), 1);
    EXPECT_EQ(a["OZELKODU"].toDouble(), 1);
    EXPECT_DOUBLE_EQ(costingCardValue("A", "GIRISLERINTUTARI"), 288);  // 38 + 250
    EXPECT_DOUBLE_EQ(costingCardValue("B", "GIRISLERINTUTARI"), 810);  // 60 + 750
    EXPECT_DOUBLE_EQ(costingCardValue("A", "ALISFIYAT"), 28.8);
    EXPECT_DOUBLE_EQ(costingCardValue("A", "ORTALISFIYATI"), 28.8);
    EXPECT_DOUBLE_EQ(costingCardValue("A", "GIRMIK"), 10);
    // No company filter is needed after the clearing, and the order makes headers[0] receipt 1.
    const auto headers = costingDb().rows("SELECT FISTUT, NETFISTUT, GENTUT FROM stkfis ORDER BY FISNO");
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_DOUBLE_EQ(headers[0].value("FISTUT").toDouble(), 288);
    EXPECT_DOUBLE_EQ(headers[0].value("GENTUT").toDouble(), 288);
    EXPECT_DOUBLE_EQ(headers[1].value("NETFISTUT").toDouble(), 810);
    EXPECT_EQ(costingDb().scalar("SELECT COUNT(*) FROM maliyettakivimidetay WHERE ISARET = 1").toInt(), 2);

    // The overheads are now marked, so a second run finds none to spread. The refusal is not the
    // one for a closed calendar: the run marks its overheads and leaves ONAY alone. Spread twice,
    // the price would be 53.8.
    const CostingOutcome again = run();
    ASSERT_TRUE(again.refusal);
    EXPECT_EQ(again.refusal->message, "Belirtilen Aralıkta Mali Takvim Bulunamadı");
    EXPECT_DOUBLE_EQ(receiptLine(1, 1)["FIYATI"].toDouble(), 28.8);
}

TEST_F(CostingRunTest, theUnitIsRoundedToTenThousandthsHalfToEven) {
    // 100 / 3 = 33.33333..., cut to four decimals and given as 333333 ten-thousandths.
    EXPECT_EQ(overheadPerUnit(100, 3), 333333);
    EXPECT_EQ(overheadPerUnit(1000, 3), 3333333);
    EXPECT_EQ(overheadPerUnit(0.0001, 2), 0);  // a half goes to the even 0
    EXPECT_EQ(overheadPerUnit(0.0003, 2), 2);  // and to the even 2
    // 2.5 ten-thousandths go down to the even 2, where rounding halves up would give 3.
    EXPECT_EQ(overheadPerUnit(0.0005, 2), 2);
    EXPECT_EQ(overheadPerUnit(1000, 40), 250000);
    EXPECT_EQ(overheadPerUnit(0, 5), 0);

    storeCalendar(1, kRunFirst, kRunLast);
    storeOverhead(1, 1, 100, kRunFirst, kRunLast);
    storeCard("A");
    storeReceiptHeader(1, QDate(2026, 3, 5));
    // Three lines of one unit at price 0, so that each line's new price is the rounded unit alone.
    for (double sira : {1, 2, 3}) storeReceiptLine(1, sira, QDate(2026, 3, 5), "A", 1, 0);
    ASSERT_FALSE(run().refusal);
    for (double sira : {1, 2, 3}) {
        EXPECT_DOUBLE_EQ(receiptLine(1, sira)["FIYATI"].toDouble(), 33.3333);
        EXPECT_DOUBLE_EQ(receiptLine(1, sira)["KARTTUTAR"].toDouble(), 33.3333);
    }
    // 3 x 33.3333 = 99.9999: the 0.0001 lost in rounding is not put on any line. The tolerance is
    // for the floating-point sum.
    EXPECT_NEAR(costingCardValue("A", "GIRISLERINTUTARI"), 99.9999, 1e-9);
}

TEST_F(CostingRunTest, refusalsComeInOrderAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString code;
        QString message;
    };
    const QString noReceipts = "Belirtilen Aralıkta Üretim Hareket Fişi Bulunamadı";
    // Each case gets past the checks of the cases before it, so the messages also fix the order of
    // the checks. The closed calendar, for one, has no overheads either, yet is refused as closed.
    const Case cases[] = {
        {"empty code", [] {}, "", "Mali Takvimi Seçmediniz"},
        {"text code", [] {}, "1a", "Mali Takvim Kodu Sayısal Olmalıdır"},
        {"fraction", [] {}, "1,5", "Mali Takvim Kodu Sayısal Olmalıdır"},
        {"no calendar", [] {}, "1", "Hatalı Mali Takvim Seçtiniz"},
        {"closed", [] { storeCalendar(1, kRunFirst, kRunLast, 1); }, "1",
         "Bu Mali Takvim Maliyetlendirilmiştir"},
        {"reversed", [] { storeCalendar(1, kRunLast, kRunFirst); }, "1",
         "Hatalı Dönem Seçimi Yaptınız Lütfen Dönem Aralığını Kotrol ediniz "},
        {"no overheads", [] { storeCalendar(1, kRunFirst, kRunLast); }, "1",
         "Belirtilen Aralıkta Mali Takvim Bulunamadı"},
        {"overhead overlapping only",
         [] {
             // Both overheads overlap March, but one starts on 20 February and the other ends on 2
             // April. Only an overhead lying wholly inside the calendar counts.
             storeCalendar(1, kRunFirst, kRunLast);
             storeOverhead(1, 1, 100, QDate(2026, 2, 20), kRunLast);
             storeOverhead(1, 2, 100, kRunFirst, QDate(2026, 4, 2));
         },
         "1", "Belirtilen Aralıkta Mali Takvim Bulunamadı"},
        {"no receipts",
         [] {
             storeCalendar(1, kRunFirst, kRunLast);
             storeOverhead(1, 1, 100, kRunFirst, kRunLast);
         },
         "1", noReceipts},
        {"no open lines",
         [] {
             // The only line is stored as already costed, which is answered just as if there were
             // no receipt at all.
             storeCalendar(1, kRunFirst, kRunLast);
             storeOverhead(1, 1, 100, kRunFirst, kRunLast);
             storeReceiptHeader(1, QDate(2026, 3, 5));
             storeReceiptLine(1, 1, QDate(2026, 3, 5), "A", 4, 2, 1);
         },
         "1", noReceipts},
        {"no quantity",
         [] {
             // The line is open but its quantity is 0, so 100 would have to be divided by 0; the
             // run refuses before that.
             storeCalendar(1, kRunFirst, kRunLast);
             storeOverhead(1, 1, 100, kRunFirst, kRunLast);
             storeReceiptHeader(1, QDate(2026, 3, 5));
             storeReceiptLine(1, 1, QDate(2026, 3, 5), "A", 0, 2);
         },
         "1", "Maliyetlendirilecek Üretim Miktarı Bulunamadı"},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole test, so each case clears the rows of the one before.
        clearCostingTables();
        c.arrange();
        const CostingOutcome outcome = run(c.code);
        ASSERT_TRUE(outcome.refusal) << c.name;
        EXPECT_EQ(outcome.refusal->message, c.message) << c.name;
        // The one costed line allowed is the line the "no open lines" case stored that way itself.
        EXPECT_EQ(costingDb().scalar("SELECT COUNT(*) FROM stkdet WHERE KAYIT = 1").toInt(),
                  QString(c.name) == "no open lines" ? 1 : 0)
            << c.name;
        EXPECT_EQ(costingDb().scalar("SELECT COUNT(*) FROM maliyettakivimidetay WHERE ISARET = 1").toInt(), 0)
            << c.name;
    }
}

TEST_F(CostingRunTest, onlyTheRangesOpenRowsAreTakenAndAZeroTotalStillMarksTheLines) {
    storeCalendar(1, kRunFirst, kRunLast);
    storeOverhead(1, 1, 0, kRunFirst, kRunLast);
    // Taken by mistake, this 500 over the 4 units would give a unit of 125 instead of 0.
    storeOverhead(1, 2, 500, kRunFirst, kRunLast, 1);  // spread before
    storeCard("A", 4, 8);
    storeReceiptHeader(1, QDate(2026, 3, 5));
    storeReceiptHeader(2, QDate(2026, 4, 1));
    storeReceiptLine(1, 1, QDate(2026, 3, 5), "A", 4, 2);
    storeReceiptLine(2, 1, QDate(2026, 4, 1), "A", 9, 2);
    const CostingOutcome outcome = run();
    ASSERT_FALSE(outcome.refusal);
    // A total of 0 is no refusal as long as an open overhead line exists: the run goes through
    // with a unit of 0.
    EXPECT_EQ(outcome.unitTenThousandths, 0);
    // The line is marked as costed although its price stays 2; the April line is outside the
    // calendar and stays open.
    EXPECT_EQ(receiptLine(1, 1)["KAYIT"].toDouble(), 1);
    EXPECT_DOUBLE_EQ(receiptLine(1, 1)["FIYATI"].toDouble(), 2);
    EXPECT_EQ(receiptLine(2, 1)["KAYIT"].toDouble(), 0);
}

TEST_F(CostingRunTest, aCardWhoseLinesKeepTheirNetIsPricedAndNotMovedBesideOnesThatMove) {
    // No overheads: A's line stored its net as the price gives it and keeps it; B's stored net is short
    // by 3, so B's card moves by 3; C's two lines change by +2 and -2 and its card is moved by nothing.
    storeCalendar(1, kRunFirst, kRunLast);
    // With a unit of 0 the prices stay, and a card can move only by the gap between a line's
    // stored net and its quantity times price.
    storeOverhead(1, 1, 0, kRunFirst, kRunLast);
    storeCard("A", 4, 8);
    storeCard("B", 5, 20);
    storeCard("C", 2, 10);
    storeReceiptHeader(1, QDate(2026, 3, 5));
    storeReceiptLine(1, 1, QDate(2026, 3, 5), "A", 4, 2);
    storeReceiptLine(1, 2, QDate(2026, 3, 5), "B", 5, 4);
    storeReceiptLine(1, 3, QDate(2026, 3, 5), "C", 1, 5);
    storeReceiptLine(1, 4, QDate(2026, 3, 5), "C", 1, 5);
    // B's net becomes 17 against 5 x 4 = 20, a change of +3. C's become 3 and 7 against 5 each, +2
    // and -2. A keeps its 8. KARTTUTAR is not altered here.
    costingDb().exec(
        "UPDATE stkdet SET KDVSIZISKDUSTUTAR = CASE SIRA WHEN 2 THEN 17 WHEN 3 THEN 3 WHEN 4 "
        "THEN 7 ELSE KDVSIZISKDUSTUTAR END WHERE SIRKOD = ?",
        {costingCompany()});
    // A card's own figures beside its totals, to tell a card moved by nothing from one left alone.
    costingDb().exec("UPDATE stok SET MEVCUT = 99, ORTALISFIYATI = 7 WHERE SIRKOD = ?", {costingCompany()});
    // Without the rebuild after it, which would set every card's totals from its lines again.
    ASSERT_FALSE(spreadOverheads(costingDb(), scope, QStringLiteral("1")).refusal);

    struct Expected {
        const char* card;
        // In order ALISFIYAT, GIRISLERINTUTARI, MEVCUT and ORTALISFIYATI. storeCard writes no
        // ALISFIYAT, so finding a price there shows that the run priced the card, A included.
        double price, value, stock, average;
    };
    const Expected cases[] = {
        {"A", 2, 8, 99, 7},    // priced only: left as it stood
        {"B", 4, 23, 5, 4.6},  // 20 + 3, its balance and average from the moved totals
        {"C", 5, 10, 2, 5},    // moved by 0: balance and average follow its totals
    };
    for (const Expected& c : cases) {
        EXPECT_DOUBLE_EQ(costingCardValue(c.card, "ALISFIYAT"), c.price) << c.card;
        EXPECT_DOUBLE_EQ(costingCardValue(c.card, "GIRISLERINTUTARI"), c.value) << c.card;
        EXPECT_DOUBLE_EQ(costingCardValue(c.card, "MEVCUT"), c.stock) << c.card;
        EXPECT_DOUBLE_EQ(costingCardValue(c.card, "ORTALISFIYATI"), c.average) << c.card;
    }
    // The card record moves by the same change as the card, 20 + 3; it is not replaced by the
    // line's new net of 20.
    EXPECT_DOUBLE_EQ(receiptLine(1, 2)["KARTTUTAR"].toDouble(), 23);
}

TEST_F(CostingRunTest, aLineInCurrencyTakesTheDaysRateWhenItHasNone) {
    storeCalendar(1, kRunFirst, kRunLast);
    // 20 over the two units below adds 10 to each price, so both lines go from 20 to 30.
    storeOverhead(1, 1, 20, kRunFirst, kRunLast);
    storeCard("A");
    storeCard("B");
    storeReceiptHeader(1, QDate(2026, 3, 5));
    // The rate carries the receipt's own date, the day the run looks it up for.
    costingDb().exec("INSERT INTO kur (SIRKOD, TARIH, CINSI, KUR) VALUES (?, '2026-03-05', 'USD', 40)",
                     {costingCompany()});
    storeReceiptLine(1, 1, QDate(2026, 3, 5), "A", 1, 20, 0, "USD", 0, 0.5);
    storeReceiptLine(1, 2, QDate(2026, 3, 5), "B", 1, 20, 0, "", 0, 0.25);
    ASSERT_FALSE(run().refusal);
    const QVariantMap usd = receiptLine(1, 1);
    EXPECT_DOUBLE_EQ(usd["DOVIZKURU"].toDouble(), 40);
    EXPECT_DOUBLE_EQ(usd["DOVIZFIYATI"].toDouble(), 0.75);  // 30 / 40
    EXPECT_DOUBLE_EQ(usd["DOVIZTUTAR"].toDouble(), 0.75);
    EXPECT_DOUBLE_EQ(costingCardValue("A", "USDALIS"), 0.75);
    const QVariantMap local = receiptLine(1, 2);
    // B's price rises to 30 as well, but its rate stays 0 and its currency price is not worked out
    // again.
    EXPECT_DOUBLE_EQ(local["DOVIZKURU"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(local["DOVIZFIYATI"].toDouble(), 0.25);
    EXPECT_DOUBLE_EQ(local["DOVIZFIYATITEMP"].toDouble(), 0.25);
}

TEST_F(CostingRunTest, theCardsPriceIsTheLastCostedLinesOfTheItem) {
    storeCalendar(1, kRunFirst, kRunLast);
    storeOverhead(1, 1, 30, kRunFirst, kRunLast);
    storeCard("A");
    storeReceiptHeader(1, QDate(2026, 3, 5));
    storeReceiptHeader(2, QDate(2026, 3, 9));
    storeReceiptHeader(3, QDate(2026, 3, 9));
    // With 30 over three units the prices 100, 1 and 50 become 110, 11 and 60, all different, so
    // the card's price tells which line set it.
    storeReceiptLine(1, 1, QDate(2026, 3, 5), "A", 1, 100);
    storeReceiptLine(2, 1, QDate(2026, 3, 9), "A", 1, 1);
    storeReceiptLine(3, 1, QDate(2026, 3, 9), "A", 1, 50);
    ASSERT_FALSE(run().refusal);
    EXPECT_DOUBLE_EQ(costingCardValue("A", "ALISFIYAT"), 11);  // the latest date's lowest number: 1 + 10
}

TEST_F(CostingRunTest, aFailedStatementChangesNothing) {
    twoReceipts();
    // With 0 no statement fails: this run must go through whole, and its statement count then
    // bounds the loop.
    costingDb().failStatementAt(0);
    CostingOutcome first = run();
    ASSERT_FALSE(first.refusal);
    const int statements = costingDb().statementCount();
    for (int n = 1; n <= statements; ++n) {
        // The rows are built again for each n while no failure is set, since the run before may
        // have costed them.
        clearCostingTables();
        twoReceipts();
        costingDb().failStatementAt(n);
        bool failed = false;
        try {
            run();
        } catch (const db::DbError&) {
            failed = true;
        }
        // Switched off before the checks, whose own reads must not fail.
        costingDb().failStatementAt(0);
        if (!failed)
            continue;
        const bool costed = receiptLine(1, 1)["KAYIT"].toDouble() == 1;
        const int marked =
            costingDb().scalar("SELECT COUNT(*) FROM maliyettakivimidetay WHERE ISARET = 1").toInt();
        const double header = costingDb().scalar("SELECT FISTUT FROM stkfis WHERE FISNO = 1").toDouble();
        const double card = costingCardValue("A", "GIRISLERINTUTARI");
        if (!costed) {
            EXPECT_EQ(marked, 0) << n;
            EXPECT_EQ(header, 0) << n;
            EXPECT_DOUBLE_EQ(card, 38) << n;
            EXPECT_DOUBLE_EQ(receiptLine(2, 1)["FIYATI"].toDouble(), 2) << n;
        } else {
            // The costing landed whole; only the rebuild after it failed, and the card agrees with its line.
            EXPECT_EQ(marked, 2) << n;
            EXPECT_DOUBLE_EQ(header, 288) << n;
            EXPECT_DOUBLE_EQ(card, 288) << n;
        }
    }
}

TEST_F(CostingRunTest, aSecondRunMeanwhileWaitsThenFindsNothing) {
    twoReceipts();
    // The lock belongs to a transaction, so the first run is played on a connection of its own.
    auto other = zitra::testing::openConnection(QStringLiteral("costing_other_run"));
    other->exec("START TRANSACTION");
    // Holds the calendar's row, which a run locks before it reads the overheads. Had it read them
    // first, it would still see them open and spread them a second time.
    other->exec("SELECT KODU FROM maliyettakvimi WHERE SIRKOD = ? AND KODU = 1 FOR UPDATE",
                {costingCompany()});
    CostingOutcome second;
    // No ASSERT may stand between here and the join: it would return from the test and destroy a
    // running thread, which ends the program.
    std::thread waiting([&] {
        auto own = zitra::testing::openConnection(QStringLiteral("costing_second_run"));
        second = costingRun(*own, scope, QStringLiteral("1"));
    });
    // Gives the second run time to reach the lock; if it comes later, it finds the overheads
    // marked and is refused just the same.
    QThread::msleep(300);
    // The first run, holding the calendar, lands meanwhile.
    other->exec("UPDATE maliyettakivimidetay SET ISARET = 1 WHERE SIRKOD = ?", {costingCompany()});
    other->exec("COMMIT");
    // `second` is written by the thread, so it may be read only after the join.
    waiting.join();
    ASSERT_TRUE(second.refusal);
    EXPECT_EQ(second.refusal->message, "Belirtilen Aralıkta Mali Takvim Bulunamadı");
    // The first run was played by marking overheads alone, so an unchanged 3.8 shows that the
    // second one spread nothing.
    EXPECT_DOUBLE_EQ(receiptLine(1, 1)["FIYATI"].toDouble(), 3.8);
}

}  // namespace
}  // namespace zitra::planning::test
