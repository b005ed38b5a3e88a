/*
 * Checks the stock order evaluation at two levels: the query that sums sales and returns per card,
 * and the report form that lists, exports and designs it. The query tests pass their date range
 * directly, while the form tests take it from a test clock set to 3 December 2026. The form
 * fixture builds on the query fixture, so both work on the same four cards. It also points the
 * program home at a temporary directory, which has to be undone after each test because the
 * environment belongs to the whole process.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "export/tests/xlsx_reader.h"
#include "report_designer/report_designer.h"
#include "report_form/report_form.h"
#include "stock/stock_card_record.h"
#include "stock/stock_order_evaluation.h"
#include "stock_test_support.h"
#include "testing/program_home.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::stock::test {
namespace {

using zitra::testing::click;
using zitra::testing::widget;

// Both ends belong to the range: a sale on either day counts, one on the day before or after does
// not.
const QDate kFrom(2026, 12, 1);
const QDate kTo(2026, 12, 10);

// The numbers differ from column to column, so a value read from the wrong column shows up in the
// checks.
void addCard(const char* code, const char* name, double barcode) {
    zitra::testing::testDatabase().exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, KDV, BARKODU, MEVCUT, SIPARIS, ALISFIYAT, SFIYAT1TEMP, "
        "GRUPKODU) VALUES (?, ?, ?, 'KG', 8, ?, 50, 20, 4.25, 6.5, 3)",
        {company(), code, QString::fromUtf8(name), barcode});
}

// The company is passed as text and can differ from the one under test, which lets a test store
// lines that must be left out.
void addSale(double type, double number, const char* code, double barcode, double quantity, const QDate& date,
             const char* company = zitra::testing::kCompany, const char* tip = "Malzeme") {
    zitra::testing::testDatabase().exec(
        "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, BARKODU, MIKTAR, TIP) "
        "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?)",
        {QString::fromLatin1(company), type, number, date, code, barcode, quantity, tip});
}

// The result points into the given vector, so that vector must outlive it. A missing code marks
// the test as failed but does not stop it; the caller gets an empty row, which is static so that
// the reference stays valid.
const QVariantMap& rowOf(const std::vector<QVariantMap>& rows, const char* code) {
    for (const QVariantMap& row : rows)
        if (text(row, "STOKKODU") == QLatin1String(code))
            return row;
    static const QVariantMap none;
    ADD_FAILURE() << "no row for " << code;
    return none;
}

// The cards are stored out of name order, so a list sorted by name cannot come from the insertion
// order. NAR and AYVA share barcode 0, which makes them the pair that a match on barcode alone
// would mix up.
class StockOrderEvaluationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run = makeContext();
        addCard("ELMA", "ELMA", 8690001);
        addCard("NAR", "NAR", 0);
        addCard("AYVA", "AYVA", 0);
        addCard("LIMON", "LİMON", 8690002);
    }
    std::vector<QVariantMap> evaluate(const PriceListRanges& ranges = {}) {
        return evaluateStockOrders(zitra::testing::testDatabase(), company(), ranges, kFrom, kTo);
    }
    std::unique_ptr<zitra::testing::TestContext> run;
};

// For ELMA the sales are 5 + 2 = 7 and the returns 1.5, so the net is 5.5. The lines that must not
// count have large quantities, from 30 to 90, so that a single one slipping through changes a sum
// plainly. The line coded KAYIP has no card of that code, but its barcode belongs to LIMON and its
// 3 pieces land there.
TEST_F(StockOrderEvaluationTest, salesAndReturnsOfTheRangeGiveTheNetSale) {
    int number = 0;
    const struct {
        double type;
        const char* code;
        double barcode;
        double quantity;
        QDate date;
        const char* company;
        const char* tip;
    } lines[] = {
        {20, "ELMA", 8690001, 5, kFrom, "001", "Malzeme"},  // first day counts
        {100, "ELMA", 8690001, 2, kTo, "001", "Malzeme"},   // retail counts as a sale, last day too
        {21, "ELMA", 8690001, 1.5, QDate(2026, 12, 5), "001", "Malzeme"},  // a return lowers the net sale
        {20, "ELMA", 8690001, 40, kTo.addDays(1), "001", "Malzeme"},       // the day after: not counted
        {20, "ELMA", 8690001, 30, kFrom.addDays(-1), "001", "Malzeme"},
        {20, "ELMA", 8690999, 60, kFrom, "001", "Malzeme"},   // another barcode under the same code
        {225, "ELMA", 8690001, 70, kFrom, "001", "Malzeme"},  // a sales slip is not among the types
        {20, "ELMA", 8690001, 80, kFrom, "002", "Malzeme"},   // another company
        {20, "ELMA", 8690001, 90, kFrom, "001", "Kasa"},      // not a material line
        {20, "KAYIP", 8690002, 3, kFrom, "001", "Malzeme"},   // the barcode decides, not the code
    };
    // Each line gets the next number and so forms a document of its own.
    for (const auto& line : lines)
        addSale(line.type, ++number, line.code, line.barcode, line.quantity, line.date, line.company,
                line.tip);

    const auto rows = evaluate();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(text(rows[0], "STOKKODU"), "AYVA");  // by name
    const QVariantMap& elma = rowOf(rows, "ELMA");
    EXPECT_EQ(num(elma, "SATIS"), 7);
    EXPECT_EQ(num(elma, "IADE"), 1.5);
    EXPECT_EQ(num(elma, "NET"), 5.5);
    EXPECT_EQ(text(elma, "BARKODU"), "8690001");
    EXPECT_EQ(num(elma, "MEVCUT"), 50);
    EXPECT_EQ(num(elma, "SIPARIS"), 20);
    EXPECT_EQ(num(elma, "ALISFIYATI"), 4.25);
    EXPECT_EQ(num(elma, "SATISFIYATI"), 6.5);
    EXPECT_EQ(num(elma, "KDV"), 8);
    EXPECT_EQ(num(rowOf(rows, "LIMON"), "SATIS"), 3);

    // A card with no sale shows empty sales and a net of nothing.
    const QVariantMap& ayva = rowOf(rows, "AYVA");
    // Null and not zero: the form relies on the difference to leave the cell blank.
    EXPECT_TRUE(ayva.value("SATIS").isNull());
    EXPECT_TRUE(ayva.value("IADE").isNull());
    EXPECT_EQ(num(ayva, "NET"), 0);
}

// Barcode 0 identifies no card, so these lines have to be matched by their code. Joined on the
// barcode alone, NAR and AYVA would each show 4 + 9 = 13 sold.
TEST_F(StockOrderEvaluationTest, twoCardsWithoutABarcodeEachShowOnlyTheirOwnSales) {
    addSale(20, 1, "NAR", 0, 4, kFrom);
    addSale(21, 2, "NAR", 0, 1, kFrom);
    addSale(100, 3, "AYVA", 0, 9, kFrom);
    const auto rows = evaluate();
    EXPECT_EQ(num(rowOf(rows, "NAR"), "SATIS"), 4);
    EXPECT_EQ(num(rowOf(rows, "NAR"), "NET"), 3);
    EXPECT_EQ(num(rowOf(rows, "AYVA"), "SATIS"), 9);
    EXPECT_TRUE(rowOf(rows, "AYVA").value("IADE").isNull());
    EXPECT_TRUE(rowOf(rows, "ELMA").value("SATIS").isNull());
    EXPECT_EQ(text(rowOf(rows, "NAR"), "BARKODU"), "0");
}

// With only the lower end given, the range is ignored and AYVA stays in the list although it sorts
// before E. With both ends, AYVA falls below E and NAR above M, which leaves ELMA and LIMON.
TEST_F(StockOrderEvaluationTest, aRangeAppliesOnlyWithBothEnds) {
    PriceListRanges ranges;
    ranges.code = {QStringLiteral("E"), QString()};
    EXPECT_EQ(evaluate(ranges).size(), 4u);
    ranges.code = {QStringLiteral("E"), QStringLiteral("M")};
    const auto rows = evaluate(ranges);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(text(rows[0], "STOKKODU"), "ELMA");
    EXPECT_EQ(text(rows[1], "STOKKODU"), "LIMON");
}

// Gives the path of a template in the source tree. ZITRA_SOURCE_DIR must be set for the run,
// otherwise the path does not lead there and the copy in SetUp fails.
QString delivered(const char* name) {
    return QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath(QStringLiteral("share/WRAPOR/") + name);
}

// Opens the form on top of the four cards, with a private copy of the price list template in a
// temporary program home.
class StockOrderEvaluationFormTest : public StockOrderEvaluationTest {
  protected:
    void SetUp() override {
        StockOrderEvaluationTest::SetUp();
        // The home, the template, the company name and the clock are put in place before the form
        // is opened, because the form starts out with today's date from that clock.
        qputenv("ZITRA_HOME", home.path().toUtf8());
        QDir(home.path()).mkpath("WRAPOR");
        ASSERT_TRUE(QFile::copy(delivered("fiyatlistesi.prt"), home.filePath("WRAPOR/fiyatlistesi.prt")));
        run->context.sirketBilgileri().CompanyName = "Test Narenciye";
        run->clock.setToday(QDate(2026, 12, 3));
        registerStockOrderEvaluation(run->context.forms());
        // The cast gives null if the registry returns another kind of widget, and the assertion
        // below then ends the setup.
        form = qobject_cast<report_form::ReportForm*>(
            run->context.forms().open(QString::fromLatin1(kStockOrderEvaluationClass)));
        ASSERT_TRUE(form);
    }
    void TearDown() override {
        // The guarded pointer is null if the form has already been destroyed, so it is not deleted
        // twice. The form goes before the context, which the base fixture holds until its members
        // are destroyed.
        delete form.data();
        zitra::testing::restoreProgramHome();
    }
    double cell(const char* code, const char* column) { return num(rowOf(form->rows(), code), column); }

    QTemporaryDir home;
    QPointer<report_form::ReportForm> form;
};

// The second pass must replace the first: sums that piled up would show 10 sold instead of 5. The
// net is 5 - 2 = 3, and the 9 pieces of the day before stay out because both date boxes stand on 3
// December.
TEST_F(StockOrderEvaluationFormTest, listingTwiceGivesTheSameSumsForTodayByDefault) {
    EXPECT_EQ(form->windowTitle(), "Stok Sipariş Değerlendirme");
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "fromDate")->date(), QDate(2026, 12, 3));
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "toDate")->date(), QDate(2026, 12, 3));
    addSale(20, 1, "ELMA", 8690001, 5, QDate(2026, 12, 3));
    addSale(21, 2, "ELMA", 8690001, 2, QDate(2026, 12, 3));
    addSale(20, 3, "ELMA", 8690001, 9, QDate(2026, 12, 2));
    for (int i = 0; i < 2; ++i) {
        click(form, "Listele");
        ASSERT_EQ(form->rows().size(), 4u);
        EXPECT_EQ(cell("ELMA", "SATIS"), 5);
        EXPECT_EQ(cell("ELMA", "NET"), 3);
    }
    const int net = 7;  // "Net Satış"
    EXPECT_EQ(form->grid()->model()->headerData(net, Qt::Horizontal).toString(), "Net Satış");
    EXPECT_EQ(form->summary().value("SIRKET").toString(), "Test Narenciye");

    // No card code lies between X and Y. The form must then say so and also drop the rows of the
    // previous listing, so that old figures do not stand beside the new range.
    zitra::testing::replaceText(widget<QLineEdit>(form, "stockFrom"), "X");
    zitra::testing::replaceText(widget<QLineEdit>(form, "stockTo"), "Y");
    click(form, "Listele");
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"İstenilen Kayıtlar Bulunamadı !"});
    EXPECT_TRUE(form->rows().empty());
}

// Follows the null of the query into the grid: a card that sold 5.5 and took nothing back shows an
// empty cell, not 0. The displayed text uses a decimal comma.
TEST_F(StockOrderEvaluationFormTest, aCardWithoutReturnsShowsItsReturnsEmptyNotZero) {
    addSale(20, 1, "ELMA", 8690001, 5.5, QDate(2026, 12, 3));
    click(form, "Listele");
    QAbstractItemModel* grid = form->grid()->model();
    // Positions of the columns in the grid; the header check below catches a shift of the returns
    // column before the cells are compared.
    const int sold = 5, returned = 6, net = 7;
    ASSERT_EQ(grid->headerData(returned, Qt::Horizontal).toString(), QString::fromUtf8("İade"));
    // The row is looked up by its code in the first column, so the test does not depend on the
    // sort order. It stays -1 if the card is missing, and the assertion stops the test before that
    // index is used.
    int elma = -1;
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->index(row, 0).data().toString() == "ELMA")
            elma = row;
    ASSERT_GE(elma, 0);
    EXPECT_EQ(grid->index(elma, sold).data().toString(), "5,5");
    EXPECT_EQ(grid->index(elma, returned).data().toString(), "");
    EXPECT_EQ(grid->index(elma, net).data().toString(), "5,5");
}

// Ten presses lead through the eleven names. Each press goes to the widget that has the focus at
// that moment, so a skipped or swapped field fails at its own step.
TEST_F(StockOrderEvaluationFormTest, enterWalksTheRangesAndEndsOnTheListButton) {
    const QStringList order{"stockFrom",    "stockTo",    "mainGroupFrom",   "mainGroupTo",
                            "subGroupFrom", "subGroupTo", "detailGroupFrom", "detailGroupTo",
                            "accountFrom",  "accountTo",  "Listele"};
    form->activateWindow();
    // Without an active window the application reports no focus widget, so the walk can only start
    // after this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // The window comes up on the first stock code; the dates are not on the Enter path.
    QWidget* current = QApplication::focusWidget();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->objectName(), order[0]);
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(current, Qt::Key_Return);
        current = QApplication::focusWidget();
        ASSERT_TRUE(current);
        EXPECT_EQ(current->objectName(), order[i]);
    }
}

// Printing is expected to act like the export here: it writes a spreadsheet and opens no preview.
// The list is filled first, since the files are checked for the ELMA row as well as for a column
// title.
TEST_F(StockOrderEvaluationFormTest, printAndBothExportCommandsWriteTheSpreadsheet) {
    addSale(20, 1, "ELMA", 8690001, 5, QDate(2026, 12, 3));
    click(form, "Listele");
    const struct {
        const char* name;
        std::function<void()> command;
    } commands[] = {
        {"yazdir", [this] { click(form, "Yazdir"); }},
        {"excel", [this] { click(form, "Excel"); }},
        {"f4", [this] { zitra::testing::pressKey(form, Qt::Key_F4); }},
        {"f5", [this] { zitra::testing::pressKey(form, Qt::Key_F5); }},
    };
    // Each command gets a file name of its own, so an existing file proves that this command wrote
    // it and not an earlier one. The name is queued before the command runs, because the save
    // dialog asks for it during the command.
    for (const auto& c : commands) {
        const QString file = home.filePath(QString::fromLatin1(c.name) + ".xlsx");
        run->fileDialogs.queueSaveName(file);
        c.command();
        ASSERT_TRUE(QFile::exists(file)) << c.name;
        const auto sheet = zitra::exporting::testing::readFirstSheet(file);
        EXPECT_TRUE(sheet.sharedStrings.contains("Net Satış")) << c.name;
        EXPECT_TRUE(sheet.sharedStrings.contains("ELMA")) << c.name;
        EXPECT_EQ(run->fileDialogs.requests().last().suggested, "STOK SİPARİŞ DEĞERLENDİRME.xlsx") << c.name;
    }
    EXPECT_FALSE(form->preview());
    EXPECT_TRUE(run->prompter.messageTexts().isEmpty());
}

// The button and the action carry different wordings, so giving both one shared text would fail
// here.
TEST_F(StockOrderEvaluationFormTest, theExportIsWordedAsTheWindowShowsIt) {
    EXPECT_EQ(widget<QPushButton>(form, "Excel")->text(), QStringLiteral("Excel'e Aktar"));
    EXPECT_EQ(widget<QAction>(form, "exportAction")->text(), QStringLiteral("Exele Aktar"));
}

// The designer names the template by its path relative to the program home, written with a
// backslash. The test closes the designer itself, before TearDown deletes the form it was opened
// from.
TEST_F(StockOrderEvaluationFormTest, formDesignOpensThePriceListTemplate) {
    click(form, "Listele");
    form->design();
    auto* designer = qobject_cast<report_designer::ReportDesigner*>(form->designer());
    ASSERT_TRUE(designer);
    EXPECT_EQ(designer->fileName(), "WRAPOR\\fiyatlistesi.prt");
    designer->close();
}

}  // namespace
}  // namespace zitra::stock::test
