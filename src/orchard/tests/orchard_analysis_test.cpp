/*
 * Checks the analysis of orchard contracts against the shared test database, first through
 * orchardAnalysis() and then through the report window built from orchardAnalysisDeclaration().
 * The fixture's static helpers write contracts, weighings and transports straight into the tables,
 * and the tests compare the listed figures by column name. The contract number ties the rows of
 * the different tables together, and whether a contract's price is zero decides which of the two
 * listings shows it. Rows have to be stored before the listing runs, because a result holds only
 * what was in the tables at that time.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>

#include <memory>

#include "contract_test_support.h"
#include "orchard/orchard_analysis.h"
#include "orchard/orchard_analysis_report.h"
#include "report_form/report_form.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::orchard {

using test::company;
using test::database;

namespace {

class OrchardAnalysisTest : public ::testing::Test {
  protected:
    // The tests share one database, so rows left by an earlier test would enter the sums and the
    // row counts.
    void SetUp() override {
        zitra::testing::clearTables({"sozlesmebahce", "kantargiris", "nakliye", "stkfis", "stkdet"});
    }
    // The stock text serves as both code and name, so one value can be looked up in MALKODU or
    // MALADI. A price of 0 makes a lump-sum contract, where the total is the agreed amount; a
    // positive price makes a per-kilogram one.
    static void contract(int number, int account, const char* stock, double quantity, double price,
                         double total) {
        database().exec(
            "INSERT INTO sozlesmebahce (SIRKOD, SOZLESMENO, FIRKOD, FIRMAADI, MALKODU, MALADI, MIKTAR, "
            "FIYAT, "
            "TUTAR) VALUES (?, ?, ?, 'ÜRETİCİ', ?, ?, ?, ?, ?)",
            {company(), number, account, QString::fromUtf8(stock), QString::fromUtf8(stock), quantity, price,
             total});
    }
    static void weighing(int entry, int contract, int account, const char* stock, double net, double price,
                         const QDate& date = QDate(2026, 6, 1)) {
        // TUTAR is net times price, so 200 kg at 3 stores 600, and a price of 0 stores a weighing
        // that adds no value.
        database().exec(
            "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, SOZLESMENO, FIRKOD, MALKODU, FIRESIZ, "
            "FIREKG, ADET, FIYAT, TUTAR, NAKLIYE, GIRISTARIHI) VALUES (?, 10, ?, ?, ?, ?, ?, 0, 0, ?, ?, 0, "
            "?)",
            {company(), entry, contract, account, QString::fromUtf8(stock), net, price, net * price, date});
    }
    // The contract number goes into SATICIKODU, the column through which a transport finds its
    // contract.
    static void transport(int number, int contract, double amount) {
        database().exec("INSERT INTO nakliye (SIRKOD, FISNO, SATICIKODU, TOPLAMNAKLIYE) VALUES (?, ?, ?, ?)",
                        {company(), number, contract, amount});
    }
    // The account and stock bounds stay empty, so only the kind of contract and the dates of 2026
    // limit the listing.
    static OrchardAnalysisRequest request(bool lumpSum) {
        OrchardAnalysisRequest r;
        r.lumpSum = lumpSum;
        r.from = QDate(2026, 1, 1);
        r.to = QDate(2026, 12, 31);
        return r;
    }
};

TEST_F(OrchardAnalysisTest, aLumpSumContractSetsItsWeighedQuantityAgainstTheEstimateAndAddsItsTransport) {
    contract(1, 100, "PORTAKAL", 50000, 0, 100000);
    weighing(1, 1, 100, "PORTAKAL", 20000, 0, QDate(2025, 6, 1));  // every date counts for a lump sum
    weighing(2, 1, 100, "PORTAKAL", 10000, 0);
    weighing(3, 1, 999, "PORTAKAL", 5000, 0);  // another account: not this row's group
    transport(1, 1, 300);
    transport(2, 1, 450);
    // Belongs to contract 2, so contract 1 is charged 300 + 450 = 750.
    transport(3, 2, 1000);
    // The two receipt types carry their amount in different columns: type 110 in GENTUT, which
    // comes back as MASRAFLAR, and type 300 below in FISTUT, which comes back as ISCILIK.
    database().exec(
        "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, SOZLESMENO, GENTUT, FISTAR) VALUES (?, 110, 1, 1, 250, "
        "?)",
        {company(), QDate(2026, 3, 1)});
    database().exec(
        "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, SOZLESMENO, FISTUT, FISTAR) VALUES (?, 300, 2, 1, 1000, "
        "?)",
        {company(), QDate(2026, 3, 1)});
    contract(2, 100, "LİMON", 1000, 2.5, 2500);  // per kilogram: not listed

    const auto rows = orchardAnalysis(database(), company(), request(true));
    ASSERT_EQ(rows.size(), 1u);
    const QVariantMap& row = rows.front();
    EXPECT_EQ(row.value("TAHMINI").toDouble(), 50000);
    EXPECT_EQ(row.value("GIRISLER").toDouble(), 30000);
    EXPECT_EQ(row.value("KALAN").toDouble(), 20000);
    EXPECT_EQ(row.value("MALBEDELI").toDouble(), 100000);
    // 100000 / 30000 is 3.333..., and the tolerance accepts it whether or not it is rounded to two
    // decimals.
    EXPECT_NEAR(row.value("BIRIMFIYAT").toDouble(), 3.33, 0.005);
    EXPECT_EQ(row.value("NAKLIYE").toDouble(), 750);
    EXPECT_EQ(row.value("MASRAFLAR").toDouble(), 250);
    EXPECT_EQ(row.value("ISCILIK").toDouble(), 1000);
    // 100000 + 750 transport + 250 expenses + 1000 labour = 102000, which over 30000 kg is 3.4 per
    // kilogram.
    EXPECT_EQ(row.value("TOPLAMMALIYET").toDouble(), 102000);
    EXPECT_DOUBLE_EQ(row.value("BIRIMMALIYET").toDouble(), 102000.0 / 30000.0);
}

TEST_F(OrchardAnalysisTest, aPerKilogramContractIsValuedByWhatWasTakenIn) {
    contract(5, 100, "LİMON", 1000, 2.5, 2500);
    contract(6, 100, "ÜZÜM", 400, 1.5, 600);
    weighing(1, 5, 100, "LİMON", 200, 3);
    weighing(2, 5, 100, "LİMON", 100, 3, QDate(2025, 6, 1));  // outside the range

    const auto rows = orchardAnalysis(database(), company(), request(false));
    ASSERT_EQ(rows.size(), 2u) << "empty bounds list every contract, \"ÜZÜM\" among them";
    const QVariantMap& lemon = rows[0];
    // Of the 300 kg weighed only the 200 kg of 2026 count, which leaves 1000 - 200 = 800. A lump
    // sum would have counted both weighings.
    EXPECT_EQ(lemon.value("GIRISLER").toDouble(), 200);
    EXPECT_EQ(lemon.value("KALAN").toDouble(), 800);
    // 2500 + 200 x 3 = 3100. The unit price below is then taken from this sum, 3100 / 200 = 15.5,
    // and no longer from the contract's 2.5.
    EXPECT_EQ(lemon.value("MALBEDELI").toDouble(), 3100) << "the weighed value added to the contract amount";
    EXPECT_DOUBLE_EQ(lemon.value("BIRIMFIYAT").toDouble(), 3100.0 / 200.0);
    const QVariantMap& grape = rows[1];
    EXPECT_EQ(grape.value("MALADI").toString(), QString::fromUtf8("ÜZÜM"));
    EXPECT_EQ(grape.value("BIRIMFIYAT").toDouble(), 1.5) << "no delivery keeps the contract price";
    EXPECT_EQ(grape.value("MALBEDELI").toDouble(), 600);
    EXPECT_EQ(grape.value("TOPLAMMALIYET").toDouble(), 600);
    EXPECT_FALSE(grape.value("BIRIMMALIYET").isValid()) << "no deliveries: no unit cost";
}

TEST_F(OrchardAnalysisTest, boundsLimitTheContractsAndAnEmptyLowerBoundStillAppliesTheUpper) {
    contract(1, 100, "A1", 10, 0, 10);
    contract(2, 200, "B1", 10, 0, 10);
    contract(3, 300, "ÜZÜM", 10, 0, 10);
    // Returns the contract numbers in listed order, so the comparisons below check the order along
    // with the selection.
    const auto numbers = [](OrchardAnalysisRequest r) {
        QList<int> found;
        for (const QVariantMap& row : orchardAnalysis(database(), company(), r))
            found << row.value("SOZLESMENO").toInt();
        return found;
    };
    OrchardAnalysisRequest r = request(true);
    EXPECT_EQ(numbers(r), (QList<int>{1, 2, 3}));
    // Account 300 lies above the upper bound and drops out; the empty lower bound does not switch
    // the whole range off.
    r.accounts = {"", "200"};
    EXPECT_EQ(numbers(r), (QList<int>{1, 2}));
    r.accounts = {};
    // The empty upper bound must not cut off ÜZÜM, although in the Turkish alphabet Ü comes after
    // ş, the letter the ceiling is made of.
    r.stockCodes = {"B", ""};
    EXPECT_EQ(numbers(r), (QList<int>{2, 3}));
    EXPECT_EQ(stockCodeCeiling(), QString::fromUtf8("şşşşşşşşşşşşş"));
}

// The window: footer averages over the rows that have the figure, and another contract criterion lists again.
TEST_F(OrchardAnalysisTest, theWindowAveragesTheUnitFiguresAndListsAgainWhenTheCriterionChanges) {
    contract(1, 100, "PORTAKAL", 50000, 0, 100000);
    weighing(1, 1, 100, "PORTAKAL", 20000, 0);
    contract(2, 200, "MANDALİNA", 10000, 0, 30000);
    weighing(2, 2, 200, "MANDALİNA", 10000, 0);
    contract(3, 300, "GREYFURT", 5000, 0, 8000);  // nothing delivered: no unit figures
    contract(5, 100, "LİMON", 1000, 2.5, 2500);
    contract(6, 100, "ÜZÜM", 400, 1.5, 600);

    // The window works from the context's database, company and clock, so they are set before it
    // is built.
    zitra::testing::TestContext run;
    run.context.setDatabase(&database());
    run.context.sirketBilgileri().SIRKOD = company();
    run.clock.setToday(QDate(2026, 12, 17));
    auto window = std::make_unique<report_form::ReportForm>(run.context, orchardAnalysisDeclaration());
    window->show();
    auto* grid = zitra::testing::widget<QTableView>(window.get(), "resultGrid");
    const auto footer = [&window](const char* field) {
        return zitra::testing::widget<QLabel>(window.get(), QStringLiteral("footer_") + field)->text();
    };

    zitra::testing::click(window.get(), "Listele");
    ASSERT_EQ(zitra::testing::shownRowCount(grid), 3);
    // Unit prices 100000 / 20000 = 5 and 30000 / 10000 = 3; the undelivered contract has none.
    EXPECT_EQ(footer("BIRIMFIYAT"), "4,00");
    // No transport or expense is stored, so unit cost equals unit price: (5 + 3) / 2 = 4. Counting
    // the undelivered contract as 0 would give 2,67.
    EXPECT_EQ(footer("BIRIMMALIYET"), "4,00");
    // The estimate is summed, not averaged: 50000 + 10000 + 5000.
    EXPECT_EQ(footer("TAHMINI"), "65.000");

    // "Tonaj" lists the per-kilogram contracts without "Listele".
    zitra::testing::widget<QRadioButton>(window.get(), "criterion0")->click();
    ASSERT_EQ(zitra::testing::shownRowCount(grid), 2);
    // Neither contract has a delivery, so each keeps its own price: (2.5 + 1.5) / 2 = 2.
    EXPECT_EQ(footer("BIRIMFIYAT"), "2,00");
    // No row has a unit cost, so there is nothing to average and the footer stays blank instead of
    // showing 0.
    EXPECT_EQ(footer("BIRIMMALIYET"), "");
    EXPECT_EQ(footer("TAHMINI"), "1.400");

    zitra::testing::widget<QRadioButton>(window.get(), "criterion1")->click();
    EXPECT_EQ(zitra::testing::shownRowCount(grid), 3);
}

}  // namespace
}  // namespace zitra::orchard
