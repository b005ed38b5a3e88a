// The issued service invoice window driven as a user does.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>

#include "code_forms/code_pick_list.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/service-invoice/service_code_windows.h"
#include "documents/service-invoice/service_invoice.h"
#include "documents/service-invoice/tests/service_invoice_test_support.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::pressKey;
using zitra::testing::shownText;
using zitra::testing::testDatabase;
using zitra::testing::typeText;
using zitra::testing::widget;

namespace {

// Sets up the forms, two customers and one service for the window tests. Customer code 120 equals
// the invoice type 120, so FIRKOD = 120 in a query means the customer, while FISTUR = 120 and
// ISLEMTURU = '120' mean the invoice. With a single service card, a query on hizmetkarti needs no
// WHERE until a test adds more.
class ServiceWindowRun : public EditorWindowRun {
  public:
    ServiceWindowRun()
        : EditorWindowRun(QString::fromLatin1(kIssuedServiceInvoiceClass), kIssuedServiceInvoiceType,
                          {"stkfis", "stkdet", "stok", "hizmetkarti", "firma", "carihareket", "satici", "kur",
                           "log", "silinenurunler", "cop", "parametreler", "kampanya"}) {
        // The windows are opened by class name through this registry, so they must be registered
        // before a test calls open.
        registerServiceInvoices(run.context.forms());
        for (const auto& [code, name] : {std::pair{120, "MÜŞTERİ"}, std::pair{200, "YENİ MÜŞTERİ"}})
            testDatabase().exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, "
                                               "DURUMU) VALUES (?, ?, ?, 'TL', 'Aktif')"),
                                {company(), code, QString::fromUtf8(name)});
        testDatabase().exec(
            QStringLiteral("INSERT INTO hizmetkarti (SIRKOD, KODU, ADI, BIRIM, KDV, SFIYAT1, ALISFIYAT) "
                           "VALUES (?, '7', 'NAKLİYE', 'SEFER', 18, 150, 100)"),
            {company()});
    }
};

}  // namespace

TEST(ServiceInvoiceWindow, aNewInvoiceShowsItsCaptionAndOffersNoLabelsSerialsOrInstalments) {
    ServiceWindowRun r;
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    // The title is compared exactly, with its double spaces and the one at its end.
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("KESİLEN  HİZMET  FATURASI "));
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "1");
    EXPECT_EQ(widget<QLineEdit>(window, "FATNO")->text(), "1");
    // Opening a new invoice already stores its header row; no save has been made here.
    EXPECT_DOUBLE_EQ(scalar("SELECT FISTUR FROM stkfis"), 120);
    for (const char* absent : {"barcodeLabels", "shelfLabels", "scaleLabels", "instalments", "dispatchNotes"})
        EXPECT_EQ(popupEntry(window, absent), nullptr) << absent;
    // An entry that must be there shows that popupEntry finds this window's commands by name, so
    // the missing ones above are not missing just because the lookup fails.
    ASSERT_NE(popupEntry(window, "pasteFromPurchase"), nullptr);
    EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("serialNumbers")), nullptr);
}

// Two at the purchase price of 100 plus 18 percent make 236, followed from the footer to the
// customer's card and the ledger.
TEST(ServiceInvoiceWindow, aServiceTypedIntoTheGridIsSavedOnTheCardAndTheCustomer) {
    ServiceWindowRun r;
    // A QPointer turns null when the window is destroyed, which a save may bring about; a plain
    // pointer would be left dangling for the checks after F2.
    QPointer<DocumentEditorForm> window = r.open();
    enterAccount(window, "120");
    QApplication::processEvents();
    typeCell(window, 0, "MALKODU", "7");
    typeCell(window, 0, "MIKTAR", "2");
    // Columns are found by field name, so the test does not depend on their order in the grid.
    const auto column = [&window](const char* field) { return window->linesModel()->columnOf(field); };
    EXPECT_EQ(shownText(window->grid(), 0, column("MALADI")), QString::fromUtf8("NAKLİYE"));
    EXPECT_EQ(shownText(window->grid(), 0, column("FIYATI")), "100,000");
    EXPECT_EQ(footer(window, "Moneyedit5"), "236,00");
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    // Either outcome counts as closed: the window is already deleted, or it is hidden and still
    // waiting for its deletion.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_DOUBLE_EQ(scalar("SELECT CIKMIK FROM hizmetkarti"), 2);
    EXPECT_DOUBLE_EQ(scalar("SELECT BORC FROM firma WHERE FIRKOD = 120"), 236);
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(BORC) FROM carihareket WHERE ISLEMTURU = '120'"), 236);
}

TEST(ServiceInvoiceWindow, aRefusedSaveKeepsTheWindowAndWritesNothing) {
    ServiceWindowRun r;
    QPointer<DocumentEditorForm> window = r.open();
    enterAccount(window, "120");
    QApplication::processEvents();
    typeCell(window, 0, "MALKODU", "7");
    typeCell(window, 0, "MIKTAR", "0");
    // The count is taken before F2 because the open window has already stored its header. The
    // refused save must leave that number as it is, while lines and ledger rows stay at none.
    const double headers = scalar("SELECT COUNT(*) FROM stkfis");
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    // This must be an ASSERT: the next line uses the window and would dereference null if it had
    // closed.
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_DOUBLE_EQ(scalar("SELECT COUNT(*) FROM stkdet"), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT COUNT(*) FROM carihareket"), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT COUNT(*) FROM stkfis"), headers);
    // The card was inserted without CIKMIK, so COALESCE reads an untouched column as 0.
    EXPECT_DOUBLE_EQ(scalar("SELECT COALESCE(CIKMIK, 0) FROM hizmetkarti"), 0);
}

// A line of 3 is saved, opened again and saved without a change. Effects applied a second time
// would show as 6 on the card and 708 instead of 354 on the customer.
TEST(ServiceInvoiceWindow, aStoredInvoiceSavedUnchangedKeepsItsRowsAndEffects) {
    ServiceWindowRun r;
    // The customer owes from before: the invoice keeps the balance it was saved over.
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, FISNO, ISLEMTURU, BORC, ALACAK) "
                       "VALUES (?, 120, 90, '20', 1000, 0)"),
        {company()});
    QPointer<DocumentEditorForm> window = r.open();
    enterAccount(window, "120");
    QApplication::processEvents();
    typeCell(window, 0, "MALKODU", "7");
    typeCell(window, 0, "MIKTAR", "3");
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet")).toInt(), 1);
    const QStringList kept{"stkdet", "carihareket", "hizmetkarti", "firma"};
    // Blanks the columns that a second save may rewrite, each from its name up to the next "|"
    // that parts the columns in a snapshot row. The list is taken by value, so the caller's rows
    // stay whole.
    const auto withoutCounters = [](QStringList rows) {
        for (QString& row : rows)
            row.remove(QRegularExpression(QStringLiteral("(SURUM|DKULLANICI|KAR|KARORANI)=[^|]*")));
        return rows;
    };
    const QStringList before = withoutCounters(tableSnapshot(kept));
    // The whole header row is kept, so that it can be compared column by column after the second
    // save.
    const QVariantMap header =
        testDatabase().rows(QStringLiteral("SELECT * FROM stkfis WHERE FISTUR = 120")).front();

    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = header.value("FISNO").toDouble();
    request.FIRKOD = 120;
    QPointer<DocumentEditorForm> stored = r.open(request);
    // Makes sure the stored line has reached the grid before F2. Otherwise the second save would
    // not be one of the unchanged invoice.
    ASSERT_EQ(shownText(stored->grid(), 0, stored->linesModel()->columnOf("MIKTAR")), "3");
    pressKey(stored, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(withoutCounters(tableSnapshot(kept)), before);
    const QVariantMap after =
        testDatabase().rows(QStringLiteral("SELECT * FROM stkfis WHERE FISTUR = 120")).front();
    // Walks the columns as they were read the first time, so a new column of the table is compared
    // without being named here. The four listed ones may differ; for the others a failure prints
    // the column's name.
    for (auto it = header.cbegin(); it != header.cend(); ++it)
        if (!QStringList{"SURUM", "TOPLAMKAR", "KARORANI", "MUHKODU"}.contains(it.key())) {
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
        }
}

// With YETKI "N" the change command ends in a message and opens no card window, while the inspect
// command opens the card under its own title.
TEST(ServiceCardListWindow, listsTheCardsAndAClerkMayInspectButNotChangeOne) {
    ServiceWindowRun r;
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO hizmetkarti (SIRKOD, KODU, ADI, BIRIM, GRUPKODU) VALUES (?, '8', 'HAMMALİYE', "
            "'SAAT', 2)"),
        {company()});
    // The right is set before the list is opened, so it holds from the window's start.
    r.run.context.sirketBilgileri().YETKI = QStringLiteral("N");
    QWidget* list = r.run.context.forms().open(QStringLiteral("Thizmetkartlari"), {});
    ASSERT_NE(list, nullptr);
    r.keep(list);
    auto* grid = widget<QTableView>(list, "DBGrid1");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    QStringList names;
    for (int row = 0; row < 2; ++row) names << shownText(grid, row, 1);
    EXPECT_TRUE(names.contains(QString::fromUtf8("NAKLİYE")));
    EXPECT_TRUE(names.contains(QString::fromUtf8("HAMMALİYE")));
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // Finds the action by its object name. An unknown name triggers nothing and is noticed by the
    // check that follows the call.
    const auto trigger = [list](const char* name) {
        for (QAction* action : list->actions())
            if (action->objectName() == QLatin1String(name))
                action->trigger();
        QApplication::processEvents();
    };
    trigger("Degistir");
    // Must stop the test when there is no message, since last() on an empty list is not allowed.
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QString::fromUtf8("Değiştirme Yetkiniz Yok"));
    EXPECT_EQ(r.run.context.forms().latest(QStringLiteral("Thizmetkartitanimi")), nullptr);
    trigger("Incele");
    QWidget* card = r.run.context.forms().latest(QStringLiteral("Thizmetkartitanimi"));
    ASSERT_NE(card, nullptr);
    r.keep(card);
    EXPECT_EQ(card->windowTitle(), QString::fromUtf8("HİZMET KARTI İNCELENİYOR"));
    // Row 0 may be either of the two cards, as the test does not rely on their order, so it asks
    // for some name and not for a certain one.
    EXPECT_FALSE(widget<QLineEdit>(card, "ADI")->text().isEmpty());
}

TEST(ServiceCardListWindow, theGroupSubmenuListsOneGroupsCardsOrAllAgain) {
    ServiceWindowRun r;
    // This table is not among those given to the fixture's base, so the test empties it itself;
    // groups left behind would add entries to the menu.
    zitra::testing::clearTables({"gruphizmet"});
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO gruphizmet (SIRKOD, KODU, ADI) VALUES (?, 3, 'TAŞIMA'), (?, 4, 'YÜKLEME')"),
        {company(), company()});
    // Has no WHERE because service 7 is the single card at this point. The two cards of group 4
    // are inserted after it and must stay so, or they would be moved to group 3.
    testDatabase().exec(QStringLiteral("UPDATE hizmetkarti SET GRUPKODU = 3"));
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO hizmetkarti (SIRKOD, KODU, ADI, GRUPKODU) VALUES (?, '8', 'HAMMALİYE', 4), "
            "(?, '9', 'İSTİF', 4)"),
        {company(), company()});
    QWidget* list = r.run.context.forms().open(QStringLiteral("Thizmetkartlari"), {});
    ASSERT_NE(list, nullptr);
    r.keep(list);
    auto* grid = widget<QTableView>(list, "DBGrid1");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    auto* menu = list->findChild<QMenu*>(QStringLiteral("groupMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QString::fromUtf8("Stok Gruplarına Göre Listele"));
    QStringList entries;
    for (QAction* entry : menu->actions()) entries << entry->text();
    EXPECT_EQ(entries, QStringList({QString::fromUtf8("FİLTRELEMEYİ İPTALET"), QString::fromUtf8("TAŞIMA"),
                                    QString::fromUtf8("YÜKLEME")}));
    // The index is the place in the menu: 0 lifts the filter, 1 is group 3 and 2 is group 4.
    const auto choose = [menu](int entry) {
        menu->actions().at(entry)->trigger();
        QApplication::processEvents();
    };
    choose(2);
    ASSERT_EQ(grid->model()->rowCount(), 2);
    QStringList names{shownText(grid, 0, 1), shownText(grid, 1, 1)};
    names.sort();
    EXPECT_EQ(names, QStringList({QString::fromUtf8("HAMMALİYE"), QString::fromUtf8("İSTİF")}));
    // Chosen while group 4 is still listed. One row shows that the new group replaces the old
    // filter; narrowing the list further would leave none.
    choose(1);
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(shownText(grid, 0, 1), QString::fromUtf8("NAKLİYE"));
    choose(0);
    EXPECT_EQ(grid->model()->rowCount(), 3);
}

// Lines of type 110 count as received and those of type 120 as given: 118 + 59 = 177 on the one
// side, 236 on the other. The lines are written straight into stkdet, without going through an
// invoice.
TEST(ServiceCardWindow, theStatementPageListsTheServicesLinesWithBothSidesSummed) {
    ServiceWindowRun r;
    for (const auto& [type, total] :
         {std::pair{110.0, 118.0}, std::pair{120.0, 236.0}, std::pair{110.0, 59.0}})
        testDatabase().exec(
            QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, TIP, "
                           "TOPLAMSATIRTUTARI, FIRMAADI) VALUES (?, ?, ?, 1, '2026-03-01', '7', 'Hizmet', ?, "
                           "'MÜŞTERİ')"),
            {company(), type, total, total});
    // The total is passed twice: the first one serves as FISNO, which gives each line a number of
    // its own.
    QWidget* card = r.run.context.forms().open(QStringLiteral("Thizmetkartitanimi"), {});
    ASSERT_NE(card, nullptr);
    r.keep(card);
    auto* code = widget<QLineEdit>(card, "KODU");
    code->setFocus();
    typeText(code, "7");
    // Return finishes the code, so the card is loaded before its statement is asked for.
    pressKey(code, Qt::Key_Return);
    QApplication::processEvents();
    auto* pages = widget<QTabWidget>(card, "pages");
    pages->setCurrentIndex(2);
    EXPECT_EQ(pages->tabText(2), QString::fromUtf8("Hizmet Ekstresi"));
    widget<QPushButton>(card, "listMovements")->click();
    QApplication::processEvents();
    auto* grid = widget<QTableView>(card, "movementGrid");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    QStringList operations;
    for (int row = 0; row < 3; ++row) operations << shownText(grid, row, 2);
    // Sorted because the order of the rows is not what is tested here.
    operations.sort();
    EXPECT_EQ(operations, QStringList({QString::fromUtf8("ALINAN HİZMET"), QString::fromUtf8("ALINAN HİZMET"),
                                       QString::fromUtf8("VERILEN HİZMET")}));
    EXPECT_EQ(widget<QLabel>(card, "footer_GIRIS")->text(), "177,00");
    EXPECT_EQ(widget<QLabel>(card, "footer_CIKIS")->text(), "236,00");
}

// The 150 active cards are more than the list shows at first, so exactly 100 rows prove the limit,
// and the last one proves that it cuts by name.
TEST(ServicePickList, opensOnTheFirstHundredActiveCardsByName) {
    ServiceWindowRun r;
    // seq_1_to_150 is a table that MariaDB's sequence engine generates. The numbers are padded to
    // three digits so that sorting by name gives the same order as sorting by number; unpadded, 10
    // would come before 2.
    testDatabase().exec(
        QStringLiteral("INSERT INTO hizmetkarti (SIRKOD, KODU, ADI, RENK_KODU) SELECT ?, CONCAT('C', seq), "
                       "CONCAT('HİZMET ', LPAD(seq, 3, '0')), 'Aktif' FROM seq_1_to_150"),
        {company()});
    // This name sorts before all the others, so if inactive cards were listed it would take the
    // first row. Service 7 sorts after the HİZMET names and cannot disturb the first hundred.
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO hizmetkarti (SIRKOD, KODU, ADI, RENK_KODU) VALUES (?, 'P1', 'AAA PASİF', 'Pasif')"),
        {company()});
    // Declared after the run, the list is destroyed before the context it works with.
    zitra::code_forms::CodePickList list(r.run.context, zitra::documents::serviceCodeWindows().pickLists[1]);
    list.show();
    auto* grid = list.findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->model()->rowCount(), 100);
    EXPECT_EQ(shownText(grid, 0, 1), QString::fromUtf8("HİZMET 001"));
    EXPECT_EQ(shownText(grid, 99, 1), QString::fromUtf8("HİZMET 100"));
}
