// The producer windows driven as a user would: the register, the receipt editor, the receipt list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "contract_test_support.h"
#include "orchard/orchard_forms.h"
#include "orchard/producer_receipt_form.h"
#include "orchard/producer_receipt_list.h"
#include "orchard/producer_receipts.h"
#include "orchard/producer_register_form.h"
#include "orchard/transport_receipt_form.h"
#include "orchard/transport_receipts.h"
#include "report/handed_templates.h"
#include "report/report.h"
#include "report_form/rows_dataset.h"
#include "shell/command_registry.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::orchard {

using test::company;
using test::database;

namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::typeText;
using zitra::testing::widget;

// A double-click on a row's first cell, after the click a user's double-click starts with.
void doubleClickRow(QTableView* grid, int row) {
    // Mouse events of an item view go to its viewport, and visualRect() is in viewport
    // coordinates. Without scrolling first, a row out of view would give a point outside the
    // visible area.
    const QModelIndex cell = grid->model()->index(row, 0);
    grid->scrollTo(cell);
    const QPoint centre = grid->visualRect(cell).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
}

// Windows are opened through the context in run, which also stands in for the user's part in
// dialogs: messages are recorded, and picks and file names are supplied in advance. The clock is
// fixed and the tables start empty, so receipt numbers begin at 1.
class ProducerFormsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"mustahsilmakbuzu", "mustahsiltanimi", "kantargiris"});
        run.context.setDatabase(&database());
        auto& login = run.context.sirketBilgileri();
        login.SIRKOD = company();
        login.UserName = QStringLiteral("Yönetici");
        run.clock.setToday(QDate(2026, 12, 17));
        registerOrchardForms(run.context.forms());
    }
    // Runs before the members are destroyed, so windows still open at the end of a test go while
    // the context they use exists.
    void TearDown() override { zitra::testing::deleteOwnerlessWindows(); }
    // Focus tests depend on this: hasFocus() is true only in the active window, and activation
    // arrives through the event loop, so it has to be waited for.
    static void activate(QWidget* shown) {
        QApplication::setActiveWindow(shown);
        EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
    }
    static QLineEdit* field(QWidget* window, const char* name) { return widget<QLineEdit>(window, name); }
    // Without an argument the request is default-constructed, and the window opens on a new
    // receipt with the next free number.
    QWidget* openReceipt(const session::UGMustahsil_& request = {}) {
        QWidget* window = openProducerReceipt(run.context, request);
        EXPECT_NE(window, nullptr);
        activate(window);
        return window;
    }
    // The column name is put into the text because SQL placeholders can only stand for values;
    // company and number are bound. A missing row reads as 0, so an expected amount other than 0
    // also proves that the receipt exists.
    static double stored(double number, const char* column) {
        return database()
            .scalar(
                QStringLiteral("SELECT %1 FROM mustahsilmakbuzu WHERE SIRKOD = ? AND MAKNO = ?").arg(column),
                {company(), number})
            .toDouble();
    }

    zitra::testing::TestContext run;
};

TEST_F(ProducerFormsTest, everyProducerWindowTheMenuOpensIsRegistered) {
    const QStringList registered = run.context.forms().registeredClasses();
    // Collects the class names behind the menu, so that each window below is checked from both
    // sides: a menu item without a registered form would open nothing, and a form without a menu
    // item could not be reached from there.
    QSet<QString> opened;
    for (const auto& command : zitra::shell::menuCommands())
        if (command.action.opensWindow())
            opened.insert(QString::fromLatin1(command.action.className));
    for (const char* window :
         {"Tmustahsiltanimi", "Tmustahsilmakbuzugirisi", "Tmustahsilmakbuzlari", "Tmustahsilmakbuzudokumu",
          "Tbagkurciftci", "Tnakliyegirisi", "Tnakliyedokumu", "Tanalizraporumustasilbazinda"}) {
        EXPECT_TRUE(opened.contains(QString::fromLatin1(window))) << "no menu item opens " << window;
        EXPECT_TRUE(registered.contains(QString::fromLatin1(window))) << window << " is not registered";
    }
    // Checked for registration only, outside the loop that also asks for a menu item.
    EXPECT_TRUE(registered.contains("Tmustahsillistesi"));
}

// Each receipt window says it prints its template with every column the receipt is stored with, under the
// name the template reads: the check of the delivered templates reads this.
TEST_F(ProducerFormsTest, theReceiptWindowsSayTheyPrintEveryColumnTheyStore) {
    struct Case {
        const char* className;
        const char* file;
        const char* dataset;
        QStringList columns;
    };
    const Case cases[] = {
        {kProducerReceiptClass, kProducerReceiptTemplate, "mustahsil", producerReceiptColumns()},
        {kTransportReceiptClass, kTransportTemplate, "nakliye", transportReceiptColumns()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        QWidget* window = run.context.forms().open(QString::fromLatin1(c.className));
        ASSERT_NE(window, nullptr);
        // The window is held as a QWidget, so the cast crosses over to the template interface at
        // run time and gives null if the window does not implement it.
        const auto* hands = dynamic_cast<const report::HandsTemplates*>(window);
        ASSERT_NE(hands, nullptr);
        const std::vector<report::TemplateHanding> handed = hands->handedTemplates();
        // Fatal, because the lines below read element 0.
        ASSERT_EQ(handed.size(), 1u);
        EXPECT_EQ(handed[0].file, QString::fromLatin1(c.file));
        ASSERT_EQ(handed[0].datasets.size(), 1u);
        EXPECT_EQ(handed[0].datasets[0].first, QString::fromLatin1(c.dataset));
        // The lists are compared in order, so a column that is missing, extra or moved fails.
        EXPECT_EQ(handed[0].datasets[0].second, c.columns);
        window->close();
    }
}

TEST_F(ProducerFormsTest, theRegisterSavesATypedProducerAndChangesOneTakenFromTheList) {
    QWidget* window = run.context.forms().open(QString::fromLatin1(kProducerRegisterClass));
    ASSERT_NE(window, nullptr);
    activate(window);
    typeText(field(window, "TCNO"), "12345678901");
    typeText(field(window, "ADISOYADI"), "ali veli");
    // The father's name is still empty, so this save is refused: one message, the focus on the
    // field to fill, and the typed values kept for the second attempt.
    click(window, "Kaydet");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{QString::fromUtf8("Baba Adı Alanı Boş")});
    EXPECT_TRUE(field(window, "BABAADI")->hasFocus());
    typeText(field(window, "BABAADI"), "MEHMET");
    typeText(field(window, "DOGURMYERITARIHI"), "ADANA 1970");
    typeText(field(window, "ADRESI"), "KOZAN");
    click(window, "Kaydet");
    // Exactly one row shows that the refused save stored nothing.
    ASSERT_EQ(database().scalar("SELECT COUNT(*) FROM mustahsiltanimi").toInt(), 1);
    // The lower-case input is stored in capitals by Turkish rules, where i becomes İ; plain
    // upper-casing would give "ALI VELI".
    EXPECT_EQ(database().scalar("SELECT ADISOYADI FROM mustahsiltanimi").toString(),
              QString::fromUtf8("ALİ VELİ"));
    EXPECT_TRUE(field(window, "ADISOYADI")->text().isEmpty()) << "a blank producer follows the save";

    auto* grid = widget<QTableView>(window, "cxGrid1");
    // The list under the fields already shows the new producer without the window being opened
    // again.
    ASSERT_EQ(shownRowCount(grid), 1);
    doubleClickRow(grid, 0);
    EXPECT_EQ(field(window, "ADISOYADI")->text(), QString::fromUtf8("ALİ VELİ"));
    replaceText(field(window, "ADRESI"), "SEYHAN");
    click(window, "Kaydet");
    // Still one row: a producer taken from the list is updated, not added a second time.
    EXPECT_EQ(database().scalar("SELECT COUNT(*) FROM mustahsiltanimi").toInt(), 1);
    EXPECT_EQ(database().scalar("SELECT ADRESI FROM mustahsiltanimi").toString(), "SEYHAN");

    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath("MUSTAHSIL.xlsx");
    // Queued before the action runs, since the export asks for its file name at once.
    run.fileDialogs.queueSaveName(file);
    window->findChild<QAction*>("ExcelAktarAction")->trigger();
    EXPECT_TRUE(QFileInfo(file).size() > 0);
}

TEST_F(ProducerFormsTest, aReceiptTypedByHandIsComputedWhenThePriceIsLeftAndSavedUnderItsNumber) {
    QWidget* window = openReceipt();
    // With no receipt stored yet, numbering starts at 1.
    EXPECT_EQ(field(window, "MAKNO")->text(), "1");
    EXPECT_EQ(field(window, "STOPAJORANI")->text(), "2");
    EXPECT_EQ(field(window, "TICBORORANI")->text(), "0,1");
    // The answer must be in place before F11 opens the pick list. TCNO has 11 digits, too many for
    // a 32-bit integer, but a double holds it exactly.
    run.pickers.expectPick(QString::fromLatin1(kProducerPickListClass),
                           QVariantMap{{"TCNO", 12345678901.0},
                                       {"BAGKURNO", 0.0},
                                       {"ADISOYADI", "ALİ VELİ"},
                                       {"BABAADI", "MEHMET"},
                                       {"DOGURMYERITARIHI", "ADANA"},
                                       {"ADRESI", "KOZAN"}});
    field(window, "ADISOYADI")->setFocus();
    pressKey(field(window, "ADISOYADI"), Qt::Key_F11);
    typeText(field(window, "TARIH"), "10122026");
    typeText(field(window, "MIKTAR"), "1234");
    typeText(field(window, "FIYATI"), "0.875");
    // Moving the focus is what triggers the calculation: the amounts follow when the price field
    // is left, not while it is typed.
    field(window, "STOPAJORANI")->setFocus();
    // 1234 x 0.875 = 1079.75.
    EXPECT_EQ(field(window, "TUTARI")->text(), "1.079,75");
    // 2 % of 1079.75 is 21.595, rounded up to 21.60.
    EXPECT_EQ(field(window, "STOPAJTUTARI")->text(), "21,60");
    // Two deductions of 2 % are taken off, each rounded first: 1079.75 - 21.60 - 21.60 = 1036.55.
    // Rounding only at the end would give 1036.56. The 0,1 % share, 1.08, is not taken off here.
    EXPECT_EQ(field(window, "ODENEN")->text(), "1.036,55");
    // A changed quantity waits for the next recompute: the save stores the old gross amount.
    replaceText(field(window, "MIKTAR"), "2000");
    click(window, "Kaydet");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join("|").toStdString();
    // 2000 x 0.875 would be 1750. The stored pair of new quantity and old amount shows that saving
    // does not recalculate.
    EXPECT_EQ(stored(1, "TUTARI"), 1079.75);
    EXPECT_EQ(stored(1, "MIKTAR"), 2000);
    // Read as text to check that the number comes back with all its digits and without an
    // exponent.
    EXPECT_EQ(database().scalar("SELECT TCNO FROM mustahsilmakbuzu").toString(), "12345678901");
    // A new receipt with the next number follows the save.
    EXPECT_EQ(field(window, "MAKNO")->text(), "2");
    EXPECT_TRUE(field(window, "STOPAJORANI")->text().isEmpty()) << "the next withholding rate is typed";
    // Only the withholding rate is left blank for the next receipt; this one is filled in again.
    EXPECT_EQ(field(window, "BAGKURORANI")->text(), "2");
    EXPECT_TRUE(field(window, "STOPAJORANI")->hasFocus());
}

TEST_F(ProducerFormsTest, aSlipIsTakenByDoubleClickOnceAndSavingWithoutANameIsRefused) {
    // Stored before the window opens, so that the slip is in the grid from the start.
    database().exec(
        "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, GIRISTARIHI, BOLGEADI, MALADI, NET, FIYAT) "
        "VALUES (?, 10, 57, '2026-12-09', 'KOZAN', 'LİMON', 1000, 1.25)",
        {company()});
    QWidget* window = openReceipt();
    auto* slips = widget<QTableView>(window, "slipGrid");
    ASSERT_EQ(shownRowCount(slips), 1);
    doubleClickRow(slips, 0);
    // 1000 x 1.25 = 1250, less 25 and 25 gives 1200. Taking a slip calculates at once, with no
    // need to leave the price field.
    EXPECT_EQ(field(window, "TUTARI")->text(), "1.250,00");
    EXPECT_EQ(field(window, "ODENEN")->text(), "1.200,00");
    click(window, "Kaydet");
    // A slip brings quantity and price but no producer name, so the save is refused.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{QString::fromUtf8("Adı Soyadı Girmedini")});
    // Clears the refusal, so that the next comparison sees only the message of the second
    // double-click.
    run.prompter.clearRecorded();

    // Written past the window, whose grid still shows slip 57. The refusal therefore has to come
    // from looking at the stored receipts when the slip is taken, not when the grid was filled.
    database().exec(
        "INSERT INTO mustahsilmakbuzu (SIRKOD, MAKNO, GIRISKODU, ADISOYADI) VALUES (?, 9, 57, 'X')",
        {company()});
    doubleClickRow(slips, 0);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{QString::fromUtf8(kSlipAlreadyReceipted)});
}

TEST_F(ProducerFormsTest, theListRecomputesARowOnEnterAndOpensItForReadingOrChanging) {
    QVariantMap receipt = newProducerReceipt(company(), "Yönetici", 12);
    receipt.insert("ADISOYADI", "ALİ");
    receipt.insert("MIKTAR", 1000.0);
    receipt.insert("FIYATI", 1.25);
    // Saved without recomputeProducerReceipt(), so the amounts checked after Enter come from the
    // list's own recalculation.
    saveProducerReceipt(database(), company(), "Yönetici", receipt, {12, false});
    QWidget* list = run.context.forms().open(QString::fromLatin1(kProducerReceiptListClass));
    ASSERT_NE(list, nullptr);
    activate(list);
    auto* grid = widget<QTableView>(list, "DBGrid1");
    ASSERT_EQ(shownRowCount(grid), 1);
    grid->setFocus();
    // Enter acts on the current row, so one has to be chosen first.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    pressKey(grid, Qt::Key_Return);
    // 1000 x 1.25 = 1250, and 1250 - 25 - 25 = 1200. Both are read from the table, so the
    // recalculated row has been stored as well.
    EXPECT_EQ(stored(12, "TUTARI"), 1250);
    EXPECT_EQ(stored(12, "ODENEN"), 1200);

    // Finds the action by object name among those attached to the list window. A name that matches
    // none triggers nothing, and the expectation after the call then fails.
    const auto trigger = [list](const char* name) {
        for (QAction* action : list->actions())
            if (action->objectName() == QLatin1String(name))
                action->trigger();
    };
    trigger("Incele");
    QWidget* editor = run.context.forms().latest(QString::fromLatin1(kProducerReceiptClass));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(field(editor, "MAKNO")->text(), "12");
    // Opened for reading: fields and saving are locked, while printing stays available.
    EXPECT_FALSE(field(editor, "MIKTAR")->isEnabled());
    EXPECT_FALSE(widget<QPushButton>(editor, "Kaydet")->isEnabled());
    EXPECT_TRUE(widget<QPushButton>(editor, "Yazdir")->isEnabled());
    editor->close();
    trigger("Degistir");
    // The same pointer is used after close(), so the test relies on the editor being hidden and
    // shown again instead of deleted. The lock from reading must be lifted when it comes back.
    EXPECT_TRUE(field(editor, "MIKTAR")->isEnabled());
    EXPECT_TRUE(widget<QPushButton>(editor, "Kaydet")->isEnabled());
    editor->close();
    trigger("Ekle");
    // One above the highest stored number, 12.
    EXPECT_EQ(field(editor, "MAKNO")->text(), "13");
}

TEST_F(ProducerFormsTest, theListFooterCountsTheReceiptsAndSumsTheirAmountsAndFollowsSearchAndRecompute) {
    const auto save = [](double number, const char* name, double quantity, double price) {
        QVariantMap receipt = newProducerReceipt(company(), "Yönetici", number);
        receipt.insert("ADISOYADI", QString::fromUtf8(name));
        receipt.insert("MIKTAR", quantity);
        receipt.insert("FIYATI", price);
        // The footer sums the stored TUTARI, so each receipt is calculated before it is saved.
        recomputeProducerReceipt(receipt);
        saveProducerReceipt(database(), company(), "Yönetici", receipt, {number, false});
    };
    save(1, "ALİ", 1000, 1.25);
    save(2, "VELİ", 400, 2.5);
    save(3, "ALİCAN", 10, 0.5);
    QWidget* list = run.context.forms().open(QString::fromLatin1(kProducerReceiptListClass));
    ASSERT_NE(list, nullptr);
    activate(list);
    // Lets pending events run, so that the footer is read after it has been filled.
    QApplication::processEvents();
    auto* count = widget<QLabel>(list, "footer_MAKNO");
    auto* amount = widget<QLabel>(list, "footer_TUTARI");
    EXPECT_EQ(count->text(), "3");
    // 1250 + 1000 + 5 = 2255.
    EXPECT_EQ(amount->text(), "2.255,00");

    // A search lists fewer receipts: the footer counts and sums only those.
    replaceText(field(list, "Edit1"), QString::fromUtf8("ALİ"));
    QTest::qWait(50);
    QApplication::processEvents();
    EXPECT_EQ(count->text(), "2");
    // "ALİ" also matches ALİCAN but not VELİ, which leaves 1250 + 5 = 1255.
    EXPECT_EQ(amount->text(), "1.255,00");

    // A row recomputed in place (its price changed meanwhile) changes the sum.
    database().exec("UPDATE mustahsilmakbuzu SET FIYATI = 2 WHERE SIRKOD = ? AND MAKNO = 3", {company()});
    auto* grid = widget<QTableView>(list, "DBGrid1");
    // The row is looked up by the receipt number in column 1, so the test does not depend on how
    // the list is sorted. Staying at -1 means that it was not found, and the assertion stops
    // before an invalid row is used.
    int row = -1;
    for (int i = 0; i < shownRowCount(grid); ++i)
        if (shownText(grid, i, 1) == "3")
            row = i;
    ASSERT_GE(row, 0);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, 0));
    pressKey(grid, Qt::Key_Return);
    QApplication::processEvents();
    // 10 x 2 = 20 replaces the old 5, so the footer goes from 1255 to 1250 + 20 = 1270.
    EXPECT_EQ(stored(3, "TUTARI"), 20);
    EXPECT_EQ(amount->text(), "1.270,00");
    // The search still holds after the recalculation: VELİ has not come back into the list.
    EXPECT_EQ(count->text(), "2");
}

TEST_F(ProducerFormsTest, theDeliveredReceiptTemplatePrintsTheDeductionAndTheWords) {
    QVariantMap receipt = newProducerReceipt(company(), "Yönetici", 1);
    receipt.insert("MIKTAR", 1000.0);
    receipt.insert("FIYATI", 1.25);
    // Comes before setPrintedFigures(), which works on the same map and needs the calculated
    // amounts in it.
    recomputeProducerReceipt(receipt);
    setPrintedFigures(receipt);
    report::Report report;
    // The template is read from the source tree, so ZITRA_SOURCE_DIR must be set for this test.
    ASSERT_TRUE(report.load(
        QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath("share/WRAPOR/mustahsilmakbuzu.fr3")));
    // The dataset name and the columns are the ones the template looks up; here they carry a
    // single receipt.
    report.setDataset("mustahsil", std::make_shared<report_form::RowsDataset>(
                                       producerReceiptColumns(), std::vector<QVariantMap>{receipt}));
    ASSERT_TRUE(report.prepare());
    const QString printed = report.prepared().texts(0).join("|");
    // The deductions are 25 + 25 + 1.25 = 51.25, yet the amount paid is 1250 - 50 = 1200, without
    // the 1.25. The words spell out that 1200, and with no fraction to name only spaces stand
    // between TL and KR.
    for (const char* expected : {"51,25", "1.200,00", "1.250,00", "BİNİKİYÜZ TL   KR"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << printed.toStdString();
}

}  // namespace
}  // namespace zitra::orchard
