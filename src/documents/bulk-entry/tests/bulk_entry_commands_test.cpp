// The bulk purchase and sales slips' lines, save, per-line postings and risk, run without a window against
// the real database.
#include <gtest/gtest.h>

#include "documents/bulk-entry/bulk_entry.h"
#include "documents/family/account_entry.h"
#include "documents/family/document_discounts.h"
#include "documents/family/line_calc.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

// A null result reads as 0, so an absent row and a stored zero look the same to the expectations.
double scalar(const QString& sql, const QVariantList& params = {}) {
    return testDatabase().scalar(sql, params).toDouble();
}

// The column name goes into the statement as text, since a placeholder can only stand for a value.
double cardValue(const char* column) {
    return scalar(QStringLiteral("SELECT %1 FROM stok WHERE SIRKOD = ? AND KODU = 'MN'").arg(column),
                  {company()});
}

// Handed to every provenWhole run at the end; a table that a save or delete starts to write has to
// be added here.
const QStringList kTables{"stkfis", "stkdet", "stok", "firma", "carihareket", "silinenurunler", "cop"};

// The starting point of every test: one stock card, "MN", and the accounts 100, 200 and 300. The
// constructor empties tables of the shared database, so tests with several cases build a new
// fixture per case and can count rows from zero. Two fixtures alive at once would wipe each
// other's rows.
struct Fixture {
    ScriptedPrompter prompter;

    Fixture() {
        clearDocuments();
        zitra::testing::clearTables({"log", "silinenurunler", "cop", "parametreler"});
        // Tests lean on these figures: the selling price of 0.85 is below one, the VAT is 1
        // percent, and the discount of 5 has to show on a line without lowering its amount.
        insertCard("MN", "MANDALİNA",
                   {{"BIRIM", "KG"}, {"SFIYAT1", 0.85}, {"ALISFIYAT", 0.5}, {"KDV", 1.0}, {"ISKONTO", 5.0}});
        for (const double account : {100.0, 200.0, 300.0})
            insertAccount(account, QStringLiteral("ÜRETİCİ %1").arg(account),
                          {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
    }

    // The clock is fixed, so nothing a command writes depends on when the test runs.
    zitra::documents::CommandServices services() {
        return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)), [](const QString&) { return true; }};
    }

    // Gives a slip that is ready for lines. The group is set before headerUpsert, so the header is
    // written with it; a save with group 0 is refused.
    std::unique_ptr<BulkEntryEditor> newSlip(BulkDirection direction) {
        auto editor = std::make_unique<BulkEntryEditor>(testDatabase(), login(), direction);
        editor->slipNew();
        editor->header().set("TGKODU", 1.0);
        editor->headerUpsert();
        return editor;
    }

    // Loads the slip into a second editor, so a test sees what was stored and not what the first
    // editor still holds. The account asked for is 0, as the header names none.
    std::unique_ptr<BulkEntryEditor> reopen(const DocumentEditor& saved, BulkDirection direction) {
        auto editor = std::make_unique<BulkEntryEditor>(testDatabase(), login(), direction);
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_TRUE(editor->openExisting(saved.header().num("FISNO"), 0));
        return editor;
    }
};

// A line of "MN" for the account as the operator keys it: quantity, price, VAT and the discount percent.
int keyLine(DocumentEditor& editor, double account, double quantity, double price, double discount = 0,
            const QVariantMap& more = {}) {
    // Starts the line at 1 percent VAT; a KDV in the extra values replaces it below.
    const int row = typedLine(editor, QStringLiteral("MN"), QStringLiteral("MANDALİNA"), QStringLiteral("KG"),
                              quantity, price, 1);
    DocRow& line = editor.lines()[std::size_t(row)];
    line.set("FIRKOD", account);
    line.set("ISK3", discount);
    for (auto it = more.cbegin(); it != more.cend(); ++it) line.set(it.key(), it.value());
    // Runs after all values are set, so that discount and VAT count in the amounts. For 300 at 2
    // with 10 percent off: 600 less 60 is 540, VAT 5.4, total 545.4.
    lineCalc(line, std::nullopt, 1, editor.profile().lineCalcRules);
    editor.mirrorLineSync(row);
    return row;
}

// One ledger row as the tests compare it. postedRows fills the members by position, so their order
// has to match its initialiser: ALACAK, BORC, SIRA, BELGENO, DNO, SOFOR, PLAKA.
struct Posted {
    double credit = 0, debit = 0, sira = 0;
    QString number, mark, driver, plate;
};

// Keyed by account: of two rows for one account only the last read is kept. A test with several
// lines for the same account has to read the table itself.
std::map<double, Posted> postedRows(const char* movement) {
    std::map<double, Posted> rows;
    for (const QVariantMap& row :
         testDatabase().rows(QStringLiteral("SELECT FIRKOD, ALACAK, BORC, SIRA, BELGENO, DNO, SOFOR, PLAKA, "
                                            "KAYNAKFISTUR FROM carihareket WHERE ISLEMTURU = ?"),
                             {QString::fromLatin1(movement)}))
        rows[row.value("FIRKOD").toDouble()] = {
            row.value("ALACAK").toDouble(),  row.value("BORC").toDouble(), row.value("SIRA").toDouble(),
            row.value("BELGENO").toString(), row.value("DNO").toString(),  row.value("SOFOR").toString(),
            row.value("PLAKA").toString()};
    return rows;
}

}  // namespace

// The directions mirror each other: a purchase enters stock and posts on the credit side, a sale
// leaves stock and posts on the debit side. Only the sale checks the risk limit, and only the
// purchase sets purchase prices on its first save.
TEST(BulkEntryProfile, oneMemberDeclaredTwiceWithTheBulkMarker) {
    const DocumentProfile purchase = bulkEntryProfile(BulkDirection::Purchase);
    const DocumentProfile sales = bulkEntryProfile(BulkDirection::Sales);
    EXPECT_EQ(purchase.type, 224);
    EXPECT_EQ(sales.type, 225);
    EXPECT_EQ(purchase.caption, QStringLiteral("TOPLU  MAL ALIŞ GİRİŞİ"));
    EXPECT_EQ(sales.caption, QStringLiteral("TOPLU MAL  SATIŞ GİRİŞİ"));
    EXPECT_EQ(stockSideOf(purchase.stock), StockSide::Entry);
    EXPECT_EQ(stockSideOf(sales.stock), StockSide::Exit);
    EXPECT_FALSE(purchase.ledgerDebit);
    EXPECT_TRUE(sales.ledgerDebit);
    EXPECT_FALSE(purchase.riskCheck);
    EXPECT_TRUE(sales.riskCheck);
    EXPECT_TRUE(purchase.firstSavePurchasePrices);
    EXPECT_FALSE(sales.firstSavePurchasePrices);
    for (const DocumentProfile* p : {&purchase, &sales}) {
        EXPECT_FALSE(p->headerAccount);
        EXPECT_EQ(p->ledger, LedgerPolicy::OneRowPerLine);
        // The marker column is spelt differently in the two tables, POSZISYON in the header and
        // POZISYON in the lines.
        EXPECT_EQ(p->tables.headerMarker, QStringLiteral("POSZISYON"));
        EXPECT_EQ(p->tables.lineMarker, QStringLiteral("POZISYON"));
        EXPECT_EQ(p->reservation, HeaderReservation::OnLeavingNumber);
    }
}

// Each supplier is credited with what the slip owes it for its line, the line's total with its VAT; the stock
// card takes the line's net.
TEST(BulkEntrySave, aPurchaseCreditsEachLinesSupplierWithTheLinesTotalAndMovesTheCardByItsNet) {
    Fixture f;
    auto editor = f.newSlip(BulkDirection::Purchase);
    const int a = keyLine(*editor, 100, 500, 2);
    const int b = keyLine(*editor, 200, 300, 2, 10);
    // Both references are taken after the second keyLine, since adding a row can move the rows
    // before it.
    const DocRow& lineA = editor->lines()[std::size_t(a)];
    const DocRow& lineB = editor->lines()[std::size_t(b)];
    EXPECT_NEAR(lineA.num("KDVTUT"), 10, 1e-9);
    EXPECT_NEAR(lineA.num("TOPLAMSATIRTUTARI"), 1010, 1e-9);
    EXPECT_NEAR(lineB.num("ISK3TUTARI"), 60, 1e-9);
    EXPECT_NEAR(lineB.num("KDVSIZISKDUSTUTAR"), 540, 1e-9);
    EXPECT_NEAR(lineB.num("TOPLAMSATIRTUTARI"), 545.4, 1e-9);
    // The footer adds both lines: 1000 + 600 is 1600 gross, less 60 discount, plus 10 + 5.4 VAT,
    // which gives 1555.4, the same as 1010 + 545.4.
    const FooterTotals totals = editor->totalsCalc();
    EXPECT_NEAR(totals.gross, 1600, 1e-9);
    EXPECT_NEAR(totals.totalDiscount, 60, 1e-9);
    EXPECT_NEAR(totals.vat, 15.4, 1e-9);
    EXPECT_NEAR(totals.grandTotal, 1555.4, 1e-9);

    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    // The card takes 500 + 300 in quantity and 1000 + 540 in value, without VAT. The prices come
    // from the second line alone: 545.4 / 300 is 1.818 with VAT and 540 / 300 is 1.8 without.
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 800);
    EXPECT_NEAR(cardValue("GIRISLERINTUTARI"), 1540, 1e-9);
    EXPECT_NEAR(cardValue("ALISFIYAT"), 1.818, 1e-9);
    EXPECT_NEAR(cardValue("USDALIS"), 1.8, 1e-9);
    const auto rows = postedRows("224");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows.at(100).credit, 1010);
    EXPECT_DOUBLE_EQ(rows.at(200).credit, 545.4);
    // SIRA follows the order of the lines.
    EXPECT_DOUBLE_EQ(rows.at(100).sira, 1);
    EXPECT_DOUBLE_EQ(rows.at(200).sira, 2);
    EXPECT_EQ(rows.at(100).mark, QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE KAYNAKFISTUR = 224")), 2);
    const auto header = testDatabase().rows(
        QStringLiteral("SELECT FIRKOD, KDV1, KDV1TOP, POSZISYON FROM stkfis WHERE FISTUR = 224"));
    ASSERT_EQ(header.size(), 1u);
    // The header stays without an account although both lines have one. Its first VAT slot holds
    // the rate of 1 percent and the VAT of both lines, 10 + 5.4.
    EXPECT_DOUBLE_EQ(header[0].value("FIRKOD").toDouble(), 0);
    EXPECT_DOUBLE_EQ(header[0].value("KDV1").toDouble(), 1);
    EXPECT_NEAR(header[0].value("KDV1TOP").toDouble(), 15.4, 1e-9);
    EXPECT_DOUBLE_EQ(header[0].value("POSZISYON").toDouble(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE POZISYON = 1")), 2);

    // Line B moved to another supplier: its row follows it, the stock stays.
    auto again = f.reopen(*editor, BulkDirection::Purchase);
    again->lines()[1].set("FIRKOD", 300.0);
    ASSERT_TRUE(slipSave(*again, f.services()).done());
    const auto moved = postedRows("224");
    EXPECT_EQ(moved.count(200), 0u);
    ASSERT_EQ(moved.count(300), 1u);
    EXPECT_DOUBLE_EQ(moved.at(300).credit, 545.4);
    EXPECT_DOUBLE_EQ(moved.at(300).sira, 2);
    // The quantity is still 800 after the second save; counting the lines again would have made it
    // 1600.
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 800);
    EXPECT_NEAR(cardValue("GIRISLERINTUTARI"), 1540, 1e-9);
}

// Every line's row carries what its account is owed, the line's total as the footer adds it up, to the
// kuruş: the rows add up to the slip's stored total and each account's balance moves by its lines' totals, in
// both directions, with discounts and three rates, and where rounding each line alone would not add up.
TEST(BulkEntrySave, theLinesRowsAddUpToTheSlipsTotalToTheKurus) {
    struct Line {
        double account, quantity, price, discount, vat;
    };
    // First case, by line: 250 plus 1 percent is 252.5; 50.25 less 3 percent plus 8 percent is
    // 52.6419, posted as 52.64; 53.5 plus 18 percent is 63.13. Together they make 368.27. In the
    // second case three lines of 0.335 make 1.005, while rounding each up to 0.34 would make 1.02.
    const struct {
        const char* name;
        std::vector<Line> lines;
        std::vector<double> rows;  // the rows in line order; empty: only what must hold
        double total;
    } cases[] = {
        {"three rates and a discount",
         {{100, 100, 2.5, 0, 1}, {200, 50, 1.005, 3, 8}, {100, 20, 2.675, 0, 18}},
         {252.5, 52.64, 63.13},
         368.27},
        {"halves of a kuruş on every line",
         {{100, 1, 0.335, 0, 0}, {200, 1, 0.335, 0, 0}, {100, 1, 0.335, 0, 0}},
         {},
         0},
    };
    for (const BulkDirection direction : {BulkDirection::Purchase, BulkDirection::Sales}) {
        const bool purchase = direction == BulkDirection::Purchase;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (purchase ? ", purchase" : ", sales"));
            Fixture f;
            auto editor = f.newSlip(direction);
            std::vector<double> figures;
            for (const Line& l : c.lines) {
                const int row =
                    keyLine(*editor, l.account, l.quantity, l.price, l.discount, {{"KDV", l.vat}});
                const DocRow& line = editor->lines()[std::size_t(row)];
                // The line's total before rounding: amount less discounts plus VAT. The posted row
                // is compared with it further down.
                figures.push_back(line.num("TUTAR") - line.num("TOPLAMISKONTOTUTARI") + line.num("KDVTUT"));
            }
            ASSERT_TRUE(slipSave(*editor, f.services()).done());
            const double total =
                scalar(QStringLiteral("SELECT GENTUT FROM stkfis WHERE FISTUR = ?"), {purchase ? 224 : 225});
            // A total of 0 in the table means that no fixed figure is expected, only that rows and
            // total agree.
            if (c.total != 0) {
                EXPECT_DOUBLE_EQ(total, c.total);
            }
            // Read in line order and not through postedRows, because account 100 has two lines in
            // both cases and would lose one of its rows.
            const auto rows = testDatabase().rows(
                QStringLiteral(
                    "SELECT FIRKOD, BORC, ALACAK FROM carihareket WHERE ISLEMTURU = ? ORDER BY SIRA"),
                {purchase ? QStringLiteral("224") : QStringLiteral("225")});
            ASSERT_EQ(rows.size(), c.lines.size());
            long long sum = 0;
            std::map<double, long long> byAccount;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const double posted = rows[i].value(purchase ? "ALACAK" : "BORC").toDouble();
                // The opposite side has to be zero, so a row posted to both sides, or to the wrong
                // one, fails here.
                EXPECT_DOUBLE_EQ(rows[i].value(purchase ? "BORC" : "ALACAK").toDouble(), 0);
                // Sums are kept in whole kuruş, so adding them up brings in no floating point
                // error of its own.
                const long long kurus = std::llround(posted * 100);
                EXPECT_DOUBLE_EQ(posted, kurus / 100.0) << "a kuruş amount";
                // One kuruş of leeway lets a line carry a share of the rounding: 0.335 may be
                // posted as 0.33 or as 0.34.
                EXPECT_LE(std::abs(posted - figures[i]), 0.01) << "the line's own total";
                if (!c.rows.empty()) {
                    EXPECT_DOUBLE_EQ(posted, c.rows[i]) << i;
                }
                sum += kurus;
                byAccount[rows[i].value("FIRKOD").toDouble()] += kurus;
            }
            EXPECT_EQ(sum, std::llround(total * 100)) << "the rows add up to the slip's total";
            // In the first case account 100 owes for two lines, 252.5 + 63.13 = 315.63. The
            // absolute value is taken because purchases credit the account and sales debit it.
            for (const auto& [account, owed] : byAccount)
                EXPECT_DOUBLE_EQ(std::abs(ledgerBalanceOf(testDatabase(), QStringLiteral("carihareket"),
                                                          company(), account)),
                                 owed / 100.0)
                    << account;
        }
    }
}

// FIRKODTEMP has to follow the line's account on each save: after the second line moves from 200
// to 300, the next save stores 300 there and leaves the first line's value alone.
TEST(BulkEntrySave, everyLineKeepsTheAccountItWasSavedWithAsItsSnapshot) {
    const auto snapshots = [] {
        QStringList codes;
        for (const QVariantMap& r :
             testDatabase().rows(QStringLiteral("SELECT FIRKODTEMP FROM stkdet ORDER BY FISTUR, SIRA")))
            codes << r.value("FIRKODTEMP").toString();
        return codes;
    };
    for (const BulkDirection direction : {BulkDirection::Purchase, BulkDirection::Sales}) {
        Fixture f;
        auto editor = f.newSlip(direction);
        keyLine(*editor, 100, 500, 2);
        keyLine(*editor, 200, 300, 2);
        ASSERT_TRUE(slipSave(*editor, f.services()).done());
        EXPECT_EQ(snapshots(), (QStringList{"100", "200"}));
        auto again = f.reopen(*editor, direction);
        again->lines()[1].set("FIRKOD", 300.0);
        ASSERT_TRUE(slipSave(*again, f.services()).done());
        EXPECT_EQ(snapshots(), (QStringList{"100", "300"}));
    }
}

// The first line brings its own number, driver and plate, the second brings none. SATICIADI ends
// up in the ledger's SOFOR and MUSTADI in its PLAKA.
TEST(BulkEntrySave, linesKeepTheirOwnDocumentNumberPlateAndDriver) {
    Fixture f;
    auto editor = f.newSlip(BulkDirection::Purchase);
    editor->header().set("FATNO", 55.0);
    keyLine(*editor, 100, 10, 2, 0,
            {{"FATNO", 77.0}, {"SATICIADI", QStringLiteral("ALİ")}, {"MUSTADI", QStringLiteral("07 AB 12")}});
    keyLine(*editor, 200, 10, 2);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    const auto rows = postedRows("224");
    EXPECT_EQ(rows.at(100).number, QStringLiteral("77"));
    EXPECT_EQ(rows.at(100).driver, QStringLiteral("ALİ"));
    EXPECT_EQ(rows.at(100).plate, QStringLiteral("07 AB 12"));
    // Without a number of its own, the line is posted under the header's 55.
    EXPECT_EQ(rows.at(200).number, QStringLiteral("55"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FATNO FROM stkdet WHERE FIRKOD = 100")), 77);
    EXPECT_EQ(
        testDatabase().scalar(QStringLiteral("SELECT SATICIADI FROM stkdet WHERE FIRKOD = 100")).toString(),
        QStringLiteral("ALİ"));
}

TEST(BulkEntrySave, aSlipWithoutItsGroupOrWithALineOfNoAccountIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* name;
        double group;
        double account;
        const char* message;
    };
    // Each case breaks one rule only. The first has two good lines and no group; the other two
    // have a group and a second line whose account is 0 or 999, and the fixture creates neither.
    const Case cases[] = {
        {"no group", 0, 100, "Vardiya Seçmelisiniz"},
        {"no account", 1, 0, "Cari Kaydı Bulunamadı"},
        {"an account not on file", 1, 999, "Cari Kaydı Bulunamadı"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto editor = f.newSlip(BulkDirection::Purchase);
        // Set after newSlip has written the header with group 1, so the refusal comes from the
        // value the editor holds at the save.
        editor->header().set("TGKODU", c.group);
        keyLine(*editor, 100, 10, 2);
        keyLine(*editor, c.account, 10, 2);
        const CommandResult result = slipSave(*editor, f.services());
        EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
        EXPECT_EQ(result.message, QString::fromUtf8(c.message));
        // The first line is good in every case, so a save that posted line by line before checking
        // them all would leave a row here.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket")), 0);
        EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 0);
    }
}

TEST(BulkEntrySave, theSalesRiskWeighsEachAccountAgainstItsOwnLimit) {
    struct Case {
        const char* name;
        double secondPrice;
        bool asked;
    };
    // Account 100 starts at a debit of 900 with a limit of 1000. Its line adds 50.5, 101 or about
    // 100.5 with VAT, giving 950.5, 1001 and about 1000.5. Without VAT the last case would stop at
    // 999.5 and ask nothing.
    const Case cases[] = {
        {"the account with a limit stays below it", 50, false},
        {"the account's own lines reach its limit", 100, true},
        {"the line's VAT takes the account to its limit", 99.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        testDatabase().exec(QStringLiteral("UPDATE firma SET RISKLIMITI = 1000 WHERE FIRKOD = 100"));
        // The opening debit has the movement type 20, so the count of type 225 rows below leaves
        // it out.
        testDatabase().exec(
            QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, ISLEMTURU, BORC, ALACAK) VALUES "
                           "(?, 100, '20', 900, 0)"),
            {company()});
        auto editor = f.newSlip(BulkDirection::Sales);
        // 5000 for account 200, which is given no limit. If the slip's whole total were weighed
        // against account 100, the first case would ask as well.
        keyLine(*editor, 200, 1, 5000);
        keyLine(*editor, 100, 1, c.secondPrice);
        if (c.asked)
            f.prompter.expectQuestion(QStringLiteral("Risk Limitini"), Answer::No);
        const CommandResult result = slipSave(*editor, f.services());
        EXPECT_EQ(result.done(), !c.asked);
        // Answering No gives up the save, and then neither account has a row.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '225'")),
                  c.asked ? 0 : 2);
        if (!c.asked) {
            // 50 plus 1 percent VAT is 50.5. The stock moves by one unit for each of the two
            // lines.
            EXPECT_DOUBLE_EQ(postedRows("225").at(100).debit, 50.5);
            EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 2);
        }
        f.prompter.expectAllAnswered();
    }
}

// Runs the card lookup on a sales line that already names its account, then adds a second line to
// see the keys count up. The account is set before the lookup because the line's own account
// decides the price.
TEST(BulkEntryLines, aLevelPriceBelowOneStaysAndTheLinesAccountPricesTheLine) {
    Fixture f;
    auto editor = f.newSlip(BulkDirection::Sales);
    const int row = editor->appendLine();
    DocRow& line = editor->lines()[std::size_t(row)];
    line.set("FIRKOD", 100.0);
    line.set("MALKODU", QStringLiteral("MN"));
    ASSERT_EQ(editor->lineLookupCode(row), DocumentEditor::LineResult::Updated);
    // The card's SFIYAT1 as it is; a price below one is neither rounded nor replaced.
    EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("FIYATI"), 0.85);
    // The card's discount stays on the line and takes nothing off it.
    EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("ISK2"), 5);
    // ISK2 shows the card's 5 percent, but its amount is 0, so the net equals the gross amount.
    EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("ISK2TUTARI"), 0);
    EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("KDVSIZISKDUSTUTAR"),
                     editor->lines()[std::size_t(row)].num("TUTAR"));
    // Each new line takes the next key of the slip.
    const int next = editor->appendLine();
    // The row is looked up by index again, because appendLine can move the rows and leave the
    // earlier reference dangling.
    EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("OZELKODU"), 1);
    EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(next)].num("OZELKODU"), 2);
    EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(next)].num("POZISYON"), 1);
}

// The slip is deleted from a second editor, so the delete works from the stored slip. The 3 + 2
// units sold go back to 0, and ledger, lines and header are left empty.
TEST(BulkEntryDelete, theDeleteTakesEveryLinesRowAndStockBack) {
    Fixture f;
    auto editor = f.newSlip(BulkDirection::Sales);
    keyLine(*editor, 100, 3, 10);
    keyLine(*editor, 200, 2, 10);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    ASSERT_DOUBLE_EQ(cardValue("CIKMIK"), 5);
    auto loaded = f.reopen(*editor, BulkDirection::Sales);
    f.prompter.expectQuestion(QStringLiteral("Silmek"), Answer::Yes);
    ASSERT_TRUE(slipDelete(*loaded, f.services()).done());
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis")), 0);
}

TEST(BulkEntryDelete, eachLinesAccountKeepsATraceWordedForTheSlipsDirection) {
    // The texts are compared exactly, and the purchase text begins with a space. Changing either
    // wording in the delete breaks this test.
    const struct {
        BulkDirection direction;
        const char* text;
        const char* movement;
    } cases[] = {{BulkDirection::Purchase, " TOPLU GİRİŞ FATURASI", "224"},
                 {BulkDirection::Sales, "TOPLU SATIŞ FİŞİ", "225"}};
    for (const auto& c : cases) {
        Fixture f;
        auto editor = f.newSlip(c.direction);
        keyLine(*editor, 100, 3, 10);
        keyLine(*editor, 200, 2, 10);
        ASSERT_TRUE(slipSave(*editor, f.services()).done());
        auto loaded = f.reopen(*editor, c.direction);
        f.prompter.expectQuestion(QStringLiteral("Silmek"), Answer::Yes);
        ASSERT_TRUE(slipDelete(*loaded, f.services()).done());
        // Sorted by account, so the first row belongs to 100 and the second to 200.
        const auto rows = testDatabase().rows(
            QStringLiteral("SELECT FIRKOD, ACIKLAMA, ISLEMTURU FROM cop ORDER BY FIRKOD"));
        ASSERT_EQ(rows.size(), 2u) << c.movement;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_DOUBLE_EQ(rows[i].value("FIRKOD").toDouble(), i == 0 ? 100 : 200);
            EXPECT_EQ(rows[i].value("ACIKLAMA").toString(), QString::fromUtf8(c.text));
            EXPECT_EQ(rows[i].value("ISLEMTURU").toString(), QString::fromLatin1(c.movement));
        }
    }
}

// The price in the slip's own terms stays and the foreign price is worked out again from it: at
// rate 2.5, 10 becomes 4 and 5 becomes 2.
TEST(BulkEntryLines, aRateTypedAfterTheLinesTakesEveryLineToIt) {
    Fixture f;
    auto editor = f.newSlip(BulkDirection::Purchase);
    ASSERT_TRUE(editor->profile().reRatesLines);
    // Priced at rate 1, as the card's price gives a line its foreign price.
    keyLine(*editor, 100, 3, 10, 0, {{"DOVIZFIYATI", 10.0}});
    keyLine(*editor, 200, 2, 5, 0, {{"DOVIZFIYATI", 5.0}});
    editor->header().set("DOVIZKUR", 2.5);
    ASSERT_TRUE(reRateLines(*editor));
    const struct { double price, foreign; } expected[] = {{10, 4}, {5, 2}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const DocRow& line = editor->lines()[i];
        EXPECT_DOUBLE_EQ(line.num("DOVIZKURU"), 2.5) << i;
        EXPECT_DOUBLE_EQ(line.num("FIYATI"), expected[i].price) << i;
        EXPECT_DOUBLE_EQ(line.num("DOVIZFIYATI"), expected[i].foreign) << i;
    }
}

TEST(BulkEntryLoad, aSlipWithoutTheMarkerIsNoBulkSlip) {
    Fixture f;
    // Written straight into the table with type 224 but marker 0, so the missing marker is the one
    // reason the slip is not found.
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FIRKOD, POSZISYON) VALUES "
                       "(?, 224, 9, 9, 0, 0)"),
        {company()});
    BulkEntryEditor editor(testDatabase(), login(), BulkDirection::Purchase);
    EXPECT_FALSE(editor.openExisting(9, 0));
    // A marked slip is found whatever account the request names (the statement names the line's).
    testDatabase().exec(QStringLiteral("UPDATE stkfis SET POSZISYON = 1"));
    EXPECT_TRUE(editor.openExisting(9, 100));
}

TEST(BulkEntryProvenWhole, saveAndDeleteOfBothDeclarationsLandWholeOrNotAtAll) {
    for (const BulkDirection direction : {BulkDirection::Purchase, BulkDirection::Sales}) {
        // The return type is spelt out because newSlip gives a pointer to the derived editor,
        // while the runs work with the base class.
        const auto prepare = [direction](Fixture& f) -> std::unique_ptr<DocumentEditor> {
            auto editor = f.newSlip(direction);
            keyLine(*editor, 100, 500, 2);
            keyLine(*editor, 200, 300, 2, 10);
            return editor;
        };
        test::provenWhole<Fixture>("new slip", kTables, prepare,
                                   [](Fixture& f, DocumentEditor& e) { return slipSave(e, f.services()); });
        // Builds a stored slip with unsaved changes on top: the second line moved to account 300
        // and the first one removed. One save then has to drop a line, move a ledger row and
        // correct the stock together.
        const auto saved = [direction, prepare](Fixture& f) -> std::unique_ptr<DocumentEditor> {
            auto editor = prepare(f);
            EXPECT_TRUE(slipSave(*editor, f.services()).done());
            auto loaded = f.reopen(*editor, direction);
            loaded->lines()[1].set("FIRKOD", 300.0);
            // Queued before the removal, because after removeLine(0) the first position holds the
            // other line.
            loaded->queuedDeletions().push_back(loaded->lines()[0]);
            loaded->removeLine(0);
            return loaded;
        };
        test::provenWhole<Fixture>("changed slip", kTables, saved,
                                   [](Fixture& f, DocumentEditor& e) { return slipSave(e, f.services()); });
        // Starts from the same changed editor, so the delete runs while the edits are still
        // unsaved.
        test::provenWhole<Fixture>("delete", kTables, saved, [](Fixture& f, DocumentEditor& e) {
            // The answer is set up inside the action, on the fixture that the action is given.
            f.prompter.expectQuestion(QStringLiteral("Silmek"), Answer::Yes);
            return slipDelete(e, f.services());
        });
    }
}
