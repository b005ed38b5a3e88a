// The statutory statements a new company gets from the schema step: after a month of vouchers each one lists
// its accounts' balances in its lines, and its totals agree with the trial balance.
#include <gtest/gtest.h>

#include <QHash>
#include <map>

#include "accounting/statement_reports.h"
#include "accounting/statement_table.h"
#include "accounting/statutory_statements.h"
#include "accounting/trial_balance.h"
#include "accounting_windows.h"
#include "money/money.h"
#include "schema/schema_step.h"

using namespace zitra::accounting;
using zitra::text::s;

namespace {

// Twenty main accounts, and aMonth moves every one of them, so each appears in the trial balance.
// The first digit is the class by which the checks below group them: 1 and 2 assets, 3 to 5
// liabilities and equity, 6 income and expenses, 7 production costs.
const char* const kAccounts[] = {"100", "102", "120", "150", "153", "191", "255", "320", "335", "360",
                                 "391", "500", "600", "610", "621", "632", "642", "660", "710", "720"};

// The base gets an empty list and the accounts are inserted here, because an initializer_list
// cannot be made from the array. The base constructor has emptied the chart and voucher tables by
// then but leaves the statement tables alone, so the delivered lines are still there to be filled.
struct DeliveredStatements : zitra::accounting::test::AccountingRun {
    DeliveredStatements() : AccountingRun({}, QDate(2026, 5, 31)) {
        for (const char* code : kAccounts)
            zitra::testing::testDatabase().exec(
                s("INSERT INTO hesapplani (SirKod, HesapKodu, HesapKoduB, DONEM, DONEMKODU, Aciklama1, "
                  "DOVIZTURU) VALUES (?, ?, ?, 1, 1, ?, 'TL')"),
                {company(), s(code), s(code), s("HESAP ") + s(code)});
    }

    // An opening voucher, then a month of a packing house's days: a purchase and a sale with their VAT, a
    // return, the cost of the goods sold, a collection and a deposit, expenses, interest, wages and the
    // production costs.
    void aMonth() {
        // Each voucher balances, here 10000 + 15000 against 25000, so the sum over all accounts
        // stays zero. Changing an amount shifts the figures written out in the tests: cash account
        // 100, for example, ends at 10000 + 5000 - 3000 - 700 = 11300.
        store({10, {2026, 1, 1}, {{"100", 10000, 0}, {"255", 15000, 0}, {"500", 0, 25000}}});
        const QDate may(2026, 5, 10);
        store({40, may, {{"153", 5000, 0}, {"191", 900, 0}, {"320", 0, 5900}}});
        store({40, may, {{"120", 11800, 0}, {"600", 0, 10000}, {"391", 0, 1800}}});
        store({40, may, {{"610", 1000, 0}, {"391", 180, 0}, {"120", 0, 1180}}});
        store({40, may, {{"621", 4000, 0}, {"153", 0, 4000}}});
        store({20, may, {{"100", 5000, 0}, {"120", 0, 5000}}});
        store({30, may, {{"102", 3000, 0}, {"100", 0, 3000}}});
        store({30, may, {{"632", 700, 0}, {"100", 0, 700}}});
        store({40, may, {{"102", 50, 0}, {"642", 0, 50}}});
        store({40, may, {{"660", 40, 0}, {"102", 0, 40}}});
        store({40, may, {{"150", 600, 0}, {"320", 0, 600}}});
        store({40, may, {{"710", 450, 0}, {"150", 0, 450}}});
        store({40, may, {{"720", 300, 0}, {"335", 0, 255}, {"360", 0, 45}}});
    }

    // The year's balance (debit less credit) of every main account, as the trial balance gives it.
    static std::map<QString, double> trialBalances() {
        TrialBalanceFilter filter;
        filter.company = company();
        filter.year = 2026;
        std::map<QString, double> found;
        // The main account comes as a number and is turned into text, 100 into "100", to match the
        // codes read from the statement lines. The subtraction is done in Money so that no binary
        // remainder gets into the balance.
        for (const TrialBalanceRow& row : trialBalance(zitra::testing::testDatabase(), filter))
            found[QString::number(qlonglong(row.mainAccount))] =
                (zitra::money::Money::fromDouble(row.debit) - zitra::money::Money::fromDouble(row.credit))
                    .toDouble();
        return found;
    }

    // The whole year, from the opening on.
    static std::vector<QVariantMap> listed(const StatementDeclaration& statement) {
        StatementPeriod p;
        p.company = company();
        p.year = 2026;
        // Months 0 and 13 lie outside the calendar on both sides, so the range takes in all twelve
        // months and the opening voucher as well.
        p.startMonth = 0;
        p.endMonth = 13;
        p.comparisonYear = 2026;
        const auto lines = statementLines(zitra::testing::testDatabase(), statement, p);
        // A failed listing is reported without ending the test, and an empty list is returned in
        // its place, so the optional is not read when it holds nothing. The later look-ups by
        // caption then fail as well.
        EXPECT_TRUE(lines);
        return lines ? *lines : std::vector<QVariantMap>{};
    }

    // A missing column or a null value reads as 0 here, so a check for an empty cell must use
    // isNull on the value itself.
    static double amount(const QVariantMap& line, const char* column) {
        return line.value(s(column)).toDouble();
    }
    // Returns a reference into `lines`, so the vector must outlive the result. When no caption
    // matches exactly, the failure is recorded and a static empty map is returned, whose amounts
    // all read as 0.
    static const QVariantMap& lineCaptioned(const std::vector<QVariantMap>& lines, const char* caption) {
        static const QVariantMap none;
        for (const QVariantMap& line : lines)
            if (line.value(s("ACIKLAMA")).toString() == s(caption))
                return line;
        ADD_FAILURE() << "no line " << caption;
        return none;
    }
    // Lines without an account have an empty code or 0 in B_MUH_KODU; both become an empty text,
    // which the caller skips.
    static QString accountOf(const QVariantMap& line) {
        const QString code = line.value(s("B_MUH_KODU")).toString().trimmed();
        return code == QLatin1String("0") ? QString() : code;
    }

    // Every account of the trial balance whose first digit is among `classes` feeds exactly one line, with
    // its balance; the lines of accounts without movement stay empty.
    static void expectAccountLines(const std::vector<QVariantMap>& lines, const char* classes,
                                   const char* column) {
        // Works in two directions. The first loop checks all lines that name an account, whatever
        // its class, against the trial balance. The second finds accounts that no line or more
        // than one line took up, and only there does `classes` limit the check. With "6", account
        // 600 must appear exactly once, while 100 may be absent.
        const std::map<QString, double> balances = trialBalances();
        QHash<QString, int> fed;
        for (const QVariantMap& line : lines) {
            const QString code = accountOf(line);
            if (code.isEmpty())
                continue;
            ++fed[code];
            const auto found = balances.find(code);
            if (found == balances.end()) {
                // An account without movement must leave the cell null; a written 0 would fail
                // here, though it would read the same through amount().
                EXPECT_TRUE(line.value(s(column)).isNull()) << code.toStdString();
            } else {
                EXPECT_DOUBLE_EQ(amount(line, column), found->second) << code.toStdString();
            }
        }
        for (const auto& [code, balance] : balances) {
            if (QString::fromLatin1(classes).contains(code.front())) {
                EXPECT_EQ(fed.value(code), 1) << code.toStdString();
            }
        }
    }
    // Credit balances count as negative, so "12" gives 36980 after aMonth and "345" gives -33420.
    static double sumOfClasses(const char* classes) {
        zitra::money::Money sum;
        for (const auto& [code, balance] : trialBalances())
            if (QString::fromLatin1(classes).contains(code.front()))
                sum += zitra::money::Money::fromDouble(balance);
        return sum.toDouble();
    }
};

TEST(DeliveredStatementTemplates, aFreshDatabaseHoldsTheStatutoryLinesAndKeepsACompanysOwn) {
    auto& db = zitra::testing::testDatabase();
    const auto count = [&db](const char* table) {
        return db.scalar(s("SELECT COUNT(*) FROM `%1`").arg(s(table))).toInt();
    };
    // Tables with 0 lines are listed too, so that lines turning up in them would be noticed.
    const struct {
        const char* table;
        int lines;
    } delivered[] = {{"bilancotablosu", 233},
                     {"bilancotablosuaktifler", 16},
                     {"bilancotablosupasifler", 22},
                     {"satis_maliyet_tablosu", 28},
                     {"satis_maliyet_tablosugruplar", 7},
                     {"kar_zarar_tablosu", 54},
                     {"karzarartablosugruplar", 10},
                     {"kdv_beyanamesi_tablosu", 11},
                     {"kdv_beyanamesi_tablosugruplar", 2},
                     {"biloncoraporbasligi", 1},
                     {"nakit_akis_tablosu", 0},
                     {"kar_dagitim_tablosu", 0},
                     {"muhatasar_beyanamesi_tablosu", 0},
                     {"gecici_vergi_beyanamesi_tablosu", 0}};
    // Counted before the test applies the schema itself, so these are the lines the test database
    // already holds.
    for (const auto& d : delivered) EXPECT_EQ(count(d.table), d.lines) << d.table;
    // The income statement carries every group code its result lines read back.
    EXPECT_EQ(
        db.scalar(s("SELECT GROUP_CONCAT(ANAKODU ORDER BY ANAKODU) FROM karzarartablosugruplar")).toString(),
        "01,02,04,05,06,07,08,09,10,11");

    // Delivered again: nothing doubles. A company's own balance sheet stays as it is, and no standard group
    // is put beside it; an emptied VAT return comes back whole.
    zitra::schema::applySchema(db);
    // A second delivery must leave every count as it was, so the step can run again on a database
    // in use.
    for (const auto& d : delivered) EXPECT_EQ(count(d.table), d.lines) << d.table;
    // Prepares two cases for one run of the step: a balance sheet that will hold a line of the
    // company's own, and a VAT return that is empty altogether.
    zitra::testing::clearTables({"bilancotablosu", "bilancotablosuaktifler", "bilancotablosupasifler",
                                 "kdv_beyanamesi_tablosu", "kdv_beyanamesi_tablosugruplar"});
    db.exec(
        s("INSERT INTO bilancotablosu (SIRAKODU, ISARET, AYRAC_KODU, ACIKLAMA, B_MUH_KODU) VALUES (1, 8, 1, "
          "'KENDİ KASAMIZ', 100)"));
    zitra::schema::applySchema(db);
    EXPECT_EQ(db.scalar(s("SELECT GROUP_CONCAT(ACIKLAMA) FROM bilancotablosu")).toString(),
              s("KENDİ KASAMIZ"));
    // The two group tables are empty as well, yet they stay so: what decides is that the sheet
    // itself has a line. Standard groups beside a company's own lines would not belong to them.
    EXPECT_EQ(count("bilancotablosuaktifler"), 0);
    EXPECT_EQ(count("bilancotablosupasifler"), 0);
    EXPECT_EQ(count("kdv_beyanamesi_tablosu"), 11);
    EXPECT_EQ(count("kdv_beyanamesi_tablosugruplar"), 2);
    // Only the sheet needs clearing, since its group tables are still empty. The step then
    // delivers all three again, which leaves the templates whole for the tests that follow in the
    // same database.
    zitra::testing::clearTables({"bilancotablosu"});
    zitra::schema::applySchema(db);
    for (const auto& d : delivered) EXPECT_EQ(count(d.table), d.lines) << d.table;
}

TEST(DeliveredStatementTemplates, theBalanceSheetListsEveryAssetAndLiabilityAsTheTrialBalanceHasIt) {
    DeliveredStatements desk;
    desk.aMonth();
    const std::vector<QVariantMap> lines = DeliveredStatements::listed(balanceSheetStatement());
    // Classes 1 to 5 must be complete. Income and cost accounts are left out, as the balance sheet
    // has no need to list them.
    DeliveredStatements::expectAccountLines(lines, "12345", "CAR_DONEM1");
    const double assets = DeliveredStatements::sumOfClasses("12");
    const double liabilities = DeliveredStatements::sumOfClasses("345");
    // The sum written out: 11300 + 3010 + 5620 + 150 + 1000 + 900 + 15000 for accounts 100, 102,
    // 120, 150, 153, 191 and 255. Pinning the figure keeps the comparison below from passing with
    // two equally wrong sums.
    EXPECT_DOUBLE_EQ(assets, 36980);
    for (const char* column : {"CAR_DONEM1", "CAR_DONEM2", "CAR_DONEM3"}) {
        EXPECT_DOUBLE_EQ(DeliveredStatements::amount(
                             DeliveredStatements::lineCaptioned(lines, "AKTİF (VARLIKLAR) TOPLAMI"), column),
                         assets)
            << column;
        EXPECT_DOUBLE_EQ(DeliveredStatements::amount(
                             DeliveredStatements::lineCaptioned(lines, "PASİF (KAYNAKLAR) TOPLAMI"), column),
                         liabilities)
            << column;
    }
    // The heading of a group and of a main group carry their accounts' sums; the opening shows apart.
    const QVariantMap& cash = DeliveredStatements::lineCaptioned(lines, "A. Hazır Değerler");
    // The group adds accounts 100 and 102; the latter ends at 3000 + 50 - 40 = 3010. The opening's
    // 10000 is part of the 11300 and is shown again on its own in GECMIS_2.
    EXPECT_DOUBLE_EQ(DeliveredStatements::amount(cash, "CAR_DONEM2"), 11300 + 3010);
    EXPECT_DOUBLE_EQ(DeliveredStatements::amount(cash, "GECMIS_2"), 10000);
    EXPECT_DOUBLE_EQ(DeliveredStatements::amount(DeliveredStatements::lineCaptioned(lines, "V. ÖZKAYNAKLAR"),
                                                 "CAR_DONEM3"),
                     -25000);
    // Before the period is closed the income accounts hold the difference: the books balance.
    EXPECT_DOUBLE_EQ(assets + liabilities + DeliveredStatements::sumOfClasses("67"), 0);
}

// The results build on one another, so an account missing from an early group would carry through
// to the later ones.
TEST(DeliveredStatementTemplates, theIncomeStatementRunsItsResultsOverEveryIncomeAndExpenseAccount) {
    DeliveredStatements desk;
    desk.aMonth();
    const std::vector<QVariantMap> lines = DeliveredStatements::listed(*profitAndLossForm().statement);
    DeliveredStatements::expectAccountLines(lines, "6", "CAR_DONEM1");
    const auto result = [&lines](const char* caption) {
        return DeliveredStatements::amount(DeliveredStatements::lineCaptioned(lines, caption), "CAR_DONEM3");
    };
    // Revenue and profit come out negative, as debit less credit.
    EXPECT_DOUBLE_EQ(result("C. NET SATIŞLAR"), -9000);
    // The cost of 4000 on account 621 is added to the net sales. The next result adds the expense
    // of 700 on 632, giving -4300.
    EXPECT_DOUBLE_EQ(result("BRÜT SATIŞ KÂRI VEYA ZARARI"), -5000);
    EXPECT_DOUBLE_EQ(result("FAALİYET KÂRI VEYA ZARARI"), -4300);
    // Interest received on 642 and paid on 660 goes in here: -4300 - 50 + 40 = -4310. Nothing
    // comes after it in this month, so the net result below is the same figure, taken from the
    // trial balance.
    EXPECT_DOUBLE_EQ(result("OLAĞAN KÂR VEYA ZARAR"), -4310);
    EXPECT_DOUBLE_EQ(result("DÖNEM NET KÂRI VEYA ZARARI"), DeliveredStatements::sumOfClasses("6"));
    EXPECT_DOUBLE_EQ(result("A. BRÜT SATIŞLAR"), -10000);
}

TEST(DeliveredStatementTemplates, theCostOfSalesAndTheVatReturnAddUpTheirAccounts) {
    DeliveredStatements desk;
    desk.aMonth();
    const std::vector<QVariantMap> cost = DeliveredStatements::listed(costOfSalesStatement());
    // Account 621 also has a line in this statement, and its balance is checked with the others,
    // but only class 7 has to be complete.
    DeliveredStatements::expectAccountLines(cost, "7", "CAR_DONEM1");
    const auto group = [&cost](const char* caption) {
        return DeliveredStatements::amount(DeliveredStatements::lineCaptioned(cost, caption), "CAR_DONEM2");
    };
    // 450 of material on 710 and 300 of wages on 720. The next line repeats 750 because no voucher
    // moves stock of finished or half-finished goods.
    EXPECT_DOUBLE_EQ(group("DÖNEM ÜRETİM MALİYETİ (A+B+C)"), 750);
    EXPECT_DOUBLE_EQ(group("ÜRETİLEN MAMUL MALİYETİ (A+B+C+D)"), 750);
    EXPECT_DOUBLE_EQ(group("SATILAN TİCARİ MALLAR VE DİĞER SATIŞLARIN MALİYETİ (F+G)"), 4000);
    // Read with at(), which throws for an account missing from the trial balance, where a default
    // of 0 would hide the gap.
    const std::map<QString, double> balances = DeliveredStatements::trialBalances();
    EXPECT_DOUBLE_EQ(group("SATIŞLARIN MALİYETİ (A+B+C+D+E+F+G)"),
                     balances.at("710") + balances.at("720") + balances.at("621"));

    const std::vector<QVariantMap> vat = DeliveredStatements::listed(*vatReturnForm().statement);
    // With no classes given, no account has to appear, but a line that names one must still carry
    // that account's balance.
    DeliveredStatements::expectAccountLines(vat, "", "CAR_DONEM1");
    // 391 stands at -1800 + 180 = -1620 and 191 at 900, so the line shows -720, on the payable
    // side by its caption.
    EXPECT_DOUBLE_EQ(
        DeliveredStatements::amount(
            DeliveredStatements::lineCaptioned(vat, "ÖDENECEK KDV (-) / SONRAKİ DÖNEME DEVREDEN KDV (+)"),
            "CAR_DONEM1"),
        balances.at("391") + balances.at("191"));
    // The tax base is sales less returns, -10000 + 1000 = -9000, with the same sign as net sales
    // in the income statement.
    EXPECT_DOUBLE_EQ(
        DeliveredStatements::amount(DeliveredStatements::lineCaptioned(vat, "MATRAH"), "CAR_DONEM2"),
        balances.at("600") + balances.at("610"));
}

}  // namespace
