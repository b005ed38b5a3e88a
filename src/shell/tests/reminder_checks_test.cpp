/*
 * Checks the queries and date rules that decide whether a reminder has anything to say, without
 * windows or prompts. Database tests insert a single row, or a few, and ask the check directly,
 * with the company and today's date passed in. Most are tables of cases that change one property
 * at a time from a row that counts, and they clear the tables between cases so that one row alone
 * decides the result.
 */
#include "shell/reminder_checks.h"

#include <gtest/gtest.h>

#include "shell/tests/shell_test_support.h"
#include "testing/test_database.h"

using zitra::shell::test::kCompany;

namespace {

using namespace zitra::shell;

// A fixed day handed to the checks, so the results do not depend on the real date.
const QDate kCheckToday(2024, 3, 12);

class ReminderChecks : public ::testing::Test {
  protected:
    // Empties all tables the checks read, including those a test does not fill, since a leftover
    // due row in any of them would turn an expected false into true.
    void SetUp() override {
        zitra::testing::clearTables(
            {"cekdetay", "senetdetay", "bankacekilenkredidetay", "odemeplanidetay", "stok", "maas"});
    }
    zitra::db::Database& db = zitra::testing::testDatabase();
};

TEST_F(ReminderChecks, papersInThePortfolioDueToday) {
    struct Case {
        const char* what;
        const char* table;
        int type;
        QDate due;
        const char* state;
        const char* company;
        bool reminded;
    };
    // The rows that count have one of the slip types 26, 27, 28, 29 or 100, state B, company 001
    // and a due date of exactly today. The others break one of these conditions, for instance a
    // cheque due one day earlier or later, or one with type 31.
    const Case cases[] = {
        {"customer note", "senetdetay", 29, kCheckToday, "B", "001", true},
        {"customer cheque", "cekdetay", 27, kCheckToday, "B", "001", true},
        {"own cheque", "cekdetay", 26, kCheckToday, "B", "001", true},
        {"cheque handed to a bank", "cekdetay", 100, kCheckToday, "B", "001", true},
        {"own note", "senetdetay", 28, kCheckToday, "B", "001", true},
        {"cheque due yesterday", "cekdetay", 27, kCheckToday.addDays(-1), "B", "001", false},
        {"cheque due tomorrow", "cekdetay", 27, kCheckToday.addDays(1), "B", "001", false},
        {"endorsed cheque", "cekdetay", 27, kCheckToday, "C", "001", false},
        {"collected note", "senetdetay", 29, kCheckToday, "T", "001", false},
        {"cheque of another company", "cekdetay", 27, kCheckToday, "B", "002", false},
        {"cheque of another slip type", "cekdetay", 31, kCheckToday, "B", "001", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zitra::testing::clearTables({"cekdetay", "senetdetay"});
        // The table name is put into the text because a bound parameter can stand for a value but
        // not for a table. The cheque and note tables share these column names, so one statement
        // serves both.
        db.exec(QStringLiteral(
                    "INSERT INTO %1 (SIRKOD, FISTUR, FISNO, SIRA, VADETARIHI, TIP) VALUES (?, ?, 1, 1, ?, ?)")
                    .arg(QString::fromLatin1(c.table)),
                {c.company, c.type, c.due, c.state});
        EXPECT_EQ(hasPapersDueToday(db, kCompany, kCheckToday), c.reminded);
    }
}

TEST_F(ReminderChecks, loanInstalmentsAndPlanLinesDueTodayWhateverTheirState) {
    struct Case {
        const char* what;
        // A full statement per case, because the due date column is VADETARIH for loans and
        // VADETARIHI for plan lines. Each takes the company and the date as its two parameters, in
        // that order.
        const char* sql;
        QDate due;
        const char* company;
        bool reminded;
    };
    // Unlike cheques and notes, these lines count whatever BELGENO holds: both the loan with 'X'
    // and the plan line with 'EVET' are reported.
    const Case cases[] = {
        {"loan instalment today",
         "INSERT INTO bankacekilenkredidetay (SIRKOD, FISTUR, FISNO, SIRA, VADETARIH, BELGENO) VALUES (?, 1, "
         "1, 1, ?, 'X')",
         kCheckToday, "001", true},
        {"loan instalment tomorrow",
         "INSERT INTO bankacekilenkredidetay (SIRKOD, FISTUR, FISNO, SIRA, VADETARIH) VALUES (?, 1, 1, 1, ?)",
         kCheckToday.addDays(1), "001", false},
        {"settled plan line today",
         "INSERT INTO odemeplanidetay (SIRKOD, FISTUR, FISNO, SIRA, VADETARIHI, BELGENO) VALUES (?, 1, 1, 1, "
         "?, 'EVET')",
         kCheckToday, "001", true},
        {"plan line of another company",
         "INSERT INTO odemeplanidetay (SIRKOD, FISTUR, FISNO, SIRA, VADETARIHI) VALUES (?, 1, 1, 1, ?)",
         kCheckToday, "002", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zitra::testing::clearTables({"bankacekilenkredidetay", "odemeplanidetay"});
        db.exec(QString::fromLatin1(c.sql), {c.company, c.due});
        EXPECT_EQ(hasPapersDueToday(db, kCompany, kCheckToday), c.reminded);
    }
    // With these two emptied and the cheque and note tables empty since SetUp, nothing is due at
    // all, which has to give false.
    zitra::testing::clearTables({"bankacekilenkredidetay", "odemeplanidetay"});
    EXPECT_FALSE(hasPapersDueToday(db, kCompany, kCheckToday));
}

TEST_F(ReminderChecks, stockBelowItsCriticalLevel) {
    struct Case {
        double onHand;
        double critical;
        const char* company;
        bool reminded;
    };
    // The comparison is strict: 4 against a level of 5 is reported, 5 against 5 is not. A level of
    // 0 still works as a limit, so a stock of -1 is reported.
    const Case cases[] = {
        {4, 5, "001", true},  {5, 5, "001", false}, {6, 5, "001", false},
        {-1, 0, "001", true}, {4, 5, "002", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.onHand << " < " << c.critical << " in " << c.company);
        zitra::testing::clearTables({"stok"});
        db.exec("INSERT INTO stok (SIRKOD, KODU, MEVCUT, KRITIKSTOK) VALUES (?, 'S1', ?, ?)",
                {c.company, c.onHand, c.critical});
        EXPECT_EQ(hasStockBelowCritical(db, kCompany), c.reminded);
    }
}

// Pure date arithmetic, so no fixture is used. The cases cover both lengths of February (10
// February 2023 gives the 28th, 28 February 2024 gives the 29th), a day that is already the last,
// and December, where the next month falls in another year.
TEST(SalaryAccrual, lastDayOfTheMonth) {
    struct Case {
        QDate today;
        QDate last;
    };
    const Case cases[] = {
        {QDate(2023, 2, 10), QDate(2023, 2, 28)},  {QDate(2024, 2, 28), QDate(2024, 2, 29)},
        {QDate(2024, 4, 30), QDate(2024, 4, 30)},  {QDate(2024, 3, 30), QDate(2024, 3, 31)},
        {QDate(2024, 12, 1), QDate(2024, 12, 31)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lastDayOfMonth(c.today), c.last) << c.today.toString(Qt::ISODate).toStdString();
}

// The role must match exactly; a lower-case a or an empty role is refused.
TEST(SalaryAccrual, onlyRolesAAndSMakeIt) {
    EXPECT_TRUE(mayAccrueSalaries("A"));
    EXPECT_TRUE(mayAccrueSalaries("S"));
    EXPECT_FALSE(mayAccrueSalaries("N"));
    EXPECT_FALSE(mayAccrueSalaries("a"));
    EXPECT_FALSE(mayAccrueSalaries(""));
}

// A month counts as done when one row holds both its Turkish name and its year. The row has no
// company, so a single one settles the month for all of them.
TEST_F(ReminderChecks, theMonthsRowMarksTheAccrualDoneForEveryCompany) {
    EXPECT_EQ(salaryMonthName(QDate(2024, 8, 31)), "Ağustos");
    EXPECT_EQ(salaryMonthName(QDate(2024, 12, 31)), "Aralık");
    EXPECT_FALSE(salaryAccrualDone(db, QDate(2024, 8, 31)));
    // Two near misses: the right month in 2023 and the right year with July. Together they contain
    // both values, yet not in the same row, so the check must stay false.
    db.exec("INSERT INTO maas (AY, YIL) VALUES ('Ağustos', '2023'), ('Temmuz', '2024')");
    EXPECT_FALSE(salaryAccrualDone(db, QDate(2024, 8, 31)));
    db.exec("INSERT INTO maas (AY, YIL) VALUES ('Ağustos', '2024')");
    EXPECT_TRUE(salaryAccrualDone(db, QDate(2024, 8, 31)));
}

}  // namespace
