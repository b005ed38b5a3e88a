// The invoicing windows driven as the user does: the mode's caption and commands, a bring-in through the
// real picker, the save, and a second window refused on a note the first one invoiced.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/family/tests/source_documents.h"
#include "invoicing/invoicing.h"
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

// Date given to the source documents these tests insert. It lies five days before the day the
// fixture sets on the clock.
const QDate kSourceMarch5(2026, 3, 5);

// Shared setup for both invoicing editors. Tests build it as a local object rather than through
// TEST_F, so each pass of a loop over cases gets its own run, with its own cards, prompter and
// expected dialogs.
class InvoicingRun : public EditorWindowRun {
  public:
    // className picks the editor to open, and type is the FISTUR its invoices are stored under: 20
    // for the invoicing editor and 10 for the purchase-order one. The table names go to the base
    // class; a test that touches another table has to add it here.
    explicit InvoicingRun(const char* className, double type)
        : EditorWindowRun(QString::fromLatin1(className), type,
                          {"stkfis", "stkdet", "stok", "firma", "carihareket", "satici", "kur", "log",
                           "irsstkfis", "irsstkdet", "ambar", "ticarigrup", "cop", "silinenurunler"}) {
        // A fixed day keeps the run independent of the date on which the tests are executed.
        run.clock.setToday(QDate(2026, 3, 10));
        // Registration has to come before open(), because the window is asked for by class name
        // from this run's own forms.
        zitra::invoicing::registerInvoicing(run.context.forms());
        // Two stock cards, "AD K1" and "AD K2", both in KG. Tests use different codes to tell
        // apart lines from different sources, and the unit typed lines show is taken from here.
        for (const char* code : {"K1", "K2"})
            insertCard(QString::fromLatin1(code), QStringLiteral("AD ") + QString::fromLatin1(code),
                       {{"BIRIM", "KG"}});
        // Account 100 is the one openFor enters and the inserted sources are issued to. It has a
        // currency, so the checks for a missing one stay quiet unless a test clears it.
        insertAccount(100, "ALICI A", {{"DOVIZCINSI", "TL"}});
    }

    // Opens the editor for one kind of source document and enters account 100, since the grid
    // sends the user back to the account box while it is empty. Tests that need the account empty,
    // or another account, call open() themselves.
    DocumentEditorForm* openFor(double source) {
        zitra::session::UGFatura_ request;
        request.SourceFISTUR = source;
        DocumentEditorForm* window = open(request);
        // A window that failed to open is returned as null without being touched, so the caller's
        // ASSERT reports it instead of a crash here.
        if (window)
            enterAccount(window, "100");
        return window;
    }
};

// Finds a menu command among the actions attached to the window by its object name: "orders" looks
// for "popup_orders". Hidden actions are found too, so callers check presence and visibility
// separately. The result is null when no action has that name.
QAction* popup(QWidget* window, const char* command) {
    for (QAction* action : window->actions())
        if (action->objectName() == QStringLiteral("popup_") + QString::fromLatin1(command))
            return action;
    return nullptr;
}

// Clicks the middle of the row's cell in column 1. The scroll comes first because visualRect is in
// viewport coordinates, and a row outside the visible part would receive no click.
void clickRow(QTableView* grid, int row) {
    grid->scrollTo(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, 1)).center());
}

// The user searches the proposed dates, ticks every listed document and brings them in.
void bringAll(InvoicingRun& r, const QString& title) {
    // This only queues what to do with the picker; nothing opens until the caller triggers the
    // command or presses the key, so bringAll must be called before that. The title is captured by
    // value because the handler runs after bringAll has returned.
    r.run.dialogs.expect("BringInPicker", [title](QDialog& picker) {
        EXPECT_EQ(picker.windowTitle(), title);
        click(&picker, "searchButton");
        auto* headers = widget<QTableView>(&picker, "headerGrid");
        // Rows are counted after the search has filled the grid. If the search finds nothing, no
        // row is clicked and the transfer button is still pressed, so callers check the number of
        // lines afterwards.
        for (int row = 0; row < shownRowCount(headers); ++row) clickRow(headers, row);
        click(&picker, "transferButton");
        // The dialog's own result is handed back as the outcome of the run, so the editor sees
        // what the transfer button really set.
        return picker.result();
    });
}

// Reads the state of a source document by its type and number. In these tests it is 2 while an
// unsaved invoice holds the document and 1 once the invoice is saved.
double kalan(double type, double fisno) {
    return testDatabase()
        .scalar(QStringLiteral("SELECT Kalan FROM irsstkfis WHERE FISTUR = ? AND FISNO = ?"), {type, fisno})
        .toDouble();
}

}  // namespace

TEST(InvoicingWindow, theModeNamesTheWindowAndItsBringInCommands) {
    // One editor class and one invoice type serve the three sources; only SourceFISTUR changes the
    // caption and the commands. The orders entry is expected for source 230 alone.
    const struct {
        double source;
        const char* caption;
        const char* notes;
        bool orders;
    } cases[] = {
        {232, "Verilen Teklifleri Faturalaştır", "Teklifleri Aktar", false},
        {230, "Satış Siparişleri Faturalaştır", "İrsaliyeleri Aktar", true},
        {222, "Satış irsaliyesi Faturalaştır", "İrsaliyeleri Aktar", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        InvoicingRun r(zitra::invoicing::kInvoicingClass, 20);
        DocumentEditorForm* window = r.openFor(c.source);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
        // ASSERT rather than EXPECT, because the next line dereferences the action.
        ASSERT_NE(popup(window, "dispatchNotes"), nullptr);
        EXPECT_EQ(popup(window, "dispatchNotes")->text(), QString::fromUtf8(c.notes));
        QAction* orders = popup(window, "orders");
        // An absent action and a hidden one both count as not offered. The null test comes first
        // so that isVisible() is not called on a null pointer.
        EXPECT_EQ(orders != nullptr && orders->isVisible(), c.orders);
        EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("revert")), nullptr)
            << "no revert in this editor";
    }
}

// Two windows brought the same note: the first saves (and closes), the second is told the note went to
// another invoice, keeps what the user brought and writes nothing.
TEST(InvoicingWindow, theSecondWindowOnANoteIsRefusedAndKeepsItsLines) {
    InvoicingRun r(zitra::invoicing::kInvoicingClass, 20);
    // The values are type 222, FISNO 1, document number 55, date, account, and one line of K1 with
    // quantity 2 and amount 40. The refusal below names the document by 55, while kalan looks it
    // up by 1.
    insertSource({222, 1, 55, kSourceMarch5, 100, {{"K1", 2, 40}}});
    // QPointer turns null if the window is deleted when it closes, so the later check on the first
    // window cannot read a dangling pointer.
    QPointer<DocumentEditorForm> first = r.openFor(222);
    QPointer<DocumentEditorForm> second = r.openFor(222);
    // Both windows bring the note in before either saves. The note held by the first window is
    // still listed for the second, so the conflict only shows at the second save.
    for (DocumentEditorForm* window : {first.data(), second.data()}) {
        bringAll(r, QStringLiteral("İrsaliye Listesi"));
        popup(window, "dispatchNotes")->trigger();
        ASSERT_EQ(window->editor().lines().size(), 1u);
    }
    widget<QPushButton>(first, "save")->click();
    // Lets events posted by the save run before the window is checked. The check accepts a deleted
    // window as well as a hidden one.
    QApplication::processEvents();
    EXPECT_TRUE(first.isNull() || !first->isVisible()) << "the invoicing closes after its save";
    EXPECT_DOUBLE_EQ(kalan(222, 1), 1);
    // Taken after the first save and before the second, so any difference at the end comes from
    // the refused save alone.
    const QStringList before = tableSnapshot({"stkfis", "stkdet", "irsstkfis", "irsstkdet", "carihareket"});
    second->activateWindow();
    widget<QPushButton>(second, "save")->click();
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(r.run.prompter.messageTexts().last(),
              QStringLiteral("55 Nolu Belge Başka Bir Faturaya Aktarılmış. Fatura Kaydedilmedi."));
    EXPECT_TRUE(second->isVisible());
    // The refusal leaves the window open with the brought line in it, so the user loses no input.
    EXPECT_EQ(second->editor().lines().size(), 1u);
    EXPECT_EQ(tableSnapshot({"stkfis", "stkdet", "irsstkfis", "irsstkdet", "carihareket"}), before);
}

// The purchase-order invoicing brings two orders through its picker, saves them into one purchase invoice
// and stays open on the next one.
TEST(InvoicingWindow, purchaseOrdersAreInvoicedAndTheWindowGoesOnWithANewInvoice) {
    InvoicingRun r(zitra::invoicing::kPurchaseOrderInvoicingClass, 10);
    // The last two values of a line are quantity and amount. The two orders give 10 + 5 = 15
    // pieces and 30 + 20 = 50 in money, the totals checked after the save.
    insertSource({231, 1, 11, kSourceMarch5, 100, {{"K1", 10, 30}}});
    insertSource({231, 2, 12, kSourceMarch5, 100, {{"K2", 5, 20}}});
    DocumentEditorForm* window = r.openFor(231);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Satınalma Siparişleri Faturalaştır"));
    ASSERT_NE(popup(window, "purchaseOrders"), nullptr);
    EXPECT_EQ(popup(window, "purchaseOrders")->text(), QStringLiteral("Satınalma Siparişlerini Aktar"));
    bringAll(r, QStringLiteral("Satınalma Siparişlerini Aktar"));
    popup(window, "purchaseOrders")->trigger();
    ASSERT_EQ(window->editor().lines().size(), 2u);
    // The bring-in alone already moves the order to 2; the save then takes it to 1.
    EXPECT_DOUBLE_EQ(kalan(231, 1), 2);
    // Read before the save, because the same window moves on to the next invoice and its header
    // then carries another number.
    const double first = window->editor().header().num("FISNO");
    widget<QPushButton>(window, "save")->click();
    QApplication::processEvents();
    // This editor stays open after saving, unlike the sales one. The checks that follow use the
    // window pointer, so the test stops here if it has closed.
    ASSERT_TRUE(window->isVisible());
    EXPECT_DOUBLE_EQ(kalan(231, 1), 1);
    EXPECT_DOUBLE_EQ(kalan(231, 2), 1);
    // Summed over both cards: 10 of K1 and 5 of K2 entered the stock.
    EXPECT_DOUBLE_EQ(testDatabase().scalar("SELECT SUM(GIRMIK) FROM stok").toDouble(), 15);
    // The account is credited once for the whole invoice, 30 + 20 = 50, and not once per order.
    EXPECT_DOUBLE_EQ(testDatabase()
                         .scalar("SELECT ALACAK FROM carihareket WHERE ISLEMTURU = '10' AND BNO = 'A'")
                         .toDouble(),
                     50);
    EXPECT_GT(window->editor().header().num("FISNO"), first) << "a fresh invoice";
    // The new invoice may start with no line or with a single one; either way the two saved lines
    // must be gone.
    EXPECT_TRUE(window->editor().lines().size() <= 1u);
    // Leaving the number box locks it in this editor, so an open box shows that the lock did not
    // carry over to the next invoice.
    EXPECT_FALSE(widget<QLineEdit>(window, "FATNO")->isReadOnly()) << "the next invoice's number is open";
}

// Each purchase picker names what it lists in its own words: the orders-only picker searches and lists
// orders and describes them as dispatch notes; the other, opened for received offers, lists and describes
// offers, and opened for orders describes orders. The description box shows what the bring-in added; only
// the orders-only picker marks the invoice's ODM.
TEST(InvoicingWindow, thePurchasePickersNameTheirDocumentsInTheirOwnWords) {
    // The texts are compared exactly, double and trailing spaces included. The 231 source appears
    // twice: the same order is described as "İrsaliye" by the "orders" command and as "Sipariş" by
    // "purchaseOrders", so the wording depends on the command as well as on the source.
    const struct {
        double source;
        const char* command;
        const char* title;
        const char* search;
        const char* number;
        const char* account;
        const char* word;
        double odm;  // only the orders-only picker marks the invoice's ODM
    } cases[] = {
        {231, "orders", "Satınalma Siparişi  Seç ", "Sipariş Ara", "Sipariş No", "Cari Ünvanı",
         "_21_Nolu İrsaliye ", 1},
        {233, "purchaseOrders", "Satınalma Tekliflerini Aktar", "İrsaliye Ara", "İrsaliye No", "Cari Hesap",
         "_21_Nolu Teklif ", 0},
        {231, "purchaseOrders", "Satınalma Siparişlerini Aktar", "İrsaliye Ara", "İrsaliye No", "Cari Hesap",
         "_21_Nolu Sipariş ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        InvoicingRun r(zitra::invoicing::kPurchaseOrderInvoicingClass, 10);
        // The document number 21 is what comes back in the description as "_21_Nolu", not the
        // FISNO 1.
        insertSource({c.source, 1, 21, kSourceMarch5, 100, {{"K1", 10, 30}}});
        DocumentEditorForm* window = r.openFor(c.source);
        ASSERT_NE(window, nullptr);
        // Capturing c by reference works because the handler runs inside trigger() below, within
        // the same pass of the loop.
        r.run.dialogs.expect("BringInPicker", [&c](QDialog& picker) {
            EXPECT_EQ(picker.windowTitle(), QString::fromUtf8(c.title));
            EXPECT_EQ(widget<QPushButton>(&picker, "searchButton")->text(), QString::fromUtf8(c.search));
            click(&picker, "searchButton");
            auto* headers = widget<QTableView>(&picker, "headerGrid");
            const auto* model = headers->model();
            // Column 1 holds the document number and column 3 the account. Their headings differ
            // between the pickers, while the stock code heading of the line grid is the same in
            // all three cases.
            EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8(c.number));
            EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), QString::fromUtf8(c.account));
            EXPECT_EQ(
                widget<QTableView>(&picker, "lineGrid")->model()->headerData(1, Qt::Horizontal).toString(),
                QStringLiteral("Stok Kodu"));
            // Exactly one document is inserted, so one row must be listed before row 0 is clicked.
            EXPECT_EQ(shownRowCount(headers), 1);
            clickRow(headers, 0);
            click(&picker, "transferButton");
            return picker.result();
        });
        ASSERT_NE(popup(window, c.command), nullptr);
        popup(window, c.command)->trigger();
        ASSERT_EQ(window->editor().lines().size(), 1u);
        // Only the end of the text is compared, which leaves room for anything already in the
        // description. The full text is printed when the check fails.
        EXPECT_TRUE(
            widget<QPlainTextEdit>(window, "ACIKLAMA")->toPlainText().endsWith(QString::fromUtf8(c.word)))
            << widget<QPlainTextEdit>(window, "ACIKLAMA")->toPlainText().toStdString();
        EXPECT_DOUBLE_EQ(window->editor().header().num("ODM"), c.odm);
    }
}

// An invoice of dispatch notes has no orders entry in its menu, but F7 in its grid brings sales orders;
// each brought line marks what it came from: the save closes the order and the note alike. F7 outside the
// grid opens nothing.
TEST(InvoicingWindow, f7InTheGridOfANoteInvoiceBringsOrders) {
    InvoicingRun r(zitra::invoicing::kInvoicingClass, 20);
    // The note and the order belong to the same account but carry different stock codes, so the
    // second line can be recognised as the order's by its K2.
    insertSource({222, 1, 5, kSourceMarch5, 100, {{"K1", 2, 20}}});
    insertSource({230, 2, 6, kSourceMarch5, 100, {{"K2", 3, 30}}});
    DocumentEditorForm* window = r.openFor(222);
    ASSERT_NE(window, nullptr);
    QAction* orders = popup(window, "orders");
    // The action exists but is hidden for this source, so its presence is asserted before its
    // visibility is read.
    ASSERT_NE(orders, nullptr);
    EXPECT_FALSE(orders->isVisible());

    // No picker has been queued at this point, so the key pressed in the account box must bring
    // nothing in.
    pressKey(widget<QLineEdit>(window, "FIRKOD"), Qt::Key_F7);
    QApplication::processEvents();
    EXPECT_TRUE(window->editor().lines().size() <= 1u) << "no picker outside the grid";

    bringAll(r, QStringLiteral("İrsaliye Listesi"));
    popup(window, "dispatchNotes")->trigger();
    ASSERT_EQ(window->editor().lines().size(), 1u);
    // The title has two spaces between its words, unlike the caption of the note picker; it is
    // matched exactly when the dialog opens.
    bringAll(r, QStringLiteral("Sipariş  Seç"));
    // The key acts by where the focus is, so the grid must have it before F7 is pressed.
    window->grid()->setFocus(Qt::OtherFocusReason);
    pressKey(window->grid(), Qt::Key_F7);
    QApplication::processEvents();
    ASSERT_EQ(window->editor().lines().size(), 2u);
    // The order's line is added after the note's: row 0 keeps K1 and row 1 shows K2.
    EXPECT_EQ(window->linesModel()->index(1, window->linesModel()->columnOf("MALKODU")).data().toString(),
              QStringLiteral("K2"));
    EXPECT_DOUBLE_EQ(kalan(230, 2), 2) << "the order is held for this invoice";

    widget<QPushButton>(window, "save")->click();
    QApplication::processEvents();
    // One save settles both sources, although they are of different types: the order and the note
    // each go to 1.
    EXPECT_DOUBLE_EQ(kalan(230, 2), 1);
    EXPECT_DOUBLE_EQ(kalan(222, 1), 1);
    // Both lines are stored under the invoice's own type 20, whatever type they were brought from.
    EXPECT_DOUBLE_EQ(testDatabase().scalar("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 20").toDouble(), 2);
}

// The grid shows the invoicing lines' columns in their order, without a line kind or weighing columns, and
// keeps the profit columns out of sight; a line typed into it is worked out as it is entered and saved.
TEST(InvoicingWindow, theGridShowsItsColumnsAndATypedLineIsWorkedOutAndSaved) {
    // The titles are the leading visible columns joined with "|". The two editors differ in order
    // and in spelling, such as "Birim" and "Birimi", so each has its own list.
    const struct {
        const char* className;
        double source;
        const char* titles;
    } cases[] = {
        {zitra::invoicing::kInvoicingClass, 222,
         "Stok Kodu|Stok  Adı|KDV|Miktar|Birim|Fiyatı|Tutar|Açıklama|Döviz|Döv. Fiyatı|Döviz Kuru|İsk1 %"},
        {zitra::invoicing::kPurchaseOrderInvoicingClass, 231,
         "Stok Kodu|Stok Adı|KDV|Miktar|Birimi|Fiyatı|Döviz|Döv. Fiyatı|Tutar|Döviz Kuru|İsk1 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        InvoicingRun r(c.className, c.source == 222 ? 20 : 10);
        DocumentEditorForm* window = r.openFor(c.source);
        ASSERT_NE(window, nullptr);
        const auto* model = window->grid()->model();
        QStringList shown;
        // Goes through the columns in model order and skips the hidden ones, so the joined text
        // holds just the headings the user can see.
        for (int column = 0; column < model->columnCount(); ++column)
            if (!window->grid()->isColumnHidden(column))
                shown << model->headerData(column, Qt::Horizontal).toString();
        EXPECT_TRUE(shown.join(u'|').startsWith(QString::fromUtf8(c.titles)))
            << shown.join(u'|').toStdString();
        // The last heading is checked on its own because the list above covers only the start. The
        // two editors spell it differently, with "Döviz" in one and "Doviz" in the other.
        EXPECT_EQ(shown.last(),
                  c.source == 222 ? QStringLiteral("Döviz Tutarı") : QStringLiteral("Doviz Tutarı"));
        // These columns are still part of the model and merely hidden, unlike the line kind below,
        // for which columnOf answers -1 because there is no such column.
        for (const char* hidden : {"ALISFIYATI", "KAR", "KARORANI"})
            EXPECT_TRUE(window->grid()->isColumnHidden(window->linesModel()->columnOf(hidden))) << hidden;
        EXPECT_EQ(window->linesModel()->columnOf("TIP"), -1);
    }

    // A second run with no source document: the line is typed by hand instead of brought in.
    InvoicingRun r(zitra::invoicing::kInvoicingClass, 20);
    DocumentEditorForm* window = r.openFor(222);
    ASSERT_NE(window, nullptr);
    typeCell(window, 0, "MALKODU", "K1");
    typeCell(window, 0, "MIKTAR", "3");
    // The price is typed with a decimal comma. 3 x 12,5 gives 37,50 in the amount cell, and the
    // same 37.5 must reach the database.
    typeCell(window, 0, "FIYATI", "12,5");
    const auto* lines = window->linesModel();
    EXPECT_EQ(lines->index(0, lines->columnOf("TUTAR")).data().toString(), QStringLiteral("37,50"));
    widget<QPushButton>(window, "save")->click();
    QApplication::processEvents();
    // Checked before the stored amount, so that a refused save shows its message instead of only a
    // wrong number.
    EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty())
        << r.run.prompter.messageTexts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(testDatabase().scalar("SELECT TUTAR FROM stkdet WHERE FISTUR = 20").toDouble(), 37.5);
}

// The header shows the invoicing fields in their order under their labels, none of the sales invoice's
// others; Enter walks from the description to the special code and on to the currency, and the special
// code of the invoicing editor takes digits only.
TEST(InvoicingWindow, theHeaderShowsItsFieldsInOrderAndWalksByEnter) {
    // The special code is kept in a different column in each editor, POSZISYON or OZELKOD, though
    // its label reads the same in both.
    const struct {
        const char* className;
        double source;
        const char* special;
    } cases[] = {
        {zitra::invoicing::kInvoicingClass, 222, "POSZISYON"},
        {zitra::invoicing::kPurchaseOrderInvoicingClass, 231, "OZELKOD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        InvoicingRun r(c.className, c.source == 222 ? 20 : 10);
        DocumentEditorForm* window = r.openFor(c.source);
        ASSERT_NE(window, nullptr);
        QStringList labels;
        for (const QString column :
             {"FISNO", "FATNO", "SERI", "FISTAR", "VADETAR", "FIRKOD", "FIRMAADI", "DEPOKODU", "SATICIKODU",
              "ACIKLAMA", c.special, "DOVIZTURU", "DOVIZKUR"}) {
            QWidget* field = window->findChild<QWidget*>(column);
            ASSERT_NE(field, nullptr) << column.toStdString();
            // A label is tied to its field through its buddy. The texts are gathered in the order
            // of the column list, so a field without a label leaves a gap in the joined text and
            // fails the comparison.
            for (const QLabel* label : window->findChildren<QLabel*>())
                if (label->buddy() == field)
                    labels << label->text();
        }
        EXPECT_EQ(labels.join(u'|'),
                  QStringLiteral("İşlem No|Fatura No|Seri|Tarihi|Vade Tarihi|Cari Kodu|Cari "
                                 "Ünvanı|Depo/Araç|Müş.Temsil.|Açıklama|Özel Kodu|Döviz "
                                 "Türü|Döviz Kuru"));
        // These names must have no widget at all; a hidden one would fail the check too.
        for (const char* absent : {"TGKODU", "ODMTURU", "IRSNO", "IRSTAR", "MUHKODU", "Bankaadi"})
            EXPECT_EQ(window->findChild<QWidget*>(QString::fromLatin1(absent)), nullptr) << absent;

        auto* special = widget<QLineEdit>(window, c.special);
        special->setFocus(Qt::OtherFocusReason);
        zitra::testing::typeText(special, QStringLiteral("4A5"));
        // The same keys give two results: the invoicing editor drops the letter and keeps "45",
        // while the purchase-order editor accepts "4A5" as typed.
        EXPECT_EQ(special->text(), c.source == 222 ? QStringLiteral("45") : QStringLiteral("4A5"));
        pressKey(special, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), window->findChild<QWidget*>(QStringLiteral("DOVIZTURU")));
    }
}

// Lines are neither deleted nor inserted from the keyboard: Ctrl+Delete and Insert in the grid leave the
// typed line and its figures as they stand.
TEST(InvoicingWindow, theGridKeepsItsLinesUnderCtrlDeleteAndInsert) {
    InvoicingRun r(zitra::invoicing::kInvoicingClass, 20);
    DocumentEditorForm* window = r.openFor(222);
    ASSERT_NE(window, nullptr);
    typeCell(window, 0, "MALKODU", "K1");
    typeCell(window, 0, "MIKTAR", "2");
    typeCell(window, 0, "FIYATI", "5");
    // Counted after typing and before the keys, so the comparison shows only what Ctrl+Delete and
    // Insert did.
    const std::size_t held = window->editor().lines().size();
    window->grid()->setFocus(Qt::OtherFocusReason);
    // The typed line is made current so that both keys are aimed at it and not at some other row.
    window->grid()->setCurrentIndex(
        window->linesModel()->index(0, window->linesModel()->columnOf("MALKODU")));
    pressKey(window->grid(), Qt::Key_Delete, Qt::ControlModifier);
    pressKey(window->grid(), Qt::Key_Insert);
    QApplication::processEvents();
    EXPECT_EQ(window->editor().lines().size(), held);
    const auto* lines = window->linesModel();
    EXPECT_EQ(lines->index(0, lines->columnOf("MALKODU")).data().toString(), QStringLiteral("K1"));
    // 2 x 5 = 10, still shown as worked out before the keys were pressed.
    EXPECT_EQ(lines->index(0, lines->columnOf("TUTAR")).data().toString(), QStringLiteral("10,00"));
}

// Neither grid opens a list: F11 in the stock code, F5 in the prices and the unit leave the line as it was
// and ask for no stock, price or unit list.
TEST(InvoicingWindow, theGridsOpenNoStockPriceOrUnitList) {
    for (const auto& [className, source] :
         {std::pair{zitra::invoicing::kInvoicingClass, 222.0},
          std::pair{zitra::invoicing::kPurchaseOrderInvoicingClass, 231.0}}) {
        SCOPED_TRACE(className);
        InvoicingRun r(className, source == 222 ? 20 : 10);
        DocumentEditorForm* window = r.openFor(source);
        ASSERT_NE(window, nullptr);
        typeCell(window, 0, "MALKODU", "K1");
        typeCell(window, 0, "MIKTAR", "2");
        typeCell(window, 0, "FIYATI", "5");
        const auto* lines = window->linesModel();
        // Each pair is a column and the key pressed in it. The currency price is tried as well as
        // the plain one.
        for (const auto& [field, key] :
             {std::pair{"MALKODU", Qt::Key_F11}, std::pair{"FIYATI", Qt::Key_F5},
              std::pair{"DOVIZFIYATI", Qt::Key_F5}, std::pair{"BIRIMI", Qt::Key_F5}}) {
            SCOPED_TRACE(field);
            // Focus and current cell are set again on each pass, so one key's effect cannot
            // redirect the next one.
            window->grid()->setFocus(Qt::OtherFocusReason);
            window->grid()->setCurrentIndex(lines->index(0, lines->columnOf(field)));
            pressKey(window->grid(), key);
            QApplication::processEvents();
        }
        // The run records the lists the editor asks for, and none may be recorded after the four
        // keys. The streamed text is evaluated only on failure, so first() is never called on an
        // empty list.
        EXPECT_TRUE(r.run.pickers.requests().isEmpty())
            << r.run.pickers.requests().first().className.toStdString();
        EXPECT_EQ(window->editor().lines().size(), 1u);
        EXPECT_EQ(lines->index(0, lines->columnOf("MALKODU")).data().toString(), QStringLiteral("K1"));
        // The unit is the KG of the K1 card, filled in when the code was typed and left alone by
        // F5.
        EXPECT_EQ(lines->index(0, lines->columnOf("BIRIMI")).data().toString(), QStringLiteral("KG"));
        EXPECT_EQ(lines->index(0, lines->columnOf("TUTAR")).data().toString(), QStringLiteral("10,00"));
    }
}

// Whatever is typed into "Fatura No" of a new purchase-order invoice, leaving the box (by Enter or by moving
// on) puts the proposed number back and locks the box; nothing is stored under the typed number.
TEST(InvoicingWindow, thePurchaseOrderInvoiceNumberGoesBackToTheProposedOneAndLocks) {
    // The two ways of leaving the box are Return and a focus change; both must end the same.
    for (const bool byEnter : {true, false}) {
        SCOPED_TRACE(byEnter);
        InvoicingRun r(zitra::invoicing::kPurchaseOrderInvoicingClass, 10);
        zitra::session::UGFatura_ request;
        request.SourceFISTUR = 231;
        // Opened without an account, since the number box can be tried before one is chosen.
        DocumentEditorForm* window = r.open(request);
        ASSERT_NE(window, nullptr);
        auto* number = widget<QLineEdit>(window, "FATNO");
        const QString proposed = number->text();
        // No invoice has been stored in this run, so the proposed number is 1. The typed 77
        // therefore differs from it clearly.
        ASSERT_EQ(proposed, QStringLiteral("1"));
        number->setFocus(Qt::OtherFocusReason);
        // Cleared first so that 77 replaces the proposed number instead of being added to it.
        number->clear();
        zitra::testing::typeText(number, QStringLiteral("77"));
        if (byEnter)
            pressKey(number, Qt::Key_Return);
        else
            widget<QLineEdit>(window, "SERI")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(number->text(), proposed);
        EXPECT_TRUE(number->isReadOnly());
        // The header behind the box must hold the proposed number too, since the box alone could
        // show one value while the other is kept.
        EXPECT_DOUBLE_EQ(window->editor().header().num("FATNO"), 1);
        // Both ways lead to the series box: Return moves there by itself, and the focus change
        // goes there directly.
        EXPECT_EQ(QApplication::focusWidget(), window->findChild<QWidget*>(QStringLiteral("SERI")));
        EXPECT_DOUBLE_EQ(testDatabase().scalar("SELECT COUNT(*) FROM stkfis WHERE FATNO = 77").toDouble(), 0);
        EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty())
            << r.run.prompter.messageTexts().join(u'|').toStdString();
    }
}

// The grid entered before the account is chosen sends the user back to it in each editor's own words.
TEST(InvoicingWindow, theGridWaitsForTheAccountInEachEditorsWords) {
    const struct {
        const char* className;
        double source;
        const char* message;
    } cases[] = {
        {zitra::invoicing::kInvoicingClass, 222,
         "Cari Hesap Kodu Boş.İşlem Yapamazsınız. Lütfen  Üst Paneldeki Alanları Doldurarak Enter Tuşu İle "
         "Devam Ediniz"},
        {zitra::invoicing::kPurchaseOrderInvoicingClass, 231, "Cari Hesap Kodunu Boş"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        InvoicingRun r(c.className, c.source == 222 ? 20 : 10);
        zitra::session::UGFatura_ request;
        request.SourceFISTUR = c.source;
        // open() is used instead of openFor(), which would enter the account and so remove the
        // condition under test.
        DocumentEditorForm* window = r.open(request);
        ASSERT_NE(window, nullptr);
        window->grid()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
        EXPECT_EQ(r.run.prompter.messageTexts().last(), QString::fromUtf8(c.message));
        // The focus is taken away from the grid and put back in the account box, where the user
        // has to continue.
        EXPECT_EQ(QApplication::focusWidget(), window->findChild<QWidget*>(QStringLiteral("FIRKOD")));
    }
}

// Leaving "Döviz Kuru" of the purchase-order invoicing without a currency names what is missing: the account
// (which then takes the focus) or the account's currency.
TEST(InvoicingWindow, leavingThePurchaseOrderRateWithoutACurrencyNamesWhatIsMissing) {
    // A null account means that none is entered. Account 300 exists but has a blank currency,
    // which separates "no account" from "account without currency".
    const struct {
        const char* account;
        const char* message;
        const char* focus;
    } cases[] = {
        {nullptr, "Cari Hesap Seçilmemiş", "FIRKOD"},
        {"300", "Ekrandaki Cari için  Döviz Türü Belirtilmemiş", "SERI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        InvoicingRun r(zitra::invoicing::kPurchaseOrderInvoicingClass, 10);
        insertAccount(300, "DÖVİZSİZ", {{"DOVIZCINSI", ""}});
        zitra::session::UGFatura_ request;
        request.SourceFISTUR = 231;
        DocumentEditorForm* window = r.open(request);
        ASSERT_NE(window, nullptr);
        if (c.account)
            enterAccount(window, c.account);
        // Clears the currency in the header directly, so both cases start without one whatever the
        // opening or the account entry put there.
        window->editor().header().set("DOVIZTURU", QVariant());
        // The rate box must hold the focus first, because the check runs when it is left.
        widget<QLineEdit>(window, "DOVIZKUR")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // Drops messages recorded on the way here, so the first one read below comes from leaving
        // the rate box.
        r.run.prompter.clearRecorded();
        widget<QLineEdit>(window, "SERI")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
        EXPECT_EQ(r.run.prompter.messageTexts().first(), QString::fromUtf8(c.message));
        // Without an account the focus is pulled to the account box. When only the card's currency
        // is blank, it stays in the series box the user moved to.
        EXPECT_EQ(QApplication::focusWidget(), window->findChild<QWidget*>(QString::fromLatin1(c.focus)));
    }
}

// Leaving "Döviz Kuru" while "İşlem No" holds no number (a document asked for that is not there) fills the
// header from the account card again: a due date typed meanwhile goes back to the card's terms. With a
// number the typed date stays.
TEST(InvoicingWindow, thePurchaseOrderRateFillsTheHeaderAgainWhileTheNumberIsEmpty) {
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing);
        InvoicingRun r(zitra::invoicing::kPurchaseOrderInvoicingClass, 10);
        // The card gives 30 days to pay, from which the due date is worked out.
        insertAccount(400, "VADELİ", {{"DOVIZCINSI", "TL"}, {"VADESURESI", 30}});
        zitra::session::UGFatura_ request;
        request.SourceFISTUR = 231;
        // Both cases ask for number 99, which is not stored. Only when it is asked for as an
        // existing document does the number stay empty, as checked after opening.
        request.OpenExisting = missing;
        request.FISNO = 99;
        DocumentEditorForm* window = r.open(request);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->editor().header().isEmpty("FISNO"), missing);
        auto* date = widget<QLineEdit>(window, "FISTAR");
        date->clear();
        zitra::testing::typeText(date, QStringLiteral("10.03.2026"));
        pressKey(date, Qt::Key_Return);
        enterAccount(window, "400");
        QApplication::processEvents();
        auto* due = widget<QLineEdit>(window, "VADETAR");
        // 30 days from 10 March: 21 days reach 31 March and 9 more give 9 April.
        EXPECT_EQ(due->text(), QStringLiteral("09.04.2026"));
        due->setFocus(Qt::OtherFocusReason);
        due->clear();
        zitra::testing::typeText(due, QStringLiteral("01.06.2026"));
        widget<QLineEdit>(window, "DOVIZKUR")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // The typed date has reached the header by now, so a change seen after the next step comes
        // from leaving the rate box.
        EXPECT_EQ(window->editor().header().value("VADETAR").toDate(), QDate(2026, 6, 1));
        widget<QLineEdit>(window, "SERI")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // With an empty number the header is filled from the card again and the typed 1 June is
        // lost; with a number it stays. The box and the header are both checked.
        EXPECT_EQ(due->text(), missing ? QStringLiteral("09.04.2026") : QStringLiteral("01.06.2026"));
        EXPECT_EQ(window->editor().header().value("VADETAR").toDate(),
                  missing ? QDate(2026, 4, 9) : QDate(2026, 6, 1));
    }
}

// A stored invoice of a note keeps the account the note was issued to: another account typed into the box is
// refused with its reason and the stored one comes back, nothing written.
TEST(InvoicingWindow, aStoredInvoiceOfANoteKeepsItsAccount) {
    InvoicingRun r(zitra::invoicing::kInvoicingClass, 20);
    // Account 410 is a real card with the same currency as 100, so the refusal can only be about
    // the brought lines and not about an unknown account.
    insertAccount(410, "ALICI B", {{"DOVIZCINSI", "TL"}});
    insertSource({222, 1, 55, kSourceMarch5, 100, {{"K1", 2, 40}}});
    QPointer<DocumentEditorForm> first = r.openFor(222);
    ASSERT_FALSE(first.isNull());
    bringAll(r, QStringLiteral("İrsaliye Listesi"));
    popup(first, "dispatchNotes")->trigger();
    ASSERT_EQ(first->editor().lines().size(), 1u);
    // Read before the save, because the window closes after it and the stored invoice is opened
    // again by this number.
    const double number = first->editor().header().num("FISNO");
    widget<QPushButton>(first, "save")->click();
    QApplication::processEvents();
    // Makes sure the invoice was really stored before the rest relies on it; the prompter's
    // messages say why if it was not.
    ASSERT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM carihareket WHERE FIRKOD = 100").toInt(), 1)
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    const QStringList tables{"stkfis", "stkdet", "irsstkfis", "irsstkdet", "carihareket", "firma"};
    // Taken once the invoice is stored and before it is opened again, so opening it and the
    // refused change together must leave these tables as they were.
    const QStringList before = tableSnapshot(tables);

    zitra::session::UGFatura_ request;
    request.SourceFISTUR = 222;
    request.OpenExisting = true;
    request.FISNO = number;
    request.FIRKOD = 100;
    DocumentEditorForm* window = r.open(request);
    ASSERT_NE(window, nullptr);
    // An open window is not enough proof, since the editor also opens when the requested document
    // does not exist.
    ASSERT_TRUE(window->editor().isLoaded());
    auto* account = widget<QLineEdit>(window, "FIRKOD");
    account->setFocus(Qt::OtherFocusReason);
    zitra::testing::replaceText(account, "410");
    pressKey(account, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(
        r.run.prompter.messageTexts().last(),
        QStringLiteral("Faturaya Aktarılmış İrsaliye/Sipariş Satırları Var. Cari Hesap Değiştirilemez."));
    // The refused 410 must be gone from the box as well as from the header, or a later save could
    // still use it.
    EXPECT_EQ(account->text(), "100");
    EXPECT_DOUBLE_EQ(window->editor().header().num("FIRKOD"), 100);
    EXPECT_EQ(tableSnapshot(tables), before);
}
