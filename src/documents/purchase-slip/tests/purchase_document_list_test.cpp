// The purchase document list "Alım  Faturaları" driven as a user does.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "browse/browse_list_form.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/purchase-slip/purchase_slip_forms.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::browse::BrowseListForm;
using zitra::testing::testDatabase;
using zitra::testing::widget;

namespace {

// Decodes the literal as UTF-8, so Turkish letters compare correctly with what the windows show.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Writes a document header without going through an editor, so no line, stock or ledger entry
// belongs to it. The account is bound twice, for FIRKOD and FIRKODTEMP, and the total goes to
// GENTUT as given.
void header(double type, double number, double fatno, const char* date, double account, double total) {
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, FIRKODTEMP, FIRMAADI, "
            "GENTUT, DOVIZTURU, DOVIZKUR, DEPOKODU, Bankaadi) VALUES (?, ?, ?, ?, ?, ?, ?, 'SATICI', "
            "?, 'TL', 1, 1, 'Dahil')"),
        {company(), type, number, fatno, QDate::fromString(QString::fromLatin1(date), Qt::ISODate), account,
         account, total});
}

// Today is 20.03.2026: the list opens on 01.03.2026 to 20.03.2026.
class ListRun {
  public:
    // Clears the tables, sets the day, points the program's home to a temporary folder and only
    // then registers the forms. The headers and the one line it writes are what the row numbers
    // and sums in the tests refer to.
    ListRun() {
        zitra::testing::clearTables({"stkfis", "stkdet", "stok", "firma", "carihareket", "log", "fistur",
                                     "satici", "kur", "ambar", "ticarigrup", "silinenurunler", "cop"});
        run.logInAdministrator();
        run.clock.setToday(QDate(2026, 3, 20));
        run.context.sirketBilgileri().WorkDate = QStringLiteral("20.03.2026");
        // The grid layout is stored under this folder, so a test neither reads nor changes the
        // layout of a real user.
        qputenv("ZITRA_HOME", home.path().toUtf8());
        registerPurchaseSlipForms(run.context.forms());
        // Type 224 alone gets a name. Type 10 stays without one, which the list has to cope with.
        testDatabase().exec(QStringLiteral("INSERT INTO fistur (FISKODU, ADI) VALUES (224, 'ALIŞ FİŞİ')"));
        testDatabase().exec(
            QStringLiteral(
                "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI) VALUES (?, 120, 'SATICI', "
                "'TL')"),
            {company()});
        insertCard("E1", "ELMA", {{"BIRIM", "KG"}, {"ALISFIYAT", 10.0}, {"KDV", 8.0}});
        // The totals double from header to header, so a sum tells which rows went into it: 300 can
        // only be 100 + 200.
        header(224, 1, 11, "2026-03-01", 120, 100);   // on the first date
        header(10, 1, 12, "2026-03-20", 120, 200);    // on the last date
        header(224, 2, 13, "2026-03-05", 0, 400);     // no account
        header(20, 1, 14, "2026-03-06", 120, 800);    // a sale
        header(224, 3, 15, "2026-02-28", 120, 1600);  // before the range
        // Document 1 of type 224 is the one with a line, so the lines grid shows one row for it
        // and none for the others.
        testDatabase().exec(
            QStringLiteral(
                "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, MALKODU, MALADI, MIKTAR, "
                "FIYATI, TUTAR, TIP) VALUES (?, 224, 1, 1, 120, 'E1', 'ELMA', 10, 10, 100, 'Malzeme')"),
            {company()});
    }
    // Deletes the windows while the context and the folder still exist, then restores the home,
    // because an environment variable outlives the test that set it.
    ~ListRun() {
        for (const QPointer<QWidget>& window : windows) delete window.data();
        zitra::testing::restoreProgramHome();
    }

    // Keeps every list it opens for the destructor, so a test may close one and open the next.
    // Rows meant to be listed must be in the table before the call.
    BrowseListForm* open() {
        auto* list = dynamic_cast<BrowseListForm*>(run.context.forms().open(QStringLiteral("Tfaturalar")));
        EXPECT_NE(list, nullptr);
        windows << list;
        list->show();
        return list;
    }

    // Finds an action by its object name among all descendants of the window. A missing one is
    // recorded as a failure and comes back as null.
    QAction* action(QWidget* window, const QString& name) {
        for (QAction* a : window->findChildren<QAction*>())
            if (a->objectName() == name)
                return a;
        ADD_FAILURE() << "no action " << name.toStdString();
        return nullptr;
    }

    // Gives the slip window opened last, or null when there is none, which is how a test sees that
    // a command was refused. The slip is also noted for deletion.
    DocumentEditorForm* latestSlip() {
        auto* slip =
            dynamic_cast<DocumentEditorForm*>(run.context.forms().latest(QStringLiteral("TGIRISFISI")));
        if (slip)
            windows << slip;
        return slip;
    }

    // Members are destroyed in reverse order, so the folder declared first outlasts the context
    // that may still use it.
    QTemporaryDir home;
    zitra::testing::TestContext run;
    QList<QPointer<QWidget>> windows;
};

// Collects the text as displayed, top to bottom, so one comparison covers the order, the number
// format and the missing rows.
QStringList column(QTableView* grid, int col) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r) out << grid->model()->index(r, col).data().toString();
    return out;
}

}  // namespace

TEST(PurchaseDocumentList, listsThePurchaseDocumentsOfTheRangeWithAnAccountAndTheirSums) {
    ListRun r;
    BrowseListForm* list = r.open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), u("Alım  Faturaları"));
    // Column 5 "Fatura No", 6 "İşleme Türü", 9 "Tutar".
    EXPECT_EQ(column(list->grid(), 5), (QStringList{"11", "12"}));
    EXPECT_EQ(column(list->grid(), 6), (QStringList{u("ALIŞ FİŞİ"), QString()}))
        << "a type without a name is still listed";
    EXPECT_EQ(column(list->grid(), 9), (QStringList{"100,00", "200,00"}));
    // The text is read as a property, so the test does not depend on the footer's widget class.
    EXPECT_EQ(widget<QWidget>(list, "footer_GENTUT")->property("text").toString(), "300,00");
    // The list opens on its latest document; its lines show below.
    EXPECT_EQ(list->grid()->currentIndex().row(), 1);
    EXPECT_TRUE(list->lines().empty());
    list->grid()->selectRow(0);
    ASSERT_EQ(list->linesGrid()->model()->rowCount(), 1);
    EXPECT_EQ(list->linesGrid()->model()->index(0, 2).data().toString(), u("ELMA"));
}

TEST(PurchaseDocumentList, theSearchMovesToATypedDocumentNumberAndTakesNoLetters) {
    ListRun r;
    BrowseListForm* list = r.open();
    ASSERT_NE(list, nullptr);
    auto* search = widget<QLineEdit>(list, "Edit2");
    // The list opens on row 1, so standing on row 0 afterwards is the work of the search.
    zitra::testing::typeText(search, "11");
    EXPECT_EQ(list->grid()->currentIndex().row(), 0);
    search->clear();
    zitra::testing::typeText(search, "99");
    EXPECT_EQ(list->grid()->currentIndex().row(), 0) << "no such number: the row stays";
    search->clear();
    zitra::testing::typeText(search, "ab");
    EXPECT_EQ(search->text(), QString());
}

TEST(PurchaseDocumentList, changingNeedsTheRightAndViewingOpensASlipThatCannotBeSaved) {
    ListRun r;
    BrowseListForm* list = r.open();
    ASSERT_NE(list, nullptr);
    list->grid()->selectRow(0);
    // The right is taken away after the list has opened, so the command must look at it when it is
    // triggered.
    r.run.context.sirketBilgileri().YETKI = QStringLiteral("N");
    r.action(list, "Degistir")->trigger();
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(r.run.prompter.messageTexts().last(), u("Değiştirme Yetkiniz Yok"));
    // The message alone would not prove the refusal; no slip window may have been opened either.
    EXPECT_EQ(r.latestSlip(), nullptr);

    // Viewing works without the right to change. The slip opens on the selected document, with the
    // commands that would write switched off.
    r.action(list, "Incele")->trigger();
    DocumentEditorForm* slip = r.latestSlip();
    ASSERT_NE(slip, nullptr);
    EXPECT_DOUBLE_EQ(slip->editor().header().num("FATNO"), 11);
    for (const char* command : {"save", "delete", "lineDelete"})
        EXPECT_FALSE(widget<QPushButton>(slip, command)->isEnabled()) << command;
}

TEST(PurchaseDocumentList, aSlipAddedFromTheListShowsInItWithItsTotalOnceSaved) {
    ListRun r;
    BrowseListForm* list = r.open();
    ASSERT_NE(list, nullptr);
    QAction* addSlip = r.action(list, "Ekle_1");
    ASSERT_NE(addSlip, nullptr);
    EXPECT_EQ(addSlip->text(), u("Alış  Fişi"));
    // Editors other parts of the program bring are offered once they are there.
    EXPECT_FALSE(r.action(list, "Ekle_2")->isEnabled());
    addSlip->trigger();
    DocumentEditorForm* slip = r.latestSlip();
    ASSERT_NE(slip, nullptr);
    // The flag is 1 while a slip opened from the list is pending and is back to 0 once the list
    // has read the saved slip.
    EXPECT_DOUBLE_EQ(r.run.context.sirketBilgileri().PurchaseInvoiceListRefresh, 1);
    slip->activateWindow();
    // Keyboard focus needs an active window, so the test waits for it before the account is
    // entered.
    ASSERT_TRUE(QTest::qWaitForWindowActive(slip));
    enterAccount(slip, "120");
    DocumentEditor& editor = slip->editor();
    editor.header().set("DEPOKODU", 1.0);
    // A new slip may already hold a line. It is used then, so that no empty line is left over to
    // disturb the save.
    const int row = editor.lines().empty() ? editor.appendLine() : 0;
    editor.lines()[std::size_t(row)].set("MALKODU", QStringLiteral("E1"));
    // The code comes first because it brings the card's price of 10 onto the line. The quantity is
    // looked up after it and gives 3 x 10 = 30.
    editor.lineLookupCode(row);
    editor.lines()[std::size_t(row)].set("MIKTAR", 3.0);
    editor.lineLookupCell(row, QStringLiteral("MIKTAR"));
    // The lines were changed in the editor and not through the grid, so the model has to be told
    // to read them again.
    slip->linesModel()->reload();
    widget<QPushButton>(slip, "save")->click();
    // A slip that saves closes itself. If it is still visible, the prompter's messages say why.
    EXPECT_FALSE(slip->isVisible()) << r.run.prompter.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(column(list->grid(), 9), (QStringList{"100,00", "200,00", "30,00"}));
    EXPECT_DOUBLE_EQ(r.run.context.sirketBilgileri().PurchaseInvoiceListRefresh, 0);
}

TEST(PurchaseDocumentList, exportsTheListAsTextUnderTheOfferedName) {
    ListRun r;
    BrowseListForm* list = r.open();
    ASSERT_NE(list, nullptr);
    const QString file = r.home.filePath(QStringLiteral("liste.txt"));
    // The answer is queued before the command runs, because the dialog is asked for during
    // trigger().
    r.run.fileDialogs.queueSaveName(file);
    r.action(list, "Txt")->trigger();
    ASSERT_FALSE(r.run.fileDialogs.requests().isEmpty());
    // The name offered comes from the list, while the file goes to the path the dialog returned.
    EXPECT_EQ(r.run.fileDialogs.requests().last().suggested, u("ALIM FATURALARI.txt"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(text.startsWith(u("Tarih\t"))) << text.toStdString();
    // The tabs on both sides make sure that the amount is a whole cell and not part of a longer
    // number.
    EXPECT_TRUE(text.contains(u("\t200,00\t"))) << text.toStdString();
}

TEST(PurchaseDocumentList, theGridsLayoutComesBackAsTheUserLeftIt) {
    ListRun r;
    BrowseListForm* first = r.open();
    ASSERT_NE(first, nullptr);
    first->grid()->setColumnHidden(1, true);
    first->grid()->setColumnWidth(8, 311);
    // Closing writes the layout, so the file is looked for after it and the second window is
    // opened after that.
    first->close();
    EXPECT_TRUE(QFile::exists(r.home.filePath(QStringLiteral("Tfaturalar.INI"))));
    BrowseListForm* again = r.open();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->grid()->isColumnHidden(1));
    EXPECT_EQ(again->grid()->columnWidth(8), 311);
}

namespace {

// Clicks a caption as a user would. The click goes to the header's viewport, which receives its
// mouse events, and the position allows for scrolled columns. A section must be wider than five
// pixels to be hit.
void clickCaption(QTableView* grid, int column) {
    QHeaderView* captions = grid->horizontalHeader();
    QTest::mouseClick(captions->viewport(), Qt::LeftButton, {},
                      QPoint(captions->sectionViewportPosition(column) + 5, captions->height() / 2));
}

}  // namespace

TEST(PurchaseDocumentList, theUsersSortingGroupingAndFilterComeBackWithTheLayout) {
    ListRun r;
    header(224, 4, 16, "2026-03-10", 120, 900);
    // As text "1.000,00" would sort before "200,00", so this amount tells sorting by value from
    // sorting by text.
    header(224, 5, 17, "2026-03-12", 120, 1000);
    BrowseListForm* first = r.open();
    ASSERT_NE(first, nullptr);
    // Read in date order; column 5 "Fatura No", 9 "Tutar".
    EXPECT_EQ(column(first->grid(), 5), (QStringList{"11", "16", "17", "12"}));
    clickCaption(first->grid(), 9);
    EXPECT_EQ(column(first->grid(), 9), (QStringList{"100,00", "200,00", "900,00", "1.000,00"}))
        << "amounts sort by their value, not by their text";
    // A second click on the same caption turns the order round.
    clickCaption(first->grid(), 9);
    EXPECT_EQ(column(first->grid(), 9), (QStringList{"1.000,00", "900,00", "200,00", "100,00"}));
    // The number search finds a document where the sorting put it.
    zitra::testing::typeText(widget<QLineEdit>(first, "Edit2"), "16");
    // Sorted downwards the rows are 17, 16, 12, 11, so document 16 stands in row 1.
    EXPECT_EQ(first->grid()->currentIndex().row(), 1);
    EXPECT_EQ(first->currentRow()->value("FATNO").toDouble(), 16);

    auto* groupBy = widget<QComboBox>(first, "groupBy");
    groupBy->setCurrentIndex(groupBy->findData(QStringLiteral("ISLEMTURU")));
    // The lower-case word finds "ALIŞ FİŞİ". Document 12 has no type name and drops out, which
    // leaves 1000 + 900 + 100 = 2000.
    zitra::testing::typeText(widget<QLineEdit>(first, "filtre"), u("alış"));
    EXPECT_EQ(column(first->grid(), 5), (QStringList{"17", "16", "11"}));
    EXPECT_EQ(widget<QWidget>(first, "footer_GENTUT")->property("text").toString(), "2.000,00")
        << "the footer sums the rows the filter keeps";
    first->close();

    BrowseListForm* again = r.open();
    ASSERT_NE(again, nullptr);
    // This is a second window and not the closed one shown again, so what it shows must come from
    // the stored layout.
    ASSERT_NE(again, first);
    EXPECT_EQ(widget<QLineEdit>(again, "filtre")->text(), u("alış"));
    EXPECT_EQ(column(again->grid(), 9), (QStringList{"1.000,00", "900,00", "100,00"}));
    EXPECT_EQ(widget<QWidget>(again, "footer_GENTUT")->property("text").toString(), "2.000,00");
    EXPECT_EQ(widget<QComboBox>(again, "groupBy")->currentData().toString(), "ISLEMTURU");
    auto* groups = widget<QTableWidget>(again, "groupFooters");
    // The filter leaves documents of one type, so there is one group and its sum equals the
    // footer.
    ASSERT_EQ(zitra::testing::shownRowCount(groups), 1);
    EXPECT_EQ(zitra::testing::shownText(groups, 0, 0), u("ALIŞ FİŞİ"));
    EXPECT_EQ(zitra::testing::shownText(groups, 0, 1), "2.000,00");
    // The list opens on the last row shown, and its lines are that document's.
    EXPECT_EQ(again->currentRow()->value("FATNO").toDouble(), 11);
    ASSERT_EQ(again->linesGrid()->model()->rowCount(), 1);
    EXPECT_EQ(again->linesGrid()->model()->index(0, 2).data().toString(), u("ELMA"));

    // Emptying the filter shows every row again, still sorted.
    widget<QLineEdit>(again, "filtre")->clear();
    // Document 12 returns to its place in the downward order and its 200 brings the footer to
    // 2200.
    EXPECT_EQ(column(again->grid(), 9), (QStringList{"1.000,00", "900,00", "200,00", "100,00"}));
    EXPECT_EQ(widget<QWidget>(again, "footer_GENTUT")->property("text").toString(), "2.200,00");
}
