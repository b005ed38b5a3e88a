/*
 * Drives the list widget over a real test database, typing, scrolling and pressing keys as a user
 * would. The fixture fills the card table anew for each test, and a test builds its widget from
 * cards() or a changed copy of it. The tests follow the rows as they are read in pages from the
 * start or the end, narrowed by a search, a filter or a supplier, and edited in place. An empty
 * typing pause makes a search run at once, so a test that checks the result straight after typing
 * sets it first.
 */
#include "browse/browser_widget.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <memory>
#include <optional>

#include "browse/row_editor.h"
#include "testing/query_plan.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

using namespace zitra::browse;
using zitra::testing::pressKey;
using zitra::testing::typeText;

namespace {

const QString kCompany = QString::fromUtf8(zitra::testing::kCompany);

// GRUPKODU is read with each row but has no column, so filters can use it while the grid shows the
// code in column 0 and the name in column 1. The opening limit of 150 is below the 250 cards,
// which lets a test tell the listed rows from the whole table.
BrowseDeclaration cards() {
    BrowseDeclaration list;
    list.table = "stok";
    list.fields = {"KODU", "ADI", "GRUPKODU"};
    list.keyColumns = {"KODU"};
    list.columns = {{"KODU", "Stok Kodu", {}}, {"ADI", "Stok Adı", {}}};
    list.openingOrder = "ADI";
    list.openingLimit = 150;
    list.searchKinds = {{"Adı", "ADI", {}}, {"Kodu", "KODU", {}}};
    list.allOrder = "ADI";
    return list;
}

class BrowserWidgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"stok"});
        // 250 cards: "ELMA 000".."ELMA 199" in group 1, "ARMUT 000".."ARMUT 049" in group 2.
        for (int i = 0; i < 250; ++i) {
            // Codes and names are padded to three digits so that text order is number order: K009
            // comes before K010. The apples are K000 to K199 and the pears K200 to K249, yet by
            // name the pears come first, so the two orders cannot be confused.
            const bool apple = i < 200;
            db.exec(
                "INSERT INTO stok (SIRKOD, KODU, ADI, GRUPKODU) VALUES (?, ?, ?, ?)",
                {kCompany, QString("K%1").arg(i, 3, 10, QChar('0')),
                 QString("%1 %2").arg(apple ? "ELMA" : "ARMUT").arg(apple ? i : i - 200, 3, 10, QChar('0')),
                 apple ? 1 : 2});
        }
    }

    int shown(BrowserWidget& browser) { return zitra::testing::shownRowCount(browser.grid()); }
    QString shownName(BrowserWidget& browser, int row) {
        return zitra::testing::shownText(browser.grid(), row, 1);
    }

    // One database shared by the tests, which is why SetUp clears the card table before filling
    // it.
    zitra::db::Database& db = zitra::testing::testDatabase();
};

TEST_F(BrowserWidgetTest, aResultIsReadFirstAsFarAsTheGridShowsAndWholeWhenItsRowsAreRead) {
    BrowserWidget browser(cards(), db, kCompany);
    browser.setTypingPause({});
    typeText(browser.searchEdit(), "elma");
    EXPECT_EQ(shown(browser), 100) << "only the first page is read while typing";
    // rows() reads what is still missing, so it must come after the check of 100; from here on the
    // grid too holds all 200.
    EXPECT_EQ(browser.rows().size(), 200u) << "whoever reads the rows gets the whole result";
    EXPECT_EQ(shown(browser), 200);

    // Typed after what the box already holds, so the search is for "elma 19".
    typeText(browser.searchEdit(), " 19");  // 019, 119 and 190 to 199
    EXPECT_EQ(shown(browser), 12);
    EXPECT_EQ(browser.currentRow()->value("KODU").toString(), "K019");
}

TEST_F(BrowserWidgetTest, pagesReadOneAfterAnotherGiveEveryRowOnce) {
    BrowserWidget browser(cards(), db, kCompany);
    browser.setTypingPause({});
    // Both ELMA and ARMUT contain an A, so the search finds all 250 cards: the first page of 100
    // and the rest through fetchMore.
    typeText(browser.searchEdit(), "a");
    auto* model = browser.grid()->model();
    ASSERT_EQ(zitra::testing::shownRowCount(browser.grid()), 100);
    while (model->canFetchMore({})) model->fetchMore({});
    QSet<QString> codes;
    for (const QString& code : zitra::testing::shownColumn(browser.grid(), 0)) codes.insert(code);
    EXPECT_EQ(zitra::testing::shownRowCount(browser.grid()), 250);
    // The grid's count alone would miss a row read twice in place of another; 250 different codes
    // among 250 rows rule that out.
    EXPECT_EQ(codes.size(), 250);
}

TEST_F(BrowserWidgetTest, enterRunsTheWaitingSearchAndPicksFromItsResult) {
    BrowserWidget browser(cards(), db, kCompany);
    // Ten seconds is far longer than the test runs, so the search cannot start by itself and must
    // be started by Enter.
    browser.setTypingPause(std::chrono::seconds(10));
    browser.showOpeningRows();
    ASSERT_EQ(shownName(browser, 0), "ARMUT 000");
    QSignalSpy picks(&browser, &BrowserWidget::pickRequested);
    QString picked;
    // Reads the current row while the signal is being handled. The name is right only if the
    // search had already replaced the opening rows by then; reading it after the key press would
    // not show that order.
    QObject::connect(&browser, &BrowserWidget::pickRequested,
                     [&] { picked = browser.currentRow()->value("ADI").toString(); });

    // A scanner: the code and its Enter within milliseconds, far inside the typing pause.
    zitra::testing::widget<QComboBox>(&browser, "kr")->setCurrentIndex(1);
    typeText(browser.searchEdit(), "K123");
    EXPECT_EQ(shownName(browser, 0), "ARMUT 000") << "nothing searched while typing goes on";
    pressKey(browser.searchEdit(), Qt::Key_Return);
    EXPECT_EQ(picks.count(), 1);
    EXPECT_EQ(picked, "ELMA 123");
}

TEST_F(BrowserWidgetTest, theSearchRunsOnceTypingPauses) {
    BrowserWidget browser(cards(), db, kCompany);
    browser.setTypingPause(std::chrono::milliseconds(20));
    browser.showOpeningRows();
    typeText(browser.searchEdit(), "armut 04");  // 004 and 040 to 049
    // qWaitFor keeps events running, without which the pause would never end, and returns as soon
    // as the eleven rows show. The five seconds are just the longest wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(browser) == 11; }, 5000));
    EXPECT_EQ(shownName(browser, 0), "ARMUT 004");
}

TEST_F(BrowserWidgetTest, aLocalFilterKeepsRowsOfTheLimitedListAndOfEveryLaterSearch) {
    BrowserWidget browser(cards(), db, kCompany);
    browser.setTypingPause({});
    browser.showOpeningRows();  // the first 150 by name: 50 pears, then 100 apples
    browser.setLocalFilter(std::pair{QString("GRUPKODU"), QVariant(1)});
    EXPECT_EQ(browser.rows().size(), 100u) << "the filter acts on the rows listed, not on the table";
    browser.setLocalFilter(std::pair{QString("GRUPKODU"), QVariant(2)});
    EXPECT_EQ(browser.rows().size(), 50u);
    // Each pear's number is below 100 and so begins with 0: the search alone would keep all 50
    // pears and many apples, and the filter leaves the pears.
    typeText(browser.searchEdit(), "0");
    EXPECT_EQ(browser.rows().size(), 50u) << "a later search keeps the filter";
    browser.setLocalFilter(std::nullopt);
    // The 50 pears, plus the apples 000 to 099 (100), 100 to 109 (10) and 110, 120 to 190 (9): 50
    // + 119 = 169. The search covers the table, not the 150 rows of the opening list.
    EXPECT_EQ(browser.rows().size(), 169u) << "every name with a 0 in it";
}

// The whole company in code order, opening on its last card (the bulk price change's list).
BrowseDeclaration cardsToTheLast() {
    BrowseDeclaration list = cards();
    list.openingOrder = "KODU";
    // 0 means no limit, so the list's end is the company's last card and not the 150th.
    list.openingLimit = 0;
    list.openingOnLastRow = true;
    return list;
}

QString shownCode(BrowserWidget& browser, int row) {
    return browser.grid()->model()->index(row, 0).data().toString();
}

TEST_F(BrowserWidgetTest, aListOpeningOnItsLastRowReadsItsEndAndTheEarlierRowsAsTheGridScrollsUp) {
    BrowserWidget browser(cardsToTheLast(), db, kCompany);
    // A small window holds far fewer than 100 rows, which gives the scroll bar a way to go.
    // Without it, reaching the top would not be a movement.
    browser.resize(500, 400);
    browser.show();
    browser.showOpeningRows();
    QCoreApplication::processEvents();
    ASSERT_EQ(shown(browser), 100) << "the last page only";
    // Of 250 cards the last 100 are listed, so row 0 is card 250 - 100 = 150 and row 99 is K249.
    EXPECT_EQ(shownCode(browser, 0), "K150");
    EXPECT_EQ(browser.currentRow()->value("KODU").toString(), "K249");
    EXPECT_EQ(browser.grid()->currentIndex().row(), 99);

    // Scrolling to the top reads the page before it; the rows on screen stay on screen.
    QScrollBar* bar = browser.grid()->verticalScrollBar();
    bar->setValue(bar->minimum());
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(browser), 250);
    EXPECT_EQ(shownCode(browser, 0), "K000");
    // 150 earlier cards came in above, so K150 moved from row 0 to row 150 and the current card
    // from row 99 to row 249. The scroll position has to move by as much, or the screen would jump
    // to other cards.
    EXPECT_EQ(browser.grid()->rowAt(0), 150) << "the screen kept its rows, now numbered after the new ones";
    EXPECT_EQ(browser.currentRow()->value("KODU").toString(), "K249");
    EXPECT_EQ(browser.grid()->currentIndex().row(), 249);
}

TEST_F(BrowserWidgetTest, aListReadFromItsEndIsWholeForWhoeverReadsItsRowsAndKeepsItsRowOnRefresh) {
    BrowserWidget browser(cardsToTheLast(), db, kCompany);
    browser.showOpeningRows();
    // Counted within the 100 rows read so far: 150 + 97 is K247.
    browser.setCurrentIndex(97);  // K247: third from the end
    // Reading the rows brings in the 150 earlier ones and shifts the numbers; the check after the
    // loop shows that the current row moved along with its card.
    const auto& rows = browser.rows();
    ASSERT_EQ(rows.size(), 250u);
    for (int i = 0; i < 250; ++i)
        ASSERT_EQ(rows[std::size_t(i)].value("KODU").toString(), QString("K%1").arg(i, 3, 10, QChar('0')));
    EXPECT_EQ(browser.currentRow()->value("KODU").toString(), "K247");
    db.exec("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES (?, 'K300', 'YENİ')", {kCompany});
    browser.refresh();
    EXPECT_EQ(shown(browser), 100) << "read again from its end";
    // Before the new card the order ended K247, K248, K249, and now it ends K248, K249, K300.
    // Third from the end was K247 and is now K248.
    EXPECT_EQ(browser.currentRow()->value("KODU").toString(), "K248")
        << "the same place counted from the end, where a new card came";
}

// A price typed into the last card of the list, then the grid scrolled up to the top before the row is left:
// the write goes to the card typed into, not to the row that now has its number.
TEST_F(BrowserWidgetTest, aRowBeingTypedKeepsItsCardWhenEarlierRowsComeAboveIt) {
    BrowserWidget browser(cardsToTheLast(), db, kCompany);
    browser.resize(500, 400);
    browser.show();
    browser.showOpeningRows();
    QCoreApplication::processEvents();
    RowEditDeclaration editing;
    editing.columns = {{"KODU", CellKind::Text, 0, true}, {"ADI", CellKind::Text, 50}};
    // Asks the browser by row number at the moment of the call, so the answer for one number
    // changes once earlier rows have come in above.
    editing.storedRow = [&](int row) { return browser.listedRow(row); };
    QStringList written;
    // Notes the stored card's code beside the name typed, so a write to the wrong card shows in
    // the text compared at the end.
    editing.write = [&](const QVariantMap& stored, const QVariantMap& typed) -> std::optional<QString> {
        written << stored.value("KODU").toString() + "=" + typed.value("ADI").toString();
        return std::nullopt;
    };
    // No message is expected in this test, so one that comes fails it with its text.
    editing.tell = [](const QString& message) { ADD_FAILURE() << message.toStdString(); };
    InPlaceRowEditor editor(browser.grid(), editing);
    QTableView* grid = browser.grid();
    // Row 99 of the last page is K249, and column 1 is its name.
    const QModelIndex cell = grid->model()->index(99, 1);
    grid->setCurrentIndex(cell);
    grid->setFocus();
    grid->edit(cell);
    QLineEdit* cellEditor = zitra::testing::openCellEditor(grid);
    ASSERT_NE(cellEditor, nullptr);
    cellEditor->selectAll();
    typeText(cellEditor, "YENİ AD");
    pressKey(cellEditor, Qt::Key_Return);
    QCoreApplication::processEvents();
    grid->verticalScrollBar()->setValue(0);
    ASSERT_EQ(shown(browser), 250);
    // Return ended the typing in the cell, but the row is still the current one, so nothing has
    // been written. Scrolling must not count as leaving the row.
    EXPECT_TRUE(written.isEmpty());
    // Up leaves the row, and that sets off the write. K249 is at row 249 by now; an editor still
    // holding number 99 would write to K099.
    pressKey(grid, Qt::Key_Up);
    EXPECT_EQ(written, QStringList{"K249=YENİ AD"});
}

TEST_F(BrowserWidgetTest, theSupplierBoxReadsTheAccountsWhenTheUserReachesForIt) {
    zitra::testing::clearTables({"firma"});
    db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 7, 'BAHÇE A.Ş.'), (?, 8, 'NAR LTD.')",
            {kCompany, kCompany});
    db.exec("UPDATE stok SET URETICIKODU = 8 WHERE SIRKOD = ? AND KODU IN ('K001', 'K202')", {kCompany});
    BrowseDeclaration list = cards();
    list.supplier = SupplierFilter{"Tedarikçi", "firma", "FIRKOD", "FIRMAADI", "URETICIKODU"};
    std::unique_ptr<BrowserWidget> browser;
    // Gathers the statements run while the widget is built and opened. The widget is held by a
    // pointer because it is made inside the lambda and used after it.
    const auto opening = zitra::testing::statementsRun(db, [&] {
        browser = std::make_unique<BrowserWidget>(list, db, kCompany);
        browser->showOpeningRows();
    });
    for (const auto& statement : opening)
        EXPECT_FALSE(statement.sql.contains("firma")) << "read at opening: " << statement.sql.toStdString();
    browser->show();
    auto* box = zitra::testing::widget<QComboBox>(browser.get(), "supplier");
    // One entry stands in the box before any account has been read; the click adds the two
    // accounts, which makes three.
    EXPECT_EQ(box->count(), 1);
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(2), "NAR LTD.");
    // End goes to the last entry of the opened list and Return picks it, which is the account with
    // code 8.
    pressKey(box->view(), Qt::Key_End);
    pressKey(box->view(), Qt::Key_Return);
    EXPECT_EQ(box->currentText(), "NAR LTD.");
    ASSERT_EQ(shown(*browser), 2);
    // K001 is ELMA 001 and K202 is ARMUT 002, so by name K202 would come first: a supplier's cards
    // are listed in code order.
    EXPECT_EQ(shownCode(*browser, 0), "K001");
    EXPECT_EQ(shownCode(*browser, 1), "K202");
}

// A column searched letter for letter and one by the name rule, over rows holding a value, an empty text and
// NULL: an emptied box lists every row, whatever its column holds.
TEST_F(BrowserWidgetTest, anEmptiedBoxListsTheRowsWhoseSearchedColumnIsEmptyOrNull) {
    // Drops the fixture's 250 cards, leaving the four below as the whole table.
    zitra::testing::clearTables({"stok"});
    db.exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, BARKODU1, URUNADI) VALUES (?, 'K1', 'A', '0A', '0A'), "
        "(?, 'K2', 'B', '', ''), (?, 'K3', 'C', NULL, NULL), (?, 'K4', 'D', 's1', 's1')",
        {kCompany, kCompany, kCompany, kCompany});
    BrowseDeclaration list = cards();
    // The last true makes the barcode search letter for letter; the product name has no such flag
    // and follows the name rule.
    list.searchKinds = {{"Barkod", "BARKODU1", {}, false, true}, {"Ürün", "URUNADI", {}}};
    struct Case {
        int kind;
        QString typed;
        QString shownText;  // what the box shows
        QStringList codes;
    };
    // K3 is the telling row for the emptied box: in SQL a NULL matches no LIKE pattern, not even
    // one made of % alone, so a search for nothing must drop its condition to list it.
    const QList<Case> cases = {
        {0, "", "", {"K1", "K2", "K3", "K4"}},
        {1, "", "", {"K1", "K2", "K3", "K4"}},
        {0, "0", "0", {"K1"}},
        {1, "0", "0", {"K1"}},
        {0, "s", "s", {"K4"}},  // letter case as typed
        {0, "S", "S", {}},
        {1, "s", "S", {"K4"}},  // the name rule folds case and shows it raised
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("kind %1, \"%2\"").arg(c.kind).arg(c.typed).toStdString());
        BrowserWidget browser(list, db, kCompany);
        browser.setTypingPause({});
        zitra::testing::widget<QComboBox>(&browser, "kr")->setCurrentIndex(c.kind);
        // Typed and deleted, as a user empties the box.
        typeText(browser.searchEdit(), "x");
        // A new box is empty from the start, so a letter has to be typed and removed for the
        // emptying to be a change of its text.
        pressKey(browser.searchEdit(), Qt::Key_Backspace);
        if (!c.typed.isEmpty())
            typeText(browser.searchEdit(), c.typed);
        EXPECT_EQ(browser.searchEdit()->text(), c.shownText);
        QStringList codes = zitra::testing::shownColumn(browser.grid(), 0);
        // Sorted because the case lists say which cards are found, not in what order.
        codes.sort();
        EXPECT_EQ(codes, c.codes);
    }
}

}  // namespace

namespace {

// The cards listed with their group code, shown, and edited in place with "Grup Kodu" a number cell of the
// given kind; what the editor tells the user and the values it takes are kept.
struct GroupCodeEditing {
    // The rows are listed before the editor is attached to the grid. The callbacks hold `this`, so
    // the object must stay where it was built for as long as the editor lives.
    GroupCodeEditing(zitra::db::Database& db, CellKind kind) : browser(listWithGroupCode(), db, kCompany) {
        browser.resize(500, 400);
        browser.show();
        browser.showOpeningRows();
        QCoreApplication::processEvents();
        RowEditDeclaration editing;
        editing.columns = {
            {"KODU", CellKind::Text, 0, true}, {"ADI", CellKind::Text, 50}, {"GRUPKODU", kind}};
        editing.storedRow = [this](int row) { return browser.listedRow(row); };
        // Accepts each row without a message, so what reaches `told` does not come from a write.
        editing.write = [](const QVariantMap&, const QVariantMap&) -> std::optional<QString> {
            return std::nullopt;
        };
        editing.tell = [this](const QString& message) { told << message; };
        editing.cellChanged = [this](int, const QString&, const QVariant& value) { taken << value; };
        editor = std::make_unique<InPlaceRowEditor>(browser.grid(), editing);
    }
    static BrowseDeclaration listWithGroupCode() {
        // The added column is number 2 in the grid, the cell the tests below type into.
        BrowseDeclaration list = cards();
        list.columns << BrowseColumn{"GRUPKODU", "Grup Kodu", {}};
        return list;
    }

    BrowserWidget browser;
    QStringList told;
    QList<QVariant> taken;
    // Declared last so that it is destroyed first, while the grid it edits and the lists its
    // callbacks fill still exist.
    std::unique_ptr<InPlaceRowEditor> editor;
};

}  // namespace

// A negative figure pasted into a number cell that takes none is refused whole, and the user is told which
// column refused it once the paste key has been handled, not left wondering why nothing came in.
TEST_F(BrowserWidgetTest, aNegativeFigurePastedIntoANumberCellIsRefusedWithTheColumnsMessage) {
    GroupCodeEditing editing(db, CellKind::Whole);
    const QStringList& told = editing.told;
    QTableView* grid = editing.browser.grid();
    const QModelIndex cell = grid->model()->index(0, 2);
    grid->setCurrentIndex(cell);
    grid->setFocus();
    grid->edit(cell);
    QLineEdit* cellEditor = zitra::testing::openCellEditor(grid);
    ASSERT_NE(cellEditor, nullptr);
    const QString before = cellEditor->text();
    // With the whole text selected, a paste that was taken would replace the old value, so the
    // unchanged text at the end proves the refusal.
    cellEditor->selectAll();
    QApplication::clipboard()->setText("-1.250,00");
    pressKey(cellEditor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(told.isEmpty()) << "told from inside the key handler";
    // The message waits in the event queue, so it arrives here and not during the key press.
    QCoreApplication::processEvents();
    EXPECT_EQ(told,
              QStringList{"Grup Kodu Alanına Yazılan \"-1.250,00\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı"});
    EXPECT_EQ(cellEditor->text(), before);
}

// A figure typed into a number cell key by key is read as the numeric fields read it, both marks and all:
// the cell's key rules once dropped the second mark ("1.000,50" became 1,0005) and a whole cell's marks
// ("5.5" became 55). A figure the cell cannot take is refused with the column's message after the commit, the
// cell keeping its value.
TEST_F(BrowserWidgetTest, aFigureTypedIntoANumberCellIsReadWholeOrRefusedWithTheColumnsMessage) {
    // An empty `taken` stands for a figure the cell must refuse.
    struct Case {
        CellKind kind;
        const char* typed;
        std::optional<double> taken;
    };
    // With both marks the dot groups and the comma starts the fraction: "1.000,50" is 1000.5. A
    // single dot is a decimal point, so "1.000" is 1, which a whole cell takes as well, but
    // repeated dots group: "1.000.000" is a million. A whole cell refuses 5.5 and 1000.5 for their
    // fraction, and "1,2,3" is no number.
    const Case cases[] = {
        {CellKind::Decimal, "1.000,50", 1000.5}, {CellKind::Decimal, "1.000", 1.0},
        {CellKind::Decimal, "12,5", 12.5},       {CellKind::Decimal, "1,2,3", std::nullopt},
        {CellKind::Whole, "1.000", 1.0},         {CellKind::Whole, "1.000.000", 1000000.0},
        {CellKind::Whole, "5.5", std::nullopt},  {CellKind::Whole, "1.000,50", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Built anew for each case, so that `told` and `taken` start empty and the counts below
        // concern this figure alone.
        GroupCodeEditing editing(db, c.kind);
        const QStringList& told = editing.told;
        const QList<QVariant>& taken = editing.taken;
        QTableView* grid = editing.browser.grid();
        const QString before = zitra::testing::shownText(grid, 0, 2);
        zitra::testing::typeIntoCell(grid, 0, 2, QString::fromUtf8(c.typed));
        // Lets a message that waits for the commit to finish arrive before the lists are checked.
        QCoreApplication::processEvents();
        if (c.taken) {
            // Stops here if nothing was taken, since front() of an empty list must not be read.
            ASSERT_EQ(taken.size(), 1);
            EXPECT_DOUBLE_EQ(taken.front().toDouble(), *c.taken);
            EXPECT_TRUE(told.isEmpty());
        } else {
            EXPECT_TRUE(taken.isEmpty());
            // The message quotes the figure just as it was typed, with its marks, and not a number
            // read from it.
            EXPECT_EQ(told,
                      QStringList{QString("Grup Kodu Alanına Yazılan \"%1\" Geçerli Bir Sayı Değil. Kayıt "
                                          "Yapılmadı")
                                      .arg(QString::fromUtf8(c.typed))});
            EXPECT_EQ(zitra::testing::shownText(grid, 0, 2), before);
        }
    }
}
