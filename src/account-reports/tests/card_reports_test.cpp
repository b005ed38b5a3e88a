// The risk list, the debit and credit note reports and the accounts without payment, through their windows.
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include "account-reports/card_reports.h"
#include "account_reports_fixture.h"
#include "report/preview_window.h"
#include "report_form/report_form.h"

namespace zitra::account_reports::test {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownRows;
using zitra::testing::widget;

// Extends the shared fixture with a writer for note detail lines and a search for the print
// preview, which is a window of its own and so is not looked up through the report form.
class CardReportsTest : public AccountReportsTest {
  protected:
    // Writes one detail line for account 7 into the given table. The columns in more are laid over
    // the defaults by key, so {"FISTAR", tomorrow} replaces today's date and {"HESAPTURU",
    // QVariant()} sends an explicit null. SIRA stays 1, so lines of one table are told apart by
    // fisno.
    void noteLine(const char* table, double fisno, double amount, const QString& currency, double foreign,
                  const QVariantMap& more = {}) {
        QVariantMap values{
            {"SIRKOD", company()},   {"FISTUR", 25},         {"FISNO", fisno},   {"SIRA", 1},
            {"FISTAR", kToday},      {"FIRKOD", 7},          {"FIRADI", "YEDİ"}, {"TUTAR", amount},
            {"DOVIZTURU", currency}, {"DOVIZTUTAR", foreign}};
        for (auto it = more.begin(); it != more.end(); ++it) values.insert(it.key(), it.value());
        insert(table, values);
    }
    // Returns the first preview among the application's top-level windows, or null when there is
    // none, so the result doubles as the check that printing opened one.
    report::ReportPreview* preview() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<report::ReportPreview*>(top))
                return found;
        return nullptr;
    }
};

// The open balance is the ledger's, not the card's stored one; the papers are the card's.
TEST_F(CardReportsTest, theRiskListTakesTheOpenBalanceFromTheLedgerAndThePapersFromTheCard) {
    // Expected figures: account 1 owes 800 on the ledger less 300 of papers receivable, leaving
    // 500 on side B although its card balance is 0. Account 2 has 500 credit plus 200 of papers,
    // making 700 on side A, and the 900 on its card plays no part. Account 3 has 50 against 50 and
    // drops out despite the 50 on its card.
    account(1, "BİR", {{"BAKIYE", 0}, {"SENETALACAK", 300}});
    account(2, "İKİ", {{"BAKIYE", 900}, {"CEKNBORC", 200}});
    account(3, "ÜÇ", {{"BAKIYE", 50}});
    ledger(1, kToday, "20", 800, true);
    ledger(2, kToday, "24", 500, false);
    ledger(3, kToday, "20", 50, true);
    ledger(3, kToday, "22", 50, false);
    openReport(kRiskListClass);
    click(form, "Listele");
    const auto rows = shownRows(form->grid());
    ASSERT_EQ(rows.size(), 2) << "an account even on its ledger is not listed";
    EXPECT_EQ(rows[0], (QStringList{"1", "BİR", "0,00", "-300,00", "800,00", "500,00", "B"}));
    EXPECT_EQ(rows[1], (QStringList{"2", "İKİ", "200,00", "0,00", "500,00", "700,00", "A"}));
    // A side chosen lists at once; one that leaves nobody says nothing.
    click(widget<QRadioButton>(form, "KR2"));
    EXPECT_EQ(column(1), QStringList{"İKİ"});
    // Account 1 stands on side B, so narrowing the range to it leaves KR2 with no row to show.
    setRange("account", "1", "1");
    click(widget<QRadioButton>(form, "KR2"));
    EXPECT_EQ(shownRowCount(form->grid()), 0);
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join("|").toStdString();
    // Its layout is the program's own.
    click(widget<QRadioButton>(form, "KR0"));
    // The account range is still 1 to 1 here, so the print covers no other account.
    click(form, "Yazdir");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join("|").toStdString();
    EXPECT_TRUE(preview());
}

// Both note reports run through the same steps, and only the window class and the detail table
// differ.
TEST_F(CardReportsTest, theNoteReportsTotalTheLocalAmountExactlyAndEachCurrencyInTurn) {
    struct Case {
        const char* className;
        const char* table;
    };
    for (const Case& c : {Case{kDebitNoteReportClass, "borcdekontdetay"},
                          Case{kCreditNoteReportClass, "alacakdekontdetay"}}) {
        // Lines are numbered from 1 in each round, so the table has to be empty before they are
        // written and totalled.
        zitra::testing::clearTables({c.table});
        // The listed lines give 0.1 + 0.2 + 0.3 = 0.60 in TL, 1 + 3 = 4 in USD and 2 in EUR. The
        // fourth line is dated tomorrow; if it were let in, TL would show 5,60 and USD 9,00.
        noteLine(c.table, 1, 0.1, "USD", 1);
        noteLine(c.table, 2, 0.2, "EUR", 2);
        noteLine(c.table, 3, 0.3, "USD", 3, {{"HESAPTURU", QVariant()}});
        noteLine(c.table, 4, 5, "USD", 5, {{"FISTAR", kToday.addDays(1)}});
        openReport(c.className);
        click(form, "Listele");
        EXPECT_EQ(shownRowCount(form->grid()), 3)
            << c.table << ": a line without a type code is still listed";
        const auto totals = shownRows(form->totalsGrid());
        ASSERT_EQ(totals.size(), 3) << c.table;
        EXPECT_EQ(totals[0], (QStringList{"TL", "0,60"})) << c.table;
        // USD comes before EUR, following the order of the lines and not the alphabet.
        EXPECT_EQ(totals[1], (QStringList{"USD", "4,00"})) << c.table;
        EXPECT_EQ(totals[2], (QStringList{"EUR", "2,00"})) << c.table;
        // The window is removed before the next one is opened through the same form member.
        delete form.data();
    }
    openReport(kDebitNoteReportClass);
    // The debit table still holds its four lines from the first round. Printing goes by what the
    // window has listed, and this new window has listed nothing yet.
    click(form, "Yazdir");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Yazdırılacak Bilgi  Yok"});
}

// A payment counts for its account whatever group codes the receipt line copied; the list comes by
// representative, each row keeping the parity it was given.
TEST_F(CardReportsTest, accountsWithoutPaymentAreJudgedByTheirOwnPayments) {
    // Representative 1 is the one stored here. The name is longer than 20 characters and is
    // expected cut to 20; account 20 refers to representative 2, which has no row and shows as
    // "Tanımsız".
    insert("satici", {{"SIRKOD", company()}, {"KODU", 1}, {"ADI", "TEMSİLCİ ADI YİRMİ KARAKTERDEN UZUN"}});
    account(10, "ÖDEDİ", {{"FGRUP", 5}, {"SATICIKODU", 1}});
    account(20, "ÖDEMEDİ İKİ", {{"FGRUP", 5}, {"SATICIKODU", 2}});
    account(30, "ÖDEMEDİ BİR", {{"FGRUP", 5}, {"SATICIKODU", 1}});
    account(40, "BAŞKA GRUP", {{"FGRUP", 6}});
    // The payment belongs to account 10, whose card says group 5, but the line carries group 99.
    // Were payments filtered by the line's group, account 10 would turn up among the unpaid.
    insert("tahsilatdetay", {{"SIRKOD", company()},
                             {"FISTUR", 22},
                             {"FISNO", 1},
                             {"SIRA", 1},
                             {"FISTAR", kToday},
                             {"FIRKOD", 10},
                             {"FIRMAGRUPKODU", 99},
                             {"TUTAR", 10}});
    openReport(kWithoutPaymentClass);
    setRange("group", "5", "5");
    click(form, "Listele");
    const auto rows = shownRows(form->grid());
    ASSERT_EQ(rows.size(), 2);
    // Account 30 comes first because representative 1 precedes 2. The last column reads 1 then 0:
    // counted by account code, 20 is the first unpaid account (0) and 30 the second (1), and the
    // later sort leaves those values alone.
    EXPECT_EQ(rows[0], (QStringList{"30", "ÖDEMEDİ BİR", "1", "TEMSİLCİ ADI YİRMİ K", "", "", "", "1"}));
    EXPECT_EQ(rows[1], (QStringList{"20", "ÖDEMEDİ İKİ", "2", "Tanımsız", "", "", "", "0"}));
    EXPECT_EQ(widget<QLabel>(form, "footer_FIRKOD")->text(), "2");
    EXPECT_EQ(widget<QLineEdit>(form, "typeFrom")->text(), "0");
    // Two kinds of empty result follow. Account 10 exists and has paid, which gives an empty list
    // without a message; the range 50 to 60 holds no account at all, which gives the "not found"
    // message.
    setRange("account", "10", "10");
    click(form, "Listele");
    EXPECT_EQ(shownRowCount(form->grid()), 0);
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << "every account paid: nothing to say";
    setRange("account", "50", "60");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Belirtilen Kriterlere Uygun Kayıt Bulunamadı!"});
}

}  // namespace
}  // namespace zitra::account_reports::test
