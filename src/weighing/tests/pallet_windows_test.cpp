/*
 * Drives the pallet list and the two pallet reports as a user would and compares the pallet
 * numbers in their grids with the rows stored beforehand. Rows are written with put, windows are
 * opened by class name through the form registry, and shownNumbers reads the first grid column.
 * The clock stands at the date put gives its rows, so these fall within the dates the reports list
 * by default. The tests cover filtering by loading state, company, kind, date and typed ranges,
 * and the way the list hands a row to the entry window or deletes it.
 */
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <memory>

#include "browse/keyed_actions.h"
#include "db/change_counter.h"
#include "report_form/report_form.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "weighing/packed_pallet_window.h"
#include "weighing/pallet_store.h"
#include "weighing/pallet_windows.h"
#include "weighing/tests/pallet_fixture.h"

namespace zitra::weighing::test {
namespace {

using zitra::testing::click;
using zitra::testing::replaceText;
using zitra::testing::shownColumn;
using zitra::testing::shownRowCount;
using zitra::testing::widget;

class PalletWindows : public PalletFixture {
  protected:
    void SetUp() override {
        PalletFixture::SetUp();
        run.logInAdministrator();
        run.clock.setToday(QDate(2024, 1, 15));
        // The windows must be registered before open() is called, because it asks the registry for
        // them by class name.
        registerMainProgramPalletWindows(run.context.forms());
    }

    // PALETNO is the entry number as text, so what the grid shows in its first column tells which
    // row was listed.
    void put(int kind, double number, const QVariantMap& more = {}, const QString& company = kCompany) {
        PalletRecord row{{"SIRKOD", company},
                         {"FISTUR", kind},
                         {"GIRISKODU", number},
                         {"PALETNO", QString::number(number)},
                         {"MALKODU", "M01"},
                         {"FIRKOD", 5},
                         {"UFIRKOD", 6},
                         {"SATICIKODU", 2},
                         {"PARTNO", "P1"},
                         {"BURUT", 100},
                         {"GIRISTARIHI", QDate(2024, 1, 15)}};
        // A value in more replaces the default of the same column: {"FIRKOD", 40} takes the place
        // of 5. Columns not named keep their defaults.
        for (auto it = more.cbegin(); it != more.cend(); ++it) row.insert(it.key(), it.value());
        insertPallet(db(), row, zitra::db::saveMark());
    }

    QWidget* open(const char* className) {
        QWidget* window = run.context.forms().open(QString::fromLatin1(className));
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        return window;
    }

    QTableView* grid(QWidget* window) { return widget<QTableView>(window, "resultGrid"); }

    // The pallet numbers the grid shows, as the user reads them.
    QStringList shownNumbers(QWidget* window) { return shownColumn(grid(window), 0); }

    // Actions are found by object name among those attached to the window itself. A name that
    // matches none triggers nothing, so the tests check the effect after each call.
    void trigger(QWidget* window, const char* action) {
        for (QAction* entry : window->actions())
            if (entry->objectName() == QLatin1String(action))
                entry->trigger();
    }

    zitra::testing::TestContext run;
};

TEST_F(PalletWindows, theListByLoadingState) {
    put(kPackedPallet, 1, {{"YUKLEMEFISNO", 0}});
    put(kPackedPallet, 2, {{"YUKLEMEFISNO", 14}});
    put(kPackedPallet, 3, {{"YUKLEMEFISNO", QVariant()}});
    put(kRawPallet, 4, {{"YUKLEMEFISNO", 0}});
    // Pallet 4 is of the other kind and pallet 5 belongs to another company; neither may appear
    // under any choice.
    put(kPackedPallet, 5, {}, "999");
    // The column is set to NULL directly, so the case does not depend on how the insert treats an
    // empty value.
    db().exec("UPDATE kantargirispalet SET YUKLEMEFISNO = NULL WHERE GIRISKODU = 3");
    QWidget* window = open(kPackedListClass);
    EXPECT_EQ(window->windowTitle(), "Hazır Meyve Tartım Listesi");
    // Nothing is listed until a choice or "Listele" is used; "Kalan" is chosen at first.
    EXPECT_EQ(shownRowCount(grid(window)), 0);
    EXPECT_TRUE(widget<QRadioButton>(window, "durum2")->isChecked());
    // Pallet 3, with no loading number at all, counts neither as loaded nor as remaining and shows
    // up under durum0 alone. durum2 is checked at the start, so it comes last; that way each click
    // really changes the choice.
    const std::pair<const char*, QStringList> cases[] = {
        {"durum0", {"1", "2", "3"}}, {"durum1", {"2"}}, {"durum2", {"1"}}};
    for (const auto& [option, numbers] : cases) {
        SCOPED_TRACE(option);
        click(widget<QRadioButton>(window, option));
        EXPECT_EQ(shownNumbers(window), numbers);
    }
}

TEST_F(PalletWindows, changeOpensTheKeptWeighingOnTheRowAndDeleteRefusesALoadedPallet) {
    put(kPackedPallet, 1, {{"YUKLEMEFISNO", 0}, {"MALADI", "PORTAKAL"}});
    put(kPackedPallet, 2, {{"YUKLEMEFISNO", 14}});
    QWidget* window = open(kPackedListClass);
    click(widget<QRadioButton>(window, "durum0"));
    // Change and delete work on the grid's current row, so the row is set before each of them. Row
    // 0 is pallet 1.
    grid(window)->setCurrentIndex(grid(window)->model()->index(0, 0));
    trigger(window, "changeAction");
    QWidget* entry = run.context.forms().latest(QString::fromLatin1(kPalletEntryClass));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(widget<QLineEdit>(entry, "GIRISKODU")->text(), "1");
    EXPECT_EQ(widget<QLineEdit>(entry, "MALADI")->text(), "PORTAKAL");
    EXPECT_TRUE(widget<QRadioButton>(entry, "EskiFis")->isChecked());
    // "Ekle": the same window again, for a new pallet under the next number.
    trigger(window, "addAction");
    // The registry gives back the window already open, now switched from the old pallet to a new
    // one. Its number is 3 because 1 and 2 are taken.
    EXPECT_EQ(run.context.forms().latest(QString::fromLatin1(kPalletEntryClass)), entry);
    EXPECT_EQ(widget<QLineEdit>(entry, "GIRISKODU")->text(), "3");
    EXPECT_TRUE(widget<QRadioButton>(entry, "YeniTartim")->isChecked());

    // Row 1 is pallet 2, which stands on loading slip 14. The question is answered with Yes, so
    // the refusal comes from the slip.
    grid(window)->setCurrentIndex(grid(window)->model()->index(1, 0));
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", session::Answer::Yes);
    trigger(window, "deleteAction");
    // The whole message list is compared, so this also shows that opening and adding reported
    // nothing before.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{kPalletOnLoadingSlip});
    EXPECT_TRUE(loadPallet(db(), kCompany, kPackedPallet, 2).has_value());
    grid(window)->setCurrentIndex(grid(window)->model()->index(0, 0));
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", session::Answer::Yes);
    trigger(window, "deleteAction");
    EXPECT_FALSE(loadPallet(db(), kCompany, kPackedPallet, 1).has_value());
    // The grid is read again without another click on a choice, so the delete itself must have
    // refreshed the list.
    EXPECT_EQ(shownNumbers(window), QStringList{"2"});
    entry->close();
}

TEST_F(PalletWindows, emptyRangesListEveryPalletOfTheDatesAndShowTheirDefaults) {
    put(kPackedPallet, 1);
    put(kPackedPallet, 2);
    // A plain range comparison drops rows whose column is NULL. This pallet has three such columns
    // and must still be listed while the ranges are left empty.
    db().exec(
        "UPDATE kantargirispalet SET SATICIKODU = NULL, UFIRKOD = NULL, FIRKOD = NULL WHERE GIRISKODU = 2");
    put(kPackedPallet, 10, {{"MALKODU", ""}, {"PARTNO", ""}});
    put(kPackedPallet, 9);
    // Two rows that must stay out: one dated a day before the clock's date and one of the raw
    // kind.
    put(kPackedPallet, 11, {{"GIRISTARIHI", QDate(2024, 1, 14)}});
    put(kRawPallet, 12);
    QWidget* window = open(kPackedReportClass);
    EXPECT_EQ(window->windowTitle(), "HAZIR MAL TARTIM RAPORU");
    click(window, "Listele");
    // The pallet number is text: 10 comes before 9.
    EXPECT_EQ(shownNumbers(window), (QStringList{"1", "10", "2", "9"}));
    // The bounds are read after listing. Although the boxes now show them, pallet 2 with its NULL
    // codes and pallet 10 with its empty texts were listed, so a default bound does not filter.
    EXPECT_EQ(widget<QLineEdit>(window, "stokFrom")->text(), "0");
    EXPECT_EQ(widget<QLineEdit>(window, "stokTo")->text(), QString(20, QChar(0x015F)));
    EXPECT_EQ(widget<QLineEdit>(window, "temsilciTo")->text(), "99999999999999");
    EXPECT_EQ(widget<QLineEdit>(window, "partiTo")->text(), QString(14, QChar(0x015F)));
}

TEST_F(PalletWindows, aTypedBoundComparesAsNumberOrText) {
    put(kPackedPallet, 1, {{"FIRKOD", 5}, {"PARTNO", "A1"}});
    put(kPackedPallet, 2, {{"FIRKOD", 40}, {"PARTNO", "B1"}});
    put(kPackedPallet, 3, {{"PARTNO", ""}});
    // Pallet 3 has neither an exporter nor a batch. Once a bound is typed it must drop out, even
    // for "partiTo", where an empty text would sort below "A9".
    db().exec("UPDATE kantargirispalet SET FIRKOD = NULL WHERE GIRISKODU = 3");
    struct Case {
        const char* box;
        const char* text;
        QStringList numbers;
    };
    const Case cases[] = {{"ihracatciFrom", "6", {"2"}},  // 40 above 6 as a number, not as text
                          {"ihracatciTo", "5", {"1"}},    // the lower bound defaults to 0
                          {"partiFrom", "B", {"2"}},      // text order, an empty batch left out
                          {"partiTo", "A9", {"1"}}};
    QWidget* window = open(kPackedReportClass);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // All four boxes are emptied before each case, because one window serves them all and a
        // bound left from the last case would narrow the next.
        for (const char* name : {"ihracatciFrom", "ihracatciTo", "partiFrom", "partiTo"})
            widget<QLineEdit>(window, name)->clear();
        replaceText(widget<QLineEdit>(window, c.box), c.text);
        click(window, "Listele");
        EXPECT_EQ(shownNumbers(window), c.numbers);
    }
}

TEST_F(PalletWindows, theRawReportListsRawPalletsOnlyWithoutARepresentativeRange) {
    put(kRawPallet, 1);
    // The raw report has no representative range, so a raw pallet without a representative must
    // still be listed.
    db().exec("UPDATE kantargirispalet SET UFIRKOD = NULL WHERE GIRISKODU = 1");
    // The same number under another company: without a filter on the company, "1" would be listed
    // twice.
    put(kRawPallet, 1, {{"GIRISTARIHI", QDate(2024, 1, 15)}}, "999");
    put(kPackedPallet, 2);
    QWidget* window = open(kRawReportClass);
    EXPECT_EQ(window->windowTitle(), "İŞLENMEMİŞ TARTIM RAPORU");
    EXPECT_EQ(window->findChild<QLineEdit*>("temsilciFrom"), nullptr);
    click(window, "Listele");
    EXPECT_EQ(shownNumbers(window), QStringList{"1"});
    // Printing with nothing listed is refused with the report's message.
    run.clock.setToday(QDate(2024, 1, 16));
    // The clock now stands a day later, so the pallet of 15 January falls outside the dates and
    // the list stays empty, as the print refusal needs.
    QWidget* later = open(kRawReportClass);
    click(later, "Listele");
    EXPECT_EQ(shownRowCount(grid(later)), 0);
    click(later, "Yazdir");
    EXPECT_TRUE(run.prompter.messageTexts().contains("Ekranda Yazdırılacak Bilgi Yok"));
}

}  // namespace
}  // namespace zitra::weighing::test
