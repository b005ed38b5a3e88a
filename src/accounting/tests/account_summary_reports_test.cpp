// The account list and the account summary, listed as a user would.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "accounting/account_summary_reports.h"
#include "accounting_windows.h"

using namespace zitra::accounting;
using namespace zitra::testing;
using zitra::report_form::ReportForm;
using zitra::text::s;

namespace {

// The codes are handed over out of order, with 102 after 320, so a sorted listing has to come from
// the report and not from the order of insertion. The fixed day in April decides which month the
// summary window opens on.
struct Desk : zitra::accounting::test::AccountingRun {
    Desk() : AccountingRun({"099", "100", "100.01", "320", "102"}, QDate(2026, 4, 20)) {}
    // Posts one debit line and one credit line of the same amount, so every voucher made here
    // balances.
    static void voucher(const QDate& date, const char* debitAccount, const char* creditAccount, double amount,
                        const char* currency = "TL") {
        store({40, date, {{debitAccount, amount, 0}, {creditAccount, 0, amount}}, currency});
    }
    ReportForm* open(const char* className) { return report(className); }
};

TEST(AccountListReport, emptyBoundsListEveryCodeFromOneHundredUpInCodeOrder) {
    Desk r;
    ReportForm* window = r.open(kAccountListReportClass);
    ASSERT_NE(window, nullptr);
    click(window, "Listele");
    // 099 is in the chart but sorts below the lower bound of 100 that the window puts in for an
    // empty field, so four of the five codes remain.
    EXPECT_EQ(shownColumn(window->grid(), 0), (QStringList{"100", "100.01", "102", "320"}));
    EXPECT_EQ(widget<QLineEdit>(window, "kodFrom")->text(), s("100"));
    // The empty upper bound is filled with 24 times ş (U+015F), a text that sorts after the digit
    // codes and so leaves the range open at the top.
    EXPECT_EQ(widget<QLineEdit>(window, "kodTo")->text(), QString(24, QChar(0x015F)));
    // No code lies from "4" up, since the highest one is 320, so the same window now has nothing
    // to list.
    replaceText(widget<QLineEdit>(window, "kodFrom"), s("4"));
    click(window, "Listele");
    EXPECT_EQ(r.run.prompter.messages().back().text, s("Listelenecek Bilgi Bulunamadı"));
    // The refusal of the empty listing must be dropped first, or the count of one below would
    // include it.
    r.run.prompter.clearRecorded();
    click(window, "Excel");
    ASSERT_EQ(r.run.prompter.messages().size(), 1);
    EXPECT_EQ(r.run.prompter.messages().front().text, s("Aktarılacak Bilgi Yok"));
}

TEST(AccountSummary, eachMainAccountAndCurrencyShowsItsMonthsAndATotalsRow) {
    Desk r;
    r.voucher(QDate(2026, 3, 5), "100.01", "320", 100);
    r.voucher(QDate(2026, 4, 5), "320", "100", 60);
    // The dollar vouchers use accounts that also move in TL, which shows whether the two
    // currencies are kept apart: 320 is credited 7 and then 2, giving one USD row of 9,00.
    r.voucher(QDate(2026, 4, 6), "102", "320", 7, "USD");
    r.voucher(QDate(2026, 4, 7), "100", "320", 2, "USD");
    ReportForm* window = r.open(kAccountSummaryClass);
    auto* month = widget<QComboBox>(window, "ay");
    EXPECT_EQ(month->count(), 13);
    // Index 3, April, is preselected from the run's day. The thirteenth entry, at index 12, stands
    // for all months.
    EXPECT_EQ(month->currentText(), s("NİSAN"));
    month->setCurrentIndex(12);  // "HEPSİ"
    EXPECT_EQ(month->currentText(), s("HEPSİ"));
    click(window, "Listele");
    QStringList shown;
    for (const QStringList& row : shownRows(window->grid()))
        shown << (QStringList{row[0], row[1], row[2].trimmed(), row[3], row[4], row[5], row[6], row[11]})
                     .join(s("|"));
    // The 100 posted to 100.01 in March appears under main account 100. Its TL total is 100 debit
    // less 60 credit, so 40,00 (B), while 320 has 60 less 100 and shows 40,00 (A): the amount is
    // unsigned and the letter gives the side.
    EXPECT_EQ(shown, (QStringList{
                         s("MART/2026|100|HESAP 100|100,00|0,00|100,00|(B)|TL"),
                         s("NİSAN/2026|100|HESAP 100|0,00|60,00|60,00|(A)|TL"),
                         s("||TOPLAMLAR|100,00|60,00|40,00|(B)|"),
                         s("NİSAN/2026|100|HESAP 100|2,00|0,00|2,00|(B)|USD"),
                         s("||TOPLAMLAR|2,00|0,00|2,00|(B)|"),
                         s("NİSAN/2026|102|HESAP 102|7,00|0,00|7,00|(B)|USD"),
                         s("||TOPLAMLAR|7,00|0,00|7,00|(B)|"),
                         s("MART/2026|320|HESAP 320|0,00|100,00|100,00|(A)|TL"),
                         s("NİSAN/2026|320|HESAP 320|60,00|0,00|60,00|(B)|TL"),
                         s("||TOPLAMLAR|60,00|100,00|40,00|(A)|"),
                         s("NİSAN/2026|320|HESAP 320|0,00|9,00|9,00|(A)|USD"),
                         s("||TOPLAMLAR|0,00|9,00|9,00|(A)|"),
                     }));
    EXPECT_EQ(window->summary().value(s("AY")).toString(), QString());

    month->setCurrentIndex(2);  // "MART"
    replaceText(widget<QLineEdit>(window, "hesapFrom"), s("100"));
    replaceText(widget<QLineEdit>(window, "hesapTo"), s("100"));
    click(window, "Listele");
    // March's only movement under 100 was posted to 100.01, so bounds of 100 to 100 must take in
    // the sub-account to give this one month row. The totals row has no month.
    EXPECT_EQ(shownColumn(window->grid(), 0), (QStringList{s("MART/2026"), QString()}));
    EXPECT_EQ(window->summary().value(s("AY")).toString(), s("MART"));
    EXPECT_EQ(window->summary().value(s("BHESAPKODU")).toString(), s("100"));
}

}  // namespace
