/*
 * Drives real ReportForm windows through their widgets and checks what a ReportDeclaration makes
 * of them: filters, listing, grid, printing, export and designer. FruitReport stands behind most
 * tests; its list function hands back the rows a test has set and records the filters and the
 * number of listings, so a test can compare the screen with what was asked for. The fixture
 * supplies a temporary program home, the test database and a context that records messages.
 * Answers for pick lists and file dialogs are queued before the key or click that asks for them.
 */
#include "report_form/report_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "db/database.h"
#include "db/db_error.h"
#include "export/tests/xlsx_reader.h"
#include "report/preview_window.h"
#include "report/template_xml.h"
#include "report_designer/report_designer.h"
#include "report_form/filter_panel.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

using namespace zitra::report_form;
using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::typeText;
using zitra::testing::widget;

namespace {

// A small report of fruit: it lists what it is given, and remembers the filters it was run with.
struct FruitReport {
    // Read at listing time through the captured pointer, so a test may change the rows while its
    // window is open.
    std::vector<QVariantMap> rows;
    FilterValues seen;
    // Counts over all windows opened on this report; a test that loops over several windows sets
    // it back to 0 itself.
    int listings = 0;
    bool kindLists = false;             // whether choosing another "Tür" lists again
    std::optional<QVariantMap> footer;  // figures the listing hands the footer itself

    // The list function captures this, so the FruitReport has to outlive any listing by a window
    // built from the declaration. kindLists is copied in when this runs, whereas rows and footer
    // are read at each listing.
    ReportDeclaration declaration() {
        ReportDeclaration d;
        d.className = "Tmeyve";
        d.caption = "Meyve Raporu";
        // Several tests reach into this list by place: index 2 is the account range, index 4 the
        // option group, and two pop_back calls take away the options and then the warehouse. A
        // change of order has to be carried into those tests.
        d.filters = {
            DateRangeFilter{"Tarih  Aralığı", [](const QDate& t) { return QDate(t.year(), t.month(), 1); }},
            CodeRangeFilter{"stock", "Stok Kod Aralığı", false, 20, "Tstoklist", "KODU"},
            CodeRangeFilter{"account", "Cari Kod Aralığı", true, 12, "Tfirmag", "FIRKOD", "0", "999"},
            ChoiceFilter{"warehouse", "Depo Adı",
                         [](zitra::session::FormContext&) {
                             return std::vector<Choice>{{"TÜM DEPOLAR", -1}, {"MERKEZ", 1}};
                         }},
            OptionFilter{"kind", "Tür", {"Giriş", "Çıkış"}, 1, kindLists}};
        d.fields = {"KODU", "ADI", "MIKTAR", "TUTAR"};
        // The trailing true hides TUTAR. Its values still reach the footer sum and the templates,
        // but neither the visible grid nor the export.
        d.columns = {{"KODU", "Kodu"},
                     {"ADI", "Adı"},
                     {"MIKTAR", "Miktar", "###,##0.##"},
                     {"TUTAR", "Tutar", "###,##0.#0", true}};
        d.footer = {{"TUTAR", FooterCell::Kind::Sum, "###,##0.#0"}, {"KODU", FooterCell::Kind::Count}};
        d.summaryFields = {"SIRKET"};
        d.templateFile = "WRAPOR\\meyve.prt";
        d.list = [this](const ListRequest& request) {
            seen = request.filters;
            // Counted before the result is built, so a wrapper that throws before calling this
            // function leaves the count unchanged.
            ++listings;
            ListResult result{rows, {{"SIRKET", "Test Narenciye"}}};
            result.footer = footer;
            return result;
        };
        return d;
    }
};

// One line per row of DATA holding `content`.
zitra::report::ReportTemplate fruitLayout(const QString& content) {
    zitra::report::ReportTemplate layout;
    zitra::report::Band data;
    data.type = zitra::report::BandType::MasterData;
    data.name = "Veri";
    // Binding the band to DATA is what repeats it for each listed row. A later test points the
    // same band at another dataset through bands.front().
    data.dataset = "DATA";
    data.height = 5;
    zitra::report::ReportObject text;
    text.width = 80;
    text.height = 5;
    text.content = content;
    data.objects.push_back(text);
    layout.bands.push_back(data);
    return layout;
}

// Gives each test its own home folder, context and fruit report. Members are destroyed in reverse
// order, so the form, declared last, would go before everything it refers to; TearDown lets go of
// it earlier still, before the program home is put back.
class ReportFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before any window is built, so that layout files such as Tmeyve.INI land in the
        // temporary folder and not in a real program home.
        qputenv("ZITRA_HOME", home.path().toUtf8());
        run.context.setDatabase(&zitra::testing::testDatabase());
        // Many expectations rest on these figures: TUTAR adds up to 2.100,25, and MIKTAR shows its
        // mask once with a decimal (1.250,5) and once without (10).
        fruit.rows = {{{"KODU", "ELMA"}, {"ADI", "Elma"}, {"MIKTAR", 1250.5}, {"TUTAR", 100.25}},
                      {{"KODU", "LIMON"}, {"ADI", "Limon"}, {"MIKTAR", 10}, {"TUTAR", 2000}}};
    }
    void TearDown() override {
        // Clears the modified mark of any designer still open, so no unsaved edit is left for it
        // to act on while the windows are being torn down.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* designer = qobject_cast<zitra::report_designer::ReportDesigner*>(w))
                designer->document().setModified(false);
        form.reset();
        zitra::testing::restoreProgramHome();
    }
    ReportForm& open() {
        // The new window is built before the old one is destroyed by the assignment. The
        // declaration is made afresh from fruit, so a changed kindLists takes effect only through
        // another open().
        form = std::make_unique<ReportForm>(run.context, fruit.declaration());
        form->show();
        form->activateWindow();
        // Focus and key tests need an active window. This is EXPECT because the ASSERT macros
        // return without a value, which a function returning a reference cannot do.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    void writeTemplate() {
        // Saves to the path the declaration names, written here with a forward slash. Each row
        // prints as the company, the code and the masked quantity, for example "Test Narenciye
        // ELMA 1.250,5". A failing ASSERT here leaves only this helper, not the test that called
        // it.
        ASSERT_TRUE(zitra::report::saveTemplateFile(
            "WRAPOR/meyve.prt", fruitLayout("[raporozeti.SIRKET] [DATA.KODU] [:<###,##0.##>DATA.MIKTAR]")));
    }

    QTemporaryDir home;
    zitra::testing::TestContext run;
    FruitReport fruit;
    std::unique_ptr<ReportForm> form;
};

TEST_F(ReportFormTest, enterWalksTheFiltersInOrderAndEndsOnTheListButton) {
    open();
    // kind1 stands for its whole group because it is the option chosen at opening; kind0 is not a
    // stop of its own.
    const QStringList order{"fromDate",  "toDate",    "stockFrom", "stockTo", "accountFrom",
                            "accountTo", "warehouse", "kind1",     "Listele"};
    // The walk hands back the widget it ended on, here the list button, or null if the order was
    // not met. Enter on that button must then list the two rows.
    QWidget* current = zitra::testing::walkEnterOrder(form.get(), order);
    ASSERT_TRUE(current);
    pressKey(current, Qt::Key_Return);
    EXPECT_EQ(form->rows().size(), 2u);
}

TEST_F(ReportFormTest, filterBoxesKeepTheirNaturalSizeInASmallWindow) {
    open();
    for (const QSize size : {QSize(1000, 700), QSize(640, 480)}) {
        form->resize(size);
        QApplication::processEvents();
        for (const char* name : {"fromDate", "toDate", "stockFrom", "stockTo", "accountFrom", "accountTo",
                                 "warehouse", "kind0"}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(size.width()));
            auto* box = widget<QWidget>(form.get(), name);
            // The size hint is the natural size, so a layout squeezed by the small window would
            // fall below it. The third check catches a box that kept its size but runs out of its
            // parent.
            EXPECT_GE(box->width(), box->sizeHint().width());
            EXPECT_GE(box->height(), box->sizeHint().height());
            EXPECT_TRUE(box->parentWidget()->rect().contains(box->geometry()));
        }
    }
    // Caption and boxes of a filter stay on one line.
    auto* caption = form->findChild<QLabel*>();
    ASSERT_TRUE(caption);
    // The caption is as high as the row that holds the date boxes, which would not be so if the
    // boxes had wrapped onto a second line.
    EXPECT_EQ(caption->height(), widget<QWidget>(form.get(), "fromDate")->parentWidget()->height());
}

TEST_F(ReportFormTest, defaultsComeFromTheClockAndTheDeclarations) {
    // The clock is set before the window is built, because the default dates are worked out from
    // it then.
    run.clock.setToday(QDate(2024, 3, 17));
    open();
    const FilterValues values = form->filters()->values();
    // The declaration's own function turns 17 March into the first of the month; the upper date is
    // today itself.
    EXPECT_EQ(values.from, QDate(2024, 3, 1));
    EXPECT_EQ(values.to, QDate(2024, 3, 17));
    EXPECT_EQ(values.choice("warehouse").text, "TÜM DEPOLAR");
    EXPECT_EQ(values.option("kind"), 1);
    // A range with both boxes empty sets no condition, which applies() reports.
    EXPECT_FALSE(values.range("stock").applies());
}

// The filter's dates take the digits typed after a click on the day, and their calendars read Turkish.
TEST_F(ReportFormTest, aDateBoxTakesTheDigitsTypedAfterAClickAndItsCalendarReadsTurkish) {
    run.clock.setToday(QDate(2024, 3, 17));
    open();
    auto* from = widget<zitra::ui::DateBox>(form.get(), "fromDate");
    // The 0 picks the first section of the date, the day, so only 1 becomes 15 while month and
    // year stay. The filter values are read as well, to show that the typed date reaches a
    // listing.
    zitra::testing::clickIntoDateAndType(from, 0, "15");
    EXPECT_EQ(from->date(), QDate(2024, 3, 15));
    EXPECT_EQ(form->filters()->values().from, QDate(2024, 3, 15));
    EXPECT_EQ(zitra::testing::calendarMonthCaption(from), "Mart");
}

TEST_F(ReportFormTest, emptyBoundsTakeTheirDeclaredDefaultsAtListing) {
    open();
    typeText(widget<QLineEdit>(form.get(), "stockFrom"), "A");
    click(form.get(), "Listele");
    // A lower bound alone is passed on as typed, but the range does not apply without an upper
    // one.
    EXPECT_EQ(fruit.seen.range("stock").from, "A");
    EXPECT_FALSE(fruit.seen.range("stock").applies());
    // The account range declares "0" and "999" for empty boxes. They are put in when the listing
    // starts, reach the request and are written back into the boxes.
    EXPECT_EQ(fruit.seen.range("account").from, "0");
    EXPECT_EQ(widget<QLineEdit>(form.get(), "accountTo")->text(), "999");
}

TEST_F(ReportFormTest, anOptionDeclaredToListDoesSoWhenChosenAndOthersWaitForListele) {
    for (const bool lists : {false, true}) {
        // The flag has to be set before open(), which copies it into the declaration. The count is
        // reset because the fruit report outlives each window of the loop.
        fruit.kindLists = lists;
        fruit.listings = 0;
        open();
        auto* grid = widget<QTableView>(form.get(), "resultGrid");
        widget<QRadioButton>(form.get(), "kind0")->click();
        EXPECT_EQ(fruit.listings, lists ? 1 : 0) << lists;
        EXPECT_EQ(shownRowCount(grid), lists ? 2 : 0) << lists;
        if (lists) {
            EXPECT_EQ(fruit.seen.option("kind"), 0);
        }
        // Every click on the group lists, the option already chosen included; a plain option still waits.
        widget<QRadioButton>(form.get(), "kind0")->click();
        EXPECT_EQ(fruit.listings, lists ? 2 : 0) << lists;
    }
}

TEST_F(ReportFormTest, f11AndDoubleClickFillACodeFromItsPickList) {
    open();
    auto* account = widget<QLineEdit>(form.get(), "accountFrom");
    // The picked row carries its code as a floating-point number; the box must show 120 with no
    // decimals.
    run.pickers.expectPick("Tfirmag", QVariantMap{{"FIRKOD", 120.0}, {"FIRMAADI", "ALFA"}});
    account->setFocus();
    pressKey(account, Qt::Key_F11);
    EXPECT_EQ(account->text(), "120");
    EXPECT_TRUE(account->hasFocus());

    auto* stock = widget<QLineEdit>(form.get(), "stockTo");
    run.pickers.expectPick("Tstoklist", QVariantMap{{"KODU", "LİMON-1"}});
    QTest::mouseDClick(stock, Qt::LeftButton);
    EXPECT_EQ(stock->text(), "LİMON-1");

    // An empty answer stands for a pick list closed without a choice, and the code already in the
    // box must survive it.
    run.pickers.expectPick("Tstoklist", std::nullopt);
    pressKey(stock, Qt::Key_F11);
    EXPECT_EQ(stock->text(), "LİMON-1");

    // The account box takes numbers only: the x is dropped and the 7 goes after the 120 already
    // there, giving 1207.
    typeText(account, "x7");
    EXPECT_EQ(account->text(), "1207");
}

TEST_F(ReportFormTest, theGridShowsTheRowsThroughTheirMasksAndTheFooterTheirSums) {
    open();
    pressKey(form.get(), Qt::Key_F3);
    ASSERT_EQ(shownRowCount(form->grid()), 2);
    // The mask is written with English separators but shown the Turkish way: 1250.5 under
    // "###,##0.##" becomes 1.250,5.
    EXPECT_EQ(shownText(form->grid(), 0, 2), "1.250,5");
    EXPECT_TRUE(form->grid()->isColumnHidden(3));
    // 100.25 and 2000 are summed although their column is hidden. The footer under KODU counts the
    // rows instead of adding them.
    EXPECT_EQ(widget<QLabel>(form.get(), "footer_TUTAR")->text(), "2.100,25");
    EXPECT_EQ(widget<QLabel>(form.get(), "footer_KODU")->text(), "2");
}

TEST_F(ReportFormTest, printingNothingSaysSoAndPuttingTheFocusOnTheFromDate) {
    fruit.rows.clear();
    open();
    // This declaration sets no message for an empty listing, so the single message expected below
    // can only come from the print button.
    click(form.get(), "Listele");
    // The focus is moved elsewhere first, so that finding it on the start date shows that the
    // refused print put it there.
    widget<QLineEdit>(form.get(), "stockFrom")->setFocus();
    click(form.get(), "Yazdir");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Yazdırılacak Bilgi Yok"});
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "fromDate");
    EXPECT_FALSE(form->preview());
}

TEST_F(ReportFormTest, anEmptyListingShowsTheMessageItsReportDeclares) {
    fruit.rows.clear();
    ReportDeclaration declaration = fruit.declaration();
    declaration.emptyListMessage = "İstenilen Kriterlere Uygun Bilgi Bulunamadı";
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    click(form.get(), "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İstenilen Kriterlere Uygun Bilgi Bulunamadı"});
}

// A report's statements may take the server longer than a window's lookup may wait: the listing is not cut
// at the connection's wait (here a second, where the programs wait 30), and the window's statements wait no
// longer than that again once it is done.
TEST_F(ReportFormTest, aListingTheServerTakesLongerOverThanTheWindowsWaitIsListedWhole) {
    auto settings = zitra::testing::privateServer();
    settings.database = zitra::testing::testDatabaseName();
    // One second of waiting against a statement that sleeps for two: the listing can finish only
    // if the wait is lengthened while it runs.
    settings.readTimeoutSeconds = 1;
    zitra::db::Database waiting(settings, QStringLiteral("report-wait"));
    waiting.setReconnectPolicy({1, 0});
    run.context.setDatabase(&waiting);
    const QString slow = QStringLiteral("SELECT SLEEP(2)");
    ReportDeclaration declaration = fruit.declaration();
    // The original function is copied out before it is replaced; a wrapper that called
    // declaration.list would call itself. Other tests wrap the listing in the same way.
    const auto listRows = declaration.list;
    declaration.list = [&](const ListRequest& request) {
        request.db.scalar(slow);
        return listRows(request);
    };
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    click(form.get(), "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
        << run.prompter.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(shownRowCount(widget<QTableView>(form.get(), "resultGrid")), 2);
    // A dropped and renewed connection might hide a cut listing, so the count of reconnections has
    // to stay at zero.
    EXPECT_EQ(waiting.reconnections(), 0);
    // The same statement fails again after the listing, which shows that the longer wait was taken
    // back and not left on the connection.
    EXPECT_THROW(waiting.scalar(slow), zitra::db::DbError);
    // The window is destroyed here because it works with the local database object, which goes
    // away at the end of this test.
    form.reset();
}

TEST_F(ReportFormTest, printPreviewsTheTemplateOverTheListedRows) {
    writeTemplate();
    open();
    click(form.get(), "Listele");
    pressKey(form.get(), Qt::Key_F4);
    ASSERT_TRUE(form->preview());
    // The preview must not be modal, so the report window stays usable beside it.
    EXPECT_FALSE(form->preview()->isModal());
    // The name is queued first because the PDF button asks for it within the click.
    run.fileDialogs.queueSaveName(home.filePath("meyve.pdf"));
    click(form->preview(), "pdfButton");
    form->preview()->close();

    QProcess text;
    // The PDF is read back with pdftotext, so the text is checked as it was written to the file
    // and not as the preview holds it.
    text.start("pdftotext", {"-layout", home.filePath("meyve.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished());
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("Test Narenciye ELMA 1.250,5")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Test Narenciye LIMON 10")) << printed.toStdString();
}

TEST_F(ReportFormTest, aMissingTemplateIsReportedAndNeitherPreviewNorDesignerOpens) {
    open();
    click(form.get(), "Listele");
    click(form.get(), "Yazdir");
    form->design();
    // No template was written, so printing and designing each give one message, and both must name
    // the missing file.
    ASSERT_EQ(run.prompter.messages().size(), 2);
    for (const auto& message : run.prompter.messages()) EXPECT_TRUE(message.text.contains("meyve.prt"));
    EXPECT_FALSE(form->preview());
    EXPECT_FALSE(form->designer());
}

TEST_F(ReportFormTest, theDesignerOpensOnTheTemplateWithTheListedData) {
    writeTemplate();
    open();
    click(form.get(), "Listele");
    form->design();
    // designer() hands out a more general type, so the cast also checks that the window really is
    // a ReportDesigner.
    auto* designer = qobject_cast<zitra::report_designer::ReportDesigner*>(form->designer());
    ASSERT_TRUE(designer);
    // Every name in the saved template is covered by the summary and the listed rows, so nothing
    // may be reported as missing.
    EXPECT_TRUE(designer->missingNames().isEmpty());
    // The designer keeps the path as the declaration writes it, with a backslash, although the
    // file was saved through a forward slash.
    EXPECT_EQ(designer->fileName(), "WRAPOR\\meyve.prt");
    designer->close();
}

TEST_F(ReportFormTest, theGridLayoutIsKeptInTheFormsIniFile) {
    open();
    form->grid()->horizontalHeader()->resizeSection(1, 321);
    // Closing writes the column widths to a file named after the class name, and the next window
    // of the same class reads them when it opens.
    form->close();
    EXPECT_TRUE(QFile::exists(home.filePath("Tmeyve.INI")));
    open();
    EXPECT_EQ(form->grid()->horizontalHeader()->sectionSize(1), 321);

    // A window that keeps no layout neither writes nor reads the file.
    ReportDeclaration declaration = fruit.declaration();
    declaration.keepsGridLayout = false;
    declaration.className = "Tarmut";
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    form->grid()->horizontalHeader()->resizeSection(1, 321);
    form->close();
    EXPECT_FALSE(QFile::exists(home.filePath("Tarmut.INI")));
    // Points the window at the file that already holds 321 for this column. A width other than 321
    // shows that the file is there but was not read.
    declaration.iniName = "Tmeyve.INI";
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    EXPECT_NE(form->grid()->horizontalHeader()->sectionSize(1), 321);
}

TEST_F(ReportFormTest, exportWritesTheGridToTheChosenFile) {
    open();
    click(form.get(), "Listele");
    // The chosen name has no extension; the export adds .xlsx, which is the file opened below.
    run.fileDialogs.queueSaveName(home.filePath("meyve"));
    click(form.get(), "Excel");
    QFile file(home.filePath("meyve.xlsx"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An xlsx file is a ZIP archive, and those begin with the letters PK.
    EXPECT_TRUE(file.read(2) == "PK");
}

TEST_F(ReportFormTest, exportedQuantitiesAreNumbersAsTheGridShowsThem) {
    // The quantities cover a figure with a thousands separator, one below a thousand, a negative
    // one, and one that arrives as text.
    fruit.rows = {{{"KODU", "ELMA"}, {"ADI", "Elma"}, {"MIKTAR", 1000}, {"TUTAR", 1}},
                  {{"KODU", "LIMON"}, {"ADI", "Limon"}, {"MIKTAR", 980}, {"TUTAR", 2}},
                  {{"KODU", "AYVA"}, {"ADI", "Ayva"}, {"MIKTAR", -20}, {"TUTAR", 3}},
                  {{"KODU", "NAR"}, {"ADI", "Nar"}, {"MIKTAR", QString("12.50")}, {"TUTAR", 4}}};
    open();
    click(form.get(), "Listele");
    ASSERT_EQ(shownText(form->grid(), 0, 2), "1.000");
    run.fileDialogs.queueSaveName(home.filePath("fark.xlsx"));
    click(form.get(), "Excel");

    const auto sheet = zitra::exporting::testing::readFirstSheet(home.filePath("fark.xlsx"));
    const struct {
        const char* ref;
        const char* value;
        const char* format;
    } quantities[] = {
        {"C2", "1000", "#,##0"},
        {"C3", "980", "#,##0"},
        {"C4", "-20", "#,##0;-#,##0"},
        {"C5", "12.5", "#,##0.0"},  // decimals the statement handed over as text
    };
    // Row 1 of the sheet holds the captions, so C2 is the first quantity. The number format
    // follows the value: whole figures get no decimals, -20 gets a negative part of its own, and
    // the text "12.50" becomes the number 12.5 with one decimal.
    for (const auto& q : quantities) {
        SCOPED_TRACE(q.ref);
        const auto cell = sheet.cells.value(QString::fromLatin1(q.ref));
        EXPECT_FALSE(cell.isText);
        EXPECT_EQ(cell.value, QString::fromLatin1(q.value));
        EXPECT_EQ(cell.numberFormat, QString::fromLatin1(q.format));
    }
    EXPECT_TRUE(sheet.cells.value("A2").isText);
    EXPECT_EQ(sheet.cells.value("A2").value, "ELMA");
    // TUTAR would be column D, so not even a caption may stand there.
    EXPECT_FALSE(sheet.cells.contains("D1")) << "the hidden column stays out";
}

}  // namespace

TEST_F(ReportFormTest, footerFiguresTheListingHandsOverStandInForTheSumsOfTheRows) {
    // 5000.5 is deliberately not the sum of the rows, so the label shows which source was used.
    fruit.footer = QVariantMap{{"TUTAR", 5000.5}};
    open();
    click(form.get(), "Listele");
    EXPECT_EQ(widget<QLabel>(form.get(), "footer_TUTAR")->text(), "5.000,50");
    // The list function copies fruit.footer at each call, so the next listing hands over no
    // figures and the footer goes back to adding up the rows: 100.25 and 2000 make 2.100,25.
    fruit.footer.reset();
    click(form.get(), "Listele");
    EXPECT_EQ(widget<QLabel>(form.get(), "footer_TUTAR")->text(), "2.100,25");
}

// Takes the place of the program's document opener: it notes the path and reports success, so an
// export that opens its file can be checked without starting another program. The context holds
// only a pointer to it, so the test sets that pointer back to null before the opener goes out of
// scope.
class RecordingOpener : public zitra::session::DocumentOpener {
  public:
    bool open(const QString& path) override {
        opened << path;
        return true;
    }
    QStringList opened;
};

TEST_F(ReportFormTest, aReportPrintedDirectlyReachesThePrinterWithoutAPreviewAndAFailureIsShown) {
    writeTemplate();
    ReportDeclaration declaration = fruit.declaration();
    // With the printer as target, the print button and F4 hand the prepared report to the function
    // given to setPrinter, and no preview is built.
    declaration.printing.to = Printing::To::Printer;
    declaration.offersDesign = false;
    declaration.spreadsheetExport = SpreadsheetExport::ShownColumnsOpened;
    RecordingOpener opener;
    run.context.setDocumentOpener(&opener);
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    QStringList printed;
    // Captured by reference below, so changing it later decides how the second print ends.
    zitra::report::Outcome answer = zitra::report::Outcome::success();
    form->setPrinter([&](zitra::report::Report& report) {
        printed << report.prepared().texts(0).join('|');
        return answer;
    });
    click(form.get(), "Listele");
    click(form.get(), "Yazdir");
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains("Test Narenciye ELMA 1.250,5")) << printed[0].toStdString();
    EXPECT_FALSE(form->preview());
    EXPECT_TRUE(run.prompter.messages().isEmpty());
    // The outcome's own text has to reach the user unchanged, and as the only message.
    answer = zitra::report::Outcome::failure("Varsayılan yazıcı bulunamadı.");
    pressKey(form.get(), Qt::Key_F4);
    EXPECT_EQ(printed.size(), 2);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Varsayılan yazıcı bulunamadı."});
    EXPECT_FALSE(form->findChild<QAction*>("designAction"));

    run.fileDialogs.queueSaveName(home.filePath("meyve"));
    click(form.get(), "Excel");
    // ShownColumnsOpened passes the written file to the opener, with the extension already added
    // to the chosen name.
    EXPECT_EQ(opener.opened, QStringList{home.filePath("meyve.xlsx")});
    // The opener is a local object, so the context must not keep pointing to it after the test.
    run.context.setDocumentOpener(nullptr);
}

TEST_F(ReportFormTest, optionsOutOfTheEnterOrderAreSkippedAndAPickedUpperCodeMovesOn) {
    ReportDeclaration declaration = fruit.declaration();
    // std::get throws if the filter at that place is of another kind, so a reordered declaration
    // fails here and does not change the wrong filter.
    std::get<OptionFilter>(declaration.filters[4]).inEnterOrder = false;
    std::get<CodeRangeFilter>(declaration.filters[2]).pickMovesOn = true;
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* warehouse = widget<QComboBox>(form.get(), "warehouse");
    warehouse->setFocus();
    QTest::keyClick(warehouse, Qt::Key_Return);
    // The option group normally follows the warehouse. Taken out of the Enter order, it is passed
    // over and the list button comes next.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Listele");

    run.pickers.expectPick("Tfirmag", QVariantMap{{"FIRKOD", 12.0}});
    pressKey(widget<QLineEdit>(form.get(), "accountFrom"), Qt::Key_F11);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "accountFrom");  // only the upper box moves on
    run.pickers.expectPick("Tfirmag", QVariantMap{{"FIRKOD", 14.0}});
    pressKey(widget<QLineEdit>(form.get(), "accountTo"), Qt::Key_F11);
    EXPECT_EQ(widget<QLineEdit>(form.get(), "accountTo")->text(), "14");
    // A pick in the upper box moves on to the next filter, the warehouse, where one in the lower
    // box stayed put.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "warehouse");
}

// A statement-like report: one code box with its name box, then the dates; it lists nothing by itself.
ReportDeclaration itemStatement(int& listings) {
    ReportDeclaration d;
    d.className = "Tkalem";
    d.caption = "Kalem Ekstresi";
    CodeRangeFilter code{"code", "Stok Kodu", false, 20, "Tstoklist", "KODU"};
    // A single range has one code box under the key itself, "code", and with pickNameField a name
    // box beside it called "codeName".
    code.single = true;
    code.pickNameField = "ADI";
    // In the answer the text is the name and the value is the code: "elma" in any case gives the
    // code ELMA and the name ELMA STARKİNG, and anything else counts as unknown.
    code.lookUp = [](zitra::session::FormContext&, const QString& typed) -> std::optional<Choice> {
        if (typed.compare("elma", Qt::CaseInsensitive) == 0)
            return Choice{"ELMA STARKİNG", "ELMA"};
        return std::nullopt;
    };
    d.filters = {code, DateRangeFilter{"Tarih  Aralığı"}};
    d.fields = {"KODU"};
    d.columns = {{"KODU", "Kodu"}};
    d.list = [&listings](const ListRequest& request) {
        ++listings;
        ListResult result;
        // Code and name are joined in one cell, so the grid shows what the filter handed to the
        // listing.
        result.rows = {
            {{"KODU", request.filters.range("code").from + "/" + request.filters.range("code").name}}};
        return result;
    };
    return d;
}

TEST_F(ReportFormTest, aSingleCodeBoxLooksItsNameUpOnEnterAndTakesAPickOrAnOpenersRow) {
    int listings = 0;
    form = std::make_unique<ReportForm>(run.context, itemStatement(listings));
    const QVariantMap opener{{"KODU", "LİMON"}, {"ADI", "LİMON MAYER"}};
    // The opener's row is handed over before the window is shown. It fills the two boxes from its
    // fields KODU and ADI and does not start a listing.
    form->takeRequest(&opener);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* code = widget<QLineEdit>(form.get(), "code");
    auto* name = widget<QLineEdit>(form.get(), "codeName");
    EXPECT_EQ(code->text(), "LİMON");
    EXPECT_EQ(name->text(), "LİMON MAYER");
    EXPECT_EQ(listings, 0);
    EXPECT_TRUE(form->rows().empty());

    // An unknown code changes nothing, but Enter still moves on to the start date.
    code->setFocus();
    code->setText("ARMUT");
    pressKey(code, Qt::Key_Return);
    EXPECT_EQ(name->text(), "LİMON MAYER");
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "fromDate");

    code->setText("elma");
    // Enter in the name box looks up the code as well, and puts it back in the spelling the
    // look-up returned.
    name->setFocus();
    pressKey(name, Qt::Key_Return);
    EXPECT_EQ(code->text(), "ELMA");
    EXPECT_EQ(name->text(), "ELMA STARKİNG");
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "fromDate");

    run.pickers.expectPick("Tstoklist", QVariantMap{{"KODU", "P-1"}, {"ADI", "PORTAKAL"}});
    // The pick list can also be opened from the name box; code and name are both filled and the
    // focus lands on the code box.
    pressKey(name, Qt::Key_F11);
    EXPECT_EQ(code->text(), "P-1");
    EXPECT_EQ(name->text(), "PORTAKAL");
    EXPECT_TRUE(code->hasFocus());
    click(form.get(), "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(shownText(form->grid(), 0, 0), "P-1/PORTAKAL");
}

TEST_F(ReportFormTest, aBoundThatIsNoWholeNumberIsRefusedAndTheListingBeforeStays) {
    ReportDeclaration declaration = fruit.declaration();
    // Under this rule only equal bounds are checked, which is why both boxes are given the same
    // text below.
    std::get<CodeRangeFilter>(declaration.filters[2]).wholeNumbers = WholeNumbers::WhenSingle;
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    click(form.get(), "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 2);
    widget<QLineEdit>(form.get(), "accountFrom")->setText("1,5");
    widget<QLineEdit>(form.get(), "accountTo")->setText("1,5");
    click(form.get(), "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"'1,5' geçerli bir tam sayı değil"});
    // The refusal comes before the report's own list function is called, so only the first listing
    // is counted and its two rows stay in the grid.
    EXPECT_EQ(fruit.listings, 1);
    EXPECT_EQ(shownRowCount(form->grid()), 2);
}

TEST_F(ReportFormTest, aRefusedCodeTakesTheNameBesideItAway) {
    ReportDeclaration declaration = fruit.declaration();
    CodeRangeFilter warehouse{"depot", "Depo Kodu / Adı", true, 12, "Tdepolist", "KODU"};
    warehouse.single = true;
    warehouse.pickNameField = "ADI";
    warehouse.wholeNumbers = WholeNumbers::Always;
    // The look-up knows no code, so the name in the box can only have come from the pick list.
    warehouse.lookUp = [](zitra::session::FormContext&, const QString&) { return std::optional<Choice>{}; };
    declaration.filters = {warehouse};
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    auto* code = widget<QLineEdit>(form.get(), "depot");
    auto* name = widget<QLineEdit>(form.get(), "depotName");
    run.pickers.expectPick("Tdepolist", QVariantMap{{"KODU", 21}, {"ADI", "SOĞUK HAVA"}});
    code->setFocus();
    pressKey(code, Qt::Key_F11);
    // Makes sure a name is there to be removed; otherwise the empty name expected later would
    // prove nothing.
    ASSERT_EQ(name->text(), "SOĞUK HAVA");
    code->clear();
    typeText(code, "21,5");
    click(form.get(), "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"'21,5' geçerli bir tam sayı değil"});
    // The refused text is left for the user to correct, while the name goes because it belonged to
    // code 21.
    EXPECT_EQ(code->text(), "21,5");
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(fruit.listings, 0);
}

// What a listing throws, as the money sums throw on a stored amount they cannot hold, and what is shown.
TEST_F(ReportFormTest, aListingThatCannotAddUpItsFiguresSaysSoAndKeepsWhatItShowed) {
    struct Case {
        const char* name;
        std::function<void()> fault;
        QString message;
    };
    const QString unsummable =
        "Listelenecek kayıtlarda toplanamayacak büyüklükte bir tutar var. Liste oluşturulmadı.";
    // Any standard exception from the listing gives the message about amounts that cannot be added
    // up, and so do the two server errors, 2032 and 1690. Another database error is shown with its
    // own text.
    const std::vector<Case> cases{
        {"overflow", [] { throw std::overflow_error("amount outside the range"); }, unsummable},
        {"not a number", [] { throw std::invalid_argument("amount is not a number"); }, unsummable},
        {"any other", [] { throw std::runtime_error("something else"); }, unsummable},
        {"a row too large to read", [] { throw zitra::db::DbError::fromServer("Data truncated", "2032"); },
         unsummable},
        {"a server sum out of range",
         [] { throw zitra::db::DbError::fromServer("DOUBLE value is out of range", "1690"); }, unsummable},
        {"database", [] { throw zitra::db::DbError("Sunucuya ulaşılamadı."); }, "Sunucuya ulaşılamadı."}};
    for (const Case& c : cases) {
        run.prompter.clearRecorded();
        ReportDeclaration declaration = fruit.declaration();
        declaration.emptyListMessage = "İstenilen Kriterlere Uygun Bilgi Bulunamadı";
        const auto list = declaration.list;
        // Off for the first listing and on for the second, so each case fails with a result
        // already on the screen. It is captured by reference and can be switched after the window
        // is built.
        bool failing = false;
        declaration.list = [&](const ListRequest& request) {
            if (failing)
                c.fault();
            return list(request);
        };
        form = std::make_unique<ReportForm>(run.context, declaration);
        form->show();
        click(form.get(), "Listele");
        ASSERT_EQ(shownRowCount(form->grid()), 2) << c.name;
        failing = true;
        click(form.get(), "Listele");
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{c.message}) << c.name;
        // The window replaces its rows only when a listing succeeds, so the two from before are
        // still there.
        EXPECT_EQ(shownRowCount(form->grid()), 2) << c.name;
        EXPECT_TRUE(form->isVisible()) << c.name;

        // On a window that listed nothing yet, the failure is no "nothing found" either.
        run.prompter.clearRecorded();
        // failing is still set, so this window's very first listing throws. It has no rows, yet it
        // must show the fault and not emptyListMessage.
        form = std::make_unique<ReportForm>(run.context, declaration);
        form->show();
        click(form.get(), "Listele");
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(shownRowCount(form->grid()), 0) << c.name;
    }
}

TEST_F(ReportFormTest, aListingMayWordItsOwnEmptyResult) {
    fruit.rows.clear();
    ReportDeclaration declaration = fruit.declaration();
    declaration.emptyListMessage = "Bulunamadı";
    const auto list = declaration.list;
    bool ownWords = true;
    declaration.list = [&](const ListRequest& request) {
        ListResult result = list(request);
        // A message carried by the result takes the place of the declared one for that listing
        // only; with the flag off the declared wording returns.
        if (ownWords)
            result.emptyMessage = "Kayıt Kalmadı !";
        return result;
    };
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    click(form.get(), "Listele");
    ownWords = false;
    click(form.get(), "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), (QStringList{"Kayıt Kalmadı !", "Bulunamadı"}));
}

TEST_F(ReportFormTest, aRowCommandRunsOnTheCurrentRowByItsKeyAndNotOnAnEmptyList) {
    std::vector<QString> ran;
    ReportDeclaration d = fruit.declaration();
    d.rowCommands = {{"Stok Kartı Değiştir", "changeCard", QKeySequence(Qt::CTRL | Qt::Key_F),
                      [&ran](zitra::session::FormContext&, const QVariantMap& row) {
                          ran.push_back(row.value("KODU").toString());
                      }}};
    form = std::make_unique<ReportForm>(run.context, d);
    form->show();
    auto* grid = widget<QTableView>(form.get(), "resultGrid");
    // With nothing listed there is no current row, so the key must not reach the command.
    pressKey(grid, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(ran.empty());
    click(form.get(), "Listele");
    // The first row becomes the current one through the listing itself, since nothing has been
    // selected yet: ELMA is handed over first, and LIMON after the move to row 1.
    pressKey(grid, Qt::Key_F, Qt::ControlModifier);
    grid->setCurrentIndex(grid->model()->index(1, 0));
    pressKey(grid, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(ran, (std::vector<QString>{"ELMA", "LIMON"}));
    // The command's name is also the object name of its action.
    EXPECT_TRUE(form->findChild<QAction*>("changeCard"));
}

TEST_F(ReportFormTest, aListShownWithoutFiltersListsOnceWhenFirstShownAndOffersNoListele) {
    ReportDeclaration d = fruit.declaration();
    d.filters.clear();
    d.listing = Listing::WhenShownOnly;
    form = std::make_unique<ReportForm>(run.context, d);
    // Building the window does not list; the first show does, so that the rows are there when the
    // user sees it.
    EXPECT_EQ(fruit.listings, 0);
    form->show();
    EXPECT_EQ(fruit.listings, 1);
    EXPECT_EQ(shownRowCount(widget<QTableView>(form.get(), "resultGrid")), 2);
    EXPECT_FALSE(widget<QPushButton>(form.get(), "Listele")->isVisible());
    EXPECT_FALSE(form->findChild<QAction*>("listAction"));
    form->hide();
    // Showing the window again after hiding it is not a first showing, and the count stays at 1.
    form->show();
    EXPECT_EQ(fruit.listings, 1);
}

TEST_F(ReportFormTest, checkBoxOptionsStartTickedAndListTheTickedOnesAsBits) {
    ReportDeclaration d = fruit.declaration();
    OptionFilter units{"units", "Birim", {"Ana Birim", "2. Birim", "3. Birim"}};
    units.checkBoxes = true;
    d.filters.push_back(units);
    form = std::make_unique<ReportForm>(run.context, d);
    form->show();
    for (const char* name : {"units0", "units1", "units2"})
        EXPECT_TRUE(widget<QCheckBox>(form.get(), name)->isChecked()) << name;
    click(form.get(), "Listele");
    // Box n adds 1 << n: three ticks give 1 + 2 + 4 = 7, without the middle one 1 + 4 = 5, and
    // none at all gives 0.
    EXPECT_EQ(fruit.seen.option("units"), 7);
    widget<QCheckBox>(form.get(), "units1")->click();
    click(form.get(), "Listele");
    EXPECT_EQ(fruit.seen.option("units"), 5);
    widget<QCheckBox>(form.get(), "units0")->click();
    widget<QCheckBox>(form.get(), "units2")->click();
    click(form.get(), "Listele");
    EXPECT_EQ(fruit.seen.option("units"), 0);
}

TEST_F(ReportFormTest, exclusiveGroupsHoldOneChoiceAndAChoiceEmptiesTheResult) {
    ReportDeclaration d = fruit.declaration();
    OptionFilter first{"rg1", "Faturalar", {"Satış", "Alış"}};
    first.exclusive = true;
    // A starting option of -1 leaves the group without a choice, as exclusive groups need when
    // only one of them may hold one.
    OptionFilter second{"rg2", "İrsaliyeler", {"Satış", "Alış"}, -1};
    second.exclusive = true;
    d.filters.push_back(first);
    d.filters.push_back(second);
    form = std::make_unique<ReportForm>(run.context, d);
    form->show();
    auto* grid = widget<QTableView>(form.get(), "resultGrid");
    click(form.get(), "Listele");
    EXPECT_EQ(fruit.seen.option("rg1"), 0);
    EXPECT_EQ(fruit.seen.option("rg2"), -1);
    EXPECT_EQ(shownRowCount(grid), 2);
    // Button names are the key followed by the option's index, so this is option 1 of rg2.
    // Choosing it clears rg1 and also empties the grid, because the rows no longer match the
    // filters.
    widget<QRadioButton>(form.get(), "rg21")->click();
    EXPECT_EQ(shownRowCount(grid), 0);
    EXPECT_FALSE(widget<QRadioButton>(form.get(), "rg10")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(form.get(), "rg11")->isChecked());
    click(form.get(), "Listele");
    // A group cleared by the other one reports -1, the same value as one that opened without a
    // choice.
    EXPECT_EQ(fruit.seen.option("rg1"), -1);
    EXPECT_EQ(fruit.seen.option("rg2"), 1);
    widget<QRadioButton>(form.get(), "rg11")->click();
    EXPECT_FALSE(widget<QRadioButton>(form.get(), "rg21")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(form.get(), "rg11")->isChecked());
}

TEST_F(ReportFormTest, exclusiveCheckBoxGroupsClearEachOtherButNotTheirOwnBoxes) {
    ReportDeclaration d = fruit.declaration();
    OptionFilter first{"in", "Tahsilat", {"Tümü", "Çekler", "Senetler"}, -1};
    OptionFilter second{"out", "Ödeme", {"Tümü", "Çekler"}, -1};
    // The flags are set through pointers before push_back, because the declaration takes copies of
    // both filters.
    for (OptionFilter* group : {&first, &second}) {
        group->checkBoxes = true;
        group->startTicked = false;
        group->exclusive = true;
    }
    d.filters.push_back(first);
    d.filters.push_back(second);
    form = std::make_unique<ReportForm>(run.context, d);
    form->show();
    widget<QCheckBox>(form.get(), "in1")->click();
    // Two boxes of one group may be ticked together; only a tick in the other group clears them.
    widget<QCheckBox>(form.get(), "in2")->click();
    EXPECT_TRUE(widget<QCheckBox>(form.get(), "in1")->isChecked());
    widget<QCheckBox>(form.get(), "out1")->click();
    EXPECT_FALSE(widget<QCheckBox>(form.get(), "in1")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(form.get(), "in2")->isChecked());
    // The cleared group still takes several boxes.
    widget<QCheckBox>(form.get(), "in1")->click();
    widget<QCheckBox>(form.get(), "in2")->click();
    click(form.get(), "Listele");
    // Boxes 1 and 2 set bits 1 and 2, which makes 6. A group of check boxes with nothing ticked
    // gives 0, not the -1 of radio buttons.
    EXPECT_EQ(fruit.seen.option("in"), 0b110);
    EXPECT_EQ(fruit.seen.option("out"), 0);
}

TEST_F(ReportFormTest, anOptionMayDisableAnotherGroupWhichKeepsItsChoice) {
    ReportDeclaration d = fruit.declaration();
    OptionFilter type{"liste", "Listeleme Türü", {"Giriş", "Vade", "Tahsil"}, -1};
    type.disables = "kosul";
    // Option 2 of this group turns the "kosul" group off; any other option turns it on again.
    type.disablesAt = 2;
    d.filters.push_back(type);
    d.filters.push_back(OptionFilter{"kosul", "Koşul", {"Tümü", "Portföyde"}, -1});
    form = std::make_unique<ReportForm>(run.context, d);
    form->show();
    widget<QRadioButton>(form.get(), "kosul1")->click();
    widget<QRadioButton>(form.get(), "liste2")->click();
    EXPECT_FALSE(widget<QRadioButton>(form.get(), "kosul0")->isEnabled());
    click(form.get(), "Listele");
    // A disabled group still hands its choice to the listing, so a report that must ignore it has
    // to look at the disabling option as well.
    EXPECT_EQ(fruit.seen.option("kosul"), 1);
    widget<QRadioButton>(form.get(), "liste0")->click();
    EXPECT_TRUE(widget<QRadioButton>(form.get(), "kosul1")->isEnabled());
}

TEST_F(ReportFormTest, aRefusalWithoutAMessageShowsNothingAndKeepsTheResult) {
    ReportDeclaration d = fruit.declaration();
    bool refuse = false;
    const auto listFruit = d.list;
    d.list = [&refuse, listFruit](const ListRequest& request) {
        if (refuse)
            throw ListRefused{QString(), true};
        return listFruit(request);
    };
    form = std::make_unique<ReportForm>(run.context, d);
    form->show();
    click(form.get(), "Listele");
    ASSERT_EQ(form->rows().size(), 2u);
    refuse = true;
    // Compared as a count, so the test does not depend on messages shown earlier.
    const auto shown = run.prompter.messageTexts().size();
    click(form.get(), "Listele");
    EXPECT_EQ(form->rows().size(), 2u);
    EXPECT_EQ(run.prompter.messageTexts().size(), shown);
}

namespace {

TEST_F(ReportFormTest, aFieldAndAChoiceMayOpenOnValuesTakenFromToday) {
    run.clock.setToday(QDate(2026, 7, 9));
    ReportDeclaration d = fruit.declaration();
    CodeRangeFilter year{"year", "Yıl", true, 4};
    year.single = true;
    year.initialText = [](const QDate& today) { return QString::number(today.year()); };
    ChoiceFilter month{"month", "Ay", [](zitra::session::FormContext&) {
                           std::vector<Choice> months;
                           for (int m = 1; m <= 12; ++m) months.push_back({QString::number(m), m});
                           return months;
                       }};
    // The index counts from 0, so July gives 6, and entry 6 is the one that reads "7".
    month.initialIndex = [](const QDate& today) { return today.month() - 1; };
    ChoiceFilter outOfRange = month;
    outOfRange.key = "other";
    outOfRange.initialIndex = [](const QDate&) { return 40; };  // no such entry: the first
    // The filters are copied into the declaration here, so outOfRange, itself a copy of month, had
    // to be changed before this line.
    d.filters.insert(d.filters.end(), {year, month, outOfRange});
    form = std::make_unique<ReportForm>(run.context, d);
    form->show();
    EXPECT_EQ(widget<QLineEdit>(form.get(), "year")->text(), "2026");
    EXPECT_EQ(widget<QComboBox>(form.get(), "month")->currentText(), "7");
    EXPECT_EQ(widget<QComboBox>(form.get(), "other")->currentText(), "1");
    click(form.get(), "Listele");
    EXPECT_EQ(fruit.seen.range("year").from, "2026");
    // The choice's value is the number put in with the entry, not its text.
    EXPECT_EQ(fruit.seen.choice("month").value.toInt(), 7);
}

TEST_F(ReportFormTest, aBuiltInBookPreviewsAtOnceAfterAListingThatFindsRowsAndOffersNoGrid) {
    ReportDeclaration d = fruit.declaration();
    // A built-in layout makes the preview the only result: the grid and print button exist but
    // stay hidden, and there is no export or design action.
    d.builtInLayout = [] { return fruitLayout("[raporozeti.SIRKET] [DATA.KODU]"); };
    form = std::make_unique<ReportForm>(run.context, d);
    form->show();
    EXPECT_FALSE(widget<QTableView>(form.get(), "resultGrid")->isVisible());
    EXPECT_FALSE(widget<QPushButton>(form.get(), "Yazdir")->isVisible());
    EXPECT_EQ(form->findChild<QPushButton*>("Excel"), nullptr);
    EXPECT_EQ(form->findChild<QAction*>("printAction"), nullptr);
    EXPECT_EQ(form->findChild<QAction*>("designAction"), nullptr);
    click(form.get(), "Listele");
    ASSERT_NE(form->preview(), nullptr);
    // The prepared text is read straight from the preview, so no PDF is needed.
    const QStringList texts = form->preview()->prepared().texts(0);
    EXPECT_TRUE(texts.contains("Test Narenciye ELMA"));
    EXPECT_TRUE(texts.contains("Test Narenciye LIMON"));
    form->preview()->close();

    fruit.rows.clear();
    // The old preview is removed so that the null expected below can only mean that the empty
    // listing opened no new one. This relies on preview() reading as null once its window is gone.
    delete form->preview();
    click(form.get(), "Listele");
    EXPECT_EQ(form->preview(), nullptr);
}

TEST_F(ReportFormTest, aListingRetitlesTheColumnsItNamesAndTheNextOneWithoutThemRestoresTheCaptions) {
    ReportDeclaration d = fruit.declaration();
    bool retitle = true;
    const auto list = d.list;
    d.list = [&retitle, list](const ListRequest& request) {
        ListResult result = list(request);
        if (retitle)
            result.captions.insert("MIKTAR", "Planlanan Miktar");
        return result;
    };
    form = std::make_unique<ReportForm>(run.context, d);
    form->show();
    auto* grid = widget<QTableView>(form.get(), "resultGrid");
    click(form.get(), "Listele");
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), "Planlanan Miktar");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Adı");
    retitle = false;
    click(form.get(), "Listele");
    // The same column without a caption in the result goes back to the declared "Miktar", so a
    // title does not linger from an earlier listing.
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), "Miktar");
}

TEST_F(ReportFormTest, aCompiledPrintLayoutKeepsTheGridAndTheChoiceOnThePanelSaysScreenOrPrinter) {
    ReportDeclaration d = fruit.declaration();
    d.filters.push_back(OptionFilter{"output", "Seçim", {"Ekran", "Yazdır"}});
    // Unlike builtInLayout, printLayout keeps the grid and the print button and only replaces the
    // template file, which is why there is nothing to design.
    d.printLayout = [] { return fruitLayout("[raporozeti.SIRKET] [DATA.KODU]"); };
    // The function is asked with the filter values when printing: true sends the report to the
    // printer, false opens the preview.
    d.printing = {Printing::To::PrinterOrPreview,
                  [](const FilterValues& values) { return values.option("output") == 1; }};
    form = std::make_unique<ReportForm>(run.context, d);
    form->show();
    QStringList printed;
    form->setPrinter([&](zitra::report::Report& report) {
        printed << report.prepared().texts(0).join('|');
        return zitra::report::Outcome::success();
    });
    EXPECT_EQ(form->findChild<QAction*>("designAction"), nullptr);
    // Printing before any listing is still refused, as with a template from a file.
    click(form.get(), "Yazdir");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Yazdırılacak Bilgi Yok"});
    click(form.get(), "Listele");
    EXPECT_TRUE(widget<QTableView>(form.get(), "resultGrid")->isVisible());
    EXPECT_EQ(form->preview(), nullptr) << "listing shows the grid, not the printout";
    click(form.get(), "Yazdir");
    ASSERT_NE(form->preview(), nullptr);
    EXPECT_TRUE(form->preview()->prepared().texts(0).contains("Test Narenciye ELMA"));
    EXPECT_TRUE(printed.isEmpty());
    form->preview()->close();
    // Removed so that the last check can tell that the second print opened no preview of its own.
    delete form->preview();
    // Option 1 of "output" is what the printing function looks for. The rows from the earlier
    // listing are still there, so no new listing is needed.
    widget<QRadioButton>(form.get(), "output1")->click();
    click(form.get(), "Yazdir");
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains("Test Narenciye LIMON")) << printed[0].toStdString();
    EXPECT_EQ(form->preview(), nullptr);
}

TEST_F(ReportFormTest, aReportWithoutAnEmptyPrintMessagePrintsItsHeadingsBeforeAnyListing) {
    writeTemplate();
    fruit.rows.clear();
    ReportDeclaration d = fruit.declaration();
    // The declaration carries a message of its own by default. Clearing it lifts the refusal, so a
    // print with no rows goes through to the preview.
    d.emptyPrintMessage.clear();
    form = std::make_unique<ReportForm>(run.context, d);
    form->show();
    click(form.get(), "Yazdir");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    ASSERT_TRUE(form->preview());
    form->preview()->close();
}

}  // namespace

TEST_F(ReportFormTest, twoSummariesShowSideBySideOrStayHiddenForTheTemplateAlone) {
    ReportDeclaration declaration = fruit.declaration();
    declaration.totalsCaption = "KDV Raporu";
    declaration.totalsName = "kdv";
    declaration.totalsFields = {"KDV"};
    declaration.totalsColumns = {{"KDV", "KDV"}};
    declaration.secondTotalsCaption = "ÖTV  Raporu";
    declaration.secondTotalsName = "OTV";
    declaration.secondTotalsFields = {"OTV"};
    declaration.secondTotalsColumns = {{"OTV", "ÖTV"}};
    // Replaces the fruit listing altogether, so fruit.listings and fruit.seen stay untouched in
    // this test.
    declaration.list = [](const ListRequest&) {
        ListResult result;
        result.rows = {{{"KODU", "ELMA"}}};
        // Each summary is filled from its own list in the result and reaches templates under its
        // declared name, "kdv" or "OTV".
        result.totals = {{{"KDV", 18}}, {{"KDV", 8}}};
        result.secondTotals = {{{"OTV", 3}}};
        return result;
    };
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    click(form.get(), "Listele");
    EXPECT_EQ(shownRowCount(form->totalsGrid()), 2);
    EXPECT_EQ(shownText(form->secondTotalsGrid(), 0, 0), "3");
    EXPECT_TRUE(form->secondTotalsGrid()->isVisible());
    ASSERT_TRUE(form->datasets().find("OTV"));
    EXPECT_EQ(form->datasets().find("OTV")->rowCount(), 1);

    declaration.totalsHidden = true;
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    click(form.get(), "Listele");
    EXPECT_FALSE(form->totalsGrid()->isVisible());
    // Hiding the summaries affects the screen only: the template still gets both rows.
    EXPECT_EQ(form->datasets().find("kdv")->rowCount(), 2);
}

TEST_F(ReportFormTest, aReportMayPrintNothingListedOrRefuseRowsThatAreNoFigures) {
    writeTemplate();
    ReportDeclaration declaration = fruit.declaration();
    declaration.emptyPrintMessage.clear();
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    click(form.get(), "Yazdir");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    EXPECT_TRUE(form->preview());

    declaration = fruit.declaration();
    declaration.emptyPrintMessage = "Yazdırılacak Bilgi Yok";
    bool figures = false;
    declaration.list = [&figures](const ListRequest&) {
        ListResult result;
        result.rows = {{{"KODU", "01.06"}}, {{"KODU", "02.06"}}};
        // The two rows show in the grid, but the flag tells the window that they hold no figures,
        // so printing is refused with the same message as an empty list.
        result.nothingToPrint = !figures;
        return result;
    };
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    click(form.get(), "Listele");
    EXPECT_EQ(shownRowCount(form->grid()), 2);
    click(form.get(), "Yazdir");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Yazdırılacak Bilgi Yok"});
    // The flag belongs to the result, so another listing is needed before printing is allowed.
    figures = true;
    click(form.get(), "Listele");
    click(form.get(), "Yazdir");
    EXPECT_TRUE(form->preview());
}

TEST_F(ReportFormTest, aMonthBoxListsItsWholeMonthAndBoxesMayOpenWithTextOfTheirOwn) {
    ReportDeclaration declaration = fruit.declaration();
    DateRangeFilter month{"Ay"};
    month.single = true;
    // With single and monthOnly there is one box, "toDate", and the chosen month is widened to its
    // first and last day for the listing.
    month.monthOnly = true;
    CodeRangeFilter times;
    times.key = "time";
    times.caption = "Saat Aralığı";
    times.startFrom = "01:00:00";
    times.startTo = "23:59:00";
    declaration.filters = {month, times};
    declaration.skyBlueFocus = true;
    declaration.whileListing = WhileListing::WaitingText;
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // A month alone is chosen in a month box of its own, not typed as a day's date.
    auto* box = widget<QDateEdit>(form.get(), "toDate");
    // The day set here does not matter: 10 February 2024 lists from the 1st to the 29th, 2024
    // being a leap year.
    box->setDate({2024, 2, 10});
    EXPECT_EQ(box->text(), "02.2024");
    EXPECT_EQ(widget<QLineEdit>(form.get(), "timeFrom")->text(), "01:00:00");
    click(form.get(), "Listele");
    EXPECT_EQ(fruit.seen.from, QDate(2024, 2, 1));
    EXPECT_EQ(fruit.seen.to, QDate(2024, 2, 29));
    EXPECT_EQ(fruit.seen.range("time").to, "23:59:00");
    EXPECT_FALSE(widget<QLabel>(form.get(), "progressLabel")->isVisible());
    // The label stays in the window with its text and is only hidden once the listing is over.
    EXPECT_EQ(widget<QLabel>(form.get(), "progressLabel")->text(), "Rapor oluşturuluyor lütfen bekleyin");
    widget<QLineEdit>(form.get(), "timeTo")->setFocus();
    // Lets the focus change and its repainting run before the colour is read.
    QApplication::processEvents();
    EXPECT_EQ(zitra::testing::shownColours(widget<QLineEdit>(form.get(), "timeTo")).ground,
              QColor(0x87, 0xce, 0xeb));
}

TEST_F(ReportFormTest, enterOnTheLastFilterListsAtOnceWhereTheReportSaysSo) {
    ReportDeclaration declaration = fruit.declaration();
    declaration.filters.pop_back();  // the kind's options are not in the chain
    declaration.filters.pop_back();  // nor the warehouse
    declaration.enterOnLastFilter = EnterOnLastFilter::Lists;
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The lower box is tried first: Enter there only moves on, and the listing waits for the last
    // box in the chain.
    widget<QLineEdit>(form.get(), "accountFrom")->setFocus();
    pressKey(widget<QLineEdit>(form.get(), "accountFrom"), Qt::Key_Return);
    EXPECT_EQ(fruit.listings, 0);
    pressKey(widget<QLineEdit>(form.get(), "accountTo"), Qt::Key_Return);
    EXPECT_EQ(fruit.listings, 1);
    EXPECT_EQ(shownRowCount(form->grid()), 2);
}

TEST_F(ReportFormTest, enterOnTheLastFilterMovesToListListsOrStaysAsTheReportSays) {
    // A null focused means that the place of the focus is not checked for that case; listings is
    // the count expected after one Enter.
    const struct {
        EnterOnLastFilter enter;
        const char* focused;
        int listings;
    } cases[] = {
        {EnterOnLastFilter::MovesToList, "Listele", 0},
        {EnterOnLastFilter::Lists, nullptr, 1},  // where the listing then puts the focus is its own test
        {EnterOnLastFilter::StaysPut, "accountTo", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.enter));
        ReportDeclaration declaration = fruit.declaration();
        declaration.filters.pop_back();  // the kind's options are not in the chain
        declaration.filters.pop_back();  // nor the warehouse
        declaration.enterOnLastFilter = c.enter;
        // The counter is shared by the three windows, so it starts from 0 for each.
        fruit.listings = 0;
        form = std::make_unique<ReportForm>(run.context, declaration);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        auto* to = widget<QLineEdit>(form.get(), "accountTo");
        to->setFocus();
        pressKey(to, Qt::Key_Return);
        EXPECT_EQ(fruit.listings, c.listings);
        if (!c.focused)
            continue;
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focused);
    }
}

TEST_F(ReportFormTest, eachWayOfWaitingShowsItsTextAndGaugeWhereItSaysWhileAListingRuns) {
    // Where the gauge is expected: nowhere, as the last item of the window's layout, or directly
    // after the grid.
    enum class Gauge { None, Foot, InPlaceOfGrid };
    const struct {
        WhileListing shown;
        bool text;
        Gauge gauge;
        bool gridHidden;
    } cases[] = {
        {WhileListing::ResultStays, false, Gauge::None, false},
        {WhileListing::ResultHidden, false, Gauge::None, true},
        {WhileListing::WaitingText, true, Gauge::None, false},
        {WhileListing::WaitingTextInPlaceOfResult, true, Gauge::None, true},
        {WhileListing::Gauge, false, Gauge::Foot, false},
        {WhileListing::WaitingTextAndGauge, true, Gauge::Foot, false},
        {WhileListing::GaugeInPlaceOfResult, false, Gauge::InPlaceOfGrid, true},
        {WhileListing::WaitingTextAndGaugeInPlaceOfResult, true, Gauge::InPlaceOfGrid, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.shown));
        ReportDeclaration declaration = fruit.declaration();
        declaration.whileListing = c.shown;
        const auto listFruit = declaration.list;
        struct {
            bool text = false;
            bool gauge = false;
            bool grid = false;
        } seen;
        declaration.list = [&](const ListRequest& request) {
            // The waiting display is up only while the list function runs, so it is looked at from
            // inside and judged after the click. form already points to the new window by then.
            const auto* label = form->findChild<QLabel*>("progressLabel");
            const auto* gauge = form->findChild<QProgressBar*>("g1");
            seen = {label && label->isVisible(), gauge && gauge->isVisible(), form->grid()->isVisible()};
            return listFruit(request);
        };
        form = std::make_unique<ReportForm>(run.context, declaration);
        form->show();
        // isVisible says nothing useful before the window is on the screen, so the click waits
        // until it is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        click(form.get(), "Listele");
        EXPECT_EQ(seen.text, c.text);
        EXPECT_EQ(seen.gauge, c.gauge != Gauge::None);
        EXPECT_EQ(seen.grid, !c.gridHidden);
        // Once the rows show, the grid is back and nothing of the waiting stays.
        EXPECT_TRUE(form->grid()->isVisible());
        EXPECT_EQ(shownRowCount(form->grid()), 2);
        const auto* label = form->findChild<QLabel*>("progressLabel");
        // Label and gauge are created only for the ways that use them, so their absence is checked
        // too, not just that they are hidden.
        EXPECT_EQ(label != nullptr, c.text);
        EXPECT_FALSE(label && label->isVisible());
        auto* gauge = form->findChild<QProgressBar*>("g1");
        ASSERT_EQ(gauge != nullptr, c.gauge != Gauge::None);
        if (!gauge)
            continue;
        EXPECT_FALSE(gauge->isVisible());
        const QLayout* column = form->layout();
        if (c.gauge == Gauge::Foot) {
            EXPECT_EQ(column->indexOf(gauge), column->count() - 1) << "at the window's foot";
        } else {
            // Standing right after the grid, the gauge fills the gap that opens when the grid is
            // hidden.
            EXPECT_EQ(column->indexOf(gauge), column->indexOf(form->grid()) + 1) << "where the grid stands";
        }
    }
}

TEST_F(ReportFormTest, aGaugeTakesTheGridsPlaceWhileAListingRunsAndFollowsItsPasses) {
    ReportDeclaration declaration = fruit.declaration();
    declaration.whileListing = WhileListing::GaugeInPlaceOfResult;
    const auto listFruit = declaration.list;
    struct Seen {
        // Starts as true, and gaugeShown as false, the opposite of what is expected, so a list
        // function that was not run cannot pass.
        bool gridShown = true;
        bool gaugeShown = false;
        std::vector<int> values;
    } seen;
    declaration.list = [&](const ListRequest& request) {
        auto* gauge = form->findChild<QProgressBar*>("g1");
        seen.gridShown = form->grid()->isVisible();
        seen.gaugeShown = gauge && gauge->isVisible();
        for (qsizetype position = 0; position < 3; ++position) {
            // The gauge shows whole percents of position over total with the fraction cut off: 0
            // of 3 gives 0, 1 gives 33 and 2 gives 66.
            request.advance(position, 3);
            seen.values.push_back(gauge ? gauge->value() : -1);
        }
        return listFruit(request);
    };
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_FALSE(form->findChild<QProgressBar*>("g1")->isVisible());
    click(form.get(), "Listele");
    EXPECT_FALSE(seen.gridShown);
    EXPECT_TRUE(seen.gaugeShown);
    EXPECT_EQ(seen.values, (std::vector<int>{0, 33, 66}));
    EXPECT_TRUE(form->grid()->isVisible());
    EXPECT_FALSE(form->findChild<QProgressBar*>("g1")->isVisible());
    EXPECT_EQ(shownRowCount(form->grid()), 2);
}

TEST_F(ReportFormTest, aReportWithoutAGaugeKeepsItsGridWhileListing) {
    ReportDeclaration declaration = fruit.declaration();
    const auto listFruit = declaration.list;
    bool gridShown = false;
    declaration.list = [&](const ListRequest& request) {
        gridShown = form->grid()->isVisible();
        request.advance(1, 2);  // nothing to move, nothing breaks
        return listFruit(request);
    };
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    click(form.get(), "Listele");
    EXPECT_TRUE(gridShown);
    // Without a declared gauge no bar is created, so advance has to cope with having nothing to
    // move.
    EXPECT_EQ(form->findChild<QProgressBar*>("g1"), nullptr);
}

TEST_F(ReportFormTest, aGaugeUnderTheProgressLabelLeavesTheGridInPlace) {
    ReportDeclaration declaration = fruit.declaration();
    declaration.whileListing = WhileListing::WaitingTextAndGauge;
    const auto listFruit = declaration.list;
    bool gridShown = false, labelShown = false, gaugeShown = false;
    int moved = -1;
    declaration.list = [&](const ListRequest& request) {
        gridShown = form->grid()->isVisible();
        labelShown = form->findChild<QLabel*>("progressLabel")->isVisible();
        // 3 of 4 is 75 percent. The value is read at once, while the listing is still running.
        request.advance(3, 4);
        gaugeShown = form->findChild<QProgressBar*>("g1")->isVisible();
        moved = form->findChild<QProgressBar*>("g1")->value();
        return listFruit(request);
    };
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    click(form.get(), "Listele");
    EXPECT_TRUE(gridShown);
    EXPECT_TRUE(labelShown);
    EXPECT_TRUE(gaugeShown);
    EXPECT_EQ(moved, 75);
    EXPECT_FALSE(form->findChild<QProgressBar*>("g1")->isVisible());
    EXPECT_FALSE(form->findChild<QLabel*>("progressLabel")->isVisible());
}

TEST_F(ReportFormTest, aRangeThatKeepsItsPickListAsksForTheListOfThisWindow) {
    ReportDeclaration declaration = fruit.declaration();
    // Finds the filter by its key rather than its place, so the test does not depend on the order
    // of the filters.
    for (Filter& filter : declaration.filters)
        if (auto* codes = std::get_if<CodeRangeFilter>(&filter); codes && codes->key == "stock")
            codes->keepsPicker = true;
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    run.pickers.expectPick("Tstoklist", QVariantMap{{"KODU", "LİMON-1"}});
    pressKey(widget<QLineEdit>(form.get(), "stockFrom"), Qt::Key_F11);
    run.pickers.expectPick("Tfirmag", QVariantMap{{"FIRKOD", 120.0}});
    pressKey(widget<QLineEdit>(form.get(), "accountFrom"), Qt::Key_F11);
    ASSERT_EQ(run.pickers.requests().size(), 2);
    // A kept list is asked for with a KeptPicker that names this window as its owner, while an
    // ordinary range sends an empty request. The requests are recorded in the order of the key
    // presses.
    const auto* kept = std::any_cast<zitra::session::KeptPicker>(&run.pickers.requests()[0].request);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->owner, form.get());
    EXPECT_FALSE(run.pickers.requests()[1].request.has_value()) << "the account list keeps nothing";
    EXPECT_EQ(widget<QLineEdit>(form.get(), "stockFrom")->text(), "LİMON-1");
}

TEST_F(ReportFormTest, aStatementLikeReportHidesItsGridWhileListingListsOnACaptionClickAndDesignsOnF6) {
    ReportDeclaration declaration = fruit.declaration();
    declaration.whileListing = WhileListing::WaitingTextInPlaceOfResult;
    declaration.designKey = QKeySequence(Qt::Key_F6);
    for (Filter& filter : declaration.filters)
        if (auto* codes = std::get_if<CodeRangeFilter>(&filter); codes && codes->key == "account")
            codes->captionClickLists = true;
    const auto listFruit = declaration.list;
    bool gridShown = true, labelShown = false;
    declaration.list = [&](const ListRequest& request) {
        gridShown = form->grid()->isVisible();
        labelShown = form->findChild<QLabel*>("progressLabel")->isVisible();
        return listFruit(request);
    };
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The caption is looked up by its text, and the null check below guards against a changed
    // wording.
    QLabel* caption = nullptr;
    for (QLabel* label : form->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Cari Kod Aralığı"))
            caption = label;
    ASSERT_NE(caption, nullptr);
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_EQ(fruit.listings, 1);
    EXPECT_FALSE(gridShown);
    EXPECT_TRUE(labelShown);
    EXPECT_TRUE(form->grid()->isVisible());
    EXPECT_EQ(shownRowCount(form->grid()), 2);
    // The key is kept in the action's data, so that is where it is read, not from its shortcut.
    EXPECT_EQ(form->findChild<QAction*>("designAction")->data().value<QKeySequence>(),
              QKeySequence(Qt::Key_F6));
}

namespace {

// The fruit report with a second page of totals by kind; a listing with `refuse` set is refused.
ReportDeclaration withKindPage(FruitReport& fruit, bool& refuse) {
    ReportDeclaration declaration = fruit.declaration();
    declaration.firstPageCaption = "Detaylı";
    declaration.resultPages = {{"Genel",
                                "meyvegenel",
                                {"TUR", "TUTAR"},
                                {{"TUR", "Tür"}, {"TUTAR", "Tutar", "###,##0.#0"}},
                                "MEYVE GENEL"}};
    declaration.whileListing = WhileListing::GaugeInPlaceOfResult;
    const auto listFruit = declaration.list;
    // refuse is captured by reference, so a test can switch it after the window is open, and it
    // has to live as long as listings can run.
    declaration.list = [listFruit, &refuse](const ListRequest& request) {
        if (refuse)
            throw ListRefused{"Olmaz"};
        ListResult result = listFruit(request);
        // Rows for a page are handed over under the page's dataset name, the same one that finds
        // its grid and its dataset.
        result.pages.insert("meyvegenel", {{{"TUR", "Narenciye"}, {"TUTAR", 2100.25}}});
        return result;
    };
    return declaration;
}

}  // namespace

TEST_F(ReportFormTest, furtherResultPagesShowTheirOwnRowsOnTabsAndReachTheTemplateAndTheExport) {
    bool refuse = false;
    form = std::make_unique<ReportForm>(run.context, withKindPage(fruit, refuse));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTabWidget* tabs = form->resultPages();
    ASSERT_TRUE(tabs);
    // The ordinary result grid takes the first tab, under firstPageCaption, and the declared page
    // follows.
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Detaylı");
    EXPECT_EQ(tabs->tabText(1), "Genel");
    EXPECT_TRUE(form->grid()->isVisible());

    click(form.get(), "Listele");
    EXPECT_EQ(shownRowCount(form->grid()), 2);
    QTableView* page = form->pageGrid("meyvegenel");
    ASSERT_TRUE(page);
    // Only the grid on the tab in front is visible, so the page has to be brought forward first.
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(form->grid()->isVisible());
    ASSERT_EQ(shownRowCount(page), 1);
    EXPECT_EQ(shownText(page, 0, 0), "Narenciye");
    EXPECT_EQ(shownText(page, 0, 1), "2.100,25");
    ASSERT_TRUE(form->datasets().find("meyvegenel"));
    EXPECT_EQ(form->datasets().find("meyvegenel")->rowCount(), 1);
    EXPECT_EQ(form->datasets().find("DATA")->rowCount(), 2);

    // The page's own button exports the page's grid, under the page's file name.
    run.fileDialogs.queueSaveName(home.filePath("genel"));
    // The page's button is named after its dataset with "Excel" added.
    click(form.get(), "meyvegenelExcel");
    const auto sheet = zitra::exporting::testing::readFirstSheet(home.filePath("genel.xlsx"));
    EXPECT_EQ(sheet.cells.value("A1").value, "Tür");
    EXPECT_EQ(sheet.cells.value("A2").value, "Narenciye");
    // One caption row and one data row: anything in A3 would have come from the other grid.
    EXPECT_FALSE(sheet.cells.contains("A3"));

    // A refused listing empties the pages with the result.
    refuse = true;
    click(form.get(), "Listele");
    EXPECT_EQ(shownRowCount(page), 0);
    EXPECT_EQ(shownRowCount(form->grid()), 0);
}

TEST_F(ReportFormTest, aPageDrawsItsOwnRowsAndFooterAndTheExportsWaitForAListing) {
    bool refuse = false;
    ReportDeclaration declaration = withKindPage(fruit, refuse);
    ReportDeclaration::ResultPage& page = declaration.resultPages.front();
    // Colours only the row whose TUR is "TOPLAM", to show that the page uses its own style.
    page.rowStyle = [](const QVariantMap& row) {
        zitra::browse::RowStyle style;
        if (row.value("TUR") == "TOPLAM")
            style.background = QColor(255, 255, 0);
        return style;
    };
    page.footer = {{"TUTAR", FooterCell::Kind::Sum, "###,##0.#0"}};
    declaration.firstPageExportName = "MEYVE DETAY";
    // The window's own Excel command now writes this page, under exportName. The result grid keeps
    // a button of its own with firstPageExportName.
    declaration.exportPage = "meyvegenel";
    declaration.exportName = "MEYVE";
    declaration.pageExportsAfterListing = true;
    const auto listed = declaration.list;
    declaration.list = [listed](const ListRequest& request) {
        ListResult result = listed(request);
        // Adds a second row after the one from withKindPage, so row 1 of the page is the total.
        result.pages["meyvegenel"].push_back({{"TUR", "TOPLAM"}, {"TUTAR", 2100.25}});
        return result;
    };
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // isHidden is asked because a button on a tab that is not in front is not visible even when it
    // is on offer.
    for (const char* name : {"firstPageExcel", "meyvegenelExcel"})
        EXPECT_TRUE(widget<QPushButton>(form.get(), name)->isHidden()) << name;
    click(form.get(), "Listele");
    for (const char* name : {"firstPageExcel", "meyvegenelExcel"})
        EXPECT_FALSE(widget<QPushButton>(form.get(), name)->isHidden()) << name;

    QTableView* grid = form->pageGrid("meyvegenel");
    ASSERT_EQ(shownRowCount(grid), 2);
    EXPECT_FALSE(grid->model()->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color() ==
                 QColor(255, 255, 0));
    EXPECT_EQ(grid->model()->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(255, 255, 0));
    QStringList footer;
    for (QLabel* label : form->findChild<QWidget*>("meyvegenelFooter")->findChildren<QLabel*>())
        footer << label->text();
    // The page's footer adds up all its rows, the total row included: 2100.25 twice makes
    // 4.200,50.
    EXPECT_TRUE(footer.join(u' ').contains("4.200,50")) << footer.join(u'|').toStdString();

    // The first page's own button writes the result grid; the window's Excel the chosen page.
    run.fileDialogs.queueSaveName(home.filePath("detay"));
    click(form.get(), "firstPageExcel");
    // The suggested name comes from the declaration, while the file goes to the name queued above,
    // so both are checked.
    EXPECT_EQ(QFileInfo(run.fileDialogs.requests().back().suggested).completeBaseName(), "MEYVE DETAY");
    // The caption in A1 tells which grid was written: "Kodu" for the result grid, "Tür" for the
    // page.
    EXPECT_EQ(zitra::exporting::testing::readFirstSheet(home.filePath("detay.xlsx")).cells.value("A1").value,
              "Kodu");
    run.fileDialogs.queueSaveName(home.filePath("genel"));
    form->findChild<QAction*>("exportAction")->trigger();
    EXPECT_EQ(QFileInfo(run.fileDialogs.requests().back().suggested).completeBaseName(), "MEYVE");
    EXPECT_EQ(zitra::exporting::testing::readFirstSheet(home.filePath("genel.xlsx")).cells.value("A1").value,
              "Tür");
}

TEST_F(ReportFormTest, aGaugeInTheGridsPlaceHidesEveryResultPageWhileListing) {
    bool refuse = false;
    ReportDeclaration declaration = withKindPage(fruit, refuse);
    const auto listPages = declaration.list;
    bool tabsShown = true;
    bool gaugeShown = false;
    declaration.list = [&](const ListRequest& request) {
        // With pages the grid lies inside the tabs, so the whole tab widget has to give way to the
        // gauge, whichever page is in front.
        tabsShown = form->resultPages()->isVisible();
        gaugeShown = form->findChild<QProgressBar*>("g1")->isVisible();
        return listPages(request);
    };
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    click(form.get(), "Listele");
    EXPECT_FALSE(tabsShown);
    EXPECT_TRUE(gaugeShown);
    EXPECT_TRUE(form->resultPages()->isVisible());
    EXPECT_FALSE(form->findChild<QProgressBar*>("g1")->isVisible());
}

TEST_F(ReportFormTest, aReportWithoutPagesHasNoTabs) {
    open();
    EXPECT_EQ(form->resultPages(), nullptr);
    EXPECT_EQ(form->findChild<QTabWidget*>(), nullptr);
    EXPECT_EQ(form->pageGrid("meyvegenel"), nullptr);
}

TEST_F(ReportFormTest, printDatasetsAreReadFromTheFiltersAsTheyStandWhenAPrintRuns) {
    std::vector<QString> askedFor;
    ReportDeclaration declaration = fruit.declaration();
    // The first dataset declares its fields, the second leaves them empty and gets them from the
    // rows it returns.
    declaration.printDatasets = {
        {"gunluk",
         {"KODU"},
         [&askedFor](const ListRequest& request) {
             askedFor.push_back(request.filters.range("stock").from);
             return std::vector<QVariantMap>{{{"KODU", request.filters.range("stock").from}}};
         }},
        {"kart", {}, [](const ListRequest&) {
             return std::vector<QVariantMap>{{{"ADRES1", "Mersin"}, {"FIRKOD", 7}}};
         }}};
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_TRUE(zitra::report::saveTemplateFile("WRAPOR/meyve.prt",
                                                fruitLayout("[DATA.KODU] [gunluk.KODU] [kart.ADRES1]")));
    click(form.get(), "Listele");
    auto* stockFrom = widget<QLineEdit>(form.get(), "stockFrom");
    // Changed after the listing on purpose: the rows still come from the old filters, while the
    // print dataset must see ARMUT.
    stockFrom->setText("ARMUT");
    pressKey(form.get(), Qt::Key_F4);
    ASSERT_TRUE(form->preview());
    EXPECT_TRUE(form->preview()->prepared().missingNames.isEmpty())
        << form->preview()->prepared().missingNames.join(',').toStdString();
    EXPECT_EQ(form->preview()->prepared().texts(0).join(' '), "ELMA ARMUT Mersin LIMON ARMUT Mersin")
        << "read when printing, not when listing; a dataset without declared fields takes its rows' columns";
    // Read once for the whole print, although two rows were printed with it.
    ASSERT_EQ(askedFor.size(), 1u);

    // The designer offers them too; a print with further datasets runs with nothing listed.
    EXPECT_TRUE(form->datasets().find("gunluk"));
    EXPECT_EQ(form->datasets().find("kart")->fieldNames(), (QStringList{"ADRES1", "FIRKOD"}));
    form->preview()->close();
    // The second window has no rows and an ordinary declaration, so its own print button would be
    // refused.
    fruit.rows.clear();
    form = std::make_unique<ReportForm>(run.context, fruit.declaration());
    form->show();
    zitra::report::ReportTemplate layout = fruitLayout("[ek.KODU]");
    // The band now repeats over "ek", so the printout depends only on the dataset handed to
    // printAlso.
    layout.bands.front().dataset = "ek";
    ASSERT_TRUE(zitra::report::saveTemplateFile("WRAPOR/fis.prt", layout));
    form->printAlso("WRAPOR\\fis.prt",
                    {{"ek", {"KODU"}, [](const ListRequest&) {
                          return std::vector<QVariantMap>{{{"KODU", "A1"}}, {{"KODU", "B2"}}};
                      }}});
    EXPECT_TRUE(run.prompter.messages().empty());
    ASSERT_TRUE(form->preview());
    EXPECT_EQ(form->preview()->prepared().texts(0).join(' '), "A1 B2");
    EXPECT_FALSE(form->datasets().find("ek")) << "further datasets belong to their one print";
}

TEST_F(ReportFormTest, aWindowMayListOnOpenAndShowItsResultTabLastBehindAPageWithAFooterOfItsOwn) {
    bool refuse = false;
    ReportDeclaration declaration = withKindPage(fruit, refuse);
    declaration.listing = Listing::WhenShownAndOnRequest;
    // Moves the result grid's tab behind the declared pages; frontPage then decides which tab is
    // open when the window appears.
    declaration.firstPageLast = true;
    declaration.frontPage = "meyvegenel";
    // Without a caption for it, the page gets no export button.
    declaration.resultPages.front().exportCaption.clear();
    declaration.resultPages.front().footer = {{"TUTAR", FooterCell::Kind::Sum, "###,##0.#0"}};
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Listed once on opening, with "Listele" still offered.
    EXPECT_EQ(fruit.listings, 1);
    EXPECT_TRUE(widget<QPushButton>(form.get(), "Listele")->isVisible());
    QTabWidget* tabs = form->resultPages();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Genel");
    EXPECT_EQ(tabs->tabText(1), "Detaylı");
    EXPECT_EQ(tabs->currentIndex(), 0);
    QTableView* page = form->pageGrid("meyvegenel");
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(shownRowCount(page), 1);
    auto* footer = widget<QWidget>(form.get(), "meyvegenelFooter");
    EXPECT_EQ(widget<QLabel>(footer, "footer_TUTAR")->text(), "2.100,25");
    EXPECT_EQ(form->findChild<QPushButton*>("meyvegenelExcel"), nullptr);
    // The page's footer follows its rows.
    refuse = true;
    click(form.get(), "Listele");
    // The refused attempt ends before the fruit listing runs, so the count stays at 1, while the
    // emptied page must also empty its sum.
    EXPECT_EQ(fruit.listings, 1);
    EXPECT_NE(widget<QLabel>(footer, "footer_TUTAR")->text(), "2.100,25");
}

TEST_F(ReportFormTest, aFilterShownByAnOptionIsHiddenAndPassedOverByEnterWhileAnotherIsChosen) {
    ReportDeclaration declaration = fruit.declaration();
    auto& kind = std::get<OptionFilter>(declaration.filters.back());
    kind.shows = "warehouse";
    // Option 0 shows the warehouse, but the group opens on option 1, so the filter starts hidden.
    kind.showsAt = 0;
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* warehouse = widget<QComboBox>(form.get(), "warehouse");
    EXPECT_FALSE(warehouse->isVisible());
    EXPECT_TRUE(zitra::testing::walkEnterOrder(
        form.get(), {"fromDate", "toDate", "stockFrom", "stockTo", "accountFrom", "accountTo", "kind1"}));
    click(widget<QRadioButton>(form.get(), "kind0"));
    EXPECT_TRUE(warehouse->isVisible());
    // The warehouse comes before the options in the chain, so this walk ends on it to show that it
    // is a stop again.
    EXPECT_TRUE(zitra::testing::walkEnterOrder(
        form.get(), {"fromDate", "toDate", "stockFrom", "stockTo", "accountFrom", "accountTo", "warehouse"}));
    click(widget<QRadioButton>(form.get(), "kind1"));
    EXPECT_FALSE(warehouse->isVisible());
}

TEST_F(ReportFormTest, aWindowMayLeaveTheScreenToItsPreviewAndOfferNoCloseButton) {
    writeTemplate();
    ReportDeclaration declaration = fruit.declaration();
    // This target minimises the report window when the preview opens. Listing alone must not do
    // so, which is checked before printing.
    declaration.printing.to = Printing::To::PreviewAlone;
    declaration.offersCloseButton = false;
    form = std::make_unique<ReportForm>(run.context, declaration);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_FALSE(widget<QPushButton>(form.get(), "Cikis")->isVisible());
    click(form.get(), "Listele");
    EXPECT_FALSE(form->isMinimized());
    click(form.get(), "Yazdir");
    ASSERT_TRUE(form->preview());
    EXPECT_TRUE(form->isMinimized());
    EXPECT_TRUE(form->preview()->isVisible());
    form->preview()->close();
}
