// The cost-centre window driven headless as a user does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include "costing_fixture.h"
#include "db/change_counter.h"
#include "planning/cost_centre_form.h"
#include "planning/cost_centre_list.h"
#include "planning/cost_centre_member.h"
#include "planning/cost_centre_moves.h"
#include "planning/overhead_cards.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

using namespace zitra::testing;
using zitra::session::Answer;

namespace zitra::planning::test {
namespace {

// A logged-in session with one open cost-centre window. Tests open further windows from the same
// context, so their messages reach the same prompter and lastMessage() sees them too.
struct CentreRun {
    CentreRun() {
        run.logInAdministrator();
        // Period 1 and period code 1 must agree with the scope {company, 1, 1} that the tests use
        // for cards and for reading back.
        run.context.sirketBilgileri().DONEM = 1;
        run.context.sirketBilgileri().DONEMKODU = 1;
        // The class has to be registered before it can be shown by name.
        registerCostCentreWindow(run.context.forms());
        window = showRegistered(run.context, QString::fromLatin1(kCostCentreClass));
        grid = widget<QTableView>(window, "Satirlar");
    }
    // The destructor body runs before the members go, so the windows are deleted while the context
    // they work on still exists.
    ~CentreRun() { deleteOwnerlessWindows(); }
    QLineEdit* field(const char* name) const { return widget<QLineEdit>(window, QString::fromLatin1(name)); }
    // Return is part of entering: it is what makes the window leave the field and look the code
    // up. Text that is merely typed has not been looked up yet.
    void enter(const char* name, const QString& text) const {
        QLineEdit* box = field(name);
        box->setFocus();
        replaceText(box, text);
        pressKey(box, Qt::Key_Return);
    }
    // Cost centre 10 "HOL" on calendar 1, its first line inserted.
    void startLines() const {
        // The order matters: the grid takes the focus once code, name and calendar are present,
        // and Insert is then sent to it.
        enter("KODU", "10");
        typeText(field("ADI"), "HOL");
        enter("MALIYETTAKVIMIKODU", "1");
        pressKey(grid, Qt::Key_Insert);
    }
    // Empty when nothing was said, and otherwise the latest message, whichever window caused it.
    QString lastMessage() const {
        return run.prompter.messages().isEmpty() ? QString() : run.prompter.messages().last().text;
    }

    TestContext run;
    // Neither pointer owns its widget; both are dangling once the windows have been deleted.
    QWidget* window = nullptr;
    QTableView* grid = nullptr;
};

// One calendar, March, and one card, 5; other codes count as unknown. The receipt of 5 March lies
// in that calendar and fills the production list with a single row.
void arrange() {
    clearCostingTables();
    storeCalendar(1, QDate(2026, 3, 1), QDate(2026, 3, 31));
    saveOverheadCard(costingDb(), {costingCompany(), 1, 1}, {{"KODU", 5}, {"ADI", "ELEKTRİK"}}, true);
    storeReceiptHeader(1, QDate(2026, 3, 5));
    storeReceiptLine(1, 1, QDate(2026, 3, 5), "A", 4, 5);
}

TEST(CostCentreWindow, aCostCentreIsTypedWithItsCalendarAndLinesAndStoredAtOnce) {
    arrange();
    CentreRun r;
    r.enter("KODU", "10");
    // Read before any save: leaving the code is enough to write the header row that reserves it.
    ASSERT_TRUE(findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10));  // the code is the window's
    typeText(r.field("ADI"), "hol");
    EXPECT_EQ(r.field("ADI")->text(), "HOL");
    r.enter("MALIYETTAKVIMIKODU", "1");
    EXPECT_EQ(r.field("MALIYETTAKVIMIADI")->text(), "MART");
    // Choosing the calendar also lists the receipts in its range, here the one of 5 March.
    EXPECT_EQ(shownRowCount(widget<QTableView>(r.window, "UretimSatirlari")), 1);
    pressKey(r.grid, Qt::Key_Insert);
    typeIntoCell(r.grid, 0, 0, "5");
    EXPECT_EQ(shownText(r.grid, 0, 1), "ELEKTRİK");
    // Text is no amount: a message appears and the cell stays empty. The comma in the next entry
    // is the decimal mark, so 1250,5 is stored as 1250.5 and later shown as 1.250,50.
    typeIntoCell(r.grid, 0, 2, "abc");
    EXPECT_FALSE(r.lastMessage().isEmpty());
    EXPECT_TRUE(shownText(r.grid, 0, 2).isEmpty());
    typeIntoCell(r.grid, 0, 2, "1250,5");
    click(r.window, "Kaydet");
    const auto stored = findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->header.value("ADI").toString(), "HOL");
    ASSERT_EQ(stored->lines.size(), 1u);
    EXPECT_DOUBLE_EQ(stored->lines[0].value("TUTAR").toDouble(), 1250.5);
    EXPECT_EQ(stored->lines[0].value("MALIYETTAKVIMIKODU").toDouble(), 1);
    // A successful save empties the window for the next cost centre, which is why the code is
    // entered again below to see what was stored.
    EXPECT_TRUE(r.field("KODU")->text().isEmpty());
    EXPECT_EQ(shownRowCount(r.grid), 0);

    r.enter("KODU", "10");
    EXPECT_EQ(r.field("ADI")->text(), "HOL");
    EXPECT_EQ(shownRows(r.grid), (QList<QStringList>{{"5", "ELEKTRİK", "1.250,50", "0,00", "", "0,00"}}));
}

TEST(CostCentreWindow, aLineOfAnUnknownCardStopsTheSaveWithNothingWritten) {
    arrange();
    CentreRun r;
    r.startLines();
    // No to the question means that the missing card is not created, so the line keeps a code
    // without a name.
    r.run.prompter.expectQuestion("Genel Gider Kartı Tanımlı Değil", Answer::No);
    typeIntoCell(r.grid, 0, 0, "77");
    typeIntoCell(r.grid, 0, 2, "10");
    click(r.window, "Kaydet");
    EXPECT_EQ(r.lastMessage(), "Genel Gider Adı Boş");
    // The cost centre itself is found because the code was reserved on entry; it simply has no
    // lines yet.
    EXPECT_TRUE(findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10)->lines.empty());
    EXPECT_EQ(shownRowCount(r.grid), 1);  // the window keeps what was typed
    // The code put right, the save goes through with the line numbered first.
    typeIntoCell(r.grid, 0, 0, "5");
    EXPECT_EQ(shownText(r.grid, 0, 1), "ELEKTRİK");
    click(r.window, "Kaydet");
    const auto stored = findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10);
    ASSERT_EQ(stored->lines.size(), 1u);
    // The refused save used up no number.
    EXPECT_EQ(stored->lines[0].value("SIRA").toDouble(), 1);
    EXPECT_DOUBLE_EQ(stored->lines[0].value("TUTAR").toDouble(), 10);
}

// Moving the focus to the grid checks the header and sends the cursor back to the first field that
// is missing, in the order code, name, calendar. Fields are filled one at a time, so each step
// meets the next message.
TEST(CostCentreWindow, enteringTheLinesBeforeTheHeaderIsCompleteSaysWhatIsMissing) {
    arrange();
    CentreRun r;
    // Return in the empty code box has its own message, different from the one the grid gives for
    // the same gap.
    r.enter("KODU", "");
    EXPECT_EQ(r.lastMessage(), "Kodu Alanı Boş");
    EXPECT_TRUE(r.field("KODU")->hasFocus());
    r.grid->setFocus();
    EXPECT_EQ(r.lastMessage(), "Maliyet Yeri Kodu Boş İşlem Yapamazsınız");
    EXPECT_TRUE(r.field("KODU")->hasFocus());
    r.enter("KODU", "10");
    r.grid->setFocus();
    EXPECT_EQ(r.lastMessage(), "Maliyet Yeri Adı Boş İşlem Yapamazsınız");
    EXPECT_TRUE(r.field("ADI")->hasFocus());
    typeText(r.field("ADI"), "HOL");
    r.grid->setFocus();
    EXPECT_EQ(r.lastMessage(), "Maliyet Takvimi Belirtilmemiş");
    EXPECT_TRUE(r.field("MALIYETTAKVIMIKODU")->hasFocus());
    r.enter("MALIYETTAKVIMIKODU", "1");
    EXPECT_TRUE(r.grid->hasFocus());
}

// A new code left in one window is that window's: another window is told so and gets nothing, until the
// first closes without saving and the code is free again.
TEST(CostCentreWindow, aCodeOneWindowHoldsIsRefusedInAnotherAndFreeOnceItClosesUnsaved) {
    arrange();
    CentreRun first;
    first.enter("KODU", "10");
    ASSERT_TRUE(findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10));
    // Both windows share one context and therefore one prompter, so the refusal shown by the
    // second window is read through the first.
    QWidget* second = showRegistered(first.run.context, QString::fromLatin1(kCostCentreClass));
    auto* code = widget<QLineEdit>(second, "KODU");
    code->setFocus();
    replaceText(code, "10");
    pressKey(code, Qt::Key_Return);
    EXPECT_EQ(first.lastMessage(), "Bu Kod Daha Önce Kullanılmıştır");
    EXPECT_TRUE(code->hasFocus());
    // "Hayır" to the close's question: the code never saved is given back, nothing else asked.
    first.run.prompter.expectQuestion("YAPILAN DEĞİŞİKLİKLERİ", Answer::No);
    first.window->close();
    EXPECT_FALSE(first.window->isVisible());
    EXPECT_FALSE(findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10));
    // The second window is still open with its cursor in the code box; trying the same code again
    // is enough once the row has gone.
    code->setFocus();
    replaceText(code, "10");
    pressKey(code, Qt::Key_Return);
    typeText(widget<QLineEdit>(second, "ADI"), "HOL");
    widget<QLineEdit>(second, "MALIYETTAKVIMIKODU")->setFocus();
    replaceText(widget<QLineEdit>(second, "MALIYETTAKVIMIKODU"), "1");
    pressKey(widget<QLineEdit>(second, "MALIYETTAKVIMIKODU"), Qt::Key_Return);
    click(second, "Kaydet");
    EXPECT_EQ(findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10)->header.value("ADI").toString(),
              "HOL");
}

// A code another window holds, typed into this one, is refused whatever command follows: "Sil" takes
// nothing and "Kaydet" writes nothing over it.
TEST(CostCentreWindow, aCodeAnotherWindowHoldsIsLeftAloneBySilAndKaydet) {
    arrange();
    CentreRun r;
    r.startLines();
    typeIntoCell(r.grid, 0, 0, "5");
    typeIntoCell(r.grid, 0, 2, "40");
    click(r.window, "Kaydet");
    ASSERT_EQ(findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10)->lines.size(), 1u);

    QWidget* other = showRegistered(r.run.context, QString::fromLatin1(kCostCentreClass));
    auto* code = widget<QLineEdit>(other, "KODU");
    code->setFocus();
    // Return reserves 12 for the other window, which now has a header row without a name.
    replaceText(code, "12");
    pressKey(code, Qt::Key_Return);
    // The save above emptied this window. The code is typed without Return, so the window first
    // learns about it when a button is pressed.
    r.field("KODU")->setFocus();
    replaceText(r.field("KODU"), "12");
    click(r.window, "Sil");
    EXPECT_EQ(r.lastMessage(), "Bu Kod Daha Önce Kullanılmıştır");
    EXPECT_TRUE(findCostCentre(costingDb(), {costingCompany(), 1, 1}, 12));
    typeText(r.field("ADI"), "DEPO");
    click(r.window, "Kaydet");
    // The name is still null: the row is the other window's reservation and "DEPO" was not written
    // into it.
    EXPECT_TRUE(findCostCentre(costingDb(), {costingCompany(), 1, 1}, 12)->header.value("ADI").isNull());
}

// A stored cost centre deleted from the window goes with its lines once the question is answered yes; a
// line a costing run spread is shown and kept by a save of the window, whatever was typed over it.
TEST(CostCentreWindow, aSpreadLineStaysThroughASaveAndTheDeleteTakesTheWholeCostCentre) {
    arrange();
    {
        // The block ends the first session and deletes its window before the line is marked as
        // spread, so the next window loads the marked line.
        CentreRun r;
        r.startLines();
        typeIntoCell(r.grid, 0, 0, "5");
        typeIntoCell(r.grid, 0, 2, "300");
        click(r.window, "Kaydet");
        ASSERT_EQ(findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10)->lines.size(), 1u);
    }
    costingDb().exec("UPDATE maliyettakivimidetay SET ISARET = 1 WHERE KODU = 10");
    const QVariantMap spread = findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10)->lines.front();
    CentreRun r;
    r.enter("KODU", "10");
    ASSERT_EQ(shownRowCount(r.grid), 1);
    EXPECT_EQ(shownText(r.grid, 0, 2), "300,00");
    // The spread line takes no typing.
    typeIntoCell(r.grid, 0, 2, "999");
    EXPECT_EQ(shownText(r.grid, 0, 2), "300,00");
    pressKey(r.grid, Qt::Key_Insert);
    typeIntoCell(r.grid, 1, 0, "5");
    typeIntoCell(r.grid, 1, 2, "20");
    click(r.window, "Kaydet");
    auto stored = findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10);
    ASSERT_EQ(stored->lines.size(), 2u);
    // Compared as a whole row, so a change in any column of the spread line would be noticed. The
    // new line is numbered after it, 1 + 1 = 2.
    EXPECT_EQ(stored->lines[0], spread);
    EXPECT_EQ(stored->lines[1].value("SIRA").toDouble(), 2);
    EXPECT_DOUBLE_EQ(stored->lines[1].value("TUTAR").toDouble(), 20);

    // Loaded again because the save emptied the window.
    r.enter("KODU", "10");
    // No leaves both the stored lines and the window's contents as they were, so the second click
    // can ask again without reloading.
    r.run.prompter.expectQuestion("Fişi Silmek İstiyormusunuz", Answer::No);
    click(r.window, "Sil");
    EXPECT_EQ(findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10)->lines.size(), 2u);
    EXPECT_EQ(r.field("ADI")->text(), "HOL");
    r.run.prompter.expectQuestion("Fişi Silmek İstiyormusunuz", Answer::Yes);
    click(r.window, "Sil");
    EXPECT_FALSE(findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10));
    // The lines are looked up separately, as a missing header alone would not show that they went
    // as well.
    EXPECT_TRUE(costingDb().rows("SELECT 1 FROM maliyettakivimidetay WHERE KODU = 10").empty());
    EXPECT_TRUE(r.field("KODU")->text().isEmpty());
    EXPECT_EQ(shownRowCount(r.grid), 0);
}

// Checks the rules for the keys without a window: centreLinesMove gets the key, the cell, the
// number of rows and the state of the line, and answers with a move.
TEST(CostCentreMoves, eachKeyMovesAsTheLineAllows) {
    using K = CentreKey;
    using M = CentreMove;
    // The flags say whether the line has a code, a card name and an amount, in that order.
    // codeOnly has an amount too, so its cases show that an amount does not make up for a missing
    // card.
    const CentreLineState card{true, true, false}, paid{true, true, true}, codeOnly{true, false, true},
        nameOnly{false, true, false}, blank{};
    // The target cell counts for moves of kind To only; other cases leave it at -1 and it is not
    // compared.
    struct Case {
        const char* what;
        K key;
        int row, column, rows;
        CentreLineState line;
        M::Kind kind;
        int toRow = -1, toColumn = -1;
    };
    // Rows and columns count from 0. Column 5 is the rate, the last of the six, and a row is the
    // last one when it equals rows - 1. Return there adds a line for row 0 of 1, but goes to (1,
    // 0) for row 0 of 2.
    const Case cases[] = {
        {"Enter walks the columns", K::Enter, 0, 0, 1, card, M::To, 0, 1},
        {"Enter on a code without its card stays", K::Enter, 0, 0, 1, codeOnly, M::Stay},
        {"Enter in an amount", K::Enter, 0, 2, 1, card, M::To, 0, 3},
        {"Enter on the rate of the last line with an amount adds one", K::Enter, 0, 5, 1, paid, M::Append},
        {"Enter on the rate goes to the next line's first column", K::Enter, 0, 5, 2, paid, M::To, 1, 0},
        {"Enter on the rate of the last line without amount stays", K::Enter, 0, 5, 1, card, M::Stay},
        {"Enter on the rate without amount goes on", K::Enter, 0, 5, 2, card, M::To, 1, 0},
        {"Tab off the rate of a line without its card stays", K::Tab, 0, 5, 2, codeOnly, M::Stay},
        {"Tab off the rate of a line with its card", K::Tab, 0, 5, 2, card, M::Default},
        {"Tab inside a line", K::Tab, 0, 2, 2, codeOnly, M::Default},
        {"Up on a line with neither code nor name removes it", K::Up, 1, 2, 2, blank, M::Remove},
        {"Up off a code without its card stays", K::Up, 1, 0, 2, codeOnly, M::Stay},
        {"Up off a name without code stays", K::Up, 1, 0, 2, nameOnly, M::Stay},
        {"Up from a line with its card", K::Up, 1, 3, 2, card, M::To, 0, 3},
        {"Up on the first line", K::Up, 0, 3, 2, card, M::Stay},
        {"Down off a blank line stays", K::Down, 0, 0, 2, blank, M::Stay},
        {"Down off a code without its card stays", K::Down, 0, 0, 2, codeOnly, M::Stay},
        {"Down from a line with its card", K::Down, 0, 2, 2, card, M::To, 1, 2},
        {"Down from the last line adds one", K::Down, 1, 2, 2, card, M::Append},
    };
    for (const Case& c : cases) {
        // 6 is the number of columns, which makes column 5 the point where Enter turns to the next
        // line.
        const CentreMove move = centreLinesMove(c.key, c.row, c.column, c.rows, 6, c.line);
        EXPECT_EQ(move.kind, c.kind) << c.what;
        if (c.kind == M::To) {
            EXPECT_EQ(std::make_pair(move.row, move.column), std::make_pair(c.toRow, c.toColumn)) << c.what;
        }
    }
}

// The lines walked by the keyboard: Enter through the columns into a new line, Up taking an empty line away,
// and a line whose card is unknown kept by Enter, Up, Down and Tab.
TEST(CostCentreWindow, theKeysWalkTheLinesAndKeepALineWithoutItsCard) {
    arrange();
    CentreRun r;
    r.startLines();
    // typeIntoCell finishes the entry and the cursor moves on by itself, here from column 0 to 1.
    // The checks of the current cell after it rely on this.
    typeIntoCell(r.grid, 0, 0, "5");
    EXPECT_EQ(r.grid->currentIndex(), r.grid->model()->index(0, 1));
    pressKey(r.grid, Qt::Key_Return);
    typeIntoCell(r.grid, 0, 2, "100");
    EXPECT_EQ(r.grid->currentIndex(), r.grid->model()->index(0, 3));
    pressKey(r.grid, Qt::Key_Return);
    // Two presses pass the empty foreign amount and currency, columns 3 and 4, to reach the rate:
    // these may stay empty.
    pressKey(r.grid, Qt::Key_Return);
    EXPECT_EQ(r.grid->currentIndex(), r.grid->model()->index(0, 5));
    pressKey(r.grid, Qt::Key_Return);  // "Döviz Kuru" of a line with an amount: a new line
    EXPECT_EQ(shownRowCount(r.grid), 2);
    EXPECT_EQ(r.grid->currentIndex(), r.grid->model()->index(1, 0));
    pressKey(r.grid, Qt::Key_Down);
    EXPECT_EQ(r.grid->currentIndex().row(), 1) << "an empty line is not left downwards";
    pressKey(r.grid, Qt::Key_Up);
    EXPECT_EQ(shownRowCount(r.grid), 1) << "Up takes the empty line away";
    EXPECT_EQ(r.grid->currentIndex().row(), 0);
    pressKey(r.grid, Qt::Key_Down);  // from a line with its card: a new line
    ASSERT_EQ(shownRowCount(r.grid), 2);
    EXPECT_EQ(r.grid->currentIndex(), r.grid->model()->index(1, 0));

    // The second line gets a code but no card, the state in which the window does not let the
    // cursor leave the line.
    r.run.prompter.expectQuestion("Genel Gider Kartı Tanımlı Değil", Answer::No);
    typeIntoCell(r.grid, 1, 0, "77");
    EXPECT_EQ(r.grid->currentIndex(), r.grid->model()->index(1, 0)) << "Enter on a code without its card";
    pressKey(r.grid, Qt::Key_Up);
    EXPECT_EQ(r.grid->currentIndex().row(), 1) << "Up off a code without its card";
    pressKey(r.grid, Qt::Key_Down);
    EXPECT_EQ(r.grid->currentIndex().row(), 1) << "Down off a code without its card";
    // The cursor is put on the rate directly, since Return would not get past the code column of
    // this line.
    r.grid->setCurrentIndex(r.grid->model()->index(1, 5));
    pressKey(r.grid, Qt::Key_Tab);
    EXPECT_EQ(r.grid->currentIndex(), r.grid->model()->index(1, 5)) << "Tab off the rate";
    typeText(r.grid, "2");  // typed into the rate, then Tab from the cell being typed
    // Typing opens an editor inside the cell, and Tab then arrives at that widget rather than at
    // the grid. The grid is used if no editor is open.
    pressKey(
        r.grid->indexWidget(r.grid->currentIndex()) ? r.grid->indexWidget(r.grid->currentIndex()) : r.grid,
        Qt::Key_Tab);
    EXPECT_EQ(r.grid->currentIndex(), r.grid->model()->index(1, 5)) << "Tab off the rate being typed";
    pressKey(r.grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(shownRowCount(r.grid), 2) << "Ctrl+Delete removes nothing";
}

// Cost centre 10 stored with one line of card `card` typed in every column.
void storeCentreWithLine(double card) {
    // The session lives in this function only, so its window is deleted before the caller opens
    // one. The card must exist beforehand; an unknown one would bring up a question that is not
    // expected here.
    CentreRun r;
    r.startLines();
    typeIntoCell(r.grid, 0, 0, QString::number(card));
    typeIntoCell(r.grid, 0, 2, "300");
    typeIntoCell(r.grid, 0, 3, "10");
    typeIntoCell(r.grid, 0, 4, "USD");
    typeIntoCell(r.grid, 0, 5, "30");
    click(r.window, "Kaydet");
    ASSERT_EQ(findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10)->lines.size(), 1u);
}

// The counter changes with a save even when nothing else does, so it has to go before two headers
// can be compared. The row is taken by value and the caller's copy stays whole.
QVariantMap withoutChangeCounter(QVariantMap row) {
    row.remove(QString::fromLatin1(zitra::db::kChangeCounterColumn));
    return row;
}

// F11 in the calendar box and in the card code column offers their lists; an unknown calendar typed with
// Enter asks to be added and keeps the cursor, leaving the header without a calendar name or range.
TEST(CostCentreWindow, theCalendarAndTheCardArePickedWithF11AndAnUnknownCalendarAsksToBeAdded) {
    arrange();
    CentreRun r;
    r.enter("KODU", "10");
    typeText(r.field("ADI"), "HOL");
    // There is no calendar 9. After No the number stays in the box without a name or dates, and so
    // the grid complains of an incomplete calendar and not of a missing one.
    r.run.prompter.expectQuestion("Maliyet Takvimi Kartı Tanımlı Değil", Answer::No);
    r.enter("MALIYETTAKVIMIKODU", "9");
    EXPECT_TRUE(r.field("MALIYETTAKVIMIKODU")->hasFocus());
    EXPECT_TRUE(r.field("MALIYETTAKVIMIADI")->text().isEmpty());
    r.grid->setFocus();
    EXPECT_EQ(r.lastMessage(), "Eksik Maliyet Takvimi");

    // The pick returns the code only; name, first and last day and the production list have to be
    // looked up from it by the window.
    r.run.pickers.expectPick("Tmaliyettakvimilistesi", QVariantMap{{"KODU", 1}});
    pressKey(r.field("MALIYETTAKVIMIKODU"), Qt::Key_F11);
    EXPECT_EQ(r.field("MALIYETTAKVIMIKODU")->text(), "1");
    EXPECT_EQ(r.field("MALIYETTAKVIMIADI")->text(), "MART");
    EXPECT_EQ(r.field("BASLANGICTARIHI")->text(), "01.03.2026");
    EXPECT_EQ(r.field("BITISTARIHI")->text(), "31.03.2026");
    // Picking does not move the cursor on as Return does, so the test sets the focus to the grid
    // itself.
    EXPECT_TRUE(r.field("MALIYETTAKVIMIKODU")->hasFocus());
    EXPECT_EQ(shownRowCount(widget<QTableView>(r.window, "UretimSatirlari")), 1);

    r.grid->setFocus();
    ASSERT_TRUE(r.grid->hasFocus());
    // Insert is not pressed here: entering the grid with a complete header already provides a row
    // 0 to pick into.
    r.grid->setCurrentIndex(r.grid->model()->index(0, 0));
    r.run.pickers.expectPick("Tgenelgiderlistesi", QVariantMap{{"KODU", 5}});
    pressKey(r.grid, Qt::Key_F11);
    EXPECT_EQ(shownText(r.grid, 0, 0), "5");
    EXPECT_EQ(shownText(r.grid, 0, 1), "ELEKTRİK");
}

// Lines taken away in the window go with the next save: one by "Satır Sil" once asked, one whose code was
// emptied; a spread line stays whatever is done to it. Closing with changes asks, and "Evet" saves them.
TEST(CostCentreWindow, linesTakenAwayGoWithTheSaveAndTheCloseSavesWhatWasTyped) {
    arrange();
    // The removed and kept lines need a second known card, as arrange() stores card 5 only.
    saveOverheadCard(costingDb(), {costingCompany(), 1, 1}, {{"KODU", 6}, {"ADI", "SU"}}, true);
    {
        CentreRun r;
        r.startLines();
        for (int row = 0; row < 3; ++row) {
            if (row > 0)
                pressKey(r.grid, Qt::Key_Insert);
            typeIntoCell(r.grid, row, 0, row == 1 ? "6" : "5");
            typeIntoCell(r.grid, row, 2, QString::number(100 * (row + 1)));
        }
        click(r.window, "Kaydet");
        ASSERT_EQ(findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10)->lines.size(), 3u);
    }
    costingDb().exec("UPDATE maliyettakivimidetay SET ISARET = 1 WHERE KODU = 10 AND SIRA = 3");
    CentreRun r;
    r.enter("KODU", "10");
    ASSERT_EQ(shownRowCount(r.grid), 3);
    r.grid->setFocus();
    r.grid->setCurrentIndex(r.grid->model()->index(2, 0));
    // No question is expected for the spread line; the click leaves the rows as they are.
    click(r.window, "SatirSil");
    EXPECT_EQ(shownRowCount(r.grid), 3) << "a spread line is the costing run's";
    r.grid->setCurrentIndex(r.grid->model()->index(0, 0));
    r.run.prompter.expectQuestion("Satırı Silmek İstiyormusunuz", Answer::Yes);
    click(r.window, "SatirSil");
    ASSERT_EQ(shownRowCount(r.grid), 2);
    {
        const QModelIndex code = r.grid->model()->index(0, 0);
        r.grid->setCurrentIndex(code);
        r.grid->edit(code);
        // Emptying a code needs the cell's own editor: its text is selected, deleted and confirmed
        // with Return. Events are processed afterwards so that the grid has caught up before the
        // name is checked.
        auto* cell = qobject_cast<QLineEdit*>(r.grid->indexWidget(code));
        ASSERT_NE(cell, nullptr);
        cell->selectAll();
        pressKey(cell, Qt::Key_Delete);
        pressKey(cell, Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_TRUE(shownText(r.grid, 0, 1).isEmpty()) << "the name follows the emptied code";
    click(r.window, "Kaydet");
    auto stored = findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10);
    ASSERT_EQ(stored->lines.size(), 1u);
    EXPECT_EQ(stored->lines[0].value("SIRA").toDouble(), 3);
    EXPECT_EQ(stored->lines[0].value("ISARET").toDouble(), 1);

    r.enter("KODU", "10");
    r.grid->setFocus();
    pressKey(r.grid, Qt::Key_Insert);
    ASSERT_EQ(shownRowCount(r.grid), 2);
    typeIntoCell(r.grid, 1, 0, "6");
    typeIntoCell(r.grid, 1, 2, "70");
    // Yes to the close's question runs the save, so what was typed is stored without "Kaydet"
    // being clicked.
    r.run.prompter.expectQuestion("YAPILAN DEĞİŞİKLİKLERİ", Answer::Yes);
    r.window->close();
    EXPECT_FALSE(r.window->isVisible());
    stored = findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10);
    ASSERT_EQ(stored->lines.size(), 2u);
    // Numbered on from the highest line left, 3 + 1 = 4, although two lower numbers are free.
    EXPECT_EQ(stored->lines[1].value("SIRA").toDouble(), 4);
    EXPECT_DOUBLE_EQ(stored->lines[1].value("TUTAR").toDouble(), 70);
}

// A stored cost centre opened and saved unchanged keeps every column of its header and of its lines, the
// unit no window writes among them.
TEST(CostCentreWindow, aStoredCostCentreSavedUnchangedKeepsEveryColumn) {
    arrange();
    // The name is longer than the 24 characters a line stores, so the line holds "SU VE
    // KANALİZASYON GİDER". Saving again must not cut or replace it.
    saveOverheadCard(costingDb(), {costingCompany(), 1, 1},
                     {{"KODU", 6},
                      {"ADI", "SU VE KANALİZASYON GİDERLERİ TOPLAMI"},
                      {"YASITMAMUHASEBEKODU", "780"},
                      {"VERIMLILIKMASRAF", "770"}},
                     true);
    storeCentreWithLine(6);
    // The ratio is set to 40 in both tables because a save copies the header's ratio to its open
    // lines; with different values the unchanged save would alter the line.
    costingDb().exec("UPDATE maliyetyerleri SET BIRIMI = 'KG', ORAN = 40 WHERE KODU = 10");
    costingDb().exec("UPDATE maliyettakivimidetay SET ORAN = 40 WHERE KODU = 10");
    const auto before = findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10);
    ASSERT_EQ(before->lines.front().value("GENELGIDERADI").toString(), "SU VE KANALİZASYON GİDER");
    ASSERT_EQ(before->lines.front().value("GENELGIDERYANSITMAKODU").toString(), "780");

    CentreRun r;
    r.enter("KODU", "10");
    EXPECT_EQ(r.field("ORAN")->text(), "40");
    EXPECT_EQ(shownRows(r.grid),
              (QList<QStringList>{{"6", "SU VE KANALİZASYON GİDER", "300,00", "10,00", "USD", "30,00"}}));
    // The messages are counted around the click, since a refusal would appear there and the
    // comparisons below would then hold simply because nothing was written.
    const int messages = int(r.run.prompter.messages().size());
    click(r.window, "Kaydet");
    EXPECT_EQ(int(r.run.prompter.messages().size()), messages) << r.lastMessage().toStdString();
    const auto after = findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10);
    ASSERT_TRUE(after);
    // The header is compared without its counter, the lines with every column.
    EXPECT_EQ(withoutChangeCounter(after->header), withoutChangeCounter(before->header));
    EXPECT_EQ(after->lines, before->lines);
}

// One cost centre open in two windows: the first save lands; the second window, which loaded it before that
// save, is refused and keeps what was typed, the stored lines staying as the first left them.
TEST(CostCentreWindow, aCostCentreOpenInTwoWindowsIsWrittenOnlyByTheOneThatLoadedItLast) {
    arrange();
    storeCentreWithLine(5);
    CentreRun r;
    // Both windows load the centre before either saves. Opening a stored centre twice is allowed,
    // unlike holding a code that is only reserved.
    r.enter("KODU", "10");
    QWidget* second = showRegistered(r.run.context, QString::fromLatin1(kCostCentreClass));
    auto* code = widget<QLineEdit>(second, "KODU");
    code->setFocus();
    replaceText(code, "10");
    pressKey(code, Qt::Key_Return);
    auto* secondGrid = widget<QTableView>(second, "Satirlar");
    ASSERT_EQ(shownRowCount(secondGrid), 1);
    EXPECT_EQ(widget<QLineEdit>(second, "ADI")->text(), "HOL");

    typeIntoCell(r.grid, 0, 2, "400");
    click(r.window, "Kaydet");
    EXPECT_DOUBLE_EQ(
        findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10)->lines.front().value("TUTAR").toDouble(),
        400);

    // The second window still works from the state before the 400 was saved, so its save is
    // refused as a whole.
    typeIntoCell(secondGrid, 0, 2, "999");
    click(second, "Kaydet");
    EXPECT_EQ(r.lastMessage(), zitra::db::staleWindowMessage());
    const auto stored = findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10);
    ASSERT_EQ(stored->lines.size(), 1u);
    EXPECT_DOUBLE_EQ(stored->lines.front().value("TUTAR").toDouble(), 400);
    // The typed 999 stays on the screen after the refusal while the table keeps 400.
    EXPECT_EQ(shownText(secondGrid, 0, 2), "999,00");
}

// The ratio takes digits and a decimal mark only; a fraction is refused at the save with nothing written,
// a whole number is stored.
TEST(CostCentreWindow, aCommaOrTextTypedIntoTheRatioIsRefusedOrKeptOut) {
    arrange();
    CentreRun r;
    r.enter("KODU", "10");
    typeText(r.field("ADI"), "HOL");
    // The x is dropped as it is typed and the digits around it remain, so 5x0 becomes 50.
    r.enter("ORAN", "5x0");
    EXPECT_EQ(r.field("ORAN")->text(), "50") << "letters are not taken";
    // A comma gets through the typing; whether the number is whole is decided at the save, which
    // puts the cursor back on the ratio.
    r.enter("ORAN", "50,5");
    EXPECT_EQ(r.field("ORAN")->text(), "50,5");
    r.enter("MALIYETTAKVIMIKODU", "1");
    typeIntoCell(r.grid, 0, 0, "5");
    typeIntoCell(r.grid, 0, 2, "10");
    click(r.window, "Kaydet");
    EXPECT_EQ(r.lastMessage(), "Dağıtım Oranı Tam Sayı Olmalıdır");
    EXPECT_TRUE(r.field("ORAN")->hasFocus());
    EXPECT_TRUE(findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10)->lines.empty());
    EXPECT_EQ(shownRowCount(r.grid), 1) << "the window keeps what was typed";
    r.enter("ORAN", "50");
    click(r.window, "Kaydet");
    const auto stored = findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10);
    EXPECT_EQ(stored->header.value("ORAN").toDouble(), 50);
    ASSERT_EQ(stored->lines.size(), 1u);
    // The ratio reaches the line as well as the header.
    EXPECT_EQ(stored->lines.front().value("ORAN").toDouble(), 50);
}

TEST(CostCentreList, listsThePeriodsCostCentresAndOpensTheChosenOne) {
    arrange();
    // A header without a name (a code another window left), a named one, one of another period.
    const auto storeHeader = [](double period, double code, const QVariant& name) {
        // A null name also leaves the calendar empty, with code 0 and no name or dates, which
        // gives the bare kind of row that a reserved code has. A given name brings the March
        // calendar with it.
        costingDb().exec(
            "INSERT INTO maliyetyerleri (SIRKOD, DONEM, DONEMKODU, KODU, ADI, ORAN, MALIYETTAKVIMIKODU, "
            "MALIYETTAKVIMIADI, BASLANGICTARIHI, BITISTARIHI) VALUES (?, ?, 1, ?, ?, 100, ?, ?, ?, ?)",
            {costingCompany(), period, code, name, name.isNull() ? 0 : 1, name.isNull() ? QVariant() : "MART",
             name.isNull() ? QVariant() : QDate(2026, 3, 1),
             name.isNull() ? QVariant() : QDate(2026, 3, 31)});
    };
    // Codes 3 and 4 belong to period 1, the one logged in to; code 9 belongs to period 2 and must
    // not be listed.
    storeHeader(1, 3, QVariant());
    storeHeader(1, 4, "DEPO");
    storeHeader(2, 9, QVariant());
    TestContext run;
    run.logInAdministrator();
    run.context.sirketBilgileri().DONEM = 1;
    run.context.sirketBilgileri().DONEMKODU = 1;
    // Both classes are registered because choosing a row in the list opens the editor window
    // through the same registry.
    registerCostCentreWindow(run.context.forms());
    registerCostCentreList(run.context.forms());
    QWidget* list = showRegistered(run.context, QString::fromLatin1(kCostCentreListClass));
    auto* grid = widget<QTableView>(list, "cxGrid1");
    EXPECT_EQ(shownRows(grid), (QList<QStringList>{{"3", ""}, {"4", "DEPO"}}));
    // The cursor starts on the second row, code 4, so Return opens "DEPO" and not the nameless
    // centre 3.
    EXPECT_EQ(grid->currentIndex().row(), 1);
    pressKey(grid, Qt::Key_Return);
    QWidget* editor = run.context.forms().latest(QString::fromLatin1(kCostCentreClass));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(widget<QLineEdit>(editor, "ADI")->text(), "DEPO");
    EXPECT_EQ(widget<QLineEdit>(editor, "MALIYETTAKVIMIADI")->text(), "MART");
    // The windows have to go before the test's context does, as this test has no CentreRun to see
    // to it.
    deleteOwnerlessWindows();
}

}  // namespace
}  // namespace zitra::planning::test
