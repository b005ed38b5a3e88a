// The warehouse and branch transfers' entry, save, delete, variant rows and tools, without a window, against
// the real database.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "documents/family/invoice_print.h"
#include "documents/family/line_commands.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "stock-slips/count_lines.h"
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

double scalar(const QString& sql, const QVariantList& params = {}) {
    return testDatabase().scalar(sql, params).toDouble();
}

// The table name is put into the statement text because SQL cannot bind a name as a parameter; it
// is meant for the fixed names written in these tests.
int count(const char* table) {
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))));
}

// The tables provenWhole is given in the last test: the slip and its lines, the cards, the variant
// rows and the side tables which a save or a delete could touch.
const QStringList kTables{"stkfis",      "stkdet", "stok", "kirilimfatura",
                          "carihareket", "log",    "cop",  "silinenurunler"};

// Starts from emptied tables with three cards and two warehouses. Building one clears what an
// earlier one stored, which is why tests with several cases build it inside the loop: numbering
// starts at 1 again and a count covers that case alone.
struct Fixture {
    // Questions must be announced with expectQuestion before the command that asks them, together
    // with the answer to give.
    ScriptedPrompter prompter;

    Fixture() {
        clearDocuments();
        zitra::testing::clearTables({"kirilimfatura", "log", "cop", "silinenurunler", "ambar", "hakdepo"});
        // KL has a second unit of 12 pieces, so at 10 a piece one KOLI costs 120. Its stock of 40
        // is there to show that a transfer leaves the card alone.
        insertCard("KL", "KLEMENTİN",
                   {{"BIRIM", "ADET"},
                    {"2BIRIM", "KOLI"},
                    {"2BIRIMMIKTAR", 12.0},
                    {"SFIYAT1", 10.0},
                    {"KDV", 18.0},
                    {"ALISFIYAT", 7.0},
                    {"MEVCUT", 40.0},
                    {"GIRMIK", 40.0}});
        // The purchase price 3 differs from the sales price 4, so a test can tell which of the two
        // a line took.
        insertCard("LM", "LİMON", {{"BIRIM", "KG"}, {"SFIYAT1", 4.0}, {"KDV", 8.0}, {"ALISFIYAT", 3.0}});
        insertCard("PR", "PORTAKAL",
                   {{"BIRIM", "KG"}, {"SFIYAT1", 5.0}, {"KDV", 18.0}, {"BARKODU7", "8690001"}});
        for (const auto& [code, name] : {std::pair{1.0, "MERKEZ DEPO"}, std::pair{2.0, "SOĞUK HAVA DEPOSU"}})
            testDatabase().exec(QStringLiteral("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, ?, ?)"),
                                {company(), code, QString::fromUtf8(name)});
    }

    // The clock stands still at 10 March 2026, 10:30, and the callback says yes to whatever text
    // it is handed.
    CommandServices services() {
        return {
            prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)), [](const QString&) { return true; }, {}};
    }

    // Gives an unsaved slip with both warehouses set. No row stands in stkfis yet; a test that
    // needs the number reserved calls headerUpsert itself.
    std::unique_ptr<TransferEditor> newSlip(TransferScreen screen = TransferScreen::Warehouse,
                                            double from = 1, double to = 2) {
        auto editor = std::make_unique<TransferEditor>(testDatabase(), screen, login());
        editor->slipNew();
        editor->header().set("DEPOKODU", from);
        editor->header().set("GIRISDEPOKODU", to);
        return editor;
    }

    // Loads a stored slip by its FISNO into a new editor, as a second window would. A slip that
    // does not open is recorded as a failure, but the editor is returned all the same.
    std::unique_ptr<TransferEditor> reopen(double number, TransferScreen screen = TransferScreen::Warehouse) {
        auto editor = std::make_unique<TransferEditor>(testDatabase(), screen, login());
        EXPECT_TRUE(editor->openExisting(number, 0));
        return editor;
    }
};

// A line entered as the user does: the code, then the quantity (and another unit when named).
int enterLine(DocumentEditor& editor, const char* code, double quantity, const char* unit = nullptr) {
    // The code is looked up first because that fills the line from its card; unit and quantity
    // then work on the filled line. The factor 12 and the price 10 given with another unit are
    // those of KL, so naming a unit suits that card alone.
    const int row = editor.appendLine();
    editor.lines()[std::size_t(row)].set("MALKODU", QString::fromLatin1(code));
    EXPECT_EQ(editor.lineLookupCode(row), DocumentEditor::LineResult::Updated) << code;
    if (unit)
        editor.changeLineUnit(row, {QString::fromLatin1(unit), 12, {10, 0, 0}, {}});
    editor.lines()[std::size_t(row)].set("MIKTAR", quantity);
    // Setting the cell is followed by its lookup, which lets the editor react to the new quantity,
    // for instance with the amount: 10 KOLI at 120 give 1200.
    editor.lineLookupCell(row, QStringLiteral("MIKTAR"));
    return row;
}

CommandResult save(Fixture& f, DocumentEditor& editor) {
    return slipSave(editor, f.services());
}

// A stored slip of three lines (SIRA 1 to 3), whose second line has three size rows and the first one.
double storedSlipWithVariants(Fixture& f) {
    // The line quantities 10, 5 and 2 match the variant rows added below: 10 for the first line,
    // and 1 + 2 + 2 = 5 for the second. The third line has none.
    auto editor = f.newSlip();
    enterLine(*editor, "KL", 10, "KOLI");
    enterLine(*editor, "LM", 5);
    enterLine(*editor, "PR", 2);
    // The slip is saved before its number is read, since the variant rows are stored under that
    // FISNO.
    EXPECT_TRUE(save(f, *editor).done());
    const double number = editor->header().num("FISNO");
    // Writes a variant row straight into the table with few columns filled; MALADI, for one, stays
    // out until a save of the reopened slip writes it. The item follows from sira: 1 is KL,
    // another value LM.
    const auto variant = [&](double sira, double ksira, const char* size, double quantity) {
        testDatabase().exec(
            QStringLiteral(
                "INSERT INTO kirilimfatura (SIRKOD, FISTUR, FISNO, SIRA, KSIRA, MALKODU, VARIANT1ADI, "
                "VARIANTMIKTAR) VALUES (?, 233, ?, ?, ?, ?, ?, ?)"),
            {company(), number, sira, ksira, sira == 1 ? "KL" : "LM", QString::fromLatin1(size), quantity});
    };
    variant(1, 1, "S", 10);
    variant(2, 1, "S", 1);
    variant(2, 2, "M", 2);
    variant(2, 3, "L", 2);
    return number;
}

QStringList variantsOf(double number) {
    QStringList out;
    for (const QVariantMap& row : testDatabase().rows(
             QStringLiteral(
                 "SELECT SIRA, KSIRA, VARIANT1ADI FROM kirilimfatura WHERE FISNO = ? ORDER BY SIRA, KSIRA"),
             {number}))
        out << QStringLiteral("%1.%2 %3")
                   .arg(row["SIRA"].toInt())
                   .arg(row["KSIRA"].toInt())
                   .arg(row["VARIANT1ADI"].toString());
    return out;
}

// Puts a card's columns into one text, so that comparing before and after catches a change in
// whichever column. The card must exist, because the first row is taken without a check.
QString cardRow(const char* code) {
    QStringList cells;
    for (const auto& [column, value] :
         testDatabase()
             .rows(QStringLiteral("SELECT * FROM stok WHERE KODU = ?"), {QString::fromLatin1(code)})
             .front()
             .toStdMap())
        cells << column + u'=' + value.toString();
    return cells.join(u'|');
}

}  // namespace

TEST(TransferSave, storesTheMoveBetweenTheWarehousesAndChangesNoStockCard) {
    Fixture f;
    const QString cardBefore = cardRow("KL");
    auto editor = f.newSlip();
    // The header is written before the lines, as when the user leaves the number field. The count
    // of one header further down shows that the save takes over this row and adds no second one.
    editor->headerUpsert();
    enterLine(*editor, "KL", 10, "KOLI");
    ASSERT_TRUE(save(f, *editor).done());
    const auto rows = testDatabase().rows(QStringLiteral("SELECT * FROM stkdet"));
    ASSERT_EQ(rows.size(), 1u);
    const QVariantMap& line = rows.front();
    EXPECT_EQ(line["FISTUR"].toDouble(), 233);
    EXPECT_EQ(line["DEPOKODU"].toDouble(), 1);
    EXPECT_EQ(line["GIRISDEPOKODU"].toDouble(), 2);
    // The quantity stays in the unit of the line, 10 KOLI and not 120 pieces. The price is that of
    // the unit, 12 x 10 = 120, and the amount 10 x 120 = 1200.
    EXPECT_EQ(line["MIKTAR"].toDouble(), 10);
    EXPECT_EQ(line["BIRIMI"].toString(), QStringLiteral("KOLI"));
    EXPECT_EQ(line["FIYATI"].toDouble(), 120);
    EXPECT_EQ(line["BIRIMMIKTARTEMP"].toDouble(), 12);
    EXPECT_EQ(line["TLTEMP"].toDouble(), 1200);
    EXPECT_EQ(line["FIRKOD"].toDouble(), 0);
    EXPECT_FALSE(line["FIRKOD"].isNull());
    EXPECT_EQ(line["TIP"].toString(), QStringLiteral("Malzeme"));
    EXPECT_EQ(cardRow("KL"), cardBefore);
    EXPECT_EQ(count("stkfis"), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT FIRKOD FROM stkfis")), 0);
    // The total includes VAT: 1200 plus 18 percent, 216, makes 1416.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GENTUT FROM stkfis")), 1416);
    // A transfer without an account leaves nothing in the account movements, the log or the
    // recycle table.
    for (const char* table : {"carihareket", "log", "cop"}) EXPECT_EQ(count(table), 0) << table;
    // The window goes on with the stored slip as loaded; saved again unchanged it adds no row.
    ASSERT_TRUE(save(f, *editor).done());
    EXPECT_EQ(count("stkdet"), 1);
    EXPECT_EQ(count("stkfis"), 1);
}

TEST(TransferSave, aStoredSlipSavedUnchangedKeepsEveryColumnOfItsRows) {
    Fixture f;
    const double number = storedSlipWithVariants(f);
    // The variant rows as the save writes them: each repeats its line.
    {
        auto editor = f.reopen(number);
        ASSERT_TRUE(save(f, *editor).done());
    }
    const QStringList tables{"stkfis", "stkdet", "kirilimfatura", "stok"};
    // The change counter moves with every save; nothing else may.
    const auto withoutCounter = [&tables] {
        // The snapshot separates its columns with a bar, so the pattern cuts the counter's value
        // up to the next bar and leaves the other columns to be compared.
        QStringList out = tableSnapshot(tables);
        for (QString& row : out)
            row.replace(QRegularExpression(QStringLiteral("SURUM=[^|]*")), QStringLiteral("SURUM"));
        return out;
    };
    // Taken after the first save, because the variant rows inserted by hand lack columns which
    // that save fills in; a snapshot before it would differ for that reason.
    const QStringList before = withoutCounter();
    auto editor = f.reopen(number);
    ASSERT_TRUE(save(f, *editor).done());
    EXPECT_EQ(withoutCounter(), before);
}

TEST(TransferSave, bothWarehousesMustBeGivenAndDifferBeforeLinesAndBeforeTheSave) {
    // With 0 and 0 the answer is the text about equal warehouses, so equality is tested before
    // emptiness. One empty side, whichever it is, gives the other text.
    const struct {
        double from, to;
        const char* message;
    } cases[] = {
        {1, 1, "Giriş ve çıkış deposu aynı olamaz"},
        {0, 0, "Giriş ve çıkış deposu aynı olamaz"},
        {1, 0, "Çıkış yada Giriş Depoları Boş olamaz "},
        {0, 2, "Çıkış yada Giriş Depoları Boş olamaz "},
        {1, 2, nullptr},
    };
    for (const auto& c : cases) {
        Fixture f;
        auto editor = f.newSlip(TransferScreen::Warehouse, 1, 2);
        // The line goes in while the warehouses are valid and they are changed afterwards. The
        // save is then refused for the warehouses and not for a slip without lines.
        enterLine(*editor, "LM", 5);
        editor->header().set("DEPOKODU", c.from);
        editor->header().set("GIRISDEPOKODU", c.to);
        // The same rule is asked twice: before a line may be entered and again at the save. Both
        // have to give the same text, as the header can change in between.
        const auto refusal = editor->lineEntryRefusal();
        const CommandResult saved = save(f, *editor);
        if (!c.message) {
            EXPECT_FALSE(refusal.has_value());
            EXPECT_TRUE(saved.done());
            continue;
        }
        ASSERT_TRUE(refusal.has_value()) << c.from << "/" << c.to;
        EXPECT_EQ(refusal->message, QString::fromUtf8(c.message));
        // The cursor is sent to DEPOKODU even for 1 and 0, where GIRISDEPOKODU is the empty one.
        EXPECT_EQ(refusal->column, QStringLiteral("DEPOKODU"));
        EXPECT_EQ(saved.outcome, CommandResult::Outcome::Refused);
        EXPECT_EQ(saved.message, QString::fromUtf8(c.message));
        // No header was reserved here, so a refused save must leave both tables empty.
        EXPECT_EQ(count("stkdet"), 0);
        EXPECT_EQ(count("stkfis"), 0);
    }
}

TEST(TransferSave, theWarehouseTransferRefusesALineWithoutQuantityTheBranchTransferSavesIt) {
    Fixture f;
    auto warehouse = f.newSlip();
    enterLine(*warehouse, "LM", 0);
    const CommandResult refused = save(f, *warehouse);
    EXPECT_EQ(refused.outcome, CommandResult::Outcome::Refused);
    // The message begins with the item's name, so the user can tell which line lacks its quantity.
    EXPECT_EQ(refused.message, QStringLiteral("LİMON  Miktar Girmediniz "));
    EXPECT_EQ(refused.field, QStringLiteral("MIKTAR"));
    EXPECT_EQ(count("stkfis"), 0);

    // The refused warehouse slip left no row behind, so the one line counted below belongs to the
    // branch slip.
    auto branch = f.newSlip(TransferScreen::Branch);
    enterLine(*branch, "LM", 0);
    ASSERT_TRUE(save(f, *branch).done());
    EXPECT_EQ(count("stkdet"), 1);
}

TEST(TransferSave, aCodeNoCardHasIsRefusedWithTheTransfersText) {
    Fixture f;
    auto editor = f.newSlip();
    enterLine(*editor, "LM", 5);
    // The card disappears after the line was accepted, as when another user deletes it. The save
    // therefore has to look the code up again and cannot rely on the entry.
    testDatabase().exec(QStringLiteral("DELETE FROM stok WHERE KODU = 'LM'"));
    const CommandResult refused = save(f, *editor);
    EXPECT_EQ(refused.message,
              QStringLiteral("Girilen Ürün Stok Kaydında Bulunmamakta! Lütfen Stoğunuzu Kontrol Ediniz."));
    EXPECT_EQ(count("stkfis"), 0);
}

TEST(TransferSave, theHeaderSumsTheVatRatesAndTheBranchTransferKeepsItsTotalsAndLock) {
    Fixture f;
    auto editor = f.newSlip();
    // The rates 18, 8 and 18 must end as 8, 18 and 0 in the header: each rate once, the lowest
    // first, the unused place zero.
    for (const double vat : {18.0, 8.0, 18.0}) {
        const int row = typedLine(*editor, "LM", QStringLiteral("LİMON"), QStringLiteral("KG"), 10, 10, vat);
        (void)row;
    }
    ASSERT_TRUE(save(f, *editor).done());
    const auto header = testDatabase().rows(QStringLiteral("SELECT KDV1, KDV2, KDV3 FROM stkfis")).front();
    EXPECT_EQ(header["KDV1"].toDouble(), 8);
    EXPECT_EQ(header["KDV2"].toDouble(), 18);
    EXPECT_EQ(header["KDV3"].toDouble(), 0);

    // A branch slip whose Kalan is 0 is stored with 3, while one that already has 1 keeps it.
    const struct { double kalan, stored; } locks[] = {{0, 3}, {1, 1}};
    for (const auto& lock : locks) {
        // The new fixture empties the tables again, so the single header read below is the one
        // this round saved.
        Fixture g;
        auto branch = g.newSlip(TransferScreen::Branch);
        const int row = branch->appendLine();
        // The reference points into the editor's own rows and is used up to the save, so no line
        // may be added or removed in between.
        DocRow& line = branch->lines()[std::size_t(row)];
        line.set("MALKODU", QStringLiteral("LM"));
        ASSERT_EQ(branch->lineLookupCode(row), DocumentEditor::LineResult::Updated);
        line.set("MIKTAR", 100.0);
        line.set("FIYATI", 10.0);
        line.set("TUTAR", 1000.0);
        line.set("ISK3", 10.0);
        line.set("KDV", 18.0);
        // The lookup runs after the cells are set, so the discount works on finished figures: 10
        // percent of 1000 is 100.
        branch->lineLookupCell(row, QStringLiteral("ISK3"));
        branch->expenses() = {5, 5, 0};
        branch->header().set("Kalan", lock.kalan);
        branch->header().set("ACIKLAMA", QStringLiteral("ŞUBEYE"));
        line.set("ACIKLAMA", QStringLiteral("SATIRIN"));
        ASSERT_TRUE(save(g, *branch).done());
        const auto stored =
            testDatabase()
                .rows(QStringLiteral("SELECT FISTUT, ISKTUT, KDVTUT, GENTUT, Kalan FROM stkfis"))
                .front();
        // The amounts follow from each other: 1000 less 100 is 900, 18 percent of that is 162, and
        // with the expenses 5 + 5 the total is 900 + 162 + 10 = 1072.
        EXPECT_EQ(stored["FISTUT"].toDouble(), 1000);
        EXPECT_EQ(stored["ISKTUT"].toDouble(), 100);
        EXPECT_EQ(stored["KDVTUT"].toDouble(), 162);
        EXPECT_EQ(stored["GENTUT"].toDouble(), 1072);
        EXPECT_EQ(stored["Kalan"].toDouble(), lock.stored);
        // The header's note replaces the one typed on the line: SATIRIN went in, and ŞUBEYE is
        // stored.
        EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT ACIKLAMA FROM stkdet")).toString(),
                  QStringLiteral("ŞUBEYE"));
    }
}

TEST(TransferNumbers, twoWindowsTakeTheirOwnNumbersAndATypedNumberKeepsOneHeaderRow) {
    Fixture f;
    auto first = f.newSlip();
    auto second = f.newSlip();
    // Both windows propose 1, since nothing is written yet. The number is taken only when the
    // header is written, so the second window moves on to 2.
    EXPECT_EQ(first->header().num("FATNO"), 1);
    EXPECT_EQ(second->header().num("FATNO"), 1);
    first->headerUpsert();
    second->headerUpsert();
    EXPECT_EQ(first->header().num("FISNO"), 1);
    EXPECT_EQ(first->header().num("FATNO"), 1);
    EXPECT_EQ(second->header().num("FISNO"), 2);
    EXPECT_EQ(second->header().num("FATNO"), 2);
    EXPECT_EQ(count("stkfis"), 2);

    // A new number typed over the header already written moves the window's row, it adds none.
    EXPECT_FALSE(first->openByPrintedNumber(7));
    first->headerUpsert();
    // FISNO stays 1 and identifies the row, while the typed 7 goes into FATNO. Were the typed
    // number used to find the row, a second header would appear.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FISNO = 1")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT FATNO FROM stkfis WHERE FISNO = 1")), 7);
    enterLine(*first, "LM", 5);
    ASSERT_TRUE(save(f, *first).done());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FISNO = 1")), 1);
    // The line has to carry the typed number as well, not the 1 proposed at the start.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FATNO FROM stkdet")), 7);
    // Closing the other window takes its never-saved header away.
    second->close();
    EXPECT_EQ(count("stkfis"), 1);
}

TEST(TransferNumbers, leavingTheNumberOfALoadedSlipWritesNothingOverAnotherWindowsSave) {
    Fixture f;
    const double number = storedSlipWithVariants(f);
    // Both windows load the same state of the slip. The one that saves second works from outdated
    // data.
    auto first = f.reopen(number);
    auto second = f.reopen(number);
    second->header().set("ACIKLAMA", QStringLiteral("İKİNCİ"));
    ASSERT_TRUE(save(f, *second).done());
    // On a loaded slip this must write nothing, else the first window would put its old note over
    // the saved one.
    first->headerUpsert();
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT ACIKLAMA FROM stkfis")).toString(),
              QStringLiteral("İKİNCİ"));
    // The slip has been saved by the other window since this one loaded it, so the save is refused
    // and the newer note stays.
    const CommandResult stale = save(f, *first);
    EXPECT_EQ(stale.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT ACIKLAMA FROM stkfis")).toString(),
              QStringLiteral("İKİNCİ"));
}

TEST(TransferNumbers, theBranchTransferWritesNoHeaderBeforeItsSaveAndSavesUnderAFreeNumber) {
    Fixture f;
    auto branch = f.newSlip(TransferScreen::Branch);
    // For a branch transfer this call leaves the table empty, so the number on screen is not
    // reserved.
    branch->headerUpsert();
    EXPECT_EQ(count("stkfis"), 0);
    // The warehouse slip now takes number 1, which the branch window was shown too. The branch
    // save has to notice that and store under 2 for both FISNO and FATNO.
    auto warehouse = f.newSlip();
    warehouse->headerUpsert();
    enterLine(*branch, "LM", 5);
    ASSERT_TRUE(save(f, *branch).done());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FISNO = 2 AND FATNO = 2")), 1);
    EXPECT_EQ(count("stkfis"), 2);
}

TEST(TransferNumbers, aTypedNumberOfAStoredSlipOpensItAndTheReservedRowGoes) {
    Fixture f;
    const double stored = storedSlipWithVariants(f);
    auto editor = f.newSlip();
    // Reserves a row for the new slip beside the stored one. Opening the stored slip in this
    // window must remove it, or an empty header would stay behind.
    editor->headerUpsert();
    EXPECT_EQ(count("stkfis"), 2);
    ASSERT_TRUE(editor->openByPrintedNumber(1));
    EXPECT_EQ(editor->header().num("FISNO"), stored);
    EXPECT_EQ(editor->lines().size(), 3u);
    // The four variant rows are held twice: as the working set and as the loaded one.
    EXPECT_EQ(editor->variantRows().size(), 4u);
    EXPECT_EQ(editor->loadedVariantRows().size(), 4u);
    EXPECT_EQ(count("stkfis"), 1);
}

TEST(TransferVariants, aRemovedLineTakesItsRowsAtTheSaveAndARevertBringsThemBack) {
    Fixture f;
    const double number = storedSlipWithVariants(f);
    const QStringList all{"1.1 S", "2.1 S", "2.2 M", "2.3 L"};
    {
        auto editor = f.reopen(number);
        f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
        // Index 1 is the line with SIRA 2, which owns three of the four variant rows; one is left
        // on screen. The table is not changed before the save.
        ASSERT_TRUE(lineDelete(*editor, 1, f.services()).done());
        EXPECT_EQ(editor->variantRows().size(), 1u);
        // The revert has to bring back the variant rows together with the line. With the line
        // alone, the save that follows would delete three rows from the table.
        editor->linesRevert();
        EXPECT_EQ(editor->variantRows().size(), 4u);
        EXPECT_EQ(editor->lines().size(), 3u);
        ASSERT_TRUE(save(f, *editor).done());
        EXPECT_EQ(variantsOf(number), all);
    }
    auto editor = f.reopen(number);
    f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
    ASSERT_TRUE(lineDelete(*editor, 1, f.services()).done());
    ASSERT_TRUE(save(f, *editor).done());
    EXPECT_EQ(variantsOf(number), QStringList{"1.1 S"});
    // Of the two lines left, none has SIRA 2: the last line keeps its own number and does not move
    // up. Renumbering would part variant rows from their lines, as they are tied by SIRA.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE SIRA = 2")), 0);
    // The rows left repeat their line as it now stands.
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT MALADI FROM kirilimfatura")).toString(),
              QStringLiteral("KLEMENTİN"));
}

TEST(TransferVariants, anotherItemOrQuantityOnALineDropsItsRows) {
    const struct {
        const char* name;
        const char* column;
        QVariant value;
        int left;
    } cases[] = {
        {"item", "MALKODU", QStringLiteral("PR"), 1},
        {"quantity", "MIKTAR", 4.0, 1},
        {"same quantity", "MIKTAR", 5.0, 4},
        {"price", "FIYATI", 6.0, 4},
    };
    for (const auto& c : cases) {
        Fixture f;
        auto editor = f.reopen(storedSlipWithVariants(f));
        // The new value is set first and then reported through the matching lookup: a code through
        // lineLookupCode, another cell by its column name. The rows are dropped there, before a
        // save.
        editor->lines()[1].set(QString::fromLatin1(c.column), c.value);
        if (QString::fromLatin1(c.column) == QLatin1String("MALKODU"))
            editor->lineLookupCode(1);
        else
            editor->lineLookupCell(1, QString::fromLatin1(c.column));
        EXPECT_EQ(int(editor->variantRows().size()), c.left) << c.name;
    }
}

TEST(TransferDelete, aSlipWhoseLinesWereAllRemovedOnScreenLeavesNoRowBehind) {
    Fixture f;
    const double number = storedSlipWithVariants(f);
    auto editor = f.reopen(number);
    // Index 0 is removed three times because the remaining lines move up. Each removal asks its
    // own question, so the answer is scripted inside the loop.
    for (int i = 0; i < 3; ++i) {
        f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
        ASSERT_TRUE(lineDelete(*editor, 0, f.services()).done());
    }
    f.prompter.expectQuestion("Fişi Silmek", Answer::Yes);
    // With no line left on screen, the delete has to go by what is stored; going by the screen
    // would leave three lines and four variant rows. The slip names no account, so the recycle
    // table stays empty too.
    ASSERT_TRUE(slipDelete(*editor, f.services()).done());
    for (const char* table : {"stkdet", "stkfis", "kirilimfatura", "cop", "log"})
        EXPECT_EQ(count(table), 0) << table;
}

TEST(TransferDelete, aStoredSlipNeedsTheRightAndOneNamingAnAccountLeavesARecycleRow) {
    Fixture f;
    const double number = storedSlipWithVariants(f);
    {
        zitra::documents::EditorLogin clerk = login();
        // The role N lacks the right to delete. No question is scripted in this block, since the
        // refusal is expected without one.
        clerk.role = QStringLiteral("N");
        TransferEditor editor(testDatabase(), TransferScreen::Warehouse, clerk);
        ASSERT_TRUE(editor.openExisting(number, 0));
        const CommandResult refused = slipDelete(editor, f.services());
        EXPECT_EQ(refused.message, QStringLiteral("Kayıt Silme Yetkiniz Yok"));
        EXPECT_EQ(count("stkfis"), 1);
    }
    // The account is written straight into the table and read by the reopened editor. It is what
    // makes this delete leave a row in cop, unlike the test before.
    testDatabase().exec(QStringLiteral("UPDATE stkfis SET FIRKOD = 100"));
    auto editor = f.reopen(number);
    f.prompter.expectQuestion("Fişi Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*editor, f.services()).done());
    EXPECT_EQ(count("cop"), 1);
    EXPECT_EQ(count("stkfis"), 0);
}

TEST(TransferLineDelete, aCancelledOrInvoicedSlipRefusesIt) {
    const struct {
        const char* column;
        const char* message;
    } cases[] = {
        {"IPTAL", "İptal edilmiş Fatura üzerinde silme işlemi yapamazsınız!"},
        {"Kalan", "Faturalaştırılmış İrsaliye/Sipariş Üzerinde Değişiklik Yapamazsınız !"},
    };
    for (const auto& c : cases) {
        Fixture f;
        auto editor = f.newSlip();
        enterLine(*editor, "LM", 5);
        // The mark is set in the editor's header of a slip that was not saved, so the refusal
        // depends on what the window holds and not on the table.
        editor->header().set(QString::fromLatin1(c.column), 1.0);
        const CommandResult refused = lineDelete(*editor, 0, f.services());
        EXPECT_EQ(refused.message, QString::fromUtf8(c.message));
        EXPECT_EQ(editor->lines().size(), 1u);
    }
}

TEST(TransferLineDelete, aBranchLineIsRemovedByAnyUserAndAWarehouseLineAsksForTheRole) {
    EditorLogin clerk = login();
    clerk.role = QStringLiteral("N");
    for (const TransferScreen screen : {TransferScreen::Branch, TransferScreen::Warehouse}) {
        Fixture f;
        auto editor = f.newSlip(screen);
        enterLine(*editor, "LM", 5);
        enterLine(*editor, "PR", 2);
        ASSERT_TRUE(save(f, *editor).done());
        // The slip is saved under the normal login and opened again by the clerk, so the line to
        // be removed is a stored one.
        TransferEditor stored(testDatabase(), screen, clerk);
        ASSERT_TRUE(stored.openExisting(editor->header().num("FISNO"), 0));
        // The warehouse screen stops the clerk before a question and keeps both lines. The branch
        // screen lets the removal through, and the save then leaves PR as the one line.
        if (screen == TransferScreen::Warehouse) {
            EXPECT_EQ(lineDelete(stored, 0, f.services()).message,
                      QStringLiteral("Kayıt Silme Yetkiniz Yok"));
            EXPECT_EQ(stored.lines().size(), 2u);
            continue;
        }
        f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
        ASSERT_TRUE(lineDelete(stored, 0, f.services()).done());
        ASSERT_TRUE(save(f, stored).done());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet")), 1);
        EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT MALKODU FROM stkdet")).toString(),
                  QStringLiteral("PR"));
    }
}

TEST(TransferPrint, aCancelledSlipOfEitherScreenIsRefusedAndCountsNoPrint) {
    for (const TransferScreen screen : {TransferScreen::Warehouse, TransferScreen::Branch}) {
        Fixture f;
        auto editor = f.newSlip(screen);
        enterLine(*editor, "LM", 5);
        ASSERT_TRUE(save(f, *editor).done());
        // The slip is marked cancelled and given a print count of 2 in the table, then loaded
        // afresh, because the open editor does not know of the change.
        testDatabase().exec(QStringLiteral("UPDATE stkfis SET IPTAL = 1, ODM = 2"));
        auto stored = f.reopen(editor->header().num("FISNO"), screen);
        const CommandResult refused = slipPrint(*stored, f.prompter);
        EXPECT_EQ(refused.outcome, CommandResult::Outcome::Refused);
        EXPECT_EQ(refused.message, QStringLiteral("İptal edilmiş Fişi yazdıramazsınız!"));
        // The refusal has to come before the slip is made ready for print: that step would raise
        // the count from 2 and fill the amount in words.
        EXPECT_EQ(stored->header().num("ODM"), 2);
        EXPECT_TRUE(stored->header().text("Yaziile").isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT ODM FROM stkfis")), 2);
    }
}

TEST(TransferTools, theCountTableFillsTheLinesInItsOrderAtThePurchasePrice) {
    Fixture f;
    // The codes are stored out of alphabetical order, to show that the lines follow the count
    // table. YOK has no card.
    for (const auto& [code, quantity] : {std::pair{"LM", 4.0}, std::pair{"KL", 2.0}, std::pair{"YOK", 1.0}})
        testDatabase().exec(
            QStringLiteral("INSERT INTO hakdepo (MALKODU, MALADI, BIRIM, MIKTAR) VALUES (?, ?, 'KG', ?)"),
            {QString::fromLatin1(code), QString::fromLatin1(code), quantity});
    auto editor = f.newSlip();
    // One line already stands in the slip, which the fill still accepts; the counted lines are
    // appended after it.
    enterLine(*editor, "PR", 3);
    ASSERT_TRUE(linesFromCount(*editor, 0).done());
    ASSERT_EQ(editor->lines().size(), 4u);
    EXPECT_EQ(editor->lines()[0].text("MALKODU"), QStringLiteral("PR"));
    const struct {
        const char* code;
        // The price comes from ALISFIYAT: 4 x 3 = 12 for LM and 2 x 7 = 14 for KL. A code without
        // a card still gets its line, at price 0.
        double price, amount;
    } expected[] = {{"LM", 3, 12}, {"KL", 7, 14}, {"YOK", 0, 0}};
    for (int i = 0; i < 3; ++i) {
        const DocRow& line = editor->lines()[std::size_t(i + 1)];
        EXPECT_EQ(line.text("MALKODU"), QString::fromLatin1(expected[i].code));
        EXPECT_EQ(line.num("FIYATI"), expected[i].price);
        EXPECT_EQ(line.num("TUTAR"), expected[i].amount);
        // The filled lines take both warehouses from the header, since the count table is given
        // none.
        EXPECT_EQ(line.num("DEPOKODU"), 1);
        EXPECT_EQ(line.num("GIRISDEPOKODU"), 2);
    }
    // The line entered by hand counts with its sales price, 3 x 5 = 15, so the gross is 15 + 12 +
    // 14 = 41.
    EXPECT_EQ(editor->totalsCalc().gross, 15 + 12 + 14);
    // A slip of more than one line is left as it is.
    EXPECT_EQ(linesFromCount(*editor, 0).outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(editor->lines().size(), 4u);
    // An empty entry line makes room for the count.
    auto fresh = f.newSlip();
    fresh->appendLine();
    ASSERT_TRUE(linesFromCount(*fresh, 0).done());
    // Three lines and not four: the empty entry line is gone once the count has been filled in.
    EXPECT_EQ(fresh->lines().size(), 3u);
}

TEST(TransferPrint, theTemplatesReadTheWarehouseNamesAndTheTotal) {
    Fixture f;
    auto editor = f.newSlip();
    enterLine(*editor, "LM", 5);
    // Fills what the templates read from the header: the amount in words and the print count,
    // which goes from nothing to 1.
    completeForPrint(*editor);
    const auto tables = editor->printTables();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].first, QStringLiteral("depolar"));
    EXPECT_EQ(tables[0].second["CIKISDEPO"].toString(), QStringLiteral("MERKEZ DEPO"));
    EXPECT_EQ(tables[0].second["GIRISDEPO"].toString(), QStringLiteral("SOĞUK HAVA DEPOSU"));
    // Five at 4 make 20, and 8 percent VAT adds 1.6. The words in the header spell out the same
    // 21.60.
    EXPECT_EQ(tables[1].second["Bakiyetoplami"].toDouble(), 21.6);
    EXPECT_EQ(editor->header().text("Yaziile"), QStringLiteral("YİRMİBİR TL  ALTMIŞ KR"));
    EXPECT_EQ(editor->header().num("ODM"), 1);
    // Getting a slip ready for print must not set Kalan, because a slip with Kalan set refuses the
    // removal of lines.
    EXPECT_TRUE(editor->header().isEmpty("Kalan"));
}

TEST(TransferPrint, bothDeliveredTemplatesPrintTheSlipWithItsWarehouses) {
    Fixture f;
    QTemporaryDir home;
    // The templates are looked up below the program home, so it is pointed at a temporary
    // directory holding just the two delivered files, one for each kind of output.
    qputenv("ZITRA_HOME", home.path().toUtf8());
    for (const char* folder : {"WINRAPOR", "RAPOR"}) {
        QDir(home.path()).mkpath(QString::fromLatin1(folder));
        const QString name = QString::fromLatin1(folder) + QStringLiteral("/depotransfer.prt");
        ASSERT_TRUE(
            QFile::copy(QDir(zitra::testing::sourceDir()).filePath("share/" + name), home.filePath(name)));
    }
    auto editor = f.newSlip();
    enterLine(*editor, "LM", 5);
    // Run first because it also fills the header; the amount in words looked for below comes from
    // there.
    ASSERT_TRUE(slipPrint(*editor, f.prompter).done());
    for (const InvoiceOutput output : {InvoiceOutput::Graphic, InvoiceOutput::Text}) {
        // A new report for each output keeps the text of the first from being found in the second.
        zitra::report::Report report;
        const zitra::report::Outcome prepared = prepareInvoice(report, output, *editor);
        ASSERT_TRUE(prepared.ok) << prepared.message.toStdString();
        // Names the template asks for and the data do not supply are listed here, so an empty list
        // shows that both fit together.
        EXPECT_TRUE(report.missingNames().isEmpty()) << report.missingNames().join(", ").toStdString();
        const QString all = report.prepared().texts(0).join(u' ');
        for (const char* expected :
             {"DEPO TRANSFER FİŞİ", "MERKEZ DEPO", "SOĞUK HAVA DEPOSU", "LİMON", "YİRMİBİR"})
            EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected << "\n" << all.toStdString();
    }
    // Later tests in the same process would otherwise look for the program home in a directory
    // that is removed at the end of this one.
    zitra::testing::restoreProgramHome();
}

TEST(TransferProvenWhole, saveAndDeleteLandWholeOrNotAtAll) {
    // A new slip with its header already reserved: the save has to turn that row into the stored
    // slip and add two lines.
    const auto prepareNew = [](Fixture& f) {
        auto editor = f.newSlip();
        editor->headerUpsert();
        enterLine(*editor, "KL", 10, "KOLI");
        enterLine(*editor, "LM", 5);
        return editor;
    };
    // A loaded slip with several kinds of change at once: the third line gets another item, and
    // the second is removed with its three variant rows. The removal happens while preparing, so
    // its question is scripted here.
    const auto prepareLoaded = [](Fixture& f) {
        auto editor = f.reopen(storedSlipWithVariants(f));
        editor->lines()[2].set("MALKODU", QStringLiteral("KL"));
        editor->lineLookupCode(2);
        f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
        EXPECT_TRUE(lineDelete(*editor, 1, f.services()).done());
        return editor;
    };
    // A branch slip has no reserved header, so its save inserts header and lines together.
    const auto prepareBranch = [](Fixture& f) {
        auto editor = f.newSlip(TransferScreen::Branch);
        enterLine(*editor, "KL", 10, "KOLI");
        enterLine(*editor, "LM", 5);
        return editor;
    };
    const auto saving = [](Fixture& f, DocumentEditor& e) { return save(f, e); };
    provenWhole<Fixture>("new slip", kTables, prepareNew, saving);
    provenWhole<Fixture>("loaded slip", kTables, prepareLoaded, saving);
    provenWhole<Fixture>("branch slip", kTables, prepareBranch, saving);
    // The question about deleting is scripted inside the action and not in the preparation,
    // because slipDelete is what asks it.
    provenWhole<Fixture>(
        "delete", kTables, [](Fixture& f) { return f.reopen(storedSlipWithVariants(f)); },
        [](Fixture& f, DocumentEditor& e) {
            f.prompter.expectQuestion("Fişi Silmek", Answer::Yes);
            return slipDelete(e, f.services());
        });
}
