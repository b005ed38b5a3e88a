// The invoice window's commands that hand the work to another window: the bring-in pickers, the label
// screen, the slips, the stock card and the item's movements. Driven as a user does.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "documents/family/bring_in_picker.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/source_documents.h"
#include "documents/sales-invoice/sales_invoice.h"
#include "documents/sales-invoice/tests/invoice_window_run.h"
#include "session/form_registry.h"
#include "shell/command_requests.h"
#include "shell/command_run.h"
#include "stock/stock_card_form.h"
#include "stock/stock_pick_list.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::shownRowCount;
using zitra::testing::testDatabase;
using zitra::testing::widget;

namespace {

// Both days lie in the week the picker proposes when today is 10 March, so no test has to change
// the dates.
const QDate kSourceMarch5(2026, 3, 5);
const QDate kSourceMarch8(2026, 3, 8);

// A window another subsystem would bring, standing in for it: it notes what it was opened with.
struct Opened {
    QString className;
    std::any request;
    // Held by value, so flags that change after the opening do not alter what was noted.
    zitra::session::TSirketBilgileri login;  // the login state as the window saw it when it opened
};

// The customer 100, the items K1 to K3, and the stand-ins for windows of other subsystems.
struct InvoiceRun : InvoiceWindowRun {
    // In order of opening; the tests pick entries by index.
    std::vector<Opened> opened;

    InvoiceRun() {
        // Set before any window opens, because the dates the picker proposes are counted from this
        // day.
        run.clock.setToday(QDate(2026, 3, 10));
        testDatabase().exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, SATIS) "
                                           "VALUES (?, 100, 'ALICI A', 'TL', 1)"),
                            {company()});
        // Each item costs 10 with a KDV of 0, so totals can be followed by hand: 3 of K2 come to
        // 30,00.
        int sira = 0;
        for (const char* code : {"K1", "K2", "K3"})
            testDatabase().exec(
                QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, SIRA, SFIYAT1, KDV, BIRIM) "
                               "VALUES (?, ?, ?, ?, 10, 0, 'KG')"),
                {company(), QString::fromLatin1(code), QStringLiteral("AD ") + QString::fromLatin1(code),
                 ++sira});
    }

    // To be called before open(), since the invoice enables its entries according to what is
    // registered by then. The factory keeps a pointer to this run, so the run must stay where it
    // was built.
    void standIn(const char* className) {
        zitra::testing::registerFormTakingAnyRequest(
            run.context.forms(), QString::fromLatin1(className),
            [this, name = QString::fromLatin1(className)](zitra::session::FormContext& ctx,
                                                          const std::any& request) {
                // The login state is copied at the moment of opening, which shows that the invoice
                // sets its flags before the other window is made.
                opened.push_back({name, request, ctx.sirketBilgileri()});
                auto* window = new QWidget;
                keep(window);
                return window;
            });
    }

    // An invoice, from the given kind of source document, for the customer 100.
    DocumentEditorForm* open(double sourceType = 0) {
        zitra::session::UGFatura_ request;
        // With 0 the F6 picker falls back to dispatch notes; 232 makes it look for offers.
        request.SourceFISTUR = sourceType;
        DocumentEditorForm* window = InvoiceWindowRun::open(request);
        // The account is entered only when a window came back, as there is nothing to type into
        // otherwise.
        if (window)
            enterAccount(window, "100");
        return window;
    }
};

QString lastMessage(const InvoiceRun& r) {
    const QStringList shown = r.run.prompter.messageTexts();
    // last() must not be called on an empty list, so "no message yet" reads as an empty string.
    return shown.isEmpty() ? QString() : shown.last();
}

// The invoice is the window the user works in again (a window it opened took the focus).
void backTo(DocumentEditorForm* window) {
    window->activateWindow();
    // Activation arrives later through the window system, and shortcuts go to the active window,
    // so the next key has to wait for it.
    EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
}

// Ticks the row as a user would, with a real click. The row is scrolled into view first, because
// the point clicked has to lie inside the viewport.
void clickRow(QTableView* grid, int row) {
    grid->scrollTo(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, 1)).center());
}

int rowsOf(QDialog& picker, const char* grid) {
    return shownRowCount(widget<QTableView>(&picker, grid));
}

// The user searches with the dates the picker proposes, ticks the rows and transfers them.
int searchTickAndTransfer(QDialog& picker, std::vector<int> rows) {
    // The rows exist only after the search, so it has to come before the ticks. An empty list of
    // rows means a transfer with nothing ticked.
    click(&picker, "searchButton");
    for (int row : rows) clickRow(widget<QTableView>(&picker, "headerGrid"), row);
    click(&picker, "transferButton");
    return picker.result();
}

// Finds a menu entry by its object name, so a test can trigger it without opening the menu.
// Triggering a disabled entry does nothing.
QAction* entry(QWidget* window, const QString& command) {
    return widget<QAction>(window, QStringLiteral("popup_") + command);
}

}  // namespace

TEST(InvoiceBringIn, f6BringsTwoTickedNotesIntoThisWindow) {
    InvoiceRun r;
    insertSource({222, 7, 55, kSourceMarch5, 100, {{"K1", 1, 10}, {"K2", 2, 40}, {"K3", 3, 90}}});
    insertSource({222, 8, 56, kSourceMarch8, 100, {{"K3", 4, 160}, {"K1", 5, 250}}});
    QPointer<DocumentEditorForm> window = r.open();
    ASSERT_EQ(window->editor().lines().size(), 1u);  // the empty line for the first entry
    // The script has to be in place before the key is pressed: the picker runs within the key
    // press, and pressKey() returns once the picker is done.
    r.run.dialogs.expect("BringInPicker", [](QDialog& picker) {
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("İrsaliye Listesi"));
        EXPECT_EQ(widget<QPushButton>(&picker, "searchButton")->text(), QStringLiteral("İrsaliye Ara"));
        // Seven days before the 10 March set on the clock.
        EXPECT_EQ(widget<zitra::ui::DateBox>(&picker, "fromDate")->date(), QDate(2026, 3, 3));
        EXPECT_EQ(widget<zitra::ui::DateBox>(&picker, "toDate")->date(), QDate(2026, 3, 10));
        click(&picker, "searchButton");
        EXPECT_EQ(rowsOf(picker, "headerGrid"), 2);
        EXPECT_EQ(rowsOf(picker, "lineGrid"), 0) << "no line shows before a note is ticked";
        // The second note is ticked first, which shows its 2 lines, and the first then adds 3. The
        // invoice still receives the lines in list order, K1, K2, K3 and then K3, K1, whatever the
        // order of the clicks.
        clickRow(widget<QTableView>(&picker, "headerGrid"), 1);
        EXPECT_EQ(rowsOf(picker, "lineGrid"), 2);
        clickRow(widget<QTableView>(&picker, "headerGrid"), 0);
        EXPECT_EQ(rowsOf(picker, "lineGrid"), 5);
        click(&picker, "transferButton");
        return picker.result();
    });
    pressKey(window, Qt::Key_F6);

    const auto& lines = window->editor().lines();
    ASSERT_EQ(lines.size(), 5u);
    QStringList codes;
    for (const DocRow& line : lines) codes << line.text("MALKODU");
    EXPECT_EQ(codes, (QStringList{"K1", "K2", "K3", "K3", "K1"}));
    EXPECT_EQ(shownRowCount(window->grid()), 5);
    EXPECT_EQ(window->grid()->currentIndex().row(), 0);
    // 10 + 40 + 90 from the first note and 160 + 250 from the second.
    EXPECT_EQ(widget<QLineEdit>(window, "Moneyedit1")->text(), QStringLiteral("550,00"));
    EXPECT_EQ(widget<QPlainTextEdit>(window, "ACIKLAMA")->toPlainText(),
              QStringLiteral("05.03.2026 Tarihli _55_Nolu İrsaliye 08.03.2026 Tarihli _56_Nolu İrsaliye "));
    EXPECT_EQ(window->lastBringIn().records.size(), 5);
    EXPECT_EQ(window->lastBringIn().numbers, (QStringList{"", "55", "56"}));

    // The user changed the document: closing asks.
    r.run.prompter.expectQuestion("KAYDETMEK", Answer::No);
    window->close();
    // The window is deleted through the event loop, so the guarded pointer turns null only after
    // the events have run.
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull());
}

TEST(InvoiceBringIn, escapeInThePickerAddsNothingAndTheFooterIsShownAgain) {
    InvoiceRun r;
    insertSource({222, 7, 55, kSourceMarch5, 100, {{"K1", 1, 10}}});
    QPointer<DocumentEditorForm> window = r.open();
    // A line the footer does not show yet.
    DocumentEditor& editor = window->editor();
    // Written straight into the editor, past the window, so the footer still shows 0,00. That
    // makes the later 30,00 proof that leaving the picker refreshes the footer.
    editor.lines()[0].set("MALKODU", QStringLiteral("K2"));
    editor.lines()[0].set("MIKTAR", 3.0);
    editor.lines()[0].set("TUTAR", 30.0);
    // The mirror has to follow a line changed by hand like this.
    editor.mirrorLineSync(0);
    EXPECT_EQ(widget<QLineEdit>(window, "Moneyedit1")->text(), QStringLiteral("0,00"));
    r.run.dialogs.expect("BringInPicker", [](QDialog& picker) {
        picker.activateWindow();
        // The Escape key has to reach the picker, so it must be the active window before the key
        // is sent.
        EXPECT_TRUE(QTest::qWaitFor([&picker] { return QApplication::activeWindow() == &picker; }));
        click(&picker, "searchButton");
        // A note is ticked on purpose: Escape must drop the choice, not transfer it.
        clickRow(widget<QTableView>(&picker, "headerGrid"), 0);
        pressKey(widget<QTableView>(&picker, "headerGrid"), Qt::Key_Escape);
        return picker.result();
    });
    pressKey(window, Qt::Key_F6);
    ASSERT_EQ(editor.lines().size(), 1u);
    EXPECT_EQ(editor.lines()[0].text("MALKODU"), QStringLiteral("K2"));
    EXPECT_TRUE(editor.header().isEmpty("ACIKLAMA"));
    // The line's own 30, not the 10 of the ticked note.
    EXPECT_EQ(widget<QLineEdit>(window, "Moneyedit1")->text(), QStringLiteral("30,00"));
    EXPECT_TRUE(window->lastBringIn().records.isEmpty());
}

// The key is F6 as for dispatch notes; the source type in the opening request alone turns the
// picker to offers. The dispatch note with K2 has the same date and account, so it would show up
// if the type were ignored.
TEST(InvoiceBringIn, anInvoiceForOffersOffersItsWording) {
    InvoiceRun r;
    insertSource({232, 4, 44, kSourceMarch5, 100, {{"K1", 2, 40}}});
    insertSource({222, 5, 45, kSourceMarch5, 100, {{"K2", 2, 40}}});
    QPointer<DocumentEditorForm> window = r.open(232);
    r.run.dialogs.expect("BringInPicker", [](QDialog& picker) {
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Teklifleri Aktar"));
        EXPECT_EQ(widget<QPushButton>(&picker, "searchButton")->text(), QStringLiteral("Teklif Ara"));
        EXPECT_EQ(
            widget<QTableView>(&picker, "headerGrid")->model()->headerData(1, Qt::Horizontal).toString(),
            QStringLiteral("Teklif No"));
        return searchTickAndTransfer(picker, {0});
    });
    pressKey(window, Qt::Key_F6);
    ASSERT_EQ(window->editor().lines().size(), 1u);
    EXPECT_EQ(window->editor().lines()[0].text("MALKODU"), QStringLiteral("K1"));
    EXPECT_EQ(window->editor().header().text("ACIKLAMA"),
              QStringLiteral("05.03.2026 Tarihli _44_Nolu Teklif "));
}

TEST(InvoiceBringIn, theDispatchNotePickerClosesOnTransferEvenWithNothingTicked) {
    InvoiceRun r;
    insertSource({222, 7, 55, kSourceMarch5, 100, {{"K1", 1, 10}}});
    QPointer<DocumentEditorForm> window = r.open();
    r.run.dialogs.expect("BringInPicker", [](QDialog& picker) { return searchTickAndTransfer(picker, {}); });
    pressKey(window, Qt::Key_F6);
    EXPECT_EQ(lastMessage(r),
              QStringLiteral("Aktarılacak Bir Bilgi Yok! Lütfen Bir veya Birkaç İrsaliye Seçiniz."));
    EXPECT_EQ(window->editor().lines().size(), 1u);
    // The empty line also counts as one, so its blank code is what proves that nothing was
    // brought.
    EXPECT_TRUE(window->editor().lines()[0].isEmpty("MALKODU"));
}

TEST(InvoiceBringIn, ordersAreReservedAtOnceUntilTheWindowEnds) {
    const struct {
        const char* end;
        double kalan;
    } cases[] = {{"closed unsaved", 0}, {"saved", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        // Each round inserts slips 3 and 4 again and so needs a run of its own.
        InvoiceRun r;
        insertSource({230, 3, 31, kSourceMarch5, 100, {{"K1", 2, 40}}});
        insertSource({230, 4, 32, kSourceMarch8, 100, {{"K2", 1, 10}}});
        QPointer<DocumentEditorForm> window = r.open();
        r.run.dialogs.expect("BringInPicker", [](QDialog& picker) {
            EXPECT_EQ(picker.windowTitle(), QStringLiteral("Sipariş  Seç"));
            EXPECT_EQ(widget<QPushButton>(&picker, "searchButton")->text(), QStringLiteral("Sipariş Ara"));
            return searchTickAndTransfer(picker, {0, 1});
        });
        pressKey(window, Qt::Key_F7);
        ASSERT_EQ(window->editor().lines().size(), 2u);
        // Reserved while the invoice is still unsaved, so that no other invoice can list them.
        EXPECT_DOUBLE_EQ(orderKalan(3), 2);
        EXPECT_DOUBLE_EQ(orderKalan(4), 2);
        EXPECT_DOUBLE_EQ(window->editor().header().num("ODM"), 1);

        // Not listed again while reserved.
        r.run.dialogs.expect("BringInPicker", [](QDialog& picker) {
            click(&picker, "searchButton");
            EXPECT_EQ(rowsOf(picker, "headerGrid"), 0);
            // Left without a transfer, so the two lines already brought must remain.
            click(&picker, "closeButton");
            return picker.result();
        });
        pressKey(window, Qt::Key_F7);
        EXPECT_EQ(lastMessage(r), QStringLiteral("İstenilen Kriterlere Uygun Bilgi Bulunamadı"));
        ASSERT_EQ(window->editor().lines().size(), 2u);

        // F2 saves and closes the window without a question; the other way out asks, and the
        // answer No discards the invoice. In both cases the window is gone before the orders are
        // checked.
        if (std::string(c.end) == "saved") {
            pressKey(window, Qt::Key_F2);
        } else {
            r.run.prompter.expectQuestion("KAYDETMEK", Answer::No);
            window->close();
        }
        QApplication::processEvents();
        EXPECT_TRUE(window.isNull());
        EXPECT_DOUBLE_EQ(orderKalan(3), c.kalan);
        EXPECT_DOUBLE_EQ(orderKalan(4), c.kalan);
    }
}

TEST(InvoiceBringIn, theOrderPickerListsAgainAnOrderWhoseWindowIsGone) {
    InvoiceRun r;
    // Reserved by a program that was killed: no lock stands for it.
    insertSource({230, 3, 31, kSourceMarch5, 100, {{"K1", 2, 40}}, 2});
    // Kalan 2 alone does not keep an order off the list. In the test above the window holding the
    // orders is alive and they stay hidden; here nobody holds order 31, so the search offers it
    // again.
    QPointer<DocumentEditorForm> window = r.open();
    r.run.dialogs.expect("BringInPicker", [](QDialog& picker) {
        click(&picker, "searchButton");
        EXPECT_EQ(rowsOf(picker, "headerGrid"), 1);
        // Nothing ticked: the message, and the picker stays for another choice.
        click(&picker, "transferButton");
        EXPECT_TRUE(picker.isVisible());
        // Zero because the dialog has not finished yet; the refused transfer must not end it.
        EXPECT_EQ(picker.result(), 0);
        clickRow(widget<QTableView>(&picker, "headerGrid"), 0);
        click(&picker, "transferButton");
        return picker.result();
    });
    pressKey(window, Qt::Key_F7);
    EXPECT_TRUE(r.run.prompter.messageTexts().contains(
        QStringLiteral("Aktarılacak Bir Bilgi Yok! Lütfen Bir veya Birkaç İrsaliye Seçiniz.")));
    EXPECT_EQ(window->editor().lines().size(), 1u);
    // Reserved anew, this time by a window that exists.
    EXPECT_DOUBLE_EQ(orderKalan(3), 2);
    // An order moved no goods, so the snapshot is cleared and a save would book the whole
    // quantity.
    EXPECT_DOUBLE_EQ(window->editor().lines()[0].num("MIKTARTEMP"), 0);
}

TEST(InvoiceCommands, ctrlTOpensTheLabelScreenForScaleLabelsOnThisWindowsLines) {
    InvoiceRun r;
    r.standIn("Tbarkod");
    // Registered as well, so that Ctrl+T has a second window it could reach; the label screen
    // alone must open.
    r.standIn("TTahsilatGirisi");
    QPointer<DocumentEditorForm> window = r.open();
    pressKey(window, Qt::Key_T, Qt::ControlModifier);
    ASSERT_EQ(r.opened.size(), 1u);
    const Opened& labels = r.opened[0];
    EXPECT_EQ(labels.className, QStringLiteral("Tbarkod"));
    // The scale entry leaves LabelFromSalesInvoice and LabelKindBarcode at 0, whereas the barcode
    // entry further down sets both to 1.
    EXPECT_EQ(labels.login.LabelScaleFromInvoices, 1);
    EXPECT_EQ(labels.login.LabelKindShelf, 1);
    EXPECT_EQ(labels.login.LabelFromSalesInvoice, 0);
    EXPECT_EQ(labels.login.LabelKindBarcode, 0);
    // Already 1 when the screen is built, so the flag is raised before the opening and not after
    // it.
    EXPECT_EQ(labels.login.LabelScreenOpen, 1);
    const auto request = std::any_cast<zitra::shell::LabelScreenRequest>(labels.request);
    EXPECT_EQ(request.source.data(), window.data());
    // The line gets its item after the label screen has opened. The request still delivers K1,
    // because lines() reads the invoice when it is called and holds no copy from the opening.
    window->editor().lines()[0].set("MALKODU", QStringLiteral("K1"));
    const auto lines = request.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].value("MALKODU").toString(), QStringLiteral("K1"));

    // One label screen at a time.
    backTo(window);
    pressKey(window, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(r.opened.size(), 1u);
    EXPECT_EQ(lastMessage(r), zitra::shell::kLabelScreenOpenMessage);
    // The refusal comes before the flags are touched, otherwise the open screen would find those
    // of the barcode entry.
    EXPECT_EQ(r.run.context.sirketBilgileri().LabelFromSalesInvoice, 0);

    // The screen clears the flag when it closes; the barcode entry then opens it with its own flags.
    r.run.context.sirketBilgileri().LabelScreenOpen = 0;
    entry(window, "barcodeLabels")->trigger();
    ASSERT_EQ(r.opened.size(), 2u);
    EXPECT_EQ(r.opened[1].login.LabelFromSalesInvoice, 1);
    EXPECT_EQ(r.opened[1].login.LabelKindBarcode, 1);
}

TEST(InvoiceCommands, theCollectionEntryOpensANewSlipWithoutTheInvoicesAccount) {
    InvoiceRun r;
    r.standIn("TTahsilatGirisi");
    QPointer<DocumentEditorForm> window = r.open();
    // Ctrl+T belongs to the scale labels, whose screen this run lacks: nothing opens.
    pressKey(window, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(r.opened.empty());
    entry(window, "collection")->trigger();
    ASSERT_EQ(r.opened.size(), 1u);
    EXPECT_EQ(r.opened[0].className, QStringLiteral("TTahsilatGirisi"));
    const auto request = std::any_cast<zitra::session::UGTahsilat_>(r.opened[0].request);
    EXPECT_FALSE(request.OpenExisting);
    EXPECT_DOUBLE_EQ(request.SourceFISTUR, 22);
    EXPECT_DOUBLE_EQ(request.FISNO, 0);
    // Customer 100 is entered in the invoice, yet the slip starts with no account, name or
    // description.
    EXPECT_DOUBLE_EQ(request.FIRKOD, 0);
    EXPECT_TRUE(request.FIRMAADI.isEmpty());
    EXPECT_TRUE(request.ACIKLAMA.isEmpty());
}

TEST(InvoiceCommands, entriesWhoseWindowIsNotRegisteredAreDisabled) {
    const QStringList handedOff{"collection",     "payment",        "cardCollection", "cardPayment",
                                "customerCheque", "ownCheque",      "endorsedCheque", "newStockCard",
                                "priceChange",    "stockMovements", "barcodeLabels",  "shelfLabels",
                                "scaleLabels"};
    // One registered window can switch on several entries: Tcekdetay the three cheque entries,
    // Tstokf the new card and the price change, Tbarkod the three kinds of label.
    const struct {
        std::vector<const char*> registered;
        QStringList enabled;
    } cases[] = {
        {{}, {}},
        {{"Tcekdetay", "Tstokf"},
         {"customerCheque", "ownCheque", "endorsedCheque", "newStockCard", "priceChange"}},
        {{"Tbarkod", "Tstok_hareket", "TodemeGirisi"},
         {"barcodeLabels", "shelfLabels", "scaleLabels", "stockMovements", "payment"}},
    };
    for (const auto& c : cases) {
        InvoiceRun r;
        for (const char* name : c.registered) r.standIn(name);
        QPointer<DocumentEditorForm> window = r.open();
        for (const QString& command : handedOff)
            EXPECT_EQ(entry(window, command)->isEnabled(), c.enabled.contains(command))
                << command.toStdString();
        EXPECT_TRUE(entry(window, "dispatchNotes")->isEnabled());
        EXPECT_TRUE(entry(window, "orders")->isEnabled());
        EXPECT_FALSE(widget<QPushButton>(window, "instalments")->isVisible());
        // None of the cases registers TKREDIGIRIS, so the button is disabled as well as hidden.
        EXPECT_FALSE(widget<QPushButton>(window, "instalments")->isEnabled());
    }
}

TEST(InvoiceCommands, theStockCardAndTheItemsMovementsGetTheirHandOffs) {
    InvoiceRun r;
    r.standIn("Tstokf");
    r.standIn("Tstok_hareket");
    QPointer<DocumentEditorForm> window = r.open();
    // Set to 1 beforehand, so the 0 seen by the card proves that the command cleared it.
    r.run.context.sirketBilgileri().ScaleItemCard = 1;
    pressKey(window, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(r.opened.size(), 1u);
    EXPECT_EQ(r.opened[0].className, QStringLiteral("Tstokf"));
    EXPECT_EQ(r.opened[0].login.ScaleItemCard, 0) << "an ordinary item";

    // On the empty line the list opens with an empty code; on an item's line with that item.
    r.run.context.sirketBilgileri().StockCodeHandoff = QStringLiteral("ESKİ");
    window->grid()->setCurrentIndex(window->linesModel()->index(0, 1));
    entry(window, "stockMovements")->trigger();
    // The same line again, now with an item, so the second opening differs from the first by the
    // line's content alone.
    window->editor().lines()[0].set("MALKODU", QStringLiteral("K2"));
    window->editor().lines()[0].set("MALADI", QStringLiteral("AD K2"));
    entry(window, "stockMovements")->trigger();
    // One stock card and two movement lists.
    ASSERT_EQ(r.opened.size(), 3u);
    EXPECT_EQ(r.opened[1].className, QStringLiteral("Tstok_hareket"));
    EXPECT_TRUE(r.opened[1].login.StockCodeHandoff.isEmpty());
    EXPECT_EQ(r.opened[2].login.StockCodeHandoff, QStringLiteral("K2"));
    EXPECT_EQ(r.opened[2].login.StockNameHandoff, QStringLiteral("AD K2"));

    r.run.prompter.expectQuestion("KAYDETMEK", Answer::No);
    window->close();
    // The last code handed over was K2; it sits in the shared login state and must not outlive the
    // invoice.
    EXPECT_TRUE(r.run.context.sirketBilgileri().StockCodeHandoff.isEmpty());
}

TEST(InvoiceCommands, ctrlFOpensTheCurrentLinesStockCardForChangeAndLeavesTheLine) {
    InvoiceRun r;
    zitra::stock::registerStockCardForms(r.run.context.forms());
    r.standIn("Tcekdetay");  // "Firma Çek Çıkışı" carries Ctrl+F too, after the price change
    QPointer<DocumentEditorForm> window = r.open();
    typeCell(window, 0, "MALKODU", "K2");
    typeCell(window, 0, "MIKTAR", "3");
    ASSERT_EQ(window->editor().lines()[0].text("MALADI"), QStringLiteral("AD K2"));
    // Kept to show afterwards that opening the card changes nothing in the invoice's total.
    const QString priced = footer(window, "Moneyedit1");
    r.run.context.sirketBilgileri().ScaleItemCard = 1;
    EXPECT_TRUE(entry(window, "priceChange")->isEnabled());

    // Qt fires neither of two enabled actions that share a key in the same window, so the key has
    // to belong to the price change alone for this to work.
    pressKey(window->grid(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(r.opened.empty()) << "the cheque slip is reached by the mouse only";
    QPointer<QWidget> card = r.run.context.forms().latest(QString::fromLatin1(zitra::stock::kStockCardClass));
    ASSERT_TRUE(card);
    r.keep(card);
    // Not modal, so the user can go back to the invoice while the card is open.
    EXPECT_FALSE(card->isModal());
    EXPECT_EQ(card->windowTitle(), QStringLiteral("STOK KARTI DEĞİŞTİRİLİYOR"));
    EXPECT_EQ(widget<QLineEdit>(card, "Edit1")->text(), QStringLiteral("K2"));
    EXPECT_EQ(widget<QLineEdit>(card, "ADI")->text(), QStringLiteral("AD K2"));
    EXPECT_EQ(r.run.context.sirketBilgileri().ScaleItemCard, 0) << "an ordinary item's card";
    // The line waits for its code to be entered again.
    EXPECT_EQ(window->editor().lines()[0].text("MALKODU"), QStringLiteral("K2"));
    EXPECT_EQ(footer(window, "Moneyedit1"), priced);

    r.run.prompter.expectQuestion("KAYDETMEK", Answer::No);
    window->close();
}

TEST(InvoiceCommands, thePriceChangeOnALineWithoutAnItemOffersAnEmptyCard) {
    InvoiceRun r;
    r.standIn("Tstokf");
    QPointer<DocumentEditorForm> window = r.open();
    // The current line is the empty one, so there is no code to hand over; the card still opens in
    // change mode.
    window->grid()->setCurrentIndex(window->linesModel()->index(0, 1));
    entry(window, "priceChange")->trigger();
    ASSERT_EQ(r.opened.size(), 1u);
    EXPECT_EQ(r.opened[0].className, QStringLiteral("Tstokf"));
    // any_cast throws when the request has another type, so this line also checks what kind of
    // request was sent.
    const auto request = std::any_cast<QVariantMap>(r.opened[0].request);
    EXPECT_TRUE(request.value("KODU").toString().isEmpty());
    EXPECT_EQ(request.value("mode").toString(), QStringLiteral("change"));
}

TEST(InvoiceCommands, instalmentsHandTheInvoiceFiguresToTheInstalmentSaleAndRefuseAnEmptyInvoice) {
    InvoiceRun r;
    r.standIn("TKREDIGIRIS");
    QPointer<DocumentEditorForm> window = r.open();
    auto* instalments = window->findChild<QPushButton*>(QStringLiteral("instalments"));
    ASSERT_TRUE(instalments);
    EXPECT_FALSE(instalments->isVisible()) << "the button stays hidden in the invoice";
    instalments->click();
    EXPECT_TRUE(r.opened.empty());
    EXPECT_EQ(lastMessage(r), QStringLiteral("Fatura Tutarı Boş!"));

    typeCell(window, 0, "MALKODU", "K2");
    typeCell(window, 0, "MIKTAR", "3");
    instalments->click();
    ASSERT_EQ(r.opened.size(), 1u);
    EXPECT_EQ(r.opened[0].className, QStringLiteral("TKREDIGIRIS"));
    const auto request = std::any_cast<zitra::session::InstalmentSaleRequest>(r.opened[0].request);
    // Three of K2 at 10 each. The figure comes from the lines just typed, without a save.
    EXPECT_DOUBLE_EQ(request.TUTAR, 30);
    EXPECT_DOUBLE_EQ(request.FIRKOD, 100);
    EXPECT_EQ(request.FIRMAADI, QStringLiteral("ALICI A"));
    EXPECT_DOUBLE_EQ(request.FATSNO, window->editor().header().num(QStringLiteral("FISNO")));
    EXPECT_EQ(request.FISTAR, window->editor().header().value(QStringLiteral("FISTAR")).toDate());
}
