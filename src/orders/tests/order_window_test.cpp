// The order and offer editor and its lists driven as a user does.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "browse/browse_list_form.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "orders/orders_forms.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;
using zitra::testing::widget;

namespace {

// Gives each test a run on the order window with one card and one account ready. The number passed
// in picks the document type: the tests get the sales order window with 230 and the sales offer
// window with 232.
class OrderWindowRun : public EditorWindowRun {
  public:
    explicit OrderWindowRun(double type)
        : EditorWindowRun(QStringLiteral("TSiparisEkranlari"), type,
                          {"stok", "firma", "carihareket", "satici", "kur", "log", "irsstkfis", "irsstkdet",
                           "silinenurunler", "cop"}) {
        // The forms must be registered before a test opens one by name. The card's second unit,
        // KOLI, counts as 12 of the first, ADET.
        zitra::orders::registerOrdersForms(run.context.forms());
        insertCard(
            "KL", "KALEM",
            {{"BIRIM", "ADET"}, {"2BIRIM", "KOLI"}, {"2BIRIMMIKTAR", 12.0}, {"KDV", 18.0}, {"SFIYAT1", 2.0}});
        insertAccount(100, "MÜŞTERİ A", {{"DOVIZCINSI", "TL"}});
    }
};

double storedValue(const QString& sql) {
    return testDatabase().scalar(sql).toDouble();
}

}  // namespace

TEST(OrderWindow, aSalesOrderTypedAndSavedBooksTheCardAndTheWindowGoesOnWithTheNextOrder) {
    OrderWindowRun r(230);
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Satış Sipariş Giriş"));
    EXPECT_EQ(widget<QLineEdit>(window, "IRSNO")->text(), "1");
    enterAccount(window, "100");
    typeCell(window, 0, "MALKODU", "KL");
    typeCell(window, 0, "MIKTAR", "10");
    // Saving keeps the same window open, so the pointer stays usable and the number field moves
    // from 1 to 2. If it does not, the collected message texts are printed with the failure.
    widget<QPushButton>(window, "save")->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(widget<QLineEdit>(window, "IRSNO")->text(), "2")
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    // The quantity is booked in the card's first unit: 10 typed gives 10, where a KOLI quantity
    // would make 10 x 12 = 120.
    EXPECT_DOUBLE_EQ(storedValue(QStringLiteral("SELECT SIPARIS FROM stok WHERE KODU = 'KL'")), 10);
    // An order leaves the account untouched, so no movement row may appear.
    EXPECT_DOUBLE_EQ(storedValue(QStringLiteral("SELECT COUNT(*) FROM carihareket")), 0);
}

TEST(OrderWindow, theOfferListOpensOffersUnderTheirOwnNumberLabelAndNarrowsToInvoicedOnes) {
    OrderWindowRun r(232);
    // The rows are written straight to the tables. Two are offers (232), one not invoiced (FATNO
    // 0) and one invoiced (FATNO 70). The third is an order (230) that the offer list must leave
    // out, although it shares FISNO 1 with the first offer.
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO irsstkfis (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, FIRKOD, FIRMAADI, FATNO, USER) "
            "VALUES (?, 232, 1, 11, '2026-03-01', 100, 'MÜŞTERİ A', 0, 'YOK'), "
            "(?, 232, 2, 12, '2026-03-02', 100, 'MÜŞTERİ A', 70, 'YOK'), "
            "(?, 230, 1, 13, '2026-03-02', 100, 'MÜŞTERİ A', 0, 'YOK')"),
        {company(), company(), company()});
    // Only the invoiced offer gets a line, because the check at the end needs a row 0 in the
    // opened editor.
    testDatabase().exec(
        QStringLiteral("INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, SIRA, IRSNO, FIRKOD, MALKODU, "
                       "MALADI, MIKTAR, TIP) VALUES (?, 232, 2, 1, 12, 100, 'KL', 'KALEM', 3, "
                       "'Malzeme')"),
        {company()});
    auto* list = dynamic_cast<zitra::browse::BrowseListForm*>(
        r.run.context.forms().open(QStringLiteral("Tverilenteklifler")));
    ASSERT_NE(list, nullptr);
    r.keep(list);
    EXPECT_EQ(list->windowTitle(), QString::fromUtf8("Satış Teklifleri"));
    QTableView* grid = widget<QTableView>(list, "cxGrid1");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    widget<QRadioButton>(list, "Choice_1")->click();
    // Offer 11 drops out and 12 stays. This has to hold before row 0 is read below.
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "12");
    // No row is selected here, so the action works on the list's own current row. The loop does
    // not report a missing action; the check on the opened window has to catch that.
    for (QAction* action : list->actions())
        if (action->objectName() == QStringLiteral("Degistir"))
            action->trigger();
    auto* opened =
        dynamic_cast<DocumentEditorForm*>(r.run.context.forms().latest(QStringLiteral("TSiparisEkranlari")));
    ASSERT_NE(opened, nullptr);
    r.keep(opened);
    EXPECT_EQ(opened->windowTitle(), QString::fromUtf8("Satış Teklifi Girişi"));
    EXPECT_EQ(widget<QLineEdit>(opened, "IRSNO")->text(), "12");
    bool labelled = false;
    for (QLabel* label : opened->findChildren<QLabel*>())
        labelled = labelled || label->text() == QString::fromUtf8("Teklif No");
    EXPECT_TRUE(labelled);
    // Invoiced: the lines take no change.
    const QModelIndex quantity = opened->linesModel()->index(0, opened->linesModel()->columnOf("MIKTAR"));
    // An invalid index could lack the editable flag for the wrong reason, so the cell must exist
    // before its flags count.
    ASSERT_TRUE(quantity.isValid());
    EXPECT_FALSE(opened->linesModel()->flags(quantity) & Qt::ItemIsEditable);
}

TEST(OrderWindow, theGridEndsWithTheCostAndProfitColumnsHidden) {
    OrderWindowRun r(230);
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    const LinesModel* lines = window->linesModel();
    // With 20 columns, for example, last is 19 and the three fields must sit at 17, 18 and 19, in
    // this order.
    const int last = lines->columnCount() - 1;
    const QStringList fields{"ALISFIYATI", "KAR", "KARORANI"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines->columnOf(fields[i]), last - 2 + i) << fields[i].toStdString();
        EXPECT_TRUE(window->grid()->isColumnHidden(last - 2 + i)) << fields[i].toStdString();
    }
    EXPECT_FALSE(window->grid()->isColumnHidden(lines->columnOf("DOVIZTUTAR")));
    EXPECT_FALSE(widget<QWidget>(window, "footerProfit")->isVisible()) << "an order shows no profit box";
}

// A card without a barcode holds 0 in its numeric column: the offer's line shows no barcode, one with a
// barcode shows it.
TEST(OrderWindow, anOffersLineShowsTheCardsBarcodeAndNothingForACardWithout) {
    OrderWindowRun r(232);
    // The barcode has 13 digits, which a double holds exactly, but default number formatting would
    // shorten it to an exponent form. The grid must show every digit.
    insertCard("BK", "BARKODLU", {{"BIRIM", "ADET"}, {"BARKODU", 8690000000017.0}, {"SFIYAT1", 2.0}});
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    enterAccount(window, "100");
    const int barcode = window->linesModel()->columnOf("BARKODU");
    ASSERT_GE(barcode, 0);
    typeCell(window, 0, "MALKODU", "BK");
    ASSERT_EQ(window->editor().lines()[0].text("MALADI"), "BARKODLU")
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(zitra::testing::shownText(window->grid(), 0, barcode), "8690000000017");
    // The second code overwrites the same row, so the first card's barcode must be cleared and not
    // linger.
    typeCell(window, 0, "MALKODU", "KL");
    ASSERT_EQ(window->editor().lines()[0].text("MALADI"), "KALEM");
    EXPECT_EQ(zitra::testing::shownText(window->grid(), 0, barcode), "");
}
