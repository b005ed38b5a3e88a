// The till's window, its sales list and its warning box, driven as a cashier does.
#include <gtest/gtest.h>

#include <optional>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "documents/family/document_editor_form.h"
#include "documents/family/invoice_print.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/retail-slip/item_warning.h"
#include "documents/retail-slip/retail_sales_list.h"
#include "documents/retail-slip/retail_slip.h"
#include "documents/retail-slip/retail_slip_form.h"
#include "session/guarded_application.h"
#include "testing/cut_commit.h"
#include "testing/dropping_relay.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::pressKey;
using zitra::testing::shownText;
using zitra::testing::testDatabase;
using zitra::testing::typeText;
using zitra::testing::widget;

namespace {

// Runs the till window against the test database by sending keys, clicks and cell edits to its
// widgets, then checks both the screen and the stored rows. A TillRun clears the tables, registers
// the forms, fixes the clock and stores one card and the walk-in account; the helpers build on one
// another up to sellOne, which makes a whole sale. Dialogs, questions and pickers get their
// answers in advance, so an expectation has to be registered before the key or click that raises
// it. Sounds are recorded instead of played.
class RecordingSounds : public zitra::session::SoundPlayer {
  public:
    void play(const QString& name) override { played << name; }
    void stop() override { ++stops; }
    QStringList played;
    int stops = 0;
};

// The fixture of every test here. Building one empties the listed tables and stores the same few
// rows again, so a test that loops over cases makes a new TillRun in each round and starts from
// slip number 1.
class TillRun : public EditorWindowRun {
  public:
    TillRun()
        : EditorWindowRun(QString::fromLatin1(kRetailSlipClass), kRetailSlipType,
                          {"stkfis", "stkdet", "stok", "firma", "carihareket", "satici", "ambar", "odmtur",
                           "banka", "kampanya", "deprtman", "silinenurunler", "cop", "parametreler", "log"}) {
        registerRetailSlipForms(run.context.forms());
        run.context.setSoundPlayer(&sounds);
        // The clock is fixed because the sales list shows the slips of a day: the rows its test
        // inserts carry this same date.
        run.clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(10, 30)));
        // A new slip shows the first kind, PESIN. "KREDI KARTI" is left out of the table, which
        // the test of a sale paid by cash and card relies on.
        testDatabase().exec(
            QStringLiteral("INSERT INTO odmtur (FISKODU, ADI) VALUES (1, 'PESIN'), (2, 'VERESIYE'), "
                           "(3, 'KREDİ')"));
        testDatabase().exec(
            QStringLiteral("INSERT INTO deprtman (SIRKOD, KODU, ADI, KDV) VALUES (?, 2, 'TEMİZLİK', "
                           "'18')"),
            {company()});
        // One piece costs 118, the figure behind the totals and the change expected below. The
        // card has no barcode, and its department is the row stored just above.
        insertCard("MN", "DETERJAN", {{"BIRIM", "ADET"}, {"SFIYAT1TEMP", 118.0}, {"Departmankodu", "2"}});
        insertAccount(kCashCustomer, "PERAKENDE MÜŞTERİ", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
    }

    RecordingSounds sounds;
};

// The cashier is in the grid (where a new slip puts him) and scans into the line.
void scanInto(DocumentEditorForm* window, int row, const char* code) {
    // The events are run before typing so that the change of focus, and whatever leaving the
    // previous field sets off, is over when the code goes into the cell.
    window->grid()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    typeCell(window, row, "MALKODU", QString::fromLatin1(code));
}

// The field's text replaced by `text` and Enter pressed, as the cashier types it.
void enterInto(DocumentEditorForm* window, const char* field, const char* text) {
    auto* edit = widget<QLineEdit>(window, field);
    edit->setFocus();
    edit->selectAll();
    typeText(edit, text);
    pressKey(edit, Qt::Key_Return);
    // What Enter has queued is handled here, so a caller can check the window as soon as the
    // helper returns.
    QApplication::processEvents();
}

void typeTendered(DocumentEditorForm* window, const char* amount) {
    enterInto(window, "Alinan", amount);
}

// One "MN" scanned, the amount tendered and F2: the slip is saved and the next one comes.
void sellOne(DocumentEditorForm* window, const char* tendered) {
    // The scan goes into the first line, so the window has to be on an empty slip. F2 brings such
    // a slip, which is why the helper can be called in a loop. The tendered amount may not be left
    // out: a cash sale without it is refused.
    scanInto(window, 0, "MN");
    typeTendered(window, tendered);
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
}

// Counts saved slips only. An open window already has a row in stkfis that holds its numbers, and
// the condition on FIRKODTEMP leaves that row out: after a refused save this gives 0 although the
// reservation is there.
int storedSlips() {
    return testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FIRKODTEMP >= 1")).toInt();
}

}  // namespace

TEST(RetailSlipWindow, aNewSlipOpensForTheWalkInCustomerWithItsNumbersHeld) {
    TillRun r;
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("PERAKENDE SATIŞ  FİŞİ"));
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "1");
    EXPECT_EQ(widget<QLineEdit>(window, "FATNO")->text(), "1");
    EXPECT_EQ(widget<QLineEdit>(window, "FIRKOD")->text(), "1");
    EXPECT_EQ(widget<QLineEdit>(window, "FIRMAADI")->text(), QString::fromUtf8("PERAKENDE MÜŞTERİ"));
    EXPECT_EQ(widget<QComboBox>(window, "TIP")->currentText(), "PESIN");
    // Nothing has been saved yet. The one row is the reservation that keeps the slip's numbers
    // from being given out again.
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis")).toInt(), 1);
    EXPECT_EQ(widget<QPushButton>(window, "cancelDocument")->text(), QString::fromUtf8("Fatura İptali"));
    // "işlem Tipi" starts on "Fiş"; "Fatura" prints the slip from the invoice template.
    auto* receipt = widget<QRadioButton>(window, "scFis");
    auto* invoice = widget<QRadioButton>(window, "scFatura");
    // isVisibleTo asks whether the button would show whenever the window does, so the answer does
    // not depend on the window being on screen.
    EXPECT_TRUE(receipt->isVisibleTo(window));
    EXPECT_TRUE(receipt->isChecked());
    QTest::mouseClick(invoice, Qt::LeftButton);
    EXPECT_TRUE(invoice->isChecked());
    // The template is asked of the editor, not of the form, so this also proves that the click
    // reached the editor.
    EXPECT_EQ(documentTemplateFile(window->editor(), InvoiceOutput::Graphic),
              QStringLiteral("WINRAPOR\\SatisFaturasi.prt"));
}

TEST(RetailSlipWindow, aScanShowsTheTotalTheTenderedAmountTheChangeAndF2StartsTheNextSlip) {
    TillRun r;
    DocumentEditorForm* window = r.open();
    scanInto(window, 0, "MN");
    EXPECT_EQ(r.run.prompter.messageTexts(), QStringList());
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("MALADI")), "DETERJAN");
    // A card without a barcode shows none, not its stored 0.
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("BARKODU")), "");
    EXPECT_EQ(footer(window, "Moneyedit5"), "118,00");
    // No quantity was typed: a scanned code counts as one piece.
    EXPECT_EQ(footer(window, "miktartoplami"), "1");
    typeTendered(window, "200");
    // 200 tendered less the total of 118.
    EXPECT_EQ(footer(window, "Kalan"), "82");

    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(storedSlips(), 1);
    // By now the window has reserved the next slip, so the condition is needed to make the first
    // row the one just sold.
    const auto stored = testDatabase().rows(
        QStringLiteral("SELECT GENTUT, Alinan, Kalan, FATNO FROM stkfis WHERE FIRKODTEMP >= 1"));
    EXPECT_DOUBLE_EQ(stored[0].value("GENTUT").toDouble(), 118);
    EXPECT_DOUBLE_EQ(stored[0].value("Alinan").toDouble(), 200);
    EXPECT_DOUBLE_EQ(stored[0].value("Kalan").toDouble(), 82);
    // The window goes on with the next slip for the walk-in customer, nothing of the last one on it.
    EXPECT_EQ(widget<QLineEdit>(window, "FATNO")->text(), "2");
    EXPECT_EQ(widget<QLineEdit>(window, "FIRKOD")->text(), "1");
    EXPECT_EQ(footer(window, "Moneyedit5"), "0,00");
    EXPECT_EQ(widget<QLineEdit>(window, "Alinan")->text(), "");
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("MALKODU")), "");
    // The single row is the empty line waiting for the next scan.
    EXPECT_EQ(window->grid()->model()->rowCount(), 1);
}

TEST(RetailSlipWindow, aFreshSlipWithTheWalkInCustomerClosesWithoutAQuestionAndOneWithALineAsks) {
    for (const bool withLine : {false, true}) {
        SCOPED_TRACE(withLine ? "a line" : "fresh");
        TillRun r;
        DocumentEditorForm* window = r.open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(widget<QLineEdit>(window, "FIRKOD")->text(), "1");
        if (withLine) {
            scanInto(window, 0, "MN");
            // Registered only for the slip with a line, and answered No so that nothing is saved.
            // The count of questions below shows that the fresh slip asked none, though its
            // customer was already filled in.
            r.run.prompter.expectQuestion("KAYDETMEK", Answer::No);
        }
        window->close();
        QApplication::processEvents();
        EXPECT_EQ(r.run.prompter.questions().size(), withLine ? 1 : 0);
        // Closing takes the reservation away in both cases, so no number stays held by a slip that
        // was never saved.
        EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis")).toInt(), 0);
    }
}

TEST(RetailSlipWindow, aFoundCodeEndsItsLineSoTheScannersNextCodeGoesOnTheNext) {
    TillRun r;
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    const int code = window->linesModel()->columnOf("MALKODU");
    scanInto(window, 0, "MN");
    EXPECT_EQ(window->grid()->currentIndex(), window->linesModel()->index(1, code));
    // The scanner types straight into the grid and ends with Enter.
    for (const char* key : {"M", "N"}) typeText(QApplication::focusWidget(), key);
    // The focused widget is asked for again before each key, because "M" goes to the grid and
    // opens a cell editor that takes the focus, and "N" has to land in that editor. If none had
    // opened, Return would go to the wrong widget.
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    pressKey(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    // Two lines with a found code and the empty one after them.
    ASSERT_EQ(window->linesModel()->rowCount(), 3);
    for (const int row : {0, 1}) EXPECT_EQ(shownText(window->grid(), row, code), "MN") << row;
    EXPECT_EQ(shownText(window->grid(), 2, code), "");
    EXPECT_EQ(window->grid()->currentIndex(), window->linesModel()->index(2, code));
    // A code found on the first of three lines goes to the second's code.
    scanInto(window, 0, "MN");
    EXPECT_EQ(window->grid()->currentIndex(), window->linesModel()->index(1, code));
    // A code not found stays as it was.
    r.run.dialogs.expectReject(QStringLiteral("ItemWarningBox"));
    scanInto(window, 2, "YOK");
    EXPECT_EQ(window->grid()->currentIndex(), window->linesModel()->index(2, code));
}

TEST(RetailSlipWindow, aCashSaleWithoutTheTenderedAmountIsRefusedAndKeepsTheLines) {
    TillRun r;
    DocumentEditorForm* window = r.open();
    scanInto(window, 0, "MN");
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QString::fromUtf8("LÜTFEN ALINAN PARAYI  GİRİNİZ"));
    EXPECT_EQ(storedSlips(), 0);
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("MALKODU")), "MN");
    // Letters never reach the tendered amount; a decimal comma does.
    typeTendered(window, "abc");
    // The field was emptied by the selection being typed over, and none of the letters was
    // accepted in its place.
    EXPECT_EQ(widget<QLineEdit>(window, "Alinan")->text(), "");
    typeTendered(window, "150,5");
    EXPECT_DOUBLE_EQ(window->editor().header().num("Alinan"), 150.5);
    // 150,5 less the total of 118 leaves 32,5.
    EXPECT_EQ(footer(window, "Kalan"), "32,5");
}

TEST(RetailSlipWindow, aCodeOnNoCardRaisesTheWarningAndTheLineKeepsItsCode) {
    TillRun r;
    DocumentEditorForm* window = r.open();
    bool shown = false;
    // The handler runs while the box is open. The flag it sets is the proof that the box came up
    // with its edit field, as the scan itself returns nothing to check.
    r.run.dialogs.expect(QStringLiteral("ItemWarningBox"), [&](QDialog& box) {
        shown = box.findChild<QLineEdit*>(QStringLiteral("Edit1")) != nullptr;
        return int(QDialog::Rejected);
    });
    scanInto(window, 0, "YOK123");
    EXPECT_TRUE(shown);
    // The line held no code before the scan, so keeping its code means that it is empty again.
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("MALKODU")), "");
    EXPECT_EQ(footer(window, "Moneyedit5"), "0,00");

    // Over a line that holds an item the item's code comes back, and the line stays as it was.
    // The window is active again once the box has gone, as a window manager makes it.
    window->activateWindow();
    QApplication::processEvents();
    scanInto(window, 0, "MN");
    // The total is taken before the bad scan and compared after it. The check that it is not 0,00
    // matters: otherwise a line that never got its item would pass as unchanged.
    const QString total = footer(window, "Moneyedit5");
    ASSERT_NE(total, "0,00");
    r.run.dialogs.expectReject(QStringLiteral("ItemWarningBox"));
    scanInto(window, 0, "YOK123");
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("MALKODU")), "MN");
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("MALADI")), "DETERJAN");
    EXPECT_EQ(footer(window, "Moneyedit5"), total);
}

// A scan sent into a link gone silent (a cable pulled, a switch hung) holds the till no longer than its
// connection waits, and the cashier is told the connection went; the next scan finds its card on a new
// connection.
TEST(RetailSlipWindow, aScanIntoALinkGoneSilentEndsWithinTheWaitAndTheNextScanFindsItsCard) {
    zitra::testing::DroppingRelay relay(zitra::testing::privateServer().port);
    const auto relayed = zitra::testing::connectThrough(relay, zitra::testing::kSilentLinkWaitSeconds);
    TillRun r;
    // The fixture's rows were stored over the direct connection. From here on the program works on
    // the relayed one, so only its own statements meet the silent link.
    r.run.logInAdministrator(*relayed);
    // The program's guard tells what a handler let through, as the programs' own run has it.
    zitra::session::Prompter* before = zitra::session::GuardedApplication::reportThrough(&r.run.prompter);
    // The window has to be open before the link goes dark, as opening it already reserves a row in
    // the database.
    DocumentEditorForm* window = r.open();
    relay.goDark(zitra::testing::DroppingRelay::Dark::StaysSilent);
    QElapsedTimer took;
    took.start();
    scanInto(window, 0, "MN");
    // elapsed() counts milliseconds, hence the factor of 1000. The two extra seconds leave room
    // for the work around the wait, so that a slow machine does not fail the test.
    EXPECT_LT(took.elapsed(), 1000 * (zitra::testing::kSilentLinkWaitSeconds + 2));
    const QStringList told = r.run.prompter.messageTexts();
    // One scan may raise one message. A second would mean that the lost connection was reported
    // twice for the same code.
    ASSERT_EQ(told.size(), 1) << told.join(u'|').toStdString();
    EXPECT_TRUE(told.front().startsWith(QString::fromUtf8("Veritabanı sunucusuyla bağlantı koptu")))
        << told.front().toStdString();
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("MALADI")), "");

    // The code that was not looked up stays in its line; scanned again, it is found.
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("MALKODU")), "MN");
    window->activateWindow();
    QApplication::processEvents();
    scanInto(window, 0, "MN");
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("MALADI")), "DETERJAN");
    // Still the one message from the first scan: the second found its card without another
    // complaint, after a single reconnection.
    EXPECT_EQ(r.run.prompter.messageTexts().size(), 1);
    EXPECT_EQ(relayed->reconnections(), 1);
    // reportThrough handed back the prompter that was set before. It is put back because the one
    // in use belongs to the TillRun, which ends with this test.
    zitra::session::GuardedApplication::reportThrough(before);
}

TEST(ItemWarning, theSoundStopsAfterASecondAndAScannedCodeStaysInTheBox) {
    TillRun r;
    ItemWarningBox box(r.run.context);
    box.show();
    QApplication::processEvents();
    EXPECT_EQ(r.sounds.played, QStringList{"uyari.wav"});
    auto* timer = box.findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 1000);
    // The sound has started and the second is not over, so nothing may have stopped it yet.
    EXPECT_EQ(r.sounds.stops, 0);
    auto* edit = widget<QLineEdit>(&box, "Edit1");
    typeText(edit, "8690000000017");
    pressKey(edit, Qt::Key_Return);
    // A scanner ends its code with Enter, so Enter must neither close the box nor clear the field.
    // Otherwise a cashier who goes on scanning would dismiss the warning unseen.
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(edit->text(), "8690000000017");
    // qWait keeps the event loop running, without which the timer could not fire. It lasts 200 ms
    // longer than the interval, and the count of exactly 1 shows that the sound was stopped once
    // in that time.
    QTest::qWait(1200);
    EXPECT_EQ(r.sounds.stops, 1);
    pressKey(&box, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible());
}

TEST(RetailSlipWindow, theSalesListReopensTheSlipPickedWithEnter) {
    TillRun r;
    DocumentEditorForm* window = r.open();
    scanInto(window, 0, "MN");
    typeTendered(window, "118");
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(storedSlips(), 1);
    QStringList listed;
    // The rows are read inside the handler, while the dialog and its grid exist. Enter on the
    // first row closes the dialog, and the handler passes on the result the dialog set itself, so
    // the test does not force an acceptance.
    r.run.dialogs.expect(QStringLiteral("RetailSalesListDialog"), [&](QDialog& dialog) {
        auto* grid = dialog.findChild<QTableView*>(QStringLiteral("cxGrid1"));
        for (int row = 0; row < grid->model()->rowCount(); ++row) listed << shownText(grid, row, 1);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        pressKey(grid, Qt::Key_Return);
        return dialog.result();
    });
    pressKey(window, Qt::Key_F9);
    QApplication::processEvents();
    // Only the sold slip is listed. The next slip, which the window had already reserved, is not.
    EXPECT_EQ(listed, QStringList{"1"});
    EXPECT_EQ(widget<QLineEdit>(window, "FATNO")->text(), "1");
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("MALKODU")), "MN");
    EXPECT_EQ(footer(window, "Moneyedit5"), "118,00");
    // The slip the list replaced was never saved: its reservation is gone.
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis")).toInt(), 1);
}

TEST(RetailSalesList, listsTheDaysSlipsWithATotalAndNoInvoiceWithTheirSumAndCount) {
    TillRun r;
    // Each tuple is a slip's number, total and invoice number. Slip 2 has no total and slip 3
    // already has invoice 7, so both stay out of the list. Slips 1 and 4 remain, with a sum of 118
    // + 20 = 138 and a count of 2.
    for (const auto& [number, total, invoice] : {std::tuple{1.0, 118.0, 0.0}, std::tuple{2.0, 0.0, 0.0},
                                                 std::tuple{3.0, 50.0, 7.0}, std::tuple{4.0, 20.0, 0.0}})
        testDatabase().exec(
            QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, GENTUT, IRSNO, "
                           "FIRKOD, FIRKODTEMP) VALUES (?, 100, ?, ?, '2026-03-10', ?, ?, 1, 1)"),
            {company(), number, number, total, invoice});
    RetailSalesListDialog dialog(r.run.context);
    QStringList numbers;
    for (const QVariantMap& row : dialog.list().rows()) numbers << row.value("FATNO").toString();
    EXPECT_EQ(numbers, (QStringList{"1", "4"}));
    auto* sum = dialog.findChild<QLabel*>(QStringLiteral("footer_GENTUT"));
    auto* count = dialog.findChild<QLabel*>(QStringLiteral("footer_FISNO"));
    ASSERT_NE(sum, nullptr);
    ASSERT_NE(count, nullptr);
    // The labels are searched rather than compared whole, so any wording around the figure does
    // not matter.
    EXPECT_TRUE(sum->text().contains(QStringLiteral("138,00"))) << sum->text().toStdString();
    EXPECT_TRUE(count->text().contains(QStringLiteral("2"))) << count->text().toStdString();
}

TEST(RetailSlipWindow, aBelgeNoTypedReopensItsSlipAndNoToSavingKeepsTheStoredSlip) {
    TillRun r;
    DocumentEditorForm* window = r.open();
    // Leaves slips 1 and 2 stored and the window on a third that is only reserved.
    for (int sale = 0; sale < 2; ++sale) sellOne(window, "118");
    ASSERT_EQ(storedSlips(), 2);
    const auto reload = [window](const char* number) { enterInto(window, "FATNO", number); };
    reload("1");
    EXPECT_EQ(widget<QLineEdit>(window, "FATNO")->text(), "1");
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("MALKODU")), "MN");
    // The new slip the number replaced was never saved: its reservation went.
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis")).toInt(), 2);

    // The change stays on screen, unsaved. It is what makes the next number raise the question.
    typeCell(window, 0, "MIKTAR", "5");
    // A slip saved with a total asks what becomes of it; "Vazgeç" leaves it as it is stored.
    r.run.pickers.expectPick("Tfrmdialog", QVariantMap{{"DialogResult", 3}});
    reload("2");
    EXPECT_EQ(widget<QLineEdit>(window, "FATNO")->text(), "2");
    EXPECT_EQ(storedSlips(), 2);
    // The stored quantity is still the 1 that was sold, not the 5 typed. The lines in stkdet are
    // tied to their slip by FISNO and FISTUR, while the slip itself is picked by FATNO.
    EXPECT_DOUBLE_EQ(
        testDatabase()
            .scalar(QStringLiteral("SELECT MIKTAR FROM stkdet s JOIN stkfis f ON f.FISNO = s.FISNO AND "
                                   "f.FISTUR = s.FISTUR WHERE f.FATNO = 1"))
            .toDouble(),
        1);
    // A number of no slip leaves the slip on screen as it is.
    reload("9");
    EXPECT_EQ(widget<QLineEdit>(window, "FATNO")->text(), "2");
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("MALKODU")), "MN");
}

TEST(RetailSlipWindow, aTillSalePaidByCashAndCardOpensByItsBelgeNoAsTenderedAndSavesWithItsCard) {
    TillRun r;
    DocumentEditorForm* window = r.open();
    sellOne(window, "118");
    ASSERT_EQ(storedSlips(), 1);
    // As the touch till stores 100 in cash and 18 by card: the card in Kalan, the change in FAIZTUT.
    testDatabase().exec(QStringLiteral(
        "UPDATE stkfis SET Alinan = 100, Kalan = 18, FAIZTUT = 0, TIP = 'KREDI KARTI', Bankakodu = 1 "
        "WHERE FATNO = 1"));
    // Reads the five payment columns as text in a fixed order, so that one comparison covers them
    // all and the first three can be checked on their own.
    const auto payment = [] {
        const auto rows = testDatabase().rows(
            QStringLiteral("SELECT Alinan, Kalan, FAIZTUT, TIP, Bankakodu FROM stkfis WHERE FATNO = 1"));
        QStringList out;
        for (const QString column : {"Alinan", "Kalan", "FAIZTUT", "TIP", "Bankakodu"})
            out << rows.at(0).value(column).toString();
        return out;
    };
    const QStringList before = payment();
    enterInto(window, "FATNO", "1");
    // The till's kind shows as stored, though the list of payment kinds has no such entry.
    EXPECT_EQ(widget<QComboBox>(window, "TIP")->currentText(), "KREDI KARTI");
    // The keyboard's window shows the two parts as one tendered amount, 100 + 18 = 118, which
    // leaves a change of 118 - 118 = 0.
    EXPECT_EQ(widget<QLineEdit>(window, "Alinan")->text(), "118");
    EXPECT_EQ(footer(window, "Kalan"), "0");
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(r.run.prompter.messageTexts(), QStringList());
    // Saving without a change must write the split back as it was. Storing what the screen shows,
    // 118 and 0, would lose the 18 paid by card.
    EXPECT_EQ(payment(), before);

    // A changed payment is stored in the keyboard's reading: the tendered amount and its change.
    enterInto(window, "FATNO", "1");
    typeTendered(window, "150");
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    // 150 tendered less 118 gives the change of 32, now in Kalan, and FAIZTUT is 0. Only the first
    // three columns are compared; the payment kind and the bank are not checked here.
    EXPECT_EQ(payment().mid(0, 3), (QStringList{"150", "32", "0"}));
}

TEST(RetailSlipWindow, aChangedSavedSlipIsSavedDeletedOrLeftAsStoredBeforeAnotherNumberComes) {
    // One way of answering when slip 1, changed from 1 piece to 5, is about to be replaced by slip
    // 2. The outcome is told by three things: the slip shown, the quantity shown and the quantity
    // stored. When the delete is declined the window stays on slip 1 with the typed 5 on screen
    // and 1 in the database.
    struct Case {
        const char* name;
        int dialogResult;                    // 1 "Kaydet", 2 "Sil", 3 "Vazgeç"
        std::optional<Answer> deleteAnswer;  // the delete's own question
        const char* shown;                   // "Belge No" on screen afterwards
        double storedQuantity;               // slip 1's line as stored, 0 when the slip is gone
        const char* shownQuantity;           // the first line's "Miktar" on screen
    };
    const Case cases[] = {
        {"saved", 1, std::nullopt, "2", 5, "1"},
        {"deleted", 2, Answer::Yes, "2", 0, "1"},
        {"delete declined", 2, Answer::No, "1", 1, "5"},
        {"left as stored", 3, std::nullopt, "2", 1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TillRun r;
        DocumentEditorForm* window = r.open();
        // 1000 is tendered so that the amount still covers the slip once its quantity is raised: 5
        // x 118 = 590.
        for (int sale = 0; sale < 2; ++sale) sellOne(window, "1000");
        // openPrinted belongs to the till's own form, not to the general editor window the fixture
        // returns.
        auto* till = dynamic_cast<RetailSlipForm*>(window);
        ASSERT_NE(till, nullptr);
        ASSERT_TRUE(till->openPrinted(1));
        typeCell(window, 0, "MIKTAR", "5");
        r.run.pickers.expectPick("Tfrmdialog", QVariantMap{{"DialogResult", c.dialogResult}});
        // Only a delete asks a further question, so the other cases register none.
        if (c.deleteAnswer)
            r.run.prompter.expectQuestion("Silmek", *c.deleteAnswer);
        enterInto(window, "FATNO", "2");

        EXPECT_EQ(widget<QLineEdit>(window, "FATNO")->text(), c.shown);
        EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("MIKTAR")), c.shownQuantity);
        // SUM over no rows is NULL, and COALESCE turns it into the 0 that the deleted case
        // expects.
        EXPECT_DOUBLE_EQ(
            testDatabase()
                .scalar(QStringLiteral("SELECT COALESCE(SUM(s.MIKTAR), 0) FROM stkdet s JOIN stkfis f ON "
                                       "f.FISNO = s.FISNO AND f.FISTUR = s.FISTUR WHERE f.FATNO = 1"))
                .toDouble(),
            c.storedQuantity);
        // Slip 2 is stored in every case; slip 1 is missing only after the confirmed delete.
        EXPECT_EQ(storedSlips(), c.storedQuantity == 0 ? 1 : 2);
    }
}

TEST(RetailSlipWindow, aCancelGoesOnWithANewSlipOfNoCustomerAndTheCancelledSlipRefusesF2) {
    TillRun r;
    DocumentEditorForm* window = r.open();
    scanInto(window, 0, "MN");
    typeTendered(window, "118");
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    auto* till = dynamic_cast<RetailSlipForm*>(window);
    ASSERT_NE(till, nullptr);
    ASSERT_TRUE(till->openPrinted(1));
    r.run.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
    widget<QPushButton>(window, "cancelDocument")->click();
    QApplication::processEvents();
    // Unlike the slip that follows a save, the one that follows a cancel does not start with the
    // walk-in customer.
    EXPECT_EQ(widget<QLineEdit>(window, "FIRKOD")->text(), "");
    // The cancel leaves one movement of kind 48 in carihareket.
    EXPECT_EQ(testDatabase()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '48'"))
                  .toInt(),
              1);

    // A cancelled slip can still be opened by its number. Its button now offers to take the cancel
    // back.
    ASSERT_TRUE(till->openPrinted(1));
    EXPECT_EQ(widget<QPushButton>(window, "cancelDocument")->text(), QString::fromUtf8("İptali Geri Al"));
    widget<QPushButton>(window, "save")->click();
    QApplication::processEvents();
    // last() may not be called on an empty list, so the test stops here if no message came.
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(r.run.prompter.messageTexts().last(),
              QString::fromUtf8("İptal edilmiş Fatura üzerinde değişiklik yapamazsınız!"));
    widget<QPushButton>(window, "delete")->click();
    QApplication::processEvents();
    EXPECT_EQ(r.run.prompter.messageTexts().last(),
              QString::fromUtf8("İptal edilmiş Fiş üzerinde silme işlemi yapamazsınız!"));
    // Neither refused action touched the slip: its row is still there and still marked as
    // cancelled.
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE IPTAL = 1")).toInt(),
              1);
}
