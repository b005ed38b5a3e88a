/*
 * Checks the customer statement, the late charge, the due-date list, the day's collections and the
 * stepping between accounts. Rows are written directly into the ledger, sale, plan or collection
 * tables, the function under test reads them for one company and customer, and its rows are
 * compared as joined text. The statement carries a running balance from row to row and ends in
 * totals per currency, so the order of rows matters as much as their amounts. Dates are judged
 * against a fixed 10 March 2025 that is passed in, which keeps the results independent of the
 * clock.
 */
#include "instalments/instalment_statement.h"
#include "instalments/due_date_statement.h"

#include <gtest/gtest.h>

#include "instalments/tests/instalments_test_support.h"

namespace zitra::instalments::test {
namespace {

const QDate kToday(2025, 3, 10);

class InstalmentStatementTest : public InstalmentsTest {
  protected:
    // The base set-up has to run first, as it prepares the database; clearing the ledger
    // afterwards makes a test see just the movements it adds.
    void SetUp() override {
        InstalmentsTest::SetUp();
        zitra::testing::clearTables({"carihareket"});
    }

    // Writes one movement for customer 10. An omitted due date is bound as a null of date type, so
    // the column is stored as null. The fixed M9 is what the statement later shows as BNO.
    void ledger(const char* type, const QDate& date, double amount, const QVariant& due = QVariant(),
                const char* currency = "", double foreign = 0, const char* belge = "B1") {
        exec(
            u("INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, BELGENO, ISLEMTURU, FISNO, VADETARIHI, TUTAR, "
              "DOVIZTUTAR, DOVIZTURU, MAKNO, DNO, ACIKLAMA) VALUES (?, 10, ?, ?, ?, 7, ?, ?, ?, ?, 'M9', "
              "'D4', "
              "'not')"),
            {company(), date, u(belge), u(type), due.isValid() ? due : QVariant(QMetaType::fromType<QDate>()),
             amount, foreign, u(currency)});
    }

    InstalmentStatement build(double customer = 10) {
        return instalmentStatement(db, company(), customer, kToday);
    }

    // Joins type, debit, credit, running balance and side. The balance is printed without a sign,
    // so the last field tells the direction: B for debit, A for credit, a dash for zero.
    static QString line(const QVariantMap& row) {
        return row.value(u("ISLEMTURU")).toString() + u("|") + row.value(u("BORC")).toString() + u("|") +
               row.value(u("ALACAK")).toString() + u("|") + row.value(u("BAKIYE")).toString() + u("|") +
               row.value(u("DURUM")).toString();
    }
    static QString total(const QVariantMap& row) {
        return row.value(u("DOVIZCINSI")).toString() + u("|") + row.value(u("BORC")).toString() + u("|") +
               row.value(u("ALACAK")).toString() + u("|") + row.value(u("BAKIYE")).toString() + u("|") +
               row.value(u("DURUM")).toString();
    }
};

// The expected figures fit amount * x / (365 + x) with x = rate * days, rounded to four decimals.
// For 1000 at 3 over 10 days, x is 30 and 30000 / 395 = 75.9494; at 2 over 45 days, x is 90 and
// 90000 / 455 = 197.8022. Days of zero or less, or a rate of 0, give no charge.
TEST(InstalmentLateCharge, followsTheOverdueDaysAndTheRate) {
    struct Case {
        double amount, rate;
        qint64 days;
        double charge;
    };
    for (const Case& c : {Case{1000, 3, 10, 75.9494}, Case{1000, 3, -10, 0}, Case{1000, 3, 0, 0},
                          Case{1000, 0, 10, 0}, Case{1000, 2, 45, 197.8022}, Case{0.01, 3, 1, 0.0001}})
        EXPECT_DOUBLE_EQ(lateCharge(c.amount, c.rate, c.days), c.charge) << c.amount << " " << c.days;
}

// Even with no movements the caller gets one leading row and two total lines, so the first real
// movement of a statement is at index 1.
TEST_F(InstalmentStatementTest, aCustomerWithoutMovementsShowsTheLeadingEmptyRowAndZeroTotals) {
    const InstalmentStatement statement = build(11);
    ASSERT_EQ(statement.rows.size(), 1u);
    EXPECT_EQ(line(statement.rows[0]), u("|||0|-"));
    EXPECT_EQ(statement.rows[0].value(u("BAKIYE")).toDouble(), 0);
    ASSERT_EQ(statement.totals.size(), 2u);
    EXPECT_EQ(total(statement.totals[0]), u("TL TOPLAM|0|0|0|-"));
    EXPECT_EQ(total(statement.totals[1]), u("|0|0|0|-"));
}

// The balance runs 1000, 600, 600, 600, 0 and then 100 on the credit side. An unknown type keeps
// its row and document number but adds to neither side. The code 225 contains both 22 and 25, so
// types have to be compared whole.
TEST_F(InstalmentStatementTest, runningBalanceSidesAndUnknownTypesCarryNothing) {
    ledger("25", QDate(2025, 1, 1), 1000);
    ledger("24", QDate(2025, 1, 2), 400);
    ledger("225", QDate(2025, 1, 3), 999, {}, "", 0, "X225");
    ledger("abc", QDate(2025, 1, 4), 999, {}, "", 0, "XABC");
    ledger("22", QDate(2025, 1, 5), 600);
    ledger("52", QDate(2025, 1, 6), 100);
    const InstalmentStatement statement = build();
    QStringList lines;
    for (const QVariantMap& row : statement.rows) lines << line(row);
    EXPECT_EQ(lines, (QStringList{u("|||0|-"), u("Borç Dekontu|1000||1000|B"), u("Alacak Dekontu||400|600|B"),
                                  u("|||600|B"), u("|||600|B"), u("Tahsilat||600|0|-"),
                                  u("Gelen Havale||100|100|A")}));
    EXPECT_EQ(statement.rows[3].value(u("BELGENO")).toString(), u("X225"));
    EXPECT_EQ(statement.rows[4].value(u("BELGENO")).toString(), u("XABC"));
    EXPECT_EQ(statement.rows[5].value(u("BNO")).toString(), u("M9"));
    EXPECT_EQ(statement.rows[5].value(u("TURU")).toString(), u("22"));
    // Credits are 400 + 600 + 100 = 1100 against debits of 1000, and the two unknown movements of
    // 999 are in neither sum.
    EXPECT_EQ(total(statement.totals[0]), u("TL TOPLAM|1000|1100|100|A"));
}

// The rate comes from FAIZORANI on the customer card. Ten days overdue adds 75.9494 to the
// invoice, so both the running balance and the debit total become 1075.9494. A due date of today,
// in the future or missing adds nothing.
TEST_F(InstalmentStatementTest, onlyAnOverdueSalesInvoiceCarriesALateCharge) {
    exec(u("UPDATE firma SET FAIZORANI = 3 WHERE SIRKOD = ? AND FIRKOD = 10"), {company()});
    struct Case {
        QVariant due;
        double charge;
    };
    for (const Case& c : {Case{kToday.addDays(-10), 75.9494}, Case{kToday.addDays(10), 0}, Case{kToday, 0},
                          Case{QVariant(), 0}}) {
        // The cases share one test and one database, so the previous invoice must go before the
        // next is added.
        zitra::testing::clearTables({"carihareket"});
        ledger("20", QDate(2025, 1, 1), 1000, c.due);
        const InstalmentStatement statement = build();
        ASSERT_EQ(statement.rows.size(), 2u);
        const QVariantMap& invoice = statement.rows[1];
        EXPECT_EQ(invoice.value(u("ISLEMTURU")).toString(), u("Satış Fat."));
        EXPECT_DOUBLE_EQ(invoice.value(u("VADEFARKI")).toDouble(), c.charge)
            << c.due.toString().toStdString();
        EXPECT_DOUBLE_EQ(invoice.value(u("BAKIYE")).toDouble(), 1000 + c.charge);
        EXPECT_EQ(invoice.value(u("DURUM")).toString(), u("B"));
        EXPECT_DOUBLE_EQ(statement.totals[0].value(u("BORC")).toDouble(), 1000 + c.charge);
        EXPECT_DOUBLE_EQ(statement.totals[0].value(u("BAKIYE")).toDouble(), 1000 + c.charge);
    }
}

// The down payment of 500 appears as a debit and at once as a collection, so it cancels out. Three
// instalments then raise the balance to 300 and the collected 60 lowers it to 240. The totals are
// 500 + 300 = 800 against 500 + 60 = 560.
TEST_F(InstalmentStatementTest, downPaymentPlanAndCollectionsOfEverySaleOfTheCustomer) {
    const QDate sold(2025, 2, 1);
    exec(u("INSERT INTO kredistkfis (SIRKOD, FISTUR, FISNO, FIRKOD, FISTAR, PESINAT, ACIKLAMA) VALUES "
           "(?, 20, 4, 10, ?, 500, 'satış'), (?, 20, 5, 11, ?, 900, 'başka')"),
         {company(), sold, company(), sold});
    // The third instalment is with bank 2 and is still expected on the statement, unlike in the
    // customer lists that leave such rows out.
    for (int sira = 1; sira <= 3; ++sira)
        exec(u("INSERT INTO kredistkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, FISTAR, VADETAR, SENETTUTARI, "
               "BANKAKODU) VALUES (?, 20, 4, ?, 10, ?, ?, 100, ?)"),
             {company(), sira, sold, sold.addMonths(sira), sira == 3 ? 2 : 0});
    // The second collection has FISTUR 22 and must not appear among the collections of the
    // instalment sale, though it belongs to the same customer and day.
    exec(u("INSERT INTO tahsilatdetay (SIRKOD, FISTUR, FISNO, SIRAARTAN, SIRA, FIRKOD, FISTAR, TUTAR) VALUES "
           "(?, 20, 4, 1, 1, 10, ?, 60), (?, 22, 9, 2, 1, 10, ?, 70)"),
         {company(), QDate(2025, 3, 1), company(), QDate(2025, 3, 1)});
    const InstalmentStatement statement = build();
    QStringList lines;
    for (const QVariantMap& row : statement.rows)
        lines << line(row) + u("|") + row.value(u("ISARET")).toString() + u("|") +
                     row.value(u("VADETARIHI")).toDate().toString(u("dd.MM.yyyy")) + u("|") +
                     row.value(u("BELGENO")).toString();
    // Rows are grouped by kind and not merged by date: the collection of 1 March comes after the
    // instalment due on 1 May. ISARET is 3 on the rows of money received and blank on the debits.
    EXPECT_EQ(lines,
              (QStringList{
                  u("|||0|-|||"), u("Peşinat Borç|500||500|B||01.02.2025|4"),
                  u("Peşinat Tahsilat||500|0|-|3|01.02.2025|4"), u("Taksitli Satış|100||100|B||01.03.2025|1"),
                  u("Taksitli Satış|100||200|B||01.04.2025|2"), u("Taksitli Satış|100||300|B||01.05.2025|3"),
                  u("Taksit/Tahsilat||60|240|B|3|01.03.2025|1")}));
    EXPECT_EQ(total(statement.totals[0]), u("TL TOPLAM|800|560|240|B"));
}

// DBAKIYE is one running figure whatever the currency: 100 USD debit less 50 EUR credit shows 50.
// The totals keep the codes apart, with USD before EUR as in the ledger, after the TL line and the
// line without a code.
TEST_F(InstalmentStatementTest, oneCurrencyBalanceRunsAcrossCodesAndEachCodeHasItsLine) {
    ledger("25", QDate(2025, 1, 1), 3000, {}, "USD", 100);
    ledger("24", QDate(2025, 1, 2), 1600, {}, "EUR", 50);
    const InstalmentStatement statement = build();
    ASSERT_EQ(statement.rows.size(), 3u);
    EXPECT_DOUBLE_EQ(statement.rows[1].value(u("DBAKIYE")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(statement.rows[2].value(u("DBAKIYE")).toDouble(), 50);
    QStringList totals;
    for (const QVariantMap& row : statement.totals) totals << total(row);
    EXPECT_EQ(totals, (QStringList{u("TL TOPLAM|3000|1600|1400|B"), u("|0|0|0|-"), u("USD|100|0|100|B"),
                                   u("EUR|0|50|50|A")}));
}

TEST_F(InstalmentStatementTest, eachDueCriterionListsItsInstalmentsOneLinePerMonth) {
    struct Plan {
        double fisno, sira;
        QDate due;
        double paid, open, bank;
    };
    // April 2025 collects 50 and 70 from two different sales into one line of 120, while April
    // 2026 stays separate. The paid February row and the bank's 200 appear under Everything, and
    // the bank's row also under Banked.
    for (const Plan& p : {Plan{1, 1, QDate(2025, 3, 10), 0, 100, 0}, Plan{1, 2, QDate(2025, 4, 5), 0, 50, 0},
                          Plan{2, 1, QDate(2025, 4, 20), 0, 70, 0}, Plan{1, 3, QDate(2025, 2, 1), 80, 0, 0},
                          Plan{1, 4, QDate(2025, 1, 15), 0, 30, 0}, Plan{3, 1, QDate(2025, 5, 1), 0, 200, 2},
                          Plan{1, 5, QDate(2026, 4, 1), 0, 10, 0}})
        exec(u("INSERT INTO kredistkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, VADETAR, SENETTUTARI, ODENEN, "
               "KALAN, "
               "BANKAKODU) VALUES (?, 20, ?, ?, 10, ?, ?, ?, ?, ?)"),
             {company(), p.fisno, p.sira, p.due, p.paid + p.open, p.paid, p.open, p.bank});
    // Another customer's instalment due on the reference day; without the customer filter DueOn
    // would show 1099 instead of 100.
    exec(
        u("INSERT INTO kredistkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, VADETAR, SENETTUTARI, KALAN) VALUES "
          "(?, 20, 9, 1, 11, '2025-03-10', 999, 999)"),
        {company()});
    const std::vector<std::pair<DueCriterion, QStringList>> cases{
        {DueCriterion::NotYetDue, {u("2025-4:120"), u("2026-4:10")}},
        {DueCriterion::DueOn, {u("2025-3:100")}},
        {DueCriterion::Overdue, {u("2025-1:30")}},
        {DueCriterion::AllOpen, {u("2025-1:30"), u("2025-3:100"), u("2025-4:120"), u("2026-4:10")}},
        {DueCriterion::Everything,
         {u("2025-1:30"), u("2025-2:0"), u("2025-3:100"), u("2025-4:120"), u("2025-5:200"), u("2026-4:10")}},
        {DueCriterion::Banked, {u("2025-5:200")}},
    };
    for (const auto& [criterion, expected] : cases) {
        QStringList shown;
        // In these rows AY carries the year and YIL the month, so the text reads 2025-4 for April.
        for (const QVariantMap& row : dueDateStatement(db, company(), 10, kToday, criterion))
            shown << row.value(u("AY")).toString() + u("-") + row.value(u("YIL")).toString() + u(":") +
                         row.value(u("KALAN")).toString();
        EXPECT_EQ(shown, expected) << int(criterion);
    }
    const auto april = dueDateStatement(db, company(), 10, kToday, DueCriterion::NotYetDue).front();
    EXPECT_DOUBLE_EQ(april.value(u("SENETTUTARI")).toDouble(), 120);
    EXPECT_EQ(criterionText(DueCriterion::AllOpen), u("TAKSİT LİSTESİ"));
    EXPECT_TRUE(criterionText(DueCriterion::Banked).isEmpty());
}

// The day's figure is 50 + 20.5 + 5 = 75.5. The negative refund is left out of both forms,
// otherwise the sum would be 67.5 and a line for it would appear among the descriptions.
TEST_F(InstalmentStatementTest, aDaysCollectionsAreSummedPerDayOrPerDescriptionOfTheAccountOnly) {
    int line = 0;
    for (const auto& [account, day, amount, note] :
         std::vector<std::tuple<double, QDate, double, const char*>>{{10, kToday, 50, "TAKSİT"},
                                                                     {10, kToday, 20.5, "TAKSİT"},
                                                                     {10, kToday, 5, "PEŞİN"},
                                                                     {10, kToday, -8, "İADE"},
                                                                     {10, kToday.addDays(-1), 40, "TAKSİT"},
                                                                     {11, kToday, 99, "TAKSİT"}}) {
        ++line;
        // The counter fills both SIRA and SIRAARTAN, so the rows stay distinct although they share
        // one sale number.
        exec(u("INSERT INTO tahsilatdetay (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, SIRAARTAN, FISTAR, TUTAR, "
               "ACIKLAMA) VALUES (?, 20, 1, ?, ?, ?, ?, ?, ?)"),
             {company(), line, account, line, day, amount, u(note)});
    }
    const auto day = collectionsOfDay(db, company(), 10, kToday, false);
    ASSERT_EQ(day.size(), 1u);
    EXPECT_DOUBLE_EQ(day[0].value(u("TUTAR")).toDouble(), 75.5);
    QStringList byNote;
    for (const QVariantMap& row : collectionsOfDay(db, company(), 10, kToday, true))
        byNote << row.value(u("ACIKLAMA")).toString() + u(":") + row.value(u("TUTAR")).toString();
    EXPECT_EQ(byNote, (QStringList{u("PEŞİN:5"), u("TAKSİT:70.5")}));
    EXPECT_TRUE(collectionsOfDay(db, company(), 10, kToday.addDays(1), true).empty());
}

TEST_F(InstalmentStatementTest, theNeighbourAccountFollowsTheCodeOrderAndStopsAtTheEnds) {
    const auto code = [](const std::optional<QVariantMap>& row) {
        return row ? row->value(u("FIRKOD")).toInt() : -1;
    };
    EXPECT_EQ(code(neighbourAccount(db, company(), std::nullopt, true)), 10);
    EXPECT_EQ(code(neighbourAccount(db, company(), 10, true)), 11);
    EXPECT_EQ(code(neighbourAccount(db, company(), 10.5, true)), 11) << "a code no card has";
    EXPECT_EQ(code(neighbourAccount(db, company(), 11, true)), -1);
    EXPECT_EQ(code(neighbourAccount(db, company(), 11, false)), 10);
    EXPECT_EQ(code(neighbourAccount(db, company(), 10, false)), -1);
    EXPECT_EQ(neighbourAccount(db, company(), 10, true)->value(u("ADRES1")).toString(), u("Adana"));
}

}  // namespace
}  // namespace zitra::instalments::test
