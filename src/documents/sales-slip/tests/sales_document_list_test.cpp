// The sales document list "Satış  İşlemleri" driven as a user does.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "browse/browse_list_form.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/sales-slip/sales_slip_forms.h"
#include "shell/command_requests.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::browse::BrowseListForm;
using zitra::testing::testDatabase;
using zitra::testing::widget;

namespace {

// The expected texts hold Turkish letters in UTF-8, which QString::fromLatin1 would turn into
// other characters.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Writes one header straight into stkfis, without an editor's save, so a test decides each value
// itself. The number is FISNO, which repeats across types; fatno is the printed number the tests
// find a row by. The account fills both FIRKOD and FIRKODTEMP, and a dispatchNote of 0 stands for
// none.
void header(double type, double number, double fatno, const char* date, double account, double total,
            double dispatchNote = 0) {
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, FIRKODTEMP, FIRMAADI, "
            "GENTUT, DOVIZTURU, DOVIZKUR, DEPOKODU, Bankaadi, IRSNO, TIP) VALUES (?, ?, ?, ?, ?, ?, ?, "
            "'MUSTERI', ?, 'TL', 1, 1, 'Dahil', ?, 'SATIŞ')"),
        {company(), type, number, fatno, QDate::fromString(QString::fromLatin1(date), Qt::ISODate), account,
         account, total, dispatchNote});
}

// Today is 20.03.2026: the list opens on 01.03.2026 to 20.03.2026.
class ListRun {
  public:
    // The clock and WorkDate are set to the same day, and the forms are registered, before a test
    // opens its list.
    ListRun() {
        zitra::testing::clearTables({"stkfis", "stkdet", "stok", "firma", "carihareket", "log", "fistur",
                                     "satici", "kur", "ambar", "ticarigrup", "silinenurunler", "cop"});
        run.logInAdministrator();
        run.clock.setToday(QDate(2026, 3, 20));
        run.context.sirketBilgileri().WorkDate = QStringLiteral("20.03.2026");
        // The layout a list writes on closing lands in the temporary directory, which is removed
        // with this object. The destructor restores the program home.
        qputenv("ZITRA_HOME", home.path().toUtf8());
        registerSalesSlipForms(run.context.forms());
        // Type 225 is the one type given a name, so the invoices, returns and service invoice
        // below also check that documents without a name row are listed.
        testDatabase().exec(QStringLiteral("INSERT INTO fistur (FISKODU, ADI) VALUES (225, 'SATIŞ FİŞİ')"));
        testDatabase().exec(
            QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI) VALUES (?, "
                           "120, 'MUSTERI', 'TL')"),
            {company()});
        insertCard("E1", "ELMA", {{"BIRIM", "KG"}, {"SFIYAT1TEMP", 10.0}, {"KDV", 8.0}});
        // Five of these eight rows belong in the list and add up to 100 + 200 + 10 + 20 + 400 =
        // 730. The other three carry 800, 1600 and 3200, so that letting one in by mistake changes
        // the sum by an amount that tells which it was.
        header(225, 1, 1, "2026-03-01", 120, 100);    // on the first date
        header(20, 1, 12, "2026-03-02", 120, 200);    // an invoice
        header(21, 1, 13, "2026-03-03", 120, 10, 3);  // a return taken back at the counter
        header(21, 2, 14, "2026-03-04", 120, 20);     // a return invoice
        header(120, 1, 15, "2026-03-20", 120, 400);   // a service invoice, on the last date
        header(225, 2, 2, "2026-03-05", 0, 800);      // no account
        header(10, 1, 16, "2026-03-06", 120, 1600);   // a purchase
        header(225, 3, 3, "2026-02-28", 120, 3200);   // before the range
        testDatabase().exec(
            QStringLiteral(
                "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, MALKODU, MALADI, MIKTAR, "
                "FIYATI, TUTAR, TIP, PALET, KASA) VALUES (?, 225, 1, 1, 120, 'E1', 'ELMA', 10, 10, "
                "100, 'Malzeme', 2, 40)"),
            {company()});
    }
    // A QPointer turns null when its window is deleted elsewhere, and deleting null does nothing,
    // so a window may have closed itself or stand in the list twice. The windows go here, before
    // the members, because they work with the context in run.
    ~ListRun() {
        for (const QPointer<QWidget>& window : windows) delete window.data();
        zitra::testing::restoreProgramHome();
    }

    // An empty request opens the list without a type range. The request is moved into the
    // registry, and the window is noted for the destructor.
    BrowseListForm* open(std::any request = {}) {
        auto* list = dynamic_cast<BrowseListForm*>(
            run.context.forms().open(QStringLiteral("Tsatisfaturalari"), std::move(request)));
        EXPECT_NE(list, nullptr);
        windows << list;
        list->show();
        return list;
    }

    // Looks for the object name, not the caption, so that tests of the captions can use it too.
    QAction* action(QWidget* window, const QString& name) {
        for (QAction* a : window->findChildren<QAction*>())
            if (a->objectName() == name)
                return a;
        ADD_FAILURE() << "no action " << name.toStdString();
        return nullptr;
    }

    // Gives null when no slip window was opened, which a test uses to show that a command was
    // stopped.
    DocumentEditorForm* latestSlip() {
        auto* slip =
            dynamic_cast<DocumentEditorForm*>(run.context.forms().latest(QStringLiteral("TSATISFISI")));
        if (slip)
            windows << slip;
        return slip;
    }

    // A stand-in for an editor another part of the program brings: it notes which class the list opened and
    // with which request.
    void standIn(const char* className) {
        // The class name is captured as a pointer, so callers must pass text that outlives the
        // registration, as a literal does. The any_cast throws when the list sends a request of
        // another type, which makes the test fail.
        zitra::testing::registerFormTakingAnyRequest(
            run.context.forms(), QString::fromLatin1(className),
            [this, className](zitra::session::FormContext&, const std::any& request) {
                opened << QString::fromLatin1(className);
                requests.push_back(std::any_cast<zitra::session::UGFatura_>(request));
                auto* w = new QWidget;
                windows << w;
                return w;
            });
    }

    QTemporaryDir home;
    zitra::testing::TestContext run;
    QList<QPointer<QWidget>> windows;
    QStringList opened;
    std::vector<zitra::session::UGFatura_> requests;
};

// Reads the displayed text in row order, so a comparison covers the sorting and the number format
// as well as the values.
QStringList column(QTableView* grid, int col) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r) out << grid->model()->index(r, col).data().toString();
    return out;
}

// Column 4, counted from 0, is FATNO in the declared order of columns. A number that is not listed
// gives -1.
int rowOf(QTableView* grid, const QString& printedNumber) {
    return int(column(grid, 4).indexOf(printedNumber));
}

}  // namespace

TEST(SalesDocumentList, listsTheSalesDocumentsOfTheRangeWithAnAccountAndTheirSums) {
    ListRun r;
    BrowseListForm* list = r.open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), u("Satış  İşlemleri"));
    // Column 4 "Fatura No", 7 "İşleme Türü", 10 "Tutar".
    EXPECT_EQ(column(list->grid(), 4), (QStringList{"1", "12", "13", "14", "15"}));
    // The first row is the slip of 1 March, the type that has a name in fistur.
    EXPECT_EQ(column(list->grid(), 7).first(), u("SATIŞ FİŞİ"));
    EXPECT_EQ(column(list->grid(), 10), (QStringList{"100,00", "200,00", "10,00", "20,00", "400,00"}));
    EXPECT_EQ(widget<QWidget>(list, "footer_GENTUT")->property("text").toString(), "730,00");
    EXPECT_EQ(list->grid()->currentIndex().row(), 4) << "the list opens on its latest document";
    // Selecting a document fills the lines grid. Row 0 is slip 1, the one document the fixture
    // gave a line.
    list->grid()->selectRow(0);
    ASSERT_EQ(list->linesGrid()->model()->rowCount(), 1);
    EXPECT_EQ(list->linesGrid()->model()->index(0, 2).data().toString(), u("ELMA"));
    EXPECT_EQ(list->linesGrid()->model()->index(0, 6).data().toString(), u("40"));
}

TEST(SalesDocumentList, theTreesRequestListsOnlyTheTypesInsideItsRange) {
    ListRun r;
    // The default-built request leaves types 20 and 21: printed numbers 12, 13 and 14. The slip
    // with number 1 and the service invoice with number 15 drop out, although both are in the date
    // range.
    BrowseListForm* list = r.open(zitra::shell::SalesDocumentListRequest{});
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(column(list->grid(), 4), (QStringList{"12", "13", "14"}));
}

TEST(SalesDocumentList, aReturnOpensInTheEditorItsDispatchNoteNumberChooses) {
    ListRun r;
    r.standIn("TIADE");
    r.standIn("TSATISIADEFATURASI");
    BrowseListForm* list = r.open();
    ASSERT_NE(list, nullptr);
    // Number 13 was stored with dispatch note 3 and number 14 with none. The third case views 13
    // instead of changing it, to show that the editor is chosen the same way for both commands.
    const struct {
        const char* number;
        bool viewOnly;
        const char* editor;
    } cases[] = {{"13", false, "TIADE"}, {"14", false, "TSATISIADEFATURASI"}, {"13", true, "TIADE"}};
    for (const auto& c : cases) {
        // Emptied for each case, so that index 0 below is the request of this case and the class
        // list holds one name.
        r.opened.clear();
        r.requests.clear();
        list->grid()->selectRow(rowOf(list->grid(), QString::fromLatin1(c.number)));
        r.action(list, c.viewOnly ? "Incele" : "Degistir")->trigger();
        ASSERT_EQ(r.opened, QStringList{QString::fromLatin1(c.editor)}) << c.number;
        EXPECT_TRUE(r.requests[0].OpenExisting);
        EXPECT_DOUBLE_EQ(r.requests[0].FISTUR, 21);
        EXPECT_DOUBLE_EQ(r.requests[0].FATNO, QString::fromLatin1(c.number).toDouble());
        EXPECT_EQ(r.requests[0].ViewOnly, c.viewOnly);
        // Opening an editor raises the list's refresh flag, and viewing raises it as well.
        EXPECT_DOUBLE_EQ(r.run.context.sirketBilgileri().SalesInvoiceListRefresh, 1);
    }
}

TEST(SalesDocumentList, changingNeedsTheRightAndViewingOpensASlipThatCannotBeSaved) {
    ListRun r;
    BrowseListForm* list = r.open();
    ASSERT_NE(list, nullptr);
    list->grid()->selectRow(0);
    // The right is taken away after the list has opened, so it has to be read when the command
    // runs.
    r.run.context.sirketBilgileri().YETKI = QStringLiteral("N");
    r.action(list, "Degistir")->trigger();
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(r.run.prompter.messageTexts().last(), u("Değiştirme Yetkiniz Yok"));
    EXPECT_EQ(r.latestSlip(), nullptr);

    r.action(list, "Incele")->trigger();
    DocumentEditorForm* slip = r.latestSlip();
    ASSERT_NE(slip, nullptr);
    EXPECT_EQ(slip->windowTitle(), u("SATIŞ FİŞİ"));
    EXPECT_EQ(widget<QLineEdit>(slip, "FIRMAADI")->text(), u("MUSTERI"));
    for (const char* command : {"save", "delete", "lineDelete"})
        EXPECT_FALSE(widget<QPushButton>(slip, command)->isEnabled()) << command;
}

TEST(SalesDocumentList, theEightAddCommandsOfferTheEditorsThatAreThere) {
    ListRun r;
    BrowseListForm* list = r.open();
    ASSERT_NE(list, nullptr);
    const char* captions[] = {"Satış Faturası",
                              "Satış İade Faturası",
                              "Satış Fişi",
                              "Hizmet Faturası",
                              "Satış İrsaliyesi Faturalaştır",
                              "Satış İade İrsaliyesi Faturalaştır",
                              "Satış Siparişleri  Faturalaştır",
                              "Satış Tekliflerini Faturalaştır"};
    for (int i = 0; i < 8; ++i) {
        // The number in the action's name is the position in the declared newDocuments, so
        // reordering those entries moves these names too.
        QAction* add = r.action(list, QStringLiteral("Ekle_%1").arg(i));
        ASSERT_NE(add, nullptr) << i;
        EXPECT_EQ(add->text(), u(captions[i])) << i;
        // Only the slip's editor is registered here.
        EXPECT_EQ(add->isEnabled(), i == 2) << captions[i];
    }
}

TEST(SalesDocumentList, aSlipAddedFromTheListShowsInItWithItsTotalOnceSaved) {
    ListRun r;
    BrowseListForm* list = r.open();
    ASSERT_NE(list, nullptr);
    r.action(list, "Ekle_2")->trigger();
    DocumentEditorForm* slip = r.latestSlip();
    ASSERT_NE(slip, nullptr);
    EXPECT_DOUBLE_EQ(r.run.context.sirketBilgileri().SalesInvoiceListRefresh, 1);
    slip->activateWindow();
    // A widget gets keyboard focus only in the active window, so the test stops here if the slip
    // does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(slip));
    enterAccount(slip, "120");
    DocumentEditor& editor = slip->editor();
    editor.header().set("DEPOKODU", 1.0);
    // An empty line may already be there once the account is entered. A second one is appended
    // only when there is none.
    const int row = editor.lines().empty() ? editor.appendLine() : 0;
    editor.lines()[std::size_t(row)].set("MALKODU", QStringLiteral("E1"));
    editor.lineLookupCode(row);
    editor.lines()[std::size_t(row)].set("MIKTAR", 3.0);
    editor.lineLookupCell(row, QStringLiteral("MIKTAR"));
    // The line was changed in the editor directly, past the model of the grid, so the model has to
    // read it again before the save.
    slip->linesModel()->reload();
    widget<QPushButton>(slip, "save")->click();
    // A successful save closes the slip. When it stays open, the prompter's messages tell why.
    EXPECT_FALSE(slip->isVisible()) << r.run.prompter.messageTexts().join(" | ").toStdString();
    // The line's amount is 3 times the card's price of 10, shown with the amount mask as 30,00.
    EXPECT_TRUE(column(list->grid(), 10).contains(QStringLiteral("30,00")))
        << column(list->grid(), 10).join(" ").toStdString()
        << column(list->grid(), 4).join(" ").toStdString();
    // The flag raised on opening is back at 0 once the list has taken up the saved slip.
    EXPECT_DOUBLE_EQ(r.run.context.sirketBilgileri().SalesInvoiceListRefresh, 0);
}

TEST(SalesDocumentList, exportsUnderTheOfferedNameAndKeepsItsLayoutInSatislar) {
    ListRun r;
    BrowseListForm* list = r.open();
    ASSERT_NE(list, nullptr);
    const QString file = r.home.filePath(QStringLiteral("liste.txt"));
    // The answer has to be queued before the export asks for a file name.
    r.run.fileDialogs.queueSaveName(file);
    r.action(list, "Txt")->trigger();
    ASSERT_FALSE(r.run.fileDialogs.requests().isEmpty());
    EXPECT_EQ(r.run.fileDialogs.requests().last().suggested, u("SATIŞ FATURALARI.txt"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The tabs on both sides show that the amount is a field of its own, written with the mask of
    // the grid.
    EXPECT_TRUE(QString::fromUtf8(written.readAll()).contains(u("\t400,00\t")));

    list->grid()->setColumnWidth(9, 277);
    // Closing the list writes the column widths to the layout file, and the second list has to
    // read this one back.
    list->close();
    EXPECT_TRUE(QFile::exists(r.home.filePath(QStringLiteral("satislar.INI"))));
    BrowseListForm* again = r.open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->grid()->columnWidth(9), 277);
}
