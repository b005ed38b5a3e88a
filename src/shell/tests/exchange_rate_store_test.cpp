/*
 * Pins down how an exchange rate travels from typed text to the kur table and back. The entry
 * cases need no database: they hand checkRateEntry a currency and a rate text and compare its
 * verdict. The store tests empty their tables first, write rows through saveRate and read them
 * back with findRate, listRates or plain SQL. An empty optional from saveRate means the row was
 * stored, while an empty optional from findRate means there is no such rate.
 */
#include "shell/exchange_rate_store.h"

#include <gtest/gtest.h>

#include "shell/tests/shell_test_support.h"
#include "testing/test_database.h"

using zitra::shell::test::kCompany;

namespace {

using namespace zitra::shell;

const QDate kDay(2024, 3, 12);

class ExchangeRateStore : public ::testing::Test {
  protected:
    // Rows outlive a single test in the database, so both tables are emptied first; the tests that
    // count rows of the whole table depend on it.
    void SetUp() override { zitra::testing::clearTables({"kur", "doviztur"}); }
    zitra::db::Database& db = zitra::testing::testDatabase();
    // The change counter of the company's rate, as a window reads it with the row.
    QVariant counter(const char* currency) {
        // Goes with the row's key into saveRate and deleteRate, so read it right before that call,
        // while it still matches the stored row.
        return db.scalar("SELECT SURUM FROM kur WHERE SIRKOD = ? AND TARIH = ? AND CINSI = ?",
                         {kCompany, kDay, currency});
    }
};

struct EntryCase {
    const char* currency;
    const char* rateText;
    // Empty means the entry is accepted; the rate field is compared only then.
    std::optional<RateRefusal> refusal;
    double rate;
};

TEST(ExchangeRateEntry, isCheckedInTheWindowsOrder) {
    // The order shows where two faults meet: with both fields empty the currency is reported, not
    // the rate. The length limit lies at ten letters: AVUSTRALYA has exactly 10 and passes,
    // AVUSTRALYADOLARI has 16 and is refused. For the dots, "1.085" has a single one and stays
    // 1.085, "1.234.567" has two and becomes 1234567, and "12.34,5" fails because a group before
    // the comma has two digits instead of three.
    const EntryCase cases[] = {
        {"", "", RateRefusal::NoCurrency, 0},
        {"   ", "32,5", RateRefusal::NoCurrency, 0},
        {"USD", "", RateRefusal::NoRate, 0},
        {"USD", "  ", RateRefusal::NoRate, 0},
        {"USD", "0", RateRefusal::ZeroRate, 0},
        {"USD", "0,000", RateRefusal::ZeroRate, 0},
        {"USD", "abc", RateRefusal::InvalidRate, 0},
        {"AVUSTRALYADOLARI", "21,4", RateRefusal::CurrencyTooLong, 0},
        {"AVUSTRALYA", "21,4", std::nullopt, 21.4},
        {"USD", "32,4567", std::nullopt, 32.4567},
        {"EURO", "35.1234", std::nullopt, 35.1234},
        {"USD", "34.125", std::nullopt, 34.125},  // the point is a decimal point, never a grouping mark
        {"USD", "1.085", std::nullopt, 1.085},
        {"USD", "34.12", std::nullopt, 34.12},
        {"USD", "0.5", std::nullopt, 0.5},
        // Dots beside a comma or in groups of three are thousands marks, as the screens show them.
        {"USD", "1.234,5", std::nullopt, 1234.5},
        {"USD", "1.234.567", std::nullopt, 1234567},
        {"USD", "12.34,5", RateRefusal::InvalidRate, 0},
        {"USD", "1,2,3", RateRefusal::InvalidRate, 0},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(std::string(c.currency) + " / " + c.rateText);
        const RateCheck check = checkRateEntry(QString::fromUtf8(c.currency), QString::fromUtf8(c.rateText));
        EXPECT_EQ(check.refusal, c.refusal);
        // The 0 in the refused cases is only a filler, so it is not compared.
        if (!c.refusal) {
            EXPECT_DOUBLE_EQ(check.rate, c.rate);
        }
    }
}

TEST(ExchangeRateEntry, refusalTextsAreTheWindowsOwn) {
    EXPECT_EQ(refusalText(RateRefusal::NoCurrency), "Döviz Cinsi Alanı Boş");
    EXPECT_EQ(refusalText(RateRefusal::NoRate), "Döviz Kuru Boş");
    EXPECT_EQ(refusalText(RateRefusal::ZeroRate), "Döviz Kuruna 0 dan Farklı Bir Değer Giriniz!");
    // Only the limit itself is checked here, which leaves the rest of the wording free to change.
    EXPECT_TRUE(refusalText(RateRefusal::CurrencyTooLong).contains("10"));
}

TEST_F(ExchangeRateStore, aSavedRateIsFoundByCompanyDayAndCurrencyOnly) {
    // The empty optional in the place of the RateKey asks for a new row rather than a change to an
    // existing one.
    ASSERT_EQ(saveRate(db, kCompany, {kDay, "USD", 32.45, "1", {}}, std::nullopt), std::nullopt);
    // This is an exact comparison of doubles, so the column has to give back the very value that
    // was saved, without rounding.
    EXPECT_EQ(findRate(db, kCompany, kDay, "USD"), 32.45);
    EXPECT_EQ(findRate(db, kCompany, kDay.addDays(1), "USD"), std::nullopt);
    EXPECT_EQ(findRate(db, kCompany, kDay, "EURO"), std::nullopt);
    EXPECT_EQ(findRate(db, "002", kDay, "USD"), std::nullopt);
    EXPECT_EQ(findRate(db, kCompany, kDay, "usd"),
              std::nullopt);  // currency names are compared exactly
}

TEST_F(ExchangeRateStore, aSecondRowForTheSameDayAndCurrencyIsRefusedAndTheFirstKept) {
    ASSERT_EQ(saveRate(db, kCompany, {kDay, "USD", 32.45, "1", {}}, std::nullopt), std::nullopt);
    EXPECT_EQ(saveRate(db, kCompany, {kDay, "USD", 40, "1", {}}, std::nullopt), RateRefusal::DuplicateKey);
    // The refused 40 must not have replaced the first rate.
    EXPECT_EQ(findRate(db, kCompany, kDay, "USD"), 32.45);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM kur").toInt(), 1);
    // Another company keeps its own rate for the same day.
    EXPECT_EQ(saveRate(db, "002", {kDay, "USD", 33, "1", {}}, std::nullopt), std::nullopt);
}

TEST_F(ExchangeRateStore, aChangedRowIsRewrittenUnderItsOriginalKey) {
    ASSERT_EQ(saveRate(db, kCompany, {kDay, "USD", 32.45, "1", {}}, std::nullopt), std::nullopt);
    ASSERT_EQ(saveRate(db, kCompany, {kDay, "EURO", 35, "1", {}}, std::nullopt), std::nullopt);

    // The RateKey names the row as it was read and the struct holds its new contents. Here the key
    // stays USD on the same day while the rate goes from 32.45 to 32.6 and the user from 1 to 2.
    EXPECT_EQ(saveRate(db, kCompany, {kDay, "USD", 32.6, "2", {}}, RateKey{kDay, "USD"}, counter("USD")),
              std::nullopt);
    EXPECT_EQ(findRate(db, kCompany, kDay, "USD"), 32.6);
    EXPECT_EQ(db.scalar("SELECT USER FROM kur WHERE CINSI = 'USD'").toString(), "2");

    // Moving it onto the day and currency of another row is refused like a new duplicate.
    EXPECT_EQ(saveRate(db, kCompany, {kDay, "EURO", 1, "1", {}}, RateKey{kDay, "USD"}, counter("USD")),
              RateRefusal::DuplicateKey);
    // A refused move leaves both rows alone: USD keeps 32.6 and EURO keeps 35 instead of taking
    // the 1.
    EXPECT_EQ(findRate(db, kCompany, kDay, "USD"), 32.6);
    EXPECT_EQ(findRate(db, kCompany, kDay, "EURO"), 35);
}

TEST_F(ExchangeRateStore, refusesWhatCouldNotBeStoredWithoutWritingAnything) {
    // saveRate makes these checks itself, so a caller that skipped checkRateEntry still cannot
    // store such a row.
    EXPECT_EQ(saveRate(db, kCompany, {kDay, "AVUSTRALYADOLARI", 21, "1", {}}, std::nullopt),
              RateRefusal::CurrencyTooLong);
    EXPECT_EQ(saveRate(db, kCompany, {kDay, "USD", 0, "1", {}}, std::nullopt), RateRefusal::ZeroRate);
    EXPECT_EQ(saveRate(db, kCompany, {kDay, "", 1, "1", {}}, std::nullopt), RateRefusal::NoCurrency);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM kur").toInt(), 0);
}

TEST_F(ExchangeRateStore, listsTheCompanysRatesWithTheUsersName) {
    // The later day is saved first on purpose: finding kDay in rows[0] below shows that the list
    // is ordered by date and not by insertion.
    ASSERT_EQ(
        saveRate(db, kCompany, {kDay.addDays(1), "USD", 32.5, zitra::testing::kAdminCode, {}}, std::nullopt),
        std::nullopt);
    ASSERT_EQ(saveRate(db, kCompany, {kDay, "USD", 32.4, "99", {}}, std::nullopt), std::nullopt);
    ASSERT_EQ(saveRate(db, "002", {kDay, "USD", 30, "1", {}}, std::nullopt), std::nullopt);

    const auto rows = listRates(db, kCompany);
    // Three rows were saved, but the one of company 002 must not be listed.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].TARIH, kDay);
    EXPECT_EQ(rows[0].UserName, "");  // a user who is gone leaves the name empty
    EXPECT_EQ(rows[1].KUR, 32.5);
    EXPECT_EQ(rows[1].UserName, zitra::testing::kAdminName);
}

TEST_F(ExchangeRateStore, deletesOneRow) {
    ASSERT_EQ(saveRate(db, kCompany, {kDay, "USD", 32.4, "1", {}}, std::nullopt), std::nullopt);
    ASSERT_EQ(saveRate(db, kCompany, {kDay, "EURO", 35, "1", {}}, std::nullopt), std::nullopt);
    // The EURO row shares company and day with this one, so a delete that ignored the currency
    // would take it too.
    deleteRate(db, kCompany, {kDay, "USD"}, counter("USD"));
    EXPECT_EQ(findRate(db, kCompany, kDay, "USD"), std::nullopt);
    EXPECT_EQ(findRate(db, kCompany, kDay, "EURO"), 35);
}

TEST_F(ExchangeRateStore, currencyChoicesAreTheCurrencyTypesOfEveryCompanyOnce) {
    // Five rows give three names: USD appears under both companies but is listed once, and the row
    // without a name is dropped. The result is in alphabetical order, although USD was inserted
    // first.
    db.exec(
        "INSERT INTO doviztur (SIRKOD, KODU, ADI) VALUES ('001', 1, 'USD'), ('001', 2, 'EURO'), "
        "('002', 1, 'USD'), ('002', 2, 'STERLIN'), ('002', 3, NULL)");
    EXPECT_EQ(currencyNames(db), (QStringList{"EURO", "STERLIN", "USD"}));
}

}  // namespace
