// The service-fee invoice lists driven as a user does: what they show, the search, a row opened in its
// editor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

#include "documents/family/document_editor_form.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/service-invoice/service_fee_invoice.h"
#include "documents/service-invoice/service_fee_lists.h"
#include "documents/service-invoice/service_invoice.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace {

using zitra::documents::test::company;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::testDatabase;
using zitra::testing::widget;

// Writes the header and its one line straight into the tables, so no editor has to run first. The
// same total goes into GENTUT and TLTEMP and into the line's TUTAR and TOPLAMSATIRTUTARI; with KDV
// 0 these agree, so 1180 is both the amount and the total. Account 100 is fixed and matches the
// firma row that SetUp inserts.
void storedInvoice(double type, double number, double printed, const QString& user, double total) {
    testDatabase().exec(
        "INSERT INTO stkfishizmet (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, FIRMAADI, USER, GENTUT, "
        "FIRKODTEMP, TLTEMP) VALUES (?, ?, ?, ?, '2026-03-10', 100, 'MÜŞTERİ A', ?, ?, 100, ?)",
        {company(), type, number, printed, user, total, total});
    testDatabase().exec(
        "INSERT INTO stkdethizmet (SIRKOD, FISTUR, FISNO, FATNO, FIRKOD, ACIKLAMA, KDV, TUTAR, KDVTUT, "
        "TOPLAMSATIRTUTARI, SIRA) VALUES (?, ?, ?, ?, 100, 'DANIŞMANLIK', 0, ?, 0, ?, 1)",
        {company(), type, number, printed, total, total});
}

class ServiceFeeLists : public ::testing::Test {
  protected:
    // The tables are emptied before the rows go in because testDatabase() is shared, and rows left
    // by another test would change the row counts. The forms are registered here because open()
    // finds a list by its class name.
    void SetUp() override {
        run.context.setDatabase(&testDatabase());
        run.context.sirketBilgileri().SIRKOD = company();
        run.context.sirketBilgileri().YETKI = QStringLiteral("A");
        run.clock.setToday(QDate(2026, 3, 10));
        zitra::testing::clearTables({"stkfishizmet", "stkdethizmet", "firma", "user", "carihareket"});
        testDatabase().exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU, DOVIZCINSI) VALUES (?, 100, "
            "'MÜŞTERİ A', 'Aktif', 'TL')",
            {company()});
        testDatabase().exec("INSERT INTO `user` (SIRKOD, KODU, ADI) VALUES (?, '1', 'AHMET')", {company()});
        zitra::documents::registerServiceInvoices(run.context.forms());
    }
    // Collects the parentless windows first and deletes them afterwards, since a deletion can take
    // other windows along. The QPointer of such a window turns null, and deleting null does
    // nothing. The context in run outlives this step, as fixture members are destroyed after
    // TearDown.
    void TearDown() override {
        // The lists and the editors they opened; a window deleted with another is skipped.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget())
                windows << w;
        for (const QPointer<QWidget>& w : windows) delete w.data();
    }
    // Nothing here keeps the returned window; a test may leave it open, because TearDown deletes
    // what is still on screen.
    QWidget* open(const char* className) {
        QWidget* list = run.context.forms().open(QString::fromLatin1(className), {});
        EXPECT_TRUE(list);
        list->show();
        return list;
    }

    zitra::testing::TestContext run;
};

}  // namespace

TEST_F(ServiceFeeLists, eachListShowsItsOwnTypeAndAnInvoiceOfARemovedUser) {
    storedInvoice(20, 1, 5, "1", 1180);
    storedInvoice(20, 2, 6, "9", 236);  // a user no longer on file
    storedInvoice(10, 1, 7, "1", 590);
    QWidget* issued = open(zitra::documents::kIssuedFeeListClass);
    EXPECT_EQ(issued->windowTitle(), QStringLiteral("Kesilen Hizmet Faturaları"));
    auto* grid = widget<QTableView>(issued, "cxGrid1");
    // The assert ends the test before cells of rows that aren't there are read.
    ASSERT_EQ(shownRowCount(grid), 2);
    EXPECT_EQ(shownText(grid, 0, 0), QStringLiteral("5"));
    EXPECT_EQ(shownText(grid, 0, 3), QStringLiteral("KESİLEN HİZMET FATURASI"));
    EXPECT_EQ(shownText(grid, 0, 5), QStringLiteral("1.180,00"));
    EXPECT_EQ(shownText(grid, 0, 7), QStringLiteral("AHMET"));
    EXPECT_EQ(shownText(grid, 1, 0), QStringLiteral("6"));
    // User 9 has no row in the user table, so the name cell is empty, yet the invoice is still
    // listed.
    EXPECT_EQ(shownText(grid, 1, 7), QString());

    QWidget* received = open(zitra::documents::kReceivedFeeListClass);
    EXPECT_EQ(received->windowTitle(), QStringLiteral("Alınan Hizmet Faturaları"));
    auto* receivedGrid = widget<QTableView>(received, "cxGrid1");
    // Of the three stored invoices only the one of type 10 belongs here, the one with printed
    // number 7.
    ASSERT_EQ(shownRowCount(receivedGrid), 1);
    EXPECT_EQ(shownText(receivedGrid, 0, 0), QStringLiteral("7"));
}

TEST_F(ServiceFeeLists, thePrintedNumberTypedFindsItsRowAndEnterOpensTheInvoice) {
    storedInvoice(20, 1, 5, "1", 1180);
    storedInvoice(20, 2, 6, "1", 236);
    QWidget* list = open(zitra::documents::kIssuedFeeListClass);
    auto* grid = widget<QTableView>(list, "cxGrid1");
    auto* search = widget<QLineEdit>(list, "Edit2");
    zitra::testing::typeText(search, QStringLiteral("5"));
    EXPECT_EQ(grid->currentIndex().row(), 0);
    // No invoice has the printed number 99, so the current row stays on row 0 instead of being
    // lost.
    zitra::testing::replaceText(search, QStringLiteral("99"));
    EXPECT_EQ(grid->currentIndex().row(), 0);

    grid->setFocus();
    // Return acts on the current row, which the search left on printed number 5.
    zitra::testing::pressKey(grid, Qt::Key_Return);
    zitra::documents::DocumentEditorForm* editor = nullptr;
    // The key press hands back no pointer, so the editor is looked for among the top-level
    // windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<zitra::documents::DocumentEditorForm*>(w))
            editor = form;
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Kesilen Hizmet  Faturası Girişi"));
    // FISNO is 1 while the printed number searched for was 5: the row's own invoice is opened,
    // together with its single line.
    EXPECT_DOUBLE_EQ(editor->editor().header().num("FISNO"), 1);
    EXPECT_EQ(editor->editor().lines().size(), 1u);
}

TEST_F(ServiceFeeLists, theListIsReadAgainWhenItComesToTheFront) {
    storedInvoice(20, 1, 5, "1", 1180);
    QWidget* list = open(zitra::documents::kIssuedFeeListClass);
    auto* grid = widget<QTableView>(list, "cxGrid1");
    ASSERT_EQ(shownRowCount(grid), 1);
    // A second window takes the activation away, so that the list can later receive it anew. The
    // events are processed for the change to arrive.
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    // Another window saved an invoice meanwhile.
    storedInvoice(20, 2, 6, "1", 236);
    list->activateWindow();
    QApplication::processEvents();
    // The test calls no refresh; coming to the front is enough to raise the count from 1 to 2.
    EXPECT_EQ(shownRowCount(grid), 2);
}
