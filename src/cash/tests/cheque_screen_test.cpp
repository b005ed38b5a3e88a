// The cheque payment and collection screens and their pickers, driven as a user would.
#include <QDialog>
#include <QRadioButton>
#include <QTableView>

#include "cash/cheque_screens.h"
#include "cash_window_support.h"
#include "cheques/cheque_screens.h"
#include "db/change_counter.h"
#include "testing/widget_helpers.h"

namespace zitra::cash::test {
namespace {

using cheques::ChequePickRequest;

// Empties both cheque tables and the bank ledger on top of the window set-up, because many checks
// below read a table without a WHERE and expect one row.
class ChequeScreens : public CashWindowTest {
  protected:
    void SetUp() override {
        CashWindowTest::SetUp();
        zitra::testing::clearTables({"cekdetay", "carihesabacekdetay", "bankahareket"});
    }

    // DURUM starts as the filler X, so a proper state text found later must have been written by
    // the screen.
    void endorsed(const char* number, double account, double amount, const char* state = "B") {
        db.exec(
            "INSERT INTO carihesabacekdetay (SIRKOD, CEKNO, FIRKOD, FIRADI, TUTAR, DOVIZTUTAR, TIP, DURUM) "
            "VALUES (?, ?, ?, 'ALICI', ?, ?, ?, 'X')",
            {company(), number, account, amount, amount, state});
    }
    // The line number is always 1 here, so cheques of the same type must be given different slip
    // numbers to stay apart.
    void cheque(double type, double slip, const char* number, double firkod, double amount, double bank = 0) {
        db.exec(
            "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, CEKNO, FIRKOD, FIRADI, TUTAR, DOVIZTUTAR, "
            "TIP, "
            "BANKAKODU, BANKAADI) VALUES (?, ?, ?, 1, ?, ?, 'HESAP', ?, ?, 'B', ?, 'ZIRAAT')",
            {company(), type, slip, number, firkod, amount, amount, bank});
    }

    QWidget* screen(const char* className) { return open<QWidget>(className); }
    // Return in the number box is what loads the cheque; replacing the text alone does not.
    void enterNumber(QWidget* window, const QString& number) {
        replaceText(widget<QLineEdit>(window, "Edit1"), number);
        pressKey(widget<QLineEdit>(window, "Edit1"), Qt::Key_Return);
    }
    // Return in the date box does different things by screen: it pays or collects on two of them,
    // but on the own-cheque screen it just stores the date.
    void enterDate(QWidget* window, const QString& date) {
        replaceText(widget<QLineEdit>(window, "DBDateEdit1"), date);
        pressKey(widget<QLineEdit>(window, "DBDateEdit1"), Qt::Key_Return);
    }
    double chequeTotal(double account) {
        return value("SELECT CEKNBORC FROM firma WHERE FIRKOD = ?", {account}).toDouble();
    }
};

TEST_F(ChequeScreens, anEndorsedChequeIsPaidByItsDateAndASecondWindowThatLoadedItIsRefused) {
    account(120, u("LİMONCU"));
    endorsed("5001", 120, 500);
    QWidget* first = screen("Tciroedilenceklerinodemesi");
    QWidget* second = screen("Tciroedilenceklerinodemesi");
    // Both windows load the cheque while it is unpaid, so the second one's copy is outdated as
    // soon as the first pays.
    enterNumber(second, "5001");
    enterNumber(first, "5001");
    EXPECT_EQ(widget<QLineEdit>(first, "DBEdit13")->text(), "500,00");
    // The amount and DBEdit9 are locked on the screen; the note and the date stay open to typing.
    EXPECT_TRUE(widget<QLineEdit>(first, "DBEdit13")->isReadOnly());
    EXPECT_TRUE(widget<QLineEdit>(first, "DBEdit9")->isReadOnly());
    // Loading moves the focus to the date box, so a user can type the number, Return, the date and
    // Return without the mouse.
    EXPECT_EQ(first->focusWidget(), widget<QLineEdit>(first, "DBDateEdit1"));
    // The note is typed before the date because Return in the date box pays at once and must store
    // both.
    replaceText(widget<QLineEdit>(first, "DBRichEdit1"), u("elden"));
    enterDate(first, "15.06.2026");
    EXPECT_EQ(
        value("SELECT CONCAT(TIP, '/', DURUM, '/', TAHSILTARIHI, '/', ACIKLAMA) FROM carihesabacekdetay")
            .toString(),
        u("T/ÖDENDİ/2026-06-15/elden"));
    EXPECT_EQ(chequeTotal(120), 500);
    // A finished payment empties the number box, ready for the next cheque.
    EXPECT_TRUE(widget<QLineEdit>(first, "Edit1")->text().isEmpty());

    // The second window loaded it unpaid: it is told another window changed it, and nothing is written.
    replaceText(widget<QLineEdit>(second, "DBDateEdit1"), "16.06.2026");
    // The second window tries a different day, 16 June, so a wrong write would show in the date as
    // well as in the total checked below.
    click(second, "dxButton1");
    EXPECT_EQ(run.prompter.messageTexts().last(), db::staleWindowMessage());
    EXPECT_EQ(value("SELECT TAHSILTARIHI FROM carihesabacekdetay").toDate(), QDate(2026, 6, 15));
    EXPECT_EQ(chequeTotal(120), 500);
    // Loaded afresh, it is told the cheque is paid.
    enterNumber(second, "5001");
    click(second, "dxButton1");
    EXPECT_EQ(run.prompter.messageTexts().last(),
              u("Bu Çek ödenmiş işlem yapamazsınız işlem yapmak için iptal etmeniz gerekir!"));
    EXPECT_EQ(chequeTotal(120), 500);

    // Cancelled from a fresh load: No keeps everything, Yes takes it back.
    enterNumber(first, "5001");
    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    run.prompter.expectQuestion(u("Çek Ödenmiş İptal Etmek İstiyormusunuz ?"), Answer::No);
    click(first, "dxButton2");
    // After No the cheque stays loaded, so the next click can ask again without the number being
    // typed anew.
    EXPECT_EQ(widget<QLineEdit>(first, "Edit1")->text(), "5001");
    EXPECT_EQ(chequeTotal(120), 500);
    run.prompter.expectQuestion(u("Çek Ödenmiş İptal Etmek İstiyormusunuz ?"), Answer::Yes);
    click(first, "dxButton2");
    EXPECT_EQ(value("SELECT CONCAT(TIP, '/', DURUM) FROM carihesabacekdetay").toString(), u("B/PORTFÖYDE"));
    EXPECT_TRUE(value("SELECT TAHSILTARIHI FROM carihesabacekdetay").isNull());
    // The total goes back from 500 to 0, the state before the payment.
    EXPECT_EQ(chequeTotal(120), 0);
}

TEST_F(ChequeScreens, refusalsBeforeAnythingIsLoadedOrPaid) {
    endorsed("5001", 120, 500);
    QWidget* window = screen("Tciroedilenceklerinodemesi");
    // Paying, cancelling and the third button each ask for a cheque number first, so the same
    // message is expected three times.
    click(window, "dxButton1");
    click(window, "dxButton2");
    click(window, "dxButton6");
    EXPECT_EQ(run.prompter.messageTexts(),
              (QStringList{u("Çek No Girmelisiniz"), u("Çek No Girmelisiniz"), u("Çek No Girmelisiniz")}));
    // The lists are compared whole, so earlier messages must be cleared before the next check.
    run.prompter.clearRecorded();
    enterNumber(window, "5002");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{u("Çek Kaydı Bulunamadı")});
    run.prompter.clearRecorded();
    enterNumber(window, "5001");
    // Emptied on purpose, so the test does not depend on what loading the cheque puts into the
    // date box.
    replaceText(widget<QLineEdit>(window, "DBDateEdit1"), "");
    click(window, "dxButton1");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{u("Tahsil Tarihini Boş Bıraktınız")});
    EXPECT_EQ(value("SELECT TIP FROM carihesabacekdetay").toString(), "B");
}

TEST_F(ChequeScreens, aNumberTwoBankChequesCarryOpensThePickerOnThemAndCollectsThePickedOne) {
    cheque(100, 11, "4444", 3, 1000);
    cheque(101, 12, "4444", 3, 700);
    QWidget* window = screen("TBankadancektahsilati");
    // The whole row is handed back, as the picker would return it. The slip 12 cheque is chosen
    // because its 700 tells it from the other's 1000.
    QVariantMap picked = db.rows("SELECT * FROM cekdetay WHERE FISNO = 12").front();
    // Must be set before the number is entered, since the Return that loads the cheque is also
    // what opens the picker.
    run.pickers.expectPick("Tbankaceklistesi", picked);
    enterNumber(window, "4444");
    ASSERT_EQ(run.pickers.requests().size(), 1);
    // The typed number travels in the request, which lets the picker narrow its list to the
    // cheques that carry it.
    EXPECT_EQ(std::any_cast<ChequePickRequest>(run.pickers.requests().front().request).chequeNo, "4444");
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit13")->text(), "700,00");
    enterDate(window, "10.05.2026");
    // The ledger row carries slip 12 and 700, so the collection followed the picked row and not
    // the first cheque with that number.
    EXPECT_EQ(value("SELECT CONCAT_WS('/', FIRKOD, ISLEMTURU, BNO, BORC, TARIH, FISNO) FROM bankahareket")
                  .toString(),
              "3/42/B/700/2026-05-10/12");
    // Exactly one cheque is marked collected; the one on slip 11 keeps its old state. A collected
    // cheque gets its own state text, not the one used for paid cheques.
    EXPECT_EQ(count("cekdetay", u("TIP = 'T' AND DURUM = 'TAHSİL EDİLDİ'")), 1);
}

TEST_F(ChequeScreens, anEmptyCollectionDateIsRefusedTwiceAndStoresTheEdits) {
    cheque(100, 11, "4444", 3, 1000);
    QWidget* window = screen("TBankadancektahsilati");
    enterNumber(window, "4444");
    replaceText(widget<QLineEdit>(window, "DBEdit12"), "ADANA");
    enterDate(window, "");
    // Both messages appear, in this order, for a single Return. The edits are still saved: the
    // place typed into DBEdit12 lands in ODEMEYERI while TIP stays at B.
    EXPECT_EQ(run.prompter.messageTexts(),
              (QStringList{u("Tahsil Tarihi Girmelisiniz"), u("Tahsil Tarihi boş geçilemez.!")}));
    EXPECT_EQ(value("SELECT CONCAT(TIP, '/', ODEMEYERI) FROM cekdetay").toString(), "B/ADANA");
    EXPECT_EQ(count("bankahareket"), 0);
}

TEST_F(ChequeScreens, anOwnChequesDateIsStoredByEnterAndPaidByTheButton) {
    cheque(26, 14, "7000", 120, 7000, 2);
    QWidget* window = screen("Tfirmacektahsilgirisi");
    enterNumber(window, "7000");
    enterDate(window, "15.06.2026");
    // The date is already in the row but TIP is still B, so a collection date alone does not mean
    // that an own cheque is paid.
    EXPECT_EQ(value("SELECT CONCAT(TIP, '/', TAHSILTARIHI) FROM cekdetay").toString(), "B/2026-06-15");
    // Focus moves on to the state box, as the user may still change it before pressing the button
    // that pays.
    EXPECT_TRUE(widget<QComboBox>(window, "DBComboBox1")->hasFocus());
    click(window, "dxButton1");
    // The credit goes to bank 2, the cheque's BANKAKODU, and not to its receiver 120.
    EXPECT_EQ(value("SELECT CONCAT_WS('/', FIRKOD, ISLEMTURU, BNO, ALACAK) FROM bankahareket").toString(),
              "2/41/A/7000");
    EXPECT_EQ(value("SELECT CONCAT(TIP, '/', DURUM) FROM cekdetay").toString(), u("T/ÖDENDİ"));
}

TEST_F(ChequeScreens, thePickerListsTheCompanysChequesByStateAndReturnsTheChosenRow) {
    endorsed("1", 120, 10, "B");
    endorsed("2", 120, 20, "T");
    // A cheque of another company; if the picker let it in, the unfiltered count below would be 3
    // instead of 2.
    db.exec("INSERT INTO carihesabacekdetay (SIRKOD, CEKNO, TIP) VALUES ('999', '3', 'B')");
    std::vector<int> counts;
    // The handler is registered before the picker opens, because the pick call does not return
    // until the dialog has closed.
    run.dialogs.expect("QDialog", [&](QDialog& dialog) {
        auto* grid = widget<QTableView>(&dialog, "liste");
        counts.push_back(testing::shownRowCount(grid));
        zitra::testing::click(widget<QRadioButton>(&dialog, "sec1"));
        counts.push_back(testing::shownRowCount(grid));
        zitra::testing::click(widget<QRadioButton>(&dialog, "sec2"));
        counts.push_back(testing::shownRowCount(grid));
        // Typed while the second choice still shows both cheques, so number 2 is in the list.
        // Return then chooses it and closes the dialog, and the handler passes that result on.
        widget<QLineEdit>(&dialog, "Edit2")->setText("2");
        pressKey(widget<QLineEdit>(&dialog, "Edit2"), Qt::Key_Return);
        return dialog.result();
    });
    const auto row = run.context.forms().pick("Tciroedilmisceklistesi", ChequePickRequest{});
    // The opening list and the first choice show one cheque each; the second choice shows both the
    // unpaid and the paid one.
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 2}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value("CEKNO").toString(), "2");
}

}  // namespace
}  // namespace zitra::cash::test
