/*
 * Checks the figures behind the fruit and crate reports by storing a few rows and comparing the
 * results with sums worked out by hand. Slips give weights and fruit value, the ledger gives
 * payments and collections, and the transport table gives paid and unpaid haulage; the account and
 * cumulative reports join the three into one balance. A second fixture stores a larger season and
 * compares the cumulative with plain grouped queries, and one test bounds how many rows the server
 * reads for it.
 */
#include <gtest/gtest.h>

#include "db/change_counter.h"

#include <QDate>
#include <QHash>
#include <QMap>

#include "testing/test_database.h"
#include "weighing/fruit_reports.h"
#include "weighing_test_support.h"

namespace zitra::weighing {

using test::db;
using test::kCompany;

namespace {

// Both ends count: a slip dated 30 November belongs to the range.
const DateSpan kNovember{QDate(2026, 11, 1), QDate(2026, 11, 30)};

class FruitReports : public ::testing::Test {
  protected:
    void SetUp() override {
        // The inserts use small fixed codes and the tests compare sums, so leftovers of another
        // test would change the results.
        zitra::testing::clearTables(
            {"kantargiris", "carihareket", "nakliye", "kasagiriscikis", "kantarlistesi", "hesapturu"});
    }
    // Stores a slip of kind 10. Gross is written as net plus 100 and the crate weight is a fixed
    // 2, so a sum of KASAKG equals twice the number of slips.
    static void slip(double code, double account, const char* fruit, const QDate& day, double net,
                     double clean, double amount, double type = 1, const char* region = "KOZAN") {
        db().exec(
            "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, FIRKOD, FIRMAADI, MALKODU, GIRISTARIHI, "
            "NET, "
            "FIRESIZ, TUTAR, HESAPTURU, BOLGEADI, BURUT, KASAKG) VALUES (?, 10, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, 2)",
            {kCompany, code, account, QStringLiteral("ÜRETİCİ %1").arg(account), fruit, day, net, clean,
             amount, type, region, net + 100});
    }
    // Types 23 and 26 count as payments and type 22 as a collection, which is added to the fruit
    // value. The season fixture also stores types 20 and 30, which belong to neither sum.
    static void movement(double account, const char* type, const QDate& day, double amount,
                         const char* fruit = "LMN", double accountType = 1) {
        db().exec(
            "INSERT INTO carihareket (SIRKOD, FIRKOD, FIRMAADI, ISLEMTURU, TARIH, TUTAR, MALKODU, HESAPTURU) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {kCompany, account, QStringLiteral("ÜRETİCİ %1").arg(account), type, day, amount, fruit,
             accountType});
    }
    // Takes the entry date and the payment date separately, because the reports do not choose by
    // the same one. Paid and amount are separate too: ODENENNAKLIYE is summed for paid transport,
    // NAKLIYETUTARI for unpaid.
    static void transport(double number, double account, const char* kont, const QDate& entered,
                          const QDate& paidOn, double paid, double amount) {
        db().exec(
            "INSERT INTO nakliye (SIRKOD, FISNO, FIRKOD, MALKODU, HESAPTURU, KONT, GIRISTARIHI, ODEMETARIHI, "
            "ODENENNAKLIYE, NAKLIYETUTARI) VALUES (?, ?, ?, 'LMN', 1, ?, ?, ?, ?, ?)",
            {kCompany, number, account, QString::fromUtf8(kont), entered, paidOn, paid, amount});
    }
    // Finds a producer's row and passes over the closing row, whose FIRKOD holds an account type
    // and not an account. If there is none, it records a failure and returns an empty map, so the
    // test runs on and the figures read as 0.
    static QVariantMap rowOf(const std::vector<QVariantMap>& rows, double account) {
        for (const QVariantMap& row : rows)
            if (row.value("FIRKOD").toDouble() == account && row.value("KAPANIS").toDouble() == 0)
                return row;
        ADD_FAILURE() << "no row for " << account;
        return {};
    }
};

TEST_F(FruitReports, theFruitAccountsBalanceTakesPaidTransportOffOnlyWhenAsked) {
    slip(1, 100, "LMN", QDate(2026, 11, 3), 1000, 980, 1470);
    slip(2, 100, "PRT", QDate(2026, 11, 4), 500, 500, 600);
    slip(3, 100, "LMN", QDate(2026, 10, 30), 800, 800, 900);  // before the range
    slip(4, 200, "LMN", QDate(2026, 11, 3), 700, 700, 700);   // another producer
    // The two payments, 1000 and 200, make the 1200 expected below. The 70 booked on PRT stays
    // out, because the filter's fruit range ends at LZZ.
    movement(100, "23", QDate(2026, 11, 5), 1000);
    movement(100, "26", QDate(2026, 11, 6), 200);
    movement(100, "22", QDate(2026, 11, 7), 50);
    movement(100, "23", QDate(2026, 11, 7), 70, "PRT");
    // Entered in November but paid in December, and still counted: the account report goes by the
    // entry date here, unlike the cumulative. The second receipt has a paid amount of 90, but its
    // HAYIR keeps it out.
    transport(1, 100, "EVET", QDate(2026, 11, 3), QDate(2026, 12, 1), 300, 300);
    transport(2, 100, "HAYIR", QDate(2026, 11, 3), QDate(2026, 11, 3), 90, 90);
    FruitAccountFilter filter{kCompany, 100, kNovember, {"L", "LZZ"}, true};
    // Only slip 1 passes: slip 2 has a fruit outside L to LZZ, slip 3 is too early and slip 4
    // belongs to another producer.
    ASSERT_EQ(fruitAccountSlips(db(), filter).size(), 1u);
    const QVariantMap with = fruitAccountTotals(db(), filter);
    filter.withTransport = false;
    const QVariantMap without = fruitAccountTotals(db(), filter);
    EXPECT_DOUBLE_EQ(with.value("NETYUKLENEN").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(with.value("FIRESIZ").toDouble(), 980);
    // The fruit value 1470 plus the collection of 50.
    EXPECT_DOUBLE_EQ(with.value("MEYVETOPLAMI").toDouble(), 1520);
    EXPECT_DOUBLE_EQ(with.value("ODEMETOPLAM").toDouble(), 1200);
    EXPECT_DOUBLE_EQ(with.value("ODENENNAKLIYE").toDouble(), 300);
    // The balance is 20 with transport and 320 without it, so the switch moves it by exactly the
    // 300 paid.
    EXPECT_DOUBLE_EQ(with.value("KALANHESAP").toDouble(), 1470 - 1200 - 300 + 50);
    EXPECT_DOUBLE_EQ(without.value("KALANHESAP").toDouble() - with.value("KALANHESAP").toDouble(), 300);
    // Both codes defaulted: every fruit from "0" upwards.
    filter.fruits = {"0", QString(20, QChar(0x015F))};
    // The wide fruit range lets slip 2 in as well. The date and the producer still keep slips 3
    // and 4 out.
    EXPECT_EQ(fruitAccountSlips(db(), filter).size(), 2u);
}

TEST_F(FruitReports, recountingSettlesTheCratesAndANewWasteRateReachesEverySlip) {
    // Three cases for the crate settlement: more crates in than out, more out than in, and a slip
    // with neither crates nor a gross weight.
    db().exec(
        "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, KASAMIKTARI, CIKANKASA, KASADARA, BURUT, DARA, "
        "FIYAT) "
        "VALUES (?, 10, 1, 10, 4, 2, 1000, 400, 1), (?, 10, 2, 4, 10, 2, 1000, 400, 1), "
        "(?, 10, 3, 0, 0, 2, 0, 0, 1)",
        {kCompany, kCompany, kCompany});
    db().exec("UPDATE kantargiris SET NET = 300, FIREKG = 5 WHERE GIRISKODU = 3");
    // This snapshot is reused on purpose after the stored rows have changed, to act as a list that
    // is out of date.
    const auto rows = db().rows("SELECT * FROM kantargiris ORDER BY GIRISKODU");
    ASSERT_TRUE(recountSlip(db(), kCompany, rows[0]).has_value());
    // Crate weight is crates in less crates out, times the weight of one: (10 - 4) * 2 = 12. The
    // net is then 1000 - 400 - 12 = 588.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT KASAKG FROM kantargiris WHERE GIRISKODU = 1").toDouble(), 12);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT NET FROM kantargiris WHERE GIRISKODU = 1").toDouble(), 588);
    // A slip the list shows as it was before is no longer the stored one: nothing is computed from it.
    EXPECT_THROW(recountSlip(db(), kCompany, rows[0]), db::StaleWindow);
    // Only the first slip of the snapshot is out of date, yet none of the three may receive the
    // rate: the batch is applied whole or not at all.
    EXPECT_THROW(applyWasteRate(db(), kCompany, rows, 10), db::StaleWindow);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM kantargiris WHERE FIREORANI = 10").toInt(), 0);
    // Reading the slips afresh is what makes the same call succeed.
    applyWasteRate(db(), kCompany, db().rows("SELECT * FROM kantargiris ORDER BY GIRISKODU"), 10);
    // Six more crates went out than came in, so the crate weight is -12 and raises the net: 1000 -
    // 400 + 12 = 612. Ten percent waste leaves 550.8.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT NET FROM kantargiris WHERE GIRISKODU = 2").toDouble(), 612);
    EXPECT_NEAR(db().scalar("SELECT FIRESIZ FROM kantargiris WHERE GIRISKODU = 2").toDouble(), 550.8, 1e-9);
    // No gross: the stored net stays and the waste is taken from it.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT NET FROM kantargiris WHERE GIRISKODU = 3").toDouble(), 300);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT FIRESIZ FROM kantargiris WHERE GIRISKODU = 3").toDouble(), 270);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM kantargiris WHERE FIREORANI = 10").toInt(), 3);
    // A slip that is no longer stored is reported by an empty result, not by the exception used
    // for a changed one.
    QVariantMap gone = rows[0];
    gone.insert("GIRISKODU", 99);
    EXPECT_FALSE(recountSlip(db(), kCompany, gone).has_value());
}

TEST_F(FruitReports, theCumulativeListsEveryProducerOnceWithItsBalanceAndTheTypesClosingRow) {
    slip(1, 100, "LMN", QDate(2026, 11, 3), 1000, 980, 1470);
    // Dated on the last day of the range, so it serves two checks: the sums include it, and it
    // alone makes up the daily figure GUNLUK.
    slip(2, 100, "LMN", QDate(2026, 11, 30), 400, 390, 585);
    slip(3, 200, "LMN", QDate(2026, 11, 10), 700, 700, 700);
    slip(4, 300, "LMN", QDate(2026, 11, 10), 50, 50, 50, 2);  // another account type
    movement(100, "23", QDate(2026, 11, 5), 1000);
    // Account 400 has no slip. It must still be listed, since a payment would otherwise vanish
    // from the report.
    movement(400, "26", QDate(2026, 11, 5), 80);  // paid, never delivered
    movement(400, "22", QDate(2026, 11, 6), 30);
    // The cumulative takes paid transport by its payment date: this receipt counts although it was
    // entered in October, while the next one, entered in November, does not because it was paid in
    // December.
    transport(1, 100, "EVET", QDate(2026, 10, 20), QDate(2026, 11, 8), 120, 120);  // paid in the range
    transport(2, 100, "EVET", QDate(2026, 11, 20), QDate(2026, 12, 2), 500, 500);  // paid after it
    // Unpaid transport has no payment date, so it is chosen by its entry date. It is shown in its
    // own column and not taken off the balance.
    transport(3, 100, "ÖDENMEDİ", QDate(2026, 11, 21), QDate(), 0, 75);
    CumulativeFilter filter;
    filter.company = kCompany;
    filter.accountType = 1;
    filter.fruit = "LMN";
    filter.dates = kNovember;
    filter.closingType = 1;
    const auto rows = fruitCumulative(db(), filter);
    // Producers 100, 200 and 400 and the closing row. Producer 300 is missing because its slip has
    // account type 2.
    ASSERT_EQ(rows.size(), 4u);
    const QVariantMap first = rowOf(rows, 100);
    EXPECT_DOUBLE_EQ(first.value("NET").toDouble(), 1400);
    EXPECT_DOUBLE_EQ(first.value("MIKTAR").toDouble(), 1370);
    // The two slips' amounts, 1470 + 585.
    EXPECT_DOUBLE_EQ(first.value("MALBEDELI").toDouble(), 2055);
    EXPECT_DOUBLE_EQ(first.value("ODENEN").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(first.value("ODENENNAKLIYE").toDouble(), 120);
    EXPECT_DOUBLE_EQ(first.value("ODENMEYENNAKLIYE").toDouble(), 75);
    // The balance is 935; the unpaid 75 is not part of it.
    EXPECT_DOUBLE_EQ(first.value("KALAN").toDouble(), 2055 - 1000 - 120);
    EXPECT_DOUBLE_EQ(first.value("GUNLUK").toDouble(), 390);
    // With no slip on the last day the field is absent from the row, not present as 0.
    EXPECT_FALSE(rowOf(rows, 200).contains("GUNLUK"));
    const QVariantMap paidOnly = rowOf(rows, 400);
    // The collection of 30 is the whole fruit value here, since nothing was delivered. The 80 paid
    // then makes the balance -50.
    EXPECT_DOUBLE_EQ(paidOnly.value("MALBEDELI").toDouble(), 30);
    EXPECT_DOUBLE_EQ(paidOnly.value("KALAN").toDouble(), 30 - 80);
    const QVariantMap& closing = rows.back();
    EXPECT_EQ(closing.value("FIRMAADI").toString(), QString::fromUtf8(kClosingRowName));
    EXPECT_DOUBLE_EQ(closing.value("KAPANIS").toDouble(), 1);
    // In the closing row this field holds the account type, so code that looks up a producer has
    // to check KAPANIS first, as rowOf does.
    EXPECT_DOUBLE_EQ(closing.value("FIRKOD").toDouble(), 1);
    EXPECT_DOUBLE_EQ(closing.value("MALBEDELI").toDouble(), 2055 + 700 + 30);
    EXPECT_DOUBLE_EQ(closing.value("ODENEN").toDouble(), 1080);
    // The closing row sums the three producers: 2785 less 1080 paid less 120 transport is 1585.
    EXPECT_DOUBLE_EQ(closing.value("KALAN").toDouble(), 2785 - 1080 - 120);

    filter.withTransport = false;
    filter.withNet = false;
    // Without a closing type no closing row is added, which leaves the three producers.
    filter.closingType.reset();
    const auto sister = fruitCumulative(db(), filter);
    ASSERT_EQ(sister.size(), 3u);
    EXPECT_FALSE(rowOf(sister, 100).contains("NET"));
    // Switching transport off removes its unpaid column as well as the deduction, so the balance
    // below is 2055 - 1000 = 1055.
    EXPECT_FALSE(rowOf(sister, 100).contains("ODENMEYENNAKLIYE"));
    EXPECT_DOUBLE_EQ(rowOf(sister, 100).value("KALAN").toDouble(), 2055 - 1000);
}

// A season of several producers of two account types and two fruits, with rows just outside the dates: every
// figure of the cumulative, and its closing row for the listed type and for another one, against the same
// rows summed by bare grouped reads.
class FruitCumulativeSeason : public FruitReports {
  protected:
    // Days run from 29 October to 3 December, three days past each end of the range. Every ninth
    // row is put on 30 November instead, so that the daily figure has several slips to sum.
    void SetUp() override {
        FruitReports::SetUp();
        const QDate start = kNovember.from.addDays(-3);
        for (int n = 0; n < 240; ++n) {
            // The moduli 13, 11, 7 and 9 share no factor, so accounts, types, fruits and last-day
            // rows mix instead of always falling together.
            const double account = 100 + n % 13;
            const double type = n % 11 == 0 ? 2 : 1;
            const char* fruit = n % 7 == 0 ? "PRT" : "LMN";
            const QDate day = n % 9 == 0 ? kNovember.to : start.addDays(n % 36);
            slip(n + 1, account, fruit, day, 500 + n, 480 + n, 700 + 3 * n, type);
            // The ledger rows of the last three producers go to accounts 120..122, which deliver nothing.
            static const char* const kinds[] = {"23", "26", "22", "30", "20"};
            // Rows of accounts 110 to 112 are booked on 120 to 122. This gives both special cases
            // at once: producers with slips but no ledger rows, and accounts with ledger rows but
            // no slips.
            movement(n % 13 < 10 ? account : account + 10, kinds[n % 5], day, 40 + n % 17, fruit, type);
            // Written out here because the transport helper is fixed to fruit LMN and type 1.
            // Every fourth receipt is paid 20 days after entry, so that for some of them the two
            // dates fall on different sides of the range's end.
            db().exec(
                "INSERT INTO nakliye (SIRKOD, FISNO, FIRKOD, MALKODU, HESAPTURU, KONT, GIRISTARIHI, "
                "ODEMETARIHI, ODENENNAKLIYE, NAKLIYETUTARI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {kCompany, n + 1, account, fruit, type,
                 QString::fromUtf8(n % 3 == 0   ? "ÖDENMEDİ"
                                   : n % 3 == 1 ? "EVET"
                                                : "HAYIR"),
                 day, day.addDays(n % 4 == 0 ? 20 : 1), 10 + n % 5, 15 + n % 7});
        }
    }
    // One figure per account (or 0 for the type as a whole) of a bare grouped read.
    static QHash<double, double> bare(const QString& sql, const QVariantList& params, bool perAccount) {
        // The query's %1 becomes the key column and %2 the grouping. Without grouping the single
        // sum comes back under key 0, and a sum over no rows is NULL, which is read as 0.
        QHash<double, double> sums;
        for (const QVariantMap& row : db().rows(QString(sql).arg(perAccount ? "FIRKOD" : "0 AS FIRKOD",
                                                                 perAccount ? " GROUP BY FIRKOD" : ""),
                                                params))
            sums[row.value("FIRKOD").toDouble()] += row.value("V").toDouble();
        return sums;
    }
    // Each hash goes from an account to one figure. An account missing from a hash reads as 0, so
    // a producer without payments needs no entry in paid.
    struct Figures {
        QHash<double, double> net, clean, value, paid, collected, transport, unpaid, day;
    };
    // Reads the figures straight from the tables, one plain query for each, so a mistake in the
    // report's joins, such as a slip counted once per payment, would show up as a difference.
    static Figures bareFigures(double type, bool perAccount) {
        const QVariantList params{kCompany, kNovember.from, kNovember.to, "LMN", type};
        const QString slips =
            "SELECT %1, SUM(%3) AS V FROM kantargiris WHERE SIRKOD = ? AND GIRISTARIHI BETWEEN ? AND ? AND "
            "MALKODU = ? AND HESAPTURU = ?%2";
        const QString ledger =
            "SELECT %1, SUM(TUTAR) AS V FROM carihareket WHERE SIRKOD = ? AND TARIH BETWEEN ? AND ? AND "
            "MALKODU = ? AND HESAPTURU = ? AND ISLEMTURU IN (%3)%2";
        Figures f;
        // QString::arg with several strings fills all the marks in one pass. Putting %1 and %2
        // back as themselves fills in the column alone and leaves those two marks for bare.
        f.net = bare(slips.arg("%1", "%2", "NET"), params, perAccount);
        f.clean = bare(slips.arg("%1", "%2", "FIRESIZ"), params, perAccount);
        f.value = bare(slips.arg("%1", "%2", "TUTAR"), params, perAccount);
        f.paid = bare(ledger.arg("%1", "%2", "'23', '26'"), params, perAccount);
        f.collected = bare(ledger.arg("%1", "%2", "'22'"), params, perAccount);
        // Paid transport is selected by payment date and the unpaid sum below by entry date, the
        // same split the cumulative makes.
        f.transport = bare(
            "SELECT %1, SUM(ODENENNAKLIYE) AS V FROM nakliye WHERE SIRKOD = ? AND ODEMETARIHI BETWEEN ? AND "
            "? "
            "AND MALKODU = ? AND HESAPTURU = ? AND KONT = 'EVET'%2",
            params, perAccount);
        f.unpaid =
            bare(QString::fromUtf8("SELECT %1, SUM(NAKLIYETUTARI) AS V FROM nakliye WHERE SIRKOD = ? AND "
                                   "GIRISTARIHI BETWEEN ? AND ? AND MALKODU = ? AND HESAPTURU = ? AND "
                                   "KONT = 'ÖDENMEDİ'%2"),
                 params, perAccount);
        // The daily figure is the clean weight of the range's last day alone, so it takes one date
        // where the other queries take two.
        f.day = bare(
            "SELECT %1, SUM(FIRESIZ) AS V FROM kantargiris WHERE SIRKOD = ? AND GIRISTARIHI = ? AND MALKODU "
            "= "
            "? AND HESAPTURU = ?%2",
            {kCompany, kNovember.to, "LMN", type}, perAccount);
        return f;
    }
    // "NET|MIKTAR|MALBEDELI|ODENEN|ODENENNAKLIYE|ODENMEYENNAKLIYE|KALAN|GUNLUK" as the bare reads give it.
    static QString expected(const Figures& f, double account) {
        // Fruit value includes the collections, and the balance further down is worked out from
        // this sum.
        const double value = f.value.value(account) + f.collected.value(account);
        return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
            .arg(f.net.value(account))
            .arg(f.clean.value(account))
            .arg(value)
            .arg(f.paid.value(account))
            .arg(f.transport.value(account))
            .arg(f.unpaid.value(account))
            .arg(value - f.paid.value(account) - f.transport.value(account))
            .arg(f.day.value(account));
    }
    // Must keep the field order of expected, since the two texts are compared as they stand. A
    // field absent from the row, such as GUNLUK, becomes 0 and so matches an account missing from
    // the hash.
    static QString listed(const QVariantMap& row) {
        QStringList figures;
        for (const char* field :
             {"NET", "MIKTAR", "MALBEDELI", "ODENEN", "ODENENNAKLIYE", "ODENMEYENNAKLIYE", "KALAN", "GUNLUK"})
            figures << QStringLiteral("%1").arg(row.value(field).toDouble());
        return figures.join('|');
    }
};

TEST_F(FruitCumulativeSeason, everyProducersFiguresAndTheClosingRowsMatchTheRowsReadBare) {
    const Figures producers = bareFigures(1, true);
    QMap<double, QString> wanted;
    // The producers to expect are those with a slip, a payment or a collection. Transport alone
    // does not put an account on this list.
    for (const QHash<double, double>* listedBy : {&producers.value, &producers.paid, &producers.collected})
        for (auto it = listedBy->cbegin(); it != listedBy->cend(); ++it)
            wanted.insert(it.key(), expected(producers, it.key()));
    // Guards the data, not the report: 13 delivering accounts and the three of 120 to 122 give 16
    // at most.
    ASSERT_GE(wanted.size(), 15) << "the season has producers with and without intake";

    CumulativeFilter filter;
    filter.company = kCompany;
    filter.accountType = 1;
    filter.fruit = "LMN";
    filter.dates = kNovember;
    // The closing type changes between the turns while the listed type stays 1, so the producers
    // must be the same both times and only the last row may differ.
    for (const double closing : {1.0, 2.0}) {
        SCOPED_TRACE(closing);
        filter.closingType = closing;
        const auto rows = fruitCumulative(db(), filter);
        // Together with the map comparison below this rules out duplicates: a producer listed
        // twice would meet the count only if another were missing.
        ASSERT_EQ(rows.size(), std::size_t(wanted.size()) + 1);
        QMap<double, QString> got;
        for (std::size_t i = 0; i + 1 < rows.size(); ++i)
            got.insert(rows[i].value("FIRKOD").toDouble(), listed(rows[i]));
        EXPECT_EQ(got, wanted);
        // Key 0 is where bare puts the sums taken without grouping.
        EXPECT_EQ(listed(rows.back()), expected(bareFigures(closing, false), 0));
        EXPECT_EQ(rows.back().value("FIRKOD").toDouble(), closing);
    }
}

// The ledger's payments and collections are read from the index of item and type, row for row only those
// summed, not by walking the company's rows: most of these 10,240 are of the listed fruit and type, the
// shape under which the server's estimates at a million rows chose the walk.
TEST_F(FruitCumulativeSeason, theLedgerIsReadByItsItemAndTypeIndexNotWalkedWhole) {
    // Crossing 0 to 99 with itself gives 10,000 rows, all dated in November. Two thirds are LMN
    // and three of the five types are summed, so about 4,000 of them belong in the report.
    db().exec(
        "INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, ISLEMTURU, TUTAR, MALKODU, HESAPTURU) "
        "WITH RECURSIVE d AS (SELECT 0 AS k UNION ALL SELECT k + 1 FROM d WHERE k < 99), "
        "n AS (SELECT a.k * 100 + b.k AS i FROM d a JOIN d b) "
        "SELECT ?, 100 + i % 13, DATE '2026-11-01' + INTERVAL (i % 30) DAY, ELT(1 + i % 5, '20', '23', '26', "
        "'22', '30'), 10, IF(i % 3 = 0, 'PRT', 'LMN'), 1 FROM n",
        {kCompany});
    // Refreshes the index statistics after the bulk insert, since the server chooses between index
    // and walk by them.
    db().exec("ANALYZE TABLE carihareket, kantargiris");
    // Adds up the rows this session has fetched by stepping along an index or scanning a table.
    // The counters keep growing, so the difference of two readings is what matters.
    const auto read = [] {
        qint64 rows = 0;
        for (const QVariantMap& row :
             db().rows("SHOW SESSION STATUS WHERE Variable_name IN ('Handler_read_next', "
                       "'Handler_read_rnd_next')"))
            rows += row.value("Value").toLongLong();
        return rows;
    };
    CumulativeFilter filter;
    filter.company = kCompany;
    filter.accountType = 1;
    filter.fruit = "LMN";
    filter.dates = kNovember;
    // Read after the inserts and the ANALYZE, so that their own row reads are not charged to the
    // report.
    const qint64 before = read();
    EXPECT_FALSE(fruitCumulative(db(), filter).empty());
    // About 4,100 of the ledger rows are summed, and a few hundred slips and transport receipts are read.
    EXPECT_LT(read() - before, 7000) << "the cumulative walked the company's ledger";
}

// The rows cover a missing incoming count, a missing outgoing count, a missing fruit code and a
// row of another company.
TEST_F(FruitReports, crateBalancesCountIncomingLessOutgoingOverTheirFilter) {
    db().exec(
        "INSERT INTO kasagiriscikis (SIRKOD, SIRA, FIRKOD, FIRMAADI, HESAPTURU, TARIH, MALKODU, MALADI, "
        "MEYVEKODU, "
        "MEYVEADI, GELEN, GIDEN) VALUES "
        "(?, 1, 100, 'A', 1, '2026-11-02', 'K1', 'PLASTİK', 'LMN', 'LİMON', 30, 10), "
        "(?, 2, 100, 'A', 1, '2026-11-03', 'K1', 'PLASTİK', 'LMN', 'LİMON', NULL, 5), "
        "(?, 3, 100, 'A', 1, '2026-11-03', 'K2', 'TAHTA', NULL, NULL, 7, NULL), "
        "('999', 4, 100, 'A', 1, '2026-11-03', 'K1', 'PLASTİK', 'LMN', 'LİMON', 100, 0)",
        {kCompany, kCompany, kCompany});
    ASSERT_EQ(crateMovements(db(), kCompany, 100, kNovember).size(), 3u);
    const auto kinds = crateTotalsByKind(db(), kCompany, 100, kNovember);
    ASSERT_EQ(kinds.size(), 2u);
    // For K1 the missing incoming count is taken as 0: 30 + 0 - 10 - 5 = 15.
    EXPECT_DOUBLE_EQ(kinds[0].value("KALAN").toDouble(), 15);
    EXPECT_DOUBLE_EQ(kinds[0].value("GIDEN").toDouble(), 15);
    // K2 has 7 in and no outgoing count; the balance must be 7 and not NULL.
    EXPECT_DOUBLE_EQ(kinds[1].value("KALAN").toDouble(), 7);
    const auto accounts =
        crateTotalsByAccount(db(), kCompany, 1, kNovember, {"0", QString(13, QChar(0x015F))});
    ASSERT_EQ(accounts.size(), 1u);  // the row without a fruit code never falls in the range
    // The 7 crates of the row without a fruit code are absent here, though the totals by kind
    // include them.
    EXPECT_DOUBLE_EQ(accounts[0].value("GELENTOPLAM").toDouble(), 30);
    EXPECT_DOUBLE_EQ(accounts[0].value("KALANTOPLAM").toDouble(), 15);
}

TEST_F(FruitReports, intakeListingsFilterAsTheirWindowsSay) {
    slip(1, 100, "LMN", QDate(2026, 11, 3), 1000, 980, 1470);
    slip(2, 100, "LMN", QDate(2026, 11, 3), 200, 200, 300, 1, "ADANA");
    slip(3, 250, "LMN", QDate(2026, 12, 3), 500, 500, 500, 1, "");
    slip(4, 250, "PRT", QDate(2026, 11, 4), 500, 500, 500);
    const auto days = fruitIntakeTotals(db(), kCompany, "LMN", kNovember);
    // Both November slips of LMN are of the same day and share one row, with their nets 1000 and
    // 200 summed.
    ASSERT_EQ(days.size(), 1u);
    EXPECT_DOUBLE_EQ(days[0].value("NETTOPLAM").toDouble(), 1200);
    EXPECT_DOUBLE_EQ(days[0].value("KASAKG").toDouble(), 4);
    EXPECT_EQ(intakeReportSlips(db(), kCompany, "LMN", kNovember).size(), 2u);
    // The grand total takes no dates, so the December slip adds its 500 to the 1200.
    EXPECT_DOUBLE_EQ(intakeGrandTotal(db(), kCompany, "LMN").value("NET").toDouble(), 1700);

    // With no accounts, stocks or region set, the date range is the only limit besides the
    // company, and it covers all four slips.
    RegionFilter region{
        kCompany, {QDate(2026, 11, 1), QDate(2026, 12, 31)}, std::nullopt, std::nullopt, QString()};
    EXPECT_EQ(intakesByRegion(db(), region).size(), 4u);
    region.region = "KOZAN";
    // Slips 1 and 4 carry the helper's default region KOZAN.
    EXPECT_EQ(intakesByRegion(db(), region).size(), 2u);
    region.region.clear();
    region.accounts = CodeSpan{"200", "999999999"};
    // The region is cleared first, so the account range acts alone and finds the two slips of
    // account 250.
    EXPECT_EQ(intakesByRegion(db(), region).size(), 2u);
    region.stocks = CodeSpan{"0", "M"};
    // The stock range is added to the account range: of the two slips, LMN lies between 0 and M
    // and PRT does not.
    EXPECT_EQ(intakesByRegion(db(), region).size(), 1u);

    db().exec(
        "INSERT INTO kantarlistesi (SIRANO, TARIH, PLAKA, DURUMU) VALUES (1, '2026-11-02', 'A', 'Bekliyor'), "
        "(2, '2026-11-02', 'B', 'Tartildi'), (3, '2026-12-02', 'C', 'Bekliyor')");
    // The queue is limited by date and not by state: the waiting and the weighed vehicle of
    // November are both listed, the December one is not.
    EXPECT_EQ(weighbridgeQueue(db(), kNovember).size(), 2u);
}

}  // namespace
}  // namespace zitra::weighing
