// The receipt windows' keyboard: Enter through the header, Up, Down and Tab in the line grid, and the printed
// number checked as it is left.
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>

#include "cash_window_support.h"
#include "db/column_widths.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::cash::test {
namespace {

class ReceiptKeys : public CashWindowTest {
  protected:
    // The row is inserted before reopenForCompany(), because data read at an earlier opening would
    // lack it. The base SetUp() comes first, as the database is used here.
    void SetUp() override {
        CashWindowTest::SetUp();
        db.exec("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 1, ?)", {company(), u("ALİ")});
        kaynak->reopenForCompany();
    }

    // Without a request the window opens a new receipt, which reserves its own number; existing()
    // makes the request for a stored one.
    ReceiptSlipForm* receiptWindow(const char* className,
                                   const std::any& request = session::DocumentOpenRequest{}) {
        return open<ReceiptSlipForm>(className, request);
    }

    // The named field that holds the focus (a date edit's inner line counts as the date edit).
    static QString focused() {
        // Qt gives its inner widgets names beginning with qt_, so the climb passes over them and
        // over unnamed ones to the first parent with a name of its own. Without a focus the result
        // is empty, which matches no field.
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                return w->objectName();
        }
        return {};
    }
    // The key goes to whatever holds the focus, so a test has to set the focus first.
    static void enter() { pressKey(QApplication::focusWidget(), Qt::Key_Return); }

    // Stores a receipt without going through a window, which lets a test take a printed number as
    // another user would.
    Receipt storedReceipt(double number, double account, const QString& title, double amount) {
        Receipt receipt = start(collectionReceipt());
        receipt.header.insert("MAKBUZNO", number);
        line(collectionReceipt(), receipt, account, title, amount);
        EXPECT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());
        return receipt;
    }
    // A receipt is opened by its internal FISNO, not by the printed number.
    session::DocumentOpenRequest existing(const Receipt& receipt) {
        session::DocumentOpenRequest request;
        request.OpenExisting = true;
        request.FISNO = receipt.header.value("FISNO").toDouble();
        return request;
    }
};

TEST_F(ReceiptKeys, enterWalksTheHeaderInEachReceiptsOrderAndEndsInTheAccountColumn) {
    struct Case {
        const char* window;
        QStringList fromNumber;  // Enter after Enter from "Makbuz No"
        QStringList aside;       // a run outside that chain
    };
    // The two windows part after DBEdit2: the collection goes on to DBEdit1 and the grid, the
    // payment to DBLookupComboBox4, DBComboBox1 and the grid. The second run covers the fields
    // that the first passes by.
    const Case cases[] = {
        {"TTahsilatGirisi",
         {"DBEdit8", "DBDateEdit1", "DBLookupComboBox2", "DBLookupComboBox1", "DBLookupComboBox3", "DBEdit2",
          "DBEdit1", "DBGrid1"},
         {"DBLookupComboBox4", "DBGrid1"}},
        {"TodemeGirisi",
         {"DBEdit8", "DBDateEdit1", "DBLookupComboBox2", "DBLookupComboBox1", "DBLookupComboBox3", "DBEdit2",
          "DBLookupComboBox4", "DBComboBox1", "DBGrid1"},
         {"DBEdit1", "DBEdit2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        ReceiptSlipForm* window = receiptWindow(c.window);
        for (const QStringList& chain : {c.fromNumber, c.aside}) {
            // The first name of a run is only the starting point; each later one is where the next
            // Enter must land.
            window->findChild<QWidget*>(chain.front())->setFocus();
            for (qsizetype i = 1; i < chain.size(); ++i) {
                enter();
                EXPECT_EQ(focused(), chain[i]) << "Enter in " << chain[i - 1].toStdString();
            }
        }
        // The payment's second run ends in DBEdit2 and never enters the grid, so there this column
        // is the one the first run left.
        EXPECT_EQ(window->grid()->currentColumn(), slipColumnIndex("FIRKOD"));
        EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << "its own number is no one else's";
        window->close();
    }
}

TEST_F(ReceiptKeys, enterRefusesAnEmptyRepresentativeOrCashBoxAndTakesTheCompanysMoneyForNoCurrency) {
    ReceiptSlipForm* window = receiptWindow("TTahsilatGirisi");
    struct Case {
        const char* field;
        QString message;  // empty: none, and the focus moves to `next`
        const char* next;
    };
    // A refused field names itself as the next, since the focus must stay where the value is
    // lacking.
    const Case cases[] = {
        {"DBLookupComboBox2", u("Müşteri Temsilci Adını Boş  Geçemezsiniz ).!"), "DBLookupComboBox2"},
        {"DBLookupComboBox1", u("Kasa Kodunu Boş Geçemezsiniz"), "DBLookupComboBox1"},
        {"DBLookupComboBox3", {}, "DBEdit2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Messages pile up over the cases, so they are cleared for value(0) to be this case's own.
        // With no message recorded value(0) is an empty string, and the check fails without a
        // crash.
        run.prompter.clearRecorded();
        auto* combo = widget<QComboBox>(window, c.field);
        // Index -1 leaves the list without a choice, whatever the window had filled in.
        combo->setCurrentIndex(-1);
        combo->setFocus();
        enter();
        EXPECT_EQ(focused(), c.next);
        if (c.message.isEmpty())
            EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
        else
            EXPECT_EQ(run.prompter.messageTexts().value(0), c.message);
    }
    // The empty currency was filled in by the Enter of the last case, together with the 1 in
    // DBEdit2.
    EXPECT_EQ(widget<QComboBox>(window, "DBLookupComboBox3")->currentText(), "TL");
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit2")->text(), "1");
}

TEST_F(ReceiptKeys, upDropsAnEmptyNewLineAndNoLineIsLeftWithoutItsAmounts) {
    account(120, u("LİMONCU"));
    account(130, u("PORTAKALCI"));
    ReceiptSlipForm* window = receiptWindow("TTahsilatGirisi");
    QTableWidget* grid = window->grid();
    // A new receipt already shows one empty line, so row 0 can be typed into at once.
    typeCell(grid, 0, "FIRKOD", "120");
    typeCell(grid, 0, "TUTAR", "500");
    // Return in this column opens the next line once the current one has its account and amount.
    grid->setCurrentCell(0, slipColumnIndex("BELGENO"));
    pressKey(grid, Qt::Key_Return);
    ASSERT_EQ(testing::shownRowCount(grid), 2);
    EXPECT_EQ(grid->currentRow(), 1);

    pressKey(grid, Qt::Key_Up);  // the empty new line goes
    EXPECT_EQ(testing::shownRowCount(grid), 1);
    // The line must leave the receipt behind the grid too, or a later save would still meet it.
    EXPECT_EQ(window->receipt().lines.size(), 1u);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(count("tahsilatdetay"), 0);

    grid->setCurrentCell(0, slipColumnIndex("BELGENO"));
    pressKey(grid, Qt::Key_Return);
    typeCell(grid, 1, "FIRKOD", "130");
    pressKey(grid, Qt::Key_Up);  // an account but no amount yet: the cursor stays
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(testing::shownRowCount(grid), 2);
    // With its amount the line is complete, and both Up and Down may leave it.
    typeCell(grid, 1, "TUTAR", "250");
    pressKey(grid, Qt::Key_Up);
    EXPECT_EQ(grid->currentRow(), 0);
    pressKey(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 1);

    window->save();
    EXPECT_EQ(count("tahsilatdetay"), 2);
    // 500 from the first line and 250 from the second.
    EXPECT_EQ(value("SELECT TUTAR FROM tahsilatana").toDouble(), 750);
}

TEST_F(ReceiptKeys, upFromASavedLineEmptiedOfItsAccountTakesItOffAtOnceForThoseAllowed) {
    account(120, u("LİMONCU"));
    account(130, u("PORTAKALCI"));
    Receipt receipt = start(collectionReceipt());
    line(collectionReceipt(), receipt, 120, u("LİMONCU"), 10);
    line(collectionReceipt(), receipt, 130, u("PORTAKALCI"), 20);
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());
    // The role starts as N and is raised to A further down while the same window stays open, so
    // the right to delete has to be looked up at the key press and not kept from the opening.
    run.context.sirketBilgileri().YETKI = "N";
    ReceiptSlipForm* window = receiptWindow("TTahsilatGirisi", existing(receipt));
    QTableWidget* grid = window->grid();
    ASSERT_EQ(testing::shownRowCount(grid), 2);
    // The line keeps its amount of 20; clearing the account and its title is enough for Up to
    // treat it as one to delete.
    typeCell(grid, 1, "FIRKOD", "");
    typeCell(grid, 1, "FIRADI", "");
    grid->setCurrentCell(1, slipColumnIndex("FIRADI"));

    // The refusal leaves the row in the grid as well as in both tables, so nothing on screen
    // suggests a deletion.
    pressKey(grid, Qt::Key_Up);
    EXPECT_EQ(run.prompter.messageTexts().value(0), u("Kayıt Silme Yetkiniz Yok"));
    EXPECT_EQ(testing::shownRowCount(grid), 2);
    EXPECT_EQ(count("tahsilatdetay"), 2);
    EXPECT_EQ(count("carihareket"), 2);

    run.context.sirketBilgileri().YETKI = "A";
    // The stored rows go without a call to save(), and the header total follows at once: 30 - 20 =
    // 10.
    pressKey(grid, Qt::Key_Up);
    EXPECT_EQ(testing::shownRowCount(grid), 1);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(count("tahsilatdetay"), 1);
    EXPECT_EQ(count("carihareket", "FIRKOD = 130"), 0);
    EXPECT_EQ(count("cop"), 1);
    EXPECT_EQ(value("SELECT TUTAR FROM tahsilatana").toDouble(), 10);
}

TEST_F(ReceiptKeys, tabInTheLastColumnGoesToTheNextLineOnlyWhenTheLineHasItsAmount) {
    account(120, u("LİMONCU"));
    ReceiptSlipForm* window = receiptWindow("TodemeGirisi");
    QTableWidget* grid = window->grid();
    const int last = static_cast<int>(slipColumns().size()) - 1;
    // An account without an amount is not a finished line, so Tab neither opens a new one nor
    // moves the cursor.
    typeCell(grid, 0, "FIRKOD", "120");
    grid->setCurrentCell(0, last);
    pressKey(grid, Qt::Key_Tab);
    EXPECT_EQ(testing::shownRowCount(grid), 1);
    EXPECT_EQ(grid->currentColumn(), last);

    typeCell(grid, 0, "TUTAR", "70");
    // Typing the amount was done in another column, so the cursor is put back in the last one,
    // where Tab has its special meaning.
    grid->setCurrentCell(0, last);
    pressKey(grid, Qt::Key_Tab);
    EXPECT_EQ(testing::shownRowCount(grid), 2);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), slipColumnIndex("FIRKOD"));

    grid->setCurrentCell(0, slipColumnIndex("FIRADI"));
    pressKey(grid, Qt::Key_Tab);  // before the last column Tab moves on as ever
    EXPECT_EQ(grid->currentColumn(), slipColumnIndex("TUTAR"));
}

TEST_F(ReceiptKeys, aPrintedNumberAnotherReceiptCarriesIsReportedOnLeavingAndATypedFreeOneIsSaved) {
    account(120, u("LİMONCU"));
    // This takes number 1, so the window opened next reserves 2.
    storedReceipt(1, 120, u("LİMONCU"), 5);
    ReceiptSlipForm* window = receiptWindow("TTahsilatGirisi");
    auto* number = widget<QLineEdit>(window, "DBEdit8");
    EXPECT_EQ(number->text(), "2");

    replaceText(number, "1");
    // Moving the focus is what sets off the check. The message comes before any save, and the
    // focus returns to the number.
    widget<zitra::ui::DateBox>(window, "DBDateEdit1")->setFocus();
    EXPECT_EQ(run.prompter.messageTexts().value(0), u("1    Nolu Belge Daha Önce Kullanılmıştır"));
    EXPECT_EQ(focused(), "DBEdit8");

    run.prompter.clearRecorded();
    // The letter is dropped as it is typed and the digits around it close up, giving 50, which no
    // receipt carries.
    replaceText(number, "5a0");
    EXPECT_EQ(number->text(), "50");
    enter();
    EXPECT_EQ(focused(), "DBDateEdit1");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());

    typeCell(window->grid(), 0, "FIRKOD", "120");
    typeCell(window->grid(), 0, "TUTAR", "40");
    window->save();
    // The typed number has to reach the header, the line and the ledger row alike; in the ledger
    // it is stored as BELGENO.
    EXPECT_EQ(count("tahsilatana", "MAKBUZNO = 50"), 1);
    EXPECT_EQ(count("tahsilatdetay", "MAKBUZNO = 50"), 1);
    EXPECT_EQ(count("carihareket", "BELGENO = '50' AND ALACAK = 40"), 1);
}

TEST_F(ReceiptKeys, aPastedNegativeNumberIsToldWithTheFieldsNumberMessageAndTheFieldKeepsItsText) {
    ReceiptSlipForm* window = receiptWindow("TTahsilatGirisi");
    auto* number = widget<QLineEdit>(window, "DBEdit8");
    EXPECT_EQ(number->text(), "1");
    number->setFocus();
    // A paste hands over the whole text in one piece, unlike the typed 5a0 above, which came key
    // by key. It is refused as a whole: keeping just its digits would have put 12 in the field.
    QGuiApplication::clipboard()->setText("-12");
    pressKey(number, Qt::Key_V, Qt::ControlModifier);
    // Lets anything the paste left in the event queue run before the messages are read.
    QApplication::processEvents();
    // Comparing the whole list also proves that the message came once. It names the field and
    // quotes the pasted text.
    EXPECT_EQ(run.prompter.messageTexts(),
              QStringList{u("Makbuz No Alanına Yazılan \"-12\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı")});
    EXPECT_EQ(number->text(), "1");
    EXPECT_EQ(focused(), "DBEdit8");
}

TEST_F(ReceiptKeys, theDescriptionTakesItsColumnsWidth) {
    ReceiptSlipForm* window = receiptWindow("TTahsilatGirisi");
    auto* description = widget<QLineEdit>(window, "DBEdit1");
    // The width is read from the database, so the test follows the column if it is changed. If it
    // were 50, then 70 letters would be typed and 50 kept.
    const int width = db::columnWidth(db, "tahsilatana", "ACIKLAMA");
    // A width of 0 would make the comparison below expect an empty field and prove nothing.
    ASSERT_GT(width, 0);
    typeText(description, QString(width + 20, u'A'));
    EXPECT_EQ(description->text(), QString(width, u'A'));
}

TEST_F(ReceiptKeys, closingWithATakenNumberStillInTheFieldChecksNothing) {
    account(120, u("LİMONCU"));
    storedReceipt(1, 120, u("LİMONCU"), 5);
    // Closing may delete the window, and a QPointer turns null then instead of dangling.
    QPointer<ReceiptSlipForm> window = receiptWindow("TTahsilatGirisi");
    replaceText(widget<QLineEdit>(window, "DBEdit8"), "1");
    EXPECT_TRUE(window->close());
    // A check put off until the focus had left the field would run here, so its message would
    // still be caught.
    QApplication::processEvents();
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    // The one header left is the stored receipt's; the window's own reservation was released by
    // closing.
    EXPECT_EQ(count("tahsilatana"), 1) << "the reservation went";
}

TEST_F(ReceiptKeys, aNumberTakenWhileTheWindowWasOpenIsStillRefusedBySaving) {
    account(120, u("LİMONCU"));
    ReceiptSlipForm* window = receiptWindow("TTahsilatGirisi");
    auto* number = widget<QLineEdit>(window, "DBEdit8");
    replaceText(number, "9");
    // Number 9 is still free at this moment, so leaving the field raises no message.
    widget<zitra::ui::DateBox>(window, "DBDateEdit1")->setFocus();
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    storedReceipt(9, 120, u("LİMONCU"), 5);  // another user, meanwhile
    typeCell(window->grid(), 0, "FIRKOD", "120");
    typeCell(window->grid(), 0, "TUTAR", "40");
    // The check made on leaving the field is out of date by now, so saving must look the number up
    // again.
    window->save();
    EXPECT_EQ(run.prompter.messageTexts().last(), u("9    Nolu Belge Daha Önce Kullanılmıştır"));
    EXPECT_TRUE(window->isVisible());
    // The single line is the other user's. The window stays open, so the clerk can change the
    // number and save again.
    EXPECT_EQ(count("tahsilatdetay"), 1);
}

TEST_F(ReceiptKeys, theLinesAreNotEnteredWithoutAPrintedNumber) {
    ReceiptSlipForm* window = receiptWindow("TTahsilatGirisi");
    auto* number = widget<QLineEdit>(window, "DBEdit8");
    replaceText(number, "");
    // Giving the grid the focus is refused while the number is empty, and the focus goes back to
    // the number field.
    window->grid()->setFocus();
    EXPECT_EQ(run.prompter.messageTexts().value(0), u("Makbuz No Boş İşlem Yapamazsınız"));
    EXPECT_EQ(focused(), "DBEdit8");
}

}  // namespace
}  // namespace zitra::cash::test
