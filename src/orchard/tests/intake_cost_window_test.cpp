/*
 * Drives the intake cost window as a user would, through boxes, buttons and keys, and reads back
 * grid cells, footer labels, messages and printed pages. SetUp prepares the context, product cards
 * and producers and registers the forms, which open() relies on to find the window by class name.
 * Tests that need movements call seed() before they list. open() also replaces the printer with a
 * recorder, so printing ends in the printed vector. Answers to pick lists and the save dialog are
 * queued before the key that asks for them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "orchard/intake_cost_report.h"
#include "orchard/orchard_forms.h"
#include "report/report.h"
#include "report_form/report_form.h"
#include "shell/command_registry.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::orchard {
namespace {

using zitra::testing::click;
using zitra::testing::kCompany;
using zitra::testing::pressKey;
using zitra::testing::typeText;
using zitra::testing::widget;

// The test clock and the seeded movements share this day, so the window's opening range, today to
// today, takes in the seeded lines without any typing.
const QDate kCostWindowToday(2024, 6, 20);

// Stands in for opening a document: it keeps the path and reports success, so the export can be
// checked without starting another program.
class RecordingOpener : public session::DocumentOpener {
  public:
    bool open(const QString& path) override {
        opened << path;
        return true;
    }
    QStringList opened;
};

// What reached the printer: the pages as prepared, one entry per print.
struct PrintedReport {
    report::PageSetup page;
    QStringList texts;
    QStringList missing;
};

class IntakeCostWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db::Database& db = zitra::testing::testDatabase();
        run.context.setDatabase(&db);
        run.context.setDocumentOpener(&opener);
        run.context.sirketBilgileri().SIRKOD = kCompany;
        run.context.sirketBilgileri().CompanyName = zitra::testing::kCompanyName;
        run.clock.setToday(kCostWindowToday);
        zitra::testing::clearTables({"stok", "stkdet", "firma", "kantargiris", "sozlesmebahce"});
        // Apples in kg with crates of 20 kg; pears with no second unit.
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`) "
            "VALUES (?, '100', 'ELMA', 'KG', 'KASA', 20), (?, '200', 'ARMUT', 'KG', '', 0)",
            {kCompany, kCompany});
        db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 1, 'ÜRETİCİ BİR'), "
            "(?, 2, 'ÜRETİCİ İKİ')",
            {kCompany, kCompany});
        registerOrchardForms(run.context.forms());
    }
    // The window goes while run and printed still exist, which its printer callback and context
    // need. In a test that never opened it the pointer is null, and deleting null does nothing.
    void TearDown() override { delete form.data(); }

    // Producer 1: 10 crates and 100 kg of apples against two contracts; producer 2: 50 kg of pears without a
    // contract; 1000 kg of apples over the weighbridge, which has no producer.
    void seed() {
        line(1, "100", "ELMA", "KASA", 10, 2.5, 10);
        line(1, "100", "ELMA", "KG", 100, 1.25, 4);
        line(2, "200", "ARMUT", "KG", 50, 0, 3);
        contract(1, 1, "100", 500, 300);
        contract(2, 1, "100", 100, 60);
        zitra::testing::testDatabase().exec(
            "INSERT INTO kantargiris (SIRKOD, GIRISKODU, FISTUR, GIRISTARIHI, MALKODU, MALADI, FIRESIZ, "
            "TUTAR) VALUES (?, 1, 10, ?, '100', 'ELMA', 1000, 500)",
            {kCompany, kCostWindowToday});
    }
    void line(double account, const QString& code, const QString& name, const QString& unit, double quantity,
              double waste, double pieces) {
        // Static, so SIRA keeps rising from test to test; all the lines share slip number 1 and
        // differ by it.
        static int number = 0;
        // Each line carries stock group 5, so a main group range of 6 to 6 finds none of them.
        zitra::testing::testDatabase().exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, FIRKOD, MALKODU, MALADI, BIRIMI, "
            "MIKTAR, FARK, PARCASAYIS, STOKGRUPKODU) VALUES (?, 200, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 5)",
            {kCompany, ++number, kCostWindowToday, account, code, name, unit, quantity, waste, pieces});
    }
    // The price is fixed at 1, so these are priced contracts, not lump sums, and none would get a
    // row without intake.
    void contract(double number, double account, const QString& code, double tonnage, double amount) {
        zitra::testing::testDatabase().exec(
            "INSERT INTO sozlesmebahce (SIRKOD, SOZLESMENO, FIRKOD, MALKODU, MALADI, MIKTAR, TUTAR, FIYAT) "
            "VALUES (?, ?, ?, ?, 'ELMA', ?, ?, 1)",
            {kCompany, number, account, code, tonnage, amount});
    }

    report_form::ReportForm* open() {
        // The cast gives null both when nothing opened and when the window is of another type.
        form = qobject_cast<report_form::ReportForm*>(
            run.context.forms().open(QString::fromLatin1(kIntakeCostReportClass)));
        EXPECT_TRUE(form);
        // A fatal gtest assertion can't be used in a function that returns a value, so the throw
        // ends the test before the null form is used.
        if (!form)
            throw zitra::testing::WidgetNotFound("the intake cost window did not open");
        // prepare() has to run before the pages are read. The callback copies what the tests look
        // at, since the report is only lent to it, and returns success so the window takes the
        // print as done.
        form->setPrinter([this](report::Report& report) {
            report.prepare();
            printed.push_back(
                {report.prepared().layout.page, report.prepared().texts(0), report.missingNames()});
            return report::Outcome::success();
        });
        form->activateWindow();
        // Several tests compare QApplication::focusWidget(), which is null while no window of the
        // application is active, so the window must be active before any step is taken.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }
    QLineEdit* box(const char* name) const { return widget<QLineEdit>(form, QString::fromLatin1(name)); }
    // Footer labels are found by "footer_" plus the field name, for example footer_GIRISLER.
    QString footer(const char* field) const {
        return widget<QLabel>(form, QStringLiteral("footer_") + QString::fromLatin1(field))->text();
    }
    // The text the grid shows in a row under a column's caption.
    QString cell(int row, const QString& caption) const {
        // The column is looked up by its caption, so these checks don't depend on column order; an
        // unknown caption fails the test and gives an empty text.
        const QAbstractItemModel* model = form->grid()->model();
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() == caption)
                return zitra::testing::shownText(form->grid(), row, column);
        ADD_FAILURE() << "no column " << caption.toStdString();
        return {};
    }

    zitra::testing::TestContext run;
    RecordingOpener opener;
    QPointer<report_form::ReportForm> form;
    std::vector<PrintedReport> printed;
};

TEST_F(IntakeCostWindowTest, theMenuItemOpensARegisteredWindow) {
    bool opened = false;
    // Both halves are needed: a menu command that names the class, and a form registered under
    // that same name. With either one missing, the menu item couldn't open this window.
    for (const auto& command : zitra::shell::menuCommands())
        if (command.action.opensWindow() &&
            QString::fromLatin1(command.action.className) == QLatin1String(kIntakeCostReportClass))
            opened = true;
    EXPECT_TRUE(opened);
    EXPECT_TRUE(
        run.context.forms().registeredClasses().contains(QString::fromLatin1(kIntakeCostReportClass)));
}

TEST_F(IntakeCostWindowTest, opensOnTheStartDateWithTodayInBothDatesAndTheGridInTheTablesOrder) {
    open();
    EXPECT_EQ(form->windowTitle(), "Bahçe Girişlerin Toplam Maliyeti");
    EXPECT_EQ(QApplication::focusWidget(), widget<zitra::ui::DateBox>(form, "fromDate"));
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "fromDate")->date(), kCostWindowToday);
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "toDate")->date(), kCostWindowToday);
    EXPECT_TRUE(widget<QRadioButton>(form, "unit0")->isChecked());
    QStringList captions;
    const QAbstractItemModel* model = form->grid()->model();
    // The whole caption list is compared at once, so a missing, extra or moved column fails, and
    // so does any change of spelling, such as the capital K in "StoK Kodu".
    for (int column = 0; column < model->columnCount(); ++column)
        captions << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(captions,
              QStringList({"Firma Kodu", "Firma Adı", "StoK Kodu", "Stok Adı", "Fire Miktarı", "Girişler",
                           "Tahmini Tonaj", "Kalan", "Birim", "Parça Sayısı", "Birim Fiyat", "Mal Bedeli"}));
}

TEST_F(IntakeCostWindowTest, listingShowsTheDefaultsAndAFooterThatTakesInTheUnlistedWeighbridgeIntake) {
    seed();
    open();
    click(form, "Listele");
    // Nothing was typed before listing, so the boxes hold the widest range: stock codes are text
    // and end at thirteen "ş", while groups and accounts are numbers and end at 999999999.
    const QString highestCode(13, QChar(0x015F));
    const struct {
        const char* name;
        QString text;
    } defaults[] = {{"stockFrom", "0"},           {"stockTo", highestCode}, {"mainGroupFrom", "0"},
                    {"mainGroupTo", "999999999"}, {"accountFrom", "0"},     {"accountTo", "999999999"}};
    for (const auto& d : defaults) EXPECT_EQ(box(d.name)->text(), d.text) << d.name;

    // The assertion stops the test if rows are missing, before the cells below are read.
    ASSERT_EQ(form->rows().size(), 2u);
    EXPECT_EQ(cell(0, "Firma Kodu"), "1");
    EXPECT_EQ(cell(0, "Firma Adı"), "ÜRETİCİ BİR");
    EXPECT_EQ(cell(0, "StoK Kodu"), "100");
    EXPECT_EQ(cell(0, "Stok Adı"), "ELMA");
    EXPECT_EQ(cell(0, "Birim"), "KG");
    // 10 crates x 20 + 100 kg = 300, set against 500 + 100 = 600 of contracts, which leaves 300.
    // The price is (300 + 60) / 300 = 1,20, shown with a decimal comma.
    EXPECT_EQ(cell(0, "Girişler"), "300");
    EXPECT_EQ(cell(0, "Fire Miktarı"), "3,75");
    EXPECT_EQ(cell(0, "Parça Sayısı"), "14");
    EXPECT_EQ(cell(0, "Tahmini Tonaj"), "600");
    EXPECT_EQ(cell(0, "Kalan"), "300");
    EXPECT_EQ(cell(0, "Birim Fiyat"), "1,20");
    EXPECT_EQ(cell(0, "Mal Bedeli"), "360,00");
    EXPECT_EQ(cell(1, "Firma Adı"), "ÜRETİCİ İKİ");
    // Producer 2 has no contract, so what remains is 0 - 50 and the amount is 0.
    EXPECT_EQ(cell(1, "Kalan"), "-50");
    EXPECT_EQ(cell(1, "Mal Bedeli"), "0,00");

    // The listed rows receive 350; the footer also counts the weighbridge's 1000 kg.
    EXPECT_EQ(footer("GIRISLER"), "1350");
    EXPECT_EQ(footer("CIKISLAR"), "600");
    // 600 - 1350: the remaining total is taken from the footer's own intake, so it differs from
    // the 300 - 50 = 250 that the two rows add up to.
    EXPECT_EQ(footer("KALAN"), "-750");
    EXPECT_EQ(footer("GIRISLERINTUTARI"), "360,00");
}

TEST_F(IntakeCostWindowTest, theChosenUnitConvertsByTheCardAndACardWithoutItShowsUndefined) {
    seed();
    open();
    const struct {
        const char* option;
        const char* apples;
        const char* appleUnit;
        const char* pears;
        const char* pearUnit;
        const char* footerIn;
    } cases[] = {
        {"unit0", "300", "KG", "50", "KG", "1350"},
        // (10 x 20 + 100) / 20 = 15 crates; the weighbridge's 1000 kg are 50 more in the footer.
        {"unit1", "15", "KASA", "0", "Tanımsız", "65"},
    };
    // The results start empty, so rows appearing here would mean that the option button had
    // started a listing.
    click(form, "unit1");
    EXPECT_TRUE(form->rows().empty()) << "choosing a unit lists nothing by itself";
    // unit1 is already chosen when the loop starts, so the cases test the switch back to the first
    // unit as well as the switch to the second.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        click(form, c.option);
        click(form, "Listele");
        ASSERT_EQ(form->rows().size(), 2u);
        EXPECT_EQ(cell(0, "Girişler"), c.apples);
        EXPECT_EQ(cell(0, "Birim"), c.appleUnit);
        EXPECT_EQ(cell(1, "Girişler"), c.pears);
        EXPECT_EQ(cell(1, "Birim"), c.pearUnit);
        EXPECT_EQ(cell(0, "Tahmini Tonaj"), "600");  // the contracts stay in their own unit
        EXPECT_EQ(footer("GIRISLER"), c.footerIn);
    }
}

TEST_F(IntakeCostWindowTest, theRangesNarrowTheListingAndAnEmptyResultSaysNothing) {
    seed();
    open();
    const struct {
        const char* name;
        QString stockTo;
        QString group;
        QString account;
        int rows;
        const char* footerIn;
    } cases[] = {
        {"one producer", "", "", "2", 1, "50"},
        {"codes up to 150", "150", "", "", 1, "1300"},
        {"another group", "", "6", "", 0, "0"},
        {"no such producer", "", "", "9", 0, "0"},
    };
    // Producer 2 alone leaves 50, because the weighbridge entry belongs to no producer. Codes up
    // to "150" keep the apples, 300 + 1000 = 1300, and drop the pears with code "200".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes keep their contents from one case to the next, so all six are emptied before
        // the new limits go in.
        for (const char* name :
             {"stockFrom", "stockTo", "mainGroupFrom", "mainGroupTo", "accountFrom", "accountTo"})
            box(name)->clear();
        box("stockTo")->setText(c.stockTo);
        box("mainGroupFrom")->setText(c.group);
        box("mainGroupTo")->setText(c.group);
        box("accountFrom")->setText(c.account);
        box("accountTo")->setText(c.account);
        // Messages are forgotten just before the click, so the check below sees only those of this
        // listing, even when it finds no rows.
        run.prompter.clearRecorded();
        click(form, "Listele");
        EXPECT_EQ(int(form->rows().size()), c.rows);
        EXPECT_EQ(footer("GIRISLER"), c.footerIn);
        EXPECT_TRUE(run.prompter.messages().isEmpty());
    }
}

TEST_F(IntakeCostWindowTest, printingWithNothingListedSaysSoAndPrintsNothing) {
    open();
    click(form, "Listele");
    // The focus is first put somewhere else, so finding it on fromDate at the end shows that the
    // refused print moved it there.
    widget<QLineEdit>(form, "accountTo")->setFocus();
    click(form, "Yazdir");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Yazdıralacak Bilgi Yok"});
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(QApplication::focusWidget(), widget<zitra::ui::DateBox>(form, "fromDate"));
}

TEST_F(IntakeCostWindowTest, printingSendsTheBuiltInLayoutStraightToThePrinterWithTheListedRows) {
    seed();
    open();
    click(form, "Listele");
    // F4 prints just as the "Yazdir" button does further down.
    pressKey(form, Qt::Key_F4);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(run.prompter.messages().isEmpty()) << run.prompter.messageTexts().join('|').toStdString();
    // No preview exists afterwards: the report went directly to the printer callback.
    EXPECT_EQ(form->preview(), nullptr);
    const PrintedReport& page = printed.front();
    EXPECT_EQ(page.page.paper, "A4");
    EXPECT_EQ(page.page.orientation, report::Orientation::Landscape);
    EXPECT_TRUE(page.missing.isEmpty()) << page.missing.join(',').toStdString();
    for (const char* text : {"BAHÇE ANALİZ RAPORU",
                             "Şirket Adı : Test Narenciye A.Ş.",
                             "Tarih Aralığı : 20.06.2024-20.06.2024",
                             "Cari Hesap : ",
                             "Sözleşme Kriteri : KABALA ANLAŞMA",
                             "Sayfa : 1",
                             "Müstahsil",
                             "Stok Adı",
                             "Parça Sayısı",
                             "Girişler",
                             "Tahmini Tonaj",
                             "Kalan",
                             "Ort Fiyat /Fiyat",
                             "Mal Bedeli",
                             "İnd.Tut/Fire",
                             "ÜRETİCİ BİR",
                             "ÜRETİCİ İKİ",
                             "TOPLAMLAR",
                             "360,00",
                             "1,20"})
        EXPECT_TRUE(page.texts.contains(QString::fromUtf8(text))) << text;
    // "TOPLAMLAR" sums the printed rows: 350 received, not the footer's 1350.
    EXPECT_EQ(page.texts.count("350"), 1) << page.texts.join('|').toStdString();
    EXPECT_FALSE(page.texts.contains("1.350"));

    // One producer in both account boxes names him on the page; differing boxes leave the line blank again.
    for (const auto& [from, to, heading] :
         {std::tuple{"1", "1", "Cari Hesap : ÜRETİCİ BİR"}, std::tuple{"1", "2", "Cari Hesap : "}}) {
        // The heading is checked after a new listing for each pair of boxes.
        box("accountFrom")->setText(from);
        box("accountTo")->setText(to);
        click(form, "Listele");
        click(form, "Yazdir");
        // contains() compares whole texts, so the bare "Cari Hesap : " matches only when no name
        // follows it. Each print adds an entry, so back() is the latest.
        EXPECT_TRUE(printed.back().texts.contains(QString::fromUtf8(heading))) << heading;
    }
}

TEST_F(IntakeCostWindowTest, theRedLabelNamesTheAccountOnlyWhenBothBoxesHoldTheSameWholeNumber) {
    open();
    QLabel* name = widget<QLabel>(form, "accountName");
    const struct {
        const char* from;
        const char* to;
        const char* shown;
    } cases[] = {{"1", "1", "ÜRETİCİ BİR"},
                 {"1", "2", ""},
                 {"2", "02", "ÜRETİCİ İKİ"},
                 {"9", "9", ""},
                 {"", "1", ""},
                 {"1", "1", "ÜRETİCİ BİR"},
                 {"0", "999999999", ""}};
    // The boxes are compared as numbers, so "2" and "02" are the same account. Account 9 has no
    // card and an empty box is no number, so both leave the label blank. The first pair comes back
    // later to show that a blanked label fills again.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        box("accountFrom")->setText(QString::fromLatin1(c.from));
        box("accountTo")->clear();
        // The second box is emptied and typed key by key, then left with Enter, so the label is
        // checked after real input and a real change of focus.
        typeText(box("accountTo"), QString::fromLatin1(c.to));
        QTest::keyClick(box("accountTo"), Qt::Key_Return);  // Enter leaves the box for "Listele"
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "Listele");
        EXPECT_EQ(name->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(name->styleSheet(), "color: red;");
    }
}

TEST_F(IntakeCostWindowTest, enterWalksTheRangesToListeleAndAPickedGroupMovesOnToTheAccounts) {
    seed();
    open();
    const QStringList order{"fromDate",    "toDate",      "stockFrom", "stockTo", "mainGroupFrom",
                            "mainGroupTo", "accountFrom", "accountTo", "Listele"};
    // The walk hands back the widget it ended on, "Listele", and null would mean the order was
    // broken. Enter on that button then lists the two seeded rows.
    QWidget* current = zitra::testing::walkEnterOrder(form, order);
    ASSERT_TRUE(current);
    pressKey(current, Qt::Key_Return);
    EXPECT_EQ(form->rows().size(), 2u);

    // The choice is queued before F11 asks for it. The group's 5.0 is written as "5", and the
    // focus moves on to the next range.
    run.pickers.expectPick("Tgrupl", QVariantMap{{"KODU", 5.0}});
    pressKey(box("mainGroupTo"), Qt::Key_F11);
    EXPECT_EQ(box("mainGroupTo")->text(), "5");
    EXPECT_EQ(QApplication::focusWidget(), box("accountFrom"));
    // A list closed without a choice leaves the box and the focus where they were.
    run.pickers.expectPick("Tfirmag", std::nullopt);
    box("accountFrom")->setText("2");
    pressKey(box("accountFrom"), Qt::Key_F11);
    EXPECT_EQ(box("accountFrom")->text(), "2");
    EXPECT_EQ(QApplication::focusWidget(), box("accountFrom"));
    // A picked stock code fills its box but, unlike a picked group, leaves the focus there.
    run.pickers.expectPick("Tstoklist", QVariantMap{{"KODU", "ÜZÜM"}});
    pressKey(box("stockTo"), Qt::Key_F11);
    EXPECT_EQ(box("stockTo")->text(), "ÜZÜM");
    EXPECT_EQ(QApplication::focusWidget(), box("stockTo"));
}

TEST_F(IntakeCostWindowTest, textTypedIntoDateAndNumberBoxesNeitherCrashesNorBreaksTheListing) {
    seed();
    open();
    typeText(widget<zitra::ui::DateBox>(form, "fromDate"), "ab.cd");
    typeText(box("accountFrom"), "x1y");
    typeText(box("mainGroupTo"), "ş");
    // The number boxes drop letters as they are typed: "x1y" leaves "1" and "ş" leaves nothing.
    EXPECT_EQ(box("accountFrom")->text(), "1");
    EXPECT_EQ(box("mainGroupTo")->text(), "");
    box("accountTo")->setText("1a");  // as if pasted past the key filter
    click(form, "Listele");
    // How "1a" is read isn't pinned down here; the listing only has to finish with no more than
    // the two seeded rows, and the date box has to hold a valid date.
    EXPECT_LE(form->rows().size(), 2u);
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "fromDate")->date().isValid(), true);
    // With a proper account and date put back, the same window lists again, so the bad input left
    // nothing behind that blocks it. The range 1 to 1 leaves producer 1 alone.
    box("accountTo")->setText("1");
    widget<zitra::ui::DateBox>(form, "fromDate")->setDate(kCostWindowToday);
    click(form, "Listele");
    ASSERT_EQ(form->rows().size(), 1u);
    EXPECT_EQ(cell(0, "Firma Adı"), "ÜRETİCİ BİR");
}

TEST_F(IntakeCostWindowTest, theExportWritesTheGridAndOpensTheFile) {
    seed();
    open();
    click(form, "Listele");
    // The folder and the file in it are removed when this object goes out of scope, after the
    // checks have run.
    QTemporaryDir folder;
    const QString file = folder.filePath("maliyet.xlsx");
    // The name has to be queued before F5, because the export asks for it while the key press is
    // being handled.
    run.fileDialogs.queueSaveName(file);
    pressKey(form, Qt::Key_F5);
    EXPECT_TRUE(QFile::exists(file));
    // The opener must receive exactly the path chosen in the dialog, and only once.
    EXPECT_EQ(opener.opened, QStringList{file});
    EXPECT_TRUE(run.prompter.messages().isEmpty());
}

}  // namespace
}  // namespace zitra::orchard
