// The summary voucher list, listed as a user would.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>

#include "accounting/voucher_reports.h"
#include "accounting_windows.h"
#include "ui/date_box.h"

using namespace zitra::accounting;
using namespace zitra::testing;
using zitra::report_form::ReportForm;
using zitra::text::s;

namespace {

// Each voucher debits account 100 and credits account 320 with the same amount, so it balances and
// its listed debit and credit totals are equal, as in "80,25" and "80,25" below.
struct VoucherReportsDesk : zitra::accounting::test::AccountingRun {
    VoucherReportsDesk() : AccountingRun({"100", "320"}, QDate(2026, 4, 30)) {}
    static void voucher(int kind, const QDate& date, double amount, double workplace) {
        store({kind, date, {{"100", amount, 0}, {"320", 0, amount}}, "TL", workplace});
    }
};

TEST(SummaryVoucherList, vouchersOfTheDatesKindsAndWorkplacesAreListedWithTheirPrintedKindAndTotals) {
    VoucherReportsDesk r;
    r.voucher(40, QDate(2026, 4, 2), 150, 1);
    r.voucher(10, QDate(2026, 4, 1), 80.25, 2);
    r.voucher(40, QDate(2026, 3, 31), 5, 1);  // before the dates, first in the year's journal
    ReportForm* window = r.report(kSummaryVoucherListClass);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), s("Özet Fiş Listesi "));
    widget<zitra::ui::DateBox>(window, "fromDate")->setDate(QDate(2026, 4, 1));
    click(window, "Listele");
    // The opening voucher of 1 April was stored after the one of 2 April but is expected in the
    // first row, so the listing must not simply follow the order of storing.
    const QList<QStringList> rows = shownRows(window->grid());
    // An ASSERT, because the next checks index rows[0] and rows[1] and must not run on a shorter
    // list.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].mid(0, 7),
              (QStringList{"1", "2", "01.04.2026", s("AÇILIŞ FİŞİ"), "0", "80,25", "80,25"}));
    EXPECT_EQ(rows[1].value(3), s("MAHSUP FİŞİ"));
    EXPECT_EQ(rows[1].value(5), s("150,00"));
    EXPECT_EQ(window->summary().value(s("ISYERI")).toString(), QString());

    click(widget<QCheckBox>(window, "fisTuru0"));  // the opening vouchers left out
    replaceText(widget<QLineEdit>(window, "isyeriFrom"), s("1"));
    replaceText(widget<QLineEdit>(window, "isyeriTo"), s("1"));
    click(window, "Listele");
    EXPECT_EQ(shownColumn(window->grid(), 3), QStringList{s("MAHSUP FİŞİ")});
    // A single workplace without a name on file heads the listing as all of them.
    EXPECT_EQ(window->summary().value(s("ISYERI")).toString(), s("TÜMÜ"));

    // The opening kind is still unticked from the step before, and workplace 2 has no other
    // voucher, so nothing matches.
    replaceText(widget<QLineEdit>(window, "isyeriFrom"), s("2"));
    replaceText(widget<QLineEdit>(window, "isyeriTo"), s("2"));
    // Messages recorded by the earlier steps are dropped so that the count of one below belongs to
    // this listing alone.
    r.run.prompter.clearRecorded();
    click(window, "Listele");
    EXPECT_EQ(shownRowCount(window->grid()), 0);
    ASSERT_EQ(r.run.prompter.messages().size(), 1);
    EXPECT_EQ(r.run.prompter.messages().front().text, s("Listelenecek Bilgi Yok"));
}

}  // namespace
