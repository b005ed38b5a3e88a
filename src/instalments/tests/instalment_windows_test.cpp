// The sale and collection windows driven as a user would: typing the customer, the amounts and the count,
// collecting, saving, closing; what the user sees in the fields and grids.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "db/change_counter.h"
#include "instalments/instalment_plan.h"
#include "instalments/instalment_windows.h"
#include "instalments_test_support.h"
#include "report/preview_window.h"
#include "report_designer/report_designer.h"
#include "report_form/report_form.h"
#include "session/open_requests.h"
#include "shell/command_registry.h"
#include "shell/data_module.h"
#include "testing/cut_commit.h"
#include "testing/program_home.h"
#include "testing/refused_cell.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::instalments::test {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::shownColumn;
using zitra::testing::shownRowCount;
using zitra::testing::widget;

// Shared fixture of the window tests. Each test opens real registered windows on a fresh program
// context, sends them keys and clicks, and then checks three places: the widgets found by object
// name, the messages the prompter recorded, and the rows in the database.
class InstalmentWindowsTest : public InstalmentsTest {
  protected:
    // The order matters. The cash box row must be in the table before reopenForCompany() reads the
    // company's lookups, or chooseCashBox() would find nothing to choose. The forms are registered
    // last, and open() relies on that registration.
    void SetUp() override {
        InstalmentsTest::SetUp();
        exec("INSERT INTO kasatnm (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ KASA')", {company()});
        run.logInAdministrator();
        // The clock stands still at 10 March 2025, 10:00. The due dates, the reference day and the
        // collection dates expected in the tests are counted from this day, so moving it changes
        // them all.
        run.clock.setNow(QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
        kaynak = std::make_unique<shell::TKaynak>(run.context);
        // The context is handed a plain pointer, and the fixture keeps the ownership through the
        // unique_ptr below.
        run.context.setLookups(kaynak.get());
        kaynak->reopenForCompany();
        registerInstalmentForms(run.context.forms());
    }
    // Deletes the windows a test left open while the context and the lookups they were opened with
    // still exist, since both are fixture members and are destroyed only after TearDown.
    void TearDown() override {
        // Deleting one window can take others with it, such as a dialog parented to it. The
        // QPointer of a window already gone turns null, and deleting null does nothing, so no
        // window is deleted twice.
        QList<QPointer<QWidget>> left;
        for (QWidget* window : QApplication::topLevelWidgets()) left.append(window);
        for (const QPointer<QWidget>& window : left) delete window.data();
    }
    // Opens a window by its registered class name, as the program does. The optional request
    // carries what another window would hand over; an empty std::any means the window is opened on
    // its own.
    QWidget* open(const char* className, const std::any& request = {}) {
        return zitra::testing::showRegistered(run.context, QString::fromLatin1(className), request);
    }
    // Types into a field and leaves it with Tab, as the user does.
    void enter(QWidget* window, const char* field, const QString& text) {
        // The fields are found by object name, so the names in these tests are part of the
        // contract with the windows: renaming a widget there breaks the tests here.
        auto* edit = widget<QLineEdit>(window, u(field));
        // The focus comes first because the Tab below has to leave this very field. Without it
        // there would be no focus to lose, and whatever the window does on leaving the field would
        // not run.
        edit->setFocus();
        replaceText(edit, text);
        pressKey(edit, Qt::Key_Tab);
    }
    // Picks the cash box by its shown name. findText() gives -1 for a name not in the list, and
    // setting index -1 leaves the box without a choice, so a missing lookup row shows up as an
    // empty cash box.
    void chooseCashBox(QWidget* window, const char* name) {
        auto* box = widget<QComboBox>(window, u(name));
        box->setCurrentIndex(box->findText(u("MERKEZ KASA")));
    }

    // Declared before the lookups, which are built on its context. Members are destroyed in
    // reverse order, so the lookups go first and the context outlives them.
    zitra::testing::TestContext run;
    std::unique_ptr<shell::TKaynak> kaynak;
};

TEST_F(InstalmentWindowsTest, aSaleTypedWithItsCountShowsThePlanAndIsStoredByF2) {
    QWidget* window = open(kSaleWindowClass);
    // A new window already holds a number: opening it reserves a header row, and with an empty
    // table that is number 1.
    EXPECT_EQ(widget<QLineEdit>(window, "Edit1")->text(), "1");
    enter(window, "DBEdit3", "10");
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit1")->text(), u("LİMON A.Ş."));
    enter(window, "DBEdit2", "1200");
    enter(window, "DB4", "200");
    // The sum to be spread over the instalments is the amount less the down payment: 1200 - 200 =
    // 1000.
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit5")->text(), "1.000,00");
    auto* cashBox = widget<QComboBox>(window, "DBLookupComboBox2");
    chooseCashBox(window, "DBLookupComboBox2");
    pressKey(cashBox, Qt::Key_Delete);
    EXPECT_TRUE(cashBox->currentText().isEmpty()) << "Delete empties the cash box";
    // Chosen a second time because Delete has just emptied it; the stored KASAKODU of 1 checked
    // below depends on this choice.
    chooseCashBox(window, "DBLookupComboBox2");
    auto* countField = widget<QLineEdit>(window, "DBEdit7");
    countField->setFocus();
    replaceText(countField, "3");
    // Return in the count field is what builds the plan. The tests that need a plan all go this
    // way, with the focus set on the field first.
    pressKey(countField, Qt::Key_Return);
    auto* plan = widget<QTableWidget>(window, "dbgrid1");
    // 1000 / 3 is rounded to 333,33, and the last instalment takes what is left: 1000 - 2 x 333,33
    // = 333,34. The rows therefore add up to exactly 1000.
    EXPECT_EQ(shownColumn(plan, 3), (QStringList{"333,33", "333,33", "333,34"}));
    // The dates run in steps of 30 days from 10 March, not by calendar month: +30 is 9 April, +60
    // is 9 May, +90 is 8 June. Customer 11 has another step, 15 days.
    EXPECT_EQ(shownColumn(plan, 0), (QStringList{"09.04.2025", "09.05.2025", "08.06.2025"}));
    pressKey(window, Qt::Key_F2);
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join("|").toStdString();
    EXPECT_EQ(count("kredistkdet"), 3);
    EXPECT_EQ(value("SELECT KASAKODU FROM kredistkfis WHERE FISNO = 1").toDouble(), 1);
    // ODM is 1 on a saved sale. A header that is only a reservation does not have it, which is how
    // the tests tell the two apart.
    EXPECT_EQ(value("SELECT ODM FROM kredistkfis WHERE FISNO = 1").toDouble(), 1);
    EXPECT_EQ(widget<QLineEdit>(window, "Edit1")->text(), "2") << "the next sale";
    EXPECT_EQ(shownRowCount(plan), 0);
}

// Two refusals in one window: an amount that is no number stops the save, and a count of zero
// stops the plan. The window stays usable after the first one, so the amount can be typed anew.
TEST_F(InstalmentWindowsTest, textInTheAmountIsRefusedAndACountOfZeroAsksForACount) {
    QWidget* window = open(kSaleWindowClass);
    enter(window, "DBEdit3", "10");
    // The comma is the decimal sign here, and a second one makes the text no number. The message
    // quotes the text as typed, not a part of it that could have been read.
    enter(window, "DBEdit2", "12,5,0");
    pressKey(window, Qt::Key_F2);
    EXPECT_EQ(
        run.prompter.messageTexts(),
        QStringList{u("Satış  Tutarı Alanına Yazılan \"12,5,0\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı")});
    // The prompter gathers messages until it is cleared. Without this the next comparison would
    // see the earlier refusal as well, as it compares the whole list.
    run.prompter.clearRecorded();
    enter(window, "DBEdit2", "100");
    auto* countField = widget<QLineEdit>(window, "DBEdit7");
    countField->setFocus();
    replaceText(countField, "0");
    pressKey(countField, Qt::Key_Return);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{u("Taksit Sayısı Girmelisiniz")});
    EXPECT_EQ(count("kredistkdet"), 0);
    // The only header is the window's own reservation, so no number is needed in the query.
    // COALESCE makes an ODM that was left null count as 0, not saved.
    EXPECT_EQ(value("SELECT COALESCE(ODM, 0) FROM kredistkfis").toDouble(), 0);
}

// The code field filters while typing, whereas the amount fields take any text and are judged when
// the plan is asked for. Both behaviours are checked in the same window.
TEST_F(InstalmentWindowsTest, thePlanNamesTheOneAmountThatIsNoNumberAndTheCustomerCodeTakesOnlyDigits) {
    QWidget* window = open(kSaleWindowClass);
    auto* customer = widget<QLineEdit>(window, "DBEdit3");
    customer->setFocus();
    // Sent key by key, so that the field's filter sees each character: the letter and the quote
    // are dropped, and 1 and 0 remain as 10.
    zitra::testing::typeText(customer, u("1a0'"));
    EXPECT_EQ(customer->text(), "10");
    pressKey(customer, Qt::Key_Tab);
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit1")->text(), u("LİMON A.Ş."));
    struct Case {
        const char* amount;
        const char* downPayment;
        const char* message;
    };
    // Each case spoils one field and gives the other a good number, so the message must name the
    // right field. In the second case 1200 is fine and the down payment "2x" is the one named.
    for (const Case& c :
         {Case{"12a00", "200",
               "Satış  Tutarı Alanına Yazılan \"12a00\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı"},
          Case{"1200", "2x", "Peşinat Alanına Yazılan \"2x\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı"}}) {
        run.prompter.clearRecorded();
        enter(window, "DBEdit2", u(c.amount));
        enter(window, "DB4", u(c.downPayment));
        auto* countField = widget<QLineEdit>(window, "DBEdit7");
        countField->setFocus();
        replaceText(countField, "3");
        pressKey(countField, Qt::Key_Return);
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{u(c.message)}) << c.amount;
        // A refused plan leaves the grid empty; no row is made from the part of the figures that
        // could be read.
        EXPECT_EQ(shownRowCount(widget<QTableWidget>(window, "dbgrid1")), 0) << c.amount;
    }
}

// Covers both kinds of header a closing window can hold: its own reservation, which must go, and a
// saved sale it has loaded, which must stay just as it was stored.
TEST_F(InstalmentWindowsTest, closingANewSaleLeavesNoHeaderAndASavedOneStaysWithItsCustomer) {
    QWidget* window = open(kSaleWindowClass);
    enter(window, "DBEdit3", "10");
    window->close();
    // Lets the work queued by the close run before the table is read.
    QCoreApplication::processEvents();
    // The reservation goes even though a customer was already entered. The number is free again
    // too, so the sale stored next becomes sale 1.
    EXPECT_EQ(count("kredistkfis"), 0);

    savedSale(10, {{300, QDate(2025, 4, 1)}});
    QWidget* second = open(kSaleWindowClass);
    auto* number = widget<QLineEdit>(second, "Edit1");
    // Typing the number of a saved sale and pressing Return loads it in place of the new one. This
    // window had reserved number 2 when it opened, because 1 was taken.
    number->setText("1");
    number->setFocus();
    pressKey(number, Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(second, "DBEdit1")->text(), u("LİMON A.Ş."));
    EXPECT_EQ(shownRowCount(widget<QTableWidget>(second, "dbgrid1")), 1);
    // Empties the customer on screen and closes without F2. The stored FIRKOD must still be 10
    // afterwards, so the change may not reach the saved header by itself.
    enter(second, "DBEdit3", "");
    second->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(count("kredistkfis"), 1) << "the reservation of number 2 is gone, sale 1 stays";
    EXPECT_EQ(value("SELECT FIRKOD FROM kredistkfis WHERE FISNO = 1").toDouble(), 10);
    EXPECT_EQ(count("kredistkdet"), 1);
}

TEST_F(InstalmentWindowsTest, theCollectionWindowCollectsAndShowsWhatIsLeft) {
    // Three instalments of 100, chosen so that the 250 collected below settles two of them and
    // leaves the third half paid.
    savedSale(10, {{100, QDate(2025, 4, 10)}, {100, QDate(2025, 5, 10)}, {100, QDate(2025, 6, 10)}});
    QWidget* window = open(kCollectionWindowClass);
    enter(window, "Edit1", "10");
    EXPECT_EQ(widget<QLineEdit>(window, "Edit3")->text(), u("Mersin"));
    EXPECT_EQ(shownRowCount(widget<QTableWidget>(window, "cxGrid1")), 3);
    EXPECT_EQ(widget<QLabel>(window, "c1")->text(), "300,00");
    auto* date = widget<zitra::ui::DateBox>(window, "DateEdit1");
    // A day other than today, to keep two dates apart: the collection lines are dated 8 March as
    // chosen here, while the instalment's TAHSILTARIHI takes today's 10 March.
    date->setDate(QDate(2025, 3, 8));
    // 250 is spread in order of due date: 100 to April, 100 to May and the remaining 50 to June.
    // That leaves 300 - 250 = 50 open.
    replaceText(widget<QLineEdit>(window, "CurrencyEdit1"), "250");
    chooseCashBox(window, "DBLookupComboBox1");
    click(window, "TahsilatOnay");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join("|").toStdString();
    EXPECT_EQ(widget<QLabel>(window, "c1")->text(), "50,00");
    // April and May are settled: the remaining month, June, is listed with its line of the excess.
    EXPECT_EQ(shownRowCount(widget<QTableWidget>(window, "cxGrid1")), 1);
    EXPECT_EQ(shownColumn(widget<QTableWidget>(window, "Table1"), 1), QStringList{"50,00"});
    // One line is stored for each instalment the sum touched, hence three lines for a single
    // click.
    EXPECT_EQ(value("SELECT COUNT(*) FROM tahsilatdetay WHERE FISTAR = '2025-03-08'").toInt(), 3);
    EXPECT_EQ(planRow(1, 1).value("TAHSILTARIHI").toString(), "10.03.2025") << "the window's own date";
    // The amount is set back after the collection, so a second click does not find the 250 still
    // standing there.
    EXPECT_EQ(widget<QLineEdit>(window, "CurrencyEdit1")->text(), "0");
}

// A failed lookup must also drop what the previous customer had loaded. Otherwise the next
// collection could be booked on rows that no longer belong to the code on screen.
TEST_F(InstalmentWindowsTest, aCustomerCodeOfLettersLoadsNothing) {
    savedSale(10, {{100, QDate(2025, 4, 10)}});
    QWidget* window = open(kCollectionWindowClass);
    enter(window, "Edit1", "10");
    EXPECT_EQ(shownRowCount(widget<QTableWidget>(window, "Taksit")), 1);
    // Unlike the code field of the sale window, this one keeps the letter, and the whole text
    // "10x" is looked up. It must not be read as 10, whose rows are on screen at this moment.
    enter(window, "Edit1", "10x");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{u("Firma Kaydı Bulunamadı !")});
    EXPECT_EQ(shownRowCount(widget<QTableWidget>(window, "Taksit")), 0) << "no other customer's rows stay";
    EXPECT_TRUE(widget<QLineEdit>(window, "Edit1")->text().isEmpty());
    run.prompter.clearRecorded();
    // The amount and the cash box are filled in, so the missing customer is the only thing left
    // that can stop the collection.
    replaceText(widget<QLineEdit>(window, "CurrencyEdit1"), "10");
    chooseCashBox(window, "DBLookupComboBox1");
    click(window, "TahsilatOnay");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{u("Cari Hesap Belirtmediniz!")});
    EXPECT_EQ(count("tahsilatdetay"), 0);
}

// The customer handed over by the request fills the code and the name without any typing.
TEST_F(InstalmentWindowsTest, accountTrackingOpensTheSaleWithItsCustomer) {
    session::DocumentOpenRequest request;
    request.FIRKOD = 11;
    request.FIRMAADI = u("PORTAKAL LTD");
    QWidget* window = open(kSaleWindowClass, std::any(request));
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit3")->text(), "11");
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit1")->text(), u("PORTAKAL LTD"));
    // No F2 was pressed: the reserved header row already carries the customer as soon as the
    // window is open.
    EXPECT_EQ(value("SELECT FIRKOD FROM kredistkfis WHERE FISNO = 1").toDouble(), 11);
}

// The window takes a second type of request, told apart by what the std::any holds. This one
// brings the invoice's numbers and total besides the customer.
TEST_F(InstalmentWindowsTest, anInvoicesFiguresOpenASaleWithItsTotalAndAFixedCustomer) {
    session::InstalmentSaleRequest request;
    // FATNO and FATSNO differ on purpose: 17 must appear in the DBSER field, and 345 must land in
    // the stored FATNO. Equal values would hide a mix-up.
    request.FATNO = 345;
    request.FATSNO = 17;
    request.FISTAR = QDate(2025, 3, 9);
    request.FIRKOD = 10;
    request.FIRMAADI = u("LİMON A.Ş.");
    request.USER = "7";
    request.TUTAR = 900;
    QWidget* window = open(kSaleWindowClass, std::any(request));
    EXPECT_EQ(widget<QLineEdit>(window, "DBSER")->text(), "17");
    // Without a down payment the amount and the sum to be spread are the same, 900 each.
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit2")->text(), "900,00");
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit5")->text(), "900,00");
    // The customer comes from the invoice, so it cannot be changed here.
    EXPECT_TRUE(widget<QLineEdit>(window, "DBEdit3")->isReadOnly());
    // No count was entered, so there is no plan, and the save still goes through without a
    // message.
    pressKey(window, Qt::Key_F2);
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join("|").toStdString();
    EXPECT_EQ(value("SELECT FATNO FROM kredistkfis WHERE FISNO = 1").toDouble(), 345);
    EXPECT_EQ(value("SELECT FATURATUTARI FROM kredistkfis WHERE FISNO = 1").toDouble(), 900);
}

// Sale 1 has nothing paid and can be deleted. Sale 2 has a payment of 10 on its instalment and
// must be refused with its rows left in place.
TEST_F(InstalmentWindowsTest, aDeletedSaleGoesAfterTheQuestionAndACollectedOneStays) {
    savedSale(10, {{300, QDate(2025, 4, 1)}});
    savedSale(10, {{200, QDate(2025, 5, 1)}});
    // Marks the instalment as partly paid directly in the table; the refusal looks at what was
    // paid, so no collection window is needed.
    exec("UPDATE kredistkdet SET ODENEN = 10 WHERE SIRKOD = ? AND FISNO = 2", {company()});
    QWidget* window = open(kSaleWindowClass);
    for (const char* number : {"1", "2"}) {
        auto* field = widget<QLineEdit>(window, "Edit1");
        field->setText(u(number));
        field->setFocus();
        pressKey(field, Qt::Key_Return);
        // The question is expected for both sales, and both are answered: the user is asked first,
        // and the payment is checked only after the Yes.
        run.prompter.expectQuestion(u("Fişi Silmek İstiyormusunuz ?"), session::Answer::Yes);
        pressKey(window, Qt::Key_F3);
    }
    run.prompter.expectAllAnswered();
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{u("Bu satış için ödeme yapıldığından silemezsiniz!")});
    EXPECT_EQ(value("SELECT COUNT(*) FROM kredistkfis WHERE FISNO = 1").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM kredistkdet WHERE FISNO = 2").toInt(), 1);
    // The deleted sale leaves one row in this table, and the refused one adds none.
    EXPECT_EQ(count("cop"), 1);
}

// The collections are deleted through the actions of the popup menu, triggered directly without
// opening the menu. The instalment must then be open again for its full amount.
TEST_F(InstalmentWindowsTest, deletingEveryCollectionOfAnInstalmentFromThePopupReopensIt) {
    savedSale(10, {{100, QDate(2025, 4, 10)}});
    // Collects 60 of the 100 through the same function family the windows use, so the line and the
    // instalment's paid amount agree from the start: 60 collected, 40 left.
    ASSERT_TRUE(
        collectInstalments(
            db, {company(), 10.0, InstalmentKey{20, 1, 1}, QDate(2025, 3, 9), 60, 1, {}, "09.03.2025"})
            .outcome.done());
    // Opened only after the collection is stored, so the rows it loads already include it.
    QWidget* window = open(kCollectionWindowClass);
    widget<QRadioButton>(window, "TumTaksitler")->click();
    enter(window, "Edit1", "10");
    EXPECT_EQ(shownColumn(widget<QTableWidget>(window, "Table1"), 1), QStringList{"60,00"});
    EXPECT_EQ(widget<QLabel>(window, "c1")->text(), "40,00");
    widget<QAction>(window, "TumTahsilatlarSil1")->trigger();
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join("|").toStdString();
    EXPECT_EQ(shownRowCount(widget<QTableWidget>(window, "Table1")), 0);
    // The 60 goes back to the open sum, 40 + 60 = 100, and ODENEN of the instalment returns to 0.
    EXPECT_EQ(widget<QLabel>(window, "c1")->text(), "100,00");
    EXPECT_EQ(planRow(1, 1).value("ODENEN").toDouble(), 0);
    // With the last line gone there is nothing to select, so deleting the selected collection asks
    // for a choice and changes nothing.
    widget<QAction>(window, "SeciliTahsilatSil1")->trigger();
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{u("Silinecek Tahsilatı Seçmelisiniz")});
}

// Three headers play a part here: sale 1 is saved, number 2 is only a reservation, and number 3 is
// reserved by the window under test. Only the first may be offered.
TEST_F(InstalmentWindowsTest, theSaleListOffersSavedSalesOnlyAndLoadsTheChosenOneWithItsDeliveries) {
    InstalmentSale sale = savedSale(10, {{300, QDate(2025, 4, 1)}});
    // savedSale() has already stored the sale, so the delivery is added to the sale in memory and
    // stored by a second save.
    appendDelivery(db, sale).insert("MALZEMEADI", u("Fırın"));
    ASSERT_TRUE(saveSale(db, actor(), sale).done());
    startSale(db, actor());  // another window's reservation: no sale yet
    {
        // The real list is shown in a scope of its own and is gone before the sale window opens.
        // The window's own F9 below gets its choice from the scripted pick.
        code_forms::CodePickList list(run.context, saleListDefinition());
        list.show();
        EXPECT_EQ(shownColumn(list.findChild<QTableView*>(), 0), QStringList{"1"});
    }

    QWidget* window = open(kSaleWindowClass);
    // Must be queued before the key press, since F9 takes its answer during the call.
    run.pickers.expectPick(QString::fromLatin1(kSaleListClass), QVariantMap{{"FISNO", 1}});
    pressKey(window, Qt::Key_F9);
    EXPECT_EQ(widget<QLineEdit>(window, "Edit1")->text(), "1");
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit1")->text(), u("LİMON A.Ş."));
    EXPECT_EQ(shownColumn(widget<QTableWidget>(window, "teslimatGrid"), 0).first(), u("Fırın"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM kredistkfis WHERE FISNO = 3").toInt(), 0) << "its reservation went";

    // A sale is loaded now, so F9 refuses: the list opens only over an empty sale, which keeps a
    // choice from replacing what is on screen.
    pressKey(window, Qt::Key_F9);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{u(" Listeyi Açmak İçin Ekranı Boşaltmalısınız")});
}

// Follows a plan changed by hand: the warning about its total does not block anything, and the
// rows are stored as they stand in the grid.
TEST_F(InstalmentWindowsTest, anEditedPlanWarnsOfItsTotalAndARowDeletedByF4LeavesWithTheSave) {
    QWidget* window = open(kSaleWindowClass);
    enter(window, "DBEdit3", "11");
    enter(window, "DBEdit2", "300");
    auto* countField = widget<QLineEdit>(window, "DBEdit7");
    countField->setFocus();
    replaceText(countField, "3");
    pressKey(countField, Qt::Key_Return);
    auto* plan = widget<QTableWidget>(window, "dbgrid1");
    // Customer 11 has steps of 15 days from 10 March: 25 March, 9 April, 24 April. Customer 10,
    // used elsewhere, has 30.
    EXPECT_EQ(shownColumn(plan, 0), (QStringList{"25.03.2025", "09.04.2025", "24.04.2025"}))
        << "a 15-day term";
    // The Enter that finishes the cell warns of the plan with the amount typed, and so does the next one.
    zitra::testing::typeIntoCell(plan, 0, 3, "150");
    // The typed amount changes its own row only; the others are not spread anew. The total is now
    // 150 + 100 + 100 = 350 against a sale of 300, which is what the warning is about.
    EXPECT_EQ(shownColumn(plan, 3), (QStringList{"150,00", "100,00", "100,00"}));
    // Column 5 follows the amount in column 3, as nothing has been collected on these rows.
    EXPECT_EQ(shownColumn(plan, 5), (QStringList{"150,00", "100,00", "100,00"}));
    EXPECT_EQ(run.prompter.messageTexts(),
              QStringList{u("Girdiğiniz Taksit Tutarı Toplam Senet Tutarından Büyük !")});
    run.prompter.clearRecorded();
    // Back to the grid itself, because the cell editor had the keys until now. Enter on the grid
    // without any edit repeats the check.
    plan->setFocus();
    pressKey(plan, Qt::Key_Return);
    EXPECT_EQ(run.prompter.messageTexts(),
              QStringList{u("Girdiğiniz Taksit Tutarı Toplam Senet Tutarından Büyük !")});
    // F4 deletes the row of the current cell, here the middle one, so the check below can tell
    // whether the right row went.
    plan->setCurrentCell(1, 0);
    run.prompter.expectQuestion(u("Satırı Silmek İstiyormusunuz ?"), session::Answer::Yes);
    pressKey(window, Qt::Key_F4);
    run.prompter.expectAllAnswered();
    EXPECT_EQ(shownColumn(plan, 3), (QStringList{"150,00", "100,00"}));
    pressKey(window, Qt::Key_F2);
    // The remaining rows keep their SIRA of 1 and 3; they are not renumbered to close the gap. The
    // total of 250 is below the sale's 300 and is stored all the same. ORDER BY inside
    // GROUP_CONCAT makes the text comparable.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(SIRA, ':', SENETTUTARI) ORDER BY SIRA) FROM kredistkdet")
                  .toString(),
              "1:150,3:100");
}

// A sale open in two windows: the one that saves second loaded it before the other's save, and is refused;
// the first one's plan stays.
TEST_F(InstalmentWindowsTest, aSaleSavedInAnotherWindowSinceItWasLoadedIsNotWrittenOver) {
    savedSale(10, {{300, QDate(2025, 4, 1)}, {300, QDate(2025, 5, 1)}});
    QWidget* first = open(kSaleWindowClass);
    QWidget* second = open(kSaleWindowClass);
    // With two windows open, keys and focus reach the intended one only when it is active.
    // Activation is up to the window system and may come later, so the helper waits for it.
    const auto activate = [](QWidget* window) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    };
    // Sale 1 chosen from the list in each.
    for (QWidget* window : {first, second}) {
        activate(window);
        run.pickers.expectPick(QString::fromLatin1(kSaleListClass), QVariantMap{{"FISNO", 1}});
        pressKey(window, Qt::Key_F9);
        ASSERT_EQ(widget<QLineEdit>(window, "Edit1")->text(), "1");
    }
    activate(first);
    zitra::testing::typeIntoCell(widget<QTableWidget>(first, "dbgrid1"), 0, 3, "250");
    pressKey(first, Qt::Key_F2);
    // Only sale 1 has plan rows, since a reservation has none, so SIRA alone finds the row. An
    // ASSERT, because without the first save there is nothing for the second window to collide
    // with.
    ASSERT_EQ(value("SELECT SENETTUTARI FROM kredistkdet WHERE SIRA = 1").toDouble(), 250)
        << run.prompter.messageTexts().join("|").toStdString();
    // The first window's messages are dropped, so the one found below must come from the second
    // window.
    run.prompter.clearRecorded();
    activate(second);
    zitra::testing::typeIntoCell(widget<QTableWidget>(second, "dbgrid1"), 0, 3, "100");
    pressKey(second, Qt::Key_F2);
    EXPECT_TRUE(run.prompter.messageTexts().contains(db::staleWindowMessage()))
        << run.prompter.messageTexts().join("|").toStdString();
    // The 100 typed in the second window must not appear, and the two rows must be neither doubled
    // nor removed.
    EXPECT_EQ(value("SELECT SENETTUTARI FROM kredistkdet WHERE SIRA = 1").toDouble(), 250);
    EXPECT_EQ(count("kredistkdet"), 2);
}

// The connection goes as the first F2's commit is on its way: the window says it does not know whether the
// sale was stored. Its next F2, or its close, looks first: a sale the commit stored is not stored again (told
// so, the window goes on as after a save), one the commit never reached is stored once. An instalment changed
// after the first F2 is stored by the next F2; the window's close asks nothing and leaves it, as it leaves
// any unsaved change.
TEST_F(InstalmentWindowsTest, aSaveWhoseCommitWentUnansweredIsLookedForBeforeTheSaleIsStoredAgain) {
    // One pass for each way the cut can fall: the commit reached the server or not, an instalment
    // was changed afterwards or not, and the window then saves again or closes.
    for (const zitra::testing::CutCommit& c : zitra::testing::cutCommitsWithChanges()) {
        SCOPED_TRACE(c.what);
        // Every pass starts with empty tables, so the counts and the SIRA query below see the rows
        // of this pass alone.
        zitra::testing::clearTables({"kredistkfis", "kredistkdet", "teslimat"});
        run.prompter.clearRecorded();
        // The window's connection goes through the relay; the tables are read beside it.
        zitra::testing::DroppingRelay relay(zitra::testing::privateServer().port);
        const auto relayed = zitra::testing::connectThrough(relay);
        // The login moves the context onto the relayed connection. It has to come before open(),
        // so that the window saves through the relay that will be cut.
        run.logInAdministrator(*relayed);
        // A QPointer, because some passes close the window, which may delete it. The delete at the
        // end of the pass is then a delete of null.
        QPointer<QWidget> window = open(kSaleWindowClass);
        enter(window, "DBEdit3", "10");
        enter(window, "DBEdit2", "300");
        auto* countField = widget<QLineEdit>(window, "DBEdit7");
        countField->setFocus();
        replaceText(countField, "3");
        pressKey(countField, Qt::Key_Return);

        ASSERT_TRUE(zitra::testing::saveInDoubt(relay, run.prompter, window, window, c));
        // Read on the direct connection: the full plan of three if the commit landed, nothing if
        // it did not. No partly stored sale is accepted.
        EXPECT_EQ(count("kredistkdet"), c.landed() ? 3 : 0);
        if (c.changed)
            zitra::testing::typeIntoCell(widget<QTableWidget>(window, "dbgrid1"), 0, 3, "150");
        zitra::testing::saveAgain(run.prompter, window, window, c, {0, true});
        // Whichever way the cut fell, one saved sale with three rows is left: neither lost nor
        // stored twice.
        EXPECT_EQ(value("SELECT COUNT(*) FROM kredistkfis WHERE ODM = 1").toInt(), 1);
        EXPECT_EQ(count("kredistkdet"), 3);
        // 300 / 3 gives 100 for the first row. The 150 typed later counts only when F2 is pressed
        // again; a close stores or keeps the plan as it was at the first F2.
        EXPECT_EQ(value("SELECT SENETTUTARI FROM kredistkdet WHERE SIRA = 1").toDouble(),
                  c.changed && !c.thenClose ? 150 : 100);
        // The window goes before the connection it uses, and the context logs in on its own
        // connection again before the relayed one ends with this pass.
        delete window.data();
        run.logInAdministrator();
    }
}

// Letters typed into the open editor of an instalment's amount and Enter, the box answered from its own
// loop: the window stays, the plan is as it was, and an amount typed next is taken.
TEST_F(InstalmentWindowsTest, lettersTypedIntoAnOpenInstalmentEditorLeaveTheWindowStanding) {
    // From here on a message runs an event loop of its own, as on a real screen. That loop starts
    // while the cell editor is still handing over its text, which is the situation to survive.
    run.prompter.showBoxesModally();
    QWidget* window = open(kSaleWindowClass);
    enter(window, "DBEdit3", "11");
    enter(window, "DBEdit2", "300");
    auto* countField = widget<QLineEdit>(window, "DBEdit7");
    countField->setFocus();
    replaceText(countField, "3");
    pressKey(countField, Qt::Key_Return);
    auto* plan = widget<QTableWidget>(window, "dbgrid1");
    ASSERT_EQ(shownRowCount(plan), 3);
    plan->setFocus();
    // Column 3 is the amount. The cell is made current first, so that the typing opens the editor
    // there.
    plan->setCurrentCell(0, 3);
    // The amount typed second equals the planned 100, so the plan must read the same at the end,
    // with no trace of the letters.
    zitra::testing::expectRefusedThenTaken(plan, run.prompter, "abc", notANumberMessage("abc"), "100");
    EXPECT_EQ(shownColumn(plan, 3), (QStringList{"100,00", "100,00", "100,00"}));
}

TEST_F(InstalmentWindowsTest, enterWalksTheSaleHeaderUpToTheCount) {
    QWidget* window = open(kSaleWindowClass);
    // Set as text and not entered with Tab: the customer can then only be looked up by the Enter
    // that passes through the field.
    widget<QLineEdit>(window, "DBEdit3")->setText("10");
    const QStringList order{"DBSER", "DBDateEdit1", "DBEdit3", "DBEdit1", "DBEdit2",
                            "DB4",   "DBEdit5",     "tarih",   "DBEdit7"};
    widget<QWidget>(window, "DBSER")->setFocus();
    // Starts at 1 because DBSER already has the focus; eight presses walk the remaining fields. No
    // Enter is pressed in the count itself, which would ask for a plan.
    for (int i = 1; i < order.size(); ++i) {
        // The key goes to whatever has the focus now, so one wrong step derails the rest. That is
        // why a lost focus ends the test at once.
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), order[i]);
    }
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit1")->text(), u("LİMON A.Ş."))
        << "the customer was entered on the way";
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join("|").toStdString();
}

// The statement page reads the tables when its button is pressed, so a sale stored after the
// window opened is still found.
TEST_F(InstalmentWindowsTest, theDetailedStatementShowsTheCustomersSaleOnItsOwnPage) {
    QWidget* window = open(kSaleWindowClass);
    click(widget<QPushButton>(window, "dxButton2"));
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{u("Cari Kodunu Boş Geçemezsiniz!!!")});
    auto* rows = widget<QTableView>(window, "DBGrid2");
    EXPECT_EQ(shownRowCount(rows), 0) << "an empty customer builds nothing";
    run.prompter.clearRecorded();

    savedSale(10, {{300, QDate(2025, 4, 10)}, {200, QDate(2025, 5, 10)}});
    enter(window, "DBEdit3", "10");
    click(widget<QPushButton>(window, "dxButton2"));
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
        << run.prompter.messageTexts().join(u("; ")).toStdString();
    EXPECT_EQ(shownColumn(rows, 4), (QStringList{QString(), u("Taksitli Satış"), u("Taksitli Satış")}));
    // Column 8 is a running balance: 0 in the opening row, then 300, then 300 + 200 = 500. Column
    // 9 gives its side, which is "-" while the balance is zero.
    EXPECT_EQ(shownColumn(rows, 8), (QStringList{u("0,00"), u("300,00"), u("500,00")}));
    EXPECT_EQ(shownColumn(rows, 9), (QStringList{u("-"), u("B"), u("B")}));
    // The totals grid repeats the last running balance and its side, 500 and B, in a single row
    // for the currency.
    auto* totals = widget<QTableView>(window, "cxGrid5");
    EXPECT_EQ(zitra::testing::shownText(totals, 0, 0), u("TL TOPLAM"));
    EXPECT_EQ(zitra::testing::shownText(totals, 0, 3), u("500,00"));
    EXPECT_EQ(zitra::testing::shownText(totals, 0, 4), u("B"));
    EXPECT_EQ(rows->currentIndex().row(), 2) << "the grid stands on the latest row";
}

TEST_F(InstalmentWindowsTest, theCustomerInstalmentStatementListsByMonthUnderTheChosenCriterion) {
    // One instalment is due today and one in two months, so each criterion can be told by the rows
    // it lets through.
    savedSale(10, {{300, QDate(2025, 3, 10)}, {200, QDate(2025, 5, 10)}});
    QWidget* window = open(kDueDateReportClass);
    click(widget<QPushButton>(window, "Listele"));
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{u("Cari Hesap Seçmelisiniz")});
    run.prompter.clearRecorded();
    auto* code = widget<QLineEdit>(window, "account");
    code->setFocus();
    replaceText(code, "10");
    pressKey(code, Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(window, "accountName")->text(), u("LİMON A.Ş."));
    click(widget<QPushButton>(window, "Listele"));
    auto* rows = widget<QTableView>(window, "resultGrid");
    EXPECT_EQ(shownColumn(rows, 1), (QStringList{u("2025"), u("2025")})) << "the year under \"Yıl\"";
    EXPECT_EQ(shownColumn(rows, 2), (QStringList{u("3"), u("5")})) << "the month under \"Ay\"";
    EXPECT_EQ(shownColumn(rows, 7), (QStringList{u("300,00"), u("200,00")}));
    // Choosing a criterion lists again at once, without another press on the list button.
    click(widget<QRadioButton>(window, "RGVade1"));
    EXPECT_EQ(shownColumn(rows, 7), (QStringList{u("300,00")})) << "due on the reference date, today";
    click(widget<QRadioButton>(window, "RGVade2"));
    // Neither instalment fits this criterion. The rows of the earlier listing must go too, not
    // stay on screen beside the message.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{u("İstenilen  Kritere Uygun Bilgi Bulunamadı")});
    EXPECT_EQ(shownRowCount(rows), 0);
}

// The templates of the statement's prints in a program folder of the test's own.
class StatementPrintTest : public InstalmentWindowsTest {
  protected:
    void SetUp() override {
        InstalmentWindowsTest::SetUp();
        // The program's folder is turned to the temporary one, so the prints read the templates
        // copied below and not those of an installed program.
        qputenv("ZITRA_HOME", home.path().toUtf8());
        QDir(home.path()).mkpath("WRAPOR");
        // QFile::copy() does not overwrite, which is fine in a fresh folder. The source folder
        // comes from the environment, so the tests need ZITRA_SOURCE_DIR set.
        for (const char* file : {"taksitlistesi.prt", "dekont.prt"})
            ASSERT_TRUE(QFile::copy(
                QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath(u("share/WRAPOR/") + u(file)),
                home.filePath(u("WRAPOR/") + u(file))));
        // The phone number is one of the printed account fields; with none on file the checks on
        // it would have nothing to find.
        exec(u("UPDATE firma SET TELEFON1 = '0324 111' WHERE SIRKOD = ? AND FIRKOD = 10"), {company()});
    }
    void TearDown() override {
        // The windows are closed first, while the folder setting they were opened under still
        // holds; only then is the program's folder put back.
        InstalmentWindowsTest::TearDown();
        zitra::testing::restoreProgramHome();
    }
    // Writes a collection line straight into the table. The instalments themselves are not
    // touched, so the statement's balance stays at the full 500 in the tests below whatever is
    // collected here.
    void collection(double account, const QDate& day, double amount, const char* note) {
        exec(u("INSERT INTO tahsilatdetay (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, FIRADI, SIRAARTAN, FISTAR, "
               "TUTAR, ACIKLAMA) VALUES (?, 20, 1, ?, ?, 'X', ?, ?, ?, ?)"),
             {company(), ++line, account, line, day, amount, u(note)});
    }
    // The statement of customer 10, entered as the user does and listed.
    report_form::ReportForm* listedStatement() {
        auto* window = dynamic_cast<report_form::ReportForm*>(open(kDueDateReportClass));
        auto* code = widget<QLineEdit>(window, "account");
        code->setFocus();
        replaceText(code, "10");
        pressKey(code, Qt::Key_Return);
        // Return in the code field only looks the account up; the rows come with this click.
        click(widget<QPushButton>(window, "Listele"));
        return window;
    }
    // Gathers the text of all pages into one string for searching. The blank between the pieces
    // keeps neighbouring words from running together.
    static QString printed(const report::ReportPreview* preview) {
        QStringList texts;
        for (int page = 0; page < preview->pageCount(); ++page) texts << preview->prepared().texts(page);
        return texts.join(u' ');
    }

    // Removed with its contents when the fixture goes, so each test starts with templates only.
    QTemporaryDir home;
    // Numbers the lines of collection() within one test; every line needs a number of its own.
    int line = 0;
};

TEST_F(StatementPrintTest, theDetailedPrintListsTheCollectionsOfTheReferenceDay) {
    savedSale(10, {{300, QDate(2025, 3, 10)}, {200, QDate(2025, 5, 10)}});
    // Only 50 and 25 belong in the print, 75 in all. The other three each miss on one point: a
    // negative amount, another day, another customer.
    collection(10, QDate(2025, 3, 10), 50, "TAKSİT");
    collection(10, QDate(2025, 3, 10), 25, "PEŞİN");
    collection(10, QDate(2025, 3, 10), -7, "İADE");
    collection(10, QDate(2025, 3, 8), 40, "ESKİ");
    collection(11, QDate(2025, 3, 10), 99, "BAŞKA");
    report_form::ReportForm* window = listedStatement();
    EXPECT_EQ(widget<QLineEdit>(window, "Edit3")->text(), u("Mersin"));
    EXPECT_EQ(widget<QLineEdit>(window, "Edit4")->text(), u("0324 111"));
    // F4 prints what is listed; the preview then hangs on the window.
    pressKey(window, Qt::Key_F4);
    ASSERT_TRUE(window->preview());
    EXPECT_TRUE(window->preview()->prepared().missingNames.isEmpty())
        << window->preview()->prepared().missingNames.join(u',').toStdString();
    const QString all = printed(window->preview());
    // 75,00 proves that the return of -7 was not netted in, which would give 68,00. 500,00 is the
    // sum of both instalments, 300 + 200.
    for (const char* expected : {"Tahsil Edilen", "10.03.2025", "75,00", "500,00", "0324 111", "Mersin"})
        EXPECT_TRUE(all.contains(u(expected))) << expected << "\n" << all.toStdString();
    for (const char* absent : {"40,00", "99,00", "7,00"})
        EXPECT_FALSE(all.contains(u(absent))) << absent << "\n" << all.toStdString();
}

TEST_F(StatementPrintTest, theReceiptListsTheChosenDaysCollectionsByDescriptionWithTheStatementsBalance) {
    // Two lines with the same description on one day are added up, 40 + 2,50 = 42,50, and the
    // other description keeps its own line of 10,00.
    savedSale(10, {{300, QDate(2025, 3, 10)}, {200, QDate(2025, 5, 10)}});
    collection(10, QDate(2025, 3, 8), 40, "ESKİ");
    collection(10, QDate(2025, 3, 8), 2.5, "ESKİ");
    collection(10, QDate(2025, 3, 8), 10, "NAKİT");
    collection(10, QDate(2025, 3, 10), 50, "TAKSİT");
    report_form::ReportForm* window = listedStatement();
    // The receipt goes by this date box, not by today, so the collection of 10 March must stay
    // out.
    widget<zitra::ui::DateBox>(window, "DateEdit2")->setDate(QDate(2025, 3, 8));
    click(widget<QPushButton>(window, "dxButton4"));
    ASSERT_TRUE(window->preview());
    EXPECT_TRUE(window->preview()->prepared().missingNames.isEmpty())
        << window->preview()->prepared().missingNames.join(u',').toStdString();
    QString all = printed(window->preview());
    for (const char* expected :
         {"TAHSİLAT DEKONTU", "ESKİ", "42,50", "NAKİT", "10,00", "500,00", "LİMON A.Ş."})
        EXPECT_TRUE(all.contains(u(expected))) << expected << "\n" << all.toStdString();
    EXPECT_FALSE(all.contains(u("TAKSİT"))) << "another day's collection";
    // Closed so that the preview looked at below is the one of the second print.
    window->preview()->close();

    // A day without collections still gives the receipt, with the balance of the statement on screen.
    click(widget<QRadioButton>(window, "RGVade1"));
    // The criterion leaves the 300 due today; the 200 of May falls out of the list, and with it
    // out of the receipt's balance.
    EXPECT_EQ(shownRowCount(widget<QTableView>(window, "resultGrid")), 1) << "only March";
    // No collection was made on 1 March, so the balance is the only figure to find: 300, as now
    // listed, not the earlier 500.
    widget<zitra::ui::DateBox>(window, "DateEdit2")->setDate(QDate(2025, 3, 1));
    click(widget<QPushButton>(window, "dxButton4"));
    ASSERT_TRUE(window->preview());
    all = printed(window->preview());
    EXPECT_TRUE(all.contains(u("300,00"))) << all.toStdString();
    EXPECT_FALSE(all.contains(u("ESKİ")));
}

TEST_F(StatementPrintTest, theCollectionWindowPrintsTheStatementOfItsCustomerWithItsFourFields) {
    savedSale(10, {{300, QDate(2025, 4, 10)}});
    QWidget* window = open(kCollectionWindowClass);
    // Pressed without a customer first: the message comes, and the focus returns to the code field
    // so that the user can type it.
    click(window, "SpeedButton1");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{u("Müşteri belirtilmemiş!")});
    EXPECT_TRUE(widget<QLineEdit>(window, "Edit1")->hasFocus());
    run.prompter.clearRecorded();
    enter(window, "Edit1", "10");
    click(window, "SpeedButton1");
    report_form::ReportForm* statement = nullptr;
    // The statement opens as a window of its own, not as a child of the collection window. It is
    // therefore searched among the top-level windows, by its object name, which equals its class
    // name.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String(kDueDateReportClass))
            statement = dynamic_cast<report_form::ReportForm*>(top);
    ASSERT_TRUE(statement);
    EXPECT_EQ(widget<QLineEdit>(statement, "account")->text(), u("10"));
    EXPECT_EQ(widget<QLineEdit>(statement, "accountName")->text(), u("LİMON A.Ş."));
    EXPECT_EQ(widget<QLineEdit>(statement, "Edit3")->text(), u("Mersin"));
    EXPECT_EQ(widget<QLineEdit>(statement, "Edit4")->text(), u("0324 111"));
    // One click does the whole way: it opens the statement, fills in the four account fields,
    // lists and prints.
    ASSERT_TRUE(statement->preview()) << "the listed statement is printed";
    EXPECT_TRUE(printed(statement->preview()).contains(u("300,00")));
}

TEST_F(StatementPrintTest, f12InTheCollectionWindowOpensTheReceiptTemplateOverTheInstalmentsAndTheirLines) {
    savedSale(10, {{100, QDate(2025, 4, 10)}});
    QWidget* window = open(kCollectionWindowClass);
    enter(window, "Edit1", "10");
    // The fixture copied templates into WRAPOR only, and this key looks in RAPOR. The missing file
    // gives one message and no designer.
    pressKey(widget<QLineEdit>(window, "Edit1"), Qt::Key_F12);
    EXPECT_EQ(run.prompter.messageTexts().size(), 1) << "the text-mode template is not on file yet";
    EXPECT_FALSE(window->findChild<report_designer::ReportDesigner*>());
    run.prompter.clearRecorded();
    // With the file in place the same key in the same window succeeds, so the template is looked
    // for on each press and the failure is not remembered.
    QDir(home.path()).mkpath("RAPOR");
    ASSERT_TRUE(QFile::copy(
        QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath(u("share/RAPOR/taksitmakbuzu.prt")),
        home.filePath(u("RAPOR/taksitmakbuzu.prt"))));
    pressKey(widget<QLineEdit>(window, "Edit1"), Qt::Key_F12);
    auto* designer = window->findChild<report_designer::ReportDesigner*>();
    ASSERT_TRUE(designer) << run.prompter.messageTexts().join(u'|').toStdString();
    EXPECT_TRUE(designer->fileName().endsWith(u("taksitmakbuzu.prt"))) << designer->fileName().toStdString();
    EXPECT_TRUE(designer->missingNames().isEmpty()) << designer->missingNames().join(u',').toStdString();
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    // Deleted before F8 is pressed, or the search below would find this designer and not tell
    // whether F8 had opened one.
    delete designer;
    pressKey(widget<QLineEdit>(window, "Edit1"), Qt::Key_F8);
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << "F8 does nothing here";
    EXPECT_FALSE(window->findChild<report_designer::ReportDesigner*>());
}

TEST_F(InstalmentWindowsTest,
       aStatementCodeNotOnFileIsSaidAndClearsTheAccountsFieldsAndAKnownOneLeftByTabLists) {
    QWidget* window = open(kDueDateReportClass);
    auto* code = widget<QLineEdit>(window, "account");
    auto* name = widget<QLineEdit>(window, "accountName");
    auto* address = widget<QLineEdit>(window, "Edit3");
    // The same story for both ways of leaving the field. A known account is entered first, so that
    // there is something on screen for the failed lookup to clear.
    for (const Qt::Key leaving : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(int(leaving));
        run.prompter.clearRecorded();
        code->setFocus();
        replaceText(code, "10");
        pressKey(code, Qt::Key_Return);
        ASSERT_EQ(address->text(), u("Mersin"));
        code->setFocus();
        replaceText(code, "99");
        // Put back by hand, since typing another code may already have changed the fields: the
        // refusal itself has to clear the name.
        name->setText(u("LİMON A.Ş."));  // the name of the account entered before
        code->setFocus();
        pressKey(code, leaving);
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{u("Cari Hesap Kaydı Bulunamadı")});
        EXPECT_TRUE(code->text().isEmpty());
        EXPECT_TRUE(name->text().isEmpty());
        EXPECT_TRUE(address->text().isEmpty());
    }
    run.prompter.clearRecorded();
    // The last refusal emptied the code, so this Tab leaves an empty field, which is no error and
    // brings no message.
    code->setFocus();
    pressKey(code, Qt::Key_Tab);
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << "an empty code looks nothing up";

    // A known code left by Tab takes its name and is listed at once; Enter only looks it up.
    savedSale(11, {{120, QDate(2025, 4, 1)}});
    auto* rows = widget<QTableView>(window, "resultGrid");
    code->setFocus();
    replaceText(code, "11");
    pressKey(code, Qt::Key_Return);
    // Lets queued work run first, so the empty grid below means that Return lists nothing, not
    // that the listing is still to come.
    QApplication::processEvents();
    EXPECT_EQ(name->text(), u("PORTAKAL LTD"));
    EXPECT_EQ(shownRowCount(rows), 0);
    code->setFocus();
    replaceText(code, "11");
    // The code is the same as before, so the name is cleared to prove that Tab looks the account
    // up again and does not rely on the earlier lookup.
    name->clear();
    pressKey(code, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(name->text(), u("PORTAKAL LTD"));
    EXPECT_EQ(address->text(), u("Adana"));
    EXPECT_EQ(shownColumn(rows, 7), QStringList{u("120,00")});
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
        << run.prompter.messageTexts().join(u'|').toStdString();
}

TEST_F(InstalmentWindowsTest, previousAndNextWalkTheCompanysAccountsInCodeOrderAndStopAtTheEnds) {
    // A third account beside 10 and 11 gives the walk a middle and two ends. It goes into the
    // table before the window opens.
    exec(u("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, ADRES1, TELEFON1) VALUES (?, 12, 'MANDALİNA', "
           "'Antalya', '0242 9')"),
         {company()});
    savedSale(11, {{120, QDate(2025, 4, 1)}});
    QWidget* window = open(kDueDateReportClass);
    auto* code = widget<QLineEdit>(window, "account");
    auto* name = widget<QLineEdit>(window, "accountName");
    auto* address = widget<QLineEdit>(window, "Edit3");
    // Typed but not entered, to show that the walk does not start from it: the first F9 goes from
    // account 10 to 11.
    replaceText(code, "12");
    pressKey(window, Qt::Key_F9);
    EXPECT_EQ(code->text(), u("11")) << "the cursor starts on the first account, whatever was typed";
    EXPECT_EQ(name->text(), u("PORTAKAL LTD"));
    EXPECT_EQ(address->text(), u("Adana"));
    EXPECT_EQ(shownColumn(widget<QTableView>(window, "resultGrid"), 7), QStringList{u("120,00")})
        << "the account is listed at once";
    // From 11: next is 12, and next again stays on 12. Back goes to 11, then 10, and stays on 10.
    // The walk neither wraps round nor empties the field at an end.
    const std::vector<std::pair<Qt::Key, const char*>> walk{
        {Qt::Key_F9, "12"}, {Qt::Key_F9, "12"}, {Qt::Key_F8, "11"}, {Qt::Key_F8, "10"}, {Qt::Key_F8, "10"}};
    for (const auto& [key, expected] : walk) {
        pressKey(window, key);
        EXPECT_EQ(code->text(), u(expected));
    }
    EXPECT_EQ(address->text(), u("Mersin"));
    // Moving to an account without sales must clear the rows of the one before.
    EXPECT_EQ(shownRowCount(widget<QTableView>(window, "resultGrid")), 0) << "account 10 has no sale";
    click(widget<QPushButton>(window, "F9"));
    EXPECT_EQ(name->text(), u("PORTAKAL LTD")) << "the button moves as F9 does";
    replaceText(code, "1");
    EXPECT_TRUE(address->text().isEmpty()) << "a code typed anew clears the account's address";
}

TEST_F(InstalmentWindowsTest, theBalanceListFillsEmptyCodesAndShowsTheChosenColumnOnly) {
    // With today at 10 March the 300 of February is overdue and the 200 of May is still to come.
    savedSale(10, {{300, QDate(2025, 2, 10)}, {200, QDate(2025, 5, 10)}});
    QWidget* window = open(kBalanceListClass);
    click(widget<QPushButton>(window, "Listele"));
    // Empty codes are filled with the widest range and shown to the user, so the list covers all
    // accounts without a message.
    EXPECT_EQ(widget<QLineEdit>(window, "accountFrom")->text(), u("1"));
    EXPECT_EQ(widget<QLineEdit>(window, "accountTo")->text(), u("9999999"));
    auto* rows = widget<QTableView>(window, "resultGrid");
    EXPECT_EQ(shownColumn(rows, 1), QStringList{u("LİMON A.Ş.")});
    // Column 4 holds the overdue part, 300, and column 7 the whole balance, 300 + 200 = 500.
    EXPECT_EQ(shownColumn(rows, 4), QStringList{u("300,00")});
    EXPECT_EQ(shownColumn(rows, 7), QStringList{u("500,00")});
    click(widget<QRadioButton>(window, "secenek2"));
    EXPECT_EQ(shownColumn(rows, 4), QStringList{QString()}) << "the overdue amount is cleared";
    // With the overdue amount left out the balance falls along with it: 500 - 300 = 200.
    EXPECT_EQ(shownColumn(rows, 7), QStringList{u("200,00")});
}

TEST_F(InstalmentWindowsTest, theBankMonthListNamesTheBankAndPrintsRefuseWhenEmpty) {
    zitra::testing::clearTables({"banka"});
    exec(u("INSERT INTO banka (SIRKOD, KODU, ADI) VALUES (?, 3, 'ZİRAAT')"), {company()});
    // The lookups were read in SetUp, before this bank existed; they have to be opened again for
    // the code 3 to get its name.
    kaynak->reopenForCompany();
    exec(u("INSERT INTO kredistkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, FISTAR, VADETAR, SENETTUTARI, "
           "KALAN, "
           "BANKAKODU) VALUES (?, 20, 1, 1, 10, '2025-01-05', '2025-04-05', 80, 80, 3)"),
         {company()});
    QWidget* window = open(kBankInstalmentsClass);
    // The range starts as the whole calendar year of the fixture's clock.
    EXPECT_EQ(widget<zitra::ui::DateBox>(window, "fromDate")->date(), QDate(2025, 1, 1));
    EXPECT_EQ(widget<zitra::ui::DateBox>(window, "toDate")->date(), QDate(2025, 12, 31));
    // F4 before any listing: with nothing in the grid the print is refused.
    pressKey(window, Qt::Key_F4);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{u("Ekranda Yazdırılacak Bilgi Yok")});
    click(widget<QPushButton>(window, "Listele"));
    auto* rows = widget<QTableView>(window, "resultGrid");
    EXPECT_EQ(shownColumn(rows, 0), QStringList{u("ZİRAAT")});
    // The month is that of the due date, 5 April, not of the sale in January. With the bank's name
    // in column 0, April stands in column 4.
    EXPECT_EQ(shownColumn(rows, 4), QStringList{u("80,00")}) << "April";
}

TEST_F(InstalmentWindowsTest, printSavesTheSaleKeepsItOnScreenAndPrintsTheCustomersInstalments) {
    QTemporaryDir home;
    qputenv("ZITRA_HOME", home.path().toUtf8());
    QDir(home.path()).mkpath("WRAPOR");
    ASSERT_TRUE(
        QFile::copy(QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath("share/WRAPOR/taksitlistesi.prt"),
                    home.filePath("WRAPOR/taksitlistesi.prt")));
    QWidget* window = open(kSaleWindowClass);
    // The button saves before it prints, so a sale without customer and amount is stopped by the
    // save and nothing is stored as saved.
    click(widget<QPushButton>(window, "dxButton1"));
    EXPECT_FALSE(run.prompter.messageTexts().isEmpty()) << "an empty sale is refused by the save's checks";
    // MAX over the headers covers the reservation as well, and COALESCE turns a null, or an empty
    // table, into 0.
    EXPECT_EQ(value("SELECT COALESCE(MAX(ODM), 0) FROM kredistkfis").toDouble(), 0);
    run.prompter.clearRecorded();

    enter(window, "DBEdit3", "10");
    enter(window, "DBEdit2", "900");
    auto* countField = widget<QLineEdit>(window, "DBEdit7");
    countField->setFocus();
    replaceText(countField, "3");
    pressKey(countField, Qt::Key_Return);
    click(widget<QPushButton>(window, "dxButton1"));
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join("|").toStdString();
    EXPECT_EQ(value("SELECT ODM FROM kredistkfis WHERE FISNO = 1").toDouble(), 1);
    // The difference from F2, which moves on to the next number: printing keeps sale 1 and its
    // plan in the window.
    EXPECT_EQ(widget<QLineEdit>(window, "Edit1")->text(), "1") << "the sale stays on screen";
    EXPECT_EQ(shownRowCount(widget<QTableWidget>(window, "dbgrid1")), 3);

    QWidget* statement = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String(kDueDateReportClass))
            statement = top;
    ASSERT_TRUE(statement);
    EXPECT_EQ(widget<QLineEdit>(statement, "account")->text(), "10");
    // 900 / 3 divides evenly, so the three rows are equal and no remainder falls on the last one.
    EXPECT_EQ(shownColumn(widget<QTableView>(statement, "resultGrid"), 7),
              (QStringList{"300,00", "300,00", "300,00"}));
    auto* preview = statement->findChild<report::ReportPreview*>();
    ASSERT_TRUE(preview) << "the statement is printed";
    const QString pdf = home.filePath("taksit.pdf");
    // Queued before the click, because the button asks for the file name while it is being
    // handled.
    run.fileDialogs.queueSaveName(pdf);
    click(preview, "pdfButton");
    preview->close();
    QProcess text;
    // The text is read back from the finished file, not from the preview, by the external
    // pdftotext program. If that is not installed the process does not start, and the wait below
    // fails.
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    // -layout keeps the columns apart with runs of blanks and line ends. simplified() folds these
    // into single blanks, so that "Taksit Sayısı: 3" can be found as one text.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const char* expected : {"TAKSİT LİSTESİ", "LİMON A.Ş.", "900,00", "Taksit Sayısı: 3"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << printed.toStdString();
    zitra::testing::restoreProgramHome();
}

// Goes through the menu's own table and not a list kept here, so a new node is tried as well, and
// a class name without a registered form fails.
TEST_F(InstalmentWindowsTest, everyInstalmentNodeOfTheTreeOpensItsWindow) {
    int nodes = 0;
    const auto& menu = shell::menuCommands();
    for (int index : menu[shell::commandIndex(QStringLiteral("TaksitliSatlemleri1"))].children) {
        ++nodes;
        const shell::MenuCommand& node = menu[index];
        const QString className = QString::fromLatin1(node.treeAction.className);
        QWidget* window = run.context.forms().open(className);
        ASSERT_TRUE(window) << node.caption.toStdString();
        // A window may leave its object name empty; when it has one, it must be the class name, as
        // other tests find open windows by it.
        EXPECT_EQ(window->objectName().isEmpty() ? className : window->objectName(), className)
            << node.caption.toStdString();
        window->close();
    }
    // Without this count an empty list of children would let the test pass without opening
    // anything. It has to be raised when a node is added.
    EXPECT_EQ(nodes, 9);
}

}  // namespace
}  // namespace zitra::instalments::test
