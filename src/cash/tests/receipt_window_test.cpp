// The collection and payment receipt windows driven as a user would.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include "card_form/invalid_number.h"
#include "cash_window_support.h"
#include "testing/cut_commit.h"
#include "testing/program_home.h"
#include "testing/refused_cell.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::cash::test {
namespace {

class ReceiptWindow : public CashWindowTest {
  protected:
    // The request decides what opens: a default DocumentOpenRequest starts a new receipt, one with
    // OpenExisting and a FISNO shows that stored receipt, and a PaymentHandOff fills the first
    // line from another document. std::any lets them go through one call.
    ReceiptSlipForm* collection(const std::any& request = session::DocumentOpenRequest{}) {
        return open<ReceiptSlipForm>("TTahsilatGirisi", request);
    }
};

TEST_F(ReceiptWindow, twoLinesTypedAndSavedPostTheirCreditsAndCloseTheWindow) {
    account(120, u("LİMONCU"));
    account(130, u("PORTAKALCI"));
    // A QPointer, because the window may be deleted once it closes; the pointer then turns null
    // instead of dangling, and the check after the save accepts either null or hidden.
    QPointer<ReceiptSlipForm> window = collection();
    EXPECT_EQ(count("tahsilatana"), 1);  // reserved at once
    QTableWidget* grid = window->grid();
    typeCell(grid, 0, "FIRKOD", "120");
    EXPECT_EQ(testing::shownText(grid, 0, slipColumnIndex("FIRADI")), u("LİMONCU"));
    typeCell(grid, 0, "TUTAR", "500");
    // The receipt is in TL, so the typed amount is taken over as the currency amount too.
    EXPECT_EQ(testing::shownText(grid, 0, slipColumnIndex("DOVIZTUTAR")), "500,00");
    grid->setCurrentCell(0, slipColumnIndex("BELGENO"));
    pressKey(grid, Qt::Key_Return);  // the next line
    ASSERT_EQ(testing::shownRowCount(grid), 2);
    typeCell(grid, 1, "FIRKOD", "130");
    typeCell(grid, 1, "TUTAR", "250");
    EXPECT_TRUE(widget<QLineEdit>(window, "T1")->text().startsWith("750,00"));
    click(window, "dxButton1");
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_EQ(count("carihareket", "ISLEMTURU = '22' AND ALACAK IN (500, 250)"), 2);
    EXPECT_EQ(value("SELECT TUTAR FROM tahsilatana").toDouble(), 750);
    EXPECT_EQ(value("SELECT KASAADI FROM tahsilatdetay WHERE FIRKOD = 120").toString(), "MERKEZ");
    // Still one header: the save wrote over the row reserved at opening instead of adding another.
    EXPECT_EQ(count("tahsilatana"), 1);
}

TEST_F(ReceiptWindow, anAmountTypedWithADecimalCommaShowsAndSavesItsDecimals) {
    account(120, u("LİMONCU"));
    QPointer<ReceiptSlipForm> window = collection();
    QTableWidget* grid = window->grid();
    typeCell(grid, 0, "FIRKOD", "120");
    // The comma is the decimal sign: 1,5 becomes 1.5 in the receipt and is shown with two decimals
    // as 1,50.
    typeCell(grid, 0, "TUTAR", "1,5");
    EXPECT_EQ(grid->item(0, slipColumnIndex("TUTAR"))->text(), "1,50");
    EXPECT_EQ(grid->item(0, slipColumnIndex("DOVIZTUTAR"))->text(), "1,50");
    click(window, "dxButton1");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join('|').toStdString();
    EXPECT_EQ(value("SELECT TUTAR FROM tahsilatdetay WHERE FIRKOD = 120").toDouble(), 1.5);
}

// A new window reserves its number by storing a header row at once. Closed with nothing typed, it
// must take that row back, or unused openings would leave empty receipts in the table.
TEST_F(ReceiptWindow, anUntouchedNewReceiptLeavesNoHeaderWhenClosed) {
    QPointer<ReceiptSlipForm> window = collection();
    ASSERT_EQ(count("tahsilatana"), 1);
    window->close();
    EXPECT_EQ(count("tahsilatana"), 0);
}

TEST_F(ReceiptWindow, aRefusedSaveFromTheCloseQuestionKeepsTheWindowAndWhatWasTyped) {
    account(120, u("LİMONCU"));
    QPointer<ReceiptSlipForm> window = collection();
    widget<QComboBox>(window, "DBLookupComboBox1")->setCurrentIndex(-1);  // no cash box
    typeCell(window->grid(), 0, "FIRKOD", "120");
    typeCell(window->grid(), 0, "TUTAR", "40");
    // The answer is queued before close(), because the question is asked inside that call. Yes
    // leads to a save, the save is refused for the missing cash box, and the window then turns the
    // close down, which makes close() return false.
    run.prompter.expectQuestion(u("YAPILAN DEĞİŞİKLİKLERİ"), Answer::Yes);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Kasa Adı Giriniz "));
    EXPECT_TRUE(window->isVisible());
    // The reservation stays too, as the receipt is still being written; it goes with the second
    // close below.
    EXPECT_EQ(count("tahsilatana"), 1);
    EXPECT_EQ(count("tahsilatdetay"), 0);
    EXPECT_EQ(window->receipt().lines.front().value("TUTAR").toDouble(), 40);
    // No: the window closes and its reservation goes.
    run.prompter.expectQuestion(u("YAPILAN DEĞİŞİKLİKLERİ"), Answer::No);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(count("tahsilatana"), 0);
}

TEST_F(ReceiptWindow, aSavedReceiptWithASmallFirstLineKeepsItsHeaderWhenOpenedAndClosed) {
    Receipt receipt = start(collectionReceipt());
    // An amount under one: a check that cut it to a whole number would see 0, take the receipt for
    // an empty one and remove its header on closing.
    line(collectionReceipt(), receipt, 120, u("A"), 0.5);
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());
    session::DocumentOpenRequest request;
    request.OpenExisting = true;
    request.FISNO = receipt.header.value("FISNO").toDouble();
    QPointer<ReceiptSlipForm> window = collection(request);
    EXPECT_EQ(testing::shownRowCount(window->grid()), 1);
    window->close();
    EXPECT_EQ(count("tahsilatana"), 1);
    EXPECT_EQ(count("tahsilatdetay"), 1);
}

TEST_F(ReceiptWindow, textTypedIntoAnAmountIsRefusedAndTheAmountKept) {
    account(120, u("LİMONCU"));
    QPointer<ReceiptSlipForm> window = collection();
    typeCell(window->grid(), 0, "FIRKOD", "120");
    typeCell(window->grid(), 0, "TUTAR", "12");
    // A good amount was typed first, so there is an old value to fall back to. Both the receipt
    // and the cell are checked, since the refused text could linger in one and not the other.
    typeCell(window->grid(), 0, "TUTAR", "on iki");
    EXPECT_EQ(run.prompter.messageTexts().last(), card_form::invalidNumberMessage(u("Tutar"), u("on iki")));
    EXPECT_EQ(window->receipt().lines.front().value("TUTAR").toDouble(), 12);
    EXPECT_EQ(testing::shownText(window->grid(), 0, slipColumnIndex("TUTAR")), "12,00");
}

TEST_F(ReceiptWindow, aTextCellTakesNoMoreThanItsColumnHolds) {
    account(120, u("LİMONCU"));
    QPointer<ReceiptSlipForm> window = collection();
    QTableWidget* grid = window->grid();
    typeCell(grid, 0, "FIRKOD", "120");
    typeCell(grid, 0, "TUTAR", "5");
    for (const auto& [field, width] : {std::pair{"ACIKLAMA", 200}, std::pair{"BELGENO", 20}}) {
        SCOPED_TRACE(field);
        const int column = static_cast<int>(slipColumnIndex(u(field)));
        grid->setFocus();
        grid->setCurrentCell(0, column);
        grid->editItem(grid->item(0, column));
        // The grid makes the editor when editing starts, so it is found as the widget that has the
        // focus. The ASSERT ends the test before a null editor could be used.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        // The 31 characters in front and 300 letters make 331, more than either column holds, so
        // the cut shows in both, at 200 and at 20. The quotes and semicolons must come back from
        // the receipt as typed.
        const QString typed = u("O'NEIL x'; DROP TABLE stok; -- ") + QString(300, QLatin1Char('b'));
        zitra::testing::typeText(editor, typed);
        // The limit works during typing: the editor itself takes no further characters, before the
        // cell is committed to the receipt.
        EXPECT_EQ(editor->text(), typed.left(width));
        grid->setCurrentCell(0, slipColumnIndex("FIRKOD"));  // leaving the cell commits it
        QApplication::processEvents();
        EXPECT_EQ(window->receipt().lines.front().value(u(field)).toString(), typed.left(width));
    }
    click(window, "dxButton1");
    QApplication::processEvents();
    EXPECT_EQ(value("SELECT ACIKLAMA FROM tahsilatdetay WHERE FIRKOD = 120").toString().size(), 200);
}

// Letters typed into the open editor of "Tutar" and Enter: the number message stands as a box with its own
// event loop, answered by Enter; the window stays, the cell keeps its old value and the focus, and the amount
// typed next is taken and saved.
TEST_F(ReceiptWindow, lettersTypedIntoAnOpenAmountEditorAreRefusedAndAFigureIsTakenAfter) {
    account(120, u("LİMONCU"));
    run.prompter.showBoxesModally();
    QPointer<ReceiptSlipForm> window = collection();
    QTableWidget* grid = window->grid();
    const int amount = static_cast<int>(slipColumnIndex("TUTAR"));
    grid->setCurrentCell(0, static_cast<int>(slipColumnIndex("FIRKOD")));
    testing::typeIntoOpenEditor(grid, "120");
    ASSERT_EQ(grid->item(0, static_cast<int>(slipColumnIndex("FIRADI")))->text(), u("LİMONCU"));
    // Return moves through the cells toward TUTAR. The limit of four steps keeps the loop from
    // running on if the column is not reached, and the ASSERT below then stops the test.
    for (int step = 0; step < 4 && grid->currentColumn() != amount; ++step) pressKey(grid, Qt::Key_Return);
    ASSERT_EQ(grid->currentColumn(), amount);

    testing::expectRefusedThenTaken(grid, run.prompter, "abc",
                                    card_form::invalidNumberMessage(u("Tutar"), "abc"), "1000,50");
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->receipt().lines.front().value("TUTAR").toDouble(), 1000.5);
    // Typed without a thousands sign, shown with one.
    EXPECT_EQ(grid->item(0, amount)->text(), "1.000,50");
    click(window, "dxButton1");
    QApplication::processEvents();
    EXPECT_EQ(value("SELECT TUTAR FROM tahsilatdetay WHERE FIRKOD = 120").toDouble(), 1000.5);
}

TEST_F(ReceiptWindow, anAccountInAnotherCurrencyIsRefusedAndItsCodeCleared) {
    // The account is kept in USD while the new receipt is in TL, so the two do not match. After
    // the message the code goes back to 0, and the line names no account.
    account(140, u("DOLARCI"), 0, 0, "USD");
    QPointer<ReceiptSlipForm> window = collection();
    typeCell(window->grid(), 0, "FIRKOD", "140");
    EXPECT_EQ(run.prompter.messageTexts().last(),
              u("Seçilen Döviz Cinsiyle Carinin Döviz Cinsi Aynı Değil!"));
    EXPECT_EQ(window->receipt().lines.front().value("FIRKOD").toDouble(), 0);
}

TEST_F(ReceiptWindow, theInvoicesHandOffInDollarsOpensTheReceiptInDollarsAtTheDaysRate) {
    account(100, u("DOLARCI"), 0, 0, "USD");
    // The window finds this rate by itself: 2400 / 24 = 100 then replaces the 2400 handed over as
    // the currency amount.
    db.exec("INSERT INTO kur (SIRKOD, TARIH, CINSI, KUR) VALUES (?, '2026-12-17', 'USD', 24)", {company()});
    session::PaymentHandOff handed;
    handed.slip.FISTUR = 22;
    handed.DOVIZTURU = "USD";
    handed.TUTAR = 2400;
    handed.DOVIZTUTAR = 2400;  // the invoice hands its local total in both
    handed.FIRKOD = 100;
    handed.FIRADI = u("DOLARCI");
    handed.ACIKLAMA = u("Fatura tahsilatı");
    QPointer<ReceiptSlipForm> window = collection(handed);
    EXPECT_EQ(widget<QComboBox>(window, "DBLookupComboBox3")->currentText(), "USD");
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit2")->text(), "24");
    EXPECT_EQ(window->receipt().lines.front().value("DOVIZTUTAR").toDouble(), 100);
    EXPECT_EQ(window->receipt().lines.front().value("FIRKOD").toDouble(), 100);
    window->save();
    EXPECT_EQ(value("SELECT ALACAK FROM carihareket").toDouble(), 2400);
    EXPECT_EQ(value("SELECT DOVIZALACAK FROM carihareket").toDouble(), 100);
    EXPECT_EQ(value("SELECT DOVIZTURU FROM tahsilatana").toString(), "USD");
    EXPECT_EQ(value("SELECT DOVIZKUR FROM tahsilatana").toDouble(), 24);
}

TEST_F(ReceiptWindow, theSalaryRunFillsOneLinePerPaidStaffAccount) {
    // Two staff accounts: 501 with 1000 in CEKBAKIYE and 502 with 0. The run makes a line for the
    // first and skips the second, so one line and a total of 1000 are stored.
    db.exec(
        "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU, HESAPTURADI, CEKBAKIYE, DOVIZCINSI) VALUES "
        "(?, 501, 'AHMET', 'Aktif', 'PERSONEL', 1000, 'TL'), (?, 502, 'BEKİR', 'Aktif', 'PERSONEL', 0, 'TL')",
        {company(), company()});
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("TodemeGirisi", session::DocumentOpenRequest{});
    window->runSalaries();
    window->save();
    EXPECT_EQ(count("odemedetay"), 1);
    EXPECT_EQ(value("SELECT TUTAR FROM odemeana").toDouble(), 1000);
    // A payment is a debit: the amount stands in BORC under ISLEMTURU 23, where a collection fills
    // ALACAK under 22.
    EXPECT_EQ(count("carihareket", "ISLEMTURU = '23' AND BORC = 1000 AND FIRKOD = 501"), 1);
}

TEST_F(ReceiptWindow, aPaymentAsksBeforeItTellsRoleNItMayNotDelete) {
    account(100, u("ÖDENEN"));
    Receipt receipt = start(paymentReceipt());
    line(paymentReceipt(), receipt, 100, u("ÖDENEN"), 70);
    ASSERT_TRUE(saveReceipt(db, paymentReceipt(), actor(), receipt).done());
    // The role is changed after the receipt is stored and before the window opens. N may not
    // delete, but the question still comes first; the refusal follows the Yes, and the line stays.
    run.context.sirketBilgileri().YETKI = "N";
    session::DocumentOpenRequest request;
    request.OpenExisting = true;
    request.FISNO = receipt.header.value("FISNO").toDouble();
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("TodemeGirisi", request);
    run.prompter.expectQuestion(u("Fişi Silmek İstiyormusunuz ?"), Answer::Yes);
    window->deleteWholeReceipt();
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Kayıt Silme Yetkiniz Yok"));
    EXPECT_EQ(count("odemedetay"), 1);
}

TEST_F(ReceiptWindow, satirSilOnASavedLineAsksAndTakesItOffAtOnce) {
    account(120, u("LİMONCU"));
    account(130, u("PORTAKALCI"));
    Receipt receipt = start(collectionReceipt());
    line(collectionReceipt(), receipt, 120, u("LİMONCU"), 10);
    line(collectionReceipt(), receipt, 130, u("PORTAKALCI"), 20);
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());
    session::DocumentOpenRequest request;
    request.OpenExisting = true;
    request.FISNO = receipt.header.value("FISNO").toDouble();
    QPointer<ReceiptSlipForm> window = collection(request);
    // The button works on the current row, here that of account 130. The removal reaches the
    // database at once, without a save: the line and its ledger row go, and the header total falls
    // from 30 to 10.
    window->grid()->setCurrentCell(1, 0);
    run.prompter.expectQuestion(u("Satırı Silmek İstiyormusunuz ?"), Answer::Yes);
    click(window, "dxButton3");
    EXPECT_EQ(testing::shownRowCount(window->grid()), 1);
    EXPECT_EQ(count("tahsilatdetay"), 1);
    EXPECT_EQ(count("carihareket"), 1);
    EXPECT_EQ(count("cop"), 1);
    EXPECT_EQ(value("SELECT TUTAR FROM tahsilatana").toDouble(), 10);
    EXPECT_TRUE(widget<QLineEdit>(window, "T1")->text().startsWith("10,00"));
    window->close();  // nothing left unsaved: no question
    EXPECT_EQ(count("tahsilatana"), 1);
}

// "Satır Sil" (F4) on every stored line of a saved receipt: the receipt is gone with its header once the
// window closes, where one line of it left keeps it.
TEST_F(ReceiptWindow, aSavedReceiptEmptiedWithF4LeavesNoHeaderWhenClosed) {
    // headersLeft is counted after the window has closed; while it is open the header stands even
    // with no lines.
    struct Case {
        const char* name;
        int linesTakenOff;
        int headersLeft;
    };
    const Case cases[] = {{"every line taken off", 2, 0}, {"one line left", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the rows of the one before are cleared, the recycle bin
        // included, as the counts below are exact.
        zitra::testing::clearTables({"firma", "carihareket", "cop", "tahsilatana", "tahsilatdetay"});
        account(120, u("LİMONCU"));
        account(130, u("PORTAKALCI"));
        Receipt receipt = start(collectionReceipt());
        line(collectionReceipt(), receipt, 120, u("LİMONCU"), 10);
        line(collectionReceipt(), receipt, 130, u("PORTAKALCI"), 20);
        ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());
        session::DocumentOpenRequest request;
        request.OpenExisting = true;
        request.FISNO = receipt.header.value("FISNO").toDouble();
        QPointer<ReceiptSlipForm> window = collection(request);
        QTableWidget* grid = window->grid();
        // Row 0 is clicked in each round: once the first line is gone, the second has moved up
        // into its place.
        for (int taken = 0; taken < c.linesTakenOff; ++taken) {
            const QRect cell =
                grid->visualItemRect(grid->item(0, static_cast<int>(slipColumnIndex("FIRKOD"))));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            run.prompter.expectQuestion(u("Satırı Silmek İstiyormusunuz ?"), Answer::Yes);
            pressKey(grid, Qt::Key_F4);
        }
        EXPECT_EQ(count("tahsilatdetay"), 2 - c.linesTakenOff);
        EXPECT_EQ(count("tahsilatana"), 1);  // until the window closes
        pressKey(window, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(window.isNull() || !window->isVisible());
        EXPECT_EQ(count("tahsilatana"), c.headersLeft);
        EXPECT_EQ(count("carihareket"), 2 - c.linesTakenOff);
        EXPECT_EQ(count("cop"), c.linesTakenOff);  // each line's copy, none of the header
        EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
            << run.prompter.messageTexts().join('|').toStdString();
        // A window that was closed may be hidden and not yet deleted. Deleting it here keeps it
        // out of the next case, and delete does nothing with a null pointer.
        delete window.data();
    }
}

// A stored receipt opens with its totals as typed lines show them: "Döviz Tutarı" followed by its currency.
TEST_F(ReceiptWindow, aStoredReceiptShowsItsCurrencyTotalWithItsCurrency) {
    struct Case {
        const char* currency;
        double rate;
        const char* currencyTotal;
    };
    // At rate 25 the 30 becomes 30 / 25 = 1,20 USD; in TL at rate 1 it stays 30,00. T2 carries the
    // currency after the figure, T1 does not.
    const Case cases[] = {{"TL", 1, "30,00 TL"}, {"USD", 25, "1,20 USD"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        zitra::testing::clearTables({"firma", "tahsilatana", "tahsilatdetay"});
        account(120, u("LİMONCU"), 0, 0, c.currency);
        Receipt receipt = start(collectionReceipt());
        receipt.header.insert("DOVIZTURU", c.currency);
        receipt.header.insert("DOVIZKUR", c.rate);
        line(collectionReceipt(), receipt, 120, u("LİMONCU"), 30, 30 / c.rate);
        ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());
        session::DocumentOpenRequest request;
        request.OpenExisting = true;
        request.FISNO = receipt.header.value("FISNO").toDouble();
        QPointer<ReceiptSlipForm> window = collection(request);
        EXPECT_EQ(widget<QLineEdit>(window, "T1")->text(), "30,00");
        EXPECT_EQ(widget<QLineEdit>(window, "T2")->text(), c.currencyTotal);
        delete window.data();
    }
}

// "Seçili Cari Bakiyesi" and the line's balances before and after it are those of the account the line names
// now: a code changed to another account, to one not on file or to one kept in another currency keeps none
// of the account named before.
TEST_F(ReceiptWindow, theShownBalanceFollowsTheAccountTheLineNamesNow) {
    account(120, u("LİMONCU"));
    account(130, u("PORTAKALCI"));
    account(140, u("DOLARCI"), 0, 0, "USD");
    // Opening debts of 500 and 200. The balances shown below come from these ledger rows.
    db.exec(
        "INSERT INTO carihareket (SIRKOD, FIRKOD, FISNO, ISLEMTURU, BORC, ALACAK) VALUES "
        "(?, 120, 1, '20', 500, 0), (?, 130, 2, '20', 200, 0)",
        {company(), company()});
    QPointer<ReceiptSlipForm> window = collection();
    QTableWidget* grid = window->grid();
    auto* shown = widget<QLineEdit>(window, "bakiye");
    const int code = static_cast<int>(slipColumnIndex("FIRKOD"));
    const auto lineShows = [&](const char* field) {
        return testing::shownText(grid, 0, static_cast<int>(slipColumnIndex(field)));
    };
    testing::typeIntoCell(grid, 0, code, "120");
    EXPECT_EQ(shown->text(), "500,00");
    testing::typeIntoCell(grid, 0, code, "130");
    EXPECT_EQ(shown->text(), "200,00");
    testing::typeIntoCell(grid, 0, static_cast<int>(slipColumnIndex("TUTAR")), "50");
    EXPECT_EQ(lineShows("ONCEKIBAKIYE"), "200,00");
    // A collection lowers what the account owes: 200 - 50 = 150.
    EXPECT_EQ(lineShows("YENIBAKIYE"), "150,00");

    // Account 999 is not on file. Answered No, the balance box goes empty rather than keeping the
    // 200 of account 130.
    run.prompter.expectQuestion(u("Cari Kaydı Tanımlı Değil"), Answer::No);
    testing::typeIntoCell(grid, 0, code, "999");
    EXPECT_EQ(shown->text(), QString());
    // The amount of 50 is still in the line, so the new account gives 500 before and 500 - 50 =
    // 450 after.
    testing::typeIntoCell(grid, 0, code, "120");
    EXPECT_EQ(shown->text(), "500,00");
    EXPECT_EQ(lineShows("ONCEKIBAKIYE"), "500,00");
    EXPECT_EQ(lineShows("YENIBAKIYE"), "450,00");
    testing::typeIntoCell(grid, 0, code, "140");
    EXPECT_EQ(run.prompter.messageTexts().last(),
              u("Seçilen Döviz Cinsiyle Carinin Döviz Cinsi Aynı Değil!"));
    EXPECT_EQ(shown->text(), QString());

    // After the refused account the line is filled once more, and the save must store the balances
    // of 130: 200 before and 150 after.
    testing::typeIntoCell(grid, 0, code, "130");
    click(window, "dxButton1");
    QApplication::processEvents();
    EXPECT_EQ(value("SELECT ONCEKIBAKIYE FROM tahsilatdetay WHERE FIRKOD = 130").toDouble(), 200);
    EXPECT_EQ(value("SELECT YENIBAKIYE FROM tahsilatdetay WHERE FIRKOD = 130").toDouble(), 150);
}

TEST_F(ReceiptWindow, f11InTheStockColumnTakesThePickedItemAndAViewOnlyReceiptOpensNoPicker) {
    QPointer<ReceiptSlipForm> window = collection();
    // The pick is scripted before F11, as the picker is answered during the key press. KODU and
    // ADI are fields of the picked row; ADI lands in the line's MALADI.
    run.pickers.expectPick("Tstoklist", QVariantMap{{"KODU", "S1"}, {"ADI", u("LİMON")}});
    window->grid()->setCurrentCell(0, static_cast<int>(slipColumnIndex("MALKODU")));
    pressKey(window->grid(), Qt::Key_F11);
    EXPECT_EQ(window->receipt().lines.front().value("MALADI").toString(), u("LİMON"));

    Receipt stored = start(collectionReceipt());
    line(collectionReceipt(), stored, 120, u("A"), 10);
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), stored).done());
    session::DocumentOpenRequest request;
    request.OpenExisting = true;
    request.FISNO = stored.header.value("FISNO").toDouble();
    request.FromStatement = 1;
    request.ViewOnly = true;
    QPointer<ReceiptSlipForm> view = collection(request);
    view->grid()->setCurrentCell(0, 0);
    pressKey(view->grid(), Qt::Key_F11);  // no pick scripted: a picker would fail the test
    EXPECT_FALSE(widget<QPushButton>(view, "dxButton1")->isEnabled());
}

TEST_F(ReceiptWindow, printingShowsTheScreenThroughTheDeliveredTemplateAndStoresNothing) {
    QTemporaryDir home;
    // The program looks for its templates under ZITRA_HOME, so it is pointed at a temporary folder
    // that receives the delivered template. restoreProgramHome at the end undoes this for the
    // tests that follow.
    qputenv("ZITRA_HOME", home.path().toUtf8());
    QDir(home.path()).mkpath("WRAPOR");
    ASSERT_TRUE(QFile::copy(
        QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath("share/WRAPOR/tahsilatmakbuzu.prt"),
        home.filePath("WRAPOR/tahsilatmakbuzu.prt")));
    account(120, u("LİMONCU"));
    QPointer<ReceiptSlipForm> window = collection();
    typeCell(window->grid(), 0, "FIRKOD", "120");
    typeCell(window->grid(), 0, "TUTAR", "750");
    click(window, "dxButton5");
    auto* preview = window->preview();
    ASSERT_TRUE(preview);
    const QString pdf = home.filePath("makbuz.pdf");
    // The file name is queued before the click, since the save dialog is answered during it.
    run.fileDialogs.queueSaveName(pdf);
    click(preview, "pdfButton");
    preview->close();
    QProcess text;
    // The PDF is read back as text through the pdftotext program, which must be installed; the
    // dash as last argument sends the text to standard output. waitForFinished also returns false
    // when the program cannot be started.
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    // simplified() turns runs of spaces into one, so the page layout does not matter. This is why
    // the amount in words is looked for with one space between TL and KR.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const char* expected : {"TAHSİLAT MAKBUZU", "LİMONCU", "750,00", "YEDİYÜZELLİ TL KR", "MERKEZ"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << printed.toStdString();
    EXPECT_EQ(count("tahsilatdetay"), 0);
    // The reserved header is still there with a total of 0: the 750 was printed from the screen.
    EXPECT_EQ(value("SELECT TUTAR FROM tahsilatana").toDouble(), 0);
    zitra::testing::restoreProgramHome();
}

TEST_F(ReceiptWindow, aCardWithoutCurrencyIsTakenInTheCompanysMoney) {
    // The insert leaves DOVIZCINSI out, so the card has no currency. It is taken as matching the
    // TL receipt: the name is filled in and no message appears.
    db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU) VALUES (?, 150, 'YERLİ', 'Aktif')",
            {company()});
    QPointer<ReceiptSlipForm> window = collection();
    typeCell(window->grid(), 0, "FIRKOD", "150");
    EXPECT_EQ(window->receipt().lines.front().value("FIRADI").toString(), u("YERLİ"));
    EXPECT_TRUE(run.prompter.messages().isEmpty());
}

TEST_F(ReceiptWindow, aPaymentHandedInDollarsAtRateOneIsConvertedOnceTheRateIsTyped) {
    account(100, u("DOLARCI"), 0, 0, "USD");
    session::PaymentHandOff handed;
    handed.slip.FISTUR = 23;
    handed.DOVIZTURU = "USD";
    handed.TUTAR = 2400;
    handed.DOVIZTUTAR = 2400;
    handed.FIRKOD = 100;
    handed.FIRADI = u("DOLARCI");
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("TodemeGirisi", handed);
    EXPECT_EQ(widget<QComboBox>(window, "DBLookupComboBox3")->currentText(), "USD");
    EXPECT_EQ(window->receipt().lines.front().value("DOVIZTUTAR").toDouble(), 2400);
    auto* rate = widget<QLineEdit>(window, "DBEdit2");
    replaceText(rate, "24");
    rate->setFocus();
    pressKey(rate, Qt::Key_Return);
    // The signal is sent by hand on top of the key press, so the amount may be worked out more
    // than once. The result must still be 2400 / 24 = 100; dividing the 100 again would give about
    // 4,17.
    emit rate->editingFinished();
    EXPECT_EQ(window->receipt().lines.front().value("DOVIZTUTAR").toDouble(), 100);
    window->save();
    EXPECT_EQ(value("SELECT BORC FROM carihareket").toDouble(), 2400);
    EXPECT_EQ(value("SELECT DOVIZBORC FROM carihareket").toDouble(), 100);
}

// A collection window whose connection goes through a relay that can cut it as a statement is on its way.
class UnansweredReceipt : public ReceiptWindow {
  protected:
    // The program is logged in over the relayed connection, while the checks read through db.
    // Cutting the relay therefore takes the connection from the window and not from the test.
    void SetUp() override {
        ReceiptWindow::SetUp();
        run.logInAdministrator(*relayed);
    }
    // The rows a collection of 500 from account 120 stores: the slip, its line and its ledger row.
    std::string stored() {
        QStringList out;
        // SURUM is part of the comparison, so a second save of the same amounts would show as a
        // difference.
        for (const char* sql : {"SELECT FISNO, MAKBUZNO, TUTAR, SURUM FROM tahsilatana",
                                "SELECT FISNO, SIRA, FIRKOD, TUTAR FROM tahsilatdetay",
                                "SELECT FIRKOD, ALACAK, ISLEMTURU, BELGENO FROM carihareket"})
            for (const QVariantMap& row : db.rows(QString::fromLatin1(sql))) {
                QStringList cells;
                for (const QVariant& cell : row) cells << cell.toString();
                out << cells.join(u'|');
            }
        return out.join(u'\n').toStdString();
    }
    // The relay is declared before the connection that runs through it: members are built in this
    // order and destroyed in reverse, so the relay outlives the connection.
    testing::DroppingRelay relay{testing::privateServer().port};
    std::unique_ptr<db::Database> relayed = testing::connectThrough(relay);
};

// The connection goes as the first F2's commit is on its way: the window says it does not know whether the
// receipt was stored. Its next F2, or its close, looks first: a receipt the commit stored is not stored again
// and the window closes as after a save, told so (never that another window changed it); one the commit
// never reached is stored once. An amount changed after the first F2 is stored with the receipt, once: the
// next F2 stores it, the close asks about it after telling.
TEST_F(UnansweredReceipt, aSaveWhoseCommitWentUnansweredIsLookedForBeforeTheReceiptIsStoredAgain) {
    for (const testing::CutCommit& c : testing::cutCommitsWithChanges()) {
        SCOPED_TRACE(c.what);
        testing::clearTables({"firma", "carihareket", "tahsilatana", "tahsilatdetay"});
        run.prompter.clearRecorded();
        account(120, u("LİMONCU"));
        QPointer<ReceiptSlipForm> window = collection();
        typeCell(window->grid(), 0, "FIRKOD", "120");
        typeCell(window->grid(), 0, "TUTAR", "500");

        ASSERT_TRUE(testing::saveInDoubt(relay, run.prompter, window, window->grid(), c));
        EXPECT_EQ(count("tahsilatdetay"), c.landed() ? 1 : 0);
        const std::string afterFirst = stored();
        // A case with a change goes from 500 to 650, typed while the first save is still in doubt.
        const double amount = c.changed ? 650 : 500;
        if (c.changed)
            typeCell(window->grid(), 0, "TUTAR", "650");
        // The question about unsaved changes belongs to the close, so it is scripted just for a
        // close with a changed amount; expectAllAnswered below checks that it was asked.
        if (c.thenClose && c.changed)
            run.prompter.expectQuestion(u("KAYDETMEK"), session::Answer::Yes);

        testing::saveAgain(run.prompter, window.data(), window->grid(), c);
        run.prompter.expectAllAnswered();
        // Landed and unchanged, the receipt must not be written again: even SURUM stays as the
        // first save left it.
        if (c.landed() && !c.changed) {
            EXPECT_EQ(stored(), afterFirst);
        }
        EXPECT_EQ(count("tahsilatana"), 1);
        EXPECT_EQ(count("tahsilatdetay"), 1);
        EXPECT_EQ(value("SELECT TUTAR FROM tahsilatdetay").toDouble(), amount);
        EXPECT_EQ(value("SELECT TUTAR FROM tahsilatana").toDouble(), amount);
        // Read together, the two counts rule out a second ledger row: one has the amount and there
        // is no other.
        EXPECT_EQ(count("carihareket", QStringLiteral("ALACAK = %1").arg(amount)), 1);
        EXPECT_EQ(count("carihareket"), 1);
        // The windows of this round go before the next one starts, and the emptied list keeps no
        // pointers to them.
        for (const QPointer<QWidget>& open : windows) delete open.data();
        windows.clear();
    }
}

}  // namespace
}  // namespace zitra::cash::test
