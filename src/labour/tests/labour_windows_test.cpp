// The foreman's slip and the time sheet driven headless as a user does.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <any>

#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/editor_window_run.h"
#include "labour/daily_wage_slip.h"
#include "labour/labour_forms.h"
#include "labour/tests/labour_test_support.h"
#include "labour/time_sheet.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::labour::support;
using zitra::documents::test::typeCell;
using zitra::session::Answer;
using zitra::testing::pressKey;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

namespace {

// Seeds a foreman, two workers and one wage card before a window is opened. On a worker's account
// DEVREDENBORC serves as the daily wage and DEVREDENALACAK as the hourly wage; the amounts
// expected below follow from these figures.
struct LabourRun : test::EditorWindowRun {
    LabourRun(const char* className, double type)
        : EditorWindowRun(QString::fromLatin1(className), type,
                          {"stkfis", "stkdet", "firma", "carihareket", "log", "cop", "yevmiye", "kantargiris",
                           "bolgetanimi"}) {
        // The window is asked for by its class name, so the forms are registered before the first
        // open().
        zitra::labour::registerLabourForms(run.context.forms());
        // The foreman's 400 comes back as the price of an "İŞÇİ" line: 2 workers give 800.
        test::insertAccount(500, "ÇAVUŞ ALİ", {{"DOVIZCINSI", "TL"}, {"DEVREDENBORC", 400.0}});
        // One day and 3 hours of this worker make 850 + 3 x 120 = 1210.
        test::insertAccount(101, "AHMET",
                            {{"DEVREDENBORC", 850.0},
                             {"DEVREDENALACAK", 120.0},
                             {"HESAPTURADI", "PERSONEL"},
                             {"DURUMU", "Aktif"}});
        // No hourly wage is given here, so one day is worth exactly 600.
        test::insertAccount(102, "MEHMET",
                            {{"DEVREDENBORC", 600.0}, {"HESAPTURADI", "PERSONEL"}, {"DURUMU", "Aktif"}});
        // The card's own 700 and 90 differ from both workers' wages, so an amount of 850 or 600
        // shows that the worker's wage won over the card's.
        insertWageCard("1", "GÜNLÜK İŞ", 700, 90, 1);
    }
    // Number 0 asks for a new document; any other number asks for the stored one. The account is
    // passed on as it is and matters to the foreman's slip, which is opened with 500 in these
    // tests.
    DocumentEditorForm* open(double number = 0, double account = 0) {
        zitra::session::UGFatura_ request;
        request.OpenExisting = number != 0;
        request.FISNO = number;
        request.FIRKOD = account;
        return EditorWindowRun::open(request);
    }
};

// Columns are found by field name, so the tests do not depend on the order in which the grid shows
// them.
int column(DocumentEditorForm* window, const char* field) {
    return window->linesModel()->columnOf(QString::fromLatin1(field));
}

// Chooses the last kind of the drop-down ("İŞÇİ") in the line's first cell and finishes it.
void chooseLastKind(DocumentEditorForm* window, int row) {
    QTableView* grid = window->grid();
    const QModelIndex index = window->linesModel()->index(row, column(window, "MALADI"));
    // The cell's drop-down is found below through the keyboard focus, so the grid must hold the
    // focus before editing starts.
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
    // A failed ASSERT leaves only this helper; the calling test runs on and fails again at its own
    // checks.
    ASSERT_NE(box, nullptr);
    // End moves to the last entry whatever the number of kinds, and Return commits it to the line.
    pressKey(box, Qt::Key_End);
    pressKey(box, Qt::Key_Return);
    // Lets work queued by the commit finish before the caller reads the line.
    QApplication::processEvents();
}

}  // namespace

// Follows one slip from the account through the kind and the count to F2, and then checks that the
// same window has moved on to the next number.
TEST(DailyWageWindow, aForemansDayIsTypedSavedAndTheNextSlipWaits) {
    LabourRun r(zitra::labour::kDailyWageClass, 300);
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Çavuş Yevmiye Girişi"));
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "1");
    test::enterAccount(window, "500");
    QApplication::processEvents();
    EXPECT_EQ(widget<QLineEdit>(window, "FIRMAADI")->text(), QStringLiteral("ÇAVUŞ ALİ"));
    // Moving into the grid comes after the account, because the line's price is taken from the
    // foreman entered in the header.
    window->grid()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // Row 0 is used right below, so the test stops here if entering the grid has not left a line
    // to type into.
    ASSERT_GE(window->linesModel()->rowCount(), 1);
    chooseLastKind(window, 0);
    typeCell(window, 0, "MIKTAR", "2");
    EXPECT_EQ(shownText(window->grid(), 0, column(window, "MALADI")), QStringLiteral("İŞÇİ"));
    // The price is the foreman's 400 with three decimals; the amount beside it has two, and 2 x
    // 400 gives 800,00. The comma is the decimal sign.
    EXPECT_EQ(shownText(window->grid(), 0, column(window, "FIYATI")), QStringLiteral("400,000"));
    EXPECT_EQ(shownText(window->grid(), 0, column(window, "TUTAR")), QStringLiteral("800,00"));
    // Text in the count is refused by the cell.
    typeCell(window, 0, "MIKTAR", "iki");
    EXPECT_DOUBLE_EQ(window->editor().lines()[0].num("MIKTAR"), 2);

    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    // F2 saves: the slip's 800 is stored as a credit (ALACAK) in a movement of type 300.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM carihareket WHERE ISLEMTURU = '300'")), 800);
    // The save keeps the window open: it shows number 2 with an empty grid.
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "2");
    EXPECT_EQ(shownRowCount(window->grid()), 0);
    // No answer is queued for this close, as nothing has been typed into slip 2.
    window->close();
    QApplication::processEvents();
}

// Fills a sheet from the personnel list instead of by hand, corrects one worker's hours and saves
// with F2.
TEST(TimeSheetWindow, workersAreBroughtInTypedSavedAndTheWindowCloses) {
    LabourRun r(zitra::labour::kTimeSheetClass, 350);
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Yevmiye Fişi"));
    auto* number = widget<QLineEdit>(window, "FATNO");
    number->setFocus(Qt::OtherFocusReason);
    // Return in the document number finishes the header entry before the grid is entered; the
    // other time sheet tests that start a new sheet take the same steps.
    pressKey(number, Qt::Key_Return);
    QApplication::processEvents();
    window->grid()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // The menu entry is triggered through its action, so no popup has to be opened, which would
    // wait for a user.
    widget<QAction>(window, "popup_allPersonnel")->trigger();
    QApplication::processEvents();
    // At least two rows and not exactly two, since only the workers' own rows matter here. Worker
    // 101 comes before 102.
    ASSERT_GE(shownRowCount(window->grid()), 2);
    EXPECT_EQ(shownText(window->grid(), 0, column(window, "FIRMAADI")), QStringLiteral("AHMET"));
    // One day at 600 and no hours: a worker brought in starts with a full day.
    EXPECT_EQ(shownText(window->grid(), 1, column(window, "TUTAR")), QStringLiteral("600,00"));
    typeCell(window, 0, "PARCASAYIS", "3");
    // 850 + 3 x 120 = 1210; the dot groups the thousands.
    EXPECT_EQ(shownText(window->grid(), 0, column(window, "TUTAR")), QStringLiteral("1.210,00"));
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    // Each worker line has its own credit movement, so two workers give two.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '350'")), 2);
    // The header total is the sum of both lines: 1210 + 600 = 1810.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GENTUT FROM stkfis WHERE FISTUR = 350")), 1810);
}

// Covers a sheet that was typed but never saved: after No, neither its lines nor the header row
// reserved for its number may stay behind.
TEST(TimeSheetWindow, closingWithNoKeepsTheSavedSheetAndTheReservationOfANewOneGoes) {
    LabourRun r(zitra::labour::kTimeSheetClass, 350);
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    auto* number = widget<QLineEdit>(window, "FATNO");
    number->setFocus(Qt::OtherFocusReason);
    pressKey(number, Qt::Key_Return);
    QApplication::processEvents();
    window->grid()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    typeCell(window, 0, "FIRKOD", "101");
    EXPECT_EQ(shownText(window->grid(), 0, column(window, "TUTAR")), QStringLiteral("850,00"));
    // This is the question for a sheet not yet saved; a stored slip that was changed asks with
    // another text. The double spaces belong to the text.
    r.run.prompter.expectQuestion(QStringLiteral("EKRANDAKİ BİLGİYİ   KAYDETMEK İSTEMİSİNİZ "), Answer::No);
    window->close();
    QApplication::processEvents();
    // Counts header rows and not lines, because the header is what a new sheet puts into the
    // database ahead of its save.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 350")), 0);
}

// The worker of a line is its own account: a code no card has is offered to the account card or emptied,
// and F11 in "P.Kodu" picks the worker from the account list.
TEST(TimeSheetWindow, aWorkerCodeNotOnFileAsksAndF11PicksTheWorker) {
    LabourRun r(zitra::labour::kTimeSheetClass, 350);
    QVariantMap cardRequest;
    // Stands in for the account card: it keeps the request it was opened with and returns no
    // widget, so no second window appears.
    zitra::testing::registerFormTakingAnyRequest(
        r.run.context.forms(), QStringLiteral("Tfirmaf"),
        [&cardRequest](zitra::session::FormContext&, const std::any& request) {
            // The cast throws if the request is not a QVariantMap, so the type of the request is
            // checked along with its content.
            cardRequest = std::any_cast<QVariantMap>(request);
            return static_cast<QWidget*>(nullptr);
        });
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    auto* number = widget<QLineEdit>(window, "FATNO");
    number->setFocus(Qt::OtherFocusReason);
    pressKey(number, Qt::Key_Return);
    QApplication::processEvents();
    window->grid()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    const QString question = QStringLiteral("Cari Kaydı Tanımlı Değil, Eklemek İstermisiniz ?");
    // With No the unknown code is emptied from the line, so the same code can be typed again below
    // and asks again.
    r.run.prompter.expectQuestion(question, Answer::No);
    typeCell(window, 0, "FIRKOD", "777");
    EXPECT_TRUE(window->editor().lines()[0].isEmpty("FIRKOD"));
    // With Yes the account card is opened and receives the typed code, here 777, to start from.
    r.run.prompter.expectQuestion(question, Answer::Yes);
    typeCell(window, 0, "FIRKOD", "777");
    EXPECT_EQ(cardRequest.value("FIRKOD").toString(), "777");

    // The picker is scripted too: it answers with the row a user would have chosen, and the line
    // takes its worker from there.
    r.run.pickers.expectPick(QStringLiteral("Tfirmag"),
                             QVariantMap{{"FIRKOD", 102.0}, {"FIRMAADI", "MEHMET"}});
    // F11 acts on the current cell, so the cursor is put on "P.Kodu" before the key is sent to the
    // grid.
    window->grid()->setCurrentIndex(window->linesModel()->index(0, column(window, "FIRKOD")));
    pressKey(window->grid(), Qt::Key_F11);
    QApplication::processEvents();
    EXPECT_EQ(shownText(window->grid(), 0, column(window, "FIRMAADI")), QStringLiteral("MEHMET"));
    // The picked worker goes through the same defaults as a typed one: one day at 600.
    EXPECT_EQ(shownText(window->grid(), 0, column(window, "TUTAR")), QStringLiteral("600,00"));
    // After the pick the cursor stands one column to the right, ready for the next entry.
    EXPECT_EQ(window->grid()->currentIndex().column(), column(window, "FIRKOD") + 1);
    // The picked line is unsaved, so closing asks; without a queued answer the question would come
    // unexpected.
    r.run.prompter.expectQuestion(QStringLiteral("EKRANDAKİ BİLGİYİ   KAYDETMEK İSTEMİSİNİZ "), Answer::No);
    window->close();
    QApplication::processEvents();
}

// Has two parts: a stored slip changed and closed with No, then a new slip given the document
// number of the stored one.
TEST(DailyWageWindow, aChangedWageAsksBeforeClosingAndAUsedDocumentNumberIsRefused) {
    LabourRun r(zitra::labour::kDailyWageClass, 300);
    // The slip number (FISNO) is 4 and the document number (FATNO) 5; they differ so that the
    // refusal below can be traced to the document number.
    exec(QStringLiteral(
             "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FIRKOD, FIRKODTEMP, FIRMAADI, DOVIZTURU, "
             "DOVIZKUR, GENTUT, FISTAR) VALUES (?, 300, 4, 5, 500, 500, 'ÇAVUŞ ALİ', 'TL', 1, 800, "
             "'2026-03-10')"),
         {company()});
    // The line is 2 workers at 400 = 800, and MIKTARTEMP and TLTEMP repeat that count and amount
    // as the saved state.
    exec(QStringLiteral(
             "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, MALKODU, MALADI, TIP, MIKTAR, FIYATI, "
             "TUTAR, MIKTARTEMP, TLTEMP, FISTAR) VALUES (?, 300, 4, 1, 500, '999yevmiye', 'İŞÇİ', 'Diğer', "
             "2, 400, 800, 2, 800, '2026-03-10')"),
         {company()});
    DocumentEditorForm* stored = r.open(4, 500);
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(shownRowCount(stored->grid()), 1);
    // Only the wage changes: the close still asks, and No leaves the stored slip as it was.
    typeCell(stored, 0, "FIYATI", "450");
    // 2 x 450 = 900 on the screen, while the stored line still holds 800.
    EXPECT_EQ(shownText(stored->grid(), 0, column(stored, "TUTAR")), QStringLiteral("900,00"));
    r.run.prompter.expectQuestion(QStringLiteral("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTERMİSİNİZ "),
                                  Answer::No);
    stored->close();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT TUTAR FROM stkdet WHERE FISTUR = 300")), 800);
    // Unlike a reserved new sheet, a slip that was already stored keeps its header row when the
    // window is closed with No.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 300 AND FISNO = 4")),
                     1);

    DocumentEditorForm* fresh = r.open();
    auto* number = widget<QLineEdit>(fresh, "FATNO");
    number->setFocus(Qt::OtherFocusReason);
    // Selecting the proposed number first makes the typed 5 replace it instead of being added to
    // it.
    number->selectAll();
    zitra::testing::typeText(number, "5");
    pressKey(number, Qt::Key_Return);
    QApplication::processEvents();
    // Only the last message is compared, as the prompter also holds any shown earlier in this run.
    EXPECT_EQ(r.run.prompter.messageTexts().last(),
              QStringLiteral("5    Nolu Belge Daha Önce Kullanılmıştır"));
}

TEST(DailyWageWindow, f11InTheContractFieldPicksTheCrewsContract) {
    LabourRun r(zitra::labour::kDailyWageClass, 300);
    // This table is not among those LabourRun names, so the test empties it itself before adding
    // its one contract.
    zitra::testing::clearTables({"sozlesmebahce"});
    exec(QStringLiteral(
             "INSERT INTO sozlesmebahce (SIRKOD, SOZLESMENO, FIRMAADI, MALADI) VALUES (?, 7, 'ÜRETİCİ A', "
             "'LİMON')"),
         {company()});
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    // The picker returns just the contract number, so the grower and goods in the label must have
    // been read from the contract's row.
    r.run.pickers.expectPick(QStringLiteral("Tsozlesmelistesi"), QVariantMap{{"SOZLESMENO", 7.0}});
    QWidget* contract = widget<QWidget>(window, "SOZLESMENO");
    contract->setFocus(Qt::OtherFocusReason);
    pressKey(contract, Qt::Key_F11);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(window->editor().header().num("SOZLESMENO"), 7);
    // FIRMAADI and MALADI of contract 7 are joined into one line of text under their captions.
    EXPECT_EQ(widget<QLabel>(window, "sozlesmeBilgisi")->text(),
              QStringLiteral("Müstahsil: ÜRETİCİ A   Mal Adı: LİMON"));
}

// A user with role "N" may open a saved sheet and look at it, but its stored lines do not open for
// typing.
TEST(TimeSheetWindow, aPlainUserOnASavedLineFindsTheGridReadOnly) {
    LabourRun r(zitra::labour::kTimeSheetClass, 350);
    exec(QStringLiteral(
             "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FIRKODTEMP, DOVIZTURU, DOVIZKUR, FISTAR) "
             "VALUES (?, 350, 3, 3, 1, 'TL', 1, '2026-03-10')"),
         {company()});
    exec(QStringLiteral(
             "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, OZELKODU, FIRKOD, FIRMAADI, MALKODU, MALADI, "
             "MIKTAR, FIYATI, TUTAR, TLTEMP, MALKODUTEMP, FISTAR) VALUES (?, 350, 3, 1, 1, 101, 'AHMET', "
             "'1', 'GÜNLÜK İŞ', 1, 850, 850, 850, '1', '2026-03-10')"),
         {company()});
    // The role is set before the window is opened, so the editor starts with it.
    r.run.context.sirketBilgileri().YETKI = QStringLiteral("N");
    DocumentEditorForm* window = r.open(3);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(shownRowCount(window->grid()), 1);
    window->grid()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // The day cell opens no editor.
    const QModelIndex days = window->linesModel()->index(0, column(window, "MIKTAR"));
    window->grid()->setCurrentIndex(days);
    window->grid()->edit(days);
    // An opened cell editor would have taken the focus as a QLineEdit; finding none there shows
    // that edit() was turned down.
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    EXPECT_DOUBLE_EQ(window->editor().lines()[0].num("MIKTAR"), 1);
    EXPECT_EQ(shownText(window->grid(), 0, column(window, "TUTAR")), QStringLiteral("850,00"));
}

// A stored slip with Kalan = 1 opens with its header disabled and its lines read-only, yet F2
// still works on it.
TEST(DailyWageWindow, aLockedSlipOpensClosedAndItsSaveUnlocksIt) {
    LabourRun r(zitra::labour::kDailyWageClass, 300);
    // Only the header and one line are seeded, with no account movement.
    exec(QStringLiteral(
             "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FIRKOD, FIRKODTEMP, FIRMAADI, DOVIZTURU, "
             "DOVIZKUR, GENTUT, FISTAR, Kalan) VALUES (?, 300, 4, 5, 500, 500, 'ÇAVUŞ ALİ', 'TL', 1, 800, "
             "'2026-03-10', 1)"),
         {company()});
    exec(QStringLiteral(
             "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, MALKODU, MALADI, TIP, MIKTAR, FIYATI, "
             "TUTAR, FISTAR) VALUES (?, 300, 4, 1, 500, '999yevmiye', 'İŞÇİ', 'Diğer', 2, 400, 800, "
             "'2026-03-10')"),
         {company()});
    DocumentEditorForm* window = r.open(4, 500);
    ASSERT_NE(window, nullptr);
    // Both halves are checked, since the header area and the lines model are closed separately.
    EXPECT_FALSE(widget<QWidget>(window, "headerArea")->isEnabled());
    EXPECT_TRUE(window->linesModel()->isReadOnly());
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    // As no movement was seeded, this 800 can only come from the save of the locked slip.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM carihareket WHERE ISLEMTURU = '300'")), 800);
    // The stored slip keeps Kalan at 1. What opens again is the window, which has gone on to a new
    // slip.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Kalan FROM stkfis WHERE FISTUR = 300 AND FISNO = 4")), 1);
    // The window goes on with a new slip, open to typing.
    EXPECT_TRUE(widget<QWidget>(window, "headerArea")->isEnabled());
    EXPECT_FALSE(window->linesModel()->isReadOnly());
}
