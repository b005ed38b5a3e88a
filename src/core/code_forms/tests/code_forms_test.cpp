/*
 * Drives the pick list and the in-place code grid through their real widgets, with key presses and
 * button clicks, and checks the answer, the rows shown and what the database holds afterwards. The
 * fixture gives the context the test database and company code, then seeds three brands whose
 * names and cases the searches are built around. A test fills in a definition, builds the window
 * from it, finds the child widgets by object name and types into them. Messages to the user are
 * recorded by the prompter in the test context, so a refusal is checked as text. Tests about
 * activation or geometry first wait until the window system has really shown or activated the
 * window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "code_forms/code_grid_form.h"
#include "code_forms/code_pick_list.h"
#include "code_forms/code_windows.h"
#include "db/change_counter.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

using namespace zitra::code_forms;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::typeText;
using zitra::testing::widget;

namespace {

// The context and the seeded rows must carry the same company code, because the queries here read
// by SIRKOD.
const QString kCompanyCode = QString::fromUtf8(zitra::testing::kCompany);

// Declares the brand list most tests start from. KODU is grid column 0 and ADI column 1, which the
// tests rely on when they read cells by number. The order, the searched column and the Esc answer
// stay at their defaults; a test that needs another value changes the returned copy before
// building the list, since the list takes the definition in its constructor.
PickListDefinition brandList(SearchMode mode) {
    PickListDefinition list;
    list.className = QStringLiteral("Tmarkalistesi");
    list.table = QStringLiteral("marka");
    list.columns = {{QStringLiteral("KODU"), QStringLiteral("Kodu")},
                    {QStringLiteral("ADI"), QStringLiteral("Adı")}};
    list.searchLabel = QStringLiteral("Grup Adı");
    list.search = mode;
    return list;
}

// Each test gets its own context but works on the database that testDatabase() hands out, so SetUp
// empties the tables before seeding them.
class CodeFormsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run.context.setDatabase(&db);
        run.context.sirketBilgileri().SIRKOD = kCompanyCode;
        zitra::testing::clearTables({"marka", "deprtman"});
        // Three brands cover the cases: by name they come as ARMUT, kan elma, KAN PORTAKAL, which
        // differs from their code order 2, 3, 1, and two of them begin with "kan" in different
        // case. Just the first element names std::pair, and that fixes the type for the braced
        // ones after it.
        for (const auto& [code, name] : {std::pair{1, "KAN PORTAKAL"}, {2, "ARMUT"}, {3, "kan elma"}})
            db.exec(QStringLiteral("INSERT INTO marka (SIRKOD, KODU, ADI) VALUES (?, ?, ?)"),
                    {kCompanyCode, code, QString::fromUtf8(name)});
    }

    zitra::db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
};

// Typing filters the rows, and Enter pressed in the search field, without entering the grid, takes
// the row that is left.
TEST_F(CodeFormsTest, aNarrowingListSearchesByPatternAndReturnsTheRowOnEnter) {
    CodePickList list(run.context, brandList(SearchMode::Narrow));
    auto* grid = widget<QTableView>(&list, QStringLiteral("liste"));
    // ARMUT was inserted second and has code 2, so finding it in row 0 shows that neither
    // insertion nor code decides the order.
    EXPECT_EQ(shownText(grid, 0, 1), QStringLiteral("ARMUT"));  // ordered by name

    auto* search = widget<QLineEdit>(&list, QStringLiteral("ara"));
    typeText(search, QStringLiteral("kan elma"));
    // Stops here if the filter failed, since Enter would otherwise pick from the wrong rows and
    // hide the cause.
    ASSERT_EQ(shownRowCount(grid), 1);
    pressKey(search, Qt::Key_Return);
    EXPECT_EQ(list.pickResult(), PickResult::Ok);
    ASSERT_TRUE(list.chosenRow());
    // Codes are compared as numbers here, so the text form the driver gives them does not matter.
    EXPECT_EQ(list.chosenRow()->value(QStringLiteral("KODU")).toDouble(), 3);
    EXPECT_EQ(list.chosenRow()->value(QStringLiteral("ADI")).toString(), QStringLiteral("kan elma"));
}

// A list of many columns opens wide enough to show them all where the screen has room (a clerk choosing a
// cheque sees its number, customer and amount without scrolling), and no wider than the screen where it has
// not.
TEST_F(CodeFormsTest, aListOfManyColumnsOpensShowingThemAllWithinTheScreen) {
    const QStringList columns{"FIRKOD", "FIRMAADI", "HESAPTURADI", "DOVIZCINSI", "ADRES1", "SEMT",
                              "ILCE",   "SEHIR",    "YETKILI",     "TELEFON1",   "FAX",    "EMAIL"};
    // The two counts sit on either side of the screen width: 8 columns have to fit and 12 must
    // not. The outcome therefore depends on the size of the screen the test runs on and on the
    // default column widths.
    for (const int shown : {8, 12}) {
        SCOPED_TRACE(shown);
        PickListDefinition definition;
        definition.className = QStringLiteral("Tornekcarilistesi");
        definition.table = QStringLiteral("firma");
        // Column name and heading are the same text, which gives each column a heading of
        // realistic length.
        for (const QString& column : columns.mid(0, shown)) definition.columns.append({column, column});
        definition.returned = {QStringLiteral("FIRKOD"), QStringLiteral("FIRMAADI")};
        definition.searchColumn = definition.order = QStringLiteral("FIRMAADI");
        definition.codeColumn = QStringLiteral("FIRKOD");
        CodePickList list(run.context, definition);
        list.show();
        // Positions and widths are read after the window is exposed, because the layout is not
        // settled before that.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        auto* grid = widget<QTableView>(&list, QStringLiteral("liste"));
        const int last = grid->model()->columnCount() - 1;
        // The left edge of the last column plus its width is its right edge in viewport
        // coordinates. With an edge at 700 and a width of 100, a viewport of 800 shows it whole
        // and one of 799 does not.
        const bool allShown =
            grid->columnViewportPosition(last) + grid->columnWidth(last) <= grid->viewport()->width();
        EXPECT_EQ(allShown, shown == 8) << "a list width of " << list.width();
        // The frame geometry counts the title bar and borders too, so the whole window must lie in
        // the usable area, not just its contents.
        EXPECT_TRUE(list.screen()->availableGeometry().contains(list.frameGeometry()));
    }
}

// The two ways of leaving without a row give different answers, so a caller can tell "nothing
// found" from "gave up" although chosenRow() is empty in both.
TEST_F(CodeFormsTest, enterOnAnEmptyResultGivesNoAndEscGivesCancel) {
    CodePickList list(run.context, brandList(SearchMode::Narrow));
    auto* search = widget<QLineEdit>(&list, QStringLiteral("ara"));
    // None of the three brands contains "yok", so Enter has no row to take.
    typeText(search, QStringLiteral("yok"));
    pressKey(search, Qt::Key_Return);
    EXPECT_EQ(list.pickResult(), PickResult::No);
    EXPECT_FALSE(list.chosenRow());

    CodePickList other(run.context, brandList(SearchMode::Narrow));
    pressKey(widget<QLineEdit>(&other, QStringLiteral("ara")), Qt::Key_Escape);
    EXPECT_EQ(other.pickResult(), PickResult::Cancel);
    EXPECT_FALSE(other.chosenRow());
}

// Esc reports whatever the definition declares, and it has to do so from the grid as well as from
// the search field.
TEST_F(CodeFormsTest, escGivesTheAnswerTheListDeclaresWhereverTheFocusIs) {
    struct Case {
        PickResult declared;
        bool inGrid;
    };
    // The default answer is tried once from the search field; No is tried from both places,
    // because a grid that handled Esc by itself would show up there.
    const Case cases[] = {{PickResult::Cancel, false}, {PickResult::No, false}, {PickResult::No, true}};
    for (const Case& c : cases) {
        PickListDefinition definition = brandList(SearchMode::Narrow);
        definition.escapeResult = c.declared;
        CodePickList list(run.context, definition);
        // The cast gives both branches a common type: a table view pointer and a line edit pointer
        // do not convert to each other, but the second converts to QWidget*.
        QWidget* target = c.inGrid ? static_cast<QWidget*>(widget<QTableView>(&list, QStringLiteral("liste")))
                                   : widget<QLineEdit>(&list, QStringLiteral("ara"));
        pressKey(target, Qt::Key_Escape);
        EXPECT_EQ(list.pickResult(), c.declared) << c.inGrid;
        // The dialog code is Rejected whichever answer is declared, so the distinction between No
        // and Cancel is carried by pickResult() alone.
        EXPECT_EQ(list.result(), QDialog::Rejected);
        EXPECT_FALSE(list.chosenRow());
    }
}

// Runs the same keys with the option off and on. Off, Backspace in the grid leaves "kan" and its 2
// rows; on, it empties the field and all 3 brands come back.
TEST_F(CodeFormsTest, backspaceInTheGridEmptiesTheSearchOnlyWhereTheListSaysSo) {
    for (const bool declared : {false, true}) {
        PickListDefinition definition = brandList(SearchMode::Narrow);
        definition.backspaceClearsSearch = declared;
        CodePickList list(run.context, definition);
        auto* search = widget<QLineEdit>(&list, QStringLiteral("ara"));
        auto* grid = widget<QTableView>(&list, QStringLiteral("liste"));
        typeText(search, QStringLiteral("kan"));
        ASSERT_EQ(shownRowCount(grid), 2);
        // Down takes the user from the search field to the grid, where Backspace no longer edits
        // the text.
        pressKey(search, Qt::Key_Down);
        pressKey(grid, Qt::Key_Backspace);
        EXPECT_EQ(search->text().isEmpty(), declared);
        EXPECT_EQ(shownRowCount(grid), declared ? 3 : 2);
        // No row was picked and Esc was not pressed, so this is the value pickResult() has before
        // an answer is given.
        EXPECT_EQ(list.pickResult(), PickResult::Cancel) << "the list stays open";
    }
}

// Rereading must not lose the user's place: the search text still filters the fresh rows, and the
// current row is found again by what it is, not by where it stood.
TEST_F(CodeFormsTest, aListReadsItsRowsAgainEachTimeItIsActivatedKeepingItsSearchAndRow) {
    PickListDefinition definition = brandList(SearchMode::Narrow);
    definition.rereadOnActivate = true;
    definition.searchInNavy = true;
    CodePickList list(run.context, definition);
    list.show();
    // Rereading hangs on window activation, so the list must really be active before it can lose
    // and regain that state.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    auto* search = widget<QLineEdit>(&list, QStringLiteral("ara"));
    auto* grid = widget<QTableView>(&list, QStringLiteral("liste"));
    EXPECT_TRUE(zitra::testing::drawnWhiteOnNavy(search));
    typeText(search, QStringLiteral("kan"));
    ASSERT_EQ(shownRowCount(grid), 2);
    pressKey(search, Qt::Key_Down);
    // Looks the row up by its code instead of assuming its position. The index is set in column 1,
    // which is why the code is read through siblingAtColumn(0) afterwards.
    for (int row = 0; row < shownRowCount(grid); ++row) {
        if (grid->model()->index(row, 0).data().toDouble() == 3)
            grid->setCurrentIndex(grid->model()->index(row, 1));
    }
    ASSERT_EQ(grid->currentIndex().siblingAtColumn(0).data().toDouble(), 3);
    EXPECT_EQ(zitra::testing::shownColours(search).ground, QColor(Qt::white))
        << "white again once the search is left";

    // Another window stores a brand while the user is there.
    QWidget elsewhere;
    // A second top-level window has to take the activation away first; activating a list that is
    // already active would be no change and would trigger nothing.
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    // KANTAR matches the search and ELMA does not. The count must go from 2 to 3: staying at 2
    // would mean no reread, and 5 would mean the search was dropped.
    db.exec(QStringLiteral("INSERT INTO marka (SIRKOD, KODU, ADI) VALUES (?, 4, 'KANTAR'), (?, 5, 'ELMA')"),
            {kCompanyCode, kCompanyCode});
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    EXPECT_EQ(shownRowCount(grid), 3) << "the search's rows, the new one among them";
    EXPECT_EQ(grid->currentIndex().siblingAtColumn(0).data().toDouble(), 3) << "the same row stays current";
    // Enter in the grid picks from the reread rows, which checks that the chosen row follows the
    // current one and is not left over from the first read.
    pressKey(grid, Qt::Key_Return);
    ASSERT_TRUE(list.chosenRow());
    EXPECT_EQ(list.chosenRow()->value(QStringLiteral("KODU")).toDouble(), 3);
}

// The counterpart with rereadOnActivate left at its default: the table holds 4 brands after the
// insert, but the list still shows the 3 it read at the start.
TEST_F(CodeFormsTest, aListThatDoesNotRereadKeepsItsRowsWhenActivated) {
    CodePickList list(run.context, brandList(SearchMode::Narrow));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    db.exec(QStringLiteral("INSERT INTO marka (SIRKOD, KODU, ADI) VALUES (?, 4, 'KANTAR')"), {kCompanyCode});
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    EXPECT_EQ(shownRowCount(widget<QTableView>(&list, QStringLiteral("liste"))), 3);
}

// A locating list moves the cursor and hides nothing, and unlike the narrowing search it respects
// case.
TEST_F(CodeFormsTest, aLocatingListMovesToTheFirstNameBeginningWithTheTextInTheSameCase) {
    PickListDefinition definition = brandList(SearchMode::Locate);
    // Without an order, a match cannot be owed to sorting by name.
    definition.order.clear();
    CodePickList list(run.context, definition);
    auto* grid = widget<QTableView>(&list, QStringLiteral("liste"));
    auto* search = widget<QLineEdit>(&list, QStringLiteral("ara"));

    typeText(search, QStringLiteral("kan"));
    EXPECT_EQ(shownRowCount(grid), 3);
    // The current cell is in the code column. Code 1, KAN PORTAKAL, also begins with these letters
    // but in capitals, so the cursor has to pass it and stop at 3.
    EXPECT_EQ(grid->currentIndex().data().toString(), QStringLiteral("3"));

    pressKey(search, Qt::Key_Down);
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(list.chosenRow()->value(QStringLiteral("ADI")).toString(), QStringLiteral("kan elma"));
}

// Dotted and dotless i, small and capital, count as the same letter when narrowing. The second
// half checks that Enter does not pick from rows the pending search has yet to replace.
TEST_F(CodeFormsTest, aNarrowingListFindsANameWhateverItsIsAndPicksFromWhatWasTypedLast) {
    for (const auto& [code, name] : {std::pair{4, "LİMON"}, {5, "Limon"}, {6, "lımon"}})
        db.exec(QStringLiteral("INSERT INTO marka (SIRKOD, KODU, ADI) VALUES (?, ?, ?)"),
                {kCompanyCode, code, QString::fromUtf8(name)});
    {
        // The first list lives in its own block, so it is gone before the typing pause is changed
        // for the second.
        CodePickList list(run.context, brandList(SearchMode::Narrow));
        typeText(widget<QLineEdit>(&list, QStringLiteral("ara")), QStringLiteral("limon"));
        EXPECT_EQ(shownRowCount(widget<QTableView>(&list, QStringLiteral("liste"))), 3);
    }
    // With a pause of ten seconds the delayed search cannot run by itself during the test, so only
    // Enter can start it.
    run.clock.setTypingPause(std::chrono::seconds(10));
    CodePickList list(run.context, brandList(SearchMode::Narrow));
    auto* grid = widget<QTableView>(&list, QStringLiteral("liste"));
    auto* search = widget<QLineEdit>(&list, QStringLiteral("ara"));
    typeText(search, QStringLiteral("lımon"));
    // All 6 rows, three seeded and three added, are still listed although the text already matches
    // just 3.
    EXPECT_EQ(shownRowCount(grid), 6) << "nothing is read while typing goes on";
    pressKey(search, Qt::Key_Return);
    EXPECT_EQ(list.pickResult(), PickResult::Ok);
    ASSERT_TRUE(list.chosenRow());
    // Had Enter used the rows on screen, the pick would have come from the unfiltered list, which
    // opens on ARMUT with code 2.
    EXPECT_EQ(list.chosenRow()->value(QStringLiteral("KODU")).toDouble(), 4)
        << "the pick comes from the search the Enter ended, not from the rows listed before it";
}

// Locating respects case but not the dot: "INCI" typed with dotless capitals finds İNCİR, where
// both are dotted.
TEST_F(CodeFormsTest, aLocatingListTakesTheFourIsAsOneLetter) {
    db.exec(QStringLiteral("INSERT INTO marka (SIRKOD, KODU, ADI) VALUES (?, 7, ?)"),
            {kCompanyCode, QStringLiteral("İNCİR")});
    CodePickList list(run.context, brandList(SearchMode::Locate));
    typeText(widget<QLineEdit>(&list, QStringLiteral("ara")), QStringLiteral("INCI"));
    EXPECT_EQ(widget<QTableView>(&list, QStringLiteral("liste"))->currentIndex().data().toString(),
              QStringLiteral("7"));
}

// By name the rows are AAA 150, ARMUT 2, kan elma 3, KAN PORTAKAL 1, ZZZ 15. Code 150 comes first
// and begins with both "1" and "15", so a search by prefix would stop there and fail the checks
// below.
TEST_F(CodeFormsTest, aNumberListOpensOnItsLastRowAndMovesOnlyToTheNumberTypedWhole) {
    for (const auto& [code, name] : {std::pair{150, "AAA"}, {15, "ZZZ"}})
        db.exec(QStringLiteral("INSERT INTO marka (SIRKOD, KODU, ADI) VALUES (?, ?, ?)"),
                {kCompanyCode, code, QString::fromUtf8(name)});
    PickListDefinition definition = brandList(SearchMode::Number);
    definition.searchColumn = QStringLiteral("KODU");
    CodePickList list(run.context, definition);
    auto* grid = widget<QTableView>(&list, QStringLiteral("liste"));
    auto* search = widget<QLineEdit>(&list, QStringLiteral("ara"));
    // Reads the code of the current row whichever column the cursor is in.
    const auto current = [grid] { return grid->currentIndex().siblingAtColumn(0).data().toString(); };
    EXPECT_EQ(current(), QStringLiteral("15")) << "the last row by name";

    typeText(search, QStringLiteral("1"));
    EXPECT_EQ(current(), QStringLiteral("1")) << "1 itself, not 150, which begins with it and comes first";
    // typeText adds to what is there: "1" followed by "x5" becomes "15", because the x is refused
    // and the 5 is kept.
    typeText(search, QStringLiteral("x5"));
    EXPECT_EQ(search->text(), QStringLiteral("15")) << "a letter is not taken";
    EXPECT_EQ(current(), QStringLiteral("15"));
    typeText(search, QStringLiteral("9"));
    EXPECT_EQ(current(), QStringLiteral("15")) << "no 159: the cursor stays";
    // replaceText starts over; typing "150" after "159" would only lengthen the number.
    replaceText(search, QStringLiteral("150"));
    pressKey(search, Qt::Key_Return);
    EXPECT_EQ(list.pickResult(), PickResult::Ok);
    ASSERT_TRUE(list.chosenRow());
    EXPECT_EQ(list.chosenRow()->value(QStringLiteral("ADI")).toString(), QStringLiteral("AAA"));
}

// Goes through the forms registry, as a window that needs a brand would, instead of building the
// list directly.
TEST_F(CodeFormsTest, aRegisteredListRunsModallyAndGivesNothingOnEsc) {
    zitra::code_forms::registerCodeWindows(run.context.forms(), {{}, {}, {brandList(SearchMode::Narrow)}});
    auto answer = [](Qt::Key key) {
        // pick() blocks in its own event loop, so the key press is queued beforehand and runs once
        // that loop is turning. The inner lambda copies the key because it runs after answer() has
        // returned.
        QTimer::singleShot(0, [key] {
            QWidget* list = QApplication::activeModalWidget();
            ASSERT_NE(list, nullptr);
            pressKey(widget<QLineEdit>(list, QStringLiteral("ara")), key);
        });
    };
    answer(Qt::Key_Escape);
    EXPECT_FALSE(run.context.forms().pick(QStringLiteral("Tmarkalistesi"), {}));
    // Enter without any search takes the row the list opens on, the first by name.
    answer(Qt::Key_Return);
    const auto row = run.context.forms().pick(QStringLiteral("Tmarkalistesi"), {});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("ADI")).toString(), QStringLiteral("ARMUT"));
}

// Declares the department grid for the tests below, which address its columns by number: KODU is
// 0, ADI is 1 and KDV is 2.
CodeGridDefinition departments() {
    CodeGridDefinition grid;
    grid.className = QStringLiteral("Tdepartman");
    grid.table = QStringLiteral("deprtman");
    grid.columns = {{QStringLiteral("KODU"), QStringLiteral("Departman Kodu"), true},
                    {QStringLiteral("ADI"), QStringLiteral("Departman Adı")},
                    {QStringLiteral("KDV"), QStringLiteral("KDV Oranı")}};
    grid.newRowText = QStringLiteral("Yeni bir satır eklemek için Tıklayınız");
    grid.missingKeyMessage = QStringLiteral("Departman Kodu Boş");
    return grid;
}

// Types into the cell through its editor, as a user who double-clicks the cell.
void typeInCell(QTableView* grid, int row, int column, const QString& text) {
    // The edit key acts on the current cell, so the cell is made current first.
    grid->setCurrentIndex(grid->model()->index(row, column));
    QTest::keyClick(grid, Qt::Key_F2);  // opens the cell's editor unless it is open already
    QLineEdit* editor = nullptr;
    for (QLineEdit* open : grid->findChildren<QLineEdit*>(QStringLiteral("hucre")))
        editor = open->isVisible() ? open : editor;  // closed editors are hidden until deleted
    // A fatal assertion needs a function returning void, and it leaves just this helper: the
    // calling test goes on and its own checks fail too.
    ASSERT_NE(editor, nullptr);
    typeText(editor, text);
    pressKey(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the view commits and closes the editor in a queued call
}

// Follows one department through append, save, change and delete in a single open window, checking
// the table after each button.
TEST_F(CodeFormsTest, theInPlaceGridStoresAppendedRowsAndLimitsTextToTheColumn) {
    CodeGridForm form(run.context, departments());
    form.show();
    auto* grid = widget<QTableView>(&form, QStringLiteral("grid"));
    // On an empty table the grid still shows one row, the prompt for adding a new one.
    ASSERT_EQ(shownRowCount(grid), 1);
    EXPECT_EQ(shownText(grid, 0, 0), QStringLiteral("Yeni bir satır eklemek için Tıklayınız"));

    // Making the prompt row current turns it into a row to fill in, and a new prompt appears below
    // it, hence 2 rows.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QCoreApplication::processEvents();
    ASSERT_EQ(shownRowCount(grid), 2);
    typeInCell(grid, 0, 0, QStringLiteral("12"));
    typeInCell(grid, 0, 1, QStringLiteral("MANAV"));
    // Five characters are typed but the KDV column holds three, so "180" is what must reach the
    // table.
    typeInCell(grid, 0, 2, QStringLiteral("18000"));
    zitra::testing::click(&form, QStringLiteral("kaydet"));

    const auto rows =
        db.rows(QStringLiteral("SELECT KODU, ADI, KDV FROM deprtman WHERE SIRKOD = ?"), {kCompanyCode});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(QStringLiteral("KODU")).toDouble(), 12);
    EXPECT_EQ(rows[0].value(QStringLiteral("KDV")).toString(), QStringLiteral("180"));

    // The row stays in the grid after saving, and a second save must update code 12 in place.
    typeInCell(grid, 0, 1, QStringLiteral("SEBZE"));
    zitra::testing::click(&form, QStringLiteral("kaydet"));
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT ADI FROM deprtman WHERE SIRKOD = ? AND KODU = 12"), {kCompanyCode}),
        QStringLiteral("SEBZE"));

    grid->setCurrentIndex(grid->model()->index(0, 0));
    zitra::testing::click(&form, QStringLiteral("kayitSil"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM deprtman")).toInt(), 0);
    // Covers the whole test: none of the saves nor the delete may have put up a message.
    EXPECT_TRUE(run.prompter.messages().isEmpty());
}

// Two grids show department 12; A renames it, then B: B is told another window changed it and writes nothing.
// B's delete of the row A changed is refused as well.
TEST_F(CodeFormsTest, theSecondOfTwoGridsOnOneRowIsRefusedAndTheFirstOnesWriteStands) {
    db.exec(QStringLiteral("INSERT INTO deprtman (SIRKOD, KODU, ADI, KDV) VALUES (?, 12, 'MANAV', '18')"),
            {kCompanyCode});
    // Both forms are open before A saves, so what B knows of the row dates from before A's change.
    // Opening B later would leave nothing to conflict with.
    CodeGridForm a(run.context, departments());
    CodeGridForm b(run.context, departments());
    a.show();
    b.show();
    typeInCell(widget<QTableView>(&a, QStringLiteral("grid")), 0, 1, QStringLiteral("SEBZE"));
    zitra::testing::click(&a, QStringLiteral("kaydet"));
    EXPECT_TRUE(run.prompter.messages().isEmpty());
    auto* grid = widget<QTableView>(&b, QStringLiteral("grid"));
    typeInCell(grid, 0, 1, QStringLiteral("MEYVE"));
    zitra::testing::click(&b, QStringLiteral("kaydet"));
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{zitra::db::staleWindowMessage()});
    // Queries the table at each call, since it is needed both after the refused save and after the
    // refused delete.
    const auto name = [&] {
        return db
            .scalar(QStringLiteral("SELECT ADI FROM deprtman WHERE SIRKOD = ? AND KODU = 12"), {kCompanyCode})
            .toString();
    };
    EXPECT_EQ(name(), QStringLiteral("SEBZE"));

    // Drops the first refusal, so that the next check sees exactly the one message the delete
    // gives.
    run.prompter.clearRecorded();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    zitra::testing::click(&b, QStringLiteral("kayitSil"));
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{zitra::db::staleWindowMessage()});
    EXPECT_EQ(name(), QStringLiteral("SEBZE"));
}

TEST_F(CodeFormsTest, aGridRowWithoutItsKeyIsRefusedWithTheDeclaredMessage) {
    CodeGridForm form(run.context, departments());
    form.show();
    auto* grid = widget<QTableView>(&form, QStringLiteral("grid"));
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QCoreApplication::processEvents();
    // Fills in the name and leaves column 0 empty, so the row has content worth saving but no key.
    typeInCell(grid, 0, 1, QStringLiteral("MANAV"));
    zitra::testing::click(&form, QStringLiteral("kaydet"));
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{QStringLiteral("Departman Kodu Boş")});
    // The message alone would not show that the save stopped, so the table is checked as well.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM deprtman")).toInt(), 0);
}

}  // namespace
