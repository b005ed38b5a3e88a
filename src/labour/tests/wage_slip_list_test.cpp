// "Yevmiye Fişleri" driven as a user does: the lines of both documents in a date range, and the editors they
// open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include "browse/browse_list_form.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/slip_save.h"
#include "labour/daily_wage_slip.h"
#include "labour/labour_forms.h"
#include "labour/tests/labour_test_support.h"
#include "labour/time_sheet.h"
#include "labour/wage_slip_list.h"
#include "session/form_registry.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

using namespace zitra::documents;
using namespace zitra::labour;
using namespace zitra::labour::support;
namespace dt = zitra::documents::test;
namespace browse = zitra::browse;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

namespace {

// The test clock is set to this day, so the month the list covers is March 2026 whenever the tests
// run.
const QDate kListDay(2026, 3, 17);

struct ListRun : CommandRun {
    zitra::testing::TestContext run;
    // Guarded pointers, because an editor may already be gone when the test ends, for instance
    // closed after its save. Such an entry reads as null and is not deleted twice.
    std::vector<QPointer<QWidget>> windows;

    // Stores the accounts and the card the slips draw on. On a worker's account DEVREDENBORC is
    // the day wage and DEVREDENALACAK the hour wage, so AHMET earns 850 a day and 120 an hour.
    ListRun() {
        clearLabour();
        run.logInAdministrator();
        run.clock.setToday(kListDay);
        registerLabourForms(run.context.forms());
        dt::insertAccount(500, "ÇAVUŞ ALİ", {{"DEVREDENBORC", 400.0}});
        dt::insertAccount(101, "AHMET", {{"DEVREDENBORC", 850.0}, {"DEVREDENALACAK", 120.0}});
        dt::insertAccount(102, "MEHMET", {{"DEVREDENBORC", 600.0}});
        // The time sheet puts the card with code 1 on a worker's line by default. Without this
        // card the lines would have no MALKODU and timeSheet() would be refused on saving.
        insertWageCard("1", "GÜNLÜK İŞ", 700, 90, 1);
    }
    // Runs before the members are destroyed, so the windows go while the context they were opened
    // from is still there.
    ~ListRun() {
        for (const QPointer<QWidget>& window : windows)
            if (window) {
                window->hide();
                delete window.data();
            }
    }

    // Saves a foreman's slip of two worker days through the editor itself, without a window, and
    // returns its number. At the 400 on account 500 the line comes to 800.
    double foremanSlip(const QDate& day) {
        DailyWageEditor editor(zitra::testing::testDatabase(), dt::login());
        editor.slipNew();
        editor.header().set("FISTAR", day);
        editor.header().set("FIRKOD", 500.0);
        editor.accountEnter(500);
        const int row = editor.appendLine();
        editor.lines()[0].set("MALADI", QString::fromUtf8(kWorkerDays));
        editor.lines()[0].set("MIKTAR", 2.0);
        editor.lineLookupCell(row, QStringLiteral("MIKTAR"));
        EXPECT_TRUE(slipSave(editor, services()).done());
        const double number = editor.header().num("FISNO");
        editor.close();
        return number;
    }

    // Saves one sheet with a line for each of the two workers and returns its number. In the list
    // it therefore gives two rows.
    double timeSheet(const QDate& day) {
        TimeSheetEditor editor(zitra::testing::testDatabase(), dt::login());
        editor.slipNew();
        editor.header().set("FISTAR", day);
        editor.header().set("FATNO", 1.0);
        for (double worker : {101.0, 102.0}) {
            const int row = editor.appendLine();
            editor.lines()[std::size_t(row)].set("FIRKOD", worker);
            // Setting FIRKOD alone is not enough: this lookup brings in name, wage, one day and
            // the kind of work, which saveRefusal asks for.
            editor.lineLookupCell(row, QStringLiteral("FIRKOD"));
        }
        EXPECT_TRUE(slipSave(editor, services()).done());
        return editor.header().num("FISNO");
    }

    browse::BrowseListForm* open() {
        auto* list = dynamic_cast<zitra::browse::BrowseListForm*>(
            run.context.forms().open(QString::fromLatin1(kWageSlipListClass), {}));
        // An EXPECT does not stop the test, so a null list can still be returned. The destructor
        // skips a null entry.
        EXPECT_NE(list, nullptr);
        windows.push_back(list);
        return list;
    }

    // Gives the latest window of the class, or null when there is none; the tests use the null to
    // prove that nothing was opened. A window found is kept for the destructor to delete.
    DocumentEditorForm* openedEditor(const char* className) {
        auto* editor =
            dynamic_cast<DocumentEditorForm*>(run.context.forms().latest(QString::fromLatin1(className)));
        if (editor)
            windows.push_back(editor);
        return editor;
    }

    static void trigger(QWidget* window, const char* name) { widget<QAction>(window, name)->trigger(); }
};

}  // namespace

TEST(WageSlipList, listsTheMonthsLinesOfBothDocumentsAndOpensEachInItsEditor) {
    ListRun r;
    r.foremanSlip(kListDay);
    r.foremanSlip(QDate(2026, 2, 28));  // last month: not listed
    const double sheet = r.timeSheet(kListDay.addDays(-1));
    auto* list = r.open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Yevmiye Fişleri"));
    QTableView* grid = list->grid();
    // Two lines of the sheet of 16 March and one of the slip of 17 March; the February slip falls
    // outside the month.
    ASSERT_EQ(shownRowCount(grid), 3);
    // By date: the sheet's two workers first.
    EXPECT_EQ(shownText(grid, 0, 5), QStringLiteral("AHMET"));
    EXPECT_EQ(shownText(grid, 2, 5), QStringLiteral("ÇAVUŞ ALİ"));
    // 2 days at 400 make 800, shown with a decimal comma.
    EXPECT_EQ(shownText(grid, 2, 8), QStringLiteral("800,00"));

    // Row 1 is the sheet's second worker. A row is a line, but its whole document is opened, so
    // the editor shows both lines.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    ListRun::trigger(list, "Degistir");
    DocumentEditorForm* editor = r.openedEditor(kTimeSheetClass);
    ASSERT_NE(editor, nullptr);
    EXPECT_DOUBLE_EQ(editor->editor().header().num("FISNO"), sheet);
    EXPECT_EQ(shownRowCount(editor->grid()), 2);
    // This is the flag the time sheet's profile names as listRefreshFlag. It reads 1 while an
    // editor opened from the list is up.
    EXPECT_DOUBLE_EQ(r.run.context.sirketBilgileri().LabourSlipListRefresh, 1);
    editor->close();
    QApplication::processEvents();

    grid->setCurrentIndex(grid->model()->index(2, 0));
    ListRun::trigger(list, "Incele");
    DocumentEditorForm* slip = r.openedEditor(kDailyWageClass);
    ASSERT_NE(slip, nullptr);
    EXPECT_EQ(slip->editor().lines().size(), 1u);
    // Incele opens the slip for viewing: its line is there, but it can be neither saved nor
    // deleted.
    EXPECT_FALSE(widget<QPushButton>(slip, "save")->isEnabled());
    EXPECT_FALSE(widget<QPushButton>(slip, "delete")->isEnabled());
}

TEST(WageSlipList, aPlainUserViewsButDoesNotChangeAndARowOfNoKindOpensNothing) {
    ListRun r;
    r.timeSheet(kListDay);
    // Done in the table after the save, because saveLine writes the line's SIRA into OZELKODU.
    // With 0 there the row of worker 102 belongs to neither document.
    exec(QStringLiteral("UPDATE stkdet SET OZELKODU = 0 WHERE FIRKOD = 102"));
    // Takes the right to change away after the administrator's login, and before the list is
    // opened.
    r.run.context.sirketBilgileri().YETKI = QStringLiteral("N");
    auto* list = r.open();
    QTableView* grid = list->grid();
    ASSERT_EQ(shownRowCount(grid), 2);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    ListRun::trigger(list, "Degistir");
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QStringLiteral("Değiştirme Yetkiniz Yok"));
    EXPECT_EQ(r.openedEditor(kTimeSheetClass), nullptr);
    grid->setCurrentIndex(grid->model()->index(1, 0));
    ListRun::trigger(list, "Incele");
    EXPECT_EQ(r.openedEditor(kTimeSheetClass), nullptr);
    // The counter-check: the first row still opens for viewing, so the nulls above came from the
    // missing right and the missing kind.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    ListRun::trigger(list, "Incele");
    ASSERT_NE(r.openedEditor(kTimeSheetClass), nullptr);
}

TEST(WageSlipList, aSheetSavedFromTheListShowsThereAtOnce) {
    ListRun r;
    auto* list = r.open();
    // The list is opened while empty, so the row counted at the end can only have arrived by a
    // refresh.
    EXPECT_EQ(shownRowCount(list->grid()), 0);
    ListRun::trigger(list, "YevmiyeFisiToplu");
    DocumentEditorForm* editor = r.openedEditor(kTimeSheetClass);
    ASSERT_NE(editor, nullptr);
    editor->editor().header().set("FISTAR", kListDay);
    editor->editor().header().set("FATNO", 4.0);
    // The cast relies on the window having been looked up by kTimeSheetClass, whose editor is a
    // TimeSheetEditor.
    auto& sheet = static_cast<TimeSheetEditor&>(editor->editor());
    // Both workers have a day wage above 0, but the query also wants HESAPTURADI to be PERSONEL.
    sheet.bringInAllPersonnel();
    ASSERT_EQ(sheet.lines().size(), 0u);  // no worker has the personnel mark
    const int row = sheet.appendLine();
    sheet.lines()[std::size_t(row)].set("FIRKOD", 101.0);
    sheet.lineLookupCell(row, QStringLiteral("FIRKOD"));
    widget<QPushButton>(editor, "save")->click();
    QApplication::processEvents();
    EXPECT_EQ(shownRowCount(list->grid()), 1);
    // Back at 0 once the list has taken in the saved sheet.
    EXPECT_DOUBLE_EQ(r.run.context.sirketBilgileri().LabourSlipListRefresh, 0);
}

TEST(WageSlipList, aListOfLinesShowsNoSearchAndNoLinesBelow) {
    ListRun r;
    r.timeSheet(kListDay);
    auto* list = r.open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(shownRowCount(list->grid()), 2);
    // isVisibleTo asks whether the widget would show if the list did, so the checks do not depend
    // on the window being on screen.
    EXPECT_TRUE(list->grid()->isVisibleTo(list));
    EXPECT_FALSE(widget<QLineEdit>(list, "Edit2")->isVisibleTo(list));
    EXPECT_FALSE(widget<QTableView>(list, "DBGrid1")->isVisibleTo(list));
}
