/*
 * Posts small vouchers into a test database and checks the sums, balances and side marks that
 * trialBalance() reads back for each main account. The fixture empties the accounting tables and
 * files six accounts before each test, so the expected figures come from that test's own vouchers
 * alone. Vouchers go in through saveVoucher() instead of plain inserts, so the lines summed are
 * the ones the posting service writes. Filters start from year() and are then narrowed by period,
 * voucher kind or account range.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "accounting/trial_balance.h"
#include "accounting/voucher_posting.h"
#include "testing/test_database.h"
#include "text/source_text.h"

using namespace zitra::accounting;
using zitra::text::s;

namespace {

zitra::db::Database& trialBalanceDatabase() {
    return zitra::testing::testDatabase();
}

class TrialBalance : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"hesapplani", "muhasebefis", "muhasebefisdetay", "cop"});
        for (const char* code : {"100", "100.01", "120", "200", "320", "320.01"})
            trialBalanceDatabase().exec(
                s("INSERT INTO hesapplani (SirKod, HesapKodu, DONEM, DONEMKODU, Aciklama1) "
                  "VALUES (?, ?, 1, 1, ?)"),
                {QString::fromLatin1(zitra::testing::kCompany), s(code), s("HESAP ") + s(code)});
    }

    // Stores a voucher through the posting service, as the editor does.
    static void voucher(int kind, const QDate& date,
                        std::vector<std::tuple<const char*, double, double>> lines,
                        const char* currency = "TL") {
        VoucherSave save;
        // The number is asked for at each call, so a second voucher of a kind follows the first
        // instead of meeting its key.
        save.header.key = {QString::fromLatin1(zitra::testing::kCompany), kind, nextNumber(kind), 1, 1};
        save.header.date = date;
        save.header.currency = s(currency);
        for (const auto& [code, debit, credit] : lines) {
            VoucherLine l;
            l.account = s(code);
            // Local and currency amounts are set equal whatever the currency: the USD voucher of 5
            // below counts as 5 in both.
            l.debit = l.debitCurrency = debit;
            l.credit = l.creditCurrency = credit;
            save.lines.push_back(l);
        }
        // ASSERT_TRUE returns from the function it stands in, so this helper must return void;
        // after a failed save the calling test still goes on.
        ASSERT_TRUE(saveVoucher(trialBalanceDatabase(), save).saved);
    }
    static int nextNumber(int kind) {
        return nextVoucherNumber(trialBalanceDatabase(),
                                 {QString::fromLatin1(zitra::testing::kCompany), kind});
    }
    // Year 0 lifts the year condition; the December listing below relies on it.
    static TrialBalanceFilter year(int y) {
        TrialBalanceFilter f;
        f.company = QString::fromLatin1(zitra::testing::kCompany);
        f.year = y;
        return f;
    }
};

TEST_F(TrialBalance, eachMainAccountShowsItsSumsBalanceAndSideAndTheSideFiltersKeepTheirRows) {
    // Sub-accounts are summed under their main account: 100 gets 500 debit from 100.01 and 200
    // credit from its own line, so 500 - 200 = 300 on the debit side.
    voucher(40, QDate(2026, 2, 1), {{"100.01", 500, 0}, {"320.01", 0, 500}});
    voucher(40, QDate(2026, 5, 1), {{"100", 0, 200}, {"320", 200, 0}});
    // In doubles 0.10 + 0.20 comes out slightly above 0.30, so comparing the raw sums would put
    // 120 on the debit side instead of showing it balanced.
    voucher(40, QDate(2026, 6, 1), {{"120", 0.10, 0}, {"120", 0.20, 0}, {"200", 0, 0.30}});
    voucher(40, QDate(2026, 6, 2), {{"120", 0, 0.30}, {"200", 0.30, 0}});
    const auto rows = trialBalance(trialBalanceDatabase(), year(2026));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_DOUBLE_EQ(rows[0].mainAccount, 100);
    EXPECT_EQ(rows[0].mainAccountName, s("HESAP 100"));
    EXPECT_DOUBLE_EQ(rows[0].debit, 500);
    EXPECT_DOUBLE_EQ(rows[0].credit, 200);
    EXPECT_DOUBLE_EQ(rows[0].balance, 300);
    EXPECT_EQ(rows[0].side, s("(B)"));
    EXPECT_EQ(rows[1].side, s("(_)"));  // 0.10 + 0.20 against 0.30
    EXPECT_DOUBLE_EQ(rows[1].balance, 0);
    // The balance is shown without a sign: 200 debit against 500 credit gives 300, and the side
    // mark alone tells that it is a credit.
    EXPECT_DOUBLE_EQ(rows[3].mainAccount, 320);
    EXPECT_EQ(rows[3].side, s("(A)"));
    EXPECT_DOUBLE_EQ(rows[3].balance, 300);

    struct Case {
        BalanceFilter filter;
        std::vector<double> accounts;
    };
    // 120 and 200 balance to zero, so neither side filter may list them.
    for (const Case& c : {Case{BalanceFilter::Debit, {100}}, Case{BalanceFilter::Credit, {320}}}) {
        std::vector<double> listed;
        for (const TrialBalanceRow& row : trialBalance(trialBalanceDatabase(), year(2026), c.filter))
            listed.push_back(row.mainAccount);
        EXPECT_EQ(listed, c.accounts);
    }
}

TEST_F(TrialBalance, periodsKindsCurrenciesAndRangesChooseTheLinesSummed) {
    voucher(10, QDate(2025, 12, 31), {{"100", 50, 0}, {"200", 0, 50}});
    voucher(40, QDate(2026, 3, 10), {{"100", 70, 0}, {"200", 0, 70}});
    voucher(40, QDate(2026, 3, 11), {{"100", 5, 0}, {"200", 0, 5}}, "USD");
    voucher(10, QDate(2026, 1, 1), {{"120", 9, 0}, {"200", 0, 9}});

    // A main account with lines in two currencies is listed once per currency.
    std::vector<std::tuple<double, QString, double, double>> listed;
    for (const TrialBalanceRow& row : trialBalance(trialBalanceDatabase(), year(2026)))
        listed.emplace_back(row.mainAccount, row.currency, row.debit, row.credit);
    // Sorted here so that the comparison does not depend on the order in which the currencies of
    // one account come back.
    std::sort(listed.begin(), listed.end());
    // The TL credit of 200 joins two vouchers of different kinds, 70 + 9 = 79; the voucher of 2025
    // adds nothing.
    const std::vector<std::tuple<double, QString, double, double>> expected{{100, s("TL"), 70, 0},
                                                                            {100, s("USD"), 5, 0},
                                                                            {120, s("TL"), 9, 0},
                                                                            {200, s("TL"), 0, 79},
                                                                            {200, s("USD"), 0, 5}};
    EXPECT_EQ(listed, expected);

    // With no year set, month 12 finds the voucher of 31.12.2025, the one December voucher stored.
    TrialBalanceFilter everyYear = year(0);
    everyYear.kind = TrialBalanceFilter::Period::Month;
    everyYear.month = 12;
    const auto december = trialBalance(trialBalanceDatabase(), everyYear);
    ASSERT_EQ(december.size(), 2u);
    EXPECT_DOUBLE_EQ(december[0].debit, 50);

    TrialBalanceFilter range = year(2026);
    range.accountFrom = 100;
    range.accountTo = 119;
    for (const TrialBalanceRow& row : trialBalance(trialBalanceDatabase(), range))
        EXPECT_DOUBLE_EQ(row.mainAccount, 100);

    TrialBalanceFilter dates = year(2026);
    dates.kind = TrialBalanceFilter::Period::Dates;
    dates.from = QDate(2025, 12, 31);
    dates.to = QDate(2026, 12, 31);
    dates.voucherKinds = {20, 30, 40, 50, 60, 70, 80};  // the opening vouchers left out
    // The voucher of 31.12.2025 lies inside the dates but is of kind 10, so the credits left are
    // 70 TL + 5 USD = 75, on 100 and 200 in two currencies each: four rows.
    const auto movements = trialBalance(trialBalanceDatabase(), dates);
    ASSERT_EQ(movements.size(), 4u);
    double credit = 0;
    for (const TrialBalanceRow& row : movements) credit += row.credit;
    EXPECT_DOUBLE_EQ(credit, 75);
    // An empty list of kinds selects no voucher; it does not stand for all kinds.
    dates.voucherKinds.clear();
    EXPECT_TRUE(trialBalance(trialBalanceDatabase(), dates).empty());
}

}  // namespace
