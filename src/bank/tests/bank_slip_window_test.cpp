// The bank slips, their lists, the balance list and the account statement driven as a user would.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "bank/bank_slips.h"
#include "bank/bank_statement_window.h"
#include "bank_window_support.h"
#include "receipt_slip/receipt_list.h"
#include "receipt_slip/receipt_slip_form.h"
#include "report_form/report_form.h"
#include "ui/date_box.h"

namespace zitra::bank::test {
namespace {

using receipt_slip::ReceiptList;
using receipt_slip::ReceiptSlipForm;
using Answer = session::Answer;

// Adds the slip tables and a cash desk to the window fixture. Windows are opened by their class
// name and worked through typed cells, keys and clicks, and the outcome is read from the widgets,
// the recorded messages and the database.
class BankSlipWindowTest : public BankWindowTest {
  protected:
    void SetUp() override {
        BankWindowTest::SetUp();
        zitra::testing::clearTables({"kasatnm", "bankavirmanana", "bankavirmandetay", "bankaislemana",
                                     "bankaislemdetay", "bankayatanana", "bankayatandetay", "bankacekilenana",
                                     "bankacekilendetay", "bankacekilenkrediana", "bankacekilenkredidetay",
                                     "bankacarihesabacekdetay"});
        // The cash desk is inserted before kaynak is reopened for the company. A new deposit slip
        // is later expected to begin with this desk's code, 1, in KASAKODU.
        db.exec("INSERT INTO kasatnm (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ KASA')", {company()});
        kaynak->reopenForCompany();
    }

    // Puts a ledger row in place without a slip behind it, which is enough to give an account a
    // balance.
    void movement(double bank, const char* type, double debit, double credit, const QDate& date,
                  double fisno = 1) {
        db.exec(
            "INSERT INTO bankahareket (SIRKOD, FIRKOD, TARIH, ISLEMTURU, BORC, ALACAK, TUTAR, DOVIZTURU, "
            "BELGENO, "
            "FISNO, SIRA) VALUES (?, ?, ?, ?, ?, ?, ?, 'TL', '1', ?, 1)",
            {company(), bank, date, type, debit, credit, debit + credit, fisno});
    }

    // Triggers the window's action with exactly this caption. If no action matches, nothing
    // happens and no failure is reported here, so the checks after the call must notice it.
    static void trigger(QWidget* window, const char* caption) {
        for (QAction* action : window->actions())
            if (action->text() == QString::fromUtf8(caption))
                action->trigger();
    }
};

// The account starts with 1000. An amount of 300 leaves 700; typing 400 over it must give 600,
// reckoned again from the unchanged previous balance and not from the 700 shown before.
TEST_F(BankSlipWindowTest, aWithdrawalShowsTheBanksBalanceBeforeAndAfterEachLine) {
    movement(3, "23", 1000, 0, {2026, 12, 1});
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tbankacekilen");
    EXPECT_EQ(window->windowTitle(), u("Bankadan Çekilen"));
    QTableWidget* grid = window->grid();
    type(grid, 0, "Banka Kodu", "3");
    EXPECT_EQ(shown(grid, 0, "Banka Ünvanı"), u("ZİRAAT MERKEZ"));
    EXPECT_EQ(widget<QLineEdit>(window, "bakiye")->text(), "1.000,00");
    EXPECT_EQ(shown(grid, 0, "Önceki Bakiye"), "1.000,00");
    type(grid, 0, "Tutar", "300");
    EXPECT_EQ(shown(grid, 0, "Yeni Bakiye"), "700,00");
    type(grid, 0, "Tutar", "400");
    EXPECT_EQ(shown(grid, 0, "Yeni Bakiye"), "600,00");
    EXPECT_EQ(shown(grid, 0, "Önceki Bakiye"), "1.000,00");
    zitra::testing::click(window, "dxButton1");
    // Lets events still waiting after the click run before the database is read.
    QApplication::processEvents();
    // BANKAADI in the withdrawal's line table holds this wording and not the account's title. The
    // balance before the withdrawal is stored with the line, and the amount goes to the credit
    // side of the bank ledger.
    EXPECT_EQ(value("SELECT BANKAADI FROM bankacekilendetay").toString(), u("SATIŞLARDAN"));
    EXPECT_EQ(value("SELECT ONCEKIBAKIYE FROM bankacekilendetay").toDouble(), 1000);
    EXPECT_EQ(value("SELECT ALACAK FROM bankahareket WHERE ISLEMTURU = '22'").toDouble(), 400);
}

// Account 4 is turned into a USD account while the slips work in another currency. Each of the
// three slips must refuse it with its own wording and empty the code cell again.
TEST_F(BankSlipWindowTest, aBankInAnotherCurrencyIsClearedWithTheMembersOwnText) {
    db.exec("UPDATE banka SET DOVIZCINSI = 'USD' WHERE KODU = 4");
    struct Case {
        const char* slip;
        const char* message;
    };
    for (const Case& c :
         {Case{"Tbankayayatirilan", "Seçilen Döviz Cinsiyle Banka Döviz Cinsi Aynı Değil!"},
          Case{"Tbankacekilen", "Seçilen Döviz Cinsiyle Carinin Döviz Cinsi Aynı Değil!"},
          Case{"Tbankavirmanfisi", "Seçilen Döviz Cinsiyle Bankanın Döviz Cinsi Aynı Değil!"}}) {
        SCOPED_TRACE(c.slip);
        QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>(c.slip);
        type(window->grid(), 0, "Banka Kodu", "4");
        EXPECT_EQ(run.prompter.messageTexts().last(), u(c.message));
        EXPECT_EQ(shown(window->grid(), 0, "Banka Kodu"), "");
        // F11 in the deposit words it as the pick list always did.
        run.pickers.expectPick("TBankalistesi", QVariantMap{{"KODU", 4}, {"ADI", "USD HESABI"}});
        // F11 works on the current cell, so the bank code cell is selected first. The answer of
        // the pick list has to be queued before the key is pressed.
        window->grid()->setCurrentCell(0, 0);
        pressKey(window->grid(), Qt::Key_F11);
        // Only the deposit words the refusal differently when the account was picked instead of
        // typed. The slip name goes into a std::string because == on two const char pointers would
        // compare addresses.
        EXPECT_EQ(run.prompter.messageTexts().last(),
                  std::string(c.slip) == "Tbankayayatirilan"
                      ? u("Seçilen Döviz Cinsiyle Bankanın Döviz Cinsi Aynı Değil!")
                      : u(c.message));
        window->close();
    }
}

// Enters both sides of a transfer in the grid. With 1000 against 999,99 a difference of 0,01 is
// enough for a refusal that writes nothing; after the correction the same window saves.
TEST_F(BankSlipWindowTest, aTransferTypedInTheGridIsRefusedUntilItsSidesBalance) {
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tbankavirmanfisi");
    EXPECT_EQ(window->windowTitle(), u("Banka Virman Fişi"));
    QTableWidget* grid = window->grid();
    type(grid, 0, "Banka Kodu", "3");
    // The side is not typed: going through B/A with empty text brings up the pick list, whose
    // answer is queued on the line before.
    run.pickers.expectPick("Tborcalacak", QVariantMap{{"ADI", "BORC"}});
    type(grid, 0, "B/A", "");
    type(grid, 0, "Tutar", "1000");
    // Passing the last of these cells is what opens the second row, which the assertion after it
    // relies on.
    type(grid, 0, "Belge No", "");
    ASSERT_EQ(grid->rowCount(), 2);
    type(grid, 1, "Banka Kodu", "4");
    run.pickers.expectPick("Tborcalacak", QVariantMap{{"ADI", "ALACAK"}});
    type(grid, 1, "B/A", "");
    type(grid, 1, "Tutar", "999,99");
    zitra::testing::click(window, "dxButton1");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Borç Alacak Toplamları Eşit Olmalıdır"));
    EXPECT_EQ(count("bankahareket"), 0);
    type(grid, 1, "Tutar", "1000");
    zitra::testing::click(window, "dxButton1");
    QApplication::processEvents();
    // The debit side is stored as type 4 and the credit side as type 3, so one transfer leaves two
    // rows of different types.
    EXPECT_EQ(
        value("SELECT COUNT(*) FROM bankahareket WHERE (FIRKOD = 3 AND ISLEMTURU = '4' AND BORC = 1000) "
              "OR (FIRKOD = 4 AND ISLEMTURU = '3' AND ALACAK = 1000)")
            .toInt(),
        2);
}

// The representative's box is hidden on this slip, so Enter in the date must pass over it to
// DBLookupComboBox4. The header is nevertheless saved with SATICINO 1.
TEST_F(BankSlipWindowTest, aLoanWithoutRepresentativeLeadsFromTheDateToTheGroupAndTakesDueDates) {
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tbankacekilenkredi");
    EXPECT_EQ(window->windowTitle(), u("Taksitli Ticari Kredi  Girişi"));
    EXPECT_FALSE(widget<QWidget>(window, "DBLookupComboBox2")->isVisible());
    auto* date = widget<QWidget>(window, "DBDateEdit1");
    date->setFocus();
    pressKey(date, Qt::Key_Return);
    QApplication::processEvents();
    // The focus widget is a null pointer when nothing has the focus, so this is asserted before
    // its name is read.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "DBLookupComboBox4");
    QTableWidget* grid = window->grid();
    type(grid, 0, "Banka Kodu", "3");
    type(grid, 0, "Vade Tarihi", "20.09.2027");
    type(grid, 0, "Tutar", "10000");
    zitra::testing::click(window, "dxButton1");
    QApplication::processEvents();
    // The due date typed in the line has to reach the bank ledger, from which the account
    // statement shows it.
    EXPECT_EQ(value("SELECT VADETARIHI FROM bankahareket WHERE ISLEMTURU = '24'").toDate(),
              QDate(2027, 9, 20));
    EXPECT_EQ(value("SELECT ALACAK FROM bankahareket WHERE ISLEMTURU = '24'").toDouble(), 10000);
    EXPECT_EQ(value("SELECT SATICINO FROM bankacekilenkrediana").toDouble(), 1);
    EXPECT_EQ(value("SELECT BANKAADI FROM bankacekilenkredidetay").toString(), u("SATIŞLARDAN"));
}

// A user without the right to delete is first asked whether to delete and only after Yes told that
// the right is missing. The slip and its ledger row must survive.
TEST_F(BankSlipWindowTest, aDepositsDeletionAsksBeforeItTestsTheRights) {
    Receipt receipt = start(bankDeposit());
    QVariantMap& line = receipt.lines.back();
    line.insert("FIRKOD", 3);
    line.insert("FIRADI", u("ZİRAAT MERKEZ"));
    line.insert("TUTAR", 100);
    line.insert("DOVIZTUTAR", 100);
    ASSERT_TRUE(receipt_slip::saveReceipt(db, bankDeposit(), actor(), receipt).done());
    // The right is taken away after the slip has been saved and before its window is opened.
    run.context.sirketBilgileri().YETKI = "N";
    session::DocumentOpenRequest request;
    request.OpenExisting = true;
    request.FISNO = receipt.header.value("FISNO").toDouble();
    request.FISTUR = 23;
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tbankayayatirilan", request);
    ASSERT_EQ(window->receipt().lines.size(), 1u);
    // The question must be expected before the click. expectAllAnswered then shows that it was
    // really asked; a rights test placed ahead of it would leave the answer unused.
    run.prompter.expectQuestion(u("Fişi Silmek İstiyormusunuz ?"), Answer::Yes);
    zitra::testing::click(window, "dxButton2");
    run.prompter.expectAllAnswered();
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Kayıt Silme Yetkiniz Yok"));
    EXPECT_EQ(count("bankahareket"), 1);
    EXPECT_EQ(count("bankayatandetay"), 1);
}

// With the right N the transfer list still opens a slip for viewing but not for changing. With S
// the deposit list starts a new slip.
TEST_F(BankSlipWindowTest, theListsOpenTheirSlipsAndRefuseChangesByTheirRule) {
    Receipt transfer = start(bankTransfer());
    for (auto [bank, side] : {std::pair{3, "BORC"}, std::pair{4, "ALACAK"}}) {
        QVariantMap& line = transfer.lines.back();
        line.insert("FIRKOD", bank);
        line.insert("FIRADI", bank == 3 ? u("ZİRAAT MERKEZ") : u("HALK ÇARŞI"));
        line.insert("TIPI", side);
        line.insert("TUTAR", 500);
        line.insert("DOVIZTUTAR", 500);
        // This also runs after the second side, so the transfer is saved with an empty third line.
        // The slip opened further down has two lines, which shows that the empty one was not kept.
        receipt_slip::appendLine(db, bankTransfer(), transfer);
    }
    ASSERT_TRUE(receipt_slip::saveReceipt(db, bankTransfer(), actor(), transfer).done());
    run.context.sirketBilgileri().YETKI = "N";
    auto* list = open<ReceiptList>("Tbankavirmanfislistesi");
    EXPECT_EQ(list->windowTitle(), u("Banka Virman  Fişleri"));
    // The list has a row for each line of a slip, so this one transfer shows two.
    EXPECT_EQ(zitra::testing::shownRowCount(list->grid()), 2);
    auto* kind = widget<QComboBox>(list, "kr");
    EXPECT_EQ(kind->currentText(), u("Banka  Ünvanı"));
    EXPECT_EQ(kind->itemText(2), u("Bankai Kodu"));
    // The search looks at the bank's title and ignores case: halk finds HALK ÇARŞI and leaves one
    // row.
    zitra::testing::typeText(widget<QLineEdit>(list, "Edit2"), u("halk"));
    EXPECT_EQ(zitra::testing::shownRowCount(list->grid()), 1);
    list->grid()->setCurrentIndex(list->grid()->model()->index(0, 0));  // the user clicks the row found
    trigger(list, "Değiştir");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Değiştirme Yetkiniz Yok"));
    // The message alone would not show that the change was stopped; no slip window may have been
    // opened either.
    EXPECT_EQ(run.context.forms().latest("Tbankavirmanfisi"), nullptr);
    trigger(list, "İncele");
    auto* slip = dynamic_cast<ReceiptSlipForm*>(run.context.forms().latest("Tbankavirmanfisi"));
    ASSERT_NE(slip, nullptr);
    // This window was opened by the list and not by open, so it is added to the fixture's windows
    // by hand.
    windows.emplace_back(slip);
    EXPECT_EQ(slip->receipt().lines.size(), 2u);
    // The slip opened for viewing shows its lines, but its save button is disabled.
    EXPECT_FALSE(widget<QPushButton>(slip, "dxButton1")->isEnabled());
    EXPECT_EQ(run.context.sirketBilgileri().OpeningListRefresh, 1);
    slip->close();

    // The deposit list lets only "S" and "A" change a slip.
    run.context.sirketBilgileri().YETKI = "S";
    auto* deposits = open<ReceiptList>("Tbankayayatanliste");
    EXPECT_EQ(deposits->windowTitle(), u("Banka Yatırılan "));
    trigger(deposits, "Ekle");
    auto* fresh = dynamic_cast<ReceiptSlipForm*>(run.context.forms().latest("Tbankayayatirilan"));
    ASSERT_NE(fresh, nullptr) << run.prompter.messageTexts().join('|').toStdString();
    windows.emplace_back(fresh);
    EXPECT_EQ(run.context.sirketBilgileri().PaymentListRefresh, 1);
    EXPECT_EQ(fresh->receipt().header.value("KASAKODU").toDouble(), 1);
}

// Saves a transfer of 1000 from account 4 to account 3, lists account 3 and opens the slip from
// the row. The cheque inserted for the same account is there for the second tab.
TEST_F(BankSlipWindowTest, theStatementListsAnAccountAndOpensTheSlipBehindARow) {
    Receipt transfer = start(bankTransfer());
    QVariantMap& line = transfer.lines.back();
    line.insert("FIRKOD", 3);
    line.insert("FIRADI", u("ZİRAAT MERKEZ"));
    line.insert("TIPI", "BORC");
    line.insert("TUTAR", 1000);
    line.insert("DOVIZTUTAR", 1000);
    receipt_slip::appendLine(db, bankTransfer(), transfer);
    // A new reference is taken because appendLine may move the lines in memory and leave the
    // earlier one invalid.
    QVariantMap& other = transfer.lines.back();
    other.insert("FIRKOD", 4);
    other.insert("FIRADI", u("HALK ÇARŞI"));
    other.insert("TIPI", "ALACAK");
    other.insert("TUTAR", 1000);
    other.insert("DOVIZTUTAR", 1000);
    // No dates are entered in the statement below, so the slip's date has to fall in the range the
    // window starts with.
    transfer.header.insert("FISTAR", QDate(2026, 12, 10));
    ASSERT_TRUE(receipt_slip::saveReceipt(db, bankTransfer(), actor(), transfer).done());
    db.exec("INSERT INTO bankacarihesabacekdetay (SIRKOD, FIRKOD, CEKNO, TUTAR) VALUES (?, 3, 'C-1', 250)",
            {company()});

    auto* window = open<BankStatementWindow>("Tbankahesapekstresi");
    report_form::ReportForm* statement = window->statement();
    zitra::testing::click(statement, "Listele");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Cari Kodunu Boş Geçemezsiniz!!!"));
    // The code is checked in two steps: an empty one is refused as missing, and one that is not a
    // whole number is refused with the text itself in the message.
    widget<QLineEdit>(statement, "code")->setText("3x");
    zitra::testing::click(statement, "Listele");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("'3x' geçerli bir tam sayı değil"));
    widget<QLineEdit>(statement, "code")->setText("3");
    zitra::testing::click(statement, "Listele");
    QTableView* grid = statement->grid();
    // The rows are the carry-over and this account's side of the transfer; the side of account 4
    // does not belong here.
    ASSERT_EQ(zitra::testing::shownRowCount(grid), 2);
    // The gauge that stood in the grid's place is done and gone again.
    auto* gauge = statement->findChild<QProgressBar*>("g1");
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->value(), 100);
    EXPECT_FALSE(gauge->isVisible());
    EXPECT_EQ(zitra::testing::shownText(grid, 0, 3), "DEVREDEN DURUM");
    EXPECT_EQ(zitra::testing::shownText(grid, 1, 3), "Virman");
    EXPECT_EQ(zitra::testing::shownText(grid, 1, 7), "1.000,00");
    EXPECT_EQ(zitra::testing::shownText(statement->totalsGrid(), 0, 0), "TL TOPLAM");
    // Enter on the carry-over opens nothing; on the transfer's row its slip.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(run.context.forms().latest("Tbankavirmanfisi"), nullptr);
    grid->setCurrentIndex(grid->model()->index(1, 0));
    pressKey(grid, Qt::Key_Return);
    auto* slip = dynamic_cast<ReceiptSlipForm*>(run.context.forms().latest("Tbankavirmanfisi"));
    ASSERT_NE(slip, nullptr);
    windows.emplace_back(slip);
    // The statement row stood for one side only, yet the slip opens with both.
    EXPECT_EQ(slip->receipt().lines.size(), 2u);
    slip->close();
    auto* tabs = window->findChild<QTabWidget*>("PageControl1");
    tabs->setCurrentIndex(1);
    ASSERT_EQ(zitra::testing::shownRowCount(window->cheques()), 1);
    EXPECT_EQ(zitra::testing::shownText(window->cheques(), 0, 1), "C-1");
}

// Account 3 has 1000 - 400 = 600. Listing with empty bounds writes the highest code into the upper
// fields, where the user can see it. A lower bound that is not a number is refused before the list
// is touched.
TEST_F(BankSlipWindowTest, theBalanceListFillsItsEmptyUpperBoundsAndRefusesAWordForACode) {
    movement(3, "23", 1000, 0, {2026, 12, 1});
    movement(3, "22", 0, 400, {2026, 12, 2});
    auto* report = open<report_form::ReportForm>("Tbankabakiye");
    zitra::testing::click(report, "Listele");
    ASSERT_EQ(zitra::testing::shownRowCount(report->grid()), 1);
    EXPECT_EQ(zitra::testing::shownText(report->grid(), 0, 1), u("ZİRAAT MERKEZ"));
    EXPECT_EQ(zitra::testing::shownText(report->grid(), 0, 4), "600,00");
    EXPECT_EQ(widget<QLineEdit>(report, "accountTo")->text(), "99999999999");
    widget<QLineEdit>(report, "accountFrom")->setText("a");
    zitra::testing::click(report, "Listele");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("'a' geçerli bir tam sayı değil"));
    EXPECT_EQ(zitra::testing::shownRowCount(report->grid()), 1);  // what was listed stays
}

TEST_F(BankSlipWindowTest, theGroupServiceStatementSumsABanksServiceInvoicesByItemInTheRange) {
    // SetUp does not name this table, and rows left in it would be added to the sums.
    zitra::testing::clearTables({"stkdet"});
    struct Line {
        double fisno;
        double type;
        double bank;
        const char* date;
        const char* item;
        double total;
    };
    for (const Line& l :
         {Line{1, 125, 3, "2026-03-01", "MSR1", 100}, Line{2, 125, 3, "2026-06-30", "MSR1", 250},
          Line{3, 125, 3, "2026-07-01", "MSR1", 40}, Line{4, 125, 4, "2026-03-01", "MSR1", 70},
          Line{5, 30, 3, "2026-03-01", "MSR1", 80}, Line{6, 125, 3, "2026-04-01", "KOM-A", 15}})
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, FIRKOD, MALKODU, MALADI, "
            "TOPLAMSATIRTUTARI) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?)",
            {company(), l.type, l.fisno, QDate::fromString(l.date, Qt::ISODate), l.bank, l.item,
             QStringLiteral("HİZMET %1").arg(l.item), l.total});
    auto* report = open<report_form::ReportForm>("Tbankagruphizmet");
    EXPECT_EQ(report->windowTitle(), u("Banka Grup Hizmet Kartı Ekstresi"));
    zitra::testing::click(report, "Listele");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Hizmet Kodunu Boş Geçemezsiniz!!!"));
    auto* code = widget<QLineEdit>(report, "code");
    code->setFocus();
    zitra::testing::typeText(code, "3");
    // Enter in the code field looks up the account and fills in its title.
    pressKey(code, Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(report, "codeName")->text(), u("ZİRAAT MERKEZ"));
    widget<zitra::ui::DateBox>(report, "toDate")->setDate(QDate(2026, 6, 30));
    zitra::testing::click(report, "Listele");
    QStringList rows;
    for (const QStringList& row : zitra::testing::shownRows(report->grid())) rows << row.join('|');
    // Sorted here so that the comparison does not depend on the order in which the report lists
    // the items.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{u("KOM-A|HİZMET KOM-A|15,00"), u("MSR1|HİZMET MSR1|350,00")}));
}

}  // namespace
}  // namespace zitra::bank::test
