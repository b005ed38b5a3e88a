// The receivable and payable ageing: items settled oldest first, rests, due parts, averages and pruning.
#include <QLineEdit>
#include <QMap>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <utility>

#include "account-reports/ageing.h"
#include "account_reports_fixture.h"
#include "report_form/report_form.h"
#include "ui/date_box.h"

namespace zitra::account_reports::test {
namespace {

using zitra::testing::click;
using zitra::testing::shownRows;
using zitra::testing::widget;

// Both the stored rows and the requests use this account type, so the window tests must enter the
// same 1 in their type field to find the rows.
constexpr double kType = 1;

// Adds a due date and an account type to the fixture's ledger rows and runs the ageing directly on
// the test database. Most cases compare its rows as text; the window cases go through the
// registered forms instead. The database access is the fixture's own, so rows written by item() or
// exec() are what the next call of age() reads.
class AgeingTest : public AccountReportsTest {
  protected:
    // The code and the debit flag are independent here: the flag picks the amount column, BORC or
    // ALACAK, and the code decides whether the row counts as an item. Callers have to pass a
    // matching pair, such as "20" with true for a sale or "22" with false for a credit.
    void item(double account, const QDate& date, const QString& code, double amount, bool debit,
              const QDate& due, const QVariantMap& more = {}) {
        // Without a valid due date the column gets a null instead of an invalid date. Counter
        // movements are written this way because they only settle items.
        QVariantMap values{{"HESAPTURU", kType}, {"VADETARIHI", due.isValid() ? QVariant(due) : QVariant()}};
        // Values in `more` replace the ones set here, and ledger() in turn lets this whole map
        // replace its defaults. So a caller can even write TUTAR as 0 while ledger() still fills
        // ALACAK from the amount.
        for (auto it = more.begin(); it != more.end(); ++it) values.insert(it.key(), it.value());
        ledger(account, date, code, amount, debit, values);
    }
    // `from` and `to` bound the ledger rows read, while `today` is the day against which due dates
    // are measured. They are separate arguments, although most cases pass the same day for `to`
    // and `today`. With `receivable` false, credits become the items and debits settle them.
    Ageing age(const QDate& from, const QDate& to, const QDate& today, bool receivable = true) {
        AgeingRequest request;
        request.company = company();
        request.accountType = kType;
        request.from = from;
        request.to = to;
        request.today = today;
        request.receivable = receivable;
        return ageing(db, request);
    }
    // "text|KALAN|VADESIGELENTL|SURE" of each row.
    static QStringList shown(const std::vector<QVariantMap>& rows) {
        // A missing due part prints as "-" and a due part of zero as "0", so a test can tell an
        // item that is not yet due from a total with nothing due. A missing SURE, as on total
        // rows, leaves the last field empty.
        QStringList out;
        for (const QVariantMap& row : rows)
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(row.value("ACIKLAMA").toString(), QString::number(row.value("KALAN").toDouble()),
                            row.value("VADESIGELENTL").isValid()
                                ? QString::number(row.value("VADESIGELENTL").toDouble())
                                : QString("-"),
                            row.value("SURE").isValid() ? QString::number(row.value("SURE").toInt())
                                                        : QString());
        return out;
    }
};

TEST_F(AgeingTest, theOldestItemIsSettledFirstAndWhatIsLeftIsNotYetDue) {
    // The 600 credit settles all of the 500 and 100 of the 300, so only the second item is listed,
    // with 200 left. It falls due on 20 March, ten days after the ageing day, hence SURE 10 and no
    // due part.
    const QDate end(2025, 3, 10);
    item(120, QDate(2025, 3, 1), "20", 500, true, QDate(2025, 3, 3));
    item(120, QDate(2025, 3, 2), "25", 300, true, QDate(2025, 3, 20));
    item(120, QDate(2025, 3, 5), "22", 600, false, {});
    const Ageing aged = age(QDate(2025, 1, 1), end, end);
    EXPECT_EQ(shown(aged.rows),
              (QStringList{"BORÇ DEKONTU|200|-|10", "BAKİYE TOPLAMI|200|0|", "GENEL TOPLAM|200|0|"}));
}

TEST_F(AgeingTest, aPartlySettledItemKeepsItsRestAndSettledRestsStillCountInTheTotals) {
    // The 250 credit clears the 100 and takes 150 of the 200, leaving 50 that fell due 110 days
    // before 20 June. The 300.5 is untouched and due in 73 days, so account 7 totals 350.5, of
    // which 50 is due.
    const QDate end(2025, 6, 20);
    item(7, QDate(2025, 3, 1), "20", 100, true, QDate(2025, 3, 1));
    item(7, QDate(2025, 3, 2), "20", 200, true, QDate(2025, 3, 2));
    item(7, QDate(2025, 3, 3), "20", 300.5, true, QDate(2025, 9, 1));
    item(7, QDate(2025, 3, 4), "22", 250, false, {});
    item(7, QDate(2025, 3, 5), "30", 999, true, {});  // not an item of either list
    // A rest of 0.5 is too small to be listed, and account 8 gets no total row either. It still
    // enters the grand total, which is why that reads 351 and 50.5 instead of 350.5 and 50.
    item(8, QDate(2025, 3, 1), "20", 0.5, true, QDate(2025, 3, 1));
    const Ageing aged = age(QDate(2025, 1, 1), end, end);
    EXPECT_EQ(shown(aged.rows), (QStringList{"SATIŞ|50|50|-110", "SATIŞ|300.5|-|73",
                                             "BAKİYE TOPLAMI|350.5|50|", "GENEL TOPLAM|351|50.5|"}));
}

TEST_F(AgeingTest, theAverageDueDateIsWeightedByTheItemsAmounts) {
    const QDate today(2025, 6, 20);
    // Due days count from today, negative when past: (100 × -10 + 300 × 30) / 400 = 20. An
    // unweighted mean would give 10, so the unequal amounts are what proves the weighting.
    item(7, QDate(2025, 6, 1), "20", 100, true, today.addDays(-10));
    item(7, QDate(2025, 6, 2), "20", 300, true, today.addDays(30));
    const Ageing aged = age(QDate(2025, 1, 1), today, today);
    ASSERT_EQ(aged.rows.size(), 4u);
    // Row 2 is the account total, after the two items and before the grand total. The average
    // appears there both as a number of days and as the date that many days from today.
    EXPECT_EQ(aged.rows[2].value("ORTALAMAVADEGUN").toInt(), 20);
    EXPECT_EQ(aged.rows[2].value("ORTALAMAVADE").toDate(), today.addDays(20));
    EXPECT_EQ(aged.rows[0].value("VGUN").toInt(), 9) << "from its date to its due date";
}

// The local rest is settled by every credit; a foreign rest only by credits in its own currency.
TEST_F(AgeingTest, aForeignItemIsSettledOnlyByItsOwnCurrency) {
    const QDate end(2025, 6, 20);
    // The explicit DOVIZTUTAR and DOVIZBORC are needed because ledger() would otherwise repeat the
    // local amount of 100 in the foreign columns.
    item(7, QDate(2025, 6, 1), "20", 100, true, end,
         {{"DOVIZTURU", "USD"}, {"DOVIZTUTAR", 50}, {"DOVIZBORC", 50}});
    item(7, QDate(2025, 6, 2), "24", 100, false, {},
         {{"DOVIZTURU", "EUR"}, {"DOVIZTUTAR", 40}, {"DOVIZALACAK", 40}});
    const Ageing aged = age(QDate(2025, 1, 1), end, end);
    ASSERT_EQ(aged.rows.size(), 3u);
    // The credit of 100 clears the local rest, but its 40 EUR cannot touch the 50 USD. The item
    // stays listed with a local rest of zero because its foreign rest is open. It is due on the
    // ageing day itself, and that already counts as due.
    EXPECT_EQ(aged.rows[0].value("KALAN").toDouble(), 0);
    EXPECT_EQ(aged.rows[0].value("DTUTAR").toDouble(), 50);
    EXPECT_EQ(aged.rows[0].value("DKALAN").toDouble(), 50);
    EXPECT_EQ(aged.rows[0].value("VADESIGELENDVZ").toDouble(), 50);
}

TEST_F(AgeingTest, thePayableListAgesCreditsAgainstDebitsAndSumsUpEachAccount) {
    account(7, "YEDİ");
    // The account name is written into the ledger row as well as into the account table, as the
    // summary is expected to show it.
    item(7, QDate(2025, 6, 1), "10", 400, false, QDate(2025, 7, 1), {{"FIRMAADI", "YEDİ"}});
    // On the payable side this debit is the counter movement: 400 - 150 leaves 250, due on 1 July,
    // 11 days after the ageing day.
    item(7, QDate(2025, 6, 2), "23", 150, true, {});
    const Ageing aged = age(QDate(2025, 1, 1), QDate(2025, 6, 20), QDate(2025, 6, 20), false);
    EXPECT_EQ(shown(aged.rows),
              (QStringList{"ALIŞ|250|-|11", "BAKİYE TOPLAMI|250|0|", "GENEL TOPLAM|250|0|"}));
    // The summary holds one row per listed account and closes with the grand total, so a single
    // open account gives two rows.
    ASSERT_EQ(aged.summary.size(), 2u);
    EXPECT_EQ(aged.summary[0].value("FIRMAADI").toString(), "YEDİ");
    EXPECT_EQ(aged.summary[1].value("FIRMAADI").toString(), "GENEL TOPLAM");
}

// Items and counter movements come from one read and are matched account by account: a partial payment, an
// overpaid account, an account with nothing but credits between two others, several currencies and a credit
// that carries no amount of its own must each settle only their own account's items.
TEST_F(AgeingTest, eachAccountsItemsAreSettledByItsOwnCounterMovementsOnly) {
    const QDate end(2025, 6, 30);
    const QDate june(2025, 6, 1);
    // Account 10 has 250 of credits in two parts. The first 150 clears the 100 and takes 50 of the
    // 200, the next 100 brings that item down to 50, and the 300 stays whole: 350 in total.
    item(10, june, "20", 100, true, june);
    item(10, june.addDays(1), "20", 200, true, june.addDays(1));
    item(10, june.addDays(2), "25", 300, true, QDate(2025, 7, 31));
    item(10, june.addDays(3), "22", 150, false, {});
    item(10, june.addDays(4), "22", 100, false, {});
    item(11, june, "20", 100, true, june);
    item(11, june, "22", 500, false, {});  // more than the account owes
    item(12, june, "22", 400, false, {});  // credits only: nothing of it reaches account 13
    // Sets both foreign side columns, the unused one to zero, so that the amount ledger() puts in
    // the foreign column by default is replaced.
    const auto foreign = [](const char* currency, double amount, bool debit) {
        return QVariantMap{{"DOVIZTURU", currency},
                           {"DOVIZTUTAR", amount},
                           {"DOVIZBORC", debit ? amount : 0.0},
                           {"DOVIZALACAK", debit ? 0.0 : amount}};
    };
    // Locally, 700 + 600 = 1300 clears the 1000 and takes 300 of the 800, leaving 0, 500 and 200.
    // Abroad, 20 USD leaves 10 of the 30, while 40 EUR more than covers the 25. The surplus 15 EUR
    // does not lower the USD rest, so the foreign total is 10.
    item(13, june, "20", 1000, true, june, foreign("USD", 30, true));
    item(13, june.addDays(1), "20", 800, true, june, foreign("EUR", 25, true));
    item(13, june.addDays(2), "20", 200, true, june);
    item(13, june.addDays(3), "24", 700, false, {}, foreign("USD", 20, false));
    item(13, june.addDays(4), "24", 600, false, {}, foreign("EUR", 40, false));
    item(15, june, "20", 100, true, june);
    item(15, june.addDays(1), "22", 60, false, {}, {{"TUTAR", 0}});  // a credit by its side's column alone
    const Ageing aged = age(QDate(2025, 1, 1), end, end);
    QStringList shownRows;
    for (const QVariantMap& row : aged.rows)
        shownRows << QStringLiteral("%1|%2|%3|%4")
                         .arg(row.value("KODU").toString(), row.value("ACIKLAMA").toString(),
                              QString::number(row.value("KALAN").toDouble()),
                              row.value("DKALAN").isValid() ? QString::number(row.value("DKALAN").toDouble())
                                                            : QString("-"));
    // Accounts 11 and 12 give neither item rows nor a total row, since nothing is left open there.
    // The grand total is 350 + 700 + 40 = 1090. Items in TL have no foreign rest and show "-", but
    // their account total shows 0.
    EXPECT_EQ(shownRows,
              (QStringList{"10|SATIŞ|50|-", "10|BORÇ DEKONTU|300|-", "|BAKİYE TOPLAMI|350|0", "13|SATIŞ|0|10",
                           "13|SATIŞ|500|0", "13|SATIŞ|200|-", "|BAKİYE TOPLAMI|700|10", "15|SATIŞ|40|-",
                           "|BAKİYE TOPLAMI|40|0", "|GENEL TOPLAM|1090|10"}));
}

// The account totals of both lists against the same ledger read bare: with items settled oldest first, an
// account's rest is what its items exceed its counter movements by, in local currency and in each foreign
// one.
TEST_F(AgeingTest, theAccountTotalsMatchTheLedgerReadBare) {
    // 23 accounts over half a year: sales, debit notes and payments against collections and credit notes, in
    // three currencies; every fifth account has credits only, some credits carry no amount of their own, and
    // rows of another type or outside the period must not count.
    exec(
        "INSERT INTO carihareket (SIRKOD, FIRKOD, FIRMAADI, TARIH, VADETARIHI, ISLEMTURU, TUTAR, BORC, "
        "ALACAK, "
        "DOVIZTUTAR, DOVIZBORC, DOVIZALACAK, DOVIZTURU, HESAPTURU, BELGENO) "
        "WITH RECURSIVE n AS (SELECT 0 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 899), "
        "r AS (SELECT i, i % 23 + 1 AS a, (i * 37) % 500 + (i % 4) * 0.25 AS v, "
        "IF((i % 23 + 1) % 5 = 0, ELT(1 + i % 2, '22', '24'), ELT(1 + i % 6, '20', '25', '22', '23', '24', "
        "'30')) AS t, ELT(1 + i % 3, 'TL', 'USD', 'EUR') AS c FROM n), "
        "s AS (SELECT r.*, t IN ('20', '25', '23', '30') AS d FROM r) "
        "SELECT ?, a, CONCAT('CARİ ', a), DATE '2024-12-20' + INTERVAL (i * 7) % 200 DAY, "
        "DATE '2025-01-01' + INTERVAL (i * 11) % 240 DAY, t, IF(i % 17 = 0, 0, v), IF(d, v, 0), IF(d, 0, v), "
        "IF(c = 'TL', v, v / 10), IF(d, IF(c = 'TL', v, v / 10), 0), IF(d, 0, IF(c = 'TL', v, v / 10)), c, "
        "IF(i % 29 = 0, 2, 1), CONCAT('B', i) FROM s",
        {company()});
    const QDate from(2025, 1, 1), to(2025, 6, 30);
    for (const bool receivable : {true, false}) {
        SCOPED_TRACE(receivable ? "receivable" : "payable");
        // Items are chosen by code and a positive TUTAR, counter movements by their side's column
        // alone. Row i = 34, for example, is a "24" of account 12 with TUTAR 0 and ALACAK 258.5:
        // it settles receivable items but is no item on the payable side. Code "30" counts only as
        // a counter movement on the payable side.
        const QString items = receivable ? "ISLEMTURU IN ('20', '25', '23') AND TUTAR > 0"
                                         : "ISLEMTURU IN ('22', '24') AND TUTAR > 0";
        const QString counters = receivable ? "ALACAK > 0" : "BORC > 0";
        const QString foreignCounter = receivable ? "DOVIZALACAK" : "DOVIZBORC";
        // The order must follow the question marks in `where`, which all four queries share.
        // BETWEEN includes both end days.
        const QVariantList params{company(), from, to, kType};
        const QString where =
            " FROM carihareket WHERE SIRKOD = ? AND TARIH BETWEEN ? AND ? AND HESAPTURU = ? AND ";
        // Per account (and currency, for the foreign side) the items' sum less the counter sum.
        QMap<double, QString> names;
        // Accounts with counter movements but no items also get an entry here, a negative one. The
        // loop below walks `names`, which is filled from items only, so they never reach the
        // expected list.
        QMap<double, double> local;
        QMap<std::pair<double, QString>, double> abroad;
        for (const QVariantMap& row : db.rows(
                 "SELECT FIRKOD, FIRMAADI, SUM(TUTAR) AS S" + where + items + " GROUP BY FIRKOD, FIRMAADI",
                 params)) {
            names.insert(row.value("FIRKOD").toDouble(), row.value("FIRMAADI").toString());
            local[row.value("FIRKOD").toDouble()] += row.value("S").toDouble();
        }
        for (const QVariantMap& row :
             db.rows("SELECT FIRKOD, SUM(" + QString(receivable ? "ALACAK" : "BORC") + ") AS S" + where +
                         counters + " GROUP BY FIRKOD",
                     params))
            local[row.value("FIRKOD").toDouble()] -= row.value("S").toDouble();
        for (const QVariantMap& row : db.rows("SELECT FIRKOD, DOVIZTURU, SUM(DOVIZTUTAR) AS S" + where +
                                                  items + " AND DOVIZTURU <> 'TL' GROUP BY FIRKOD, DOVIZTURU",
                                              params))
            abroad[{row.value("FIRKOD").toDouble(), row.value("DOVIZTURU").toString()}] +=
                row.value("S").toDouble();
        for (const QVariantMap& row :
             db.rows("SELECT FIRKOD, DOVIZTURU, SUM(" + foreignCounter + ") AS S" + where + counters +
                         " AND DOVIZTURU <> 'TL' GROUP BY FIRKOD, DOVIZTURU",
                     params)) {
            const std::pair<double, QString> key{row.value("FIRKOD").toDouble(),
                                                 row.value("DOVIZTURU").toString()};
            // A currency in which the account has no items has no rest to lower, so its counter
            // movements are left out.
            if (abroad.contains(key))
                abroad[key] -= row.value("S").toDouble();
        }
        QStringList expected;
        double rest = 0, foreignRest = 0;
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            // An overpaid account rests at zero, and its surplus must not reduce the grand total
            // through other accounts.
            const double kalan = std::max(0.0, local.value(it.key()));
            double dkalan = 0;
            // Each currency is cut off at zero before adding, so a surplus in EUR cannot hide an
            // open USD rest. The sum mixes currencies, just as DKALAN does on the total rows.
            for (auto f = abroad.cbegin(); f != abroad.cend(); ++f)
                if (f.key().first == it.key())
                    dkalan += std::max(0.0, f.value());
            // Added before the threshold test below, because rests under 1 are left out of the
            // list but still count in the grand total.
            rest += kalan;
            foreignRest += dkalan;
            if (kalan >= 1 || dkalan >= 1)
                expected << QStringLiteral("%1|%2|%3")
                                .arg(it.value())
                                .arg(kalan, 0, 'f', 3)
                                .arg(dkalan, 0, 'f', 3);
        }
        // Three decimals hold the generated amounts: values step by 0.25 and foreign ones are a
        // tenth of that, such as 37.25 and 3.725. Fixed formatting also hides the rounding noise
        // of summing doubles in a different order.
        expected << QStringLiteral("GENEL TOPLAM|%1|%2").arg(rest, 0, 'f', 3).arg(foreignRest, 0, 'f', 3);
        // Guards against a comparison of two nearly empty lists, which would pass without proving
        // anything.
        ASSERT_GT(expected.size(), 10) << "the fixture leaves accounts open";

        // The summary is compared as an ordered list. The expected rows come out of a QMap, so
        // accounts must be listed by ascending code with the grand total last.
        QStringList listed;
        for (const QVariantMap& row : age(from, to, to, receivable).summary)
            listed << QStringLiteral("%1|%2|%3")
                          .arg(row.value("FIRMAADI").toString())
                          .arg(row.value("KALAN").toDouble(), 0, 'f', 3)
                          .arg(row.value("DKALAN").toDouble(), 0, 'f', 3);
        EXPECT_EQ(listed, expected);
    }
}

TEST_F(AgeingTest, theWindowAsksForTheTypeAndPaintsTheTotalRowsLime) {
    item(7, QDate(2025, 6, 1), "20", 100, true, kToday);
    // The window is kept in a local variable, so the fixture's own `form` stays null and helpers
    // that rely on it, such as column(), cannot be used here.
    auto* form = qobject_cast<report_form::ReportForm*>(
        run.context.forms().open(QString::fromLatin1(kReceivableAgeingClass)));
    ASSERT_TRUE(form);
    form->show();
    // The type field is still empty, so listing only produces the message.
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Hesap Türü Seçmediniz"});
    widget<QLineEdit>(form, "type")->setText("1");
    // An ageing date 30 days back is put forward to the clock's today when listing, which the
    // fixture fixes at 20 June 2025.
    widget<zitra::ui::DateBox>(form, "toDate")->setDate(kToday.addDays(-30));
    click(form, "Listele");
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "toDate")->date(), kToday) << "the ageing date is never before today";
    const auto rows = shownRows(form->grid());
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].at(5), "SATIŞ");
    EXPECT_EQ(rows[1].at(5), "BAKİYE TOPLAMI");
    // A cell without a colour of its own gives an invalid QColor, which is how the item row is
    // told from the lime total rows.
    const auto background = [form](int row) {
        return form->grid()->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_FALSE(background(0).isValid());
    EXPECT_EQ(background(1), QColor(0, 255, 0));
    EXPECT_EQ(background(2), QColor(0, 255, 0));
    delete form;
}

TEST_F(AgeingTest, thePassOverTheLedgerRowsMovesTheGaugeRowByRow) {
    item(7, QDate(2025, 6, 1), "20", 100, true, {});
    item(7, QDate(2025, 6, 2), "30", 50, true, {});  // no item, still a row of the pass
    item(8, QDate(2025, 6, 3), "20", 70, true, {});
    AgeingRequest request;
    request.company = company();
    request.accountType = kType;
    request.from = QDate(2025, 1, 1);
    request.to = request.today = QDate(2025, 6, 20);
    // Collects each call of the progress callback in order, so missing, repeated or swapped steps
    // all show up.
    std::vector<std::pair<qsizetype, qsizetype>> seen;
    ageing(db, request, [&seen](qsizetype position, qsizetype count) { seen.emplace_back(position, count); });
    // Positions start at 0 and the last one is count - 1. The count is 3 because it covers every
    // ledger row read, including the "30" that is not an item.
    EXPECT_EQ(seen, (std::vector<std::pair<qsizetype, qsizetype>>{{0, 3}, {1, 3}, {2, 3}}));
}

TEST_F(AgeingTest, thePayableWindowShowsTheAccountTotalsOnTheirOwnPage) {
    account(7, "YEDİ");
    item(7, QDate(2025, 6, 1), "10", 400, false, kToday, {{"FIRMAADI", "YEDİ"}});
    auto* form = qobject_cast<report_form::ReportForm*>(
        run.context.forms().open(QString::fromLatin1(kPayableAgeingClass)));
    ASSERT_TRUE(form);
    form->show();
    // Only the payable window has result pages: the detailed rows first, the account totals
    // second.
    QTabWidget* tabs = form->resultPages();
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->tabText(0), "Detaylı");
    EXPECT_EQ(tabs->tabText(1), "Genel");
    widget<QLineEdit>(form, "type")->setText("1");
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join('|').toStdString();
    // One item, its account total and the grand total make three rows, both in the form's data and
    // in the grid.
    EXPECT_EQ(form->rows().size(), 3u);
    EXPECT_EQ(shownRows(form->grid()).size(), 3);
    tabs->setCurrentIndex(1);
    // The totals page is addressed by its dataset name, the same one under which the form's
    // datasets hold its two rows.
    const auto summary = shownRows(form->pageGrid("tahsilgenel"));
    ASSERT_EQ(summary.size(), 2);
    EXPECT_EQ(summary[0].at(0), "YEDİ");
    EXPECT_EQ(summary[0].at(1), "400,00");
    EXPECT_EQ(summary[1].at(0), "GENEL TOPLAM");
    ASSERT_TRUE(form->datasets().find("tahsilgenel"));
    EXPECT_EQ(form->datasets().find("tahsilgenel")->rowCount(), 2);
    // The gauge belongs to the pass over the ledger and must be hidden again once the listing is
    // done.
    EXPECT_EQ(form->findChild<QProgressBar*>("g1")->isVisible(), false);
    delete form;
}

TEST_F(AgeingTest, theReceivableWindowHasNoPages) {
    auto* form = qobject_cast<report_form::ReportForm*>(
        run.context.forms().open(QString::fromLatin1(kReceivableAgeingClass)));
    ASSERT_TRUE(form);
    // No pages means a null pointer here, so code shared by both windows has to check before using
    // it. The gauge exists in either case.
    EXPECT_EQ(form->resultPages(), nullptr);
    ASSERT_TRUE(form->findChild<QProgressBar*>("g1"));
    delete form;
}

// One account type's rows are found by its index, not by reading the whole ledger: the rows read stay far
// below the ledger's size.
TEST_F(AgeingTest, oneAccountTypeIsReadByItsIndexNotByScanningTheLedger) {
    // Crossing 60 by 50 numbers gives i from 0 to 2999 while the recursion stays short. Type 1
    // gets each twentieth row, 150 of 3000, and all dates lie inside the period asked for, so the
    // dates alone cannot narrow the read.
    exec(
        "INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, ISLEMTURU, TUTAR, BORC, DOVIZTURU, HESAPTURU) "
        "WITH RECURSIVE d AS (SELECT 0 AS k UNION ALL SELECT k + 1 FROM d WHERE k < 59), "
        "n AS (SELECT a.k * 50 + b.k AS i FROM d a JOIN d b ON b.k < 50) "
        "SELECT ?, i % 60 + 1, DATE '2025-03-01' + INTERVAL (i % 90) DAY, '20', 10, 10, 'TL', i % 20 FROM n",
        {company()});
    // Refreshes the table's statistics after the bulk insert, since the server's choice between
    // index and scan rests on them.
    exec("ANALYZE TABLE carihareket");
    // Rows read through an index or by scanning the table, this session so far.
    const auto scanned = [this] {
        qint64 read = 0;
        for (const QVariantMap& row : db.rows(
                 "SHOW SESSION STATUS WHERE Variable_name IN ('Handler_read_next', 'Handler_read_rnd_next')"))
            read += row.value("Value").toLongLong();
        return read;
    };
    const qint64 before = scanned();
    const Ageing aged = age(QDate(2025, 1, 1), QDate(2025, 6, 20), QDate(2025, 6, 20));
    const qint64 read = scanned() - before;
    // Reading nothing at all would also stay under the limit, so the result must report ledger
    // rows too. The limit of 1000 lies well above the 150 matching rows and well below the 3000 of
    // a full scan.
    EXPECT_TRUE(aged.ledgerRows);
    EXPECT_LT(read, 1000) << "the ageing scanned the ledger";
}

}  // namespace
}  // namespace zitra::account_reports::test
