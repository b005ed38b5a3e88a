// The statements' title fields: the title row shown as the window opens, typed over for one listing's
// headings, and the row itself never written.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "accounting/statement_reports.h"
#include "accounting_windows.h"

using namespace zitra::accounting;
using namespace zitra::testing;
using zitra::text::s;

namespace {

// Checks how the title fields of two statement windows relate to their stored row: the fields
// start from the row, a listing takes its headings from the fields as they stand at that moment,
// and typing does not change the row. The desk empties both title tables and stores just enough
// for the balance sheet to list, one heading, one account line and one voucher. A test inserts the
// title row before it opens the window that shows it.
struct TitleDesk : zitra::accounting::test::AccountingRun {
    TitleDesk() : AccountingRun({"100", "320"}, QDate(2026, 12, 20)) {
        clearTables({"bilancotablosu", "bilancotablosuaktifler", "bilancotablosupasifler",
                     "satis_maliyet_tablosu", "satis_maliyet_tablosugruplar", "biloncoraporbasligi",
                     "karzararaporbasligi"});
        testDatabase().exec(s(
            "INSERT INTO bilancotablosu (SIRAKODU, ISARET, AYRAC_KODU, ACIKLAMA, ANAKODU, ALTKODU, TALIKODU, "
            "B_MUH_KODU) VALUES (1, 1, 1, 'DÖNEN VARLIKLAR', '1', '', '', NULL), "
            "(2, 8, 1, 'KASA', '', '1', '10', '100')"));
        testDatabase().exec(s("INSERT INTO bilancotablosuaktifler (ANAKODU, TALIKODU) VALUES ('1', '10')"));
        // March lies within the months the window opens with, so "Listele" finds a movement
        // without the month boxes being set.
        store({40, QDate(2026, 3, 1), {{"100", 100, 0}, {"320", 0, 100}}});
    }
};

TEST(StatementTitles, theBalanceSheetShowsItsTitleRowAndListsWithTheTitlesAsTyped) {
    TitleDesk r;
    testDatabase().exec(
        s("INSERT INTO biloncoraporbasligi (raporbasligi, raporaltbasligi, aktifgurupbasligi, "
          "pasifgurupbasligi) VALUES ('BİLANÇO', 'ALT', 'AKTİF', 'PASİF')"));
    // Read once after the insert and used twice: against the fields as the window opens, and
    // against the row at the end. CONCAT_WS leaves out NULL parts, so all four columns are filled;
    // otherwise the text would have fewer parts than there are fields.
    const QString stored = testDatabase()
                               .scalar(s("SELECT CONCAT_WS('|', raporbasligi, raporaltbasligi, "
                                         "aktifgurupbasligi, pasifgurupbasligi) FROM "
                                         "biloncoraporbasligi"))
                               .toString();
    auto* window = r.report(kBalanceSheetClass);
    ASSERT_NE(window, nullptr);
    QStringList shown;
    for (const char* field : {"DBEdit1", "DBEdit2", "DBEdit3", "DBEdit4"})
        shown << widget<QLineEdit>(window, s(field))->text();
    EXPECT_EQ(shown.join(u'|'), stored);

    replaceText(widget<QLineEdit>(window, s("DBEdit1")), s("BİLANÇO 31.12.2026"));
    // One listing takes over the typed first title and the untouched fourth one alike.
    click(window, "Listele");
    EXPECT_EQ(window->summary().value(s("RAPORBASLIGI")).toString(), s("BİLANÇO 31.12.2026"));
    EXPECT_EQ(window->summary().value(s("PASIFGRUPBASLIGI")).toString(), s("PASİF"));
    // Typed after the listing, a title waits for the next listing.
    replaceText(widget<QLineEdit>(window, s("DBEdit2")), s("YENİ ALT"));
    EXPECT_EQ(window->summary().value(s("RAPORALTBASLIGI")).toString(), s("ALT"));
    EXPECT_EQ(testDatabase()
                  .scalar(s("SELECT CONCAT_WS('|', raporbasligi, raporaltbasligi, "
                            "aktifgurupbasligi, pasifgurupbasligi) FROM biloncoraporbasligi"))
                  .toString(),
              stored);
}

TEST(StatementTitles, theCostOfSalesStatementShowsItsTableHeadingAndAnEmptyTitleTableShowsNothing) {
    TitleDesk r;
    testDatabase().exec(
        s("INSERT INTO karzararaporbasligi (raporbasligi, raporaltbasligi, tablobasligi) "
          "VALUES ('MALİYET', 'ALT', 'TABLO')"));
    auto* costs = r.report(kCostOfSalesClass);
    ASSERT_NE(costs, nullptr);
    EXPECT_EQ(widget<QLineEdit>(costs, s("DBEdit3"))->text(), s("TABLO"));
    // This statement has three title columns and so three fields; findChild returns null for the
    // absent fourth.
    EXPECT_EQ(costs->findChild<QLineEdit*>(s("DBEdit4")), nullptr);

    auto* balance = r.report(kBalanceSheetClass);
    ASSERT_NE(balance, nullptr);
    // The title table was cleared and has no row, so the field opens blank; the other statement's
    // row is not shown in its place.
    EXPECT_TRUE(widget<QLineEdit>(balance, s("DBEdit1"))->text().isEmpty());
}

}  // namespace
