// The purchase slip window driven as a user does.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/purchase-slip/invoice_cost_form.h"
#include "documents/purchase-slip/purchase_slip.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::pressKey;
using zitra::testing::testDatabase;
using zitra::testing::widget;

namespace {

// Runs the slip window against the listed tables. 224 is the FISTUR that storedSlip writes and the
// last test counts, so the three have to agree.
class SlipWindowRun : public EditorWindowRun {
  public:
    SlipWindowRun()
        : EditorWindowRun(QStringLiteral("TGIRISFISI"), 224,
                          {"stkfis", "stkdet", "stok", "firma", "carihareket", "satici", "kur", "log",
                           "irsstkfis", "irsstkdet", "ambar", "ticarigrup", "silinenurunler", "cop"}) {
        // The form has to be registered before a test calls open, so it is done in the
        // constructor.
        registerPurchaseSlip(run.context.forms());
    }
};

// Finds a command of the window's popup by its object name, "popup_" plus the command. It looks
// only at actions added to the window itself and returns null when there is no match, so callers
// check before using the result.
QAction* popupEntry(QWidget* window, const char* command) {
    for (QAction* action : window->actions())
        if (action->objectName() == QStringLiteral("popup_") + QString::fromLatin1(command))
            return action;
    return nullptr;
}

// A stored slip of supplier 120 with one line of 2 ELMA; `cancelled` stores it cancelled.
void storedSlip(bool cancelled) {
    insertCard("E1", "ELMA", {{"BIRIM", "KG"}, {"ALISFIYAT", 10.0}});
    // The supplier's FIRKOD 120 is the one the slip header and storedRequest use.
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI) VALUES (?, 120, 'SATICI', 'TL')"),
        {company()});
    // DEPOKODU and DOVIZKUR are 1, and Bankaadi is the VAT-included mode that a new slip also
    // starts in.
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FIRKOD, FIRKODTEMP, FIRMAADI, "
                       "DOVIZTURU, DOVIZKUR, DEPOKODU, IPTAL, Bankaadi) VALUES (?, 224, 7, 70, 120, 120, "
                       "'SATICI', 'TL', 1, 1, ?, 'Dahil')"),
        {company(), cancelled ? 1.0 : 0.0});
    // The amounts agree with each other: 2 at 10 make 20, VAT is 0, and the line total stays 20.
    // IPTAL is set on the line as well as on the header, so the two never disagree.
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, MALKODU, MALADI, MIKTAR, FIYATI, "
                       "TUTAR, KDVSIZISKDUSTUTAR, KDVTUT, TOPLAMSATIRTUTARI, TIP, IPTAL) VALUES "
                       "(?, 224, 7, 1, 'E1', 'ELMA', 2, 10, 20, 20, 0, 20, 'Malzeme', ?)"),
        {company(), cancelled ? 1.0 : 0.0});
}

// Asks for the slip that storedSlip writes, number 7 of supplier 120; a test calls storedSlip
// first.
zitra::session::UGFatura_ storedRequest(bool viewOnly) {
    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = 7;
    request.FIRKOD = 120;
    request.ViewOnly = viewOnly;
    return request;
}

}  // namespace

TEST(PurchaseSlipWindow, aNewSlipShowsNumberOneVatIncludedAndNoCancelCommand) {
    SlipWindowRun r;
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("ALIŞ  FİŞİ"));
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "1");
    EXPECT_EQ(widget<QLineEdit>(window, "FATNO")->text(), "1");
    EXPECT_EQ(widget<QComboBox>(window, "Bankaadi")->currentText(), QString::fromUtf8("Dahil"));
    EXPECT_EQ(widget<QComboBox>(window, "ODMTURU")->currentText(), QString());
    EXPECT_EQ(widget<QPushButton>(window, "delete")->text(), QString::fromUtf8("Fiş Sil F3"));
    // These buttons may be absent or merely hidden; both count as not offered.
    for (const char* hidden : {"cancelDocument", "slipNew", "serialNumbers", "instalments"})
        if (auto* button = window->findChild<QPushButton*>(QString::fromLatin1(hidden))) {
            EXPECT_FALSE(button->isVisible()) << hidden;
        }
    ASSERT_NE(popupEntry(window, "templateDesign"), nullptr);
    EXPECT_EQ(popupEntry(window, "templateDesign")->text(), QString::fromUtf8("Fiş Dizaynı"));
    ASSERT_NE(popupEntry(window, "fileImport"), nullptr);
    EXPECT_TRUE(popupEntry(window, "fileImport")->isEnabled());
}

TEST(PurchaseSlipWindow, aRefusedSaveKeepsTheWindowAndWhatWasTyped) {
    SlipWindowRun r;
    storedSlip(false);
    DocumentEditorForm* window = r.open(storedRequest(false));
    ASSERT_NE(window, nullptr);
    // A quantity of 0 is what makes the save refuse. The stored value is 2, so the grid and the
    // table can be told apart afterwards.
    typeCell(window, 0, "MIKTAR", "0");
    widget<QPushButton>(window, "save")->click();
    // last() needs a non-empty list, so a save that says nothing has to end the test here.
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QString::fromUtf8("ELMA  Miktar Girmediniz "));
    EXPECT_TRUE(window->isVisible());
    const QModelIndex quantity = window->linesModel()->index(0, window->linesModel()->columnOf("MIKTAR"));
    // The refused 0 stays in the grid for correction, while the table below still holds 2.
    EXPECT_EQ(window->grid()->model()->data(quantity).toString(), "0");
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT MIKTAR FROM stkdet")).toDouble(), 2);
}

TEST(PurchaseSlipWindow, aSavedSlipClosesTheWindowAndADeletedOneLeavesTheNextNewSlip) {
    SlipWindowRun r;
    storedSlip(false);
    DocumentEditorForm* saving = r.open(storedRequest(false));
    ASSERT_NE(saving, nullptr);
    typeCell(saving, 0, "MIKTAR", "3");
    widget<QPushButton>(saving, "save")->click();
    // The pointer is read after the save, so closing must hide the window without destroying it at
    // once. If it stays open, the prompter's messages in the output tell why.
    EXPECT_FALSE(saving->isVisible()) << r.run.prompter.messageTexts().join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT MIKTAR FROM stkdet")).toDouble(), 3);

    DocumentEditorForm* deleting = r.open(storedRequest(false));
    ASSERT_NE(deleting, nullptr);
    // The answer is scripted before the click, because the question comes up while the click is
    // being handled.
    r.run.prompter.expectQuestion(QString::fromUtf8("Fişi Silmek"), Answer::Yes);
    widget<QPushButton>(deleting, "delete")->click();
    // Unlike a save, a delete keeps the window open. It turns into a blank new slip: the supplier
    // is empty and the mode is back at its default.
    EXPECT_TRUE(deleting->isVisible());
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet")).toInt(), 0);
    EXPECT_EQ(widget<QLineEdit>(deleting, "FIRKOD")->text(), QString());
    EXPECT_EQ(widget<QComboBox>(deleting, "Bankaadi")->currentText(), QString::fromUtf8("Dahil"));
}

TEST(PurchaseSlipWindow, aViewOnlySlipOffersNoWritingCommand) {
    SlipWindowRun r;
    storedSlip(false);
    DocumentEditorForm* window = r.open(storedRequest(true));
    ASSERT_NE(window, nullptr);
    for (const char* command : {"save", "delete", "lineDelete"}) {
        EXPECT_FALSE(widget<QPushButton>(window, command)->isEnabled()) << command;
        // The popup may lack a command altogether, but one that it has must be disabled. The
        // buttons, in contrast, are expected to exist.
        if (QAction* entry = popupEntry(window, command)) {
            EXPECT_FALSE(entry->isEnabled()) << command;
        }
    }
    // A key reaches the window without going through a button, so disabled buttons alone do not
    // prove that nothing is written; the empty log table does.
    pressKey(window, Qt::Key_F2);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM log")).toInt(), 0);
}

TEST(PurchaseSlipWindow, aCancelledSlipIsReadOnlyAndItsSaveIsRefused) {
    SlipWindowRun r;
    storedSlip(true);
    // The request does not ask for view only, so the read-only state can come only from the stored
    // IPTAL.
    DocumentEditorForm* window = r.open(storedRequest(false));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(widget<QWidget>(window, "headerArea")->isEnabled());
    // click() does nothing on a disabled button. Save therefore has to stay enabled on a cancelled
    // slip, or the refusal message would never appear.
    widget<QPushButton>(window, "save")->click();
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(r.run.prompter.messageTexts().last(),
              QString::fromUtf8("İptal edilmiş Fiş üzerinde değişiklik yapamazsınız!"));
    EXPECT_TRUE(window->isVisible());
}

TEST(PurchaseSlipWindow, productCostOpensTheCostFormWithTheSlipsRows) {
    SlipWindowRun r;
    // SlipWindowRun registers only the slip form, so the cost form is added here before the
    // command needs it.
    registerInvoiceCostForm(r.run.context.forms());
    storedSlip(false);
    DocumentEditorForm* window = r.open(storedRequest(false));
    ASSERT_NE(window, nullptr);
    QAction* entry = popupEntry(window, "productCost");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    // The command returns nothing to the test, so the opened form is fetched by its class name.
    QWidget* cost = r.run.context.forms().latest(QStringLiteral("Tfaturamaliyet"));
    ASSERT_NE(cost, nullptr);
    r.keep(cost);
    EXPECT_EQ(cost->windowTitle(), QString::fromUtf8("KDVDahil Fatura Maliyet"));
    auto* grid = widget<QTableView>(cost, "DBGrid1");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 3).data().toString(), QString::fromUtf8("ELMA"));
    // The slip's 2 ELMA for 20 without VAT cost 10 each, shown with three decimals and a decimal
    // comma.
    EXPECT_EQ(grid->model()->index(0, 5).data().toString(), QString::fromUtf8("10,000"));
}

TEST(PurchaseSlipWindow, aNewSlipClosedUnsavedTakesItsReservedHeaderAlong) {
    SlipWindowRun r;
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    // Opening a new slip already writes its header row, which holds the number before anything is
    // saved.
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 224")).toInt(),
              1);
    window->close();
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 224")).toInt(),
              0);
    // With the reserved row gone, number 1 is free again; a row left behind would keep it taken.
    DocumentEditorForm* next = r.open();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(widget<QLineEdit>(next, "FISNO")->text(), "1");
}
