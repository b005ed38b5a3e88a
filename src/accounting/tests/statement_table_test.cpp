// The statements computed from their template tables, and the balance sheet listed as a user would.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include "accounting/statement_reports.h"
#include "accounting/statement_table.h"
#include "accounting_windows.h"
#include "statement_desk.h"
#include "testing/program_home.h"

using namespace zitra::accounting;
using namespace zitra::testing;
using zitra::report_form::ReportForm;
using zitra::text::s;

namespace {

using Line = zitra::accounting::test::TemplateLine;

// Computes the balance sheet and the cost of sales from rows written into their template and group
// tables, then lists and prints the balance sheet through its window. Each test starts a desk,
// which empties the template, group and title tables; the test then fills those it needs, stores
// vouchers and compares lines flattened to text. That text holds the description, three comparison
// amounts (account, group, main group), the same three for the current period, and the line's
// mark. The tables must be filled before a listing or a window reads them.
struct StatementTableDesk : zitra::accounting::test::AccountingRun {
    StatementTableDesk() : AccountingRun({"100", "102", "320", "620", "621"}, QDate(2026, 12, 20)) {
        clearTables({"bilancotablosu", "bilancotablosuaktifler", "bilancotablosupasifler",
                     "satis_maliyet_tablosu", "satis_maliyet_tablosugruplar", "biloncoraporbasligi"});
    }
    static void lines(const char* table, std::initializer_list<Line> lines) {
        zitra::accounting::test::addTemplateLines(s(table), lines);
    }
    static void group(const char* table, const char* main, const char* group) {
        zitra::accounting::test::addGroup(s(table), main, group);
    }
    // The balance sheet of the sample chart: an asset main group "1" with its group "10" (cash, banks), the
    // asset total, a liability line and the liability total.
    static void balanceSheet() {
        // A line gives its mark, section, text, own code, the main group and group it adds to, and
        // its account. A heading's own code decides its column: "1" is a main group and fills the
        // third amount, "10" a group and fills the second. No heading carries 3 or 32, so the
        // liability total has 0 in its group columns.
        lines("bilancotablosu", {{1, 1, "DÖNEN VARLIKLAR", "1", "", "", ""},
                                 {1, 1, "HAZIR DEĞERLER", "10", "", "", ""},
                                 {8, 1, "KASA", "", "1", "10", "100"},
                                 {8, 1, "BANKALAR", "", "1", "10", "102"},
                                 {2, 0, "AKTİF TOPLAMI", "", "", "", ""},
                                 {8, 2, "SATICILAR", "", "3", "32", "320"},
                                 {3, 0, "PASİF TOPLAMI", "", "", "", ""}});
        group("bilancotablosuaktifler", "1", "10");
        group("bilancotablosupasifler", "3", "32");
    }
    static StatementPeriod period(int start, int end) {
        return zitra::accounting::test::statementPeriod(company(), start, end);
    }
    static QStringList shown(const std::vector<QVariantMap>& lines) {
        return zitra::accounting::test::shownStatement(lines);
    }
};

TEST(StatementTable, theBalanceSheetFillsAccountsGroupsAndTotalsFromTheOpeningOn) {
    StatementTableDesk r;
    r.balanceSheet();
    // Kind 10 is the opening. With start month 0 its 50 is the comparison amount and also part of
    // the current one: 50 + 100 + 7 = 157. Amounts are debit less credit, so 320 shows -50 and
    // -157.
    r.store({10, QDate(2026, 1, 1), {{"100", 50, 0}, {"320", 0, 50}}});
    r.store({40, QDate(2026, 3, 1), {{"100", 100, 0}, {"320", 0, 100}}});
    r.store({40, QDate(2026, 3, 2), {{"100", 7, 0}, {"320", 0, 7}}, "USD"});  // both currencies count
    const auto lines = statementLines(testDatabase(), balanceSheetStatement(), r.period(0, 12));
    ASSERT_TRUE(lines);
    EXPECT_EQ(r.shown(*lines), (QStringList{
                                   s("DÖNEN VARLIKLAR|||50|||157|1"),
                                   s("HAZIR DEĞERLER||50|||157||1"),
                                   s("KASA|50|||157|||7"),
                                   s("BANKALAR|||||||8"),
                                   s("AKTİF TOPLAMI|50|50|50|157|157|157|2"),
                                   s("SATICILAR|-50|||-157|||7"),
                                   s("PASİF TOPLAMI|-50|0|0|-157|0|0|3"),
                               }));

    // From March on, the first column is the comparison year's; the opening stays out.
    StatementPeriod march = r.period(3, 13);
    march.comparisonYear = 2025;
    march.divisor = 1000;
    march.movedOnly = true;
    const auto fromMarch = statementLines(testDatabase(), balanceSheetStatement(), march);
    ASSERT_TRUE(fromMarch);
    // With BANKALAR dropped, the asset total follows KASA directly at index 3. The amount is (100
    // + 7) / 1000 = 0.107, not rounded. Nothing is stored for 2025, so KASA is blank there while
    // the total reads 0.
    EXPECT_EQ(r.shown(*fromMarch).mid(2, 2),
              (QStringList{s("KASA||||0.107|||7"), s("AKTİF TOPLAMI|0|0|0|0.107|0.107|0.107|2")}));
    EXPECT_EQ(fromMarch->size(), 6u);  // the banks, without movement, left out

    // Month 0 alone gives no statement, although an opening voucher is stored.
    EXPECT_FALSE(statementLines(testDatabase(), balanceSheetStatement(), r.period(0, 0)));
}

TEST(StatementTable, theCostOfSalesFormulaLinesAddTheSectionsTheyName) {
    StatementTableDesk r;
    // Account lines carry mark 0 here instead of 8 and still come out as 7 once moved. The last
    // two lines have neither code nor account and take their amounts from the groups: 30 + 12 = 42
    // for "A + B" and 30 for "= A".
    r.lines("satis_maliyet_tablosu", {{1, 1, "A", "A1", "", "", ""},
                                      {0, 1, "MAL", "", "A", "A1", "620"},
                                      {1, 3, "B", "B1", "", "", ""},
                                      {0, 3, "HİZMET", "", "B", "B1", "621"},
                                      {0, 8, "A + B", "", "", "", ""},
                                      {0, 2, "= A", "", "", "", ""}});
    r.group("satis_maliyet_tablosugruplar", "A", "A1");
    r.group("satis_maliyet_tablosugruplar", "B", "B1");
    r.store({40, QDate(2026, 3, 1), {{"620", 30, 0}, {"621", 12, 0}, {"100", 0, 42}}});
    const auto lines = statementLines(testDatabase(), costOfSalesStatement(), r.period(3, 3));
    ASSERT_TRUE(lines);
    const QStringList shown = r.shown(*lines);
    EXPECT_EQ(shown.value(0), s("A||30|||30||1"));
    EXPECT_EQ(shown.value(1), s("MAL|30|||30|||7"));  // the comparison year is this one
    EXPECT_EQ(shown.value(4), s("A + B||42|||42||0"));
    EXPECT_EQ(shown.value(5), s("= A||30|||30||0"));
}

TEST(StatementWindow, theBalanceSheetListsItsLinesAndSaysWhenNoLineFallsInTheMonths) {
    StatementTableDesk r;
    r.balanceSheet();
    testDatabase().exec(s("INSERT INTO biloncoraporbasligi (raporbasligi) VALUES ('BİLANÇO 2026')"));
    r.store({40, QDate(2026, 3, 1), {{"100", 100, 0}, {"320", 0, 100}}});
    ReportForm* window = r.report(kBalanceSheetClass);
    ASSERT_NE(window, nullptr);
    // The window opens on the opening to December, so the March voucher is listed without touching
    // the month boxes.
    EXPECT_EQ(widget<QComboBox>(window, "basAy")->currentText(), s("AÇILIŞ"));
    EXPECT_EQ(widget<QComboBox>(window, "bitAy")->currentText(), s("ARALIK"));
    click(window, "Listele");
    EXPECT_EQ(shownColumn(window->grid(), 0).value(2), s("KASA"));
    EXPECT_EQ(shownText(window->grid(), 2, 4), s("100,00"));
    EXPECT_EQ(window->summary().value(s("RAPORBASLIGI")).toString(), s("BİLANÇO 2026"));
    EXPECT_EQ(window->summary().value(s("BITISAY")).toString(), s("Aralık"));
    click(widget<QRadioButton>(window, "RadioGroup21"));
    click(window, "Listele");
    EXPECT_EQ(shownRowCount(window->grid()), 6);

    // Entry 0 is "AÇILIŞ", so index 2 is February and the March voucher falls outside the range.
    widget<QComboBox>(window, "bitAy")->setCurrentIndex(2);  // "ŞUBAT"
    // Reads off earlier messages, so that the next check sees only what this listing says.
    r.messages();
    click(window, "Listele");
    EXPECT_EQ(r.messages(), QStringList{s("Listelenecek Bilgi Yok")});
    // A listing that finds nothing also clears the six lines of the one before.
    EXPECT_EQ(shownRowCount(window->grid()), 0);
}

TEST(StatementWindow, theBalanceSheetPrintsItsHeadingsBeforeAnyListing) {
    StatementTableDesk r;
    // Points the program home at the source tree's templates for the print alone. It is restored
    // before the first check, because a failing ASSERT leaves the test at once and would otherwise
    // pass the changed setting on to later tests.
    qputenv("ZITRA_HOME", QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath(s("share")).toUtf8());
    ReportForm* window = r.report(kBalanceSheetClass);
    click(window, "Yazdir");
    zitra::testing::restoreProgramHome();
    EXPECT_EQ(r.messages(), QStringList());
    ASSERT_NE(window->preview(), nullptr);
    window->preview()->close();
}

}  // namespace
