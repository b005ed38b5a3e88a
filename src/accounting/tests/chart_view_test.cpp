/*
 * Drives the chart of accounts window through its buttons, search fields and grid: making a chart
 * from the standard one, finding an account and opening its card, exporting, opening the voucher
 * list, and fitting columns and rows to their text. ChartRun empties both the company chart and
 * the standard chart and registers the forms, so a test must fill what it needs after constructing
 * it and before opening the window. Windows come from the form registry as plain widgets; the
 * tests find the controls by object name and delete the windows themselves.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "accounting/account_card_form.h"
#include "accounting/account_card_store.h"
#include "accounting/chart_view.h"
#include "accounting/voucher_list.h"
#include "export/tests/xlsx_reader.h"
#include "schema/schema_step.h"
#include "testing/screen_fit.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

using namespace zitra::accounting;
using namespace zitra::testing;
using zitra::text::s;

namespace {

// Clearing hesapplanimaster as well matters: the standard chart is the source the window copies
// from, and a test has to decide whether it is empty, two rows long or the delivered one.
struct ChartRun {
    TestContext run;
    ChartRun() {
        clearTables({"hesapplani", "hesapplanimaster"});
        run.logInAdministrator();
        registerChartForms(run.context.forms());
    }
    QWidget* open() { return run.context.forms().open(QString::fromLatin1(kChartViewClass)); }
    // Goes through the card store instead of plain SQL, so that the derived columns are written as
    // the application writes them. The ASSERT leaves only this function; the calling test carries
    // on after a failure.
    static void account(const char* code, const char* name) {
        ASSERT_TRUE(
            saveAccountCard(testDatabase(), {QString::fromLatin1(kCompany)},
                            {{s("HesapKodu"), s(code)}, {s("Aciklama1"), s(name)}, {s("DOVIZTURU"), s("TL")}},
                            std::nullopt)
                .saved);
    }
};

TEST(ChartView, anEmptyChartIsFilledOnceFromTheStandardChart) {
    ChartRun r;
    for (const char* code : {"100", "100.01"})
        testDatabase().exec(s("INSERT INTO hesapplanimaster (HesapKodu, HesapKoduB, Aciklama1, DOVIZTURU) "
                              "VALUES (?, ?, 'KASA', 'TL')"),
                            {s(code), indentedCode(s(code))});
    QWidget* window = r.open();
    auto* standard = widget<QPushButton>(window, "StandartHesapPlanOlutur1");
    // The button is offered while the company has no account. After the copy it must be disabled,
    // which keeps a second click from copying the chart again.
    ASSERT_TRUE(standard->isEnabled());
    click(standard);
    EXPECT_TRUE(r.run.prompter.messageTexts().contains(s("Hesap Planı Oluşturuldu")));
    auto* grid = widget<QTableView>(window, "DBGrid1");
    EXPECT_EQ(shownRowCount(grid), 2);
    // The indented form from the standard chart arrives with the copy: the sub-account is shown
    // with two blanks in front.
    EXPECT_EQ(shownText(grid, 1, 0), s("  100.01"));
    EXPECT_FALSE(standard->isEnabled());
    delete window;
}

// A new company's chart made from the standard chart that comes with the database.
TEST(ChartView, theDeliveredStandardChartFillsANewCompanysChart) {
    ChartRun r;
    // Must come after ChartRun, which has just emptied the standard chart; this call fills it
    // again from the schema files.
    zitra::schema::applySchemaFiles(testDatabase());
    const int delivered = standardChartSize(testDatabase());
    // A lower limit, so that comparing the copied rows with the delivered ones cannot succeed with
    // next to nothing on both sides.
    ASSERT_GT(delivered, 200);
    QWidget* window = r.open();
    click(widget<QPushButton>(window, "StandartHesapPlanOlutur1"));
    EXPECT_EQ(r.run.prompter.messageTexts(), QStringList{s("Hesap Planı Oluşturuldu")});
    auto* grid = widget<QTableView>(window, "DBGrid1");
    ASSERT_EQ(shownRowCount(grid), delivered);
    EXPECT_EQ(shownText(grid, 0, 0), s("100"));
    EXPECT_EQ(shownText(grid, 0, 1), s("KASA"));
    EXPECT_EQ(testDatabase()
                  .scalar(s("SELECT Aciklama1 FROM hesapplani WHERE SirKod = ? AND HesapKodu = '320'"),
                          {QString::fromLatin1(kCompany)})
                  .toString(),
              s("SATICILAR"));
    delete window;
}

// Nothing to copy is said as such: the window does not claim a chart it did not make.
TEST(ChartView, anEmptyStandardChartIsRefusedAndWritesNothing) {
    ChartRun r;
    QWidget* window = r.open();
    click(widget<QPushButton>(window, "StandartHesapPlanOlutur1"));
    EXPECT_EQ(r.run.prompter.messageTexts(),
              QStringList{s("Standart hesap planında hesap bulunamadı; hesap planı oluşturulmadı.")});
    // Counted over the whole table, not for one company, so a row written under another company
    // would show too.
    EXPECT_EQ(testDatabase().scalar(s("SELECT COUNT(*) FROM hesapplani")).toInt(), 0);
    delete window;
}

TEST(ChartView, searchingFindsTheIndentedCodeOrTheNameAndEnterOpensTheCard) {
    ChartRun r;
    r.account("120", "ALICILAR");
    r.account("120.01", "YURT İÇİ");
    r.account("320", "SATICILAR");
    QWidget* window = r.open();
    auto* grid = widget<QTableView>(window, "DBGrid1");
    ASSERT_EQ(shownRowCount(grid), 3);
    // Bold is not given for the missing dot alone: 120 and 320 both lack one, yet only 120 is bold
    // here, and it is the one with a sub-account, 120.01.
    EXPECT_TRUE(grid->model()->data(grid->model()->index(0, 1), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(grid->model()->data(grid->model()->index(2, 1), Qt::FontRole).value<QFont>().bold());
    typeText(widget<QLineEdit>(window, "Edit1"), s("sat"));
    EXPECT_EQ(grid->currentIndex().row(), 2);
    // Typed key by key, "120" finds the main account; the sub-account's indented code needs its blanks.
    typeText(widget<QLineEdit>(window, "Edit2"), s("120.01"));
    EXPECT_EQ(grid->currentIndex().row(), 0);
    // The search left the grid on row 0, so the sub-account is selected by hand before Enter opens
    // its card.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    grid->setFocus();
    pressKey(grid, Qt::Key_Return);
    QWidget* card = r.run.context.forms().latest(QString::fromLatin1(kAccountCardClass));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(widget<QLineEdit>(card, "DBEdit1")->text(), s("YURT İÇİ"));
    // The card shows the plain code, without the blanks of the grid.
    EXPECT_EQ(widget<QLineEdit>(card, "Edit1")->text(), s("120.01"));
    delete card;
    delete window;
}

TEST(ChartView, theGridGoesToASpreadsheetAndTheVoucherListOpensOverTheChart) {
    ChartRun r;
    r.account("120", "ALICILAR");
    r.account("120.01", "YURT İÇİ");
    // ChartRun registers only the chart's own forms, so the voucher list is added for the button
    // to open.
    registerVoucherList(r.run.context.forms());
    QWidget* window = r.open();
    QTemporaryDir folder;
    const QString file = folder.filePath(s("hesap.xlsx"));
    // The name has to be queued before the entry is triggered, because the export asks for it
    // while it runs.
    r.run.fileDialogs.queueSaveName(file);
    QAction* exportEntry = nullptr;
    for (QAction* action : window->actions())
        if (action->text() == s("Excel Aktar"))
            exportEntry = action;
    ASSERT_NE(exportEntry, nullptr);
    exportEntry->trigger();
    const auto sheet = zitra::exporting::testing::readFirstSheet(file);
    ASSERT_TRUE(sheet.cells.contains(s("A1")));
    EXPECT_EQ(sheet.cells[s("A1")].value, s("Hesap Kodu"));
    // Row 1 holds the headings and row 2 account 120, so B3 is the name of 120.01.
    EXPECT_EQ(sheet.cells[s("B3")].value, s("YURT İÇİ"));

    click(widget<QPushButton>(window, "dxButton1"));
    QWidget* list = r.run.context.forms().latest(QString::fromLatin1(kVoucherListClass));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowModality(), Qt::ApplicationModal);
    delete list;
    delete window;
}

}  // namespace

// Each column of the chart as wide as its longest value (the name beside the balance, not a hundred pixels of
// it beside seven hundred of balance), and each row as tall as its letters with their accents, in letters
// larger than usual.
TEST(ChartView, eachColumnHoldsItsLongestValueAndEachRowItsAccentedLetters) {
    // A larger letter than the platform's rows are made for, as a screen set to larger letters gives.
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPointSizeF(16);
    // Set before the window is opened, so that its grid is built and measured with the larger
    // letters. The old font is put back at the end because it applies to the whole application and
    // later tests would inherit it.
    QApplication::setFont(large);
    ChartRun r;
    r.account("600", "YURT İÇİ SATIŞLAR VE ÖZEL ÜRÜN GELİRLERİ ÜÇÜNCÜ DÖNEM");
    r.account("600.01", "ÖĞÜTÜLMÜŞ ÜRÜNLER");
    // The card written above carries no balance, so a long one is put in directly to make the
    // balance column compete with the name for width.
    testDatabase().exec(s("UPDATE hesapplani SET YerelBakiye = 12345678901.23 WHERE HesapKodu = '600'"));
    QWidget* window = r.open();
    ASSERT_NE(window, nullptr);
    auto* grid = widget<QTableView>(window, "DBGrid1");
    // Lets pending layout and resize events run, so the widths measured below are the final ones.
    QApplication::processEvents();
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // The cells that are cut are listed in the failure text, one to a line.
    EXPECT_TRUE(cutCells(grid).isEmpty()) << cutCells(grid).join(u'\n').toStdString();
    // A lower bound taken from the first part of the name of 600, measured in the grid's own font:
    // the column has to be wider than this part alone.
    EXPECT_GT(grid->columnWidth(1),
              grid->fontMetrics().horizontalAdvance(s("YURT İÇİ SATIŞLAR VE ÖZEL ÜRÜN")));
    delete window;
    QApplication::setFont(before);
}
