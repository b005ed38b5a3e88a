// The sales slip window driven as a user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/sales-slip/sales_slip.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::pressKey;
using zitra::testing::testDatabase;
using zitra::testing::typeText;
using zitra::testing::widget;

namespace {

// The form name, the slip type 225 and the tables the tests touch go to the base class. The type
// must equal the FISTUR in the stored rows and in the counting queries. The slip is registered in
// the constructor, so the form is known before a test calls open.
class SlipWindowRun : public EditorWindowRun {
  public:
    SlipWindowRun()
        : EditorWindowRun(QStringLiteral("TSATISFISI"), 225,
                          {"stkfis", "stkdet", "stok", "firma", "carihareket", "satici", "kur", "log",
                           "irsstkfis", "irsstkdet", "ambar", "ticarigrup", "silinenurunler", "cop"}) {
        registerSalesSlip(run.context.forms());
    }
};

// Reads the first value of a query as an integer, so it serves for a stored quantity as well as
// for COUNT(*). Queries without a condition rely on the table holding just the rows of the running
// test.
int count(const char* sql) {
    return testDatabase().scalar(QString::fromLatin1(sql)).toInt();
}

// A stored slip of customer 120 with one line of 2 ELMA at 50 (net 100, ÖTV 10 %, VAT 18 %), VAT mode as
// given.
void storedSlip(const QString& vatMode = QStringLiteral("Dahil"), double riskLimit = 0) {
    // The stock card carries the code E1 that the slip line below refers to.
    insertCard("E1", "ELMA", {{"BIRIM", "KG"}, {"ALISFIYAT", 10.0}});
    testDatabase().exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, RISKLIMITI) "
                                       "VALUES (?, 120, 'MUSTERI', 'TL', ?)"),
                        {company(), riskLimit});
    // Header and line belong together through company, type 225 and number 7. The TEMP columns
    // repeat the values beside them, such as FIRKODTEMP and FIRKOD, so a changed figure has to be
    // changed in both places.
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FIRKOD, FIRKODTEMP, FIRMAADI, "
                       "DOVIZTURU, DOVIZKUR, DEPOKODU, Bankaadi, TIP, TLTEMP, GENTUT, FISTAR) VALUES (?, "
                       "225, 7, 7, 120, "
                       "120, 'MUSTERI', 'TL', 1, 1, ?, 'SATIŞ', 129.8, 129.8, '2026-03-10')"),
        {company(), vatMode});
    // The amounts follow from each other: 2 at 50 is 100, 10 % ÖTV adds 10, and 18 % VAT on 110
    // adds 19.8, which gives the 129.8 also stored in the header.
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, MALKODU, MALKODUTEMP, MALADI, MIKTAR, "
            "MIKTARTEMP, BIRIMI, FIYATI, TUTAR, TLTEMP, OTV, KDV, TIP, KDVSIZISKDUSTUTAR, OTVTOPLAMI, "
            "KDVTUT, "
            "TOPLAMSATIRTUTARI) VALUES "
            "(?, 225, 7, 1, 'E1', 'E1', 'ELMA', 2, 2, 'KG', 50, 100, 100, 10, 18, 'Malzeme', 100, 10, 19.8, "
            "129.8)"),
        {company()});
}

// Number 7 and customer 120 must stay equal to what storedSlip writes, because the request has to
// lead to that slip.
zitra::session::UGFatura_ storedRequest() {
    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = 7;
    request.FIRKOD = 120;
    return request;
}

}  // namespace

TEST(SalesSlipWindow, aNewSlipShowsItsNumberAsPrintedNumberTheSlipsFieldsAndNoCancelCommand) {
    SlipWindowRun r;
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("SATIŞ FİŞİ"));
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "1");
    EXPECT_EQ(widget<QLineEdit>(window, "FATNO")->text(), "1");
    auto* vat = widget<QComboBox>(window, "Bankaadi");
    EXPECT_EQ(vat->currentText(), QString::fromUtf8("Dahil"));
    // The VAT mode offers a single choice on this slip, so the preset value is also the only one
    // in the list.
    EXPECT_EQ(vat->count(), 1);
    EXPECT_EQ(widget<QComboBox>(window, "TIP")->currentText(), QString::fromUtf8("SATIŞ"));
    EXPECT_EQ(widget<QComboBox>(window, "ODMTURU")->currentText(), QString::fromUtf8("AÇIK HESAP"));
    for (const char* field : {"PLAKA", "POZNO", "SOZLESMENO"})
        EXPECT_NE(widget<QLineEdit>(window, field), nullptr);
    // findChild returns null when no such widget exists, which is the expected result here: the
    // field is absent, not just hidden.
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("E_FATURANO")), nullptr);
    EXPECT_EQ(widget<QPushButton>(window, "delete")->text(), QString::fromUtf8("Fiş Sil F3"));
    // On a new slip without lines the serial number button is shown but cannot be pressed.
    EXPECT_TRUE(widget<QPushButton>(window, "serialNumbers")->isVisible());
    EXPECT_FALSE(widget<QPushButton>(window, "serialNumbers")->isEnabled());
    // A button passes when it was never created as well as when it exists but is hidden.
    for (const char* hidden : {"cancelDocument", "slipNew", "instalments"})
        if (auto* button = window->findChild<QPushButton*>(QString::fromLatin1(hidden))) {
            EXPECT_FALSE(button->isVisible()) << hidden;
        }
    // Never saved: the close takes its reserved header along.
    EXPECT_EQ(count("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 225"), 1);
    window->close();
    EXPECT_EQ(count("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 225"), 0);
}

// Quantity 0 makes the save stop with a message that begins with the name of the line's article.
// The window must then still show the typed 0 while the database keeps the stored 2.
TEST(SalesSlipWindow, aRefusedSaveKeepsTheWindowAndWhatWasTyped) {
    SlipWindowRun r;
    storedSlip();
    DocumentEditorForm* window = r.open(storedRequest());
    ASSERT_NE(window, nullptr);
    typeCell(window, 0, "MIKTAR", "0");
    widget<QPushButton>(window, "save")->click();
    // This has to be an ASSERT, since last() on an empty list is not allowed.
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QString::fromUtf8("ELMA  Miktar Girmediniz "));
    EXPECT_TRUE(window->isVisible());
    // The column is looked up by field name, so the test does not depend on the order of the
    // grid's columns.
    const QModelIndex quantity = window->linesModel()->index(0, window->linesModel()->columnOf("MIKTAR"));
    EXPECT_EQ(window->grid()->model()->data(quantity).toString(), "0");
    EXPECT_EQ(count("SELECT MIKTAR FROM stkdet"), 2);
}

// The limit of 100 is already below the stored total of 129.8, and raising the quantity from 2 to
// 3 takes the net amount alone to 150. Answering No must leave the typed 3 in the grid, the stored
// 2 in the database and the ledger empty.
TEST(SalesSlipWindow, noToTheRiskQuestionKeepsTheWindowAndItsLines) {
    SlipWindowRun r;
    storedSlip(QStringLiteral("Dahil"), 100);
    DocumentEditorForm* window = r.open(storedRequest());
    ASSERT_NE(window, nullptr);
    typeCell(window, 0, "MIKTAR", "3");
    // The answer is scripted before the click because click() runs the save, including its
    // question, before it returns.
    r.run.prompter.expectQuestion(QString::fromUtf8("Risk Limitini"), Answer::No);
    widget<QPushButton>(window, "save")->click();
    EXPECT_TRUE(window->isVisible());
    const QModelIndex quantity = window->linesModel()->index(0, window->linesModel()->columnOf("MIKTAR"));
    EXPECT_EQ(window->grid()->model()->data(quantity).toString(), "3");
    EXPECT_EQ(count("SELECT MIKTAR FROM stkdet"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM carihareket"), 0);
}

// The same button is pressed twice on one window. No leaves window, line and stored row as they
// were; Yes removes both header and line and closes the window.
TEST(SalesSlipWindow, theDeleteButtonClosesOnlyAfterACompletedDelete) {
    SlipWindowRun r;
    storedSlip();
    DocumentEditorForm* window = r.open(storedRequest());
    ASSERT_NE(window, nullptr);
    r.run.prompter.expectQuestion(QString::fromUtf8("Faturayı Silmek"), Answer::No);
    widget<QPushButton>(window, "delete")->click();
    EXPECT_TRUE(window->isVisible());
    const QModelIndex name = window->linesModel()->index(0, window->linesModel()->columnOf("MALADI"));
    EXPECT_EQ(window->grid()->model()->data(name).toString(), QStringLiteral("ELMA"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM stkdet"), 1);

    r.run.prompter.expectQuestion(QString::fromUtf8("Faturayı Silmek"), Answer::Yes);
    widget<QPushButton>(window, "delete")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM stkdet"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM stkfis"), 0);
}

// The expense is added to the total as it is, with no tax on top: 129.80 + 5 = 134.80. The footer
// shows a decimal comma.
TEST(SalesSlipWindow, anExpenseFinishedWithEnterAddsToTheFooterTotals) {
    SlipWindowRun r;
    storedSlip(QString());
    DocumentEditorForm* window = r.open(storedRequest());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(footer(window, "Moneyedit5"), QString::fromUtf8("129,80"));
    auto* expense = widget<QLineEdit>(window, "m1");
    expense->setFocus();
    // With the old content selected, the typed 5 replaces it instead of being added to its digits.
    expense->selectAll();
    typeText(expense, "5");
    // Return finishes the entry; the footer is read only after that.
    pressKey(expense, Qt::Key_Return);
    EXPECT_EQ(footer(window, "Moneyedit5"), QString::fromUtf8("134,80"));
}

TEST(SalesSlipWindow, enterLeadsFromTheDispatchNoteThroughTheVatModeAndTheSlipsOwnFieldsToTheLines) {
    SlipWindowRun r;
    storedSlip();
    DocumentEditorForm* window = r.open(storedRequest());
    ASSERT_NE(window, nullptr);
    // QApplication::focusWidget() reports a widget only while a window of the application is
    // active, so the focus checks would fail without this wait.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* field = widget<QWidget>(window, "IRSNO");
    field->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field);
    for (const char* next : {"Bankaadi", "PLAKA", "POZNO", "SOZLESMENO", "TIP"}) {
        // The key goes to whichever widget holds the focus, so each step starts where the last one
        // ended. The ASSERT below stops at the first wrong stop, and its message names the widget
        // reached instead.
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), widget<QWidget>(window, next))
            << next << " after "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                            : "none");
    }
    // TIP is the last field of the chain; one more Enter must put the focus in the grid.
    pressKey(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(window->grid()->hasFocus());
}
