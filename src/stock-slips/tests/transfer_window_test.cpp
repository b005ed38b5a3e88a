// The warehouse transfer window driven as a user does.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "stock-slips/stock_slip_forms.h"
#include "stock-slips/transfer_editor.h"
#include "testing/scripted_prompter.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using namespace zitra::stock_slips;
using zitra::testing::pressKey;
using zitra::testing::testDatabase;
using zitra::testing::typeText;
using zitra::testing::widget;

namespace {

// Puts one card and two warehouses in place for each test. r.open() opens the warehouse transfer,
// whose class and type go to the base here; a test of another form has to open it through the form
// registry itself.
class TransferWindowRun : public EditorWindowRun {
  public:
    TransferWindowRun()
        : EditorWindowRun(QString::fromLatin1(kWarehouseTransferClass), kTransferType,
                          {"stkfis", "stkdet", "stok", "firma", "carihareket", "log", "ambar",
                           "kirilimfatura", "cop", "silinenurunler"}) {
        registerStockSlipForms(run.context.forms());
        // The amounts expected below rest on this price: 4 pieces at 10.0 give 40,00 for the line
        // and the footer, so the KDV of 18 is not added on top.
        insertCard("KL", "KLEMENTİN", {{"BIRIM", "ADET"}, {"SFIYAT1", 10.0}, {"KDV", 18.0}});
        // The codes are bound as doubles, and chooseWarehouse looks the list entries up by a
        // double as well. Code 2 must keep its name, since a test compares it with the text shown
        // for the stored slip.
        for (const auto& [code, name] : {std::pair{1.0, "MERKEZ"}, std::pair{2.0, "SOĞUK HAVA"}})
            testDatabase().exec(QStringLiteral("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, ?, ?)"),
                                {company(), code, QString::fromUtf8(name)});
    }
};

// Chooses the warehouse in the header's list and goes on with Enter, as the user does.
void chooseWarehouse(QWidget* window, const char* column, double code) {
    auto* box = widget<QComboBox>(window, column);
    box->setFocus(Qt::OtherFocusReason);
    // findData gives -1 for a code that is not in the list, which leaves the box with no choice
    // instead of failing here; the test then fails at a later check.
    box->setCurrentIndex(box->findData(code));
    pressKey(box, Qt::Key_Return);
}

// A slip of 3 KL from warehouse 1 to 2 stored under printed number 1.
void storedSlip() {
    // Works on the editor without a window, so a test can have a slip in the tables before it
    // opens one.
    zitra::testing::ScriptedPrompter prompter;
    TransferEditor editor(testDatabase(), TransferScreen::Warehouse, login());
    editor.slipNew();
    editor.header().set("DEPOKODU", 1.0);
    editor.header().set("GIRISDEPOKODU", 2.0);
    const int row = editor.appendLine();
    // The code has to be on the line before the lookup, because TransferEditor::findCard reads it
    // from MALKODU.
    editor.lines()[std::size_t(row)].set("MALKODU", QStringLiteral("KL"));
    editor.lineLookupCode(row);
    editor.lines()[std::size_t(row)].set("MIKTAR", 3.0);
    editor.lineLookupCell(row, QStringLiteral("MIKTAR"));
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on and
    // fails at its own checks.
    ASSERT_TRUE(slipSave(editor, {prompter, QDateTime::currentDateTime(), {}, {}}).done());
}

// Reads the text the grid displays, not the stored value, so an amount comes back as 40,00. The
// index is made by linesModel() and handed to the grid's model, which works only while both are
// the same model.
QString cell(DocumentEditorForm* window, int row, const char* field) {
    return window->grid()
        ->model()
        ->data(window->linesModel()->index(row, window->linesModel()->columnOf(field)))
        .toString();
}

}  // namespace

// TransferEditor::lineEntryRefusal puts the warehouse check before the general ones, so equal
// warehouses are refused before any line can be started.
TEST(TransferWindow, theSameWarehouseTwiceKeepsTheLinesClosed) {
    TransferWindowRun r;
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Ambar Transfer Fişi"));
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "1");
    EXPECT_EQ(widget<QLineEdit>(window, "FATNO")->text(), "1");
    chooseWarehouse(window, "DEPOKODU", 1);
    chooseWarehouse(window, "GIRISDEPOKODU", 1);
    pressKey(widget<QLineEdit>(window, "ACIKLAMA"), Qt::Key_Return);
    // Has to stop the test when no message came, because last() may not be called on an empty
    // list.
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QString::fromUtf8("Giriş ve çıkış deposu aynı olamaz"));
    EXPECT_FALSE(window->grid()->hasFocus());
    EXPECT_TRUE(widget<QComboBox>(window, "DEPOKODU")->hasFocus());
    EXPECT_EQ(window->linesModel()->rowCount(), 0);
    // Leaving the number wrote the header of the new slip, and only one.
    EXPECT_EQ(headerRows(233), 1);
}

TEST(TransferWindow, aSlipTypedAndSavedLeavesTheNextNewSlipOnScreen) {
    TransferWindowRun r;
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    chooseWarehouse(window, "DEPOKODU", 1);
    chooseWarehouse(window, "GIRISDEPOKODU", 2);
    pressKey(widget<QLineEdit>(window, "ACIKLAMA"), Qt::Key_Return);
    // Typing into cells makes sense only once the header let the user through; the messages are
    // printed to show which refusal held the focus back.
    ASSERT_TRUE(window->grid()->hasFocus()) << r.run.prompter.messageTexts().join(" | ").toStdString();
    typeCell(window, 0, "MALKODU", "KL");
    EXPECT_EQ(cell(window, 0, "MALADI"), QString::fromUtf8("KLEMENTİN"));
    typeCell(window, 0, "MIKTAR", "4");
    EXPECT_EQ(cell(window, 0, "TUTAR"), QStringLiteral("40,00"));
    EXPECT_EQ(footer(window, "Moneyedit1"), QStringLiteral("40,00"));
    pressKey(window->grid(), Qt::Key_F2);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet")).toInt(), 1)
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    // The target warehouse is chosen in the header, yet the stored line must carry it too.
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT GIRISDEPOKODU FROM stkdet")).toDouble(), 2);
    EXPECT_TRUE(window->isVisible());
    // The save used number 1 for both fields, so the emptied window must already show 2 in each.
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "2");
    EXPECT_EQ(widget<QLineEdit>(window, "FATNO")->text(), "2");
    EXPECT_EQ(window->linesModel()->rowCount(), 0);
}

TEST(TransferWindow, theNumberOfAStoredSlipWithEnterShowsThatSlip) {
    TransferWindowRun r;
    // Must come before the window opens: with number 1 taken, the window proposes 2.
    storedSlip();
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    auto* number = widget<QLineEdit>(window, "FATNO");
    EXPECT_EQ(number->text(), "2");
    // Not a whole number: told, and nothing is opened.
    number->setFocus(Qt::OtherFocusReason);
    number->setText(QStringLiteral("1.5"));
    pressKey(number, Qt::Key_Return);
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(window->linesModel()->rowCount(), 0);
    // Without the selection the typed 1 would join the old text and make 1.51.
    number->selectAll();
    typeText(number, "1");
    pressKey(number, Qt::Key_Return);
    ASSERT_EQ(window->linesModel()->rowCount(), 1);
    EXPECT_EQ(cell(window, 0, "MALKODU"), "KL");
    EXPECT_EQ(cell(window, 0, "MIKTAR"), "3");
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "1");
    EXPECT_EQ(widget<QComboBox>(window, "GIRISDEPOKODU")->currentText(), QString::fromUtf8("SOĞUK HAVA"));
    EXPECT_TRUE(widget<QLineEdit>(window, "FISTAR")->hasFocus());
    // The one row is the stored slip's. The proposed number 2 left no header behind, and
    // TransferEditor::headerUpsert writes nothing for a loaded slip.
    EXPECT_EQ(headerRows(233), 1);
}

TEST(TransferWindow, aLockedSlipOpensClosedToTypingUntilKaydet) {
    TransferWindowRun r;
    storedSlip();
    // Needs no condition, as storedSlip left the only slip; it must run before the window reads
    // the header.
    testDatabase().exec(QStringLiteral("UPDATE stkfis SET Kalan = 1"));
    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = 1;
    request.FATNO = 1;
    DocumentEditorForm* window = r.open(request);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->linesModel()->rowCount(), 1);
    auto* header = window->findChild<QWidget*>(QStringLiteral("headerArea"));
    EXPECT_FALSE(header->isEnabled());
    const QModelIndex quantity = window->linesModel()->index(0, window->linesModel()->columnOf("MIKTAR"));
    EXPECT_FALSE(window->linesModel()->flags(quantity) & Qt::ItemIsEditable);
    // On a locked slip this click opens the screen for typing; the lock in the table stays at 1,
    // as the last check shows.
    widget<QPushButton>(window, "save")->click();
    EXPECT_TRUE(header->isEnabled());
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT Kalan FROM stkfis WHERE FISNO = 1")).toDouble(),
              1);
}

TEST(TransferWindow, theBranchTransfersTemizleVeYeniDropsTheScreenWithoutAQuestion) {
    TransferWindowRun r;
    // r.open() would bring up the warehouse transfer, so the branch form is opened by its own
    // class name, then shown and activated here.
    auto* window = dynamic_cast<DocumentEditorForm*>(
        r.run.context.forms().open(QString::fromLatin1(kBranchTransferClass), zitra::session::UGFatura_{}));
    ASSERT_NE(window, nullptr);
    r.keep(window);
    window->show();
    window->activateWindow();
    // A widget reports hasFocus() only while its window is active, so the focus checks below
    // depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    chooseWarehouse(window, "DEPOKODU", 1);
    chooseWarehouse(window, "GIRISDEPOKODU", 2);
    auto* description = widget<QLineEdit>(window, "ACIKLAMA");
    // Mixes both kinds of letters: a, k and i turn into A, K and a dotless I, while ç, ı and ş
    // stay as typed.
    typeText(description, "açık iş");
    pressKey(description, Qt::Key_Return);
    // Only a to z become capitals.
    EXPECT_EQ(description->text(), QString::fromUtf8("AçıK Iş"));
    ASSERT_TRUE(window->grid()->hasFocus()) << r.run.prompter.messageTexts().join(" | ").toStdString();
    typeCell(window, 0, "MALKODU", "KL");
    ASSERT_EQ(window->linesModel()->rowCount(), 1);
    // The branch transfer writes no header before its save.
    EXPECT_EQ(headerRows(233), 0);
    widget<QPushButton>(window, "clearAndNew")->click();
    EXPECT_TRUE(r.run.prompter.questions().isEmpty());
    EXPECT_EQ(window->linesModel()->rowCount(), 0);
    EXPECT_TRUE(widget<QLineEdit>(window, "ACIKLAMA")->text().isEmpty());
    // The dropped slip used up no number, so the new one starts at 1 again.
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "1");
    EXPECT_EQ(headerRows(233), 0);
}
