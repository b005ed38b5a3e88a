// "Bahçeden Giriş" driven headless as a user does: producer, contract, a weighed line, save and the next
// slip.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/editor_window_run.h"
#include "orchard/intake_slip.h"
#include "orchard/intake_slip_form.h"
#include "session/form_registry.h"
#include "testing/screen_fit.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using zitra::documents::test::typeCell;
using zitra::session::Answer;
using zitra::testing::pressKey;
using zitra::testing::shownRowCount;
using zitra::testing::testDatabase;
using zitra::testing::typeText;
using zitra::testing::widget;

namespace {

// The company bound to every row these tests insert. The counts and the stock UPDATE do not filter
// on it, so they rely on the tables holding only what the test itself put there.
QString slipWindowCompany() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

// The intake slip registered with two producers, a product and one contract of each producer.
struct IntakeRun : test::EditorWindowRun {
    // The base takes the form's name, the slip type 200 and the tables the run works with. Seeding
    // comes after it, in the constructor body, so each test starts from the same rows and adds its
    // own before it opens a window.
    IntakeRun()
        : EditorWindowRun(QStringLiteral("Tbahcedengirisler"), 200,
                          {"stkfis", "stkdet", "stok", "firma", "carihareket", "satici", "kur",
                           "sozlesmebahce", "log", "cop"}) {
        // The form has to be registered before the first open() asks for it by the name given to
        // the base.
        zitra::orchard::registerOrchardIntake(run.context.forms());
        auto& db = testDatabase();
        db.exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI) VALUES (?, 100, "
                               "'ÜRETİCİ A', 'TL'), (?, 200, 'ÜRETİCİ B', 'TL')"),
                {slipWindowCompany(), slipWindowCompany()});
        db.exec(QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, SIRA, BIRIM, KDV, ALISFIYAT) VALUES "
                               "(?, 'P1', 'PORTAKAL', 1, 'KG', 8, 2)"),
                {slipWindowCompany()});
        // The contract prices 1.5 and 1.4 differ from the card's purchase price of 2, so a line's
        // total tells which price was used. Only the first contract has a FIREORANI, which takes 3
        // percent off the weighed quantity.
        db.exec(
            QStringLiteral("INSERT INTO sozlesmebahce (SIRKOD, SOZLESMENO, SOZLESMEADI, TURU, FIRKOD, "
                           "MALKODU, FIYAT, FIREORANI) VALUES (?, 1, 'BAHÇE 1', 'TONAJ', 100, 'P1', 1.5, 3), "
                           "(?, 2, 'BAHÇE 2', 'TONAJ', 200, 'P1', 1.4, 0)"),
            {slipWindowCompany(), slipWindowCompany()});
    }
    // A new slip, or the stored slip of the number and producer.
    DocumentEditorForm* open(double number = 0, double producer = 0) {
        // Number 0 means a new slip, so open() asks for one and open(4, 100) for the stored slip 4
        // of producer 100. A stored slip needs its producer passed along with its number.
        zitra::session::UGFatura_ request;
        request.OpenExisting = number != 0;
        request.FISNO = number;
        request.FIRKOD = producer;
        return EditorWindowRun::open(request);
    }
};

// Counts the slip headers in the database, not in the window, so it shows when the editor writes
// or removes one.
int headers() {
    return testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 200")).toInt();
}

// Slip 4 of producer 100, saved once for 10.
void storedSlip() {
    // Only the header is written. A test that also needs the line or the ledger entry inserts it
    // itself, with the same number 4 and amount 10.
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FIRKOD, FIRKODTEMP, "
                       "FIRMAADI, DOVIZTURU, DOVIZKUR, GENTUT) VALUES (?, 200, 4, 4, 100, 100, "
                       "'ÜRETİCİ A', 'TL', 1, 10)"),
        {slipWindowCompany()});
}

// Events are run after the code is entered, so whatever the entry posted has been handled before
// the caller looks at the name, the contracts or the header count.
void enterProducer(DocumentEditorForm* window, const char* code) {
    test::enterAccount(window, code);
    QApplication::processEvents();
}

}  // namespace

// Follows one slip from opening to saving and on into the next. The order matters: the producer
// fills the contract list, the contract sets the price offered for the product, and the saved slip
// decides the next number.
TEST(IntakeSlipWindow, aWeighedLineUnderTheProducersContractIsSavedAndTheNextSlipWaitsForItsProducer) {
    IntakeRun r;
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Bahçeden Giriş"));
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "1");
    // The first new slip has its header written on opening, before any producer is known. The slip
    // that follows a save behaves differently, as checked further down.
    EXPECT_EQ(headers(), 1);
    // The invoice's discount, expense and risk boxes are not this slip's.
    EXPECT_FALSE(widget<QLineEdit>(window, "DBEdit11")->isVisibleTo(window));
    EXPECT_FALSE(widget<QLineEdit>(window, "RiskLimiti")->isVisibleTo(window));
    EXPECT_TRUE(widget<QLineEdit>(window, "Moneyedit5")->isVisibleTo(window));
    // No payment slip window in this program: its entry shows disabled.
    EXPECT_FALSE(widget<QAction>(window, "popup_payment")->isEnabled());

    auto* contracts = widget<QComboBox>(window, "SOZLESMENO");
    EXPECT_EQ(contracts->count(), 1);  // only the empty choice before a producer
    enterProducer(window, "100");
    EXPECT_EQ(widget<QLineEdit>(window, "FIRMAADI")->text(), QStringLiteral("ÜRETİCİ A"));
    // Two entries are the empty choice and contract 1. Contract 2 belongs to producer 200 and must
    // not be offered. The steps below use index 1, so the test stops here if it is absent.
    ASSERT_EQ(contracts->count(), 2);  // the producer's own contract only
    EXPECT_EQ(contracts->itemText(1), QStringLiteral("BAHÇE 1"));
    contracts->setFocus(Qt::OtherFocusReason);
    contracts->setCurrentIndex(1);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it to have the form take the contract into the header.
    emit contracts->activated(1);
    EXPECT_DOUBLE_EQ(window->editor().header().num("SOZLESMENO"), 1);

    // The answer is queued before the product code is typed, because entering the code raises the
    // question. Yes takes the contract's 1.5 in place of the card's 2.
    r.run.prompter.expectQuestion(QStringLiteral("Sözleşme Fiyatı"), Answer::Yes);
    typeCell(window, 0, "MALKODU", "P1");
    typeCell(window, 0, "BMIKTAR", "1000");
    const DocRow& line = window->editor().lines()[0];
    // The contract's 3 percent is 30 of the 1000 weighed, leaving 970.
    EXPECT_DOUBLE_EQ(line.num("MIKTAR"), 970);
    // 970 at 1.5 is 1455, and 8 percent tax adds 116.40, giving 1571.40. The field shows it with a
    // dot for thousands and a comma for decimals. At the card's price it would be 2095.20.
    EXPECT_EQ(widget<QLineEdit>(window, "Moneyedit5")->text(), "1.571,40");
    // 12.5 is a number but not a whole one, and it is refused with the same message as text would
    // be. The cell is left empty and does not keep the rejected value.
    typeCell(window, 0, "SANDIKKODU", "12.5");
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QStringLiteral("Ambalaj Kodu Sayısal Olmalıdır"));
    EXPECT_TRUE(window->editor().lines()[0].isEmpty("SANDIKKODU"));

    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    // The producer is credited with the total including tax. The query has no condition, as this
    // save makes the only ledger row.
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT ALACAK FROM carihareket")).toDouble(),
                     1571.4);
    // The window holds a new slip; its header is not written until a producer is entered.
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "2");
    EXPECT_EQ(widget<QLineEdit>(window, "FATNO")->text(), "2");
    EXPECT_TRUE(widget<QLineEdit>(window, "FIRKOD")->text().isEmpty());
    EXPECT_EQ(shownRowCount(window->grid()), 0);
    // The one header counted is the saved slip's, although the window already shows number 2.
    EXPECT_EQ(headers(), 1);
    enterProducer(window, "200");
    EXPECT_EQ(headers(), 2);
    // The list is filled again for the new producer, so contract 1 is gone and contract 2 has
    // taken its place.
    ASSERT_EQ(contracts->count(), 2);
    EXPECT_EQ(contracts->itemText(1), QStringLiteral("BAHÇE 2"));
    // Answering No gives up the unsaved slip and removes its header, which brings the count from 2
    // back to 1 and leaves the saved slip alone.
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(headers(), 1);
}

// The earlier row belongs to producer 200 while the new slip has no producer yet, so the refusal
// rests on the printed number and not on a matching account.
TEST(IntakeSlipWindow, aPrintedNumberAnEarlierIntakeUsedIsRefusedOnLeavingIt) {
    IntakeRun r;
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, FIRMAADI, TARIH, BELGENO, "
                       "ISLEMTURU, TUTAR) VALUES (?, 200, 'ÜRETİCİ B', '2026-02-01', '7', '200', 10)"),
        {slipWindowCompany()});
    DocumentEditorForm* window = r.open();
    auto* number = widget<QLineEdit>(window, "FATNO");
    number->setFocus(Qt::OtherFocusReason);
    // The typed 7 has to replace any number the field already holds. Without the selection it
    // would be added to it.
    number->selectAll();
    typeText(number, "7");
    // Return leaves the field, and that is when the number is checked. The message names the
    // account that used it, and the field is emptied.
    pressKey(number, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_TRUE(r.run.prompter.messageTexts().last().contains(QStringLiteral("ÜRETİCİ B isimli hesap")));
    EXPECT_TRUE(number->text().isEmpty());
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(headers(), 0);
}

// No contract is chosen for producer 200 here, so no price question is queued before the product
// is typed.
TEST(IntakeSlipWindow, aWeighedLastLineTakesTheNextByDown) {
    IntakeRun r;
    DocumentEditorForm* window = r.open();
    enterProducer(window, "200");
    typeCell(window, 0, "MALKODU", "P1");
    typeCell(window, 0, "BMIKTAR", "1000");
    QTableView* grid = window->grid();
    // The entry column is taken from the editor's profile, so the test follows the form's own
    // setting. Down must add a second row and land in this same column.
    const int code = window->linesModel()->columnOf(window->editor().profile().entryColumn);
    grid->setCurrentIndex(window->linesModel()->index(0, code));
    pressKey(grid, Qt::Key_Down);
    ASSERT_EQ(shownRowCount(grid), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), code);
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
    QApplication::processEvents();
}

TEST(IntakeSlipWindow, aClerkSeesASavedLineWithItsStockButCannotTypeIntoIt) {
    IntakeRun r;
    // The authority is set before the window opens, so the slip is loaded for a user who may look
    // but not edit.
    r.run.context.sirketBilgileri().YETKI = QStringLiteral("N");
    testDatabase().exec(QStringLiteral("UPDATE stok SET MEVCUT = 970 WHERE KODU = 'P1'"));
    storedSlip();
    // BMIKTAR is not among the stored values, so it loads as 0. That makes a typed 5 easy to
    // detect at the end.
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, MALKODU, MALADI, MIKTAR, "
                       "FIYATI, TUTAR, TLTEMP, MIKTARTEMP, MALKODUTEMP, TIP) VALUES "
                       "(?, 200, 4, 1, 'P1', 'PORTAKAL', 10, 1, 10, 10, 10, 'P1', 'Malzeme')"),
        {slipWindowCompany()});
    DocumentEditorForm* window = r.open(4, 100);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(widget<QComboBox>(window, "SOZLESMENO")->count(), 2);  // loading lists the producer's contracts
    QTableView* grid = window->grid();
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentIndex(window->linesModel()->index(0, window->linesModel()->columnOf("BMIKTAR")));
    QApplication::processEvents();
    // The stock box follows the current line: moving to the P1 row shows the 970 put on its card
    // above.
    EXPECT_EQ(widget<QLineEdit>(window, "StokMevcudu")->text(), "970");
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The triggers show that editing is switched off, and real key presses then show that the
    // value stays 0.
    QTest::keyClicks(grid, "5");
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(window->editor().lines()[0].num("BMIKTAR"), 0);
    window->close();
    QApplication::processEvents();
}

// The ledger row carries the slip's number 4 and producer 100, so deleting the slip must remove
// both it and the header.
TEST(IntakeSlipWindow, deletingASavedSlipLeavesANewSlipInTheWindow) {
    IntakeRun r;
    storedSlip();
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, FISNO, ISLEMTURU, ALACAK, TUTAR) "
                       "VALUES (?, 100, '4', '200', 10, 10)"),
        {slipWindowCompany()});
    DocumentEditorForm* window = r.open(4, 100);
    ASSERT_NE(window, nullptr);
    r.run.prompter.expectQuestion(QStringLiteral("Fişi Silmek İstiyormusunuz"), Answer::Yes);
    pressKey(window, Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_EQ(headers(), 0);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket")).toInt(), 0);
    EXPECT_TRUE(window->isVisible());
    // With slip 4 gone no slip is stored, so numbering starts at 1 again and does not go on to 5.
    // The header of this new slip is not written, which is why the count is still 0 after closing.
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "1");
    EXPECT_TRUE(widget<QLineEdit>(window, "FIRKOD")->text().isEmpty());
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(headers(), 0);
}

TEST(IntakeSlipWindow, f11PicksTheProductWithoutTheListsPriceAndThePackagingWithItsTare) {
    IntakeRun r;
    // The packaging has a numeric code, 55, and a NETAGIRLIK of 1.8, which the pick should bring
    // into the line as its tare.
    testDatabase().exec(QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, SIRA, BIRIM, NETAGIRLIK) VALUES "
                                       "(?, '55', 'PLASTİK KASA', 2, 'ADET', 1.8)"),
                        {slipWindowCompany()});
    DocumentEditorForm* window = r.open();
    enterProducer(window, "200");
    QTableView* grid = window->grid();
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentIndex(window->linesModel()->index(0, window->linesModel()->columnOf("MALKODU")));
    // The pick must be queued before F11, since the key press asks for it at once. Its price of 9
    // is there to be ignored.
    r.run.pickers.expectPick("Tstoklist", QVariantMap{{"KODU", "P1"}, {"ADI", "PORTAKAL"}, {"SFIYAT1", 9.0}});
    pressKey(grid, Qt::Key_F11);
    EXPECT_EQ(window->editor().lines()[0].text("MALKODU"), "P1");
    EXPECT_DOUBLE_EQ(window->editor().lines()[0].num("FIYATI"), 2);  // the card's purchase price, not 9

    grid->setCurrentIndex(window->linesModel()->index(0, window->linesModel()->columnOf("SANDIKKODU")));
    // The picked row has only a code and a name, so the 1.8 checked below has to come from the
    // product card.
    r.run.pickers.expectPick("Tstoklist", QVariantMap{{"KODU", "55"}, {"ADI", "PLASTİK KASA"}});
    pressKey(grid, Qt::Key_F11);
    const DocRow& line = window->editor().lines()[0];
    EXPECT_DOUBLE_EQ(line.num("SANDIKKODU"), 55);
    EXPECT_EQ(line.text("SANDIKADI"), QStringLiteral("PLASTİK KASA"));
    EXPECT_DOUBLE_EQ(line.num("DARALI"), 1.8);
    EXPECT_EQ(grid->currentIndex().column(), window->linesModel()->columnOf("SANDIKADI"));

    // A card whose code is no number cannot be a packaging.
    r.run.pickers.expectPick("Tstoklist", QVariantMap{{"KODU", "P1"}, {"ADI", "PORTAKAL"}});
    // The previous pick moved the cursor on to SANDIKADI, so it is put back before F11 is pressed
    // again. The refused P1 must leave 55 in place.
    grid->setCurrentIndex(window->linesModel()->index(0, window->linesModel()->columnOf("SANDIKKODU")));
    pressKey(grid, Qt::Key_F11);
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QStringLiteral("Ambalaj Kodu Sayısal Olmalıdır"));
    EXPECT_DOUBLE_EQ(line.num("SANDIKKODU"), 55);
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
    QApplication::processEvents();
}

// A producer keeping his account in a currency that has no rate for the slip's date: leaving the window with
// his code typed asks one thing at a time, never a box over another.
TEST(IntakeSlipWindow, closingWithAProducerWhoseCurrencyHasNoRateShowsOneBoxAtATime) {
    IntakeRun r;
    testDatabase().exec(
        QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI) VALUES (?, 300, "
                       "'ÜRETİCİ C', 'USD')"),
        {slipWindowCompany()});
    DocumentEditorForm* window = r.open();
    // A producer with a TL account is entered first, so the later 300 is a change on a slip
    // already under way.
    enterProducer(window, "100");
    r.run.prompter.showBoxesModally();
    auto* producer = widget<QLineEdit>(window, "FIRKOD");
    producer->setFocus(Qt::OtherFocusReason);
    // Selecting the old code makes 300 replace 100. The field is not left after typing, so the new
    // code is still unchecked when Escape closes the window.
    producer->selectAll();
    typeText(producer, "300");
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    // Were the rate entry to come up over the boxes, it is closed as a user would, so the test ends.
    QTimer::singleShot(2000, window, [] {
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (shown->isVisible() && shown->windowModality() == Qt::ApplicationModal)
                shown->close();
    });
    // The window deletes itself once closed: it is watched, not read after.
    const QPointer<QWidget> watched(window);
    pressKey(producer, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(r.run.prompter.stackedBoxes().isEmpty())
        << r.run.prompter.stackedBoxes().join(" | ").toStdString();
    // The pointer turns null when the window is deleted, so a deleted window and a hidden one both
    // count as closed.
    EXPECT_TRUE(watched.isNull() || !watched->isVisible());
}

// Every field shows its column's widest value whole, measured with the field's own font, and the window
// stands whole within the 1024x768 screen.
TEST(IntakeSlipWindow, everyHeaderFieldShowsItsWidestValueWithinTheScreen) {
    IntakeRun r;
    testDatabase().exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI) VALUES (?, "
                                       "300, 'MAZLUM KARATAŞ ZİRAAT ÜRÜNLERİ', 'TL')"),
                        {slipWindowCompany()});
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    // Full-length codes of nines and runs of W take the most room, and the dates remain real ones.
    // The rate has a thousands separator and four decimals.
    const std::pair<const char*, const char*> widest[] = {
        {"FISNO", "99999999"},     {"FATNO", "99999999"},     {"SERI", "WWWW"},
        {"FISTAR", "28.08.2088"},  {"VADETAR", "28.08.2088"}, {"FIRKOD", "99999999"},
        {"POSZISYON", "99999999"}, {"DOVIZTURU", "WWWWW"},    {"DOVIZKUR", "9.999,9999"}};
    for (const auto& [column, value] : widest) {
        SCOPED_TRACE(column);
        // A shortfall of 0 means the whole text fits. EXPECT lets the loop go on after a failure,
        // and the trace names the column concerned.
        EXPECT_EQ(zitra::testing::textShortfall(widget<QLineEdit>(window, column), QString::fromUtf8(value)),
                  0);
    }
    // The name is brought in by entering the account, so it is measured as the form itself shows
    // it.
    zitra::documents::test::enterAccount(window, "300");
    auto* name = widget<QLineEdit>(window, "FIRMAADI");
    EXPECT_EQ(name->text(), QString::fromUtf8("MAZLUM KARATAŞ ZİRAAT ÜRÜNLERİ"));
    EXPECT_EQ(zitra::testing::textShortfall(name, name->text()), 0);
    // Comparing with an empty list makes a failure print the faults found.
    EXPECT_EQ(zitra::testing::screenFitFaults(window, false), QStringList{});
}
