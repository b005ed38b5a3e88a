// The orchard intake slip without its window, against the real database: lines, contract pricing, save,
// delete and print.
#include <gtest/gtest.h>

#include "db/change_counter.h"
#include "documents/family/command_result.h"
#include "documents/family/document_figures.h"
#include "documents/family/invoice_print.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "orchard/intake_slip.h"
#include "testing/query_plan.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::orchard::OrchardIntakeEditor;
using zitra::session::Answer;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

// A null result reads as 0, so tests that must tell null from zero read the row itself instead.
double scalar(const QString& sql, const QVariantList& params = {}) {
    return testDatabase().scalar(sql, params).toDouble();
}

// Counts the whole table, whatever the company or document, which works because the fixture
// empties the tables first. The name goes into the text of the statement since SQL cannot bind a
// table name.
int rows(const char* table) {
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))));
}

// Reads one stored column of a card, for checking what a save or delete did to stock and prices.
// The column name becomes part of the statement; company and code are bound.
double cardValue(const QString& code, const char* column) {
    return scalar(
        QStringLiteral("SELECT %1 FROM stok WHERE SIRKOD = ? AND KODU = ?").arg(QString::fromLatin1(column)),
        {company(), code});
}

// The contract's name is built from its number, so contract 1 is "SÖZLEŞME 1". Tests look for that
// name in the saved header to see which contract the slip took.
void insertContract(double number, const QString& kind, double producer, const QString& product, double price,
                    double waste) {
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO sozlesmebahce (SIRKOD, SOZLESMENO, SOZLESMEADI, TURU, FIRKOD, MALKODU, FIYAT, "
            "FIREORANI) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {company(), number, QStringLiteral("SÖZLEŞME %1").arg(number), kind, producer, product, price,
         waste});
}

// Building one empties the tables and puts in the same cards, accounts and contracts, so a test
// that loops over cases builds a new one for each case that must start clean.
struct Fixture {
    ScriptedPrompter prompter;

    Fixture() {
        clearDocuments();
        zitra::testing::clearTables({"log", "silinenurunler", "cop", "sozlesmebahce", "ambar"});
        // The selling price 3.24 is there for the margin check after a save: with a purchase price
        // of 1.62 it gives exactly 100 percent.
        insertCard("P1", "PORTAKAL",
                   {{"BIRIM", "KG"}, {"KDV", 8.0}, {"ALISFIYAT", 2.0}, {"SFIYAT1TEMP", 3.24}});
        insertCard("L1", "LİMON", {{"BIRIM", "KG"}, {"KDV", 8.0}, {"ALISFIYAT", 2.0}});
        insertCard("55", "PLASTİK KASA", {{"BIRIM", "ADET"}});
        // The balances 50 and 70 are there to be found unchanged after saves and deletes.
        insertAccount(100, "ÜRETİCİ A", {{"DOVIZCINSI", "TL"}, {"BORC", 50.0}, {"ALACAK", 70.0}});
        insertAccount(200, "ÜRETİCİ B", {{"DOVIZCINSI", "TL"}});
        // Three contracts of producer 100 for P1: by tonnage at 1.5 with 3 percent waste, a lump
        // sum without a price, and by tonnage below 1. The fourth belongs to producer 200 and
        // covers L1, so it does not fit a slip of producer 100.
        insertContract(1, "TONAJ", 100, "P1", 1.5, 3);
        insertContract(2, "KABALA", 100, "P1", 0, 0);
        insertContract(3, "TONAJ", 100, "P1", 0.85, 0);
        insertContract(4, "TONAJ", 200, "L1", 1.2, 0);
    }

    // The moment is fixed, so what a save writes does not depend on when the tests run.
    CommandServices services() {
        return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)), [](const QString&) { return false; }};
    }

    // Goes through the steps of a user: open the slip, enter the producer, leave that field, then
    // choose the contract. Contract 0 means none.
    std::unique_ptr<OrchardIntakeEditor> newSlip(double producer = 100, double contract = 0,
                                                 const QString& role = QStringLiteral("A")) {
        EditorLogin who = login();
        who.role = role;
        auto editor = std::make_unique<OrchardIntakeEditor>(testDatabase(), who, prompter);
        editor->slipNew();
        editor->header().set("FIRKOD", producer);
        editor->accountEnter(producer);
        editor->header().set("SOZLESMENO", contract);
        return editor;
    }

    // Loads the stored slip into a second, independent editor, so the first one keeps its state
    // and a test can hold several windows on one slip. The role decides what the new window may
    // do.
    std::unique_ptr<OrchardIntakeEditor> reopen(const DocumentEditor& saved,
                                                const QString& role = QStringLiteral("A")) {
        EditorLogin who = login();
        who.role = role;
        auto editor = std::make_unique<OrchardIntakeEditor>(testDatabase(), who, prompter);
        EXPECT_TRUE(editor->openExisting(saved.header().num("FISNO"), saved.header().num("FIRKOD")));
        return editor;
    }

    // A line typed as a user does: the code (answering the contract price question when one is asked), then
    // the weighed quantity.
    int typeLine(OrchardIntakeEditor& editor, const QString& code, double weighed,
                 std::optional<Answer> priceAnswer = std::nullopt) {
        const int row = editor.appendLine();
        editor.lines()[std::size_t(row)].set("MALKODU", code);
        // The answer has to be scripted before the code is looked up, because the lookup is what
        // asks. Slips without a contract pass no answer, as no question comes.
        if (priceAnswer)
            prompter.expectQuestion("Sözleşme Fiyatı", *priceAnswer);
        editor.lineLookupCode(row);
        // The weight comes after the code, so that the waste percent and price the lookup brought
        // are already on the line when the amounts are worked out.
        editor.lines()[std::size_t(row)].set("BMIKTAR", weighed);
        editor.lineLookupCell(row, QStringLiteral("BMIKTAR"));
        return row;
    }
};

}  // namespace

TEST(IntakeLines, wasteAndAmountsFollowTheWeighedQuantityAtOnce) {
    Fixture f;
    auto editor = f.newSlip(100, 1);
    // Of the 1000 weighed, 3 percent or 30 is waste, leaving 970. At 1.5 that is 1455, VAT of 8
    // percent adds 116.4, and the line totals 1571.4.
    const int row = f.typeLine(*editor, "P1", 1000, Answer::Yes);
    const DocRow& line = editor->lines()[std::size_t(row)];
    // The contract's waste percent is carried in this discount column, which is why the discount
    // total further down has to be checked for zero.
    EXPECT_DOUBLE_EQ(line.num("ISK2"), 3);
    EXPECT_DOUBLE_EQ(line.num("MIKTAR"), 970);
    EXPECT_DOUBLE_EQ(line.num("FARK"), 30);
    EXPECT_DOUBLE_EQ(line.num("FIYATI"), 1.5);
    EXPECT_DOUBLE_EQ(line.num("TUTAR"), 1455);
    EXPECT_NEAR(line.num("KDVTUT"), 116.4, 1e-9);
    EXPECT_NEAR(line.num("TOPLAMSATIRTUTARI"), 1571.4, 1e-9);
    EXPECT_NEAR(line.num("DOVIZTUTAR"), 1571.4, 1e-9);
    // The account's discount is a copy and the waste percent no discount: nothing is taken off.
    EXPECT_DOUBLE_EQ(line.num("TOPLAMISKONTOTUTARI"), 0);
    EXPECT_DOUBLE_EQ(line.num("KDVSIZISKDUSTUTAR"), 1455);
    EXPECT_NEAR(editor->totalsCalc().grandTotal, 1571.4, 1e-9);
}

TEST(IntakeLines, amountIsQuantityTimesPriceAndTheNetIsCountedInTenThousandths) {
    Fixture f;
    auto editor = f.newSlip();
    // L1 without a contract has no waste, so the full 333.33 is priced. Times 0.125 it gives
    // 41.66625: the amount keeps every digit, while the net is held to four decimals as 41.6662.
    const int row = f.typeLine(*editor, "L1", 333.33);
    DocRow& line = editor->lines()[std::size_t(row)];
    line.set("KDV", 0.0);
    line.set("FIYATI", 0.125);
    // Setting the cell is followed by its lookup, as when a user leaves the cell, and the amounts
    // are read after that.
    editor->lineLookupCell(row, QStringLiteral("FIYATI"));
    EXPECT_DOUBLE_EQ(line.num("TUTAR"), 333.33 * 0.125);
    EXPECT_DOUBLE_EQ(line.num("KDVSIZISKDUSTUTAR"), 41.6662);
}

TEST(IntakeLines, contractPriceRules) {
    // An empty answer means that no question is expected. The lump sum appears with both answers
    // because declining it must not fall back to the card's price of 2.
    struct Case {
        const char* name;
        double contract;
        std::optional<Answer> answer;
        double price;
    };
    const Case cases[] = {
        {"accepted contract price stands", 1, Answer::Yes, 1.5},
        {"a contract price below 1 stands", 3, Answer::Yes, 0.85},
        {"declined: the card's purchase price", 1, Answer::No, 2.0},
        {"lump sum: no price at all", 2, Answer::Yes, 0.0},
        {"lump sum declined: still no price", 2, Answer::No, 0.0},
        {"no contract: the card's purchase price", 0, std::nullopt, 2.0},
    };
    for (const Case& c : cases) {
        Fixture f;
        auto editor = f.newSlip(100, c.contract);
        const int row = f.typeLine(*editor, "P1", 100, c.answer);
        EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("FIYATI"), c.price) << c.name;
        // Shows that the question was really asked wherever an answer was scripted, also for the
        // lump sum, where the answer makes no difference to the price.
        f.prompter.expectAllAnswered();
    }
}

TEST(IntakeLines, aProductOutsideTheChosenContractIsCleared) {
    Fixture f;
    auto editor = f.newSlip(100, 1);
    // The row is filled by hand instead of with typeLine, because the lookup's result is what is
    // tested and no weight should follow a refused code.
    const int row = editor->appendLine();
    editor->lines()[std::size_t(row)].set("MALKODU", QStringLiteral("L1"));
    EXPECT_EQ(editor->lineLookupCode(row), DocumentEditor::LineResult::Refused);
    // The refusal leaves the row in place but empties it of code and name, so a product outside
    // the contract cannot stay on the slip.
    EXPECT_TRUE(editor->lines()[std::size_t(row)].isEmpty("MALKODU"));
    EXPECT_TRUE(editor->lines()[std::size_t(row)].isEmpty("MALADI"));
    EXPECT_TRUE(f.prompter.messageTexts().join("|").contains("Sözleşmeye Bağlı"));
    // The right product under another producer's contract is refused as well.
    editor->header().set("SOZLESMENO", 4.0);
    // The code has to be typed again, since the first refusal emptied it.
    editor->lines()[std::size_t(row)].set("MALKODU", QStringLiteral("L1"));
    EXPECT_EQ(editor->lineLookupCode(row), DocumentEditor::LineResult::Refused);
}

TEST(IntakeLines, thePackagingCodeNamesItsCardAndAUnitChangeKeepsTheWeighedQuantity) {
    Fixture f;
    auto editor = f.newSlip();
    const int row = f.typeLine(*editor, "L1", 500);
    DocRow& line = editor->lines()[std::size_t(row)];
    // The code is set as a number while the card is stored under the text "55"; the lookup must
    // still find it.
    line.set("SANDIKKODU", 55.0);
    editor->lineLookupCell(row, QStringLiteral("SANDIKKODU"));
    EXPECT_EQ(line.text("SANDIKADI"), QStringLiteral("PLASTİK KASA"));
    // A crate holds 20, yet 500 stays 500: the change renames the unit and converts neither the
    // weighed nor the net quantity.
    editor->changeLineUnit(row, {QStringLiteral("KASA"), 20});
    EXPECT_EQ(line.text("BIRIMI"), QStringLiteral("KASA"));
    EXPECT_DOUBLE_EQ(line.num("BMIKTAR"), 500);
    EXPECT_DOUBLE_EQ(line.num("MIKTAR"), 500);
}

// The line's profit follows the program's profit setting, as the line is typed and as it is stored: on the
// total with VAT ("LI"), on the price without it ("SIZ"), or not at all.
TEST(IntakeLines, theProfitFollowsTheProgramsProfitSetting) {
    // The cost is 970 at 0.9, which is 873. With VAT the profit is 1571.4 - 873 = 698.4, or 80
    // percent; without VAT it is 1455 - 873 = 582, or about 66.7 percent. An empty setting gives
    // no profit at all, which is not the same as a profit of 0.
    const struct {
        const char* setting;
        std::optional<double> profit;
        std::optional<double> percent;
    } cases[] = {
        {"LI", 1571.4 - 873, 1571.4 / 873 * 100 - 100},
        {"SIZ", 582, 1455.0 / 873 * 100 - 100},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        Fixture f;
        zitra::testing::clearTables({"parametreler"});
        // The setting and the card's price are in place before the slip opens, so the line is
        // typed under them from the start.
        testDatabase().exec(QStringLiteral("INSERT INTO parametreler (KARGOSTERIMI) VALUES (?)"),
                            {QString::fromLatin1(c.setting)});
        // Replaces the fixture's purchase price of 2, at which the 970 kg would cost 1940 and be
        // sold at a loss.
        testDatabase().exec(QStringLiteral("UPDATE stok SET ALISFIYAT = 0.9 WHERE KODU = 'P1'"));
        auto editor = f.newSlip(100, 1);
        const int row = f.typeLine(*editor, "P1", 1000, Answer::Yes);  // 970 kg at 1.5, VAT 8
        const DocRow& line = editor->lines()[std::size_t(row)];
        ASSERT_DOUBLE_EQ(line.num("ALISFIYATI"), 0.9);
        // An empty cell also reads as 0 through num(), so emptiness is checked on its own. The
        // stored row gets the same pair of checks.
        EXPECT_EQ(line.isEmpty("KAR"), !c.profit);
        EXPECT_NEAR(line.num("KAR"), c.profit.value_or(0), 1e-9);
        EXPECT_NEAR(line.num("KARORANI"), c.percent.value_or(0), 1e-9);

        ASSERT_TRUE(slipSave(*editor, f.services()).done());
        const auto stored = testDatabase().rows(QStringLiteral("SELECT KAR, KARORANI FROM stkdet"));
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].value("KAR").isNull(), !c.profit);
        EXPECT_NEAR(stored[0].value("KAR").toDouble(), c.profit.value_or(0), 1e-9);
        EXPECT_NEAR(stored[0].value("KARORANI").toDouble(), c.percent.value_or(0), 1e-9);
    }
    // Removes the setting, so that later tests do not find a row left by this loop.
    zitra::testing::clearTables({"parametreler"});
}

TEST(IntakeSave, takesTheNetQuantityIntoStockAndCreditsTheProducerOnce) {
    Fixture f;
    auto editor = f.newSlip(100, 1);
    f.typeLine(*editor, "P1", 1000, Answer::Yes);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());

    // Stock takes the net 970, not the 1000 weighed, and its value is the amount without VAT.
    EXPECT_DOUBLE_EQ(cardValue("P1", "GIRMIK"), 970);
    EXPECT_DOUBLE_EQ(cardValue("P1", "GIRISLERINTUTARI"), 1455);
    EXPECT_DOUBLE_EQ(cardValue("P1", "MEVCUT"), 970);
    // The card's purchase price becomes the line's price with VAT, 1.5 * 1.08 = 1.62, while
    // USDALIS gets the 1.5 without it. REZERV is then the margin of the selling price over the new
    // purchase price: 3.24 / 1.62 * 100 - 100 = 100.
    EXPECT_DOUBLE_EQ(cardValue("P1", "ALISFIYAT"), 1.62);
    EXPECT_NEAR(cardValue("P1", "USDALIS"), 1.5, 1e-9);
    EXPECT_NEAR(cardValue("P1", "REZERV"), 3.24 / 1.62 * 100 - 100, 1e-9);
    const auto ledger =
        testDatabase().rows(QStringLiteral("SELECT * FROM carihareket WHERE SIRKOD = ?"), {company()});
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0].value("ISLEMTURU").toString(), QStringLiteral("200"));
    // The producer is credited with the total including VAT, in a single movement that still waits
    // for approval (ONAY 0).
    EXPECT_DOUBLE_EQ(ledger[0].value("ALACAK").toDouble(), 1571.4);
    EXPECT_DOUBLE_EQ(ledger[0].value("TUTAR").toDouble(), 1571.4);
    EXPECT_DOUBLE_EQ(ledger[0].value("BORC").toDouble(), 0);
    EXPECT_EQ(ledger[0].value("BNO").toString(), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(ledger[0].value("ONAY").toDouble(), 0);
    // The producer card's stored totals are not the slip's business.
    EXPECT_DOUBLE_EQ(scalar("SELECT BORC FROM firma WHERE FIRKOD = 100"), 50);
    EXPECT_DOUBLE_EQ(scalar("SELECT ALACAK FROM firma WHERE FIRKOD = 100"), 70);
    const auto header = testDatabase().rows(QStringLiteral("SELECT * FROM stkfis WHERE FISTUR = 200"));
    ASSERT_EQ(header.size(), 1u);
    EXPECT_DOUBLE_EQ(header[0].value("GENTUT").toDouble(), 1571.4);
    EXPECT_EQ(header[0].value("Bankaadi").toString(), QStringLiteral("Dahil"));
    // The header stores the name of the chosen contract in SATICIADI.
    EXPECT_EQ(header[0].value("SATICIADI").toString(), QStringLiteral("SÖZLEŞME 1"));
    EXPECT_DOUBLE_EQ(header[0].value("Bankakodu").toDouble(), 1);
    EXPECT_DOUBLE_EQ(
        scalar("SELECT COUNT(*) FROM log WHERE EKRAN = 'BAHÇEDEN GİRİŞ' AND DURUM = 'ÜRÜN EKLENDİ'"), 1);
    // The header row was reserved when the slip opened: the save writes over it.
    EXPECT_DOUBLE_EQ(
        scalar("SELECT COUNT(*) FROM log WHERE EKRAN = 'BAHÇEDEN GİRİŞ FİŞİ' AND DURUM = 'DÜZELTİLDİ'"), 1);

    // The movement is approved; a save without changes moves nothing and waits for approval again.
    testDatabase().exec(QStringLiteral("UPDATE carihareket SET ONAY = 1"));
    auto again = f.reopen(*editor);
    ASSERT_TRUE(slipSave(*again, f.services()).done());
    // Saving again must not add the line a second time: the stock stays at 970 instead of growing
    // to 1940, and the one movement is kept at one.
    EXPECT_DOUBLE_EQ(cardValue("P1", "GIRMIK"), 970);
    EXPECT_DOUBLE_EQ(cardValue("P1", "ALISFIYAT"), 1.62);
    EXPECT_EQ(rows("carihareket"), 1);
    EXPECT_DOUBLE_EQ(scalar("SELECT ONAY FROM carihareket"), 0);

    // Another producer: one movement, under the new producer.
    auto moved = f.reopen(*again);
    moved->header().set("FIRKOD", 200.0);
    moved->accountEnter(200);
    EXPECT_DOUBLE_EQ(scalar("SELECT FIRKOD FROM stkfis WHERE FISTUR = 200"), 100);  // not before the save
    // Contract 1 belongs to producer 100, so it is given up together with that producer.
    moved->header().set("SOZLESMENO", 0.0);
    ASSERT_TRUE(slipSave(*moved, f.services()).done());
    // The old producer's movement must not remain beside the new one, or the same fruit would be
    // credited twice.
    EXPECT_EQ(rows("carihareket"), 1);
    EXPECT_DOUBLE_EQ(scalar("SELECT FIRKOD FROM carihareket"), 200);
}

namespace {

// The lines of slip `first / 10` typed from line `first` on: products taken in turns, each weighed anew, a
// remark every line shares, a vehicle plate every line but the last shares, and one pallet count of -0.
void typeIntakeLines(Fixture& f, OrchardIntakeEditor& editor, int first, int count, int all) {
    for (int i = first; i < first + count; ++i) {
        const int row = f.typeLine(editor, i % 2 == 0 ? QStringLiteral("P1") : QStringLiteral("L1"), 100 + i);
        DocRow& line = editor.lines()[std::size_t(row)];
        line.set("ACIKLAMA", QStringLiteral("ORTAK NOT"));
        line.set("MUHKODU", i == all - 1 ? QStringLiteral("07 B 2") : QStringLiteral("07 A 1"));
        // Negative zero compares equal to 0 but can be written as "-0", so a test of sameness by
        // number alone would take this column for alike in every line.
        line.set("PALET", i == 3 ? -0.0 : 0.0);
        // The cells above are set straight on the row, past the lookups, so the editor is told of
        // them here.
        editor.mirrorLineSync(row);
    }
}

// The stored lines of the slip, by their order, without the slip's own number and the line's.
std::vector<QVariantMap> storedIntakeLines(double number) {
    // Selects by slip number, because the long slip and the short ones stand in the table side by
    // side.
    std::vector<QVariantMap> lines = testDatabase().rows(
        QStringLiteral("SELECT * FROM stkdet WHERE SIRKOD = ? AND FISTUR = 200 AND FISNO = ? ORDER BY SIRA"),
        {company(), number});
    // These numbers differ between the long slip and the short ones by nature and would hide
    // whether the rest is equal.
    for (QVariantMap& line : lines)
        for (const char* column : {"FISNO", "FATNO", "SIRA"}) line.remove(QString::fromLatin1(column));
    return lines;
}

}  // namespace

// A long slip's lines go to the table as one table of values, the columns every line holds alike read once
// for all of them; they stand there exactly as the same lines saved by short slips, bound value by value.
TEST(IntakeSave, aLongSlipsLinesStandAsTheSameLinesOfShortSlips) {
    Fixture f;
    // 120 lines are enough for the save to send one table of values, while 30 are few enough for
    // it to bind every value. The checks on the statements below confirm that both ways were
    // really taken.
    constexpr int kLines = 120, kShort = 30;
    // Every slip meets the cards as the first did: a save moves them and sets their first purchase price.
    testDatabase().execStatic(QStringLiteral("CREATE TEMPORARY TABLE stok_before AS SELECT * FROM stok"));
    // Called before each short slip. Without it a later slip would meet cards whose stock and
    // purchase price the earlier saves had moved, and its lines could differ for that reason
    // alone.
    const auto cardsAsBefore = [] {
        testDatabase().exec(QStringLiteral("DELETE FROM stok"));
        testDatabase().exec(QStringLiteral("INSERT INTO stok SELECT * FROM stok_before"));
    };
    QStringList sent;
    // Keeps just the statements that insert slip lines, so their number and form can be checked
    // after each save.
    testDatabase().setStatementHook([&sent](const QString& sql, const QVariantList&) {
        if (sql.startsWith(QLatin1String("INSERT INTO `stkdet`")))
            sent << sql;
    });
    auto whole = f.newSlip(200);
    typeIntakeLines(f, *whole, 0, kLines, kLines);
    ASSERT_TRUE(slipSave(*whole, f.services()).done());
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.front().contains(QLatin1String("JSON_TABLE")));
    EXPECT_TRUE(sent.front().contains(QLatin1String("`zitra_lines_alike`.`ACIKLAMA`")))
        << "the remark every line holds is read once";
    // Plate and pallet count differ in one line each, so they must come from the table of single
    // lines and not from the values held in common.
    EXPECT_TRUE(sent.front().contains(QLatin1String("`zitra_lines`.`MUHKODU`")));
    EXPECT_TRUE(sent.front().contains(QLatin1String("`zitra_lines`.`PALET`")));
    const std::vector<QVariantMap> stored = storedIntakeLines(whole->header().num("FISNO"));
    ASSERT_EQ(stored.size(), std::size_t(kLines));

    std::vector<QVariantMap> shortSlips;
    for (int first = 0; first < kLines; first += kShort) {
        // The hook goes on collecting, so the list is emptied to hold the statements of this short
        // slip alone.
        sent.clear();
        cardsAsBefore();
        auto part = f.newSlip(200);
        typeIntakeLines(f, *part, first, kShort, kLines);
        ASSERT_TRUE(slipSave(*part, f.services()).done());
        ASSERT_EQ(sent.size(), 1);
        EXPECT_FALSE(sent.front().contains(QLatin1String("JSON_TABLE")));
        for (const QVariantMap& line : storedIntakeLines(part->header().num("FISNO")))
            shortSlips.push_back(line);
    }
    // The hook writes to a local list by reference, and the database object outlives this test, so
    // it must be taken off before the list goes.
    testDatabase().setStatementHook({});
    // A temporary table lasts as long as the connection, which the tests share, so creating it
    // again would fail if it stayed.
    testDatabase().execStatic(QStringLiteral("DROP TEMPORARY TABLE stok_before"));
    ASSERT_EQ(shortSlips.size(), stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i)
        for (auto it = stored[i].cbegin(); it != stored[i].cend(); ++it) {
            const QVariant& other = shortSlips[i].value(it.key());
            // A null and an empty text give the same string, so being null is compared separately
            // from the text.
            EXPECT_EQ(it.value().isNull(), other.isNull()) << "line " << i << " " << it.key().toStdString();
            EXPECT_EQ(it.value().toString(), other.toString())
                << "line " << i << " " << it.key().toStdString();
        }
    // Confirms that the compared rows do hold the odd plate and the shared remark, and are not
    // equal merely by being empty.
    EXPECT_EQ(stored.back().value("MUHKODU").toString(), QStringLiteral("07 B 2"));
    EXPECT_EQ(stored.front().value("ACIKLAMA").toString(), QStringLiteral("ORTAK NOT"));
}

TEST(IntakeSave, theTotalIsStoredAtTwoDecimals) {
    Fixture f;
    auto editor = f.newSlip();
    // 81 at 0.125 is 10.125, which a double holds exactly, so this is a true tie. It must go up to
    // 10.13, in the movement as in the header.
    const int row = f.typeLine(*editor, "L1", 81);
    DocRow& line = editor->lines()[std::size_t(row)];
    line.set("KDV", 0.0);
    line.set("FIYATI", 0.125);
    editor->lineLookupCell(row, QStringLiteral("FIYATI"));
    ASSERT_DOUBLE_EQ(line.num("TUTAR"), 10.125);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    EXPECT_DOUBLE_EQ(scalar("SELECT ALACAK FROM carihareket"), 10.13);
    EXPECT_DOUBLE_EQ(scalar("SELECT GENTUT FROM stkfis WHERE FISTUR = 200"), 10.13);
}

// The slip keeps who made it; a later save names who changed it.
TEST(IntakeSave, theMakerStaysAndALaterSaveNamesTheChanger) {
    Fixture f;
    auto editor = f.newSlip();
    f.typeLine(*editor, "L1", 81);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    const auto users = [] {
        const QVariantMap row =
            testDatabase()
                .rows(QStringLiteral("SELECT KKULLANICI, DKULLANICI FROM stkfis WHERE FISTUR = 200"))
                .front();
        return std::make_pair(row.value("KKULLANICI").toString(), row.value("DKULLANICI").toString());
    };
    using Users = std::pair<QString, QString>;
    // After the first save the maker is named and the changer is still empty.
    EXPECT_EQ(users(), Users(login().userName, QString()));
    EditorLogin other = login();
    other.userName = QStringLiteral("KANTAR");
    // Built by hand because reopen() logs in with the usual user's name, and this save needs
    // another one.
    OrchardIntakeEditor again(testDatabase(), other, f.prompter);
    ASSERT_TRUE(again.openExisting(editor->header().num("FISNO"), editor->header().num("FIRKOD")));
    // No value is edited here, so the slip is marked as changed before it is saved.
    again.markChanged();
    ASSERT_TRUE(slipSave(again, f.services()).done());
    EXPECT_EQ(users(), Users(login().userName, QStringLiteral("KANTAR")));
}

TEST(IntakeSave, theHeaderIsWrittenOnceWithTheFiguresOfItsStoredLines) {
    Fixture f;
    auto editor = f.newSlip();
    // Amounts of more than two decimals: the lines keep them, and the header's figures are their sums at two.
    for (const double price : {0.125, 0.3333}) {
        const int row = f.typeLine(*editor, "L1", 81);
        DocRow& line = editor->lines()[std::size_t(row)];
        line.set("FIYATI", price);
        editor->lineLookupCell(row, QStringLiteral("FIYATI"));
    }
    // Updates and inserts both count, so a header first written and later corrected with its
    // totals would show as 2.
    int headerWrites = 0;
    testDatabase().setStatementHook([&headerWrites](const QString& sql, const QVariantList&) {
        if (sql.startsWith(QLatin1String("UPDATE `stkfis`")) ||
            sql.startsWith(QLatin1String("INSERT INTO `stkfis`")))
            ++headerWrites;
    });
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    testDatabase().setStatementHook({});
    EXPECT_EQ(headerWrites, 1);
    const auto ofHeader = [](const char* column) {
        return scalar(
            QStringLiteral("SELECT %1 FROM stkfis WHERE FISTUR = 200").arg(QString::fromLatin1(column)));
    };
    const auto ofLines = [](const char* column) {
        return scalar(QStringLiteral("SELECT ROUND(SUM(%1), 4) FROM stkdet WHERE FISTUR = 200")
                          .arg(QString::fromLatin1(column)));
    };
    // The header's VAT is the sum of the lines at two decimals, 2.97. The next check makes sure
    // that the sum really had more decimals, as otherwise this one would prove nothing about
    // rounding.
    EXPECT_NEAR(ofHeader("KDVTUT"), storedAmount(ofLines("KDVTUT")), 1e-9);
    EXPECT_NE(ofLines("KDVTUT"), storedAmount(ofLines("KDVTUT")));
    // The figure per VAT rate keeps the four decimals, unlike the header's VAT above.
    EXPECT_NEAR(ofHeader("KDV1TOP"), ofLines("KDVTUT"), 1e-9);
    EXPECT_DOUBLE_EQ(ofHeader("KDV1"), 8);
    // The VAT base is the lines' net as stored, not one derived back from the rounded VAT.
    EXPECT_NEAR(ofHeader("KDV1KDVSIZMATRAH"), ofLines("KDVSIZISKDUSTUTAR"), 1e-9);
    // Rounding comes last: 37.1223 + 2.9698 = 40.0921 gives the total of 40.09, which is also what
    // the producer is credited with.
    EXPECT_NEAR(storedAmount(ofHeader("KDV1KDVSIZMATRAH") + ofHeader("KDV1TOP")), ofHeader("GENTUT"), 1e-9);
    EXPECT_DOUBLE_EQ(scalar("SELECT ALACAK FROM carihareket"), ofHeader("GENTUT"));
}

TEST(IntakeSave, contractKindAndQuantityChecksRefuseBeforeAnythingIsWritten) {
    // The limits are tried from both sides: a lump sum takes no price at all, not even 0.01, and a
    // contract by tonnage needs at least 0.001.
    struct Case {
        const char* name;
        double contract;
        double price;
        bool refused;
    };
    const Case cases[] = {
        {"lump sum with a price", 2, 0.01, true},
        {"lump sum without a price", 2, 0, false},
        {"tonnage below 0.001", 1, 0.0009, true},
        {"tonnage at 0.001", 1, 0.001, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        auto editor = f.newSlip(100, c.contract);
        const int row = f.typeLine(*editor, "P1", 100, Answer::Yes);
        // Overwrites the price that the contract brought, so the check meets exactly the case's
        // value.
        editor->lines()[std::size_t(row)].set("FIYATI", c.price);
        editor->lineLookupCell(row, QStringLiteral("FIYATI"));
        const CommandResult result = slipSave(*editor, f.services());
        EXPECT_EQ(result.outcome == CommandResult::Outcome::Refused, c.refused)
            << c.name << result.message.toStdString();
        // A refused save leaves no movement behind, and an accepted one leaves exactly one.
        EXPECT_EQ(rows("carihareket"), c.refused ? 0 : 1) << c.name;
    }
    Fixture f;
    auto editor = f.newSlip();
    // A line with a product but no weight. The refusal names the product in its message and the
    // column in `field`, so the caller knows where the entry is missing.
    const int row = f.typeLine(*editor, "L1", 0);
    (void)row;
    const CommandResult result = slipSave(*editor, f.services());
    EXPECT_EQ(result.message, QStringLiteral("LİMON  Miktar Girmediniz "));
    EXPECT_EQ(result.field, QStringLiteral("BMIKTAR"));
}

TEST(IntakeSave, theChecksAndTheHeaderReadTheChosenContractOnce) {
    Fixture f;
    auto editor = f.newSlip(100, 1);
    f.typeLine(*editor, "P1", 100, Answer::Yes);
    testDatabase().exec(QStringLiteral("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, 3, 'SOĞUK DEPO')"),
                        {company()});
    // Counts the database round trips of the check and the header fill together, without saving
    // the slip. The header is copied anew on each call, so names filled in by the first call
    // cannot pass for results of the second.
    const auto readsOfSave = [&](double warehouse, DocRow& header) {
        editor->header().set("DEPOKODU", warehouse);
        header = editor->header();
        return zitra::testing::roundTrips(testDatabase(), [&] {
            EXPECT_FALSE(editor->saveRefusal(editor->lines()));
            editor->saveHeader(header, editor->header(), 1);
        });
    };
    DocRow header = editor->header();
    // The contract, and the warehouse's name.
    EXPECT_EQ(readsOfSave(3, header), 2);
    EXPECT_EQ(header.text("SATICIADI"), QStringLiteral("SÖZLEŞME 1"));
    EXPECT_EQ(header.text("DEPOADI"), QStringLiteral("SOĞUK DEPO"));
    // No warehouse chosen names none.
    EXPECT_EQ(readsOfSave(0, header), 1);
    EXPECT_EQ(header.text("SATICIADI"), QStringLiteral("SÖZLEŞME 1"));
    EXPECT_TRUE(header.value("DEPOADI").isNull());
    // The contract chosen last before the save is the one the stored slip names and is checked against.
    editor->header().set("SOZLESMENO", 2.0);
    const CommandResult lumpSum = slipSave(*editor, f.services());
    EXPECT_EQ(lumpSum.message, QStringLiteral("Seçtiğiniz Sözleşmenin Türü KABALA ürün Fiyatı Giremezsiniz"));
    // Contract 3 goes by tonnage, so the same price is accepted and the stored header names this
    // contract.
    editor->header().set("SOZLESMENO", 3.0);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    EXPECT_EQ(testDatabase().scalar("SELECT SATICIADI FROM stkfis WHERE FISTUR = 200").toString(),
              QStringLiteral("SÖZLEŞME 3"));
}

TEST(IntakeDelete, undoesEveryEffectAndKeepsACopy) {
    Fixture f;
    auto editor = f.newSlip(100, 1);
    f.typeLine(*editor, "P1", 1000, Answer::Yes);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());

    // Role "N" may not delete. No answer is scripted here, since the refusal is expected in place
    // of the question, and the movement must still be there afterwards.
    auto clerk = f.reopen(*editor, QStringLiteral("N"));
    EXPECT_EQ(slipDelete(*clerk, f.services()).message, QStringLiteral("Silme Yetkiniz Yok"));
    EXPECT_EQ(rows("carihareket"), 1);

    auto open = f.reopen(*editor);
    f.prompter.expectQuestion("Fişi Silmek İstiyormusunuz", Answer::Yes);
    ASSERT_TRUE(slipDelete(*open, f.services()).done());
    // The card goes back to where it stood before the save, with neither quantity nor value left
    // from the slip.
    EXPECT_DOUBLE_EQ(cardValue("P1", "GIRMIK"), 0);
    EXPECT_DOUBLE_EQ(cardValue("P1", "GIRISLERINTUTARI"), 0);
    EXPECT_EQ(rows("stkdet"), 0);
    EXPECT_EQ(rows("stkfis"), 0);
    EXPECT_EQ(rows("carihareket"), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT COUNT(*) FROM cop WHERE ISLEMTURU = '200'"), 1);
    EXPECT_DOUBLE_EQ(
        scalar("SELECT COUNT(*) FROM log WHERE DURUM = 'SİLİNDİ' AND EKRAN = 'BAHÇEDEN GİRİŞ FİŞİ'"), 1);
    // The producer's stored balance was not touched by the save, so the delete must not take
    // anything off it either.
    EXPECT_DOUBLE_EQ(scalar("SELECT ALACAK FROM firma WHERE FIRKOD = 100"), 70);
}

// Two windows on one saved slip: the one that writes second was opened before the other saved, so its save
// and its delete are refused; the producer is credited for what the stored lines hold, once.
TEST(IntakeSave, aSlipChangedInAnotherWindowIsNotWrittenOverByAStaleOne) {
    Fixture f;
    auto editor = f.newSlip(100, 1);
    f.typeLine(*editor, "P1", 1000, Answer::Yes);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    // Both windows are opened before either saves, so the second one holds the state from before
    // the first one's save.
    auto first = f.reopen(*editor);
    auto second = f.reopen(*editor);
    f.typeLine(*first, "P1", 500, Answer::Yes);
    ASSERT_TRUE(slipSave(*first, f.services()).done());
    // The two stored lines give 970 and 485 net at 1.5, and with VAT 1571.4 + 785.7 = 2357.1. The
    // value is read here so that the refused save and delete can be shown to leave it alone.
    const double credited = scalar("SELECT ALACAK FROM carihareket WHERE FIRKOD = 100");

    f.typeLine(*second, "P1", 2000, Answer::Yes);
    const CommandResult saved = slipSave(*second, f.services());
    EXPECT_EQ(saved.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(saved.message, zitra::db::staleWindowMessage());
    // The delete is confirmed, so what stops it is the outdated window and not the user's answer.
    f.prompter.expectQuestion("Fişi Silmek İstiyormusunuz", Answer::Yes);
    EXPECT_EQ(slipDelete(*second, f.services()).message, zitra::db::staleWindowMessage());

    EXPECT_EQ(rows("stkdet"), 2);
    // 970 + 485 from the first window; nothing of the 2000 weighed in the second has reached the
    // stock.
    EXPECT_DOUBLE_EQ(cardValue("P1", "GIRMIK"), 1455);
    EXPECT_DOUBLE_EQ(scalar("SELECT ALACAK FROM carihareket WHERE FIRKOD = 100"), credited);
    EXPECT_DOUBLE_EQ(scalar("SELECT GENTUT FROM stkfis WHERE FISTUR = 200"), credited);
    EXPECT_EQ(second->lines().size(), 2u);  // what the refused window holds stays on its screen
}

TEST(IntakeDelete, aSavedLineDeletedInAWindowClosedUnsavedStays) {
    Fixture f;
    auto editor = f.newSlip();
    f.typeLine(*editor, "L1", 100);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    auto open = f.reopen(*editor);
    // The line is queued before it is removed, because it can no longer be read from the editor
    // afterwards. The queue is carried out by a save, so closing without one leaves the stored
    // line and its stock alone.
    open->queuedDeletions().push_back(open->lines()[0]);
    open->removeLine(0);
    open->close();
    EXPECT_EQ(rows("stkdet"), 1);
    EXPECT_DOUBLE_EQ(cardValue("L1", "GIRMIK"), 100);
}

TEST(IntakeNumbers, aNewSlipIsReservedAtOnceAndTheNumbersStartAtOne) {
    Fixture f;
    EditorLogin who = login();
    OrchardIntakeEditor editor(testDatabase(), who, f.prompter);
    editor.slipNew();
    // The tables are empty, so both numbers start at 1, and the header row is there at once to
    // hold the number.
    EXPECT_DOUBLE_EQ(editor.header().num("FISNO"), 1);
    EXPECT_DOUBLE_EQ(editor.header().num("FATNO"), 1);
    EXPECT_EQ(editor.header().text("Bankaadi"), QStringLiteral("Dahil"));
    EXPECT_EQ(headerRows(200), 1);
    editor.close();
    // A slip closed without ever being saved gives its reserved row back.
    EXPECT_EQ(headerRows(200), 0);

    // The slip a save prepares is written when its producer is first left.
    OrchardIntakeEditor next(testDatabase(), who, f.prompter);
    // With false nothing is written on opening; the row appears when accountEnter runs for the
    // first time.
    next.slipNew(false);
    EXPECT_EQ(headerRows(200), 0);
    next.header().set("FIRKOD", 100.0);
    next.accountEnter(100);
    EXPECT_EQ(headerRows(200), 1);
    EXPECT_EQ(next.header().text("FIRMAADI"), QStringLiteral("ÜRETİCİ A"));
    next.close();
}

TEST(IntakeNumbers, theGridWaitsForTheSlipNumber) {
    Fixture f;
    auto editor = f.newSlip();
    // An empty value stands for a number the user cleared. The refusal names the column, so the
    // caller can lead the user back to it.
    editor->header().set("FATNO", QVariant());
    const auto refusal = editor->lineEntryRefusal();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->column, QStringLiteral("FATNO"));
    EXPECT_TRUE(refusal->message.startsWith(QStringLiteral("Fiş  No Boş.")));
}

TEST(IntakeNumbers, aPrintedNumberAnEarlierIntakeCreditedIsRefusedUntilTheSlipIsSaved) {
    Fixture f;
    // The number 7 was used for producer 200 while the new slip is for producer 100, so the check
    // looks beyond the slip's own producer.
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, FIRMAADI, TARIH, BELGENO, "
                       "ISLEMTURU, TUTAR) VALUES (?, 200, 'ÜRETİCİ B', '2026-02-01', '7', '200', 10)"),
        {company()});
    auto editor = f.newSlip();
    const auto used = editor->usedPrintedNumber(7);
    ASSERT_TRUE(used.has_value());
    EXPECT_EQ(*used, QStringLiteral(" Bu Fiş Daha Önce  01.02.2026 Tarihinde ÜRETİCİ B isimli hesap için "
                                    "kullanılmıştır."));
    EXPECT_FALSE(editor->usedPrintedNumber(8).has_value());
    // With FIRKODTEMP set the slip counts as saved, and the same number 7 is no longer refused.
    editor->header().set("FIRKODTEMP", 100.0);
    EXPECT_FALSE(editor->usedPrintedNumber(7).has_value());
}

TEST(IntakePrint, balancesAreTakenAtTheFirstPrintAndTheCounterCounts) {
    Fixture f;
    // An approved earlier movement of the producer and one waiting for approval.
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, ISLEMTURU, BORC, ALACAK, ONAY) "
                       "VALUES (?, 100, '23', 500, 0, 1), (?, 100, '23', 300, 0, 0)"),
        {company(), company()});
    auto editor = f.newSlip();
    f.typeLine(*editor, "L1", 100);
    const double total = editor->totalsCalc().grandTotal;
    // The old balance is the approved 500, without the 300 still waiting. The line costs 100 * 2
    // plus 8 percent, so 216 is credited and 284 remains. The second print must repeat both
    // balances and raise just the counter.
    for (int print = 1; print <= 2; ++print) {
        ASSERT_TRUE(slipPrint(*editor, f.prompter).done());
        EXPECT_DOUBLE_EQ(editor->header().num("ESKIBAKIYE"), 500) << print;
        EXPECT_NEAR(editor->header().num("YENIBAKIYE"), 500 - total, 1e-9) << print;
    }
    EXPECT_DOUBLE_EQ(editor->header().num("ODM"), 2);
    EXPECT_EQ(documentTemplateFile(*editor, documentOutput(*editor)),
              QStringLiteral("wındowsrapor\\bahce.prt"));
    // The print's balances reach the stored header with the save.
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    EXPECT_DOUBLE_EQ(scalar("SELECT ESKIBAKIYE FROM stkfis WHERE FISTUR = 200"), 500);
    EXPECT_DOUBLE_EQ(scalar("SELECT ODM FROM stkfis WHERE FISTUR = 200"), 2);
}

namespace {

// The slip's save and delete land whole or not at all.
template <class Prepare, class Command>
void provenWhole(const char* name, const Prepare& prepare, const Command& command) {
    test::provenWhole<Fixture>(
        name, {"stkfis", "stkdet", "stok", "firma", "carihareket", "log", "silinenurunler", "cop"}, prepare,
        command);
}

// Two lines of one product, so that a later change can delete one and keep the other.
std::unique_ptr<OrchardIntakeEditor> typedSlip(Fixture& f) {
    auto editor = f.newSlip(100, 1);
    f.typeLine(*editor, "P1", 1000, Answer::Yes);
    f.typeLine(*editor, "P1", 200, Answer::Yes);
    return editor;
}

// Returns a freshly opened editor and not the one that saved, so the command starts from what is
// stored.
std::unique_ptr<OrchardIntakeEditor> savedSlip(Fixture& f) {
    auto editor = typedSlip(f);
    EXPECT_TRUE(slipSave(*editor, f.services()).done());
    return f.reopen(*editor);
}

}  // namespace

TEST(IntakeProvenWhole, saveAndDeleteLandWholeOrNotAtAll) {
    provenWhole("new slip", typedSlip,
                [](Fixture& f, DocumentEditor& e) { return slipSave(e, f.services()); });
    provenWhole(
        "saved slip changed",
        [](Fixture& f) {
            auto editor = savedSlip(f);
            // One save then has both a line to delete and a line to change, here from 1000 to 800
            // weighed, and the two must land together.
            editor->queuedDeletions().push_back(editor->lines()[1]);
            editor->removeLine(1);
            editor->lines()[0].set("BMIKTAR", 800.0);
            editor->lineLookupCell(0, QStringLiteral("BMIKTAR"));
            return editor;
        },
        [](Fixture& f, DocumentEditor& e) { return slipSave(e, f.services()); });
    provenWhole("delete", savedSlip, [](Fixture& f, DocumentEditor& e) {
        // The answer is scripted within the command and not in the preparation, so every run of
        // the delete brings its own.
        f.prompter.expectQuestion("Fişi Silmek", Answer::Yes);
        return slipDelete(e, f.services());
    });
}
