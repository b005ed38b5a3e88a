// Collections against a customer's instalments: the picked instalment first, an excess in due-date order,
// late charges, deletes of one or all lines, each in one transaction over the locked plan rows.
#include <QElapsedTimer>

#include "accounts/instalment_panel.h"
#include "instalments_test_support.h"

namespace zitra::instalments::test {
namespace {

// Shared helpers for the collection tests: a ready entry, the written lines in running order, and
// a line that pushes the running number up.
class InstalmentCollectionTest : public InstalmentsTest {
  protected:
    // A valid collection by customer 10 on 20 March 2025 at cash box 1. Tests vary the
    // instalment's SIRA, the amount and, where several sales exist, the FISNO.
    CollectionEntry entry(double sira, double amount, double fisno = 1) const {
        return {company(), 10.0,        InstalmentKey{20, fisno, sira}, QDate(2025, 3, 20), amount, 1,
                u("kasa"), "20.03.2025"};
    }
    // Sorting by SIRAARTAN gives the order of writing, which the spread tests compare position by
    // position.
    std::vector<QVariantMap> lines() {
        return db.rows("SELECT * FROM tahsilatdetay WHERE SIRKOD = ? ORDER BY SIRAARTAN", {company()});
    }
    // The line belongs to another FISTUR and another customer, so a collection that continues
    // after its number shows that numbering is shared across them within the company.
    void seedRunningNumber(double number) {
        exec(
            "INSERT INTO tahsilatdetay (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, SIRAARTAN, TUTAR) VALUES "
            "(?, 22, 99, 1, 50, ?, 5)",
            {company(), number});
    }
};

TEST_F(InstalmentCollectionTest, anExcessSettlesTheNextOpenInstalmentWithFollowingRunningNumbers) {
    savedSale(10, {{333.33, QDate(2025, 4, 9)}, {333.33, QDate(2025, 5, 9)}, {333.34, QDate(2025, 6, 8)}});
    seedRunningNumber(41);
    const CollectionResult result = collectInstalments(db, entry(1, 500));
    ASSERT_TRUE(result.outcome.done()) << result.outcome.message.toStdString();
    // The FISTUR filter keeps the seeded line, which has type 22, out of the count.
    const auto written = db.rows(
        "SELECT * FROM tahsilatdetay WHERE SIRKOD = ? AND FISTUR = 20 ORDER BY SIRAARTAN", {company()});
    // Stops the test on a wrong count, since the checks below index both elements.
    ASSERT_EQ(written.size(), 2u);
    EXPECT_DOUBLE_EQ(written[0].value("TUTAR").toDouble(), 333.33);
    EXPECT_EQ(written[0].value("SIRA").toDouble(), 1);
    EXPECT_EQ(written[0].value("SIRAARTAN").toDouble(), 42);
    EXPECT_DOUBLE_EQ(written[1].value("TUTAR").toDouble(), 166.67);
    EXPECT_EQ(written[1].value("SIRA").toDouble(), 2);
    EXPECT_EQ(written[1].value("SIRAARTAN").toDouble(), 43);
    // The line made from the excess must carry the same date, cash box and customer data as an
    // ordinary one, not just an amount.
    EXPECT_EQ(written[1].value("FISTAR").toDate(), QDate(2025, 3, 20));
    EXPECT_EQ(written[1].value("KASAKODU").toDouble(), 1);
    EXPECT_EQ(written[1].value("DOVIZTURU").toString(), "TL");
    EXPECT_EQ(written[1].value("FIRKODTEMP").toDouble(), 10);
    EXPECT_EQ(written[1].value("FIRADI").toString(), u("LİMON A.Ş."));
    EXPECT_EQ(planRow(1, 1).value("DURUM").toString(), u("TAHSİL EDİLDİ"));
    EXPECT_EQ(planRow(1, 1).value("KALAN").toDouble(), 0);
    EXPECT_DOUBLE_EQ(planRow(1, 2).value("KALAN").toDouble(), 166.66);
    EXPECT_DOUBLE_EQ(planRow(1, 2).value("ODENEN").toDouble(), 166.67);
    EXPECT_EQ(planRow(1, 2).value("DURUM").toString(), u("ÖDENECEK"));
    EXPECT_EQ(planRow(1, 2).value("TAHSILTARIHI").toString(), "20.03.2025");
    // The untouched third instalment still counts in full: 1000 owed less 500 collected leaves
    // 500.
    EXPECT_DOUBLE_EQ(remainingBalance(db, company(), 10), 166.66 + 333.34);
}

// One way of spreading an amount over three instalments of 100: which SIRA is picked, how much is
// paid, and what must result.
struct SpreadCase {
    const char* name;
    double picked;
    double amount;
    std::vector<std::pair<double, double>> lines;  // SIRA, TUTAR in running order
    std::vector<double> open;                      // KALAN of rows 1..3 after
};

class Spreads : public InstalmentCollectionTest, public ::testing::WithParamInterface<SpreadCase> {};

// The picked instalment is filled first and the excess then starts again from the earliest due
// date. With 250 on the second, the lines are 100 on 2, 100 on 1 and 50 on 3, so the spread also
// goes back to dates before the picked one.
TEST_P(Spreads, settleInDueDateOrderAfterThePickedInstalment) {
    const SpreadCase& c = GetParam();
    savedSale(10, {{100, QDate(2025, 1, 10)}, {100, QDate(2025, 2, 10)}, {100, QDate(2025, 3, 10)}});
    ASSERT_TRUE(collectInstalments(db, entry(c.picked, c.amount)).outcome.done());
    const auto written = lines();
    // The count must match before the loop, which uses the index of written to read c.lines.
    ASSERT_EQ(written.size(), c.lines.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i].value("SIRA").toDouble(), c.lines[i].first) << i;
        EXPECT_DOUBLE_EQ(written[i].value("TUTAR").toDouble(), c.lines[i].second) << i;
    }
    // SIRA starts at 1 and the expected list at 0, hence the shift by one.
    for (int sira = 1; sira <= 3; ++sira)
        EXPECT_DOUBLE_EQ(planRow(1, sira).value("KALAN").toDouble(), c.open[sira - 1]) << sira;
}

// "partial" stays within the picked instalment and writes one line; "everything" pays exactly the
// open total of 300, which is still accepted. The last argument turns each name into the test's
// suffix, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Spreads,
    ::testing::Values(SpreadCase{"januaryPicked", 1, 250, {{1, 100}, {2, 100}, {3, 50}}, {0, 0, 50}},
                      SpreadCase{"februaryPicked", 2, 250, {{2, 100}, {1, 100}, {3, 50}}, {0, 0, 50}},
                      SpreadCase{"partial", 2, 30, {{2, 30}}, {100, 70, 100}},
                      SpreadCase{"everything", 3, 300, {{3, 100}, {1, 100}, {2, 100}}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// DOVIZTUTAR holds the late charge and KALAN includes it, here 100 + 1 = 101. Paying exactly the
// base of 100 takes the charge along and writes 101 in one line. Paying 100.5 writes the base of
// 100 and then 0.5 towards the charge, leaving 0.5 open.
TEST_F(InstalmentCollectionTest, aLateChargeIsCollectedWithTheBaseAndAnExcessCoversIt) {
    savedSale(10, {{100, QDate(2025, 1, 10)}});
    exec("UPDATE kredistkdet SET DOVIZTUTAR = 1, KALAN = 101 WHERE SIRKOD = ?", {company()});
    ASSERT_TRUE(collectInstalments(db, entry(1, 100)).outcome.done());
    EXPECT_DOUBLE_EQ(lines().front().value("TUTAR").toDouble(), 101);
    EXPECT_DOUBLE_EQ(planRow(1, 1).value("ODENEN").toDouble(), 101);
    EXPECT_EQ(planRow(1, 1).value("KALAN").toDouble(), 0);

    // Takes the first collection back by hand so that the second half starts from the same open
    // 101; the status has to be reset along with the amounts.
    exec("DELETE FROM tahsilatdetay WHERE SIRKOD = ?", {company()});
    exec("UPDATE kredistkdet SET ODENEN = 0, KALAN = 101, DURUM = ? WHERE SIRKOD = ?",
         {dueStatus(), company()});
    ASSERT_TRUE(collectInstalments(db, entry(1, 100.5)).outcome.done());
    const auto written = lines();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_DOUBLE_EQ(written[0].value("TUTAR").toDouble(), 100);
    EXPECT_DOUBLE_EQ(written[1].value("TUTAR").toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(planRow(1, 1).value("ODENEN").toDouble(), 100.5);
    EXPECT_DOUBLE_EQ(planRow(1, 1).value("KALAN").toDouble(), 0.5);
    // Half a unit of unpaid charge is enough to keep the instalment open, even though its base is
    // covered.
    EXPECT_EQ(planRow(1, 1).value("DURUM").toString(), u("ÖDENECEK"));
}

// 1200 against an open total of 1000 is refused as a whole: the 1000 that would fit is not
// collected either.
TEST_F(InstalmentCollectionTest, moreThanTheOpenTotalIsRefusedAndNothingIsWritten) {
    savedSale(10, {{500, QDate(2025, 1, 10)}, {500, QDate(2025, 2, 10)}});
    const CollectionResult result = collectInstalments(db, entry(1, 1200));
    EXPECT_EQ(result.outcome.message, u("Tahsilat Tutarı Kalan Taksit Toplamını Aşıyor"));
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(planRow(1, 1).value("ODENEN").toDouble(), 0);
}

// An entry with a single flaw and the message it must bring. The company stays blank in the table
// and is filled in when the test runs.
struct EntryRefusal {
    const char* name;
    CollectionEntry entry;
    const char* message;
};

class EntryRefusals : public InstalmentCollectionTest, public ::testing::WithParamInterface<EntryRefusal> {};

// The sale has one open instalment of 500 and the entries ask for 10 at most, so the amount never
// exceeds what is open and only the flaw under test can cause the refusal.
TEST_P(EntryRefusals, refuseBeforeAnythingIsWritten) {
    savedSale(10, {{500, QDate(2025, 1, 10)}});
    // The parameter is const, so the company is set on a copy.
    CollectionEntry e = GetParam().entry;
    e.company = company();
    EXPECT_EQ(collectInstalments(db, e).outcome.message, u(GetParam().message));
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(planRow(1, 1).value("ODENEN").toDouble(), 0);
}

const QDate kDay(2025, 3, 20);
// An instalment that exists but belongs to customer 10 is refused for customer 11 with the same
// message as no choice at all. The missing date is a null QDate.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryRefusals,
    ::testing::Values(EntryRefusal{"noCustomer",
                                   {{}, std::nullopt, InstalmentKey{20, 1, 1}, kDay, 10, 1, {}, {}},
                                   "Cari Hesap Belirtmediniz!"},
                      EntryRefusal{"noAmount",
                                   {{}, 10.0, InstalmentKey{20, 1, 1}, kDay, 0, 1, {}, {}},
                                   "Tahsilat Tutarı Girmediniz!"},
                      EntryRefusal{"noCashBox",
                                   {{}, 10.0, InstalmentKey{20, 1, 1}, kDay, 10, 0, {}, {}},
                                   "Kasa Belitmediniz"},
                      EntryRefusal{"noInstalment",
                                   {{}, 10.0, std::nullopt, kDay, 10, 1, {}, {}},
                                   "Tahsil Edilecek Taksit Seçmelisiniz"},
                      EntryRefusal{"anotherCustomersInstalment",
                                   {{}, 11.0, InstalmentKey{20, 1, 1}, kDay, 10, 1, {}, {}},
                                   "Tahsil Edilecek Taksit Seçmelisiniz"},
                      EntryRefusal{"noDate",
                                   {{}, 10.0, InstalmentKey{20, 1, 1}, QDate(), 10, 1, {}, {}},
                                   "Tahsilat Tarihi Girmelisiniz"}),
    [](const auto& info) { return std::string(info.param.name); });

// Spaces around the digits are dropped, while zero, signs, separators and exponents give no code.
// "-3" and "1e3" matter because an ordinary number conversion would accept them.
TEST(CustomerCode, takesDigitsOnly) {
    EXPECT_EQ(customerCode("120"), 120);
    EXPECT_EQ(customerCode(" 7 "), 7);
    for (const char* typed : {"", "0", "12a", "1,5", "-3", "1e3", "ABC"})
        EXPECT_FALSE(customerCode(QString::fromUtf8(typed))) << typed;
}

// The charge is open base x rate x overdue days / 3000, rounded to two decimals. For the first
// instalment that is 600 x 2 x 45 / 3000 = 18; it follows the open 600, as the full 1000 would
// give 30.
TEST_F(InstalmentCollectionTest, aLateChargeFollowsTheOverdueDaysAndTheAccountRate) {
    savedSale(10, {{1000, QDate(2025, 2, 3)}, {100, QDate(2025, 3, 20)}, {100, QDate(2025, 3, 19)}});
    exec("UPDATE kredistkdet SET ODENEN = 400, KALAN = 600 WHERE SIRKOD = ? AND SIRA = 1", {company()});
    refreshLateCharges(db, company(), 10, {true, 2, QDate(2025, 3, 20)});  // 45 days after 3 February
    EXPECT_DOUBLE_EQ(planRow(1, 1).value("DOVIZTUTAR").toDouble(), 18);
    EXPECT_DOUBLE_EQ(planRow(1, 1).value("KALAN").toDouble(), 618);
    // Zero days overdue bring no charge; the third instalment, due a day earlier, is the first to
    // get one.
    EXPECT_EQ(planRow(1, 2).value("DOVIZTUTAR").toDouble(), 0) << "due today";
    EXPECT_DOUBLE_EQ(planRow(1, 3).value("DOVIZTUTAR").toDouble(), 0.07) << "one day: 100 x 2 / 3000";

    // With charges switched off, a refresh takes the earlier charge back out of KALAN, 618 to 600,
    // so the amount must be replaced and not added to.
    refreshLateCharges(db, company(), 10, {false, 2, QDate(2025, 3, 20)});
    EXPECT_EQ(planRow(1, 1).value("DOVIZTUTAR").toDouble(), 0);
    EXPECT_DOUBLE_EQ(planRow(1, 1).value("KALAN").toDouble(), 600);
}

TEST_F(InstalmentCollectionTest, deletingOneLineReopensOnlyItsInstalment) {
    savedSale(10, {{100, QDate(2025, 1, 10)}, {100, QDate(2025, 2, 10)}});
    ASSERT_TRUE(collectInstalments(db, entry(1, 60)).outcome.done());
    ASSERT_TRUE(collectInstalments(db, entry(1, 40)).outcome.done());
    EXPECT_EQ(planRow(1, 1).value("DURUM").toString(), u("TAHSİL EDİLDİ"));
    // No line has the running number 99, so the delete is refused and the next one still finds
    // both lines.
    EXPECT_EQ(deleteCollection(db, company(), 10, InstalmentKey{20, 1, 1}, 99).message,
              u("Silinecek Tahsilatı Seçmelisiniz"));
    ASSERT_TRUE(deleteCollection(db, company(), 10, InstalmentKey{20, 1, 1}, 2).done());
    const QVariantMap row = planRow(1, 1);
    EXPECT_DOUBLE_EQ(row.value("ODENEN").toDouble(), 60);
    EXPECT_DOUBLE_EQ(row.value("KALAN").toDouble(), 40);
    EXPECT_EQ(row.value("DURUM").toString(), u("ÖDENECEK"));
    // The collection date is cleared although the line of 60 remains: a reopened instalment
    // carries none.
    EXPECT_TRUE(row.value("TAHSILTARIHI").isNull());
    EXPECT_EQ(lines().size(), 1u);
}

// Of the 150, 100 goes to the first instalment and 50 to the second. Deleting by the first one's
// key must leave the 50 in place, although one payment produced both lines.
TEST_F(InstalmentCollectionTest, deletingAllLinesOfAnInstalmentLeavesTheExcessLinesOfOthers) {
    savedSale(10, {{100, QDate(2025, 1, 10)}, {100, QDate(2025, 2, 10)}});
    ASSERT_TRUE(collectInstalments(db, entry(1, 150)).outcome.done());
    ASSERT_TRUE(
        deleteAllCollections(db, company(), 10, InstalmentKey{20, 1, 1}, {false, 2, QDate(2025, 3, 20)})
            .done());
    EXPECT_EQ(planRow(1, 1).value("ODENEN").toDouble(), 0);
    EXPECT_EQ(planRow(1, 1).value("KALAN").toDouble(), 100);
    EXPECT_EQ(planRow(1, 1).value("DURUM").toString(), u("ÖDENECEK"));
    EXPECT_DOUBLE_EQ(planRow(1, 2).value("ODENEN").toDouble(), 50);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines().front().value("SIRA").toDouble(), 2);
    // A second delete finds no line left for this instalment and is refused instead of reporting
    // success.
    EXPECT_EQ(deleteAllCollections(db, company(), 10, InstalmentKey{20, 1, 1}, {false, 2, QDate(2025, 3, 20)})
                  .message,
              u("Silinecek Tahsilatı Seçmelisiniz"));
}

// Each operation is run with its first statement failing, then its second, and so on until it gets
// through. After every failure the tables must read as before, which holds only if all its writes
// share one transaction.
TEST_F(InstalmentCollectionTest, aFailureAtAnyStatementOfACollectionOrADeleteLeavesEverythingAsItWas) {
    savedSale(10, {{100, QDate(2025, 1, 10)}, {100, QDate(2025, 2, 10)}, {100, QDate(2025, 3, 10)}});
    // Condenses both tables into one text: count and sum of the lines, then paid, open and status
    // of each plan row. COALESCE is needed because SUM over no lines is NULL and would turn the
    // whole CONCAT into NULL.
    const auto state = [&] {
        return value(
                   "SELECT CONCAT(COUNT(*), '/', COALESCE(SUM(TUTAR), 0)) FROM tahsilatdetay WHERE SIRKOD = "
                   "?",
                   {company()})
                   .toString() +
               value(
                   "SELECT GROUP_CONCAT(CONCAT(ODENEN, ':', KALAN, ':', DURUM) ORDER BY SIRA) FROM "
                   "kredistkdet")
                   .toString();
    };
    // The run that succeeds is the one where n lies past the operation's last statement. Its
    // changes stay, so each call below starts from the result of the one before.
    const auto provenWhole = [&](const char* what, const std::function<bool()>& run) {
        const QString before = state();
        for (int n = 1;; ++n) {
            db.failStatementAt(n);
            const bool done = run();
            // Switched off before state() is read, so that the check's own queries cannot be hit
            // by the planned failure.
            db.failStatementAt(0);
            if (done)
                return;
            EXPECT_EQ(state(), before) << what << " failing at statement " << n;
            // Ends the loop if the operation never succeeds, for instance because it fails for a
            // reason of its own.
            ASSERT_LT(n, 50) << what;
        }
    };
    provenWhole("collection", [&] { return collectInstalments(db, entry(1, 250)).outcome.done(); });
    EXPECT_EQ(lines().size(), 3u);
    provenWhole("delete", [&] {
        return deleteCollection(db, company(), 10, InstalmentKey{20, 1, 2}, 2).done();
    });
    provenWhole("delete all", [&] {
        return deleteAllCollections(db, company(), 10, InstalmentKey{20, 1, 1}, {true, 2, QDate(2025, 3, 20)})
            .done();
    });
    EXPECT_EQ(lines().size(), 1u);
}

// The added February row has BANKAKODU 3. The summary counts two months without the last flag and
// one with it, and the remaining balance leaves the row's 50 out as well.
TEST_F(InstalmentCollectionTest, theSaleWindowsMonthsTakeEveryBankTheCollectionWindowsOnlyTheFirms) {
    savedSale(10, {{100, QDate(2025, 1, 10)}});
    exec(
        "INSERT INTO kredistkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, VADETAR, SENETTUTARI, KALAN, "
        "BANKAKODU) "
        "VALUES (?, 20, 2, 1, 10, '2025-02-10', 50, 50, 3)",
        {company()});
    EXPECT_EQ(accounts::monthlySummary(db, company(), 10, true).size(), 2u);
    EXPECT_EQ(accounts::monthlySummary(db, company(), 10, true, true).size(), 1u);
    EXPECT_DOUBLE_EQ(remainingBalance(db, company(), 10), 100);
}

// Fills 50 sales of 12 instalments with one statement: DIV gives the sale number, MOD the place
// within it, and seq_0_to_599 is MariaDB's built-in sequence table. Due dates run one per day from
// 1 January 2024, so on 1 June 2025 the first 517 are overdue.
TEST_F(InstalmentCollectionTest, aCustomerOfSixHundredInstalmentsIsQuickToEnterAndToCollect) {
    exec(
        "INSERT INTO kredistkdet (SIRKOD, FISTUR, FISNO, MAKBUZNO, SIRA, FIRKOD, FIRMAADI, VADETAR, "
        "SENETTUTARI, "
        "ODENEN, KALAN, DOVIZTUTAR, BANKAKODU, DURUM) SELECT ?, 20, 1 + seq DIV 12, 1 + seq DIV 12, 1 + seq "
        "MOD 12, "
        "10, 'LİMON A.Ş.', DATE_ADD('2024-01-01', INTERVAL seq DAY), 100, 0, 100, 0, 0, ? FROM seq_0_to_599",
        {company(), dueStatus()});
    // The best of three runs: the machine is shared, and a run that waits on another one says nothing of
    // ours. The bounds are those a lost index or a statement per instalment crosses (entry under 100 ms and a
    // collection under 50 ms on a quiet machine), with room for a busy test machine's waits.
    QElapsedTimer timer;
    // A start value of about a billion milliseconds, which the first run is bound to undercut.
    qint64 entered = 1 << 30;
    qint64 collected = 1 << 30;
    for (int run = 0; run < 3; ++run) {
        timer.start();
        refreshLateCharges(db, company(), 10, {true, 2, QDate(2025, 6, 1)});
        accounts::monthlySummary(db, company(), 10, true, true);
        entered = std::min(entered, timer.elapsed());
    }
    EXPECT_LT(entered, 400) << "customer entry";
    // The bases alone make 600 x 100 = 60000, so a larger balance proves that the timed refresh
    // really added late charges.
    EXPECT_GT(remainingBalance(db, company(), 10), 60000);
    const auto firstOpen = [&] {
        return db
            .scalar("SELECT SIRA FROM kredistkdet WHERE SIRKOD = ? AND KALAN > 0 ORDER BY VADETAR LIMIT 1",
                    {company()})
            .toDouble();
    };
    // Each run pays off the earliest instalments, so the next one has to look up the first open
    // one again. Three times 7000 stays well below the open balance, and no run is refused for its
    // amount.
    for (int run = 0; run < 3; ++run) {
        const double sira = firstOpen();
        // Due dates are all different, so this query and the one for SIRA pick the same row. Both
        // run before the timer starts and do not count.
        const double fisno =
            value(
                "SELECT FISNO FROM kredistkdet WHERE SIRKOD = ? AND KALAN > 0 ORDER BY VADETAR "
                "LIMIT 1",
                {company()})
                .toDouble();
        timer.start();
        const CollectionResult result = collectInstalments(db, entry(sira, 7000, fisno));
        collected = std::min(collected, timer.elapsed());
        ASSERT_TRUE(result.outcome.done()) << result.outcome.message.toStdString();
        // The oldest instalment owes at most 100 + 100 x 2 x 517 / 3000 = 134.47, so 7000 has to
        // reach over 50 of them. This guards the timing against a run that did too little work.
        EXPECT_GE(result.lines, 50);
    }
    EXPECT_LT(collected, 250) << "collection over 50 instalments";
}

}  // namespace
}  // namespace zitra::instalments::test
