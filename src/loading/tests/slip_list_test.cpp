// The list of loading slips driven as a user would.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "loading/loading_forms.h"
#include "loading/slip_form.h"
#include "loading/tests/loading_fixture.h"
#include "report/handed_templates.h"
#include "report_designer/report_designer.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::loading::test {
namespace {

using zitra::testing::click;
using zitra::testing::shownRows;
using zitra::testing::widget;

// Starts with pallets 1 to 5 in the database and no slip. A test that needs slips calls storeSlips
// before openList, because the list reads the tables as it opens and the tests look at its rows
// without pressing Listele first.
class SlipListWindow : public LoadingWindowFixture {
  protected:
    void SetUp() override {
        LoadingWindowFixture::SetUp();
        for (double n = 1; n <= 5; ++n) putPallet(n);
    }
    QWidget* openList() {
        QWidget* window = run.context.forms().open(QString::fromLatin1(kSlipListClass));
        window->show();
        return window;
    }
    // Three stored slips: a two-pallet one of the batch, a three-pallet one without a net weight and one
    // without a currency.
    void storeSlips() {
        // The order fixes the numbers the tests count on: the batch slip becomes 1, the other 2. A
        // failed ASSERT leaves just this helper, so the calling test runs on.
        SlipDocument first = batchSlip();
        ASSERT_TRUE(storeSlip(first));
        putPallet(6, "13");
        SlipDocument second = newSlip(3);
        second.header.insert("PARTINO", "13");
        second.rows = {SlipRow{{"SIRA", 1.0}}};
        // front() needs a row to be there, so pallet 6 has to be put in before this query.
        fillSlot(second.rows[0], 0, db().rows("SELECT * FROM kantargirispalet WHERE GIRISKODU = 6").front());
        ASSERT_TRUE(storeSlip(second));
        db().exec("UPDATE yuklemeana SET DOVIZTURU = NULL WHERE FISNO = 2");
    }
};

TEST_F(SlipListWindow, theSlipsTheirTotalsAndThePackedPalletsOfTheRange) {
    storeSlips();
    QWidget* list = openList();
    auto* from = widget<zitra::ui::DateBox>(list, "DateTimePicker1");
    EXPECT_EQ(from->date(), QDate(2026, 12, 1));
    auto* slips = widget<QTableView>(list, "cxGrid1");
    const auto rows = shownRows(slips);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][columnOf(slips, "Alıcı Ünvanı")], "ALICI MEYVE");
    // 8.320,500 over 3.698 kg, five pallets of 739,6 kg, gives 2,250: the price of 2,5 less 10
    // percent.
    EXPECT_EQ(rows[0][columnOf(slips, "Ort.Fiyat")], "2,250");
    EXPECT_EQ(rows[0][columnOf(slips, "Tutarı")], "8.320,500");
    EXPECT_EQ(rows[1][columnOf(slips, "Ort.Fiyat")], "");  // no net weight, no average
    const auto totals = shownRows(widget<QTableView>(list, "TOPLAMLAR"));
    ASSERT_EQ(totals.size(), 1);  // the slip without a currency is in no total
    EXPECT_EQ(totals[0][0], "TL");
    EXPECT_EQ(totals[0][6], "8.320,50");
    auto* pallets = widget<QTableView>(list, "RAPOR");
    const auto palletRows = shownRows(pallets);
    // Five pallets of slip 1 and one of slip 2, in slip order, so the first and the last row stand
    // for the two slips.
    ASSERT_EQ(palletRows.size(), 6);
    EXPECT_EQ(palletRows[0][columnOf(pallets, "Yükleme Fiş No")], "1");
    EXPECT_EQ(palletRows[5][columnOf(pallets, "Yükleme Fiş No")], "2");

    // An earlier range lists nothing.
    from->setDate(QDate(2026, 12, 19));
    // Listele reads the tables again with the new start date. Both grids have to empty, so neither
    // may keep rows of the previous reading.
    click(list, "Listele");
    EXPECT_TRUE(shownRows(slips).isEmpty());
    EXPECT_TRUE(shownRows(pallets).isEmpty());
}

// The dispatch note's designer is offered what its print is: the template names nothing the designer lacks,
// and the window declares the same datasets for both templates it prints or designs.
TEST_F(SlipListWindow, theDispatchNotesDesignerIsOfferedWhatItsPrintIs) {
    storeSlips();
    // The templates are found under the program home, so it points at the source tree's share
    // folder while the two commands run. It is put back before the first ASSERT below, since a
    // failing one returns at once and would leave the setting to later tests.
    qputenv("ZITRA_HOME", QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath("share").toUtf8());
    QWidget* list = openList();
    auto* slips = widget<QTableView>(list, "cxGrid1");
    zitra::testing::chooseInPopUp(slips->viewport(), {QString::fromUtf8("İrsaliye Yazdır")});
    zitra::testing::chooseInPopUp(slips->viewport(), {QString::fromUtf8("İrsaliye Dizayn")});
    QApplication::processEvents();
    zitra::testing::restoreProgramHome();
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join(";").toStdString();
    report_designer::ReportDesigner* designer = nullptr;
    // Hidden designers can be among the top-level widgets too, so visibility decides.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<report_designer::ReportDesigner*>(top); shown && shown->isVisible())
            designer = shown;
    ASSERT_NE(designer, nullptr);
    EXPECT_TRUE(designer->fileName().contains("satisirsaliyesi.prt")) << designer->fileName().toStdString();
    EXPECT_EQ(designer->missingNames(), QStringList());

    // The list is held as a QWidget, so the cast goes across to the interface at run time and
    // gives null if the window does not implement it.
    const auto* hands = dynamic_cast<const report::HandsTemplates*>(list);
    ASSERT_NE(hands, nullptr);
    const std::vector<report::TemplateHanding> handed = hands->handedTemplates();
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0].datasets, handed[1].datasets);
    QStringList names;
    for (const auto& [name, fields] : handed[0].datasets) names << name;
    EXPECT_EQ(names, QStringList({"detay", "firmat", "stkfist", "TOPLAM", "RAPOR"}));
    designer->close();
}

TEST_F(SlipListWindow, changeOpensEachSlipInTheWindowOfItsKind) {
    storeSlips();
    QWidget* list = openList();
    auto* slips = widget<QTableView>(list, "cxGrid1");
    for (const auto& [row, className] :
         {std::pair{1, kThreePalletSlipClass}, std::pair{0, kTwoPalletSlipClass}}) {
        // Degistir works on the current row. Row 1 is slip 2 with one line; row 0 is slip 1, whose
        // five pallets fill three lines of 2, 2 and 1.
        slips->setCurrentIndex(slips->model()->index(row, 0));
        click(list, "Degistir");
        QWidget* editor = run.context.forms().latest(QString::fromLatin1(className));
        ASSERT_NE(editor, nullptr) << className;
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(widget<QLineEdit>(editor, "Edit1")->text(), QString::number(row + 1));
        EXPECT_EQ(shownRows(widget<QTableView>(editor, "DBGrid1")).size(), row == 0 ? 3 : 1);
    }
}

TEST_F(SlipListWindow, aSlipWindowThatSavesOrDeletesListsTheSlipsAgain) {
    // Opened while no slip is stored, so the row seen at the end must come from a listing made
    // after the save; the test does not press Listele.
    QWidget* list = openList();
    auto* slips = widget<QTableView>(list, "cxGrid1");
    EXPECT_TRUE(shownRows(slips).isEmpty());
    click(list, "iki");
    // A QPointer turns null if the window is deleted while events run, where a plain pointer would
    // dangle.
    QPointer<QWidget> editor = run.context.forms().latest(QString::fromLatin1(kTwoPalletSlipClass));
    ASSERT_FALSE(editor.isNull());
    auto* buyer = widget<QLineEdit>(editor, "FIRKOD");
    zitra::testing::replaceText(widget<QLineEdit>(editor, "PARTINO"), "12");
    zitra::testing::replaceText(buyer, "120");
    widget<QLineEdit>(editor, "NAKLIYECI")->setFocus();
    QApplication::processEvents();
    for (const char* name : {"NAKLIYECI", "PLAKA", "SOFOR", "SOFORTELEFON"})
        zitra::testing::replaceText(widget<QLineEdit>(editor, name), "X");
    click(editor, "dxButton9");
    click(editor, "dxButton1");
    QApplication::processEvents();
    ASSERT_EQ(shownRows(slips).size(), 1);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList());
}

TEST_F(SlipListWindow, closingKeepsTheSlipGridsLayoutBesideTheProgram) {
    QTemporaryDir home;
    qputenv("ZITRA_HOME", home.path().toUtf8());
    QWidget* list = openList();
    auto* slips = widget<QTableView>(list, "cxGrid1");
    slips->setColumnHidden(columnOf(slips, "Plaka"), true);
    list->close();
    EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath("TARACYUKLEME.INI")));
    QWidget* again = openList();
    auto* restored = widget<QTableView>(again, "cxGrid1");
    EXPECT_TRUE(restored->isColumnHidden(columnOf(restored, "Plaka")));
    // Closed while ZITRA_HOME still names the temporary folder, because closing writes the layout
    // file there.
    again->close();
    zitra::testing::restoreProgramHome();
}

}  // namespace
}  // namespace zitra::loading::test
