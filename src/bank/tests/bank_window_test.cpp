// The bank slips, their lists and the bank windows driven as a user would.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "accounts/accounts_forms.h"
#include "bank/bank_definitions.h"
#include "bank/bank_forms.h"
#include "bank_window_support.h"
#include "card_form/invalid_number.h"
#include "code_forms/code_pick_list.h"
#include "receipt_slip/receipt_list.h"
#include "receipt_slip/receipt_slip_form.h"
#include "session/lookup_items.h"
#include "shell/data_module.h"
#include "testing/program_home.h"
#include "testing/refused_cell.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

namespace zitra::bank::test {
namespace {

using receipt_slip::ReceiptList;
using receipt_slip::ReceiptSlipForm;
using zitra::testing::pressKey;
using zitra::testing::widget;
using Answer = session::Answer;

// The last checks trace the typed line into the tables: 1000 in "Tutar" must arrive as ALACAK of
// the account movement with ISLEMTURU '50', and the bank movement of bank 3 must carry the
// account's name, a fixed text and the typed "POS" joined in one description.
TEST_F(BankWindowTest, aCardCollectionTypedAndSavedPostsBothRowsAndCloses) {
    // A QPointer turns null once its window is deleted, so the check after the save can still ask
    // about a window that may be gone by then.
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tkredikartitahsilat");
    EXPECT_EQ(window->windowTitle(), u("Kredi Kartı Tahsilat"));
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit8")->text(), "1");
    EXPECT_TRUE(widget<QLineEdit>(window, "DBEdit8")->isReadOnly());
    QTableWidget* grid = window->grid();
    type(grid, 0, "Cari Kodu", "120");
    EXPECT_EQ(shown(grid, 0, "Cari Hesap Ünvanı"), "ALFA");
    type(grid, 0, "Tutar", "1000");
    // A code not on file is refused at once and both bank columns are emptied.
    type(grid, 0, "Banka Kodu", "9");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Banka Kaydı Bulunamadı"));
    EXPECT_EQ(shown(grid, 0, "Banka Kodu"), "");
    // The cursor has to stand in the refused cell, so that the next code typed replaces it without
    // a click.
    EXPECT_EQ(grid->currentColumn(), column(grid, "Banka Kodu"));
    // F11 in "Banka Adı" picks from the bank account list.
    run.pickers.expectPick("TBankalistesi", QVariantMap{{"KODU", 3}, {"ADI", u("ESKİ ADI")}});
    // The pick returns KODU 3 with the name "ESKİ ADI", which differs from the stored one on
    // purpose: the name shown afterwards proves that the code is looked up again and the picked
    // row's text is not taken over.
    grid->setCurrentCell(0, column(grid, "Banka Adı"));
    pressKey(grid, Qt::Key_F11);
    EXPECT_EQ(shown(grid, 0, "Banka Kodu"), "3");
    EXPECT_EQ(shown(grid, 0, "Banka Adı"), u("ZİRAAT MERKEZ"));  // the card as it stands
    type(grid, 0, "Açıklama", "POS");
    ASSERT_EQ(grid->rowCount(), 2);  // Enter in the description ended the line
    zitra::testing::click(window, "dxButton1");
    // Queued events get their turn before the window is examined; the check accepts both a deleted
    // window and one that is merely hidden.
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_EQ(value("SELECT ALACAK FROM carihareket WHERE ISLEMTURU = '50'").toDouble(), 1000);
    EXPECT_EQ(value("SELECT ACIKLAMA FROM bankahareket WHERE FIRKOD = 3").toString(),
              u("ALFA  K.K. TAHSİLAT POS"));
    EXPECT_EQ(value("SELECT FISTAR FROM kreditahsilatana").toDate(), QDate(2026, 12, 15));  // the work date
}

// The same unknown code 9 that Enter refuses on the spot, this time put into the cell without the
// key. The save then has to catch it before it posts anything, which is why both movement tables
// are counted.
TEST_F(BankWindowTest, aCodeLeftWithTabIsKeptAndRefusedAtTheSave) {
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tkredikartitahsilat");
    QTableWidget* grid = window->grid();
    type(grid, 0, "Cari Kodu", "120");
    type(grid, 0, "Tutar", "1000");
    grid->setCurrentCell(0, column(grid, "Banka Kodu"));
    grid->item(0, column(grid, "Banka Kodu"))->setText("9");  // typed, then left without Enter
    zitra::testing::click(window, "dxButton1");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Banka Kaydı Bulunamadı"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(count("carihareket"), 0);
    EXPECT_EQ(count("bankahareket"), 0);
    // Unlike the refusal on Enter, which empties the cell, the one at the save leaves the typed
    // code for the user to correct.
    EXPECT_EQ(shown(grid, 0, "Banka Kodu"), "9");
}

// The transfer is more lenient than the card collection: the same code 9 raises no box and stays
// in the line. A change to shared grid code has to keep both behaviours apart.
TEST_F(BankWindowTest, anIncomingTransferKeepsALineWhoseBankCodeIsNotOnFile) {
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tgelenhavele");
    QTableWidget* grid = window->grid();
    EXPECT_GE(column(grid, "Önceki Bakiye"), 0);
    type(grid, 0, "Cari Kodu", "120");
    type(grid, 0, "Banka Kodu", "3");
    EXPECT_EQ(shown(grid, 0, "Banka Adı"), u("ZİRAAT MERKEZ"));
    // The number of messages is remembered before the unknown code is typed, so the comparison
    // shows that this one step raised none, whatever was said earlier.
    const int before = run.prompter.messages().size();
    type(grid, 0, "Banka Kodu", "9");
    EXPECT_EQ(run.prompter.messages().size(), before);
    EXPECT_EQ(shown(grid, 0, "Banka Kodu"), "9");
    // The name still belongs to bank 3 although the code beside it now reads 9; an unknown code
    // does not clear it.
    EXPECT_EQ(shown(grid, 0, "Banka Adı"), u("ZİRAAT MERKEZ"));
}

// Letters typed into the open editor of an incoming transfer's "Tutar" and Enter, the box answered from its
// own loop: the window stays and the amount typed next is taken.
TEST_F(BankWindowTest, lettersTypedIntoTheOpenAmountEditorOfAnIncomingTransferLeaveTheWindowStanding) {
    // This has to be set before the refusal happens, since the test is about a box that runs its
    // own event loop while the cell editor is still open.
    run.prompter.showBoxesModally();
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tgelenhavele");
    QTableWidget* grid = window->grid();
    grid->setCurrentCell(0, column(grid, "Cari Kodu"));
    zitra::testing::typeIntoOpenEditor(grid, "120");
    ASSERT_EQ(shown(grid, 0, "Cari Hesap Ünvanı"), "ALFA");
    grid->setCurrentCell(0, column(grid, "Tutar"));
    zitra::testing::expectRefusedThenTaken(grid, run.prompter, "abc",
                                           card_form::invalidNumberMessage(u("Tutar"), "abc"), "1000,50");
    // The window could have been destroyed while the box was running, so the pointer is tested
    // before the receipt is read through it.
    ASSERT_FALSE(window.isNull());
    // The comma is the decimal sign: "1000,50" is stored as 1000.5 and shown again as "1.000,50",
    // with a dot for the thousands.
    EXPECT_EQ(window->receipt().lines.front().value("TUTAR").toDouble(), 1000.5);
    EXPECT_EQ(shown(grid, 0, "Tutar"), "1.000,50");
}

TEST_F(BankWindowTest, enterInAnEmptyAccountOfACardPaymentTakesTheCardReadLast) {
    account(320, u("TEDARİKÇİ"));
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tkredikartiodeme");
    QTableWidget* grid = window->grid();
    type(grid, 0, "Cari Kodu", "320");
    type(grid, 0, "Tutar", "2500");
    // Enter in the description ends the line even when the text is empty; that gives the grid its
    // second row, the one the rest of the test works on.
    type(grid, 0, "Açıklama", "");
    ASSERT_EQ(grid->rowCount(), 2);
    // Row 1 has no account yet. Enter there repeats 320, the account read for row 0, and fills in
    // its name as well as its code.
    grid->setCurrentCell(1, column(grid, "Cari Kodu"));
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(shown(grid, 1, "Cari Kodu"), "320");
    EXPECT_EQ(shown(grid, 1, "Cari Hesap Ünvanı"), u("TEDARİKÇİ"));
}

// The collection reacts in the opposite way to the card payment above: Enter in an emptied account
// does not bring 120 back but leaves the line without a name.
TEST_F(BankWindowTest, enterInAnEmptyAccountOfACardCollectionEmptiesTheLine) {
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tkredikartitahsilat");
    QTableWidget* grid = window->grid();
    type(grid, 0, "Cari Kodu", "120");
    grid->item(0, column(grid, "Cari Kodu"))->setText("");
    grid->setCurrentCell(0, column(grid, "Cari Kodu"));
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(shown(grid, 0, "Cari Hesap Ünvanı"), "");
}

// The hand-off carries account, amount and currency but no bank. The line therefore opens filled,
// 1180 being shown as "1.180,00", and the save stops at the one thing the user still has to give.
TEST_F(BankWindowTest, anInvoicePaidByCardOpensTheCollectionPrefilled) {
    session::PaymentHandOff handed;
    handed.FIRKOD = 120;
    handed.FIRADI = u("ALFA");
    handed.TUTAR = 1180;
    handed.DOVIZTUTAR = 1180;
    handed.DOVIZTURU = "TL";
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tkredikartitahsilat", handed);
    QTableWidget* grid = window->grid();
    EXPECT_EQ(shown(grid, 0, "Cari Kodu"), "120");
    EXPECT_EQ(shown(grid, 0, "Tutar"), "1.180,00");
    zitra::testing::click(window, "dxButton1");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Banka Belirtmediniz"));
    // The refusal also moves the cursor to the column that is missing, and nothing has been posted
    // at that point.
    EXPECT_EQ(grid->currentColumn(), column(grid, "Banka Kodu"));
    EXPECT_EQ(count("carihareket"), 0);
}

// Stores one incoming transfer with four lines for the list tests. The codes are picked for the
// text search: "12" occurs in 12, 112 and 1203 but not in 45, so a numeric or a prefix match would
// give a different result. One receipt with four lines also explains the counts of 1 and 4 checked
// further down.
class BankListTest : public BankWindowTest {
  protected:
    void SetUp() override {
        // The base fixture goes first, because the accounts and the receipt below are written
        // through what it prepares.
        BankWindowTest::SetUp();
        for (double code : {12, 112, 1203, 45}) account(code, u("MÜŞTERİ"));
        Receipt receipt = start(incomingTransfer());
        for (double code : {12, 112, 1203, 45})
            line(incomingTransfer(), receipt, code, u("MÜŞTERİ"), 10, 3, "Z");
        // A fatal failure here keeps the test body from running, so no list test works on a
        // receipt that was not stored.
        ASSERT_TRUE(receipt_slip::saveReceipt(db, incomingTransfer(), actor(), receipt).done());
    }
};

TEST_F(BankListTest, theListOpensOnEveryLineAndSearchesAccountCodesAsText) {
    auto* list = open<ReceiptList>("Tgelenhavaleler");
    EXPECT_EQ(zitra::testing::shownRowCount(list->grid()), 4);
    // Rows count from 0, so index 3 is the last of the four lines.
    EXPECT_EQ(list->grid()->currentIndex().row(), 3);  // on the last line
    auto* kind = widget<QComboBox>(list, "kr");
    EXPECT_EQ(kind->currentText(), u("Cari Ünvanı"));
    // The list opens with the search set to the account's name; it has to be switched to the code
    // before "12" is typed, or the text would be looked for in the names.
    kind->setCurrentIndex(kind->findText("Cari Kodu"));
    zitra::testing::typeText(widget<QLineEdit>(list, "Edit2"), "12");
    QStringList codes;
    for (const QVariantMap& row : list->rows()) codes << QString::number(row.value("FIRKOD").toInt());
    // The codes are sorted as text, which puts "112" before "12" and "12" before "1203"; the
    // expected list follows that order and not the numeric one.
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"112", "12", "1203"}));
    EXPECT_EQ(zitra::testing::shownRowCount(list->grid()), 3);
}

TEST_F(BankListTest, changingNeedsTheRightAndViewingOpensTheSlipReadOnly) {
    // The right is taken away after the receipt was stored in SetUp and before the list opens, so
    // it governs what the list's actions may do.
    run.context.sirketBilgileri().YETKI = "N";
    auto* list = open<ReceiptList>("Tgelenhavaleler");
    // Finds an action by its visible caption. A caption that matches nothing triggers nothing, so
    // a renamed action shows up as a failure in the expectation that follows the call.
    const auto trigger = [list](const char* caption) {
        for (QAction* action : list->actions())
            if (action->text() == QString::fromUtf8(caption))
                action->trigger();
    };
    trigger("Değiştir");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Değiştirme Yetkiniz Yok"));
    // A message alone would not prove the refusal; no slip may have been opened behind it either.
    EXPECT_EQ(run.context.forms().latest("Tgelenhavele"), nullptr);
    trigger("İncele");
    auto* slip = dynamic_cast<ReceiptSlipForm*>(run.context.forms().latest("Tgelenhavele"));
    ASSERT_NE(slip, nullptr);
    // The list opened this slip, not the fixture's open(), so it has to be added to the fixture's
    // windows by hand.
    windows.emplace_back(slip);
    EXPECT_EQ(slip->receipt().lines.size(), 4u);
    EXPECT_FALSE(widget<QPushButton>(slip, "dxButton1")->isEnabled());
    pressKey(slip, Qt::Key_F2);  // the save's key does nothing either
    slip->close();
    // Still the one header and four movements from SetUp: neither the disabled button nor F2
    // stored the receipt a second time.
    EXPECT_EQ(count("bankatahsilatana"), 1);
    EXPECT_EQ(count("carihareket"), 4);
}

TEST_F(BankWindowTest, theBankAccountCardChecksInOrderAndSavesAWholeAccount) {
    // One account type and one bank group are enough, but they must exist before the card opens so
    // that its combo boxes have an entry to select at index 0.
    db.exec("INSERT INTO bhesapturu (SIRKOD, KODU, ADI) VALUES (?, 1, 'VADESİZ')", {company()});
    db.exec("INSERT INTO bankaana (SIRKOD, GRUP, GRUPADI) VALUES (?, 5, 'ZİRAAT')", {company()});
    QWidget* card = open("TBanka");
    auto* code = widget<QLineEdit>(card, "Edit1");
    code->setFocus();
    pressKey(code, Qt::Key_Return);
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Kodu Alanı Boş"));
    zitra::testing::typeText(code, "7");
    pressKey(code, Qt::Key_Return);
    zitra::testing::typeText(widget<QLineEdit>(card, "DBEdit2"), "yeni hesap");
    // The upper case follows Turkish rules: the "i" of "yeni" becomes a dotted "İ", which plain
    // upper-casing would turn into "I".
    EXPECT_EQ(widget<QLineEdit>(card, "DBEdit2")->text(), u("YENİ HESAP"));
    zitra::testing::typeText(widget<QLineEdit>(card, "DBEdit3"), "TR01");
    zitra::testing::typeText(widget<QLineEdit>(card, "DBEdit5"), "0042");
    zitra::testing::typeText(widget<QLineEdit>(card, "DBEdit6"), "merkez");
    widget<QComboBox>(card, "DBLookupComboBox1")->setCurrentIndex(0);  // TL
    zitra::testing::click(card, "dxButton2");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Hesap  Türünü Belirtmediniz."));
    // Code and name are filled by now, yet the refused save must not leave a half-finished account
    // behind. Each later save gets one check further: first the account type, then the city.
    EXPECT_EQ(count("banka", "KODU = 7"), 0);
    widget<QComboBox>(card, "DBLookupComboBox5")->setCurrentIndex(0);
    // Index 0 picks the single group inserted above, so FGRUP must be stored as 5, just as the
    // account type must be stored as 1.
    widget<QComboBox>(card, "DBLookupComboBox2")->setCurrentIndex(0);
    zitra::testing::click(card, "dxButton2");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Banka Şehir alanı Boş"));
    zitra::testing::typeText(widget<QLineEdit>(card, "DBEdit4"), "mersin");
    zitra::testing::click(card, "dxButton2");
    const auto rows = db.rows("SELECT * FROM banka WHERE KODU = 7");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("ADI").toString(), u("YENİ HESAP"));
    EXPECT_EQ(rows[0].value("HESAPTURU").toDouble(), 1);
    EXPECT_EQ(rows[0].value("FGRUP").toDouble(), 5);
    EXPECT_EQ(rows[0].value("SEHIR").toString(), u("MERSİN"));
    EXPECT_EQ(rows[0].value("USER").toString(), "1");
    EXPECT_TRUE(code->text().isEmpty());  // back to a blank card
    auto* grid = widget<QTableWidget>(card, "cxGrid1");
    // The two accounts the fixture provides plus the new one; the card's own grid is refreshed by
    // the save.
    EXPECT_EQ(grid->rowCount(), 3);
    // The bank code fields of other windows offer the new account at once.
    bool offered = false;
    for (const auto& [value, text] : session::lookupItems(run.context, "Bankat", "KODU", "ADI"))
        offered = offered || (value.toDouble() == 7 && text == u("YENİ HESAP"));
    EXPECT_TRUE(offered);
}

TEST_F(BankWindowTest, aUserWithoutTheRightCannotDeleteABankAccount) {
    run.context.sirketBilgileri().YETKI = "N";
    QWidget* card = open("TBanka");
    auto* code = widget<QLineEdit>(card, "Edit1");
    // The account is called up first, and its name is checked, so that the delete has a real
    // record in front of it and is turned down for the missing right and not for an empty card.
    zitra::testing::typeText(code, "3");
    pressKey(code, Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(card, "DBEdit2")->text(), u("ZİRAAT MERKEZ"));
    zitra::testing::click(card, "dxButton3");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Kayıt Silme Yetkiniz Yok"));
    EXPECT_EQ(count("banka", "KODU = 3"), 1);
}

TEST_F(BankWindowTest, aCodeThatIsNoNumberGetsTheNumberMessage) {
    QWidget* card = open("TBanka");
    auto* code = widget<QLineEdit>(card, "Edit1");
    zitra::testing::typeText(code, "3a");
    pressKey(code, Qt::Key_Return);
    // last() must not be called on an empty list, so the test stops here if no message came at
    // all.
    ASSERT_FALSE(run.prompter.messageTexts().isEmpty());
    EXPECT_TRUE(run.prompter.messageTexts().last().contains("3a"));
}

TEST_F(BankWindowTest, theBankAccountListFindsWordsInOrderAndAnEmptyListChoosesNothing) {
    bank(5, u("ZİRAAT ÇARŞI ŞUBE"));
    // The list is kept in a variable because the iterator found below points into it; calling the
    // function separately for begin and end would compare iterators of two different lists.
    const auto definitions = bankDefinitionWindows().pickLists;
    const auto found = std::find_if(definitions.begin(), definitions.end(),
                                    [](const auto& d) { return d.className == "TBankalistesi"; });
    ASSERT_NE(found, definitions.end());
    code_forms::CodePickList list(run.context, *found);
    list.show();
    auto* search = widget<QLineEdit>(&list, "ara");
    // Both words have to occur, in this order and regardless of case: "ZİRAAT MERKEZ" has the
    // first but not the second, and "HALK ÇARŞI" has neither.
    zitra::testing::typeText(search, u("zir şube"));
    // Lets the event loop run for a moment, so that the list can react to the typed text before
    // its rows are read.
    QTest::qWait(20);
    QStringList names;
    for (const QStringList& row : zitra::testing::shownRows(list.findChild<QTableView*>()))
        names << row.value(1);
    EXPECT_EQ(names, QStringList{u("ZİRAAT ÇARŞI ŞUBE")});
    bool offersNew = false;
    for (QAction* action : list.actions()) offersNew = offersNew || action->text() == u("Yeni Kayıt");
    EXPECT_TRUE(offersNew);
    zitra::testing::replaceText(search, u("YOK BÖYLE"));
    QTest::qWait(20);
    pressKey(search, Qt::Key_Return);
    // With no row left to choose, Enter must report that nothing was picked instead of handing an
    // empty row to the caller.
    EXPECT_EQ(list.pickResult(), code_forms::PickResult::No);
}

TEST_F(BankWindowTest, theBankAccountListNamesTheUserWhoLastSavedAnAccount) {
    zitra::testing::clearTables({"user"});
    db.exec("INSERT INTO user (SIRKOD, KODU, ADI) VALUES (?, '7', 'AYŞE KAYA')", {company()});
    // Account 3 alone is stamped with user 7. The other account has no matching user in the
    // cleared table, so its line must still be listed, with an empty name after the "=".
    db.exec("UPDATE banka SET USER = '7' WHERE KODU = 3");
    const auto definitions = bankDefinitionWindows().pickLists;
    const auto found = std::find_if(definitions.begin(), definitions.end(),
                                    [](const auto& d) { return d.className == "TBankalistesi"; });
    ASSERT_NE(found, definitions.end());
    code_forms::CodePickList list(run.context, *found);
    list.show();
    QTest::qWait(20);
    auto* grid = list.findChild<QTableView*>();
    QStringList users;
    for (const QStringList& row : zitra::testing::shownRows(grid))
        users << row.value(1) + u'=' + row.value(6);
    // Bank 4, "HALK ÇARŞI", comes before bank 3, "ZİRAAT MERKEZ", so the expected order is not
    // that of the codes.
    EXPECT_EQ(users, (QStringList{u("HALK ÇARŞI="), u("ZİRAAT MERKEZ=AYŞE KAYA")}));
    EXPECT_EQ(grid->model()->headerData(6, Qt::Horizontal).toString(), u("Kullanıcı"));
}

TEST_F(BankWindowTest, enterInTheRepresentativeOfABankReceiptLeadsToTheGroup) {
    db.exec("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 1, 'AHMET')", {company()});
    // The representative was inserted directly into the database; the shared lists have to be read
    // again before a combo box can offer it.
    kaynak->reopenForCompany();
    for (const char* slip :
         {"Tgelenhavele", "Tgonderilenhavale", "Tkredikartitahsilat", "Tkredikartiodeme"}) {
        // Adds the window's class name to any failure inside the loop, which would otherwise not
        // tell the four slips apart.
        SCOPED_TRACE(slip);
        QWidget* window = open(slip);
        auto* representative = widget<QComboBox>(window, "DBLookupComboBox2");
        representative->setCurrentIndex(0);
        representative->setFocus();
        pressKey(representative, Qt::Key_Return);
        QApplication::processEvents();
        // The focus widget may be null, for instance when no window is active, so this is settled
        // before its name is read.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "DBLookupComboBox4");
        window->close();
    }
}

// F2 is pressed twice: with the name empty it must be refused, and with the name filled it must
// store "ziraat" as "ZİRAAT" under the typed code 5, together with the user who saved.
TEST_F(BankWindowTest, theBankDefinitionNeedsANameAndKeepsItsRowsByCode) {
    QWidget* window = open("Tbankalartanimi");
    auto* code = widget<QLineEdit>(window, "kodu");
    zitra::testing::typeText(code, "5");
    pressKey(code, Qt::Key_Return);
    pressKey(window, Qt::Key_F2);
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Banka Adı Alanı Boş"));
    zitra::testing::typeText(widget<QLineEdit>(window, "adi"), u("ziraat"));
    pressKey(window, Qt::Key_F2);
    EXPECT_EQ(value("SELECT GRUPADI FROM bankaana WHERE GRUP = 5").toString(), u("ZİRAAT"));
    EXPECT_EQ(value("SELECT USER FROM bankaana WHERE GRUP = 5").toString(), "1");
}

TEST_F(BankWindowTest, theCardOpenedForATypedCodeShowsItAndEnterInAnEmptyCurrencyIsRefused) {
    QWidget* card = open("TBanka", QVariantMap{{"KODU", 9.0}, {"mode", "typed"}});
    EXPECT_EQ(widget<QLineEdit>(card, "Edit1")->text(), "9");
    auto* currency = widget<QComboBox>(card, "DBLookupComboBox1");
    // Index -1 means no entry is selected, which is the state Enter has to refuse.
    currency->setCurrentIndex(-1);
    currency->setFocus();  // leaving the code loads its card, which puts the focus on the name
    QApplication::processEvents();
    currency->setFocus();
    pressKey(currency, Qt::Key_Return);
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Çalışma Şekli Girmelisiniz"));
    EXPECT_TRUE(currency->hasFocus());
}

TEST_F(BankWindowTest, printingAnOutgoingTransferShowsItsTotalAndStoresNothing) {
    QTemporaryDir home;
    // The program's home is pointed at a temporary directory, so the print template is taken from
    // there and the PDF lands there too.
    qputenv("ZITRA_HOME", home.path().toUtf8());
    // QFile::copy does not create directories, so the target folder has to exist first.
    QDir(home.path()).mkpath("WRAPOR");
    ASSERT_TRUE(QFile::copy(
        QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath("share/WRAPOR/gonderilenhavale.prt"),
        home.filePath("WRAPOR/gonderilenhavale.prt")));
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tgonderilenhavale");
    QTableWidget* grid = window->grid();
    type(grid, 0, "Cari Kodu", "130");
    type(grid, 0, "Tutar", "250");
    type(grid, 0, "Banka Kodu", "4");
    EXPECT_EQ(shown(grid, 0, "Banka Adı"), u("HALK ÇARŞI"));
    zitra::testing::click(window, "dxButton5");
    QWidget* preview = window->preview();
    ASSERT_NE(preview, nullptr);
    const QString pdf = home.filePath("havale.pdf");
    // The answer to the file dialog is queued before the click, because the dialog asks for it
    // while the click is being handled.
    run.fileDialogs.queueSaveName(pdf);
    zitra::testing::click(preview, "pdfButton");
    preview->close();
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    // The text comes from the tool's standard output and keeps the page's column spacing;
    // simplified() reduces each run of blanks to one, so that expected texts of several words can
    // be found.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    // The typed 250 has to appear twice, as the figure "250,00" and written out in words as
    // "İKİYÜZELLİ".
    for (const char* expected : {"GÖNDERİLEN HAVALE", "BETA", "HALK ÇARŞI", "250,00", "İKİYÜZELLİ TL KR"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << printed.toStdString();
    // The environment belongs to the whole process, so the usual home is put back for the tests
    // that follow.
    zitra::testing::restoreProgramHome();
    EXPECT_EQ(count("bankaodemedetay"), 0);
    EXPECT_EQ(count("bankahareket"), 0);
    EXPECT_EQ(value("SELECT TUTAR FROM bankaodemeana").toDouble(), 0);
}

}  // namespace
}  // namespace zitra::bank::test
