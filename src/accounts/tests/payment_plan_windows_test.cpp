// The plan list and the plan editor as the office uses them: a new plan typed and saved, a plan left empty,
// the paid mark chosen in the list, a plan opened for reading.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "accounts/account_classes.h"
#include "accounts/payment_plans.h"
#include "accounts_test_support.h"
#include "card_form/invalid_number.h"
#include "db/change_counter.h"
#include "report/preview_window.h"
#include "session/open_requests.h"
#include "shell/pick_list_classes.h"
#include "testing/cut_commit.h"
#include "testing/program_home.h"
#include "testing/refused_cell.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::accounts::test {
namespace {

// The enumerators are the column indexes of the editor's DBGrid1, so their order must follow that
// grid. The plan list has a different layout, and its tests use plain numbers: 3 for the account
// name, 8 for the paid mark.
enum Column { Code, Name, Collect, Pay, Due, Text };

// Starts each test with two accounts and no plans. Account 10 is in USD and has a ledger balance,
// account 12 is in TL, which lets a test choose an account that fits a plan's currency or one that
// does not.
class PaymentPlanWindowsTest : public AccountsTest {
  protected:
    void SetUp() override {
        // The base has to run first: it logs in and clears firma and carihareket, so rows inserted
        // before it would be lost.
        AccountsTest::SetUp();
        zitra::testing::clearTables({"odemeplaniana", "odemeplanidetay"});
        exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU, DOVIZCINSI) VALUES "
                            "(?, 10, 'LİMON A.Ş.', 'Aktif', 'USD'), (?, 12, 'MANDALİNA', 'Aktif', 'TL')"),
             {company(), company()});
        // Credit 250 less debit 100 leaves 150, which the new plan test expects to read as
        // "150,00" in SeciliCariBakiyesi.
        exec(QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, BORC, ALACAK, ISLEMTURU) VALUES "
                            "(?, 10, 100, 250, '20')"),
             {company()});
        // The new plan test expects this day back as FISTAR, QDate(2024, 3, 1).
        run.context.sirketBilgileri().WorkDate = QStringLiteral("01.03.2024");
        run.context.sirketBilgileri().CompanyName = QStringLiteral("Test Şirketi");
    }

    // Sets the item's text directly, so the grid's change handling runs but no cell editor opens.
    // Tests that depend on the cell editor use typeIntoCell instead. The cell is made current
    // first, as it would be for a user, and it must already hold an item, because item() returns
    // null for a cell without one.
    static void typeCell(QTableWidget* grid, int row, Column column, const QString& text) {
        grid->setCurrentCell(row, column);
        grid->item(row, column)->setText(text);
    }

    // Looks the action up by object name among those added to the window. A name that matches
    // nothing is passed over silently, so the caller has to check the effect.
    static void trigger(QWidget* window, const char* name) {
        for (QAction* action : window->actions())
            if (action->objectName() == QLatin1String(name))
                action->trigger();
    }

    // Triggering an action returns nothing, so the editor is fetched from the registry as the
    // latest window of its class. It is not added to windows; the sweep over top-level widgets in
    // TearDown removes it if it is still open.
    QWidget* newPlan(QWidget* list) {
        trigger(list, "Ekle");
        return run.context.forms().latest(QString::fromLatin1(kPlanEditorClass));
    }

    // A saved plan of one line, as the editor leaves it.
    double savedPlan(double collect) {
        QWidget* editor = newPlan(open(kPlanListClass));
        auto* grid = widget<QTableWidget>(editor, "DBGrid1");
        typeCell(grid, 0, Code, "10");
        typeCell(grid, 0, Collect, QString::number(collect));
        typeCell(grid, 0, Due, "01.04.2024");
        zitra::testing::click(editor, QStringLiteral("Kaydet"));
        // The plan tables were emptied in SetUp and the callers save one plan each, so the highest
        // FISNO is the plan just saved.
        return value(QStringLiteral("SELECT MAX(FISNO) FROM odemeplanidetay WHERE SIRKOD = ?"), {company()})
            .toDouble();
    }
};

TEST_F(PaymentPlanWindowsTest, aCollectionTypedInANewPlanIsSavedAndListed) {
    QWidget* list = open(kPlanListClass);
    QWidget* editor = newPlan(list);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(widget<QLineEdit>(editor, "IslemNo")->text(), QStringLiteral("1"));
    EXPECT_EQ(widget<QLineEdit>(editor, "MakbuzNo")->text(), QStringLiteral("1"));
    EXPECT_EQ(widget<QComboBox>(editor, "DovizTuru")->currentText(), QStringLiteral("USD"));
    // The header row exists as soon as the editor opens, before anything is typed. That is why
    // closing a plan without lines has to take it out again.
    EXPECT_EQ(count("odemeplaniana"), 1);

    auto* grid = widget<QTableWidget>(editor, "DBGrid1");
    typeCell(grid, 0, Code, "10");
    EXPECT_EQ(testing::shownText(grid, 0, Name), QStringLiteral("LİMON A.Ş."));
    EXPECT_EQ(widget<QLineEdit>(editor, "SeciliCariBakiyesi")->text(), QStringLiteral("150,00"));
    typeCell(grid, 0, Collect, "500");
    typeCell(grid, 0, Due, "01.04.2024");
    typeCell(grid, 0, Text, "ilk");
    pressKey(grid, Qt::Key_Return);  // Enter in "Açıklama": the line is complete, a new one follows
    EXPECT_EQ(testing::shownRowCount(grid), 2);
    EXPECT_EQ(grid->currentRow(), 1);
    zitra::testing::click(editor, QStringLiteral("Kaydet"));

    const auto rows = db.rows(QStringLiteral("SELECT * FROM odemeplanidetay WHERE SIRKOD = ?"), {company()});
    // The grid showed two rows, but the second was the blank line added by Enter, and a blank line
    // is not stored.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().value("BORC").toDouble(), 500);
    EXPECT_EQ(rows.front().value("TLTEMP").toDouble(), 500);
    EXPECT_EQ(rows.front().value("VADETARIHI").toDate(), QDate(2024, 4, 1));
    EXPECT_EQ(rows.front().value("FISTAR").toDate(), QDate(2024, 3, 1));
    // The editor closed and the list reads the new line.
    QTest::qWait(10);
    // A null here shows that the save closed the editor; the short wait before it lets pending
    // events run.
    EXPECT_EQ(run.context.forms().latest(QString::fromLatin1(kPlanEditorClass)), nullptr);
    EXPECT_EQ(testing::shownRowCount(widget<QTableView>(list, "DBGrid1")), 1);
}

TEST_F(PaymentPlanWindowsTest, bothAmountsAreRefusedOnEnterAndOnSaveWithNothingWritten) {
    QWidget* editor = newPlan(open(kPlanListClass));
    auto* grid = widget<QTableWidget>(editor, "DBGrid1");
    typeCell(grid, 0, Code, "10");
    typeCell(grid, 0, Collect, "500");
    typeCell(grid, 0, Pay, "20");
    typeCell(grid, 0, Due, "01.04.2024");
    grid->setCurrentCell(0, Text);
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(run.prompter.messageTexts().last(), QStringLiteral(" Yanlızca bir değer girmelisiniz"));
    // The cursor is sent back to the payment amount, the second of the two, and no new line is
    // added.
    EXPECT_EQ(grid->currentColumn(), Pay);
    EXPECT_EQ(testing::shownRowCount(grid), 1);
    zitra::testing::click(editor, QStringLiteral("Kaydet"));
    EXPECT_EQ(run.prompter.messageTexts().last(), QStringLiteral(" Yanlızca bir değer girmelisiniz"));
    // Saving meets the same rule as Enter. The empty detail table and the window still standing
    // show that the save stopped before writing.
    EXPECT_EQ(count("odemeplanidetay"), 0);
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(PaymentPlanWindowsTest, textTypedIntoAnAmountIsRefusedAndTheAmountStaysEmpty) {
    QWidget* editor = newPlan(open(kPlanListClass));
    auto* grid = widget<QTableWidget>(editor, "DBGrid1");
    typeCell(grid, 0, Code, "10");
    // The message quotes the rejected text, and the cell ends up empty rather than showing zero or
    // the typed words.
    typeCell(grid, 0, Collect, "on iki");
    ASSERT_FALSE(run.prompter.messageTexts().isEmpty());
    EXPECT_TRUE(run.prompter.messageTexts().last().contains(QStringLiteral("\"on iki\"")));
    EXPECT_TRUE(testing::shownText(grid, 0, Collect).isEmpty());
    // The text has the right shape, but February 2024 ends on the 29th, so the cell is left empty.
    typeCell(grid, 0, Due, "31.02.2024");  // no such day: no due date
    EXPECT_TRUE(testing::shownText(grid, 0, Due).isEmpty());
}

// Letters typed into the open editor of "Tahsilat" and Enter, the box answered from its own loop: the window
// stays, the cell keeps its old value and the focus, and the amount typed next is taken.
TEST_F(PaymentPlanWindowsTest, lettersTypedIntoAnOpenAmountEditorLeaveTheWindowStanding) {
    // Must be set before the typing: the message box then runs its own event loop while the cell
    // editor is still open, which is the situation this test is about.
    run.prompter.showBoxesModally();
    QWidget* editor = newPlan(open(kPlanListClass));
    ASSERT_NE(editor, nullptr);
    editor->show();
    editor->activateWindow();
    // Keystrokes and focus reach the cell editor only in an active window, so the test stops here
    // if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    auto* grid = widget<QTableWidget>(editor, "DBGrid1");
    typeCell(grid, 0, Code, "10");
    grid->setCurrentCell(0, Collect);
    // "abc" must be refused with a message naming the column "Tahsilat", after which "1000,50",
    // written with a decimal comma, must be accepted in the same cell.
    zitra::testing::expectRefusedThenTaken(grid, run.prompter, "abc",
                                           card_form::invalidNumberMessage(QStringLiteral("Tahsilat"), "abc"),
                                           "1000,50");
    EXPECT_FALSE(testing::shownText(grid, 0, Collect).isEmpty());
}

TEST_F(PaymentPlanWindowsTest, anAccountOfAnotherCurrencyIsClearedFromTheLine) {
    QWidget* editor = newPlan(open(kPlanListClass));
    auto* grid = widget<QTableWidget>(editor, "DBGrid1");
    // A new plan starts in USD and account 12 is kept in TL, so the currencies differ and the code
    // is wiped from the line.
    typeCell(grid, 0, Code, "12");
    EXPECT_EQ(run.prompter.messageTexts().last(),
              QStringLiteral("Seçilen Döviz Cinsiyle Carinin Döviz Cinsi Aynı Değil!"));
    EXPECT_TRUE(testing::shownText(grid, 0, Code).isEmpty());
}

TEST_F(PaymentPlanWindowsTest, aNewPlanClosedWithoutLinesLeavesNoHeader) {
    QWidget* editor = newPlan(open(kPlanListClass));
    auto* grid = widget<QTableWidget>(editor, "DBGrid1");
    typeCell(grid, 0, Code, "10");  // an account but no amount: nothing to save
    ASSERT_EQ(count("odemeplaniana"), 1);
    // The answer has to be queued before close(), because the question is asked inside that call.
    run.prompter.expectQuestion(QStringLiteral("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTEMİSİNİZ "),
                                session::Answer::No);
    EXPECT_TRUE(editor->close());
    // The header was written when the editor opened, so declining to save must also remove it;
    // otherwise a plan without lines would stay behind.
    EXPECT_EQ(count("odemeplaniana"), 0);
    EXPECT_EQ(count("odemeplanidetay"), 0);
}

TEST_F(PaymentPlanWindowsTest, closingAfterChangingASavedAmountAsksAndNoKeepsTheSavedPlan) {
    const double fisno = savedPlan(500);
    session::UGAlacak_ request;
    // With OpenExisting set the editor loads the plan numbered FISNO instead of starting a new
    // one.
    request.OpenExisting = true;
    request.FISNO = fisno;
    QWidget* editor = open(kPlanEditorClass, std::any(request));
    auto* grid = widget<QTableWidget>(editor, "DBGrid1");
    EXPECT_EQ(testing::shownText(grid, 0, Collect), QStringLiteral("500,00"));
    typeCell(grid, 0, Collect, "650");
    // No drops only the unsaved 650. The line stays at 500 and the header stays too, unlike for a
    // plan that was never saved.
    run.prompter.expectQuestion(QStringLiteral("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTEMİSİNİZ "),
                                session::Answer::No);
    EXPECT_TRUE(editor->close());
    EXPECT_EQ(
        value(QStringLiteral("SELECT BORC FROM odemeplanidetay WHERE SIRKOD = ?"), {company()}).toDouble(),
        500);
    EXPECT_EQ(count("odemeplaniana"), 1);
}

TEST_F(PaymentPlanWindowsTest, choosingEvetInTheListWritesThePaidMarkAtOnce) {
    savedPlan(500);
    QWidget* list = open(kPlanListClass);
    auto* grid = widget<QTableView>(list, "DBGrid1");
    ASSERT_EQ(testing::shownRowCount(grid), 1);
    // Only the paid column takes typing.
    for (int column = 0; column < 8; ++column)
        EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, column)) & Qt::ItemIsEditable) << column;
    // Column 8 comes right after the eight read-only columns, 0 to 7, checked above.
    const QModelIndex paid = grid->model()->index(0, 8);
    grid->setCurrentIndex(paid);
    // The "secim" box is the cell's editor, so it can be found only after edit() has opened it.
    grid->edit(paid);
    auto* choice = grid->findChild<QComboBox*>(QStringLiteral("secim"));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->count(), 2);
    choice->setCurrentIndex(choice->findText(QStringLiteral("EVET")));
    // QComboBox does not emit activated when the index is set from code, only when a user chooses,
    // so the test emits it by hand.
    emit choice->activated(choice->currentIndex());
    // The mark is read back from BELGENO in the table with no save step in between.
    EXPECT_EQ(
        value(QStringLiteral("SELECT BELGENO FROM odemeplanidetay WHERE SIRKOD = ?"), {company()}).toString(),
        QStringLiteral("EVET"));
    EXPECT_EQ(testing::shownText(grid, 0, 8), QStringLiteral("EVET"));
}

TEST_F(PaymentPlanWindowsTest, theListSearchesByReceiptPlanAccountAndName) {
    savedPlan(500);
    // Receipt 70, plan 7 and account 31 are all different, so a search that looked in the wrong
    // column would show up in the counts. The row has no header in odemeplaniana and is listed all
    // the same.
    exec(QStringLiteral("INSERT INTO odemeplanidetay (SIRKOD, FISTUR, FISNO, MAKBUZNO, SIRA, FIRKOD, FIRADI) "
                        "VALUES (?, 24, 7, 70, 1, 31, 'PORTAKALCI')"),
         {company()});
    QWidget* list = open(kPlanListClass);
    auto* grid = widget<QTableView>(list, "DBGrid1");
    auto* kind = widget<QComboBox>(list, "kr");
    EXPECT_EQ(kind->currentText(), QStringLiteral("Cari Ünvanı"));
    EXPECT_EQ(testing::shownRowCount(grid), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);  // the last plan
    // Kind 0 searches the receipt number, 1 the plan number, 2 the account code and 3 the name.
    // For example, {0, "70"} finds the inserted line by MAKBUZNO, while {2, "99"} matches no
    // account and empties the list. Typing "limon" has to find "LİMON A.Ş.", so the match must
    // ignore case across the Turkish dotted capital İ.
    const struct {
        int kind;
        const char* typed;
        int rows;
    } cases[] = {{3, "limon", 1}, {3, "portakal", 1}, {0, "70", 1}, {1, "7", 1}, {2, "31", 1}, {2, "99", 0}};
    for (const auto& c : cases) {
        kind->setCurrentIndex(c.kind);
        replaceText(widget<QLineEdit>(list, "Edit1"), QString::fromUtf8(c.typed));
        // Lets the event loop run before the rows are counted.
        QTest::qWait(20);
        EXPECT_EQ(testing::shownRowCount(grid), c.rows) << c.kind << " " << c.typed;
    }
}

TEST_F(PaymentPlanWindowsTest, inceleOpensThePlanForReadingOnly) {
    savedPlan(500);
    QWidget* list = open(kPlanListClass);
    trigger(list, "Incele");
    QWidget* editor = run.context.forms().latest(QString::fromLatin1(kPlanEditorClass));
    ASSERT_NE(editor, nullptr);
    for (const char* name : {"Kaydet", "Sil", "SatirSil", "Yazdir", "Excel"})
        EXPECT_FALSE(widget<QPushButton>(editor, name)->isEnabled()) << name;
    // The menu entry for saving is an action apart from the button and has its own enabled state,
    // so it is checked separately.
    for (QAction* action : editor->actions()) {
        if (action->objectName() == QLatin1String("KaydetMenu")) {
            EXPECT_FALSE(action->isEnabled());
        }
    }
    EXPECT_TRUE(widget<QLineEdit>(editor, "MakbuzNo")->isReadOnly());
    auto* grid = widget<QTableWidget>(editor, "DBGrid1");
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    grid->setCurrentCell(0, Code);
    // In an editable plan the account cell offers the pick list; here the key must not produce any
    // pick request.
    pressKey(grid, Qt::Key_F11);  // no account picker while reading
    EXPECT_TRUE(run.pickers.requests().isEmpty());
    // A successful save closes the editor, so a window still visible after the click shows that
    // the disabled button did nothing.
    zitra::testing::click(editor, QStringLiteral("Kaydet"));
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(PaymentPlanWindowsTest, printingShowsThePlanThroughTheDeliveredTemplate) {
    QTemporaryDir home;
    // Set before the plan is printed, so that the template is looked up in the temporary folder.
    // restoreProgramHome() at the end puts the program's home back for the tests that follow.
    qputenv("ZITRA_HOME", home.path().toUtf8());
    QDir(home.path()).mkpath("WRAPOR");
    // Needs ZITRA_SOURCE_DIR in the environment to find the template; if the copy fails, the test
    // stops before printing.
    ASSERT_TRUE(
        QFile::copy(QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath("share/WRAPOR/alacakmakbuzu.prt"),
                    home.filePath("WRAPOR/alacakmakbuzu.prt")));
    // The amount has both thousands and a fraction, so the print must show both separators: 1250.5
    // becomes "1.250,50". savedPlan() types it through QString::number, which writes a decimal
    // point, so the cell has to accept the point as well.
    const double fisno = savedPlan(1250.5);
    session::UGAlacak_ request;
    request.OpenExisting = true;
    request.FISNO = fisno;
    QWidget* editor = open(kPlanEditorClass, std::any(request));
    zitra::testing::click(editor, QStringLiteral("Yazdir"));
    auto* preview = editor->findChild<report::ReportPreview*>();
    ASSERT_TRUE(preview);
    const QString pdf = home.filePath("plan.pdf");
    // Queued before the click, because the button asks for the file name while the click is being
    // handled.
    run.fileDialogs.queueSaveName(pdf);
    zitra::testing::click(preview, QStringLiteral("pdfButton"));
    preview->close();
    QProcess text;
    // Relies on the pdftotext program being installed; the final "-" sends the text to standard
    // output. If it cannot be started, waitForFinished() returns false and the test stops.
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    // The layout option pads columns with spaces. simplified() reduces each run of whitespace to
    // one space, so phrases of several words can be found.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const char* expected :
         {"ÖDEME VE TAHSİLAT PLANI", "Test Şirketi", "LİMON A.Ş.", "1.250,50", "01.04.2024"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << printed.toStdString();
    // No message box appeared at any point, from saving the plan to writing the PDF.
    EXPECT_TRUE(run.prompter.messages().isEmpty());
    zitra::testing::restoreProgramHome();
}

TEST_F(PaymentPlanWindowsTest, theListFilterNarrowsTheRowsAndThePaidMarkReachesTheRowShown) {
    savedPlan(500);
    exec(QStringLiteral("INSERT INTO odemeplanidetay (SIRKOD, FISTUR, FISNO, MAKBUZNO, SIRA, FIRKOD, FIRADI) "
                        "VALUES (?, 24, 7, 70, 1, 31, 'PORTAKALCI')"),
         {company()});
    QWidget* list = open(kPlanListClass);
    auto* grid = widget<QTableView>(list, "DBGrid1");
    ASSERT_EQ(testing::shownRowCount(grid), 2);
    replaceText(widget<QLineEdit>(list, "filtre"), QStringLiteral("portakal"));
    ASSERT_EQ(testing::shownRowCount(grid), 1);
    EXPECT_EQ(testing::shownText(grid, 0, 3), QStringLiteral("PORTAKALCI"));

    // The one row shown is the second listed: the mark goes to that line, not to the first one.
    const QModelIndex paid = grid->model()->index(0, 8);
    grid->setCurrentIndex(paid);
    grid->edit(paid);
    auto* choice = grid->findChild<QComboBox*>(QStringLiteral("secim"));
    ASSERT_NE(choice, nullptr);
    choice->setCurrentIndex(choice->findText(QStringLiteral("EVET")));
    emit choice->activated(choice->currentIndex());
    EXPECT_EQ(value(QStringLiteral("SELECT BELGENO FROM odemeplanidetay WHERE SIRKOD = ? AND FIRKOD = 31"),
                    {company()})
                  .toString(),
              QStringLiteral("EVET"));
    // The line of account 10 is row 0 of the unfiltered list, the one a mix-up of shown and listed
    // row numbers would have marked.
    EXPECT_NE(value(QStringLiteral("SELECT BELGENO FROM odemeplanidetay WHERE SIRKOD = ? AND FIRKOD = 10"),
                    {company()})
                  .toString(),
              QStringLiteral("EVET"));

    // "Değiştir" opens the plan of the row shown.
    trigger(list, "Degistir");
    // The message identifies the row that was used. The inserted line has no header, so opening
    // its plan reports a missing record, whereas the plan of account 10 has a header and would
    // have opened.
    ASSERT_FALSE(run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(run.prompter.messageTexts().last(), QStringLiteral("Fiş Kaydı Bulunamadı !"));

    // Clearing the filter brings back both lines.
    replaceText(widget<QLineEdit>(list, "filtre"), QString());
    EXPECT_EQ(testing::shownRowCount(grid), 2);
}

TEST_F(PaymentPlanWindowsTest, theEllipsisOfTheAccountCellOpensTheAccountPickList) {
    QWidget* editor = newPlan(open(kPlanListClass));
    auto* grid = widget<QTableWidget>(editor, "DBGrid1");
    grid->setCurrentCell(0, Code);
    grid->editItem(grid->item(0, Code));
    // The "hucre" editor exists only while the cell is being edited, and the pick button is a
    // child of it.
    auto* cell = grid->findChild<QLineEdit*>(QStringLiteral("hucre"));
    ASSERT_NE(cell, nullptr);
    auto* ellipsis = cell->findChild<QToolButton*>();
    ASSERT_NE(ellipsis, nullptr);
    // Queued before the click, which requests the pick. The map stands for the chosen row: FIRKOD
    // fills the code cell, and the name cell is expected to show the matching title.
    run.pickers.expectPick(
        QString::fromLatin1(shell::kAccountPickListClass),
        QVariantMap{{QStringLiteral("FIRKOD"), 10}, {QStringLiteral("FIRMAADI"), "LİMON A.Ş."}});
    zitra::testing::click(ellipsis);
    EXPECT_EQ(run.pickers.requests().size(), 1);
    QTest::qWait(10);
    EXPECT_EQ(testing::shownText(grid, 0, Code), QStringLiteral("10"));
    EXPECT_EQ(testing::shownText(grid, 0, Name), QStringLiteral("LİMON A.Ş."));
    // Other cells offer no pick button.
    grid->setCurrentCell(0, Text);
    grid->editItem(grid->item(0, Text));
    for (auto* other : grid->findChildren<QLineEdit*>()) {
        // An editor closed earlier can remain a hidden child of the grid until its deferred
        // deletion runs, so only the visible one is examined.
        if (other->isVisible()) {
            EXPECT_EQ(other->findChild<QToolButton*>(), nullptr);
        }
    }
}

TEST_F(PaymentPlanWindowsTest, reachingTheCurrencyPutsTodayIntoAnEmptyDate) {
    // The header is inserted without a date, which is how the editor comes to open with an empty
    // date box.
    exec(QStringLiteral("INSERT INTO odemeplaniana (SIRKOD, FISTUR, FISNO, MAKBUZNO, DOVIZTURU, DOVIZKUR) "
                        "VALUES (?, 24, 5, 50, 'USD', 1)"),
         {company()});
    session::UGAlacak_ request;
    request.OpenExisting = true;
    request.FISNO = 5;
    QWidget* editor = open(kPlanEditorClass, std::any(request));
    auto* date = widget<zitra::ui::DateBox>(editor, "Tarihi");
    EXPECT_TRUE(zitra::ui::isEmptyDateText(date->text())) << date->text().toStdString();
    EXPECT_FALSE(date->date().isValid());
    date->setFocus();
    pressKey(date, Qt::Key_Return);
    EXPECT_EQ(editor->focusWidget(), widget<QComboBox>(editor, "DovizTuru"));
    // The date filled in is compared with the test's own clock, not with the WorkDate set in
    // SetUp.
    EXPECT_EQ(date->date(), run.clock.today());
    // A date already there is kept.
    date->setDate(QDate(2024, 2, 29));
    date->setFocus();
    pressKey(date, Qt::Key_Return);
    EXPECT_EQ(date->date(), QDate(2024, 2, 29));
}

TEST_F(PaymentPlanWindowsTest, enterInTheCurrencyWithoutAPlanNumberGoesToThePlanNumber) {
    session::UGAlacak_ request;
    request.OpenExisting = true;
    // No plan has this number because the tables were emptied, so the editor opens, reports the
    // missing record and is left without a plan number.
    request.FISNO = 99;
    QWidget* editor = open(kPlanEditorClass, std::any(request));
    // value(0) yields an empty string when no message was recorded, so a missing message fails the
    // comparison instead of indexing past the end.
    EXPECT_EQ(run.prompter.messageTexts().value(0), QStringLiteral("Fiş Kaydı Bulunamadı !"));
    auto* currency = widget<QComboBox>(editor, "DovizTuru");
    currency->setFocus();
    pressKey(currency, Qt::Key_Return);
    // Enter goes to the plan number here, since without one there is no plan to add lines to.
    EXPECT_EQ(editor->focusWidget(), widget<QLineEdit>(editor, "IslemNo"));
}

// A plan open in two editors: the one that saves second loaded it before the other's save, and is refused;
// the first one's amount stays.
TEST_F(PaymentPlanWindowsTest, aPlanSavedInAnotherEditorSinceItWasLoadedIsNotWrittenOver) {
    const double fisno = savedPlan(500);
    session::UGAlacak_ request;
    request.OpenExisting = true;
    request.FISNO = fisno;
    // Both editors must load the plan before either saves; a second editor opened after the first
    // save would hold the current version and be allowed to write.
    QWidget* first = open(kPlanEditorClass, std::any(request));
    QWidget* second = open(kPlanEditorClass, std::any(request));
    zitra::testing::typeIntoCell(widget<QTableWidget>(first, "DBGrid1"), 0, Collect, "650");
    zitra::testing::click(first, QStringLiteral("Kaydet"));
    const QString stored = QStringLiteral("SELECT BORC FROM odemeplanidetay WHERE SIRKOD = ?");
    ASSERT_EQ(value(stored, {company()}).toDouble(), 650);
    // Forgets earlier messages, so value(0) below is the first one raised by the second save.
    run.prompter.clearRecorded();
    // The first window closed on saving, so the second is activated before keys are sent to its
    // cell.
    second->activateWindow();
    zitra::testing::typeIntoCell(widget<QTableWidget>(second, "DBGrid1"), 0, Collect, "700");
    zitra::testing::click(second, QStringLiteral("Kaydet"));
    EXPECT_EQ(run.prompter.messageTexts().value(0), db::staleWindowMessage());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(value(stored, {company()}).toDouble(), 650);
    EXPECT_EQ(count("odemeplanidetay"), 1);
}

// The connection goes as the first F2's commit is on its way: the editor says it does not know whether the
// plan was stored. Its next F2, or its close, looks first: a plan the commit stored is not stored again (told
// so, the editor closes as after a save), one the commit never reached is stored once. An amount changed
// after the first F2 is stored with the plan, once: the next F2 stores it, the close asks about it after
// telling.
TEST_F(PaymentPlanWindowsTest, aSaveWhoseCommitWentUnansweredIsLookedForBeforeThePlanIsStoredAgain) {
    // Each case starts over with empty tables, no recorded messages and a fresh relay, so one
    // case's outcome cannot colour the next.
    for (const zitra::testing::CutCommit& c : zitra::testing::cutCommitsWithChanges()) {
        SCOPED_TRACE(c.what);
        zitra::testing::clearTables({"odemeplaniana", "odemeplanidetay"});
        run.prompter.clearRecorded();
        // The editor's connection goes through the relay; the tables are read beside it.
        zitra::testing::DroppingRelay relay(zitra::testing::privateServer().port);
        const auto relayed = zitra::testing::connectThrough(relay);
        // Points the program at the relayed connection, while count() and value() keep using the
        // fixture's direct one and still work after the relay has cut the line.
        run.logInAdministrator(*relayed);
        // Held in a QPointer because a save or close during the case may destroy the editor; the
        // delete at the end is then harmless.
        QPointer<QWidget> editor = newPlan(open(kPlanListClass));
        ASSERT_TRUE(editor);
        auto* grid = widget<QTableWidget>(editor, "DBGrid1");
        zitra::testing::typeIntoCell(grid, 0, Code, "10");
        zitra::testing::typeIntoCell(grid, 0, Collect, "500");
        zitra::testing::typeIntoCell(grid, 0, Due, "01.04.2024");

        ASSERT_TRUE(zitra::testing::saveInDoubt(relay, run.prompter, editor, grid, c));
        // If the commit landed, the line is already stored although the editor never got the
        // answer; if not, the table is still empty.
        EXPECT_EQ(count("odemeplanidetay"), c.landed() ? 1 : 0);
        // An unchanged plan must end at 500 whether or not the first commit landed. A changed one
        // must end at 650, even when 500 was already stored.
        const double amount = c.changed ? 650 : 500;
        if (c.changed)
            zitra::testing::typeIntoCell(grid, 0, Collect, "650");
        // Only closing with a changed amount asks whether to save. In the other cases no question
        // is queued, and expectAllAnswered() below checks that a queued one was really asked.
        if (c.thenClose && c.changed)
            run.prompter.expectQuestion(QStringLiteral("KAYDETMEK"), session::Answer::Yes);
        zitra::testing::saveAgain(run.prompter, editor, grid, c);
        run.prompter.expectAllAnswered();
        // One header and one line in each case: a plan whose commit landed was not stored twice,
        // and one whose commit was lost was not left out.
        EXPECT_EQ(count("odemeplaniana"), 1);
        EXPECT_EQ(count("odemeplanidetay"), 1);
        EXPECT_EQ(value(QStringLiteral("SELECT BORC FROM odemeplanidetay WHERE SIRKOD = ?"), {company()})
                      .toDouble(),
                  amount);

        // The windows work on the relayed connection, so they go before the relay and that
        // connection are destroyed at the end of the loop body.
        delete editor.data();
        for (const QPointer<QWidget>& window : windows) delete window.data();
        windows.clear();
        // Moves the context back to the ordinary connection while the relayed one still exists, so
        // it is not left using a destroyed connection.
        run.logInAdministrator();
    }
}

// A due date typed without its dots is taken as that date; one that does not exist is refused with the
// column's message and never stored as no date.
TEST_F(PaymentPlanWindowsTest, aDueDateThatDoesNotExistIsRefusedAndOneWithoutDotsIsTaken) {
    QWidget* editor = newPlan(open(kPlanListClass));
    auto* grid = widget<QTableWidget>(editor, "DBGrid1");
    typeCell(grid, 0, Code, "10");
    typeCell(grid, 0, Collect, "500");
    // Eight digits are read as day, month and year, so this is 31.02.2024, a day that does not
    // exist. The message quotes the digits as they were typed.
    zitra::testing::typeIntoCell(grid, 0, Due, QStringLiteral("31022024"));
    // Lets pending events run, so the refusal has been raised before the messages are read.
    QApplication::processEvents();
    ASSERT_FALSE(run.prompter.messageTexts().isEmpty());
    EXPECT_TRUE(
        run.prompter.messageTexts().last().contains(QStringLiteral("\"31022024\" Geçerli Bir Tarih Değil")))
        << run.prompter.messageTexts().last().toStdString();
    EXPECT_EQ(testing::shownText(grid, 0, Due), QString());
    // Day 01, month 04, year 2024: the cell shows it with dots, and the save stores QDate(2024, 4,
    // 1).
    zitra::testing::typeIntoCell(grid, 0, Due, QStringLiteral("01042024"));
    QApplication::processEvents();
    EXPECT_EQ(testing::shownText(grid, 0, Due), QStringLiteral("01.04.2024"));
    zitra::testing::click(editor, QStringLiteral("Kaydet"));
    EXPECT_EQ(value(QStringLiteral("SELECT VADETARIHI FROM odemeplanidetay WHERE SIRKOD = ?"), {company()})
                  .toDate(),
              QDate(2024, 4, 1));
}

}  // namespace
}  // namespace zitra::accounts::test
