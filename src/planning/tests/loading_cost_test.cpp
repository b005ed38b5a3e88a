// The loading cost sheet: the recall, the spread and the line rules on the sheet, and the sheet as a member
// of the document family (save, delete, two windows, whole or nothing), against the private database.
#include "db/change_counter.h"
#include "documents/family/line_commands.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "planning/loading_cost_member.h"
#include "planning/tests/planning_test_support.h"
#include "testing/scripted_prompter.h"
#include "testing/unchanged_save.h"

namespace zitra::planning::test {
namespace {

using documents::CommandResult;
using documents::DocRow;

// One date serves as the login's day, the clock given to the commands and the date of a typed
// sheet, so no result depends on the day the tests run.
const QDate kWorkDate(2026, 11, 20);
// The header and line tables a sheet is stored in, named to the whole-or-nothing check as the ones
// to watch.
const QStringList kSheetTables{"maliyetana", "maliyetdetay"};

// Seeds one loading, batch P1 for buyer 120, with its pallets, totals, cards and contracts, and
// gives the tests helpers for the stages of a sheet: typed, recalled, saved and opened again.
// Expected figures throughout are worked from these rows, so changing one here changes the sums in
// several tests.
class LoadingCost : public ::testing::Test {
  protected:
    // Counts on through the whole run and is not set back by SetUp, so each pallet gets a
    // GIRISKODU of its own.
    static inline int pallets_ = 0;
    void SetUp() override {
        // The tables are emptied before seeding, so sheet numbers start at 1 again in each test
        // and rows of an earlier one cannot add to the sums.
        zitra::testing::clearTables({"maliyetana", "maliyetdetay", "yuklemeana", "yuklemetoplam",
                                     "kantargirispalet", "sozlesmebahce", "stok", "firma"});
        exec(
            QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU, DOVIZCINSI) VALUES (?, 120, "
                           "'ALICI MEYVE', 'Aktif', 'EURO')"),
            {kCompany});
        exec(QStringLiteral("INSERT INTO yuklemeana (SIRKOD, FISNO, PARTINO, FIRKOD, FIRMAADI, AFIRKOD, "
                            "AFIRMAADI, PALET, "
                            "BURUTKG, KASA, PALETDARA, KASADARASI, TOPLAMDARA, NETKG, PLAKA, NAKLIYECI, "
                            "SOFOR, SOFORTELEFON, "
                            "HESAPTURU) VALUES (?, 1, 'P1', 120, 'ALICI MEYVE', 121, 'ALT ALICI', 3, 1500, "
                            "90, 60, 45, 105, "
                            "1395, '07 ABC 1', 'YOLCU', 'ALİ', '0532', 2)"),
             {kCompany});
        // Two producers' oranges on pallets of one kind in crates of one kind.
        pallet(10, "MÜSTAHSİL ON", 40, 500, 35, 465);
        pallet(10, "MÜSTAHSİL ON", 30, 480, 30, 450);
        pallet(20, "MÜSTAHSİL YİRMİ", 20, 520, 40, 480);
        // The two totals make 800 kg, while the pallets' net weights make 465 + 450 + 480 = 1395.
        // The difference is useful: a labour line reckoned from the wrong table would show 1395.
        exec(QStringLiteral(
                 "INSERT INTO yuklemetoplam (SIRKOD, FISNO, SIRA, PARTINO, ALICIFIRKOD, MALKODU, MALADI, "
                 "NETMIKTAR) VALUES (?, 1, 1, 'P1', 120, 'M01', 'PORTAKAL', 500), "
                 "(?, 1, 2, 'P1', 120, 'M01', 'PORTAKAL', 300)"),
             {kCompany, kCompany});
        // The fruit's three figures differ on purpose of the sums: 0.4 prices fruit without a
        // contract and 0.05 is the labour rate per kilogram. For the pallet and the crate, 30 and
        // 2 are the prices used.
        insertStockCard("M01", "PORTAKAL", 0.4, 0.35, 0.05);
        insertStockCard("P01", "EURO PALET", 0, 30);
        insertStockCard("K01", "PLASTİK KASA", 0, 2);
        // Producer 10's latest contract for oranges: no unit price, a lump price of 12.
        contract(1, 10, 9, 0);
        // The older contract has a price of 9, so taking it by mistake would give 915 x 9 = 8235
        // instead of the expected 10980.
        contract(2, 10, 0, 12);
    }
    // A pallet of batch P1 with the same product, pallet kind and crate kind as the others; just
    // producer, crates and weights vary. Tare per crate is fixed at 0.5 and per pallet at 20,
    // while the total tare is passed in separately and need not equal their sum.
    static void pallet(double producer, const char* name, double crates, double gross, double tare,
                       double net) {
        exec(QStringLiteral(
                 "INSERT INTO kantargirispalet (SIRKOD, FISTUR, PARTNO, FIRKOD, UFIRKOD, UFIRMAADI, "
                 "GIRISKODU, MALKODU, MALADI, PMALKODU, PMALADI, KMALKODU, KMALADI, ADET, KASADARA, "
                 "PALETDARA, "
                 "BURUT, DARA, NET) VALUES (?, 1, 'P1', 120, ?, ?, ?, 'M01', 'PORTAKAL', 'P01', 'EURO "
                 "PALET', 'K01', 'PLASTİK KASA', ?, 0.5, 20, ?, ?, ?)"),
             {kCompany, producer, QString::fromUtf8(name), ++pallets_, crates, gross, tare, net});
    }
    static void contract(double number, double producer, double price, double lump) {
        exec(QStringLiteral(
                 "INSERT INTO sozlesmebahce (SIRKOD, SOZLESMENO, FIRKOD, MALKODU, FIYAT, KABALAFIYAT) "
                 "VALUES (?, ?, ?, 'M01', ?, ?)"),
             {kCompany, number, producer, price, lump});
    }
    // A sheet on its own, as the recall and the spread take it.
    static CostSheet typedSheet() {
        // Has the batch and buyer a recall asks for and no lines, because a recall is refused when
        // work is already waiting on the sheet.
        CostSheet sheet;
        sheet.header = {{"SIRKOD", kCompany}, {"TARIH", kWorkDate}, {"FISNO", 1},
                        {"PARTINO", "P1"},    {"FIRKOD", 120},      {"FIRMAADI", "ALICI MEYVE"}};
        return sheet;
    }

    zitra::testing::ScriptedPrompter prompter;
    documents::CommandServices services() {
        return {prompter, QDateTime(kWorkDate, QTime(10, 30)), [](const QString&) { return false; }};
    }
    static documents::EditorLogin login() {
        return {kCompany, QStringLiteral("1"), QStringLiteral("TL"), kWorkDate, QStringLiteral("Yönetici")};
    }
    // A new sheet's window: its batch and buyer typed, the loading recalled.
    static std::unique_ptr<LoadingCostEditor> recalledSheet() {
        // The order matters: the new slip is started first, then the batch and buyer are entered,
        // because the recall refuses a sheet lacking either. Checks here are EXPECT and not
        // ASSERT, since an ASSERT cannot be used in a function that returns a value.
        auto sheet = std::make_unique<LoadingCostEditor>(db(), login());
        sheet->slipNew();
        sheet->header().set("PARTINO", "P1");
        EXPECT_TRUE(sheet->accountEnter(120).found);
        sheet->appendLine();  // the window's empty line to type on
        // The one empty line is already there when this runs and must not count as waiting work;
        // two lines would, as the refusal test shows.
        const SheetOutcome recalled = sheet->recall();
        EXPECT_TRUE(recalled.done()) << recalled.message.toStdString();
        return sheet;
    }
    // Spreads the cost before saving, so the stored header has its total. Called twice, it stores
    // two sheets, numbered 1 and 2.
    std::unique_ptr<LoadingCostEditor> savedSheet() {
        auto sheet = recalledSheet();
        sheet->spread();
        const CommandResult saved = documents::slipSave(*sheet, services());
        EXPECT_TRUE(saved.done()) << saved.message.toStdString();
        return sheet;
    }
    static std::unique_ptr<LoadingCostEditor> opened(double number) {
        auto sheet = std::make_unique<LoadingCostEditor>(db(), login());
        // The buyer is looked up from the stored header first because opening takes it together
        // with the number. A test may therefore change the stored buyer and still open the sheet
        // this way.
        EXPECT_TRUE(sheet->openExisting(number, storedSheetBuyer(db(), kCompany, number)));
        return sheet;
    }
    CommandResult remove(LoadingCostEditor& sheet) {
        // The delete asks for confirmation, so the Yes is queued before the command runs.
        prompter.expectQuestion(QStringLiteral("Bodroyu Silmek"), zitra::session::Answer::Yes);
        return documents::slipDelete(sheet, services());
    }
    // The family's result as the whole-or-nothing check reads it.
    static SheetOutcome outcomeOf(const CommandResult& result) {
        // A refusal may come with no text, as the save without a FISNO does. The added space keeps
        // such a result from having the empty message that stands for success.
        return {result.done() ? QString() : result.message + u' ', result.field,
                result.outcome == CommandResult::Outcome::Failed};
    }
    // The stored lines of the sheet as "SIRA:MALADI:NETMIKTARxSATISFIYATI=SATISTUTARI".
    static QStringList storedLines(double number) {
        // Read from the table and not from an editor, in SIRA order, so a test sees what the save
        // really wrote. A line with an amount alone comes out as "7:NAKLİYE:0x0=500".
        QStringList out;
        for (const QVariantMap& row :
             db().rows(QStringLiteral("SELECT * FROM maliyetdetay WHERE SIRKOD = ? AND "
                                      "FISNO = ? ORDER BY SIRA"),
                       {kCompany, number}))
            out << row.value("SIRA").toString() + u':' + row.value("MALADI").toString() + u':' +
                       row.value("NETMIKTAR").toString() + u'x' + row.value("SATISFIYATI").toString() + u'=' +
                       row.value("SATISTUTARI").toString();
        return out;
    }
};

// Puts a line into one text: product, producer, code, pallets, crates, then quantity x price =
// amount. A column not set gives nothing between its bars, so the heading line reads "KULLANILAN
// MALZEMELER|||||x=" and an unset figure can be told from a zero.
QStringList shownLines(const CostSheet& sheet) {
    QStringList out;
    for (const SheetRow& line : sheet.lines)
        out << line.value("MALADI").toString() + u'|' + line.value("AMBADI").toString() + u'|' +
                   line.value("MALKODU").toString() + u'|' + line.value("PALETSAYISI").toString() + u'|' +
                   line.value("PARACASAYISI").toString() + u'|' + line.value("NETMIKTAR").toString() + u'x' +
                   line.value("SATISFIYATI").toString() + u'=' + line.value("SATISTUTARI").toString();
    return out;
}

TEST_F(LoadingCost, recallBuildsFruitMaterialAndLabourLinesEachFruitPricedByItsOwnProducersContract) {
    CostSheet sheet = typedSheet();
    ASSERT_TRUE(loadingRecall(db(), kCompany, sheet).done());
    // Producer 10's fruit takes its latest contract's lump price; producer 20 has none and keeps the card's
    // average price, however many contracts other producers hold for the product.
    EXPECT_EQ(shownLines(sheet),
              (QStringList{QString::fromUtf8("PORTAKAL|MÜSTAHSİL ON|M01|2|70|915x12=10980"),
                           QString::fromUtf8("PORTAKAL|MÜSTAHSİL YİRMİ|M01|1|20|480x0.4=192"),
                           QString::fromUtf8("KULLANILAN MALZEMELER|||||x="),
                           QString::fromUtf8("EURO PALET||P01|||3x30=90"),
                           QString::fromUtf8("PLASTİK KASA||K01|||90x2=180"),
                           QString::fromUtf8("PORTAKAL_ İŞÇİLİK|||||800x0.05=40")}));
    // Weights of the joined line: gross 500 + 480 = 980, pallet tare 2 x 20 = 40 and crate tare 70
    // x 0.5 = 35.
    EXPECT_EQ(sheet.lines[0].value("BURUTKG").toDouble(), 980);
    EXPECT_EQ(sheet.lines[0].value("PALETDARASI").toDouble(), 40);
    EXPECT_EQ(sheet.lines[0].value("KASADARASI").toDouble(), 35);
    // Total tare is the sum of the tares stored on the pallets, 35 + 30 = 65. Adding the pallet
    // and crate tares above would give 75.
    EXPECT_EQ(sheet.lines[0].value("TOPLAMDARA").toDouble(), 65);
    // The loading's header comes over whole.
    EXPECT_EQ(sheet.header.value("PALET").toDouble(), 3);
    EXPECT_EQ(sheet.header.value("NETKG").toDouble(), 1395);
    EXPECT_EQ(sheet.header.value("AFIRMAADI").toString(), "ALT ALICI");
    EXPECT_EQ(sheet.header.value("PLAKA").toString(), "07 ABC 1");
    // Each line numbered after the one before it, all of the sheet.
    for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
        // SIRA starts at 1 and has no gaps; the heading line takes a number too.
        EXPECT_EQ(sheet.lines[i].value("SIRA").toDouble(), double(i + 1));
        EXPECT_EQ(sheet.lines[i].value("ALICIFIRKOD").toDouble(), 120);
    }
}

TEST_F(LoadingCost, recallRefusesWhatItCannotFillAndChangesNothing) {
    // One refusal: what is typed, how many lines are on the sheet, and the message and field
    // expected. Batch P1 with buyer 121 is a batch that exists for another buyer, and its one line
    // shows that a single line does not bring up the waiting-work refusal. Two lines do, and that
    // refusal names no field.
    struct Case {
        const char* batch;
        double buyer;
        int lines;
        const char* message;
        const char* field;
    };
    for (const Case& c : {Case{"", 120, 0, "Parti No Belirtmelisiniz", "PARTINO"},
                          Case{"P1", 0, 0, "Önce Alıcı Belirtmelisiniz", "FIRKOD"},
                          Case{"P9", 120, 0, "Yükleme Bilgisi Bulunamadı", "PARTINO"},
                          Case{"P1", 121, 1, "Yükleme Bilgisi Bulunamadı", "PARTINO"},
                          Case{"P1", 120, 2, "Ekranda İşlem Bekleyen Maliyet Var", ""}}) {
        CostSheet sheet = typedSheet();
        sheet.header.insert("PARTINO", c.batch);
        sheet.header.insert("FIRKOD", c.buyer);
        for (int i = 0; i < c.lines; ++i) sheet.lines.push_back(newLine(sheet));
        // Copied just before the recall, so a header filled in part before the refusal would be
        // noticed.
        const SheetRow header = sheet.header;
        const SheetOutcome outcome = loadingRecall(db(), kCompany, sheet);
        EXPECT_EQ(outcome.message, QString::fromUtf8(c.message)) << c.batch << ' ' << c.buyer;
        EXPECT_EQ(outcome.field, QString::fromLatin1(c.field));
        EXPECT_EQ(sheet.header, header);
        EXPECT_EQ(int(sheet.lines.size()), c.lines);
    }
}

TEST_F(LoadingCost, hesaplaSpreadsTheTotalOverPalletsCratesAndKilogramsAndGivesNothingForACountOfNone) {
    // The three amounts add up to 1234.5. Over 5 pallets that is 246.9, over 150 crates 8.23 and
    // over 2469 kg 0.5. The second case has no pallets and no weight: those two shares must be 0,
    // not a division by zero, while the crates still get 8.23.
    struct Case {
        double pallets, crates, net;
        double perPallet, perCrate, perKilo;
    };
    for (const Case& c : {Case{5, 150, 2469, 246.9, 8.23, 0.5}, Case{0, 150, 0, 0, 8.23, 0}}) {
        CostSheet sheet = typedSheet();
        sheet.header.insert("PALET", c.pallets);
        sheet.header.insert("KASA", c.crates);
        sheet.header.insert("NETKG", c.net);
        for (double amount : {1000.0, 200.0, 34.5}) {
            SheetRow line = newLine(sheet);
            line.insert("SATISTUTARI", amount);
            sheet.lines.push_back(line);
        }
        sheet.lines.push_back(newLine(sheet));  // a line without an amount adds nothing
        costSpread(sheet);
        EXPECT_DOUBLE_EQ(sheet.header.value("SATISTUTARI").toDouble(), 1234.5);
        EXPECT_DOUBLE_EQ(sheet.header.value("PALETMALYET").toDouble(), c.perPallet);
        EXPECT_DOUBLE_EQ(sheet.header.value("KASAMALIYET").toDouble(), c.perCrate);
        EXPECT_DOUBLE_EQ(sheet.header.value("KGMALYET").toDouble(), c.perKilo);
    }
    // With a single line the spread writes no total at all, even though the line has an amount of
    // 50; the column is absent from the header, not zero.
    CostSheet single = typedSheet();
    single.lines.push_back(newLine(single));
    single.lines.back().insert("SATISTUTARI", 50);
    costSpread(single);
    EXPECT_FALSE(single.header.contains("SATISTUTARI"));
}

TEST_F(LoadingCost, lineEntryTakesTheCardAndTheAmountFollowsTheQuantityOrPrice) {
    CostSheet sheet = typedSheet();
    SheetRow line = newLine(sheet);
    line.insert("MALKODU", "P01");
    // The name, quantity and amount are typed in beforehand to show that entering a code replaces
    // them: the card's name and its price of 30 come in, and the old 4 and 99 go back to 0.
    line.insert("MALADI", "ELLE");
    line.insert("NETMIKTAR", 4);
    line.insert("SATISTUTARI", 99);
    ASSERT_TRUE(stockCodeEntered(db(), kCompany, line));
    EXPECT_EQ(line.value("MALADI").toString(), "EURO PALET");
    EXPECT_EQ(line.value("NETMIKTAR").toDouble(), 0);
    EXPECT_EQ(line.value("SATISFIYATI").toDouble(), 30);
    EXPECT_EQ(line.value("SATISTUTARI").toDouble(), 0);
    // The figure is put into the line first and the call names the column that changed: 10 x 30 =
    // 300.
    line.insert("NETMIKTAR", 10);
    lineFigureEntered(line, "NETMIKTAR");
    EXPECT_EQ(line.value("SATISTUTARI").toDouble(), 300);
    // A price of zero does not wipe the amount; the 300 worked out before stays.
    line.insert("SATISFIYATI", 0);
    lineFigureEntered(line, "SATISFIYATI");
    EXPECT_EQ(line.value("SATISTUTARI").toDouble(), 300);
    // A code without a card is reported by a false result, which leaves it to the caller to tell
    // the user.
    SheetRow unknown = newLine(sheet);
    unknown.insert("MALKODU", "YOK");
    EXPECT_FALSE(stockCodeEntered(db(), kCompany, unknown));
}

TEST_F(LoadingCost, twoNewSheetsOpenedAtOnceAreStoredAsOneAndTwoEachWithItsOwnLines) {
    // Both sheets are opened before either is saved, so both show number 1. The number on the
    // screen is a proposal and the save settles it: the first keeps 1 and the second moves to 2.
    auto first = recalledSheet();
    auto second = recalledSheet();
    EXPECT_EQ(first->header().num("FISNO"), 1);
    EXPECT_EQ(second->header().num("FISNO"), 1);
    while (second->lines().size() > 2) second->removeLine(int(second->lines().size()) - 1);
    ASSERT_TRUE(documents::slipSave(*first, services()).done());
    const CommandResult saved = documents::slipSave(*second, services());
    ASSERT_TRUE(saved.done()) << saved.message.toStdString();
    EXPECT_EQ(second->header().num("FISNO"), 2);
    // Six and two lines show that the sheets did not mix. The six are two fruits, the heading, two
    // materials and labour; the empty typing line is not stored.
    EXPECT_EQ(storedLines(1).size(), 6);
    EXPECT_EQ(storedLines(2).size(), 2);
    // The lines must carry the header's buyer, batch and date along with their new number.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM maliyetdetay WHERE FISNO = 2 AND ALICIFIRKOD = 120"), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM maliyetdetay WHERE FISNO = 2 AND PARTINO = 'P1' AND TARIH = ?",
                     {kWorkDate}),
              2);
    EXPECT_EQ(scalar("SELECT FIRKODTEMP FROM maliyetana WHERE FISNO = 1"), 120);
    LoadingCostEditor third(db(), login());
    third.slipNew();
    EXPECT_EQ(third.header().num("FISNO"), 3);
    // Nothing is written before the save: the third window left no header behind.
    EXPECT_TRUE(third.close() == false);
    // Still the two sheets saved above, although the third window had already shown number 3.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM maliyetana"), 2);
}

TEST_F(LoadingCost, aStoredSheetSavedAgainUpdatesItsLinesInPlaceAndLosesTheRemovedOne) {
    const auto saved = savedSheet();
    auto sheet = opened(1);
    EXPECT_EQ(sheet->lines().size(), saved->lines().size());
    // The total made by the spread before the first save, 11482, comes back from the stored
    // header.
    EXPECT_DOUBLE_EQ(sheet->header().num("SATISTUTARI"), 10980 + 192 + 90 + 180 + 40);
    // The heading line goes, a hand line comes after the highest line of the sheet.
    prompter.expectQuestion(QStringLiteral("Satırı Silmek"), zitra::session::Answer::Yes);
    // Index 2 is the heading line, which has SIRA 3. Deleting a line asks first, so the answer is
    // queued above.
    ASSERT_TRUE(documents::lineDelete(*sheet, 2, services()).done());
    EXPECT_EQ(storedLines(1).size(), 6);  // the line leaves the store with the save
    const int row = sheet->appendLine();
    DocRow& hand = sheet->lines()[std::size_t(row)];
    hand.set("MALADI", QString::fromUtf8("NAKLİYE"));
    hand.set("SATISTUTARI", 500);
    // Setting a cell directly does not run the line's entry rules; this call does it as leaving
    // the cell would.
    sheet->lineLookupCell(row, QStringLiteral("SATISTUTARI"));
    // Numbered after the highest line, 6 + 1 = 7. The 3 set free by the deleted heading is not
    // given out again, so the stored lines keep their numbers.
    EXPECT_EQ(hand.num("SIRA"), 7);
    ASSERT_TRUE(documents::slipSave(*sheet, services()).done());
    const QStringList lines = storedLines(1);
    // Six stored, less the heading, plus the hand line. The count alone would not show that, so
    // the heading's absence and the new last line are checked as well.
    EXPECT_EQ(lines.size(), 6);
    EXPECT_FALSE(lines.join(' ').contains("KULLANILAN"));
    EXPECT_EQ(lines.back(), QString::fromUtf8("7:NAKLİYE:0x0=500"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM maliyetana"), 1);
}

TEST_F(LoadingCost, aSaveRefusedKeepsTheSheetAsTypedAndWritesNothing) {
    // Each change spoils one thing on a sheet that would otherwise be saved. The lambdas capture
    // nothing, which lets them be held as plain function pointers.
    struct Case {
        const char* message;
        const char* field;
        void (*change)(LoadingCostEditor&);
    };
    for (const Case& c :
         {Case{"", "FISNO", [](LoadingCostEditor& e) { e.header().set("FISNO", QVariant()); }},
          Case{"Parti No Belirtmediniz", "PARTINO",
               [](LoadingCostEditor& e) { e.header().set("PARTINO", QVariant()); }},
          Case{"Önce Alıcı Belirtmelisiniz", "FIRKOD",
               [](LoadingCostEditor& e) { e.header().set("FIRKOD", QVariant()); }},
          Case{"Fiş Tutarı Boş Kayıt Yapamazsınız....", "",
               [](LoadingCostEditor& e) {
                   while (!e.lines().empty()) e.removeLine(0);
               }},
          Case{"Fiş te Ürün Hareketi Yapılmamış Kayıt Edemezsiniz", "MALKODU",
               [](LoadingCostEditor& e) { e.lines().front().set("MALKODU", QVariant()); }}}) {
        // A new sheet for each case, so one change cannot hide behind another.
        auto sheet = recalledSheet();
        c.change(*sheet);
        // Copied after the change and before the save: what must survive is the sheet as the user
        // left it, missing value included. A number or column filled in by the save and not taken
        // back would show up here.
        const DocRow header = sheet->header();
        const std::vector<DocRow> lines = sheet->lines();
        const CommandResult result = documents::slipSave(*sheet, services());
        EXPECT_FALSE(result.done()) << c.message;
        // The case without a FISNO expects an empty message, so there the field name is what
        // points to the cause.
        EXPECT_EQ(result.message, QString::fromUtf8(c.message));
        EXPECT_EQ(result.field, QString::fromLatin1(c.field)) << c.message;
        EXPECT_TRUE(sheet->header() == header) << c.message;
        EXPECT_TRUE(sheet->lines() == lines) << c.message;
        // Both tables together must be empty. As the cases share one database, a row left by an
        // earlier one would also be caught.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM maliyetana") + scalar("SELECT COUNT(*) FROM maliyetdetay"), 0);
    }
}

TEST_F(LoadingCost, deleteRemovesTheHeaderAndEveryStoredLineOfTheSheetOnly) {
    // Two sheets are stored, 1 and 2, and the first is then opened and deleted; the second is
    // there to show that the delete keeps to its own number.
    savedSheet();
    const auto other = savedSheet();
    auto sheet = opened(1);
    // Lines taken off the screen are stored lines of the sheet all the same.
    while (sheet->lines().size() > 1) sheet->removeLine(int(sheet->lines().size()) - 1);
    // The window has one line left but the table six. The delete must go by the sheet's number, or
    // the five taken off the screen would be left without a header.
    const CommandResult removed = remove(*sheet);
    ASSERT_TRUE(removed.done()) << removed.message.toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM maliyetana WHERE FISNO = 1"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM maliyetdetay WHERE FISNO = 1"), 0);
    EXPECT_EQ(storedLines(other->header().num("FISNO")).size(), 6);
}

TEST_F(LoadingCost, aStoredSheetOpensByItsNumberWhateverItsBuyer) {
    savedSheet();
    // The header's buyer is changed behind the editor's back while the lines still have 120. All
    // six must load, so lines are found by the sheet's number and not by its buyer.
    exec(QStringLiteral("UPDATE maliyetana SET FIRKOD = 121 WHERE FISNO = 1"));
    exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU) VALUES (?, 121, 'B', 'Aktif')"),
         {kCompany});
    EXPECT_EQ(storedSheetBuyer(db(), kCompany, 1), 121);
    auto sheet = opened(1);
    EXPECT_EQ(sheet->lines().size(), 6u);
    // No sheet has number 9, and the lookup answers 0 for it.
    EXPECT_EQ(storedSheetBuyer(db(), kCompany, 9), 0);
}

TEST_F(LoadingCost, aWindowLeftOpenWhileAnotherSavedTheSheetIsRefusedAndOverwritesNothing) {
    savedSheet();
    // Both windows read the same stored state. The first save makes the second window's copy out
    // of date, and from then on neither its save nor its delete may go through.
    auto first = opened(1);
    auto second = opened(1);
    first->lines().front().set("SATISTUTARI", 1);
    first->markChanged();
    ASSERT_TRUE(documents::slipSave(*first, services()).done());
    second->lines().front().set("SATISTUTARI", 2);
    second->markChanged();
    EXPECT_EQ(documents::slipSave(*second, services()).message, db::staleWindowMessage());
    // The delete is answered with Yes, so what stops it is the changed sheet and not the question.
    EXPECT_FALSE(remove(*second).done());
    // The value 1 is the first window's; a 2 would mean the second had written over it. The six
    // lines show that the refused delete removed none.
    EXPECT_EQ(scalar("SELECT SATISTUTARI FROM maliyetdetay WHERE FISNO = 1 AND SIRA = 1"), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM maliyetdetay WHERE FISNO = 1"), 6);
}

TEST_F(LoadingCost, everyStatementOfASaveOrDeleteFailingLeavesTheTablesAsTheyWere) {
    // The editors the runs made, kept until the end: a window's close gives back what it holds.
    std::vector<std::unique_ptr<LoadingCostEditor>> made;
    // Takes ownership and hands back a plain pointer for the check to pass on. The vector may move
    // its elements as it grows, but the editors they point to stay where they are.
    const auto keep = [&made](std::unique_ptr<LoadingCostEditor> sheet) {
        made.push_back(std::move(sheet));
        return made.back().get();
    };
    // Takes a step that prepares a sheet and a step that acts on it. Preparation clears both
    // tables first, so each run starts from the same state whatever the one before left.
    expectWholeOrNothing(
        "new", kSheetTables,
        [&] {
            zitra::testing::clearTables({"maliyetana", "maliyetdetay"});
            return keep(recalledSheet());
        },
        [this](LoadingCostEditor* sheet) { return outcomeOf(documents::slipSave(*sheet, services())); });
    // Deletes the last line and changes the first, so that this save has to remove a row as well
    // as update one.
    expectWholeOrNothing(
        "stored and changed", kSheetTables,
        [&] {
            zitra::testing::clearTables({"maliyetana", "maliyetdetay"});
            savedSheet();
            LoadingCostEditor* sheet = keep(opened(1));
            prompter.expectQuestion(QStringLiteral("Satırı Silmek"), zitra::session::Answer::Yes);
            EXPECT_TRUE(documents::lineDelete(*sheet, int(sheet->lines().size()) - 1, services()).done());
            sheet->lines().front().set("SATISTUTARI", 7);
            sheet->markChanged();
            return sheet;
        },
        [this](LoadingCostEditor* sheet) { return outcomeOf(documents::slipSave(*sheet, services())); });
    // A stored sheet reopened and then deleted, covering the header and its lines together.
    expectWholeOrNothing(
        "delete", kSheetTables,
        [&] {
            zitra::testing::clearTables({"maliyetana", "maliyetdetay"});
            savedSheet();
            return keep(opened(1));
        },
        [this](LoadingCostEditor* sheet) { return outcomeOf(remove(*sheet)); });
}

// A stored line with every column set, the sheet opened and saved as it stands: the line stays byte for byte,
// the columns the save takes from the header agreeing with it.
TEST_F(LoadingCost, aStoredSheetSavedUnchangedKeepsEveryColumnOfItsLines) {
    // The sheet's date is 2 November while the login's is the 20th, so a save that stamped the
    // lines with the day of work would be noticed.
    exec(QStringLiteral(
             "INSERT INTO maliyetana (SIRKOD, FISNO, TARIH, PARTINO, FIRKOD, FIRMAADI, AFIRKOD, "
             "AFIRMAADI, FIRKODTEMP, FIRMAADITEMP) VALUES (?, 4, '2026-11-02', 'P7', 120, 'ALICI MEYVE', "
             "121, 'ALT', 120, 'ALICI MEYVE')"),
         {kCompany});
    // Date, batch, buyer and sub-buyer repeat the header's, as the save copies them from there.
    // Other values are picked to show recalculation: 980.5 - 65 is 915.5, not the stored 915.125,
    // and the amount 305.01 is a rounded product. SIRA 3 on the sole line would show renumbering.
    const QVariantMap line{{"SIRKOD", kCompany},
                           {"FISNO", 4.0},
                           {"SIRA", 3.0},
                           {"TARIH", QDate(2026, 11, 2)},
                           {"PARTINO", "P7"},
                           {"ALICIFIRKOD", 120.0},
                           {"ALT_ALICIFIRKOD", 121.0},
                           {"AMBKODU", "A1"},
                           {"AMBADI", QString::fromUtf8("MÜSTAHSİL")},
                           {"MALKODU", "M01"},
                           {"MALADI", "PORTAKAL"},
                           {"PALETSAYISI", 2.0},
                           {"BURUTKG", 980.5},
                           {"PARACASAYISI", 70.0},
                           {"PALETDARASI", 40.0},
                           {"KASADARASI", 35.25},
                           {"TOPLAMDARA", 65.0},
                           {"NETMIKTAR", 915.125},
                           {"SATISFIYATI", 0.3333},
                           {"SATISTUTARI", 305.01},
                           {"DOVIZTURU", "EURO"}};
    zitra::testing::insertRow(db(), QStringLiteral("maliyetdetay"), line);
    const QVariantMap key{{"SIRKOD", kCompany}, {"FISNO", 4.0}, {"SIRA", 3.0}};
    // Read back from the table rather than taken from the map above, so both sides of the
    // comparison have been through the same storage and differ just by what the save did.
    const auto before = zitra::testing::storedRow(db(), QStringLiteral("maliyetdetay"), key);
    auto sheet = opened(4);
    ASSERT_EQ(sheet->lines().size(), 1u);
    const CommandResult saved = documents::slipSave(*sheet, services());
    ASSERT_TRUE(saved.done()) << saved.message.toStdString();
    zitra::testing::expectSameRow(before,
                                  zitra::testing::storedRow(db(), QStringLiteral("maliyetdetay"), key));
}

}  // namespace
}  // namespace zitra::planning::test
