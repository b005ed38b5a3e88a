// The bulk lists and the bulk slip window they open, driven as an operator does.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>

#include "browse/browse_list_form.h"
#include "documents/bulk-entry/bulk_entry.h"
#include "documents/bulk-entry/bulk_entry_list.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "testing/screen_fit.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::shownText;
using zitra::testing::testDatabase;
using zitra::testing::widget;

namespace {

// Each test builds its own run, so the seeded slips are the same at every start. Type 224 holds
// slips 4 and 5 here, which is why the tests expect a new slip to get FISNO 6.
class BulkRun : public EditorWindowRun {
  public:
    BulkRun()
        : EditorWindowRun(QString::fromLatin1(kBulkPurchaseClass), 224,
                          {"stkfis", "stkdet", "stok", "firma", "carihareket", "satici", "ambar",
                           "ticarigrup", "silinenurunler", "cop", "parametreler", "log"}) {
        registerBulkEntryForms(run.context.forms());
        // The clock is set before a window opens, as a new slip's FISTAR is later expected to read
        // 10.03.2026.
        run.clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(10, 30)));
        // A bulk slip of two lines and an ordinary purchase slip's line of the same type and day.
        testDatabase().exec(
            QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, "
                           "FIRKODTEMP, POSZISYON, TGKODU) VALUES (?, 224, 4, 40, '2026-03-10', 0, 1, "
                           "1, 2), (?, 224, 5, 50, '2026-03-10', 100, 100, 0, 0)"),
            {company(), company()});
        // Slip 4 gives 500 + 300 = 800 in quantity and 1000 + 600 = 1600 in amount. Slip 5's line
        // differs in POZISYON and TGKODU (0 and 0), and its odd 7 and 14 would show in a sum that
        // took it in: 807 and 1614.
        testDatabase().exec(
            QStringLiteral(
                "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, OZELKODU, FISTAR, FIRKOD, FIRMAADI, "
                "MALKODU, MALADI, BIRIMI, MIKTAR, FIYATI, TUTAR, POZISYON, TGKODU, TIP) VALUES "
                "(?, 224, 4, 1, 1, '2026-03-10', 100, 'ÜRETİCİ A', 'MN', 'MANDALİNA', 'KG', 500, 2, "
                "1000, 1, 2, 'Malzeme'), "
                "(?, 224, 4, 2, 2, '2026-03-10', 200, 'ÜRETİCİ B', 'MN', 'MANDALİNA', 'KG', 300, 2, "
                "600, 1, 2, 'Malzeme'), "
                "(?, 224, 5, 1, 1, '2026-03-10', 100, 'ÜRETİCİ A', 'MN', 'MANDALİNA', 'KG', 7, 2, "
                "14, 0, 0, 'Malzeme')"),
            {company(), company(), company()});
        // Both codes must exist before the window opens: slip 4 carries TGKODU 2, and code 1 is
        // there to be offered beside it.
        testDatabase().exec(
            QStringLiteral(
                "INSERT INTO ticarigrup (SIRKOD, KODU, ADI) VALUES (?, 1, 'SABAH'), (?, 2, 'AKŞAM')"),
            {company(), company()});
    }
};

}  // namespace

TEST(BulkEntryList, listsTheBulkLinesOnlyWithTheirSumsAndOpensTheirSlip) {
    BulkRun r;
    auto* list = dynamic_cast<zitra::browse::BrowseListForm*>(
        r.run.context.forms().open(QString::fromLatin1(kBulkPurchaseListClass)));
    ASSERT_NE(list, nullptr);
    r.keep(list);
    EXPECT_EQ(list->windowTitle(), QString::fromUtf8("TOPLU  MAL ALIŞ GİRİŞİ"));
    QTableView* grid = list->grid();
    // Three lines of type 224 are stored. Two rows mean that slip 5's line was left out; the
    // asserts on cells below need those rows, so a wrong count stops the test here.
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(shownText(grid, 0, 3), "100");
    EXPECT_EQ(shownText(grid, 1, 3), "200");
    // The dot groups the thousands. Only a part of the label is compared, so its decimals or other
    // text around the sum do not matter.
    EXPECT_TRUE(widget<QLabel>(list, "footer_TUTAR")->text().contains("1.600"));
    EXPECT_TRUE(widget<QLabel>(list, "footer_MIKTAR")->text().contains("800"));

    // The second line is made current before the action runs. The window must still show the whole
    // of slip 4, both lines, and not just the line it was opened from.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QAction* change = list->findChild<QAction*>(QStringLiteral("Degistir"));
    ASSERT_NE(change, nullptr);
    change->trigger();
    // Pending events are run first, so that what the action has queued is done before the window
    // is looked up.
    QApplication::processEvents();
    auto* window = dynamic_cast<DocumentEditorForm*>(
        r.run.context.forms().latest(QString::fromLatin1(kBulkPurchaseClass)));
    ASSERT_NE(window, nullptr);
    r.keep(window);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("TOPLU  MAL ALIŞ GİRİŞİ"));
    EXPECT_DOUBLE_EQ(window->editor().header().num("FISNO"), 4);
    EXPECT_EQ(window->linesModel()->rowCount(), 2);
    // The second row is the line with SIRA 2, so the stored order of the lines is checked along
    // with the account.
    EXPECT_EQ(shownText(window->grid(), 1, window->linesModel()->columnOf("FIRKOD")), "200");
    EXPECT_TRUE(widget<QLineEdit>(window, "POSZISYON")->isReadOnly());
    // "Ticari İs.Grubu" shows the group's code, as the list's "Vardiya" does, and offers the codes.
    auto* group = widget<QComboBox>(window, "TGKODU");
    EXPECT_EQ(group->currentText(), "2");
    // findText gives a position, or -1 when the text is missing. Code 1 must therefore be the
    // second entry of the box, not merely somewhere in it.
    EXPECT_EQ(group->findText("1"), 1);
    // The flag lives in the run's shared context, not in the window, and is 1 once the slip has
    // been opened from the list.
    EXPECT_EQ(r.run.context.sirketBilgileri().BulkEntryListRefresh, 1);
}

// The used number comes from a ledger row: BELGENO 77 under ISLEMTURU 224. No stkfis header
// carries 77, so the message can't be owed to the seeded slips.
TEST(BulkEntryWindow, aBordroNoInUseIsToldTheHeaderIsHeldAndANewSlipClosedLeavesNothing) {
    BulkRun r;
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, FISNO, ISLEMTURU, BELGENO, ALACAK, "
                       "TUTAR) VALUES (?, 100, 3, '224', '77', 10, 10)"),
        {company()});
    // QPointer turns null if closing destroys the window, where a plain pointer would dangle.
    QPointer<DocumentEditorForm> window = r.open();
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "6");
    auto* number = widget<QLineEdit>(window, "FATNO");
    number->setFocus();
    // Selecting the text first makes the typed 77 replace what the field holds instead of joining
    // it; Return then ends the entry.
    number->selectAll();
    zitra::testing::typeText(number, "77");
    zitra::testing::pressKey(number, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(r.run.prompter.messageTexts().last(),
              QString::fromUtf8("Bu Fiş Numarası Daha Önce Kullanılmış"));
    // The message does not refuse the number. The new header is already a row of stkfis, before
    // any save, with 77 in it and POSZISYON 1 as on the bulk slip seeded above.
    EXPECT_EQ(testDatabase()
                  .scalar(QStringLiteral(
                      "SELECT COUNT(*) FROM stkfis WHERE FISNO = 6 AND FATNO = 77 AND POSZISYON = 1"))
                  .toInt(),
              1);
    // The answer has to be queued before close(), because the question is put while the window
    // closes.
    r.run.prompter.expectQuestion(QStringLiteral("KAYDETMEK"), zitra::session::Answer::No);
    window->close();
    QApplication::processEvents();
    // Answering No takes the held header away again, so no row of slip 6 stays in the table.
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FISNO = 6")).toInt(),
              0);
}

// Slip 5 exists with the right type and day, but its POSZISYON is 0. The request must end in a new
// slip and not in an error or in slip 5 opened as a bulk one.
TEST(BulkEntryWindow, aRequestedSlipThatIsNoBulkSlipOpensANewOneWithFreshNumbers) {
    BulkRun r;
    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = 5;  // the ordinary purchase slip's
    QPointer<DocumentEditorForm> window = r.open(request);
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->editor().isLoaded());
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "6");
    // Slip 5 has one line, so 0 rows show that nothing of it was carried into the new slip.
    EXPECT_EQ(window->linesModel()->rowCount(), 0);
}

// The sales slip is the purchase slip's window: both take the screen, their date shows whole and their grid
// shows many lines at once.
TEST(BulkEntryWindow, bothDirectionsOpenMaximisedWithTheirDateWholeAndARoomyGrid) {
    BulkRun r;
    for (const char* className : {kBulkPurchaseClass, kBulkSalesClass}) {
        // The trace names the class in a failure message, which would otherwise not tell which
        // turn of the loop failed.
        SCOPED_TRACE(className);
        QWidget* window = zitra::testing::showRegistered(r.run.context, QString::fromLatin1(className),
                                                         zitra::session::UGFatura_{});
        ASSERT_NE(window, nullptr);
        r.keep(window);
        EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
        auto* date = widget<QLineEdit>(window, "FISTAR");
        EXPECT_EQ(date->text(), "10.03.2026");
        // The text can be right and still be cut off by a narrow field, so its room is measured
        // apart from its value.
        EXPECT_EQ(zitra::testing::textShortfall(date, date->text()), 0);
        // The lines take a good part of the screen's height, whatever it is and whatever the font.
        const QTableView* grid = widget<QTableView>(window, "DBGrid1");
        ASSERT_NE(window->screen(), nullptr);
        EXPECT_GE(grid->viewport()->height(), window->screen()->availableGeometry().height() / 5);
        // The fifth of the screen alone could hold few rows under a large font. With rows of 30
        // pixels this asks for at least 120.
        EXPECT_GE(grid->viewport()->height(), 4 * grid->verticalHeader()->defaultSectionSize());
    }
}

// Both lists show "Tutar" and "Fiyatı" in their masks, grouped with the decimal comma.
TEST(BulkEntryList, theSalesListShowsItsAmountsInTheirMasks) {
    BulkRun r;
    // Only a line of type 225 is stored, without a header in stkfis, and the list is still
    // expected to show it. The amount is 1000 x 1.35425 = 1354.25.
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, OZELKODU, FISTAR, FIRKOD, FIRMAADI, "
                       "MALKODU, MALADI, MIKTAR, FIYATI, TUTAR, POZISYON, TIP) VALUES (?, 225, 1, 1, 1, "
                       "'2026-03-10', 100, 'ALICI', 'MN', 'MANDALİNA', 1000, 1.35425, 1354.25, 1, "
                       "'Malzeme')"),
        {company()});
    auto* list = dynamic_cast<zitra::browse::BrowseListForm*>(
        r.run.context.forms().open(QString::fromLatin1(kBulkSalesListClass)));
    ASSERT_NE(list, nullptr);
    r.keep(list);
    QTableView* grid = list->grid();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(shownText(grid, 0, 9), "1.354,25");
    // The price mask keeps three decimals, so 1.35425 reads 1,354 while the stored value has five.
    EXPECT_EQ(shownText(grid, 0, 8), "1,354");
}
