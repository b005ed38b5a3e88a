// The purchase invoice window driven as a user does.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "documents/family/bring_in_picker.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/invoice_cost.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/purchase-invoice/purchase_invoice.h"
#include "session/picker_records.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::pressKey;
using zitra::testing::testDatabase;
using zitra::testing::widget;

namespace {

// The 10 is the document kind that the stored rows below carry in FISTUR; the two must agree for a
// stored invoice to be found.
class PurchaseWindowRun : public EditorWindowRun {
  public:
    PurchaseWindowRun()
        : EditorWindowRun(QStringLiteral("TALISFATURASI"), 10,
                          {"stkfis", "stkdet", "stok", "firma", "carihareket", "satici", "kur", "log",
                           "irsstkfis", "irsstkdet", "ambar", "ticarigrup", "silinenurunler", "cop"}) {
        // Registering in the constructor lets every test open the window as soon as it has a run.
        registerPurchaseInvoice(run.context.forms());
    }
};

// Finds a menu entry by its exact object name: "productCost" looks for "popup_productCost" among
// the actions attached to the window itself. The result is null when there is none, so callers
// check it before use.
QAction* popupEntry(QWidget* window, const char* command) {
    for (QAction* action : window->actions())
        if (action->objectName() == QStringLiteral("popup_") + QString::fromLatin1(command))
            return action;
    return nullptr;
}

// A stored invoice of supplier 120 with one line; `cancelled` stores it cancelled.
void storedInvoice(bool cancelled) {
    // The supplier's card comes first; its code 120 is the one the invoice header and the open
    // request refer to.
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI) VALUES (?, 120, 'SATICI', 'TL')"),
        {company()});
    // The two placeholders take the company and the IPTAL flag. Number 7 ties this header to its
    // line, which repeats the company, the kind and the number.
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FIRKOD, FIRKODTEMP, FIRMAADI, "
                       "DOVIZTURU, DOVIZKUR, DEPOKODU, IPTAL, Bankaadi) VALUES (?, 10, 7, 70, 120, 120, "
                       "'SATICI', 'TL', 1, 1, ?, 'Hariç')"),
        {company(), cancelled ? 1.0 : 0.0});
    // The figures agree with each other: 2 x 10 = 20, VAT of 18 percent is 3.6, and the line total
    // is 23.6. The cost test relies on this total. The cancelled flag is stored on the line as
    // well as on the header.
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, MALKODU, MALADI, MIKTAR, FIYATI, "
                       "TUTAR, KDVSIZISKDUSTUTAR, KDVTUT, TOPLAMSATIRTUTARI, TIP, IPTAL) VALUES "
                       "(?, 10, 7, 1, 'E1', 'ELMA', 2, 10, 20, 20, 3.6, 23.6, 'Malzeme', ?)"),
        {company(), cancelled ? 1.0 : 0.0});
}

// Asks for the invoice that storedInvoice writes, so the number and supplier must stay equal to
// the ones there. It stores nothing itself: a test calls storedInvoice before opening the window
// with this request.
zitra::session::UGFatura_ storedRequest(bool viewOnly) {
    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = 7;
    request.FIRKOD = 120;
    request.ViewOnly = viewOnly;
    return request;
}

}  // namespace

TEST(PurchaseInvoiceWindow, aNewInvoiceShowsItsOwnNumbersAndProposesNoPayment) {
    PurchaseWindowRun r;
    DocumentEditorForm* first = r.open();
    // Opened while the first window is still open and unsaved. It can show number 2 only if
    // opening the first one has already taken number 1.
    DocumentEditorForm* second = r.open();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->windowTitle(), QString::fromUtf8("ALIŞ FATURASI GİRİŞİ"));
    EXPECT_EQ(widget<QLineEdit>(first, "FISNO")->text(), "1");
    EXPECT_EQ(widget<QLineEdit>(second, "FISNO")->text(), "2");
    // No payment type is proposed, although the VAT mode beside it does start with a value.
    EXPECT_EQ(widget<QComboBox>(first, "ODMTURU")->currentText(), QString());
    EXPECT_EQ(widget<QComboBox>(first, "Bankaadi")->currentText(), QString::fromUtf8("Hariç"));
    // The cost view belongs to another part of the program: its entry waits for it.
    ASSERT_NE(popupEntry(first, "productCost"), nullptr);
    // No form is registered under the cost view's class in this run. The next test registers one
    // before opening its window and finds the same entry enabled.
    EXPECT_FALSE(popupEntry(first, "productCost")->isEnabled());
    ASSERT_NE(popupEntry(first, "fileImport"), nullptr);
    EXPECT_TRUE(popupEntry(first, "fileImport")->isEnabled());
    ASSERT_NE(popupEntry(first, "copyLines"), nullptr);
    EXPECT_EQ(popupEntry(first, "copyLines")->text(), QString::fromUtf8("Kopyla"));
}

TEST(PurchaseInvoiceWindow, theCostViewOpensWithTheLinesCostsOnceItIsThere) {
    PurchaseWindowRun r;
    storedInvoice(false);
    // The item card shares the code E1 with the stored line, and its price of 15 is the selling
    // price the expected profit is measured against.
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO stok (SIRKOD, KODU, ADI, SIRA, SFIYAT1TEMP) VALUES (?, 'E1', 'ELMA', 1, 15)"),
        {company()});
    InvoiceCostRequest shown;
    // Registered before the window is opened, since the entry has to be enabled by the time it is
    // triggered.
    zitra::testing::registerFormTakingAnyRequest(
        r.run.context.forms(), QStringLiteral("Tfaturamaliyet"),
        [&shown](zitra::session::FormContext&, const std::any& request) {
            // The cast throws if the window sends a request of another type, so the type is tested
            // along with the content.
            shown = std::any_cast<InvoiceCostRequest>(request);
            // No window is made; the test needs only the request, which is copied out because it
            // belongs to the caller.
            return nullptr;
        });
    DocumentEditorForm* window = r.open(storedRequest(false));
    ASSERT_NE(popupEntry(window, "productCost"), nullptr);
    ASSERT_TRUE(popupEntry(window, "productCost")->isEnabled());
    popupEntry(window, "productCost")->trigger();
    EXPECT_EQ(shown.caption, QString::fromUtf8("KDVHariç Fatura Maliyet"));
    ASSERT_EQ(shown.rows.size(), 1u);
    // The unit cost includes VAT: 23.6 / 2 = 11.8. Profit is then 15 - 11.8 = 3.2 a unit, about
    // 27.12 percent of the cost, and 6.4 for the two units.
    EXPECT_DOUBLE_EQ(shown.rows[0].value("NETALISFIYAT").toDouble(), 11.8);
    EXPECT_DOUBLE_EQ(shown.rows[0].value("KAR").toDouble(), 15 - 11.8);
    // Compared with a tolerance because the ratio and the product may be rounded differently
    // depending on the order of the operations.
    EXPECT_NEAR(shown.rows[0].value("KARORAN").toDouble(), 15 / 11.8 * 100 - 100, 1e-9);
    EXPECT_NEAR(shown.rows[0].value("TOPLAMKAR").toDouble(), 2 * (15 - 11.8), 1e-9);
}

TEST(PurchaseInvoiceWindow, theBringInListsPurchaseDispatchNotesWhenTheRequestNamesNoSource) {
    PurchaseWindowRun r;
    // Starts at a value that neither expected source kind has, so a picker that is never called
    // cannot pass.
    double asked = -1;
    QWidget* target = nullptr;
    r.run.context.forms().registerPicker<BringInRequest>(
        QString::fromLatin1(kDispatchNotePickerClass),
        [&asked, &target](zitra::session::FormContext&, const BringInRequest* bringIn) {
            // A fatal assertion needs a function returning void, so this lambda records the
            // failure and then returns by hand before the pointer is used.
            EXPECT_NE(bringIn, nullptr);
            if (!bringIn)
                return std::optional<QVariantMap>();
            asked = bringIn->request.SourceFISTUR;
            target = bringIn->target;
            // An empty result means nothing was picked; the test looks only at what the picker was
            // asked for.
            return std::optional<QVariantMap>();
        });
    DocumentEditorForm* window = r.open();
    // Opened before the entry of the first window is triggered, so that a picker aimed at the
    // newest window would be noticed.
    DocumentEditorForm* later = r.open();
    ASSERT_NE(popupEntry(window, "dispatchNotes"), nullptr);
    popupEntry(window, "dispatchNotes")->trigger();
    // The request left SourceFISTUR unset, and the window supplied 220 in its place. The last
    // window below names 231, which must reach the picker unchanged.
    EXPECT_DOUBLE_EQ(asked, 220);
    // The picker fills the window it was opened from, not the one made last.
    EXPECT_EQ(target, window);
    EXPECT_NE(target, later);
    zitra::session::UGFatura_ orders;
    orders.SourceFISTUR = 231;
    DocumentEditorForm* converting = r.open(orders);
    popupEntry(converting, "dispatchNotes")->trigger();
    EXPECT_DOUBLE_EQ(asked, 231);
}

TEST(PurchaseInvoiceWindow, aViewOnlyInvoiceTakesNoChangeAndOffersNoWritingCommand) {
    PurchaseWindowRun r;
    storedInvoice(false);
    DocumentEditorForm* window = r.open(storedRequest(true));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(widget<QWidget>(window, "headerArea")->isEnabled());
    // The button and the menu entry of a command are separate objects and are checked separately.
    // A command without a menu entry is tested by its button alone.
    for (const char* command : {"save", "delete", "lineDelete", "print", "cancelDocument"}) {
        EXPECT_FALSE(widget<QPushButton>(window, command)->isEnabled()) << command;
        if (QAction* entry = popupEntry(window, command)) {
            EXPECT_FALSE(entry->isEnabled()) << command;
        }
    }
    // The column is looked up by name, so the test does not depend on the order of the grid's
    // columns.
    const QModelIndex quantity = window->linesModel()->index(0, window->linesModel()->columnOf("MIKTAR"));
    EXPECT_FALSE(window->linesModel()->flags(quantity).testFlag(Qt::ItemIsEditable));
    // The key goes to the window directly, past the disabled buttons. Afterwards the log must be
    // empty and the quantity still 2.
    pressKey(window, Qt::Key_F2);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM log")).toInt(), 0);
    EXPECT_EQ(window->grid()->model()->data(quantity).toString(), "2");
}

TEST(PurchaseInvoiceWindow, aCancelledInvoiceIsShownReadOnlyAndItsSaveIsRefused) {
    PurchaseWindowRun r;
    storedInvoice(true);
    DocumentEditorForm* window = r.open(storedRequest(false));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(widget<QWidget>(window, "headerArea")->isEnabled());
    // On a cancelled invoice the same button offers to undo the cancellation, so it stays enabled
    // while the header and the lines are closed.
    EXPECT_EQ(widget<QPushButton>(window, "cancelDocument")->text(), QString::fromUtf8("İptali Geri Al"));
    EXPECT_TRUE(widget<QPushButton>(window, "cancelDocument")->isEnabled());
    const QModelIndex quantity = window->linesModel()->index(0, window->linesModel()->columnOf("MIKTAR"));
    EXPECT_FALSE(window->linesModel()->flags(quantity).testFlag(Qt::ItemIsEditable));
    // Taken just before the click and compared after it, so a refused save that still wrote to one
    // of these four tables would show.
    const QStringList before = tableSnapshot({"stkfis", "stkdet", "carihareket", "log"});
    // A click on a disabled button does nothing, so the message expected next also proves that the
    // save button can be pressed.
    widget<QPushButton>(window, "save")->click();
    // Fatal, because last() must not be called on an empty list.
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(r.run.prompter.messageTexts().last(),
              QString::fromUtf8("İptal edilmiş Fatura üzerinde değişiklik yapamazsınız!"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(tableSnapshot({"stkfis", "stkdet", "carihareket", "log"}), before);
}

TEST(PurchaseInvoiceWindow, theSerialNumbersOpenForTheCurrentLineWithAQuantity) {
    PurchaseWindowRun r;
    storedInvoice(false);
    zitra::session::UGFaturaSeriNo_ asked;
    int opened = 0;
    zitra::testing::registerFormTakingAnyRequest(
        r.run.context.forms(), QStringLiteral("TSerinoAlisCoklu"),
        [&](zitra::session::FormContext&, const std::any& request) {
            asked = std::any_cast<zitra::session::UGFaturaSeriNo_>(request);
            ++opened;
            return nullptr;
        });
    DocumentEditorForm* window = r.open(storedRequest(false));
    ASSERT_NE(window, nullptr);
    // The command works on the grid's current line, so a row has to be made current before the
    // click.
    window->grid()->setCurrentIndex(window->linesModel()->index(0, 1));
    auto* button = widget<QPushButton>(window, "serialNumbers");
    ASSERT_TRUE(button->isEnabled());
    button->click();
    // Fatal, because the fields checked below have meaning only after the form was asked for once.
    ASSERT_EQ(opened, 1);
    EXPECT_DOUBLE_EQ(asked.FISTUR, 10);
    EXPECT_EQ(asked.MALKODU, "E1");
    EXPECT_DOUBLE_EQ(asked.MIKTAR, 2);
    // The request identifies the line by its SIRA of 1 and the supplier by 120, both as stored.
    EXPECT_DOUBLE_EQ(asked.ALISSIRA, 1);
    EXPECT_DOUBLE_EQ(asked.ALISFIRKOD, 120);

    // Set in the editor's row behind the grid. The quantity is read again at the click, so the
    // counter stays at 1 and the refusal is shown.
    window->editor().lines()[0].set("MIKTAR", 0.0);
    button->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(r.run.prompter.messageTexts().last(),
              QString::fromUtf8("Ürün seri numarası girmek için miktarını girmeniz gerek!"));
}
