// A member's further line tables in the window: each in a grid of its own on its own tab beside the lines',
// its cells typed as the lines' are, a finished cell worked out by the member at once, the revert and the
// save showing and storing the tables' rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>

#include "card_form/invalid_number.h"
#include "documents/family/member_registration.h"
#include "documents/family/sales_side.h"
#include "editor_window_run.h"
#include "own_tables_fixture.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using namespace zitra::documents::test::own;
using zitra::testing::pressKey;
using zitra::testing::shownRows;
using zitra::testing::widget;

namespace {

// Stores a document through the editor alone, opens it again in a real window and drives the
// further grids with keys and clicks, comparing what the grids show with what the tables hold
// afterwards. Two positions have to be kept apart throughout: a grid's place in the profile's
// extraGrids, which picks its model, and its table's place in the profile's tables, which picks
// its rows in the editor. Tests register a factory under the class name, then open the window by
// that same name. The second part adds a grid that has no stored rows of its own and is filled
// from a query.
const char* const kClass = "TExtraGridsMember";

// Entry order matters here: the summary is grid 0 and the priced rows are grid 1, matching their
// table positions, so the tests can use one number for both until a test removes an entry.
DocumentProfile extraGridsProfile() {
    DocumentProfile p = withTwoTables(salesWindowProfile(kClass));
    p.riskCheck = false;
    p.linesCaption = QStringLiteral("Satırlar");
    // The third argument makes the column read-only. The amount is worked out by the member from
    // quantity and price, so the cursor passes over it after a price is finished.
    GridColumn amount(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), true);
    GridColumn note(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
    // Lets the note take words. The quantity column has no such setting, which is why "üç" is
    // refused there while "İKİNCİ" is accepted here.
    note.textCells = true;
    p.extraGrids = {{QStringLiteral("zt_ownsum"),
                     QStringLiteral("summaryGrid"),
                     QStringLiteral("Özet"),
                     {{QStringLiteral("MALKODU"), QStringLiteral("Kod"), true},
                      {QStringLiteral("MIKTAR"), QStringLiteral("Miktar")}}},
                    {QStringLiteral("zt_ownpriced"),
                     QStringLiteral("pricedGrid"),
                     QStringLiteral("Fiyatlar"),
                     {{QStringLiteral("MALKODU"), QStringLiteral("Kod"), true},
                      note,
                      {QStringLiteral("MIKTAR"), QStringLiteral("Miktar")},
                      {QStringLiteral("FIYATI"), QStringLiteral("Fiyat")},
                      amount}}};
    return p;
}

// A stored document of the member: one line, two summary rows and two priced rows (4 x 1.125, 3 x 2.5).
double storedDocument() {
    ScriptedPrompter prompter;
    PricedRowsEditor editor(testDatabase(), extraGridsProfile(), login());
    editor.slipNew();
    editor.accountEnter(100);
    typedLine(editor, "K1", "ÜRÜN 1", "KG", 2, 10, 0);
    // Each tuple is row number, code, quantity and price, and feeds one row in both tables.
    for (const auto& [number, code, quantity, price] :
         {std::tuple{1.0, "K1", 4.0, 1.125}, std::tuple{2.0, "K2", 3.0, 2.5}}) {
        DocRow summed = editor.newExtraLine(0);
        // The two tables number their rows in different columns: SATIRNO in the summary, SIRA in
        // the priced rows.
        summed.set("SATIRNO", number);
        summed.set("MALKODU", QString::fromLatin1(code));
        // Ten times the priced quantity, so 4 and 3 become 40 and 30. The different figures show
        // at once if a grid or a save mixes up the two tables.
        summed.set("MIKTAR", quantity * 10);
        editor.extraLines(0).push_back(summed);
        DocRow priced = editor.newExtraLine(1);
        priced.set("SIRA", number);
        priced.set("MALKODU", QString::fromLatin1(code));
        priced.set("MIKTAR", quantity);
        // TUTAR is left unset on purpose of the setup: the grids later show 4,50 and 7,50 for
        // these rows, which comes from the member's own calculation.
        priced.set("FIYATI", price);
        editor.extraLines(1).push_back(priced);
    }
    // A non-fatal check, because GoogleTest's ASSERT macros return without a value and do not
    // compile in a function that returns double.
    EXPECT_TRUE(slipSave(editor, servicesOf(prompter)).done());
    editor.close();
    return editor.header().num("FISNO");
}

struct ExtraLineGrids : ::testing::Test {
    // Runs before each test, but just once per test; a test that stores a document in several
    // passes has to prepare the tables again itself.
    void SetUp() override { prepareOwnTables(); }
};

// Opens the stored document in the member's window.
DocumentEditorForm* openStored(EditorWindowRun& r, double number) {
    // The factory has to be registered before r.open, which looks the window up by the class name
    // given to the run. The run passed in must therefore have been built with kClass.
    registerDocumentEditor(
        r.run.context.forms(), QString::fromLatin1(kClass), 20, [](zitra::db::Database& db, EditorLogin who) {
            return std::make_unique<PricedRowsEditor>(db, extraGridsProfile(), std::move(who));
        });
    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = number;
    // The same account the stored document was entered with.
    request.FIRKOD = 100;
    return r.open(request);
}

// Finishes the typed cell with Enter as the user does.
void finishCell(QLineEdit* cell) {
    // typeInto answers null after recording a failure when no cell editor got the focus. Skipping
    // the key then lets the test go on to its other checks instead of crashing.
    if (cell)
        pressKey(cell, Qt::Key_Return);
    // Callers read the grid right after this, so the commit that follows the key has to be handled
    // first.
    QApplication::processEvents();
}

TEST_F(ExtraLineGrids, eachTableShowsOnItsOwnTabAndATypedPriceIsWorkedOutAtOnce) {
    const double number = storedDocument();
    // The empty list names no table to clear, so the document stored one line earlier is still
    // there to open. Naming the document's tables here would remove it.
    EditorWindowRun r(QString::fromLatin1(kClass), 20, {});
    DocumentEditorForm* window = openStored(r, number);
    ASSERT_NE(window, nullptr);

    auto* tabs = widget<QTabWidget>(window, "lineTabs");
    // The lines' own tab comes first and the two further grids follow in profile order, so grid n
    // stands on tab n + 1. Fatal, since the checks below index into the tabs.
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Satırlar"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Özet"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Fiyatlar"));
    EXPECT_EQ(tabs->widget(0), window->grid());
    auto* summaryGrid = widget<QTableView>(window, "summaryGrid");
    auto* pricedGrid = widget<QTableView>(window, "pricedGrid");
    EXPECT_EQ(tabs->widget(1), summaryGrid);
    EXPECT_EQ(shownRows(summaryGrid), (QList<QStringList>{{"K1", "40"}, {"K2", "30"}}));
    // The cells are compared as displayed, with a decimal comma: the quantity without trailing
    // zeros, the price with three decimals and the amount with two. 4 x 1.125 appears as 4,50 and
    // 3 x 2.5 as 7,50.
    EXPECT_EQ(shownRows(pricedGrid),
              (QList<QStringList>{{"K1", "", "4", "1,125", "4,50"}, {"K2", "", "3", "2,500", "7,50"}}));

    tabs->setCurrentWidget(pricedGrid);
    LinesModel* priced = window->extraLinesModel(1);
    // A price typed and finished: the amount follows at once and the cursor goes on to the next cell that
    // takes a value (the amount is the member's), the next row's note.
    finishCell(typeInto(pricedGrid, priced, 0, "FIYATI", QStringLiteral("2,5")));
    // 4 x 2.5 = 10, read from the grid before any save.
    EXPECT_EQ(shownRows(pricedGrid)[0], (QStringList{"K1", "", "4", "2,500", "10,00"}));
    EXPECT_EQ(pricedGrid->currentIndex(), priced->index(1, priced->columnOf("ACIKLAMA")));
    // Text in a number cell is refused with the family's message; the cell keeps its number.
    finishCell(typeInto(pricedGrid, priced, 1, "MIKTAR", QStringLiteral("üç")));
    EXPECT_TRUE(r.run.prompter.messageTexts().contains(
        zitra::card_form::invalidNumberMessage(QStringLiteral("Miktar"), QStringLiteral("üç"))))
        << r.run.prompter.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(shownRows(pricedGrid)[1], (QStringList{"K2", "", "3", "2,500", "7,50"}));
    // A note is text; the amounts stay.
    finishCell(typeInto(pricedGrid, priced, 1, "ACIKLAMA", QStringLiteral("İKİNCİ")));
    EXPECT_EQ(shownRows(pricedGrid)[1], (QStringList{"K2", "İKİNCİ", "3", "2,500", "7,50"}));
    // The cast holds because openStored's factory builds a PricedRowsEditor.
    auto& editor = static_cast<PricedRowsEditor&>(window->editor());
    // Each entry reads table:row:field. The refused "üç" in MIKTAR left none, so the member's step
    // ran for the two accepted cells and not for the rejected one.
    EXPECT_EQ(editor.finishedCells, (std::vector<QString>{"1:0:FIYATI", "1:1:ACIKLAMA"}));

    // The revert shows both tables as loaded.
    tabs->setCurrentWidget(summaryGrid);
    finishCell(typeInto(summaryGrid, window->extraLinesModel(0), 1, "MIKTAR", QStringLiteral("35")));
    EXPECT_EQ(shownRows(summaryGrid)[1], (QStringList{"K2", "35"}));
    // The answer is set up before the click, because the question is asked while the click is
    // being handled.
    r.run.prompter.expectQuestion(QStringLiteral("Vazgeçmek"), zitra::session::Answer::Yes);
    zitra::testing::click(window, QStringLiteral("revert"));
    EXPECT_EQ(shownRows(summaryGrid)[1], (QStringList{"K2", "30"}));
    // The change in the priced grid is undone too, although the summary's tab is the one in front:
    // price 2,500 goes back to 1,125 and amount 10,00 to 4,50.
    EXPECT_EQ(shownRows(pricedGrid)[0], (QStringList{"K1", "", "4", "1,125", "4,50"}));

    // Typed again and saved: the tables hold what the grids showed and the ledger row the priced amounts.
    tabs->setCurrentWidget(pricedGrid);
    finishCell(typeInto(pricedGrid, priced, 1, "MIKTAR", QStringLiteral("5")));
    // 5 x 2.5 = 12.5. The empty note also shows that the revert dropped "İKİNCİ". The model
    // pointer taken before the revert is used again here, so a revert has to refill the model and
    // not replace it.
    EXPECT_EQ(shownRows(pricedGrid)[1], (QStringList{"K2", "", "5", "2,500", "12,50"}));
    zitra::testing::click(window, QStringLiteral("save"));
    QApplication::processEvents();
    EXPECT_EQ(pricedRows(number, company()), QStringLiteral("1:K1 4x1.125=4.5 2:K2 5x2.5=12.5"));
    EXPECT_EQ(summary(number, company()), QStringLiteral("1:K1x40 2:K2x30"));
    // 4.5 + 12.5 = 17, the sum of the priced rows. The document's ordinary line, 2 x 10 = 20, is
    // not what the ledger row carries.
    EXPECT_EQ(ledgerDebit(number), std::optional<double>(17));
}

// Separates the grid position from the table position. With the summary's grid gone, the priced
// rows are grid 0 but still table 1, and a mix-up of the two would send typed cells to the
// summary's rows.
TEST_F(ExtraLineGrids, aTableWithoutAGridIsKeptThroughTheWindowsRevertAndSave) {
    const double number = storedDocument();
    EditorWindowRun r(QString::fromLatin1(kClass), 20, {});
    // The summary table has no grid: only the priced rows stand on a tab beside the lines.
    const auto pricedOnly = [] {
        DocumentProfile p = extraGridsProfile();
        // Removes the grid's declaration alone; the summary stays among the profile's tables, so
        // the editor still loads and stores its rows.
        p.extraGrids.erase(p.extraGrids.begin());
        return p;
    };
    registerDocumentEditor(r.run.context.forms(), QString::fromLatin1(kClass), 20,
                           [pricedOnly](zitra::db::Database& db, EditorLogin who) {
                               return std::make_unique<PricedRowsEditor>(db, pricedOnly(), std::move(who));
                           });
    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = number;
    request.FIRKOD = 100;
    DocumentEditorForm* window = r.open(request);
    ASSERT_NE(window, nullptr);
    auto* tabs = widget<QTabWidget>(window, "lineTabs");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Fiyatlar"));
    // findChild answers null for a widget that does not exist, which is the expected outcome here.
    EXPECT_EQ(window->findChild<QTableView*>(QStringLiteral("summaryGrid")), nullptr);
    auto* pricedGrid = widget<QTableView>(window, "pricedGrid");
    // Index 0 although this is the second table: models are counted by declared grid.
    LinesModel* priced = window->extraLinesModel(0);
    EXPECT_EQ(shownRows(pricedGrid)[1], (QStringList{"K2", "", "3", "2,500", "7,50"}));

    // A typed price goes to the priced table's editor step, under its own table's index.
    tabs->setCurrentWidget(pricedGrid);
    finishCell(typeInto(pricedGrid, priced, 1, "FIYATI", QStringLiteral("3")));
    EXPECT_EQ(shownRows(pricedGrid)[1], (QStringList{"K2", "", "3", "3,000", "9,00"}));
    auto& editor = static_cast<PricedRowsEditor&>(window->editor());
    // The leading 1 is the table's position and not the grid's, which is 0. The second 1 is the
    // row.
    EXPECT_EQ(editor.finishedCells, (std::vector<QString>{"1:1:FIYATI"}));
    r.run.prompter.expectQuestion(QStringLiteral("Vazgeçmek"), zitra::session::Answer::Yes);
    zitra::testing::click(window, QStringLiteral("revert"));
    EXPECT_EQ(shownRows(pricedGrid)[1], (QStringList{"K2", "", "3", "2,500", "7,50"}));
    // The editor is asked directly, because no grid shows the summary. Index 0 is a table position
    // here, and both rows must survive the revert, or the save below would lose them.
    EXPECT_EQ(editor.extraLines(0).size(), 2u);

    // Saved from the window: the table without a grid is stored again as loaded.
    finishCell(typeInto(pricedGrid, priced, 0, "MIKTAR", QStringLiteral("6")));
    zitra::testing::click(window, QStringLiteral("save"));
    QApplication::processEvents();
    // 6 x 1.125 = 6.75 from the new quantity. Row 2 is stored with 2.5 and not 3, so the reverted
    // price did not linger in the editor.
    EXPECT_EQ(pricedRows(number, company()), QStringLiteral("1:K1 6x1.125=6.75 2:K2 3x2.5=7.5"));
    EXPECT_EQ(summary(number, company()), QStringLiteral("1:K1x40 2:K2x30"));
}

TEST_F(ExtraLineGrids, aMemberWithoutFurtherGridsShowsTheLinesGridAloneAndAReadOnlyDocumentTakesNoCell) {
    const double number = storedDocument();
    EditorWindowRun r(QString::fromLatin1(kClass), 20, {});
    registerDocumentEditor(r.run.context.forms(), QStringLiteral("TNoExtraGrids"), 20,
                           [](zitra::db::Database& db, EditorLogin who) {
                               DocumentProfile p = extraGridsProfile();
                               p.className = QStringLiteral("TNoExtraGrids");
                               // Takes away the grids but leaves the further tables in the
                               // profile. The layout without tabs thus depends on declared grids
                               // and not on tables.
                               p.extraGrids.clear();
                               return std::make_unique<DocumentEditor>(db, p, std::move(who));
                           });
    auto* plain =
        dynamic_cast<DocumentEditorForm*>(r.run.context.forms().open(QStringLiteral("TNoExtraGrids"), {}));
    ASSERT_NE(plain, nullptr);
    // A window opened past r.open is unknown to the run until it is handed over; this gets it
    // hidden and deleted with the others.
    r.keep(plain);
    EXPECT_EQ(plain->findChild<QTabWidget*>(QStringLiteral("lineTabs")), nullptr);
    // The grid sits directly in the window, with neither a tab widget nor a splitter between them.
    EXPECT_EQ(plain->grid()->parentWidget(), plain);

    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    // The reason openStored is not used: it builds its own request without this flag.
    request.ViewOnly = true;
    request.FISNO = number;
    request.FIRKOD = 100;
    registerDocumentEditor(
        r.run.context.forms(), QString::fromLatin1(kClass), 20, [](zitra::db::Database& db, EditorLogin who) {
            return std::make_unique<PricedRowsEditor>(db, extraGridsProfile(), std::move(who));
        });
    DocumentEditorForm* viewed = r.open(request);
    ASSERT_NE(viewed, nullptr);
    LinesModel* priced = viewed->extraLinesModel(1);
    EXPECT_FALSE(priced->flags(priced->index(0, priced->columnOf("FIYATI"))).testFlag(Qt::ItemIsEditable));
    // Writing straight to the model bypasses the view, which consults the editable flag before
    // opening an editor. The model has to refuse the value by itself as well.
    EXPECT_FALSE(
        priced->setData(priced->index(0, priced->columnOf("FIYATI")), QStringLiteral("9"), Qt::EditRole));
    EXPECT_EQ(shownRows(widget<QTableView>(viewed, "pricedGrid"))[0],
              (QStringList{"K1", "", "4", "1,125", "4,50"}));
}

// Grids declared beside the lines show under the lines' grid, in sight with it, whatever others are on tabs;
// their rows are typed, worked out and saved as a tab's are.
TEST_F(ExtraLineGrids, aGridDeclaredBesideTheLinesShowsUnderThemAndIsTypedAndSavedAsATabsIs) {
    // One pass keeps the priced grid on a tab, the other puts both grids under the lines. The
    // separate class names keep the two registrations apart.
    struct Case {
        const char* className;
        bool pricedBeside;
    };
    for (const Case& c : {Case{"TBesideOneGrid", false}, Case{"TBesideBothGrids", true}}) {
        SCOPED_TRACE(c.className);
        // SetUp ran once for the whole test; without this the second pass would store its document
        // on top of the first one's rows.
        prepareOwnTables();
        const double number = storedDocument();
        // Declared inside the loop so that its windows are taken down at the end of each pass.
        EditorWindowRun r(QString::fromLatin1(c.className), 20, {});
        registerDocumentEditor(r.run.context.forms(), QString::fromLatin1(c.className), 20,
                               [c](zitra::db::Database& db, EditorLogin who) {
                                   DocumentProfile p = extraGridsProfile();
                                   p.className = QString::fromLatin1(c.className);
                                   p.extraGrids[0].besideLines = true;
                                   p.extraGrids[1].besideLines = c.pricedBeside;
                                   return std::make_unique<PricedRowsEditor>(db, p, std::move(who));
                               });
        zitra::session::UGFatura_ request;
        request.OpenExisting = true;
        request.FISNO = number;
        request.FIRKOD = 100;
        DocumentEditorForm* window = r.open(request);
        ASSERT_NE(window, nullptr);

        auto* area = widget<QSplitter>(window, "lineArea");
        auto* summaryGrid = widget<QTableView>(window, "summaryGrid");
        auto* pricedGrid = widget<QTableView>(window, "pricedGrid");
        // Looked up with findChild because the tab widget is absent in one of the two cases.
        auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("lineTabs"));
        if (c.pricedBeside) {
            // Nothing left for a tab: the lines' grid heads the area, the two grids under it in their order.
            EXPECT_EQ(tabs, nullptr);
            ASSERT_EQ(area->count(), 3);
            EXPECT_EQ(area->widget(0), window->grid());
            EXPECT_EQ(area->widget(2), pricedGrid);
        } else {
            ASSERT_NE(tabs, nullptr);
            ASSERT_EQ(tabs->count(), 2);
            EXPECT_EQ(tabs->widget(0), window->grid());
            EXPECT_EQ(tabs->widget(1), pricedGrid);
            EXPECT_EQ(tabs->tabText(1), QStringLiteral("Fiyatlar"));
            // The tab widget holding the lines and the prices counts as one entry, with the
            // summary under it.
            ASSERT_EQ(area->count(), 2);
            EXPECT_EQ(area->widget(0), tabs);
        }
        // Holds in both layouts: the summary is the first grid declared beside the lines, so it
        // comes right after whatever heads the area.
        EXPECT_EQ(area->widget(1), summaryGrid);
        EXPECT_TRUE(summaryGrid->isVisible());
        EXPECT_TRUE(window->grid()->isVisible());
        // Grids keep their profile position wherever they are placed: the priced grid is number 1
        // both on a tab and in the splitter.
        EXPECT_EQ(window->extraGrid(0), summaryGrid);
        EXPECT_EQ(window->extraGrid(1), pricedGrid);
        EXPECT_EQ(shownRows(summaryGrid), (QList<QStringList>{{"K1", "40"}, {"K2", "30"}}));

        finishCell(typeInto(summaryGrid, window->extraLinesModel(0), 1, "MIKTAR", QStringLiteral("35")));
        EXPECT_EQ(shownRows(summaryGrid)[1], (QStringList{"K2", "35"}));
        zitra::testing::click(window, QStringLiteral("save"));
        QApplication::processEvents();
        // The typed 35 is stored in both layouts, and the untouched priced rows keep their
        // figures.
        EXPECT_EQ(summary(number, company()), QStringLiteral("1:K1x40 2:K2x35"));
        EXPECT_EQ(pricedRows(number, company()), QStringLiteral("1:K1 4x1.125=4.5 2:K2 3x2.5=7.5"));
    }
}

}  // namespace

namespace {

const char* const kViewClass = "TViewGridMember";

// The member of the further grids with a view of its stored lines on a tab of its own, read from the tables
// whenever the window shows the document.
class StoredLinesViewEditor : public PricedRowsEditor {
  public:
    using PricedRowsEditor::PricedRowsEditor;
    // The argument is the grid's position in extraGrids, where the view comes after the summary
    // (0) and the priced rows (1). Declaring another grid ahead of the view means changing this
    // number as well.
    std::vector<QVariantMap> viewGridRows(std::size_t grid) const override {
        if (grid != 2)
            return {};
        // Queries the stored rows and not the editor's lines, so an unsaved change on screen does
        // not appear. The selected column names are the fields the view's columns are declared
        // with.
        return testDatabase().rows(
            QStringLiteral(
                "SELECT MALKODU, MIKTAR FROM zt_owndet WHERE SIRKOD = ? AND FISNO = ? ORDER BY SATIRNO"),
            {company(), header().num("FISNO")});
    }
};

DocumentProfile viewGridProfile() {
    DocumentProfile p = extraGridsProfile();
    p.className = QString::fromLatin1(kViewClass);
    // The test reads the view again after saving, so the window must stay open past the save.
    p.afterSave = AfterCommand::Stay;
    ExtraLineGrid view{{},
                       QStringLiteral("storedLinesView"),
                       QStringLiteral("Kayıtlı Satırlar"),
                       {{QStringLiteral("MALKODU"), QStringLiteral("Kod")},
                        {QStringLiteral("MIKTAR"), QStringLiteral("Miktar")}}};
    view.viewOnly = true;
    // Appended last, which gives the view position 2 and so the number viewGridRows answers to.
    p.extraGrids.push_back(view);
    return p;
}

TEST_F(ExtraLineGrids, aViewTabShowsTheMembersRowsTakesNoCellAndShowsThemAgainAfterTheSave) {
    const double number = storedDocument();
    EditorWindowRun r(QString::fromLatin1(kViewClass), 20, {});
    registerDocumentEditor(r.run.context.forms(), QString::fromLatin1(kViewClass), 20,
                           [](zitra::db::Database& db, EditorLogin who) {
                               return std::make_unique<StoredLinesViewEditor>(db, viewGridProfile(),
                                                                              std::move(who));
                           });
    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = number;
    request.FIRKOD = 100;
    DocumentEditorForm* window = r.open(request);
    ASSERT_NE(window, nullptr);
    auto* tabs = widget<QTabWidget>(window, "lineTabs");
    // The lines, the two typed grids and the view, which as grid 2 stands on tab 3.
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("Kayıtlı Satırlar"));
    auto* view = widget<QTableView>(window, "storedLinesView");
    // The document's single ordinary line, stored with quantity 2.
    EXPECT_EQ(shownRows(view), (QList<QStringList>{{"K1", "2"}}));

    // No cell of the view takes a value, by the keyboard or otherwise.
    tabs->setCurrentWidget(view);
    view->setFocus();
    // Column 1 is the quantity, a column not declared read-only, so a refusal here comes from the
    // grid being a view.
    view->setCurrentIndex(view->model()->index(0, 1));
    EXPECT_FALSE(view->model()->flags(view->model()->index(0, 1)).testFlag(Qt::ItemIsEditable));
    pressKey(view, Qt::Key_7);
    EXPECT_FALSE(view->model()->setData(view->model()->index(0, 1), 9, Qt::EditRole));
    EXPECT_EQ(shownRows(view), (QList<QStringList>{{"K1", "2"}}));

    // The line changed on screen is not in the view until the save stores it; the save writes nothing of
    // the view.
    tabs->setCurrentWidget(window->grid());
    finishCell(typeInto(window, 0, "MIKTAR", QStringLiteral("6")));
    EXPECT_EQ(shownRows(view), (QList<QStringList>{{"K1", "2"}}));
    zitra::testing::click(window, QStringLiteral("save"));
    QApplication::processEvents();
    // Fatal, because the view read next belongs to this window.
    ASSERT_TRUE(window->isVisible());
    // The same view now shows 6 without the document being reopened, so the save made the window
    // ask for the rows again.
    EXPECT_EQ(shownRows(view), (QList<QStringList>{{"K1", "6"}}));
    EXPECT_EQ(summary(number, company()), QStringLiteral("1:K1x40 2:K2x30"));
}

}  // namespace
