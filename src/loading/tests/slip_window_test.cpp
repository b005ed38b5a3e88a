// The loading slip windows driven as a user would.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include "accounts/tracking_drilldown.h"
#include "card_form/invalid_number.h"
#include "db/change_counter.h"
#include "format/date_text.h"
#include "loading/slip_form.h"
#include "loading/tests/loading_fixture.h"
#include "session/open_requests.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::loading::test {
namespace {

using zitra::testing::click;
using zitra::testing::replaceText;
using zitra::testing::shownRows;
using zitra::testing::typeIntoCell;
using zitra::testing::widget;

// Drives the loading slip windows through their widgets and checks both what the screen shows and
// what the tables hold. A test opens a window by class name, types a header, calls pallets into
// the grid, and saves, deletes or closes. The prompter and pickers must be given their answers
// before the key or click that needs them. The helpers share one database, in which five pallets
// stand ready before each test, so slip numbers, row counts and amounts follow from that stock.
// Callers keep the window in a QPointer, because a save or a delete may destroy it.
class SlipWindow : public LoadingWindowFixture {
  protected:
    // The base fixture is set up first, since the pallets are written into the database it
    // provides. These five pallets are the load the expected figures come from: 4000 kg gross and
    // 3698 kg net together, found under batch 12.
    void SetUp() override {
        LoadingWindowFixture::SetUp();
        for (double n = 1; n <= 5; ++n) putPallet(n);
    }
    // Opens a window through the form registry, with the request that the rest of the program
    // would pass. A number above zero asks for that stored slip; the default 0 asks for a new one.
    QWidget* open(const char* className, double number = 0) {
        session::UGFatura_ request;
        request.OpenExisting = number > 0;
        request.FISNO = number;
        request.FISTUR = 400;
        QPointer<QWidget> window = run.context.forms().open(QString::fromLatin1(className), request);
        window->show();
        // The window has to be active before the tests can rely on focus: hasFocus() is false in
        // an inactive window, and the buyer's checks run when its box loses focus. The result of
        // the wait is dropped, so a timeout shows up as a failed expectation later, not here.
        QApplication::setActiveWindow(window);
        (void)QTest::qWaitForWindowActive(window);
        return window;
    }
    static QLineEdit* field(QWidget* window, const char* name) { return widget<QLineEdit>(window, name); }
    static QTableView* grid(QWidget* window, const char* name) { return widget<QTableView>(window, name); }
    // Types the buyer and leaves the box for the next one, as the user's Tab does.
    void enterBuyer(QWidget* window, const QString& code) {
        // Typing alone does not trigger the buyer's lookup. Moving focus to the carrier box does,
        // and processEvents() then delivers whatever the window queued in response. A question the
        // lookup raises must therefore be scripted before this helper is called.
        replaceText(field(window, "FIRKOD"), code);
        field(window, "NAKLIYECI")->setFocus();
        QApplication::processEvents();
    }
    // Leaving the buyer box has a side effect on the database: it reserves the slip number with a
    // row in yuklemeana. Tests that count that table after this call must expect the one row. The
    // carrier is typed in lower case on purpose, so that a test can see the box turn it into
    // capitals.
    void fillHeader(QWidget* window) {
        replaceText(field(window, "PARTINO"), "12");
        enterBuyer(window, "120");
        replaceText(field(window, "NAKLIYECI"), "yolcu");
        replaceText(field(window, "PLAKA"), "07 ABC 1");
        replaceText(field(window, "SOFOR"), "ali");
        replaceText(field(window, "SOFORTELEFON"), "0532");
    }
};

// Follows one load from an empty window to the ledger. At 2,5 per kg, 3698 kg come to 9245; 10
// percent off is 924,50, which leaves 8320,50 as the sale amount and as the buyer's debit.
TEST_F(SlipWindow, aBatchLoadedPricedAndSavedAsTheUserDoesIt) {
    QPointer<QWidget> window = open(kTwoPalletSlipClass);
    EXPECT_EQ(window->windowTitle(), "Araç Yükleme Fişi 2' li");
    EXPECT_EQ(field(window, "Edit1")->text(), "1");
    EXPECT_TRUE(field(window, "Edit1")->isReadOnly());
    EXPECT_EQ(field(window, "TARIH")->text(), format::formatDate(kSlipDate));  // the login's work date
    fillHeader(window);
    EXPECT_EQ(field(window, "FIRMAADI")->text(), "ALICI MEYVE");
    EXPECT_EQ(field(window, "DOVIZTURU")->text(), "TL");
    EXPECT_EQ(field(window, "NAKLIYECI")->text(), "YOLCU");
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemeana WHERE FISNO = 1"),
              1);  // reserved when the buyer was left

    click(window, "dxButton9");
    // Five pallets laid two to a row give three rows: 1 and 2, 3 and 4, then 5 alone. Each slot
    // takes twelve columns, so column 12 is the first column of the second slot.
    const auto rows = shownRows(grid(window, "DBGrid1"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0][0], "1");
    EXPECT_EQ(rows[0][3], "M01");
    EXPECT_EQ(rows[2][0], "5");
    EXPECT_EQ(rows[2][12], "");  // the last row's second slot has no pallet and no number

    click(window, "dxButton6");
    // The summary has one line because the five pallets carry the same product. Its columns are
    // looked up by caption, so these checks do not depend on the column order.
    QTableView* summary = grid(window, "cxGrid1");
    ASSERT_EQ(shownRows(summary).size(), 1);
    // Price and discount typed, the amounts follow without another key.
    typeIntoCell(summary, 0, columnOf(summary, "Satış Fiyatı"), "2,5");
    typeIntoCell(summary, 0, columnOf(summary, "İndirim Oranı"), "10");
    const QStringList priced = shownRows(summary).front();
    EXPECT_EQ(priced[columnOf(summary, "İndirim/ İskonto Tutar")], "924,50");
    EXPECT_EQ(priced[columnOf(summary, "Satış Tutarı")], "8.320,50");
    EXPECT_EQ(priced[columnOf(summary, "Net KG")], "3698");

    click(window, "dxButton1");
    QApplication::processEvents();
    // A saved window may be destroyed or just hidden once the events have run, and both count as
    // closed. The null check has to come first, because the QPointer cannot be followed after
    // destruction.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
        << run.prompter.messageTexts().join("; ").toStdString();
    EXPECT_DOUBLE_EQ(
        db().scalar("SELECT BORC FROM carihareket WHERE ISLEMTURU = '400' AND FIRKOD = 120").toDouble(),
        8320.5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kantargirispalet WHERE YUKLEMEFISNO = 1"), 5);
    // The row reserved when the buyer was left becomes the saved slip. A second row here would
    // mean that the save had inserted its own header beside the reservation.
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemeana"), 1);
}

// The first slip is stored without a window and takes all five pallets of batch 12. The new window
// therefore gets number 2, and its call for the same batch finds nothing. The grid keeps its
// single empty row.
TEST_F(SlipWindow, aSecondSlipFindsTheLoadedBatchEmpty) {
    SlipDocument first = batchSlip();
    ASSERT_TRUE(storeSlip(first));
    QPointer<QWidget> window = open(kTwoPalletSlipClass);
    EXPECT_EQ(field(window, "Edit1")->text(), "2");
    fillHeader(window);
    click(window, "dxButton9");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Yükleme  Bulunamadı"});
    EXPECT_EQ(shownRows(grid(window, "DBGrid1")).size(), 1);
}

// The code is checked before anything is reserved, so a refused buyer leaves no row in yuklemeana.
// Focus goes back to the code box even though the helper has just moved it to the carrier.
TEST_F(SlipWindow, aBuyerCodeThatIsNoNumberIsRefused) {
    QPointer<QWidget> window = open(kTwoPalletSlipClass);
    enterBuyer(window, "12a");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Cari Kodu Sayısal Olmalıdır"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemeana"), 0);
    EXPECT_TRUE(field(window, "FIRKOD")->hasFocus());
}

// A number without an account leads to a question instead of a refusal. The answer is queued
// before the buyer is entered because the question comes up while the box is being left. Answering
// No empties the box and reserves nothing.
TEST_F(SlipWindow, anUnknownBuyerIsAskedAboutAndClearedOnNo) {
    QPointer<QWidget> window = open(kTwoPalletSlipClass);
    run.prompter.expectQuestion("Cari Kaydı Tanımlı Değil", session::Answer::No);
    enterBuyer(window, "999");
    EXPECT_TRUE(field(window, "FIRKOD")->text().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemeana"), 0);
}

// The remaining balance is built from three sources: 1000 owed before the slip, plus 500 for the
// slip, less 300 collected against it, which gives 1200.
TEST_F(SlipWindow, aStoredSlipOpensWithItsRowsAndTheRemainingBalance) {
    db().exec("INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, BORC) VALUES (?, ?, ?, 1000)",
              {kCompany, kBuyer, kSlipDate.addDays(-3)});
    // The price is 500 divided by the net weight, so that 3698 kg come to exactly 500 and the
    // expected balance stays a round figure.
    SlipDocument slip = batchSlip(2, 500.0 / 3698, 0);
    // PALETDARA of the header carries the buyer's balance before the slip. It is set by hand
    // because this slip is stored without a window, which would otherwise have filled it when the
    // buyer was left.
    slip.header.insert("PALETDARA", 1000.0);
    ASSERT_TRUE(storeSlip(slip));
    db().exec("INSERT INTO tahsilatdetay (SIRKOD, FISNO, FIRKOD, FISTAR, TUTAR) VALUES (?, 1, ?, ?, 300)",
              {kCompany, kBuyer, kSlipDate});
    // Taken before the window opens, so the comparison at the end also covers anything that merely
    // opening the slip might write.
    const QStringList saved = tableSnapshot(db(), kSlipTables);

    // The account statement opens every slip in the two-pallet window.
    QPointer<QWidget> window = open(kTwoPalletSlipClass, 1);
    EXPECT_EQ(shownRows(grid(window, "DBGrid1")).size(), 3);
    EXPECT_EQ(field(window, "bak")->text(), "1.000,00");
    EXPECT_EQ(widget<QLabel>(window, "Label41")->text(), "B");
    // The second totals row is the one that carries the balance still open; the letter in its last
    // checked column marks it as a debit, like the label beside the previous balance.
    const auto totals = shownRows(grid(window, "DBGrid3"));
    ASSERT_EQ(totals.size(), 2);
    EXPECT_EQ(totals[1][2], "KALAN TOPLAMI");
    EXPECT_EQ(totals[1][3], "1.200,00");
    EXPECT_EQ(totals[1][5], "B");

    // A buyer changed and the window closed without saving leaves the stored slip as it was.
    enterBuyer(window, "130");
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(tableSnapshot(db(), kSlipTables), saved);
}

// The account statement asks for the two-pallet window for every "400" row; a slip of the three-pallet
// window still opens in that one, with its third pallets, and saved as it stands keeps every pallet on it.
TEST_F(SlipWindow, aStatementSaleRowOpensItsSlipInTheWindowOfItsKind) {
    SlipDocument three = batchSlip(3);
    ASSERT_TRUE(storeSlip(three));
    // Pallet 6 goes into a batch of its own after the first slip is stored. It is the first pallet
    // of batch 13, which is why the second slip's grid shows it as 1 although its GIRISKODU is 6.
    putPallet(6, "13");
    SlipDocument two = newSlip(2);
    two.header.insert("PARTINO", "13");
    two.rows = {SlipRow{{"SIRA", 1.0}}};
    // The slot is filled from the pallet's stored record, so the slip carries the same values a
    // call in the window would start from. Slot numbers count from 0; the row's other slot stays
    // empty.
    fillSlot(two.rows[0], 0, db().rows("SELECT * FROM kantargirispalet WHERE GIRISKODU = 6").front());
    ASSERT_TRUE(storeSlip(two));

    struct Case {
        double number;
        const char* title;
        int columns;
        QStringList
            firstRowPallets;  // the pallet numbers (within their batch) of the first row, slot by slot
        int rows;
        bool saved;  // saved again as it stands
    };
    // Five pallets three to a row make two rows and 36 columns for slip 1. The single pallet of
    // slip 2 makes one row and 24 columns. Slip numbers follow the order in which the slips were
    // stored above.
    const Case cases[] = {{1, "Araç Yükleme Fişi 3' li", 36, {"1", "2", "3"}, 2, true},
                          {2, "Araç Yükleme Fişi 2' li", 24, {"1"}, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const auto ledger =
            db().rows("SELECT * FROM carihareket WHERE ISLEMTURU = '400' AND FISNO = ?", {c.number});
        // The drill-down starts from a sale row, so each slip must have exactly one in the ledger;
        // with none, front() below would have nothing to return.
        ASSERT_EQ(ledger.size(), 1u);
        QVariantMap row = ledger.front();
        row.insert("FISTUR", 400.0);
        // The drill-down decides which window class fits the slip and builds the request for it.
        // Both are passed on unchanged below, so the test covers the whole way from a ledger row
        // to the window that opens.
        const auto found = accounts::statementDrillDown(db(), kCompany, kBuyer, row);
        ASSERT_TRUE(found.target.has_value());
        ASSERT_TRUE(run.context.forms().isRegistered(found.target->editorClass));
        QPointer<QWidget> window = run.context.forms().open(found.target->editorClass, found.target->request);
        ASSERT_FALSE(window.isNull());
        window->show();
        EXPECT_EQ(window->windowTitle(), c.title);
        EXPECT_EQ(field(window, "Edit1")->text(), QString::number(c.number));
        auto* pallets = grid(window, "DBGrid1");
        EXPECT_EQ(pallets->model()->columnCount(), c.columns);
        const auto shown = shownRows(pallets);
        ASSERT_EQ(shown.size(), c.rows);
        // The first column of a slot holds its pallet number, so the slots are read at columns 0,
        // 12 and 24.
        for (int slot = 0; slot < c.firstRowPallets.size(); ++slot)
            EXPECT_EQ(shown[0][slot * 12], c.firstRowPallets[slot]) << slot;
        if (c.saved) {
            click(window, "dxButton1");
            QApplication::processEvents();
            EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
                << run.prompter.messageTexts().join(";").toStdString();
        }
        // The case that saves may already have lost its window by now, while the other case still
        // has it open. The QPointer tells the two apart.
        if (window)
            window->close();
        QApplication::processEvents();
    }
    // Checked after both windows are gone: pallets 1 to 5 must still point to slip 1 after the
    // save, the third slot's pallet included, and pallet 6 to slip 2.
    for (double pallet = 1; pallet <= 5; ++pallet) EXPECT_EQ(marker(pallet), 1) << pallet;
    EXPECT_EQ(marker(6), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemeana WHERE FISNO = 1 AND GUMRUKFIRKOD = 3"), 1);
}

// No slip is stored, so the request for number 7 falls back to a new slip with the next free
// number, 1. Since no buyer is entered, nothing is reserved and closing leaves the table empty.
TEST_F(SlipWindow, aRequestedSlipThatIsNotStoredOpensAsANewOne) {
    QPointer<QWidget> window = open(kTwoPalletSlipClass, 7);
    EXPECT_EQ(field(window, "Edit1")->text(), "1");
    window->close();
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemeana"), 0);
}

// The same five pallets fall into two rows here, 1 to 3 and then 4 and 5, with the last slot
// empty.
TEST_F(SlipWindow, theThreePalletWindowLaysThreeToARowAndItsReservationGoesOnClose) {
    QPointer<QWidget> window = open(kThreePalletSlipClass);
    EXPECT_EQ(window->windowTitle(), "Araç Yükleme Fişi 3' li");
    EXPECT_EQ(grid(window, "DBGrid1")->model()->columnCount(), 36);
    fillHeader(window);
    click(window, "dxButton9");
    const auto rows = shownRows(grid(window, "DBGrid1"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][0], "4");
    EXPECT_EQ(rows[1][12], "5");
    EXPECT_EQ(rows[1][24], "");
    // The header row exists at this point although nothing was saved: it is the reservation from
    // the buyer box. The check is needed so that the zero after closing shows a removal, and not
    // that there was never a row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemeana"), 1);
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemeana"), 0);  // a reservation without rows is not left behind
    // Pallets called onto the screen are not marked as loaded until the slip is saved, so closing
    // leaves all of them available to another slip.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kantargirispalet WHERE YUKLEMEFISNO <> 0"), 0);
}

// The extra row, SIRA 50, has a barcode but no product code. The window leaves it out, and the
// save brings the stored rows in line with the three on screen. The pallets and the single sale
// row must come through that rewrite unchanged.
TEST_F(SlipWindow, aStoredRowWithoutAProductIsNotShownAndTheSaveTakesItOff) {
    SlipDocument slip = batchSlip();
    ASSERT_TRUE(storeSlip(slip));
    db().exec("INSERT INTO yuklemedetay (SIRKOD, FISNO, SIRA, BARKOD) VALUES (?, 1, 50, 'X')", {kCompany});
    QPointer<QWidget> window = open(kTwoPalletSlipClass, 1);
    EXPECT_EQ(shownRows(grid(window, "DBGrid1")).size(), 3);
    click(window, "dxButton1");
    QApplication::processEvents();
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
        << run.prompter.messageTexts().join("; ").toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemedetay WHERE FISNO = 1"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemedetay WHERE SIRA = 50"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kantargirispalet WHERE YUKLEMEFISNO = 1"), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '400'"), 1);
}

// A delete has to undo everything the save wrote: the header, the buyer's debit in the ledger and
// the slip number on the pallets. If the markers stayed, the pallets could not be called for
// another slip.
TEST_F(SlipWindow, theDeleteAsksAndUndoesTheSlip) {
    SlipDocument slip = batchSlip();
    ASSERT_TRUE(storeSlip(slip));
    QPointer<QWidget> window = open(kTwoPalletSlipClass, 1);
    run.prompter.expectQuestion("Bodroyu Silmek İstiyormusunuz ?", session::Answer::Yes);
    click(window, "dxButton2");
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemeana"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM carihareket"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kantargirispalet WHERE YUKLEMEFISNO <> 0"), 0);
}

TEST_F(SlipWindow, aRowDeletedOnScreenAndSavedGivesItsPalletBack) {
    SlipDocument slip = batchSlip();
    ASSERT_TRUE(storeSlip(slip));
    QPointer<QWidget> window = open(kTwoPalletSlipClass, 1);
    auto* pallets = grid(window, "DBGrid1");
    // The delete button works on the current row. Row 2 is chosen because it holds pallet 5 alone,
    // so exactly one pallet should be given back.
    pallets->setCurrentIndex(pallets->model()->index(2, 0));
    run.prompter.expectQuestion("Satırı Silmek İstiyormusunuz ?", session::Answer::Yes);
    click(window, "dxButton3");
    EXPECT_EQ(shownRows(pallets).size(), 2);
    pallets->setCurrentIndex(pallets->model()->index(0, 0));
    click(window, "dxButton1");
    QApplication::processEvents();
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join(";").toStdString();
    // The marker is the slip number written on the pallet. It returns to 0 for the pallet taken
    // off, while pallet 4 from the row above keeps slip 1.
    EXPECT_EQ(marker(5), 0);
    EXPECT_EQ(marker(4), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemedetay"), 2);
}

// The row is deleted on screen and not saved, so the rows that come back are those of the stored
// slip. The revert asks its own question, and the closing check confirms that both scripted
// questions were really asked.
TEST_F(SlipWindow, revertBringsBackTheRowsAsTheyWereLoaded) {
    SlipDocument slip = batchSlip();
    ASSERT_TRUE(storeSlip(slip));
    QPointer<QWidget> window = open(kTwoPalletSlipClass, 1);
    auto* pallets = grid(window, "DBGrid1");
    run.prompter.expectQuestion("Satırı Silmek İstiyormusunuz ?", session::Answer::Yes);
    click(window, "dxButton3");
    ASSERT_EQ(shownRows(pallets).size(), 2);
    run.prompter.expectQuestion("Yaptığınız değişlikliklerden Vazgeçmek İstiyormusunuz  ?",
                                session::Answer::Yes);
    click(window, "dxButton4");
    EXPECT_EQ(shownRows(pallets).size(), 3);
    run.prompter.expectAllAnswered();
}

// Entering a code fetches the item's card and fills in the name beside it. Weights belong to the
// item, so changing M01 to K1 sets the gross back to 0, while typing M01 again leaves the 800
// alone.
TEST_F(SlipWindow, aProductCodeTypedWithEnterTakesTheCardAndAnotherItemClearsTheWeights) {
    QPointer<QWidget> window = open(kTwoPalletSlipClass);
    auto* pallets = grid(window, "DBGrid1");
    const int code = columnOf(pallets, "Mal.Kodu");
    typeIntoCell(pallets, 0, code, "M01");
    EXPECT_EQ(shownRows(pallets)[0][code + 1], "PORTAKAL");
    EXPECT_EQ(pallets->currentIndex().column(), code + 1);  // Enter went on to the next column
    typeIntoCell(pallets, 0, columnOf(pallets, "Bürüt Kg"), "800");
    typeIntoCell(pallets, 0, code, "M01");  // the same item keeps what was typed
    EXPECT_EQ(shownRows(pallets)[0][columnOf(pallets, "Bürüt Kg")], "800");
    typeIntoCell(pallets, 0, code, "K1");
    EXPECT_EQ(shownRows(pallets)[0][code + 1], "KASA 1");
    EXPECT_EQ(shownRows(pallets)[0][columnOf(pallets, "Bürüt Kg")], "0");
    typeIntoCell(pallets, 0, code, "YOK");
    // The recorder holds everything said since the window opened, so this also shows that the
    // accepted codes before it raised no message.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Stok Kaydı Bulunamadı"});
}

// The same key has two meanings, decided by the pallet number of the current row: with a number it
// moves up, without one it removes the row.
TEST_F(SlipWindow, upOnARowWithoutAPalletNumberDeletesIt) {
    QPointer<QWidget> window = open(kTwoPalletSlipClass);
    fillHeader(window);
    click(window, "dxButton9");
    auto* pallets = grid(window, "DBGrid1");
    ASSERT_EQ(shownRows(pallets).size(), 3);
    pallets->setFocus();
    pallets->setCurrentIndex(pallets->model()->index(2, 0));
    zitra::testing::pressKey(pallets, Qt::Key_Up);
    EXPECT_EQ(pallets->currentIndex().row(), 1);
    EXPECT_EQ(shownRows(pallets).size(), 3);  // a numbered row only moves up
    // A typed 0 counts as having no pallet number. The current cell is set again afterwards
    // because finishing an entry moves the cursor along the row.
    typeIntoCell(pallets, 2, 0, "0");
    pallets->setCurrentIndex(pallets->model()->index(2, 0));
    // The last row's number typed away: Down is dropped there, Up deletes the row.
    zitra::testing::pressKey(pallets, Qt::Key_Down);
    EXPECT_EQ(pallets->currentIndex().row(), 2);
    zitra::testing::pressKey(pallets, Qt::Key_Up);
    EXPECT_EQ(shownRows(pallets).size(), 2);
}

// Goes through the call's conditions in order: the buyer first, then the batch, then whether the
// grid already holds a load. Recorded messages pile up, so they are cleared between steps to let
// each comparison see just its own.
TEST_F(SlipWindow, theCallsSayWhatIsMissing) {
    QPointer<QWidget> window = open(kTwoPalletSlipClass);
    click(window, "dxButton9");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Alıcı Cari Kodu Seçiniz "});
    EXPECT_TRUE(field(window, "FIRKOD")->hasFocus());
    run.prompter.clearRecorded();
    enterBuyer(window, "120");
    click(window, "dxButton9");  // no batch: nothing said, nothing done
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    click(window, "dxButton10");  // nothing registered by the mobile loading for the slip
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Yükleme  Bulunamadı"});
    run.prompter.clearRecorded();
    replaceText(field(window, "PARTINO"), "12");
    click(window, "dxButton9");
    ASSERT_EQ(shownRows(grid(window, "DBGrid1")).size(), 3);
    // A second call does not add to or replace the rows on screen. Without this refusal the same
    // five pallets could be laid into the grid twice.
    click(window, "dxButton9");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Yükleme İşlemi var "});
    EXPECT_EQ(shownRows(grid(window, "DBGrid1")).size(), 3);
}

// Registered pallets are matched by the slip number, here 1, which the new window receives because
// no slip is stored yet. No batch is typed, as this call does not need one.
TEST_F(SlipWindow, theMobileCallTakesThePalletsRegisteredForTheSlip) {
    QPointer<QWidget> window = open(kThreePalletSlipClass);
    for (double line = 1; line <= 4; ++line)
        db().exec(
            "INSERT INTO yuklenenpaletler (SIRKOD, FISNO, SIRA, YUKLEMEFISNO, FIRKOD, YUKLEMETARIHI, "
            "MALKODU, "
            "MALADI, BARKODU, KMALKODU, KMALADI, NET) VALUES (?, 1, ?, 1, ?, ?, 'M01', 'PORTAKAL', ?, 'K1', "
            "'KASA 1', 700)",
            {kCompany, line, kBuyer, kSlipDate, QStringLiteral("MOBIL%1").arg(line)});
    enterBuyer(window, "120");
    // The date is moved away first, so that the check after the click proves that the call itself
    // sets the box.
    widget<zitra::ui::DateBox>(window, "DateEdit1")->setDate(QDate(2026, 12, 1));
    click(window, "dxButton10");
    EXPECT_EQ(widget<zitra::ui::DateBox>(window, "DateEdit1")->date(), QDate(2026, 1, 1));
    const auto rows = shownRows(grid(window, "DBGrid1"));
    // Four registered pallets three to a row leave the fourth in the first slot of the second row.
    // The five weighed pallets of the fixture are not drawn in.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][columnOf(grid(window, "DBGrid1"), "Barkod 1")], "MOBIL4");
}

// Both windows load the slip in the same state. The first save moves the slip on, so the second
// window holds an outdated copy and is refused; otherwise it would overwrite the first window's
// plate with its own.
TEST_F(SlipWindow, aSlipOpenInTwoWindowsIsSavedByTheFirstAndRefusedToTheSecond) {
    SlipDocument slip = batchSlip();
    ASSERT_TRUE(storeSlip(slip));
    QPointer<QWidget> first = open(kTwoPalletSlipClass, 1);
    QPointer<QWidget> second = open(kTwoPalletSlipClass, 1);
    replaceText(field(first, "PLAKA"), "01 ILK 1");
    click(first, "dxButton1");
    QApplication::processEvents();
    EXPECT_EQ(db().scalar("SELECT PLAKA FROM yuklemeana WHERE FISNO = 1").toString(), "01 ILK 1");
    QApplication::setActiveWindow(second);
    replaceText(field(second, "PLAKA"), "02 IKI 2");
    click(second, "dxButton1");
    QApplication::processEvents();
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{db::staleWindowMessage()});
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());  // the window stays with what was typed
    EXPECT_EQ(field(second, "PLAKA")->text(), "02 IKI 2");
    EXPECT_EQ(db().scalar("SELECT PLAKA FROM yuklemeana WHERE FISNO = 1").toString(), "01 ILK 1");
}

// A stored three-pallet slip, with columns the window never shows set on its rows and its summary, opened and
// saved as it stands: every row, the summary, the pallets' markers and the sale row stay as they were (the
// rows' trade group is the header's, which every save gives them).
TEST_F(SlipWindow, aStoredSlipOpenedAndSavedUnchangedKeepsEveryColumnOfItsRowsAndSummary) {
    SlipDocument slip = batchSlip(3);
    ASSERT_TRUE(storeSlip(slip));
    // These values go straight into the tables because no window offers them. A save that rebuilt
    // its rows from the visible cells alone would lose them, which the comparison below would
    // catch.
    db().exec(
        "UPDATE yuklemedetay SET IRSALIYENO = 'IRS-1', PLAKA = '07 X 1', NAKLIYECI = 'TAŞIYAN', "
        "ALTFIRMA = 'ALT 1', ALTFIRMA_2 = 'ALT 3', PALETDARA = 22, NETMIKTARTEMP = 1.5, BOY = 'L', BOY_2 = "
        "'XL' "
        "WHERE SIRA = 1");
    db().exec(
        "UPDATE yuklemetoplam SET TGKODU = 3, BIRIMKG = 1.5, INDIRIM1 = 2, INDTOPLAM = 4, TUTAR = 7, "
        "ACIKLAMA = 'İNDİRİM NOTU', BOY = 'L'");
    // The header table is left out of this snapshot because its change counter must differ after a
    // save. It is read separately below.
    const QStringList rows = tableSnapshot(db(), {"yuklemedetay", "yuklemetoplam", "kantargirispalet"});
    ASSERT_EQ(rows.filter(QStringLiteral("yuklemetoplam:")).size(), 1);
    const QVariant counter = db().scalar("SELECT SURUM FROM yuklemeana WHERE FISNO = 1");

    QPointer<QWidget> window = open(kTwoPalletSlipClass, 1);
    EXPECT_EQ(window->windowTitle(), "Araç Yükleme Fişi 3' li");
    click(window, "dxButton1");
    QApplication::processEvents();
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
        << run.prompter.messageTexts().join("; ").toStdString();
    // The save did write (the change counter moved on); nothing else changed.
    EXPECT_NE(db().scalar("SELECT SURUM FROM yuklemeana WHERE FISNO = 1"), counter);
    const QStringList after = tableSnapshot(db(), {"yuklemedetay", "yuklemetoplam", "kantargirispalet"});
    // Rows are looked up one by one, whatever their order, so a failure prints the row that
    // changed. The size check that follows is needed as well, since a lost row would pass this
    // loop unnoticed.
    for (const QString& row : after) EXPECT_TRUE(rows.contains(row)) << row.toStdString();
    EXPECT_EQ(after.size(), rows.size());
    EXPECT_EQ(count("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '400'"), 1);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT BORC FROM carihareket WHERE ISLEMTURU = '400'").toDouble(),
                     num(slip.header, "SATISTUTARI"));
}

// Text or a comma typed into a number cell: the text is refused with the cell's caption and loses nothing,
// the decimal comma is the number the grid shows.
TEST_F(SlipWindow, textTypedIntoANumberCellIsRefusedAndACommaIsADecimal) {
    QPointer<QWidget> window = open(kTwoPalletSlipClass);
    auto* pallets = grid(window, "DBGrid1");
    const int gross = columnOf(pallets, "Bürüt Kg");
    typeIntoCell(pallets, 0, gross, "812,5");
    EXPECT_EQ(shownRows(pallets)[0][gross], "812,5");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    typeIntoCell(pallets, 0, gross, "12a");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{card_form::invalidNumberMessage(
                                               QStringLiteral("Bürüt Kg"), QStringLiteral("12a"))});
    // The refused text does not clear the cell: the 812,5 accepted before it is still there.
    EXPECT_EQ(shownRows(pallets)[0][gross], "812,5");

    // The same in the summary, whose price follows at once.
    fillHeader(window);
    click(window, "dxButton9");
    click(window, "dxButton6");
    QTableView* summary = grid(window, "cxGrid1");
    run.prompter.clearRecorded();
    typeIntoCell(summary, 0, columnOf(summary, "Satış Fiyatı"), "iki");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{card_form::invalidNumberMessage(
                                               QStringLiteral("Satış Fiyatı"), QStringLiteral("iki"))});
    EXPECT_EQ(shownRows(summary)[0][columnOf(summary, "Satış Fiyatı")], "");
}

// The mobile loading holds the delete back while more than one of its pallets is registered for the slip and
// the current row carries no product.
TEST_F(SlipWindow, theMobileLoadingHoldsTheDeleteBack) {
    // Two lines are the smallest number that holds the delete back. No pallets are called
    // afterwards, so the current grid row has no product, which is the other half of the
    // condition.
    for (double line = 1; line <= 2; ++line)
        db().exec(
            "INSERT INTO yuklenenpaletler (SIRKOD, FISNO, SIRA, YUKLEMEFISNO, FIRKOD, YUKLEMETARIHI, "
            "MALKODU, "
            "MALADI, BARKODU, NET) VALUES (?, 1, ?, 1, ?, ?, 'M01', 'PORTAKAL', ?, 700)",
            {kCompany, line, kBuyer, kSlipDate, QStringLiteral("MOBIL%1").arg(line)});
    QPointer<QWidget> window = open(kTwoPalletSlipClass);
    fillHeader(window);
    ASSERT_EQ(count("SELECT COUNT(*) FROM yuklemeana WHERE FISNO = 1"), 1);
    click(window, "dxButton2");
    QApplication::processEvents();
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{kMobileLoadingBlocksDelete});
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    // The refusal comes before anything is removed: the reserved header and both registered lines
    // are still there.
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemeana WHERE FISNO = 1"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklenenpaletler"), 2);
}

// The sub-buyer's code brings its name; F11 on the carrier and the driver takes an account from the list (the
// driver's telephone with it).
TEST_F(SlipWindow, theSubBuyerAndTheCarrierAndDriverPicks) {
    QPointer<QWidget> window = open(kTwoPalletSlipClass);
    replaceText(field(window, "AFIRKOD"), "130");
    field(window, "AFIRMAADI")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(field(window, "AFIRMAADI")->text(), "İKİNCİ ALICI");
    replaceText(field(window, "AFIRKOD"), "13x");
    field(window, "AFIRMAADI")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Cari Kodu Sayısal Olmalıdır"});

    // The pick is queued before F11 because the list answers at once from what was scripted. The
    // carrier takes just the account's name; the driver's pick below also fills the telephone from
    // TELEFON1.
    run.pickers.expectPick("Tfirmag", QVariantMap{{"FIRKOD", 130.0}, {"FIRMAADI", "YOLCU NAKLİYAT"}});
    field(window, "NAKLIYECI")->setFocus();
    zitra::testing::pressKey(field(window, "NAKLIYECI"), Qt::Key_F11);
    EXPECT_EQ(field(window, "NAKLIYECI")->text(), "YOLCU NAKLİYAT");
    run.pickers.expectPick("Tfirmag",
                           QVariantMap{{"FIRKOD", 130.0}, {"FIRMAADI", "ALİ VELİ"}, {"TELEFON1", "0532 1"}});
    field(window, "SOFOR")->setFocus();
    zitra::testing::pressKey(field(window, "SOFOR"), Qt::Key_F11);
    EXPECT_EQ(field(window, "SOFOR")->text(), "ALİ VELİ");
    EXPECT_EQ(field(window, "SOFORTELEFON")->text(), "0532 1");
}

// "." of the three-pallet window builds the summary from the rows, each product's net its gross less its
// tare; the two-pallet window has no such entry.
TEST_F(SlipWindow, theThreePalletRebuildSumsTheRows) {
    QPointer<QWidget> two = open(kTwoPalletSlipClass);
    for (QAction* entry : two->actions()) EXPECT_NE(entry->objectName(), "N1");
    two->close();
    QPointer<QWidget> window = open(kThreePalletSlipClass);
    fillHeader(window);
    click(window, "dxButton9");
    QAction* rebuild = nullptr;
    for (QAction* entry : window->actions())
        if (entry->objectName() == QLatin1String("N1"))
            rebuild = entry;
    // Stays null when the window has no such entry, so the test stops here before following the
    // pointer.
    ASSERT_NE(rebuild, nullptr);
    EXPECT_EQ(rebuild->text(), ".");
    rebuild->trigger();
    QTableView* summary = grid(window, "cxGrid1");
    const auto rows = shownRows(summary);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][columnOf(summary, "Palet Sayısı")], "5");
    // Gross 4000 less a tare of 302 gives the net of 3698, summed over five pallets of one
    // product.
    EXPECT_EQ(rows[0][columnOf(summary, "Bürüt KG")], "4000");
    EXPECT_EQ(rows[0][columnOf(summary, "Net KG")], "3698");
}

// Enter goes along the row, whether or not its first slot holds a product; after the last pallet's net it
// goes to the next row's first column, a new row after the last.
TEST_F(SlipWindow, enterGoesAlongTheRowAndAfterTheLastNetToTheNextRow) {
    for (const int perRow : {2, 3}) {
        SCOPED_TRACE(perRow);
        QPointer<QWidget> window = open(perRow == 3 ? kThreePalletSlipClass : kTwoPalletSlipClass);
        auto* pallets = grid(window, "DBGrid1");
        // Adding twelve moves from the first slot's gross column to the second slot's. The first
        // slot is left empty, so this shows that Enter does not depend on it.
        const int secondGross = columnOf(pallets, "Bürüt Kg") + 12;
        typeIntoCell(pallets, 0, secondGross, "700");
        EXPECT_EQ(pallets->currentIndex().row(), 0);
        EXPECT_EQ(pallets->currentIndex().column(), secondGross + 1);
        // The net weight is the tenth column of a slot, three before the slot's end: column 21
        // with two pallets to a row, 33 with three. The caption check below guards this arithmetic
        // if the columns are ever rearranged.
        const int lastNet = perRow * 12 - 3;
        ASSERT_EQ(pallets->model()->headerData(lastNet, Qt::Horizontal).toString(), "Net Kg");
        typeIntoCell(pallets, 0, lastNet, "650");
        EXPECT_EQ(shownRows(pallets).size(), 2);
        EXPECT_EQ(pallets->currentIndex().row(), 1);
        EXPECT_EQ(pallets->currentIndex().column(), 0);
        window->close();
        QApplication::processEvents();
    }
}

// F11 in a slot's product or packaging code takes the stock list's item as a typed code, with its card.
TEST_F(SlipWindow, f11InASlotCodeTakesTheStockListsItem) {
    QPointer<QWidget> window = open(kTwoPalletSlipClass);
    auto* pallets = grid(window, "DBGrid1");
    const int packaging = columnOf(pallets, "A.Kodu") + 12;  // the second slot's
    pallets->setFocus();
    pallets->setCurrentIndex(pallets->model()->index(0, packaging));
    run.pickers.expectPick("Tstoklist", QVariantMap{{"STOKTKODU", "K1"}, {"STOKTADI", "KASA 1"}});
    zitra::testing::pressKey(pallets, Qt::Key_F11);
    const QStringList row = shownRows(pallets).front();
    EXPECT_EQ(row[packaging], "K1");
    EXPECT_EQ(row[packaging + 1], "KASA 1");
    EXPECT_EQ(pallets->currentIndex().column(), packaging + 1);
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
}

// The second window of a slip the first one saved meanwhile may not delete it either: the slip, its pallets'
// markers and its sale row stay as the first window's save left them.
TEST_F(SlipWindow, aSlipSavedInAnotherWindowIsNotDeletedFromTheStaleOne) {
    SlipDocument slip = batchSlip();
    ASSERT_TRUE(storeSlip(slip));
    QPointer<QWidget> first = open(kTwoPalletSlipClass, 1);
    QPointer<QWidget> second = open(kTwoPalletSlipClass, 1);
    // The second window was opened last and is the active one, so the first is brought forward
    // before anything is typed into it.
    QApplication::setActiveWindow(first);
    replaceText(field(first, "PLAKA"), "01 ILK 1");
    click(first, "dxButton1");
    QApplication::processEvents();
    ASSERT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join(";").toStdString();
    // Taken after the first window's save, so the comparison shows that the refused delete changed
    // nothing and that the first window's plate is kept.
    const QStringList saved = tableSnapshot(db(), kSlipTables);
    QApplication::setActiveWindow(second);
    run.prompter.expectQuestion("Bodroyu Silmek İstiyormusunuz ?", session::Answer::Yes);
    click(second, "dxButton2");
    QApplication::processEvents();
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{db::staleWindowMessage()});
    EXPECT_EQ(tableSnapshot(db(), kSlipTables), saved);
    EXPECT_EQ(marker(1), 1);
}

// The buyer left shows its balance before the slip date, which the slip keeps as its previous balance;
// "Yüklemeyi Tamamla" totals the priced load into the account totals beside the summary.
TEST_F(SlipWindow, theBuyersBalanceShowsAsItIsLeftAndCompletingTotalsTheLoad) {
    db().exec("INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, BORC) VALUES (?, ?, ?, 1000)",
              {kCompany, kBuyer, kSlipDate.addDays(-3)});
    QPointer<QWidget> window = open(kTwoPalletSlipClass);
    fillHeader(window);
    EXPECT_EQ(field(window, "bak")->text(), "1.000,00");
    EXPECT_EQ(widget<QLabel>(window, "Label41")->text(), "B");
    click(window, "dxButton9");
    click(window, "dxButton6");
    QTableView* summary = grid(window, "cxGrid1");
    typeIntoCell(summary, 0, columnOf(summary, "Satış Fiyatı"), "2,5");
    click(window, "dxButton8");
    const auto totals = shownRows(grid(window, "DBGrid3"));
    ASSERT_EQ(totals.size(), 1);
    EXPECT_EQ(totals[0][2], "YÜKLEME TOPLAMI");
    // 3698 kg at 2,5 make 9245. This row is the load alone: the earlier 1000 is not added to it.
    EXPECT_EQ(totals[0][3], "9.245,00");
    EXPECT_EQ(totals[0][5], "B");
    click(window, "dxButton1");
    QApplication::processEvents();
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join(";").toStdString();
    // The balance shown when the buyer was left is stored with the slip in PALETDARA, apart from
    // the sale amount, so reopening the slip can show it again.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT PALETDARA FROM yuklemeana WHERE FISNO = 1").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SATISTUTARI FROM yuklemeana WHERE FISNO = 1").toDouble(), 9245);
}

// A slip the list opens for reading only ("İncele") takes no change: no save, delete, call or summary
// command.
TEST_F(SlipWindow, aSlipOpenedForReadingOnlyOffersNoCommandThatWrites) {
    SlipDocument slip = batchSlip();
    ASSERT_TRUE(storeSlip(slip));
    // The request is filled by hand because the fixture's open() has no way to ask for reading
    // only.
    session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = 1;
    request.ViewOnly = true;
    QPointer<QWidget> window = run.context.forms().open(QString::fromLatin1(kTwoPalletSlipClass), request);
    ASSERT_FALSE(window.isNull());
    window->show();
    EXPECT_EQ(shownRows(grid(window, "DBGrid1")).size(), 3);
    for (const char* name : {"dxButton1", "dxButton2", "dxButton3", "dxButton5", "dxButton9", "dxButton10",
                             "dxButton6", "dxButton8"})
        EXPECT_FALSE(widget<QWidget>(window, name)->isEnabled()) << name;
    EXPECT_FALSE(field(window, "PLAKA")->isEnabled());
    // Disabled buttons alone would still let a cell be typed over, so the model itself must report
    // its cells as not editable.
    EXPECT_FALSE(grid(window, "DBGrid1")->model()->flags(grid(window, "DBGrid1")->model()->index(0, 0)) &
                 Qt::ItemIsEditable);
}

}  // namespace
}  // namespace zitra::loading::test
