// The stock slips of the eight kinds: entry, save into the stock cards, delete, the stock tools and the
// branch transfer's delete, without a window, against the real database.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "documents/family/invoice_print.h"
#include "documents/family/line_commands.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "stock-slips/stock_slip.h"
#include "stock-slips/stock_tools.h"
#include "stock-slips/transfer_editor.h"
#include "testing/program_home.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using namespace zitra::stock_slips;
using zitra::session::Answer;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

// Reads one column of an item's card straight from the database, so a check sees what was stored
// and not what an editor holds in memory. The column name is put into the statement text because a
// name can't be bound as a parameter. A NULL reads as 0.
double card(const char* column, const char* code) {
    return testDatabase()
        .scalar(QStringLiteral("SELECT %1 FROM stok WHERE SIRKOD = ? AND KODU = ?")
                    .arg(QString::fromLatin1(column)),
                {company(), QString::fromLatin1(code)})
        .toDouble();
}

// Handed to every provenWhole case below. Besides the slip's header and lines it names the item
// cards, whose totals move with a save or a delete.
const QStringList kSlipTables{"stkfis", "stkdet", "stok", "kirilimfatura", "carihareket", "log", "cop"};

struct SlipFixture {
    ScriptedPrompter prompter;

    // Starts from empty tables, so numbering begins at 1 and the tests can count rows without a
    // WHERE clause. MANDALİNA carries a purchase price of 2 with 10 percent discount and suits the
    // entry slips; KLEMENTİN carries a sale price of 10 and suits the exit slips. Neither has
    // stock to begin with.
    SlipFixture() {
        clearDocuments();
        zitra::testing::clearTables({"kirilimfatura", "log", "cop", "silinenurunler", "ambar"});
        insertCard("MN", "MANDALİNA",
                   {{"BIRIM", "KG"}, {"ALISFIYAT", 2.0}, {"ALISISKONTO", 10.0}, {"KDV", 8.0}});
        insertCard("KL", "KLEMENTİN",
                   {{"BIRIM", "ADET"}, {"SFIYAT1", 10.0}, {"ISKONTO", 0.0}, {"KDV", 18.0}});
    }

    // The time is fixed so that runs don't differ by date, and the callback says yes to whatever
    // it is asked. The prompter is the fixture's own, so a question scripted in a test reaches the
    // command that asks it.
    CommandServices services() {
        return {
            prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)), [](const QString&) { return true; }, {}};
    }

    std::unique_ptr<StockSlipEditor> newSlip(double type, double warehouse = 1) {
        auto editor = std::make_unique<StockSlipEditor>(testDatabase(), type, login());
        // Stores the header row at once, before the warehouse is set. A test that wants a slip
        // without a warehouse passes 0.
        editor->slipNew();
        editor->header().set("DEPOKODU", warehouse);
        return editor;
    }

    // Loads the slip into a second editor, so that what follows works on stored data and not on
    // what the first editor remembers. The checks here and in codeLine use EXPECT because ASSERT
    // can't be used in a function that returns a value.
    std::unique_ptr<StockSlipEditor> reopen(const DocumentEditor& saved) {
        auto editor = std::make_unique<StockSlipEditor>(testDatabase(), saved.profile().type, login());
        EXPECT_TRUE(editor->openExisting(saved.header().num("FISNO"), 0));
        return editor;
    }
};

// Goes through the steps of typing a line: code, lookup, quantity, recalculation. The quantity
// comes after the lookup because entering a code turns a quantity that isn't positive into 1. The
// returned index holds as long as no line above it is removed.
int codeLine(DocumentEditor& editor, const char* code, double quantity) {
    const int row = editor.appendLine();
    editor.lines()[std::size_t(row)].set("MALKODU", QString::fromLatin1(code));
    EXPECT_EQ(editor.lineLookupCode(row), DocumentEditor::LineResult::Updated) << code;
    editor.lines()[std::size_t(row)].set("MIKTAR", quantity);
    editor.lineLookupCell(row, QStringLiteral("MIKTAR"));
    return row;
}

}  // namespace

// Needs no slip, only the profile. The expected values are written out again instead of being read
// from the table, so a slip in the table shows up here.
TEST(StockSlipKinds, eachKindHasItsCaptionSideAndTemplate) {
    const struct {
        double type;
        const char* caption;
        StockSide side;
        const char* file;
    } cases[] = {
        {219, "STOK AÇILIŞ FİŞİ / DEVİR FİŞİ", StockSide::Entry, "WINRAPOR\\acilis.prt"},
        {224, "STOK GİRİŞ FİŞİ", StockSide::Entry, "WINRAPOR\\stokgiris.prt"},
        {229, "STOK SAİR GİRİŞ FİŞİ", StockSide::Entry, "WINRAPOR\\stoksairgiris.prt"},
        {232, "ÜRETİMDEN GİRİŞ FİŞİ", StockSide::Entry, "WINRAPOR\\uretimgiris.prt"},
        {225, "STOK ÇIKIŞ FİŞİ", StockSide::Exit, "WINRAPOR\\stokcikis.prt"},
        {226, "STOK SARF  ÇIKIŞ FİŞİ", StockSide::Exit, "WINRAPOR\\stoksarf.prt"},
        {227, "STOK FİRE FİŞİ", StockSide::Exit, "WINRAPOR\\stokfire.prt"},
        {228, "STOK SAİR ÇIKIŞ FİŞİ", StockSide::Exit, "WINRAPOR\\stoksaircıkıs.prt"},
    };
    // Captions and paths are compared letter by letter, including the double space in the caption
    // of 226 and the dotless letters in the file name of 228.
    for (const auto& c : cases) {
        const DocumentProfile p = stockSlipProfile(c.type);
        EXPECT_EQ(p.caption, QString::fromUtf8(c.caption)) << c.type;
        EXPECT_EQ(stockSideOf(p.stock), c.side) << c.type;
        EXPECT_EQ(p.fixedPrintTemplate, QString::fromUtf8(c.file)) << c.type;
    }
}

TEST(StockSlipLines, aTypedCodeKeepsTheCardsOnHandQuantityOfThatMomentAndTheSaveStoresIt) {
    SlipFixture f;
    testDatabase().exec(QStringLiteral("UPDATE stok SET MEVCUT = 42.5 WHERE SIRKOD = ? AND KODU = 'MN'"),
                        {company()});
    // A negative figure, to show that FARK keeps the sign.
    testDatabase().exec(QStringLiteral("UPDATE stok SET MEVCUT = -3 WHERE SIRKOD = ? AND KODU = 'KL'"),
                        {company()});
    auto editor = f.newSlip(225);
    const int row = codeLine(*editor, "MN", 5);
    EXPECT_EQ(editor->lines()[std::size_t(row)].num("FARK"), 42.5);
    // Another item on the same line takes that card's figure; a code no card has leaves the line as it was.
    editor->lines()[std::size_t(row)].set("MALKODU", QStringLiteral("KL"));
    ASSERT_EQ(editor->lineLookupCode(row), DocumentEditor::LineResult::Updated);
    EXPECT_EQ(editor->lines()[std::size_t(row)].num("FARK"), -3);
    // No card has this code, so foundOnHand_ stays empty and the line keeps the -3 of the card
    // before it.
    editor->lines()[std::size_t(row)].set("MALKODU", QStringLiteral("YOK"));
    EXPECT_EQ(editor->lineLookupCode(row), DocumentEditor::LineResult::NoCard);
    EXPECT_EQ(editor->lines()[std::size_t(row)].num("FARK"), -3);
    // Set without a lookup, so nothing reads the card again before the save, and the 7 written to
    // it next must not appear on the line.
    editor->lines()[std::size_t(row)].set("MALKODU", QStringLiteral("KL"));
    // The figure is the card's when the code was typed, not when the slip is saved.
    testDatabase().exec(QStringLiteral("UPDATE stok SET MEVCUT = 7 WHERE SIRKOD = ? AND KODU = 'KL'"),
                        {company()});
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    // The slip has one line and the tables started empty, so this can only be its row.
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT FARK FROM stkdet")).toDouble(), -3);
}

// Follows one item through save, change and delete, checking after each step that the card holds
// what the stored slip says.
TEST(StockSlipSave, anEntrySlipBooksTheNetIntoTheCardAndAChangeOrDeleteMovesItBack) {
    SlipFixture f;
    auto editor = f.newSlip(224);
    const int row = codeLine(*editor, "MN", 100);
    const DocRow& line = editor->lines()[std::size_t(row)];
    // The purchase price of 2 makes 100 x 2 = 200, and 10 percent discount leaves 180. This net
    // figure is what the save adds to GIRISLERINTUTARI.
    EXPECT_EQ(line.num("FIYATI"), 2);
    EXPECT_EQ(line.num("ISK2"), 10);
    EXPECT_EQ(line.num("TUTAR"), 200);
    EXPECT_EQ(line.num("KDVSIZISKDUSTUTAR"), 180);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    EXPECT_EQ(card("GIRMIK", "MN"), 100);
    EXPECT_EQ(card("GIRISLERINTUTARI", "MN"), 180);
    EXPECT_EQ(card("MEVCUT", "MN"), 100);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT FIRKOD FROM stkdet")).toDouble(), 0);

    // The changed slip comes to 110 x 2 = 220, less 10 percent 198. The card must end at 110 and
    // 198, not at 210 and 378: a second save books only the difference from the stored line.
    auto changed = f.reopen(*editor);
    changed->lines()[0].set("MIKTAR", 110.0);
    changed->lineLookupCell(0, QStringLiteral("MIKTAR"));
    ASSERT_TRUE(slipSave(*changed, f.services()).done());
    EXPECT_EQ(card("GIRMIK", "MN"), 110);
    EXPECT_EQ(card("GIRISLERINTUTARI", "MN"), 198);

    // Reopened once more so that the delete takes back the 110 now stored and not the 100 of the
    // first save.
    auto deleting = f.reopen(*changed);
    f.prompter.expectQuestion("Fişi Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*deleting, f.services()).done());
    EXPECT_EQ(card("GIRMIK", "MN"), 0);
    EXPECT_EQ(card("GIRISLERINTUTARI", "MN"), 0);
    // Nothing may stay behind, neither in the slip's own tables nor in cop, log and carihareket.
    for (const char* table : {"stkfis", "stkdet", "cop", "log", "carihareket"})
        EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0)
            << table;
}

// An unchanged save has a difference of zero on each line, so the cards must stay as they are
// along with the header and the lines.
TEST(StockSlipSave, aStoredSlipSavedUnchangedKeepsEveryColumnAndMovesNoCard) {
    SlipFixture f;
    auto editor = f.newSlip(224);
    codeLine(*editor, "MN", 100);
    codeLine(*editor, "KL", 3);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    const QStringList tables{"stkfis", "stkdet", "stok"};
    // The change counter moves with every save; nothing else may.
    const auto withoutCounter = [&tables] {
        QStringList out = tableSnapshot(tables);
        // Replaces the counter's value up to the next bar and keeps the column name, so the rest
        // of the row is still compared.
        for (QString& row : out)
            row.replace(QRegularExpression(QStringLiteral("SURUM=[^|]*")), QStringLiteral("SURUM"));
        return out;
    };
    // Taken before the slip is reopened, so a write made by opening it would show up as well.
    const QStringList before = withoutCounter();
    auto stored = f.reopen(*editor);
    ASSERT_TRUE(slipSave(*stored, f.services()).done());
    EXPECT_EQ(withoutCounter(), before);
}

TEST(StockSlipSave, anExitSlipTakesTheFirstSalePriceAndBooksTheExit) {
    SlipFixture f;
    auto editor = f.newSlip(225);
    const int row = codeLine(*editor, "KL", 5);
    // An exit slip uses the sale price of 10, so 5 pieces come to 50. The card had no stock, and
    // the save goes through and leaves it at -5.
    EXPECT_EQ(editor->lines()[std::size_t(row)].num("FIYATI"), 10);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    EXPECT_EQ(card("CIKMIK", "KL"), 5);
    EXPECT_EQ(card("CIKISLARINTUTARI", "KL"), 50);
    EXPECT_EQ(card("MEVCUT", "KL"), -5);
}

// Warehouse 0 counts as none. The refusal names the field as well as the message, and the line
// stays in the editor so that the user can fill in the warehouse and save again.
TEST(StockSlipSave, aSlipWithoutWarehouseIsRefusedAndWritesNoLine) {
    SlipFixture f;
    auto editor = f.newSlip(224, 0);
    codeLine(*editor, "MN", 10);
    const CommandResult refused = slipSave(*editor, f.services());
    EXPECT_EQ(refused.message, QStringLiteral("Depo Adını Giriniz"));
    EXPECT_EQ(refused.field, QStringLiteral("DEPOKODU"));
    // Only stkdet is counted: the header row was already stored when the slip opened, so stkfis is
    // not empty here.
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet")).toInt(), 0);
    EXPECT_EQ(card("GIRMIK", "MN"), 0);
    EXPECT_EQ(editor->lines().size(), 1u);
}

// Neither slip is saved. The second one gets number 2 purely because opening the first stored a
// row with number 1.
TEST(StockSlipNumbers, twoWindowsOfOneKindTakeNumbersOneAndTwo) {
    SlipFixture f;
    auto first = f.newSlip(224);
    auto second = f.newSlip(224);
    EXPECT_EQ(first->header().num("FISNO"), 1);
    EXPECT_EQ(first->header().num("FATNO"), 1);
    EXPECT_EQ(second->header().num("FISNO"), 2);
    EXPECT_EQ(second->header().num("FATNO"), 2);
    // Shows that the second number is in the table and not just on the screen.
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FATNO = 2")).toInt(),
              1);
    // Another kind numbers on its own.
    auto exit = f.newSlip(225);
    EXPECT_EQ(exit->header().num("FISNO"), 1);
}

// The cards of the fixture have no stock and are skipped, so the lines are A and B in code order.
TEST(StockSlipTools, zeroingBringsEveryCardToNothingOnAnEntrySlipAndPrintsNoWords) {
    SlipFixture f;
    insertCard("A", "ALFA", {{"BIRIM", "KG"}, {"ALISFIYAT", 1.0}, {"MEVCUT", 30.0}, {"GIRMIK", 30.0}});
    insertCard("B", "BETA", {{"BIRIM", "KG"}, {"ALISFIYAT", 1.0}, {"MEVCUT", -5.0}, {"CIKMIK", 5.0}});
    auto editor = f.newSlip(229);
    // An empty line as the current one: the tool removes it, which is why 2 lines are left and not
    // 3.
    editor->appendLine();
    ASSERT_TRUE(fillFromStocks(*editor, StockTool::ZeroStocks, 0).done());
    ASSERT_EQ(editor->lines().size(), 2u);
    // The card has 30, so the line takes off 30, and FARK still shows the 30 that was there.
    EXPECT_EQ(editor->lines()[0].num("MIKTAR"), -30);
    EXPECT_EQ(editor->lines()[0].num("FARK"), 30);
    // A stock of -5 is brought up by 5. Saved as goods in, both cards end at zero: 30 - 30 and -5
    // + 5.
    EXPECT_EQ(editor->lines()[1].num("MIKTAR"), 5);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    EXPECT_EQ(card("MEVCUT", "A"), 0);
    EXPECT_EQ(card("MEVCUT", "B"), 0);
    // At a price of 1 the lines come to -30 and 5, so the slip's total is negative and
    // completeForPrint leaves the amount in words empty.
    auto stored = f.reopen(*editor);
    completeForPrint(*stored);
    EXPECT_TRUE(stored->header().text("Yaziile").isEmpty());
}

// Covers both sides of the line limits. The count runs on 4 lines and is refused on 5, the zeroing
// is refused on 2, and the carry-over runs on 1 and takes A alone, because the -5 of B is not
// positive.
TEST(StockSlipTools, theToolsRefuseByLineCountAndTakeTheCardsTheyName) {
    SlipFixture f;
    insertCard("A", "ALFA", {{"BIRIM", "KG"}, {"MEVCUT", 30.0}});
    insertCard("B", "BETA", {{"BIRIM", "KG"}, {"MEVCUT", -5.0}});
    const struct {
        StockTool tool;
        int linesBefore;
        bool done;
        QStringList codes;
    } cases[] = {
        {StockTool::TakeStocks, 4, true, {"A", "B"}},
        {StockTool::TakeStocks, 5, false, {}},
        {StockTool::ZeroStocks, 2, false, {}},
        {StockTool::CarryOver, 1, true, {"A"}},
    };
    for (const auto& c : cases) {
        auto editor = f.newSlip(219);
        // These lines are never saved, so the card of MN keeps no stock and MN doesn't turn up
        // among the lines a tool adds.
        for (int i = 0; i < c.linesBefore; ++i) codeLine(*editor, "MN", 1);
        const CommandResult result = fillFromStocks(*editor, c.tool, 0);
        EXPECT_EQ(result.done(), c.done);
        QStringList added;
        // The added lines start right after the existing ones, because the current line holds an
        // item and is not removed. A refused tool adds nothing and the list stays empty.
        for (std::size_t i = std::size_t(c.linesBefore); i < editor->lines().size(); ++i)
            added << editor->lines()[i].text("MALKODU");
        EXPECT_EQ(added, c.codes);
        // A line holding an item stays where it was.
        if (c.linesBefore > 0) {
            EXPECT_EQ(editor->lines()[0].text("MALKODU"), QStringLiteral("MN"));
        }
    }
}

// The saved slip has given MN a stock of 10, so the count takes MN a second time beside its stored
// line.
TEST(StockSlipTools, aStoredLineStaysThroughATakeAndARemovedOneTakesItsRecordOff) {
    SlipFixture f;
    insertCard("A", "ALFA", {{"BIRIM", "KG"}, {"MEVCUT", 30.0}});
    auto editor = f.newSlip(224);
    codeLine(*editor, "MN", 10);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    auto stored = f.reopen(*editor);
    ASSERT_TRUE(fillFromStocks(*stored, StockTool::TakeStocks, 0).done());
    // The stored line, then the cards with stock: ALFA and MANDALİNA (10 since the save), counted as 0.
    ASSERT_EQ(stored->lines().size(), 3u);
    EXPECT_EQ(stored->lines()[0].text("MALKODU"), QStringLiteral("MN"));
    // Cards come in code order, A before MN, so the last line is the count line of MN. Its FARK is
    // the 10 that the first save brought in.
    EXPECT_EQ(stored->lines()[2].num("FARK"), 10);
    EXPECT_EQ(stored->lines()[2].num("MIKTAR"), 0);
    // Gives both count lines a quantity of 1, so the save has something to book for each.
    for (const int row : {1, 2}) {
        stored->lines()[std::size_t(row)].set("MIKTAR", 1.0);
        stored->lineLookupCell(row, QStringLiteral("MIKTAR"));
    }
    f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
    ASSERT_TRUE(lineDelete(*stored, 0, f.services()).done());
    ASSERT_TRUE(slipSave(*stored, f.services()).done());
    // The stored line's 10 goes and the count line's 1 comes: 10 - 10 + 1 = 1. The card of A gets
    // its own 1 in GIRMIK.
    EXPECT_EQ(card("GIRMIK", "MN"), 1);
    EXPECT_EQ(card("MEVCUT", "MN"), 1);
    EXPECT_EQ(card("GIRMIK", "A"), 1);
}

// A count line with quantity 0 is a real line: the save has to store it with its FARK, yet it must
// move no card.
TEST(StockSlipTools, aCountSlipTakenFromTheCardsSavesItsZeroLinesWithTheirDifference) {
    SlipFixture f;
    insertCard("A", "ALFA", {{"BIRIM", "KG"}, {"MEVCUT", 30.0}, {"GIRMIK", 30.0}});
    insertCard("B", "BETA", {{"BIRIM", "KG"}, {"MEVCUT", -5.0}, {"CIKMIK", 5.0}});
    auto editor = f.newSlip(224);
    codeLine(*editor, "MN", 10);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    auto stored = f.reopen(*editor);
    ASSERT_TRUE(fillFromStocks(*stored, StockTool::TakeStocks, 0).done());
    // The stored line of MN, then A, B and MN from the cards.
    ASSERT_EQ(stored->lines().size(), 4u);
    ASSERT_TRUE(slipSave(*stored, f.services()).done());
    EXPECT_EQ(card("GIRMIK", "MN"), 10);
    EXPECT_EQ(card("MEVCUT", "A"), 30);
    EXPECT_EQ(card("MEVCUT", "B"), -5);
    QStringList rows;
    for (const QVariantMap& row :
         testDatabase().rows(QStringLiteral("SELECT MALKODU, MIKTAR, FARK FROM stkdet ORDER BY SIRA")))
        rows << QStringLiteral("%1 %2 / %3")
                    .arg(row["MALKODU"].toString())
                    .arg(row["MIKTAR"].toDouble())
                    .arg(row["FARK"].toDouble());
    // Each entry reads code, quantity, FARK. The first MN line has FARK 0 because the card had no
    // stock when the code was typed; the last one has 10 because the slip had been saved by then.
    EXPECT_EQ(rows, (QStringList{"MN 10 / 0", "A 0 / 30", "B 0 / -5", "MN 0 / 10"}))
        << rows.join(", ").toStdString();

    // Removing the first line takes its 10 off the card, and the remaining MN line of quantity 0
    // adds nothing back, so GIRMIK ends at 0 while 3 lines stay stored.
    auto again = f.reopen(*stored);
    f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
    ASSERT_TRUE(lineDelete(*again, 0, f.services()).done());
    ASSERT_TRUE(slipSave(*again, f.services()).done());
    EXPECT_EQ(card("GIRMIK", "MN"), 0);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet")).toInt(), 3);
}

// Deletes a transfer whose only line was removed in the window beforehand, then a second transfer
// as a user with another role.
TEST(BranchTransferDelete, aSlipWhoseLinesWereAllRemovedGoesWholeAndAnyUserMayDeleteOne) {
    SlipFixture f;
    TransferEditor editor(testDatabase(), TransferScreen::Branch, login());
    editor.slipNew();
    editor.header().set("DEPOKODU", 1.0);
    editor.header().set("GIRISDEPOKODU", 2.0);
    codeLine(editor, "KL", 3);
    ASSERT_TRUE(slipSave(editor, f.services()).done());
    // A row in kirilimfatura put there by hand. It belongs to the slip just saved, which has
    // number 1 as the first transfer in emptied tables.
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO kirilimfatura (SIRKOD, FISTUR, FISNO, SIRA, KSIRA) VALUES (?, 233, 1, 1, 1)"),
        {company()});
    TransferEditor stored(testDatabase(), TransferScreen::Branch, login());
    ASSERT_TRUE(stored.openExisting(1, 0));
    f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
    // The line is gone from the window but the slip isn't saved again, so the delete starts from a
    // slip with no lines to go through.
    ASSERT_TRUE(lineDelete(stored, 0, f.services()).done());
    f.prompter.expectQuestion("Fişi Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(stored, f.services()).done());
    // The hand-made row must go as well, although the line it belongs to was already removed from
    // the editor.
    for (const char* table : {"stkfis", "stkdet", "kirilimfatura", "cop"})
        EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0)
            << table;

    EditorLogin clerk = login();
    // With this role the delete must go through just the same. It runs on the editor that saved
    // the slip, without reopening it.
    clerk.role = QStringLiteral("N");
    TransferEditor another(testDatabase(), TransferScreen::Branch, clerk);
    another.slipNew();
    another.header().set("DEPOKODU", 1.0);
    another.header().set("GIRISDEPOKODU", 2.0);
    codeLine(another, "KL", 3);
    ASSERT_TRUE(slipSave(another, f.services()).done());
    f.prompter.expectQuestion("Fişi Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(another, f.services()).done());
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis")).toInt(), 0);
}

TEST(StockSlipPrint, aKindPrintsFromItsOwnTemplateAsGraphicsWhateverTheCompanySetting) {
    SlipFixture f;
    // A temporary program home with just the one template in it, so the print can only succeed if
    // kind 227 asks for that file.
    QTemporaryDir home;
    qputenv("ZITRA_HOME", home.path().toUtf8());
    QDir(home.path()).mkpath(QStringLiteral("WINRAPOR"));
    const QString name = QStringLiteral("WINRAPOR/stokfire.prt");
    ASSERT_TRUE(
        QFile::copy(QDir(zitra::testing::sourceDir()).filePath("share/" + name), home.filePath(name)));
    auto editor = f.newSlip(227);
    codeLine(*editor, "KL", 2);
    // Whatever the company prints its invoices with, a stock slip prints its graphic template.
    EXPECT_EQ(documentOutput(*editor), InvoiceOutput::Graphic);
    ASSERT_TRUE(slipPrint(*editor, f.prompter).done());
    // Prepares the report a second time, this time to read the texts of its first page.
    zitra::report::Report report;
    const zitra::report::Outcome prepared = prepareInvoice(report, documentOutput(*editor), *editor);
    ASSERT_TRUE(prepared.ok) << prepared.message.toStdString();
    // A name the template uses and the slip's data doesn't supply would be listed here.
    EXPECT_TRUE(report.missingNames().isEmpty()) << report.missingNames().join(", ").toStdString();
    const QString all = report.prepared().texts(0).join(u' ');
    // 2 pieces at 10 make 20, and 18 percent VAT adds 3.60. The total of 23.60 appears in words as
    // the last of the three texts.
    for (const char* expected : {"STOK FİRE FİŞİ", "KLEMENTİN", "YİRMİÜÇ TL  ALTMIŞ KR"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected << "\n" << all.toStdString();
    // The environment variable holds for the whole process, so the home is put back for the tests
    // that run afterwards.
    zitra::testing::restoreProgramHome();
}

TEST(StockSlipPrint, aCancelledSlipIsRefusedAndCountsNoPrint) {
    SlipFixture f;
    auto editor = f.newSlip(226);
    codeLine(*editor, "KL", 2);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    // The tables hold a single slip, so no WHERE is needed. The slip is reopened afterwards
    // because the first editor still holds the values from before the change.
    testDatabase().exec(QStringLiteral("UPDATE stkfis SET IPTAL = 1, ODM = 1"));
    auto stored = f.reopen(*editor);
    const CommandResult refused = slipPrint(*stored, f.prompter);
    EXPECT_EQ(refused.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(refused.message, QStringLiteral("İptal edilmiş Fişi yazdıramazsınız!"));
    // The refusal comes before the slip is completed for print: there is no amount in words, and
    // ODM stays at 1.
    EXPECT_TRUE(stored->header().text("Yaziile").isEmpty());
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT ODM FROM stkfis")).toInt(), 1);
}

// Each case names a starting state and one action on it. The states cover new and reopened slips,
// both stock sides and the branch transfer.
TEST(StockSlipProvenWhole, saveAndDeleteLandWholeOrNotAtAll) {
    const auto prepareEntry = [](SlipFixture& f) {
        auto editor = f.newSlip(224);
        codeLine(*editor, "MN", 10);
        codeLine(*editor, "KL", 2);
        return editor;
    };
    const auto prepareExit = [](SlipFixture& f) {
        auto editor = f.newSlip(225);
        codeLine(*editor, "KL", 4);
        return editor;
    };
    // Saves a slip of two lines and returns it reopened, which is the state a delete or a later
    // change starts from.
    const auto saved = [](SlipFixture& f, double type) {
        auto editor = f.newSlip(type);
        codeLine(*editor, "MN", 10);
        codeLine(*editor, "KL", 2);
        EXPECT_TRUE(slipSave(*editor, f.services()).done());
        return f.reopen(*editor);
    };
    // Packs the changes of a stored slip into one save: the item of a line is exchanged, another
    // line is removed, and the count tool adds lines. Removing the first line leaves one, so the
    // tool's limit of 4 is not reached.
    const auto prepareLoaded = [saved](SlipFixture& f) {
        insertCard("A", "ALFA", {{"BIRIM", "KG"}, {"MEVCUT", 3.0}});
        auto editor = saved(f, 224);
        editor->lines()[1].set("MALKODU", QStringLiteral("A"));
        editor->lineLookupCode(1);
        f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
        EXPECT_TRUE(lineDelete(*editor, 0, f.services()).done());
        EXPECT_TRUE(fillFromStocks(*editor, StockTool::TakeStocks, 0).done());
        // Starts at 1, as the line at 0 was there before the tool ran. A quantity of 2 makes the
        // added lines move their cards.
        for (std::size_t row = 1; row < editor->lines().size(); ++row) {
            editor->lines()[row].set("MIKTAR", 2.0);
            editor->lineLookupCell(int(row), QStringLiteral("MIKTAR"));
        }
        return editor;
    };
    const auto saving = [](SlipFixture& f, DocumentEditor& e) { return slipSave(e, f.services()); };
    // The question is scripted inside the action, so each time the action runs it brings its own
    // answer.
    const auto deleting = [](SlipFixture& f, DocumentEditor& e) {
        f.prompter.expectQuestion("Fişi Silmek", Answer::Yes);
        return slipDelete(e, f.services());
    };
    provenWhole<SlipFixture>("entry slip", kSlipTables, prepareEntry, saving);
    provenWhole<SlipFixture>("exit slip", kSlipTables, prepareExit, saving);
    provenWhole<SlipFixture>("loaded entry slip", kSlipTables, prepareLoaded, saving);
    provenWhole<SlipFixture>(
        "entry delete", kSlipTables, [saved](SlipFixture& f) { return saved(f, 224); }, deleting);
    provenWhole<SlipFixture>(
        "exit delete", kSlipTables, [saved](SlipFixture& f) { return saved(f, 225); }, deleting);
    provenWhole<SlipFixture>(
        "branch delete", kSlipTables,
        [](SlipFixture& f) {
            // Built by hand because the fixture only makes stock slips. A transfer names two
            // warehouses, the one the goods leave and the one they enter.
            auto editor = std::make_unique<TransferEditor>(testDatabase(), TransferScreen::Branch, login());
            editor->slipNew();
            editor->header().set("DEPOKODU", 1.0);
            editor->header().set("GIRISDEPOKODU", 2.0);
            codeLine(*editor, "KL", 3);
            EXPECT_TRUE(slipSave(*editor, f.services()).done());
            auto stored = std::make_unique<TransferEditor>(testDatabase(), TransferScreen::Branch, login());
            EXPECT_TRUE(stored->openExisting(editor->header().num("FISNO"), 0));
            return stored;
        },
        deleting);
}

// A code that is neither an item's code nor one of its barcodes gives the line back the code it held: none on
// a new line, the item's on a line that holds one, whose quantity and amount stay.
TEST(StockSlip, aCodeOnNoCardGivesEverySlipsLineBackItsFormerCode) {
    SlipFixture f;
    // Holds functions instead of finished editors, so each one is created when its turn comes. All
    // return the common base class, which lets the same steps run on slips and transfers.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<DocumentEditor>()>>> editors{
        {"entry slip", [&f] { return f.newSlip(224); }},
        {"exit slip", [&f] { return f.newSlip(225); }},
        {"warehouse transfer",
         [] {
             auto editor =
                 std::make_unique<TransferEditor>(testDatabase(), TransferScreen::Warehouse, login());
             editor->slipNew();
             return editor;
         }},
        {"branch transfer",
         [] {
             auto editor = std::make_unique<TransferEditor>(testDatabase(), TransferScreen::Branch, login());
             editor->slipNew();
             return editor;
         }},
    };
    for (const auto& [name, make] : editors) {
        // Adds the editor's name to a failure message, which would otherwise not tell which of the
        // four it came from.
        SCOPED_TRACE(name);
        std::unique_ptr<DocumentEditor> editor = make();
        const int fresh = editor->appendLine();
        editor->lines()[std::size_t(fresh)].set("MALKODU", QStringLiteral("999"));
        EXPECT_EQ(editor->lineLookupCode(fresh), DocumentEditor::LineResult::NoCard);
        // A new line held no code before, so giving back the former code means emptying the field.
        EXPECT_TRUE(editor->lines()[std::size_t(fresh)].isEmpty("MALKODU"));

        const int held = codeLine(*editor, "KL", 3);
        // Read before the wrong code is typed and compared afterwards, since the amount depends on
        // which price the editor takes and can't be one fixed number for all four.
        const double amount = editor->lines()[std::size_t(held)].num("TUTAR");
        editor->lines()[std::size_t(held)].set("MALKODU", QStringLiteral("999"));
        EXPECT_EQ(editor->lineLookupCode(held), DocumentEditor::LineResult::NoCard);
        // Looked up again after the failed code. The name, the quantity of 3 and the amount must
        // all still belong to KL, not only the code itself.
        const DocRow& line = editor->lines()[std::size_t(held)];
        EXPECT_EQ(line.text("MALKODU"), "KL");
        EXPECT_EQ(line.text("MALADI"), QString::fromUtf8("KLEMENTİN"));
        EXPECT_DOUBLE_EQ(line.num("MIKTAR"), 3);
        EXPECT_DOUBLE_EQ(line.num("TUTAR"), amount);
    }
}
