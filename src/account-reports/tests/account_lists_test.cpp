// The registered accounts, the transaction list and the balance list, driven through their windows.
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableView>

#include "account-reports/account_ranges.h"
#include "account-reports/balance_lists.h"
#include "account-reports/registered_accounts.h"
#include "account_reports_fixture.h"
#include "export/tests/xlsx_reader.h"
#include "format/display_mask.h"
#include "format/masks.h"
#include "report_form/report_form.h"
#include "shell/command_requests.h"

namespace zitra::account_reports::test {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownRows;
using zitra::testing::widget;

using AccountListsTest = AccountReportsTest;

// Empty boxes take 0 and 999999999 as the user then sees them; an account missing a region code is still
// an account of the company.
TEST_F(AccountListsTest, registeredAccountsFillTheEmptyBoxesAndListAccountsWithoutACode) {
    // The codes go in out of order, so the expected 5 before 7 shows that the list sorts them.
    // Account 9 belongs to another company and must stay out.
    account(7, "YEDİ", {{"YERLESIM", 3}});
    // A null region matches no SQL comparison, not even 0 to 999999999, so a plain range condition
    // on the column would lose this account.
    account(5, "BEŞ", {{"YERLESIM", QVariant()}});
    account(9, "DOKUZ", {{"SIRKOD", "ZZZ"}});
    openReport(kRegisteredAccountsClass);
    click(form, "Listele");
    EXPECT_EQ(column(0), (QStringList{"5", "7"}));
    EXPECT_EQ(column(1), (QStringList{"BEŞ", "YEDİ"}));
    EXPECT_EQ(widget<QLineEdit>(form, "regionFrom")->text(), "0");
    EXPECT_EQ(widget<QLineEdit>(form, "regionTo")->text(), "999999999");
    // Filling the empty boxes and listing must go through without a message.
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
}

// The type's name goes into the summary only when the two boxes hold the same text. "3" and "03"
// are the same number and list the same account, yet the second pair leaves the name empty.
TEST_F(AccountListsTest, registeredAccountsNameASingleCodeOnlyWhenBothBoxesReadAlike) {
    insert("hesapturu", {{"SIRKOD", company()}, {"KODU", 3}, {"ADI", "MÜŞTERİ"}});
    account(1, "ÜÇ", {{"HESAPTURU", 3}});
    account(2, "DÖRT", {{"HESAPTURU", 4}});
    openReport(kRegisteredAccountsClass);
    setRange("type", "3", "3");
    click(form, "Listele");
    EXPECT_EQ(column(1), QStringList{"ÜÇ"});
    EXPECT_EQ(form->summary().value("HESAPTURU").toString(), "MÜŞTERİ");
    setRange("type", "3", "03");
    click(form, "Listele");
    EXPECT_EQ(column(1), QStringList{"ÜÇ"});
    EXPECT_EQ(form->summary().value("HESAPTURU").toString(), "");
    // A range that runs backwards is not swapped. From 4 to 3 matches nothing, although accounts
    // of both types exist, and the user gets the message for an empty result.
    setRange("type", "4", "3");
    click(form, "Listele");
    EXPECT_EQ(shownRowCount(form->grid()), 0);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İstenilen Kayıtlar Bulunamadı !"});
}

// A refused bound must be caught before the grid is touched, so the row of the earlier listing has
// to be there still after the message.
TEST_F(AccountListsTest, aBoundThatIsNoWholeNumberIsRefusedAndTheListStays) {
    account(1, "BİR");
    openReport(kRegisteredAccountsClass);
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    setRange("account", "2.5", "");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"'2.5' geçerli bir tam sayı değil"});
    EXPECT_EQ(shownRowCount(form->grid()), 1);
}

// Rows of one account that carry two copies of its name make one row named from the card, in the card's
// currency; the totals add up in ten-thousandths.
TEST_F(AccountListsTest, theTransactionListGivesOneRowPerAccountNamedFromItsCard) {
    // Account 120 has a card in USD, while 130 below has ledger rows only. That covers both ways a
    // row gets its name and currency.
    account(120, "ALFA GIDA", {{"DOVIZCINSI", "USD"}});
    ledger(120, kToday, "20", 100.1, true, {{"FIRMAADI", "ALFA"}});
    ledger(120, kToday, "22", 40.2, false, {{"FIRMAADI", "ALFA GIDA"}});
    ledger(130, kToday, "24", 10, false);
    // The window opens on a period that leaves yesterday out, so this large amount would show up
    // at once in the debit and the totals.
    ledger(120, kToday.addDays(-1), "20", 999, true);
    openReport(kTransactionListClass);
    click(form, "Listele");
    const auto rows = shownRows(form->grid());
    ASSERT_EQ(rows.size(), 2);
    // 100.10 debit less 40.20 credit leaves 59.90 on side B. Account 130 has only a credit of 10,
    // shown as a balance without a sign on side A.
    EXPECT_EQ(rows[0].mid(0, 7), (QStringList{"120", "ALFA GIDA", "100,10", "40,20", "59,90", "B", "USD"}));
    EXPECT_EQ(rows[1].mid(0, 6), (QStringList{"130", "", "0,00", "10,00", "10,00", "A"}));
    const auto totals = shownRows(form->totalsGrid());
    // One row sums everything and one follows for each currency met, the empty one included. The
    // first adds credits of 40.20 and 10 to 50.20, which leaves 49.90 of the 100.10 debit.
    ASSERT_EQ(totals.size(), 3);
    EXPECT_EQ(totals[0], (QStringList{"TL TOPLAM", "100,10", "50,20", "49,90", "B"}));
    EXPECT_EQ(totals[1].at(0), "USD");
    EXPECT_EQ(totals[2].at(0), "") << "an account without a card has no currency";
    EXPECT_EQ(form->summary().value("CARIHESAPADI").toString(), "Tümü");
    EXPECT_EQ(form->summary().value("FiltreTuru").toString(), "GENEL");
}

// Every account's period is read by the ledger's date index, a narrower account range by the server's own
// choice: both give the same rows and figures, the period's rows only, over amounts without value, negative
// and very large ones, ten-thousandths and another company's rows.
TEST_F(AccountListsTest, theTransactionListOfEveryAccountReadsByDateWithTheSameFigures) {
    account(1, "BİR");
    account(2, "İKİ", {{"DOVIZCINSI", "USD"}});
    account(3, "ÜÇ");
    const QVariant none;
    // Two amounts of 0.0001 make 0.0002, which the grid shows as 0,00. The exact sum is checked
    // further down, where the list function is called directly.
    ledger(1, kToday, "20", 0.0001, true);
    ledger(1, kToday, "20", 0.0001, true);
    ledger(1, kToday.addDays(-1), "20", 0.0001, true);  // before the period
    // A negative credit raises the balance: nearly 0 less -50.50 gives 50.50 on side B.
    ledger(1, kToday, "22", -50.5, false);
    ledger(1, kToday.addYears(-1), "20", 999, true);
    ledger(2, kToday, "20", 123456789.1234, true, {{"DOVIZBORC", 1000.5}});
    // The credit is null here and must count as 0, while the 7.25 still reaches the foreign
    // currency credit: 1000.50 less 7.25 gives 993.25.
    ledger(2, kToday, "24", 7.25, false, {{"ALACAK", none}});
    ledger(2, kToday.addDays(1), "24", 5, false);
    // Account 3 has one row of another company and one from before the period, so it must not
    // appear although it has a card.
    ledger(3, kToday, "25", 12.3456, true, {{"SIRKOD", "ZZZ"}});
    ledger(3, kToday.addDays(-2), "25", 1.5, true);

    openReport(kTransactionListClass);
    click(form, "Listele");
    const auto everyAccount = shownRows(form->grid());
    const auto everyTotal = shownRows(form->totalsGrid());
    ASSERT_EQ(everyAccount.size(), 2);
    EXPECT_EQ(everyAccount[0].mid(0, 6), (QStringList{"1", "BİR", "0,00", "-50,50", "50,50", "B"}));
    EXPECT_EQ(everyAccount[1].mid(0, 10), (QStringList{"2", "İKİ", "123.456.789,12", "0,00", "123.456.789,12",
                                                       "B", "USD", "1.000,50", "7,25", "993,25"}));
    EXPECT_EQ(everyTotal[0].at(0), "TL TOPLAM");

    // This range takes in the same accounts but is bounded, so the rows are read the other way and
    // must match the first listing cell by cell.
    setRange("account", "1", "3");
    click(form, "Listele");
    EXPECT_EQ(shownRows(form->grid()), everyAccount);
    EXPECT_EQ(shownRows(form->totalsGrid()), everyTotal);
    // The ten-thousandths are kept, whichever way the rows were read.
    report_form::FilterValues filters;
    filters.from = kToday;
    filters.to = kToday;
    // An empty upper bound asks for every account and "3" for a narrower range. Inserting under
    // the same key replaces the range of the pass before.
    for (const QString& to : {QString(), QStringLiteral("3")}) {
        SCOPED_TRACE(to.toStdString());
        filters.ranges.insert(rangeKey(shell::CodeKind::Account), {QString(), to});
        // Calling the declaration's list function without a window gives the raw values, before a
        // mask rounds them. The last, empty member means no progress callback is passed.
        const auto listed = transactionListDeclaration().list({run.context, db, filters, {}});
        ASSERT_EQ(listed.rows.size(), 2u);
        // The comparison is exact, so a sum that picked up binary rounding error would fail here.
        EXPECT_EQ(listed.rows[0].value("BORC").toDouble(), 0.0002);
        EXPECT_EQ(listed.rows[1].value("BORC").toDouble(), 123456789.1234);
        EXPECT_EQ(listed.rows[1].value("ALACAK").toDouble(), 0);
    }
}

// Instalments count for the accounts whose cards the ranges take in, whatever ledger rows they have.
TEST_F(AccountListsTest, theBalanceListAddsInstalmentsOfTheAccountsInItsRanges) {
    // The two cards differ in type, so a type range can take in one and leave out the other.
    // Account 2 gets no ledger row and can enter the list through its instalment alone.
    account(1, "BİR", {{"HESAPTURU", 1}});
    account(2, "İKİ", {{"HESAPTURU", 2}});
    ledger(1, kToday, "20", 100, true, {{"HESAPTURU", 1}});
    // Each account gets one instalment of 50 with 20 paid. The 50 counts as debit and the 20 as
    // credit.
    for (double code : {1.0, 2.0})
        insert("kredistkdet", {{"SIRKOD", company()},
                               {"FISTUR", 20},
                               {"FISNO", code},
                               {"SIRA", 1},
                               {"FISTAR", kToday},
                               {"FIRKOD", code},
                               {"FIRMAADI", "TAKSİT"},
                               {"SENETTUTARI", 50},
                               {"ODENEN", 20}});
    openReport(kBalanceListClass);
    setRange("type", "1", "1");
    click(form, "Listele");
    const auto rows = shownRows(form->grid());
    ASSERT_EQ(rows.size(), 1);
    // Ledger debit 100 plus instalment 50 gives 150, and the 20 paid leaves 130 on side B. Account
    // 2's instalment must not leak into these figures, since its card has type 2.
    EXPECT_EQ(rows[0].mid(0, 7), (QStringList{"1", "BİR", "150,00", "20,00", "130,00", "B", "TL"}));
    setRange("type", "", "");
    click(form, "Listele");
    EXPECT_EQ(column(1), (QStringList{"BİR", "TAKSİT"})) << "by name; the instalment rows name account 2";
}

// The window is opened with a request that fixes the side. Account 2 is a creditor and stays out
// throughout, while account 3 owes 0.50 and depends on the small balance option.
TEST_F(AccountListsTest, theDebtorsListKeepsItsSideAndLeavesOutBalancesBelowOne) {
    account(1, "BORÇLU");
    account(2, "ALACAKLI");
    account(3, "KÜÇÜK");
    ledger(1, kToday, "20", 100, true);
    ledger(2, kToday, "24", 100, false);
    ledger(3, kToday, "20", 0.5, true);
    openReport(kBalanceListClass, shell::BalanceListRequest{"BORÇLU CARİ HESAPLAR", "Borc"});
    // The side button is checked but hidden: the request decides the side and the user cannot
    // change it in this window.
    EXPECT_FALSE(widget<QRadioButton>(form, "KR1")->isVisible());
    EXPECT_TRUE(widget<QRadioButton>(form, "KR1")->isChecked());
    click(form, "Listele");
    EXPECT_EQ(column(1), QStringList{"BORÇLU"});
    EXPECT_EQ(form->summary().value("FiltreTuru").toString(), "BORÇLU CARİLER");
    // With this option chosen the 0.50 balance comes in as well, and the total grows to 100.50.
    // The credit total stays 0,00 because the creditor is still left out.
    click(widget<QRadioButton>(form, "yn1"));
    click(form, "Listele");
    EXPECT_EQ(column(1), (QStringList{"BORÇLU", "KÜÇÜK"}));
    EXPECT_EQ(shownRows(form->totalsGrid()).at(0),
              (QStringList{"TL TOPLAM", "100,50", "0,00", "100,50", "B"}));
    // The empty upper account box is filled with eleven nines, unlike the nine used for the region
    // box of the registered accounts.
    EXPECT_EQ(widget<QLineEdit>(form, "accountTo")->text(), "99999999999");
}

// "Excel": the balance list's figures go out as numbers under the grid's mask and its names and sides as
// text; the file's sums are the totals the screen shows.
TEST_F(AccountListsTest, theBalanceListExportsNumbersWhoseSumsAreTheScreensTotals) {
    // The three accounts cover a debit balance, a credit balance and a mix of both, 40 less 10, so
    // both sides occur in the exported text column.
    account(1, "BİR");
    account(2, "İKİ");
    account(3, "ÜÇ");
    ledger(1, kToday, "20", 1250.5, true);
    ledger(2, kToday, "24", 300.25, false);
    ledger(3, kToday, "20", 40, true);
    ledger(3, kToday, "24", 10, false);
    openReport(kBalanceListClass);
    click(form, "Listele");
    const auto rows = shownRows(form->grid());
    ASSERT_EQ(rows.size(), 3);
    const QString file = home.filePath("bakiye.xlsx");
    // The file name has to be queued before the click, because the export asks the file dialog for
    // it while the click is handled.
    run.fileDialogs.queueSaveName(file);
    click(form, "Excel");

    using namespace zitra::exporting::testing;
    const Sheet sheet = readFirstSheet(file);
    const auto names = cellsUnder(sheet, "Cari Ünvanı");
    // The side column's caption is taken from the grid itself, so the lookup in the sheet follows
    // whatever heading the grid shows.
    const auto sides = cellsUnder(sheet, form->grid()->model()->headerData(5, Qt::Horizontal).toString());
    ASSERT_EQ(names.size(), rows.size());
    ASSERT_EQ(sides.size(), rows.size());
    QList<double> sums(3, 0);
    const QStringList amounts{"Borç", "Alacak", "Bakiye"};
    for (qsizetype r = 0; r < rows.size(); ++r) {
        EXPECT_TRUE(names[r].isText);
        EXPECT_EQ(names[r].value, rows[r].at(1));
        EXPECT_TRUE(sides[r].isText);
        EXPECT_EQ(sides[r].value, rows[r].at(5));
        for (int a = 0; a < amounts.size(); ++a) {
            const SheetCell cell = cellsUnder(sheet, amounts[a]).value(r);
            EXPECT_FALSE(cell.isText) << amounts[a].toStdString();
            EXPECT_EQ(cell.numberFormat, "#,##0.00");
            // The sheet holds a plain number and the grid holds masked text, so the number goes
            // through the same mask before the two are compared. The amounts start at grid column
            // 2, hence the offset.
            EXPECT_EQ(format::formatMask(numberOf(cell), format::kAmountMask), rows[r].at(2 + a));
            sums[a] += numberOf(cell);
        }
    }
    const auto totals = shownRows(form->totalsGrid());
    ASSERT_FALSE(totals.isEmpty());
    // The debits 1250.50 and 40 make 1290.50, and the credits 300.25 and 10 make 310.25. The first
    // totals row must show the same two sums.
    EXPECT_EQ(format::formatMask(sums[0], format::kAmountMask), totals[0].at(1));
    EXPECT_EQ(format::formatMask(sums[1], format::kAmountMask), totals[0].at(2));
}

// The gauge follows the walk over the accounts, and in the balance list again over the instalment sales.
TEST_F(AccountListsTest, theTransactionAndBalanceListsMoveTheirGaugeOverEveryWalk) {
    account(1, "BİR");
    account(2, "İKİ");
    ledger(1, kToday, "20", 100, true);
    ledger(2, kToday, "24", 30, false);
    insert("kredistkdet", {{"SIRKOD", company()},
                           {"FISTUR", 20},
                           {"FISNO", 1},
                           {"SIRA", 1},
                           {"FISTAR", kToday},
                           {"FIRKOD", 1},
                           {"FIRMAADI", "BİR"},
                           {"SENETTUTARI", 50},
                           {"ODENEN", 20}});
    report_form::FilterValues filters;
    filters.from = kToday.addDays(-1);
    filters.to = kToday;
    const struct {
        report_form::ReportDeclaration declaration;
        // The percentage is reported before each step: two accounts give 0 and 50, and 100 is
        // never sent. The balance list then starts over at 0 for its single instalment sale.
        std::vector<int> percents;
    } cases[] = {{transactionListDeclaration(), {0, 50}}, {balanceListDeclaration(), {0, 50, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declaration.className.toStdString());
        EXPECT_EQ(c.declaration.whileListing, report_form::WhileListing::Gauge);
        std::vector<int> percents;
        // The list function is called without a window, so the callback catches every report in
        // order, including a repeated 0.
        c.declaration.list(
            {run.context, db, filters, [&percents](int percent) { percents.push_back(percent); }});
        EXPECT_EQ(percents, c.percents);
    }
    openReport(kBalanceListClass);
    click(form, "Listele");
    EXPECT_EQ(shownRowCount(form->grid()), 2);
    // The gauge must exist before its visibility is asked for, so a missing one ends the test
    // here. Once the listing is done it is hidden and the grid is back in view.
    ASSERT_TRUE(form->findChild<QProgressBar*>("g1"));
    EXPECT_FALSE(form->findChild<QProgressBar*>("g1")->isVisible());
    EXPECT_TRUE(form->grid()->isVisible());
}

}  // namespace
}  // namespace zitra::account_reports::test
