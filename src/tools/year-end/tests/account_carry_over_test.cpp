/*
 * Runs carryOverAccounts against a pair of test databases and checks the voucher it writes in the
 * new year. The suite creates the pair once and drops it at the end; SetUp empties the tables the
 * tests touch. A test adds movements, and accounts where the name matters, then checks the result
 * and the cariacilisana and cariacilisdetay rows.
 */
#include <gtest/gtest.h>

#include "tools/year-end/account_carry_over.h"
#include "tools/year-end/tests/year_end_test_support.h"

namespace zitra::year_end {
namespace {

using test::insertRow;
using test::rows;

// Used for the databases, the request and the expected date and description alike, so they cannot
// drift apart.
constexpr int kYear = 2912;

class AccountCarryOver : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { dbs_ = test::makeEmptyYear(kYear); }
    static void TearDownTestSuite() { test::dropYear(kYear); }

    void SetUp() override {
        // Clearing before a test and not after it also removes what a failed one left. Without it,
        // the voucher of one test would make the next run end as refused.
        for (const char* t : {"carihareket", "firma"}) test::clear(dbs_.currentTable(t));
        for (const char* t : {"cariacilisana", "cariacilisdetay"}) test::clear(dbs_.nextTable(t));
    }

    static void account(double code, const QString& name) {
        insertRow(dbs_.currentTable("firma"), {{"SIRKOD", "001"}, {"FIRKOD", code}, {"FIRMAADI", name}});
    }
    static void movement(const QString& company, double code, const QString& name, double debit,
                         double credit) {
        insertRow(
            dbs_.currentTable("carihareket"),
            {{"SIRKOD", company}, {"FIRKOD", code}, {"FIRMAADI", name}, {"BORC", debit}, {"ALACAK", credit}});
    }
    static StepResult run() {
        return carryOverAccounts(testing::testDatabase(), dbs_, test::request("001", kYear));
    }
    // Sorted by SIRA so that the lines can be compared with the expected array by index.
    static std::vector<QVariantMap> voucherLines() {
        return rows(
            QStringLiteral("SELECT * FROM %1 ORDER BY SIRKOD, SIRA").arg(dbs_.nextTable("cariacilisdetay")));
    }

    static YearDatabases dbs_;
};

YearDatabases AccountCarryOver::dbs_;

TEST_F(AccountCarryOver, oneLinePerAccountWithABalance) {
    account(1, "Borçlu");
    account(2, "Alacaklı");
    account(3, "Kapalı");
    account(4, "Kuruş Artığı");
    account(5, "Yeni Ad");
    movement("001", 1, "Borçlu", 100, 0);
    movement("001", 1, "Borçlu", 0, 30);
    movement("001", 2, "Alacaklı", 10, 50);
    movement("001", 3, "Kapalı", 20, 20);
    // 0.1 + 0.2 - 0.3 is not exactly zero in doubles; the account must still count as closed and
    // get no line.
    movement("001", 4, "Kuruş Artığı", 0.1, 0);
    movement("001", 4, "Kuruş Artığı", 0.2, 0);
    movement("001", 4, "Kuruş Artığı", 0, 0.3);
    movement("001", 5, "Eski Ad", 5, 0);  // renamed during the year: still one account
    movement("001", 5, "Yeni Ad", 5.12345, 0);
    // No account row exists for 6, so the expected name can come from the movement alone.
    movement("001", 6, "Kartı Silinmiş", 0, 7);
    // The same account code in another company: counted in, it would turn 70 into 1070.
    movement("002", 1, "Başka Şirket", 1000, 0);

    const StepResult result = run();
    EXPECT_FALSE(result.refused);
    EXPECT_EQ(result.message, "Cari Devir işlemi tamamlandı.");

    const auto header = rows(QStringLiteral("SELECT * FROM %1").arg(dbs_.nextTable("cariacilisana")));
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0]["SIRKOD"].toString(), "001");
    EXPECT_EQ(header[0]["FISTUR"].toInt(), 30);
    EXPECT_EQ(header[0]["FISNO"].toInt(), 1);
    EXPECT_EQ(header[0]["MAKBUZNO"].toInt(), 1);
    EXPECT_EQ(header[0]["FISTAR"].toDate(), QDate(kYear, 12, 31));
    EXPECT_EQ(header[0]["ACIKLAMA"].toString(), QStringLiteral("%1 Devir Fişi").arg(kYear));
    EXPECT_EQ(header[0]["DOVIZTURU"].toString(), "TL");
    EXPECT_EQ(header[0]["DOVIZKUR"].toDouble(), 1);

    struct Expected {
        int sira;
        double code;
        const char* name;
        double amount;
        const char* side;
    };
    // Account 1 has 100 - 30 = 70 on the debit side; account 2 has 10 - 50, thus 40 on the credit
    // side. The closed accounts 3 and 4 leave a gap in SIRA, which goes from 2 to 5.
    const Expected expected[] = {
        {1, 1, "Borçlu", 70, "BORC"},
        {2, 2, "Alacaklı", 40, "ALACAK"},
        {5, 5, "Yeni Ad", 10.1234, "BORC"},  // 10.12345 at ten-thousandths, half to even
        {6, 6, "Kartı Silinmiş", 7, "ALACAK"},
    };
    const auto lines = voucherLines();
    // ASSERT ends the test on a count mismatch, before the loop can index past the expected array.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const Expected& e = expected[i];
        EXPECT_EQ(lines[i]["SIRKOD"].toString(), "001");
        EXPECT_EQ(lines[i]["FISTUR"].toInt(), 30);
        EXPECT_EQ(lines[i]["FISNO"].toInt(), 1);
        EXPECT_EQ(lines[i]["MAKBUZNO"].toInt(), 1);
        EXPECT_EQ(lines[i]["SIRA"].toInt(), e.sira);
        EXPECT_EQ(lines[i]["FISTAR"].toDate(), QDate(kYear, 12, 31));
        EXPECT_EQ(lines[i]["FIRKOD"].toDouble(), e.code);
        EXPECT_EQ(lines[i]["FIRKODTEMP"].toDouble(), e.code);
        EXPECT_EQ(lines[i]["FIRADI"].toString(), e.name);
        EXPECT_EQ(lines[i]["FIRADITEMP"].toString(), e.name);
        for (const char* amount : {"TUTAR", "DOVIZTUTAR", "TLTEMP", "DOVTEMP"})
            EXPECT_DOUBLE_EQ(lines[i][amount].toDouble(), e.amount) << amount;
        EXPECT_EQ(lines[i]["DOVIZTURU"].toString(), "TL");
        EXPECT_EQ(lines[i]["TIPI"].toString(), e.side);
    }
}

TEST_F(AccountCarryOver, aSecondRunIsRefusedAndWritesNothing) {
    movement("001", 1, "Borçlu", 100, 0);
    ASSERT_FALSE(run().refused);
    // A second run that wrote this account would add another line; the count must stay 1.
    movement("001", 2, "Yeni Hareket", 5, 0);
    const StepResult again = run();
    EXPECT_TRUE(again.refused);
    EXPECT_EQ(voucherLines().size(), 1u);
}

TEST_F(AccountCarryOver, noLedgerRowsIsReportedAndWritesNothing) {
    // The ledger is not empty, so this also shows that rows of another company do not count.
    movement("002", 1, "Başka Şirket", 100, 0);
    const StepResult result = run();
    EXPECT_TRUE(result.refused);
    EXPECT_EQ(result.message, "Aktarılacak cari hareketi bulunamadı!");
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM %1").arg(dbs_.nextTable("cariacilisana"))).empty());
}

}  // namespace
}  // namespace zitra::year_end
