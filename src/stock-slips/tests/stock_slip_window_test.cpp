// The stock slip list and the stock slip window driven as a user does.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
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
#include "stock-slips/stock_slip_forms.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::browse::BrowseListForm;
using zitra::testing::pressKey;
using zitra::testing::testDatabase;
using zitra::testing::widget;

namespace {

// Stores a bare slip header with no lines: the one number goes into both FISNO and FATNO, the
// total into GENTUT, and the warehouses are fixed at 1 out and 2 in. The date has to be ISO text
// such as 2026-03-02, since it is parsed with Qt::ISODate.
void storedHeader(double type, double number, const char* date, double account, double total) {
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, FIRKODTEMP, GENTUT, "
            "DEPOKODU, GIRISDEPOKODU) VALUES (?, ?, ?, ?, ?, ?, 1, ?, 1, 2)"),
        {company(), type, number, number, QDate::fromString(QString::fromLatin1(date), Qt::ISODate), account,
         total});
}

// Builds the database, the login and the registered forms for one test, and remembers the windows
// opened through open() and latest() so that they are gone before the context they run on.
class SlipListRun {
  public:
    SlipListRun() {
        zitra::testing::clearTables({"stkfis", "stkdet", "stok", "firma", "carihareket", "log", "islemtur",
                                     "ambar", "ticarigrup", "kirilimfatura", "cop", "silinenurunler"});
        run.logInAdministrator();
        // A fixed work date keeps what is read from it independent of the day the test runs.
        run.context.sirketBilgileri().WorkDate = QStringLiteral("10.03.2026");
        // The environment variable holds for the whole process, so the destructor has to put the
        // program home back.
        qputenv("ZITRA_HOME", home.path().toUtf8());
        zitra::stock_slips::registerStockSlipForms(run.context.forms());
        // Type 233 alone gets a name here. A listed slip of type 225 therefore shows an empty type
        // column, which the first test counts on.
        testDatabase().exec(
            QStringLiteral("INSERT INTO islemtur (FISKODU, ADI) VALUES (233, 'AMBAR TRANSFER')"));
        for (const auto& [code, name] : {std::pair{1.0, "MERKEZ"}, std::pair{2.0, "SOĞUK HAVA"}})
            testDatabase().exec(QStringLiteral("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, ?, ?)"),
                                {company(), code, QString::fromUtf8(name)});
        insertCard("MN", "MANDALİNA", {{"BIRIM", "KG"}, {"ALISFIYAT", 2.0}, {"KDV", 8.0}});
        // Two of the three headers have account 0 and belong in the list. The one with account 12
        // must stay out, so its total of 200 may not appear.
        storedHeader(233, 1, "2026-03-02", 0, 100);
        storedHeader(224, 1, "2026-03-01", 12, 200);  // a purchase slip of a supplier
        storedHeader(225, 1, "2026-03-01", 0, 300);
    }
    // The body runs before the members are destroyed, so the windows go while run still lives. A
    // window that has already deleted itself, or that was noted twice by latest(), leaves a null
    // QPointer, and deleting null does nothing.
    ~SlipListRun() {
        for (const QPointer<QWidget>& window : windows) {
            if (window)
                window->hide();
            delete window.data();
        }
        zitra::testing::restoreProgramHome();
    }

    BrowseListForm* open() {
        auto* list =
            dynamic_cast<BrowseListForm*>(run.context.forms().open(QStringLiteral("Tstokislemlistesi")));
        EXPECT_NE(list, nullptr);
        windows << list;
        list->show();
        return list;
    }

    // Finds an action by its object name among the window's descendants. A missing one records a
    // failure and gives null, without ending the test by itself.
    QAction* action(QWidget* window, const QString& name) {
        for (QAction* a : window->findChildren<QAction*>())
            if (a->objectName() == name)
                return a;
        ADD_FAILURE() << "no action " << name.toStdString();
        return nullptr;
    }

    // Gives the newest window registered under the class name, or null when there is none or it is
    // no document editor; the callers assert on that. It waits until the window is active because
    // key presses and the hasFocus() checks depend on it.
    DocumentEditorForm* latest(const char* className) {
        auto* window =
            dynamic_cast<DocumentEditorForm*>(run.context.forms().latest(QString::fromLatin1(className)));
        if (window) {
            windows << window;
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        return window;
    }

    QTemporaryDir home;
    zitra::testing::TestContext run;
    QList<QPointer<QWidget>> windows;
};

// Reads one column as the grid displays it, top to bottom, so amounts come as formatted text such
// as "300,00" and the row order is tested too.
QStringList column(QTableView* grid, int col) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r) out << grid->model()->index(r, col).data().toString();
    return out;
}

}  // namespace

TEST(StockSlipList, listsTheSlipsWithoutAccountAndOpensEachInItsEditor) {
    SlipListRun r;
    BrowseListForm* list = r.open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QString::fromUtf8("Stok Hareket Fişleri"));
    // The slip of 1 March stands above that of 2 March, although it was stored after it.
    EXPECT_EQ(column(list->grid(), 5), (QStringList{"300,00", "100,00"}));
    // The headers hold the codes 1 and 2; the list has to show the names from ambar instead.
    EXPECT_EQ(column(list->grid(), 2), (QStringList{"MERKEZ", "MERKEZ"}));
    EXPECT_EQ(column(list->grid(), 3),
              (QStringList{QString::fromUtf8("SOĞUK HAVA"), QString::fromUtf8("SOĞUK HAVA")}));
    EXPECT_EQ(column(list->grid(), 4), (QStringList{QString(), "AMBAR TRANSFER"}));
    EXPECT_EQ(r.action(list, "Ekle_5")->text(), QString::fromUtf8("Ambar Transfer Fişi"));
    // Row 1 is the transfer with the total 100. The other row has 300, so the total read from the
    // editor tells whether the selected slip was opened.
    list->grid()->selectRow(1);
    r.action(list, "Degistir")->trigger();
    DocumentEditorForm* transfer = r.latest("TDEPOTRANSFER");
    ASSERT_NE(transfer, nullptr);
    EXPECT_DOUBLE_EQ(transfer->editor().header().num("GENTUT"), 100);
    // The flag stands at 1 while an editor opened from the list is open; the next test sees it
    // fall to 0 on closing.
    EXPECT_DOUBLE_EQ(r.run.context.sirketBilgileri().StockSlipListRefresh, 1);
}

TEST(StockSlipList, aSlipAddedFromTheListIsRefusedWithoutWarehouseThenSavedAndListed) {
    SlipListRun r;
    BrowseListForm* list = r.open();
    ASSERT_NE(list, nullptr);
    QAction* add = r.action(list, "Ekle_6");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), QString::fromUtf8("Stok Sair Çıkış"));
    add->trigger();
    DocumentEditorForm* slip = r.latest("TSTOKHAREKETFORMU");
    ASSERT_NE(slip, nullptr);
    EXPECT_EQ(slip->windowTitle(), QString::fromUtf8("STOK SAİR ÇIKIŞ FİŞİ"));
    // The header stands in the table before any line is typed.
    EXPECT_EQ(headerRows(228), 1);
    // Return in the note field leads on to the line grid. The focus is asserted next, because the
    // cells are typed there.
    pressKey(widget<QLineEdit>(slip, "ACIKLAMA"), Qt::Key_Return);
    ASSERT_TRUE(slip->grid()->hasFocus()) << r.run.prompter.messageTexts().join(" | ").toStdString();
    typeCell(slip, 0, "MALKODU", "MN");
    typeCell(slip, 0, "MIKTAR", "4");
    // The slip has a complete line but no warehouse yet, so the save must stop with the message,
    // keep the line on screen and write nothing to stkdet.
    widget<QPushButton>(slip, "save")->click();
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QString::fromUtf8("Depo Adını Giriniz"));
    EXPECT_EQ(slip->linesModel()->rowCount(), 1);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet")).toInt(), 0);
    auto* warehouse = widget<QComboBox>(slip, "DEPOKODU");
    // setCurrentIndex from code does not emit the combo box's activated signal, so the Return key
    // follows to confirm the choice as a user would. The item data are the warehouse codes as
    // doubles, hence 1.0.
    warehouse->setFocus(Qt::OtherFocusReason);
    warehouse->setCurrentIndex(warehouse->findData(1.0));
    pressKey(warehouse, Qt::Key_Return);
    widget<QPushButton>(slip, "save")->click();
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet")).toInt(), 1)
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    // The card started without an outgoing quantity, so the issue of 4 must bring CIKMIK to 4.
    EXPECT_DOUBLE_EQ(
        testDatabase().scalar(QStringLiteral("SELECT CIKMIK FROM stok WHERE KODU = 'MN'")).toDouble(), 4);
    // The window goes on with the next slip of the kind; each save shows in the list.
    EXPECT_EQ(widget<QLineEdit>(slip, "FISNO")->text(), "2");
    // Two slips were listed at the start, and the saved one makes three without the list being
    // opened again.
    EXPECT_EQ(list->grid()->model()->rowCount(), 3);
    warehouse->setFocus(Qt::OtherFocusReason);
    warehouse->setCurrentIndex(warehouse->findData(1.0));
    pressKey(warehouse, Qt::Key_Return);
    pressKey(widget<QLineEdit>(slip, "ACIKLAMA"), Qt::Key_Return);
    typeCell(slip, 0, "MALKODU", "MN");
    typeCell(slip, 0, "MIKTAR", "1");
    widget<QPushButton>(slip, "save")->click();
    // Two saved slips give two headers; the empty third slip now on screen has added none.
    EXPECT_EQ(headerRows(228), 2) << r.run.prompter.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(list->grid()->model()->rowCount(), 4);
    EXPECT_DOUBLE_EQ(r.run.context.sirketBilgileri().StockSlipListRefresh, 1);
    // Closing the next, empty slip leaves no header of it and lowers the list's flag.
    slip->close();
    EXPECT_EQ(headerRows(228), 2);
    EXPECT_EQ(list->grid()->model()->rowCount(), 4);
    EXPECT_DOUBLE_EQ(r.run.context.sirketBilgileri().StockSlipListRefresh, 0);
}

// F2 leaves the cursor in the field it was typed into: what is typed there is saved all the same, and a field
// that refuses what is typed keeps the slip from being saved.
TEST(StockSlipList, whatIsTypedInTheFieldHoldingTheCursorIsSavedByTheKey) {
    SlipListRun r;
    BrowseListForm* list = r.open();
    ASSERT_NE(list, nullptr);
    r.action(list, "Ekle_6")->trigger();
    DocumentEditorForm* slip = r.latest("TSTOKHAREKETFORMU");
    ASSERT_NE(slip, nullptr);
    // Warehouse and line are made complete first, so that the date is the one thing left that can
    // stop the save.
    auto* warehouse = widget<QComboBox>(slip, "DEPOKODU");
    warehouse->setFocus(Qt::OtherFocusReason);
    warehouse->setCurrentIndex(warehouse->findData(1.0));
    pressKey(warehouse, Qt::Key_Return);
    pressKey(widget<QLineEdit>(slip, "ACIKLAMA"), Qt::Key_Return);
    typeCell(slip, 0, "MALKODU", "MN");
    typeCell(slip, 0, "MIKTAR", "4");

    // 31 February does not exist. F2 must then save nothing and leave the cursor in the date
    // field.
    auto* date = widget<QLineEdit>(slip, "FISTAR");
    date->setFocus(Qt::OtherFocusReason);
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("31.02.2026"));
    pressKey(date, Qt::Key_F2);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet")).toInt(), 0)
        << "a date the field refuses";
    EXPECT_TRUE(date->hasFocus());

    // Moving the focus to the note leaves the date field in the usual way. The note itself is not
    // left before F2, so its text reaches the table only if the key takes it over first.
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("09.03.2026"));
    auto* note = widget<QLineEdit>(slip, "ACIKLAMA");
    note->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(note, QStringLiteral("DEPOYA"));
    pressKey(note, Qt::Key_F2);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet")).toInt(), 1)
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(testDatabase()
                  .scalar(QStringLiteral("SELECT ACIKLAMA FROM stkfis WHERE FISTUR = 228 AND FISNO = 1"))
                  .toString(),
              QStringLiteral("DEPOYA"));
    // The typed 9 March differs from the work date of 10 March, so a slip stored with the work
    // date would show here.
    EXPECT_EQ(testDatabase()
                  .scalar(QStringLiteral("SELECT FISTAR FROM stkfis WHERE FISTUR = 228 AND FISNO = 1"))
                  .toDate(),
              QDate(2026, 3, 9));
}
