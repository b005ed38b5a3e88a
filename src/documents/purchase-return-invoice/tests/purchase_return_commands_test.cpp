// The purchase return's numbers, pricing, campaigns, save, delete, cancel and line commands, run without a
// window against the real database.
#include <gtest/gtest.h>

#include "db/transaction.h"
#include "documents/family/document_discounts.h"
#include "documents/family/invoice_print.h"
#include "documents/family/line_calc.h"
#include "documents/family/line_commands.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/another_user_during_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/family/tests/source_documents.h"
#include "documents/purchase-return-invoice/purchase_return.h"
#include "documents/purchase-return-invoice/purchase_return_editor.h"
#include "testing/fake_services.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::FakeClock;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

// A NULL or non-numeric result reads as 0 here, so a check that a column is NULL has to ask the
// database directly and use isNull().
double scalar(const QString& sql, const QVariantList& params = {}) {
    return testDatabase().scalar(sql, params).toDouble();
}

// NULL comes back as an empty string, so this cannot tell a missing value from an empty one.
QString text(const QString& sql) {
    return testDatabase().scalar(sql).toString();
}

int rows(const char* table) {
    // A table name cannot be a bound parameter, so it is put into the statement as text; pass only
    // names written in the tests.
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))));
}

double cardValue(const char* column, const QString& code = QStringLiteral("K1")) {
    // The column is inserted as text and the values are bound. The company is part of the
    // condition because a card code alone does not identify a row.
    return scalar(QStringLiteral("SELECT %1 FROM stok WHERE SIRKOD = ? AND KODU = ?").arg(column),
                  {company(), code});
}

// COALESCE makes a total that was never set compare as 0, as with account 200, which the fixture
// inserts without BORC or ALACAK.
double accountValue(const char* column, double account = 100) {
    return scalar(
        QStringLiteral("SELECT COALESCE(%1, 0) FROM firma WHERE SIRKOD = ? AND FIRKOD = ?").arg(column),
        {company(), account});
}

// The tables compared before and after a command. A "nothing was written" check covers just what
// is listed here, so a table that a command starts to write must be added.
const QStringList kTables{"stkfis", "stkdet",         "stok", "firma",     "carihareket",
                          "log",    "silinenurunler", "cop",  "irsstkfis", "irsstkdet"};

// Each test starts from emptied tables with two cards and two suppliers. Declare it before the
// editors: they keep a pointer to its clock, and locals are destroyed in reverse order, so the
// clock then outlives them.
struct Fixture {
    ScriptedPrompter prompter;
    FakeClock clock;

    Fixture() {
        clearDocuments();
        zitra::testing::clearTables({"log", "silinenurunler", "cop", "kampanya", "irsstkfis", "irsstkdet"});
        // Tuesday morning inside the campaigns' date range of 1 to 31 March and after their 08:00
        // start; a test about hours moves the clock afterwards.
        clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(10, 30)));
        // K1's two purchase prices differ by the VAT: 40 x 1.18 = 47.20. A line priced from the
        // wrong column therefore shows at once. One KOLI is 12 ADET, which the stock checks rely
        // on.
        insertCard("K1", "PORTAKAL",
                   {{"BIRIM", "ADET"},
                    {"2BIRIM", "KOLI"},
                    {"2BIRIMMIKTAR", 12.0},
                    {"KDV", 18.0},
                    {"USDALIS", 40.0},
                    {"ALISFIYAT", 47.2},
                    {"SFIYAT1", 55.0},
                    {"GIRMIK", 500.0}});
        insertCard("K2", "MANDALİNA",
                   {{"BIRIM", "ADET"}, {"KDV", 8.0}, {"USDALIS", 20.0}, {"GIRMIK", 100.0}});
        // The totals 700 and 3000 are there to be left alone: the tests compare them after saves,
        // cancels and deletes to show that only the ledger rows move.
        insertAccount(100, "TEDARİKÇİ A",
                      {{"DOVIZCINSI", "TL"},
                       {"BORC", 700.0},
                       {"ALACAK", 3000.0},
                       {"YETKILI", "AHMET"},
                       {"TELEFON1", "5551234"}});
        insertAccount(200, "TEDARİKÇİ B", {{"DOVIZCINSI", "TL"}});
    }

    CommandServices services() {
        // The time is taken when services() is called, so call it again after moving the clock
        // rather than keeping the result. The predicate accepts any class name that is not empty.
        return {prompter, clock.now(), [](const QString& className) { return !className.isEmpty(); }};
    }

    // The editor gets the fixture's clock; without it the campaign hours would be compared with
    // the workstation's time and the results would depend on when the tests run.
    std::unique_ptr<PurchaseReturnEditor> editor() {
        auto editor = std::make_unique<PurchaseReturnEditor>(testDatabase(), login());
        editor->useClock(clock);
        return editor;
    }

    std::unique_ptr<PurchaseReturnEditor> newReturn(double account = 100) {
        auto e = editor();
        // slipNew() already stores a reserved header row and its audit row, before any account or
        // line exists. Snapshots that should show no change have to be taken after this.
        e->slipNew();
        EXPECT_TRUE(e->accountEnter(account).found);
        return e;
    }

    // Loads the stored document into a second editor by its number and account, so that what
    // follows works from the database and not from values still held by the editor that saved it.
    std::unique_ptr<PurchaseReturnEditor> reopen(const DocumentEditor& saved) {
        auto e = editor();
        EXPECT_TRUE(e->openExisting(saved.header().num("FISNO"), saved.header().num("FIRKOD")));
        return e;
    }
};

// A code typed into a new line and looked up, then the quantity typed and finished.
int codeLine(DocumentEditor& editor, const QString& code, double quantity, const QString& kind = "Malzeme") {
    // A quantity of 0 stops after the code lookup and leaves the line priced but without an
    // amount, which is the state the pricing and campaign tests look at.
    const int row = editor.appendLine();
    editor.lines()[std::size_t(row)].set("TIP", kind);
    editor.lines()[std::size_t(row)].set("MALKODU", code);
    EXPECT_EQ(editor.lineLookupCode(row), DocumentEditor::LineResult::Updated) << code.toStdString();
    if (quantity != 0) {
        editor.lines()[std::size_t(row)].set("MIKTAR", quantity);
        // Setting the cell alone computes nothing; this lookup stands for leaving the cell and
        // brings the line's amounts up to date.
        editor.lineLookupCell(row, QStringLiteral("MIKTAR"));
    }
    return row;
}

// The price and a VAT rate of 18 are given by the caller instead of coming from the card. K2's
// card says 8, yet its 5 x 20 typed here totals 118.
int addLine(DocumentEditor& editor, const QString& code, const QString& unit, double quantity, double price) {
    return typedLine(editor, code, QStringLiteral("YAZILAN AD"), unit, quantity, price, 18);
}

CommandResult save(Fixture& f, DocumentEditor& editor) {
    return slipSave(editor, f.services());
}

// The document most tests start from. K1 gives 2 KOLI x 480 = 960, or 1132.80 with VAT, and takes
// 24 pieces out of stock; K2 gives 5 x 20 = 100, or 118 with VAT. The total is 1250.80. The editor
// returned is a reopened one, not the one that saved.
std::unique_ptr<PurchaseReturnEditor> savedReturn(Fixture& f) {
    auto editor = f.newReturn();
    addLine(*editor, "K1", "KOLI", 2, 480);
    addLine(*editor, "K2", "ADET", 5, 20);
    EXPECT_TRUE(save(f, *editor).done());
    return f.reopen(*editor);
}

// A campaign for K1 on every day of March 2026 from 08:00 to the given hour. Account 0 makes it
// the general campaign; any other number ties it to that supplier.
void insertCampaign(double account, double price, double discount, const char* until) {
    testDatabase().exec(
        QStringLiteral("INSERT INTO kampanya (SIRKOD, MALKODU, FIRKOD, FIYATI, ISK, BASLANGICTARIHI, "
                       "BITISTARIHI, BSAAT, SSAAT) VALUES (?, 'K1', ?, ?, ?, '2026-03-01', '2026-03-31', "
                       "'08:00:00', ?)"),
        {company(), account, price, discount, QString::fromLatin1(until)});
}

}  // namespace

// Pins the values the shared commands read from the profile. Several later tests rest on them: the
// exit side, the codes 11 and 45, and the empty source lists.
TEST(PurchaseReturnProfile, declaresTheExitSideWithADebitAndItsCancelCode) {
    const DocumentProfile p = purchaseReturnProfile();
    EXPECT_EQ(p.type, 11);
    EXPECT_EQ(p.className, QStringLiteral("TALISIADEFATURASIYEN"));
    EXPECT_EQ(p.caption, QStringLiteral("ALIŞ İADE  FATURASI  GİRİŞİ"));
    EXPECT_EQ(stockSideOf(p.stock), StockSide::Exit);
    EXPECT_EQ(p.movementText, QStringLiteral("11"));
    EXPECT_TRUE(p.ledgerDebit);
    EXPECT_EQ(p.cancelMovementText, QStringLiteral("45"));
    EXPECT_FALSE(p.riskCheck);
    // The reason a supplier's BORC stays at 700 throughout these tests although each saved return
    // has a debit row in the ledger.
    EXPECT_FALSE(movesAccountTotals(p.ledger));
    EXPECT_TRUE(p.sourcesMarkedOnSave.empty());
    EXPECT_TRUE(p.sourcesReopenedOnDelete.empty());
    EXPECT_TRUE(p.paymentSlips.empty());
    EXPECT_EQ(p.defaultPaymentType, QStringLiteral("VERESİYE"));
    EXPECT_EQ(p.printTemplate, QStringLiteral("alisiadefaturasi.prt"));
    EXPECT_EQ(p.listClass, QStringLiteral("Tfaturalar"));
    // The keys two entries share go to the first of them.
    QStringList owners;
    for (const EditorAction& action : p.actions)
        if (action.popup &&
            (action.key == QKeySequence(Qt::CTRL | Qt::Key_T) ||
             action.key == QKeySequence(Qt::CTRL | Qt::Key_F) || action.key == QKeySequence(Qt::Key_F7)))
            owners << commandName(action.command);
    // The list keeps the order of the profile's actions, so moving an action there can change
    // which entry a shared key reaches and will fail here.
    EXPECT_EQ(owners, QStringList({"stockMovements", "priceChange", "scaleLabels", "collection", "ownCheque",
                                   "instalments"}));
}

TEST(PurchaseReturnNumbers, theNewReturnFollowsTheLatestDatedOneAndTwoWindowsHoldTwoNumbers) {
    Fixture f;
    // The January return has the higher printed number, 40, and the February one has 5. Continuing
    // from the latest date gives 6; continuing from the highest number would give 41.
    for (const auto& [number, printed, date] :
         {std::tuple{1.0, 40.0, "2026-01-05"}, std::tuple{2.0, 5.0, "2026-02-05"}})
        testDatabase().exec(
            QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, FIRKODTEMP, "
                           "TLTEMP) VALUES (?, 11, ?, ?, ?, 100, 100, 10)"),
            {company(), number, printed, QString::fromLatin1(date)});
    auto first = f.editor();
    first->slipNew();
    // The first window is still open and has no line yet. Its reservation is already a row in the
    // table, so this window gets 4 and not 3 again.
    auto second = f.editor();
    second->slipNew();
    EXPECT_DOUBLE_EQ(first->header().num("FATNO"), 6);
    EXPECT_DOUBLE_EQ(first->header().num("FISNO"), 3);
    EXPECT_DOUBLE_EQ(second->header().num("FISNO"), 4);
    // Two rows inserted above and one reservation for each open window.
    EXPECT_EQ(headerRows(11), 4);
    const auto audit = testDatabase().rows(QStringLiteral("SELECT DURUM, EKRAN, ACIKLAMA FROM log"));
    ASSERT_EQ(audit.size(), 2u);
    EXPECT_EQ(audit[0].value("DURUM").toString(), QStringLiteral("EKLENDİ"));
    EXPECT_EQ(audit[0].value("EKRAN").toString(), QStringLiteral("ALIŞ İADE FATURASI"));
    EXPECT_TRUE(audit[0].value("ACIKLAMA").toString().startsWith(QStringLiteral("FATNO:6TARIH:")));
    // Closed without a line, each reservation goes; the audit rows stay.
    first->close();
    second->close();
    EXPECT_EQ(headerRows(11), 2);
    EXPECT_EQ(rows("log"), 2);
}

namespace {

// One lookup per row: the document rate is set first, then the code is looked up. The expected
// price is the currency price times the rate, as in 40 x 30 = 1200, except at a rate of 0.
struct PriceCase {
    const char* name;
    QString code;
    QString kind;
    double rate;
    // expected
    double price, currencyPrice;
};

}  // namespace

TEST(PurchaseReturnPricing, aLineTakesTheItemsPurchasePriceAndWaitsForItsQuantity) {
    Fixture f;
    // The sale price of 3 is there to be noticed: taken by mistake at a rate of 30 it would give
    // 90 instead of 1200.
    insertCard("U3", "DOLARLI", {{"BIRIM", "ADET"}, {"USDALIS", 40.0}, {"USDSATIS", 3.0}, {"KDV", 8.0}});
    testDatabase().exec(
        QStringLiteral("INSERT INTO hizmetkarti (SIRKOD, KODU, ADI, BIRIM, ALISFIYAT, USDALIS, KDV) VALUES "
                       "(?, 'H1', 'NAKLİYE', 'ADET', 250, 10, 18)"),
        {company()});
    // Goods and services read different columns. K1 takes 40 from USDALIS and not the 47.20 in
    // ALISFIYAT, while H1 takes 250 from ALISFIYAT and not the 10 in USDALIS.
    const PriceCase cases[] = {
        {"goods at the card's price without VAT", "K1", "Malzeme", 1, 40, 40},
        {"a foreign-priced card converted", "U3", "Malzeme", 30, 1200, 40},
        {"a rate of 0 falls back to the card's price", "U3", "Malzeme", 0, 40, 40},
        {"a service at its purchase price", "H1", "Hizmet", 1, 250, 250},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = f.newReturn();
        // The rate has to be in place before the code is looked up, because the lookup converts
        // the card's price with it.
        editor->setRate(c.rate);
        const int row = codeLine(*editor, c.code, 0, c.kind);
        const DocRow& line = editor->lines()[std::size_t(row)];
        EXPECT_NEAR(line.num("FIYATI"), c.price, 1e-9);
        EXPECT_NEAR(line.num("DOVIZFIYATI"), c.currencyPrice, 1e-9);
        // The lookup fills in no quantity of its own, not even 1; the user has to type it.
        EXPECT_DOUBLE_EQ(line.num("MIKTAR"), 0);
        EXPECT_EQ(line.text("Kasiyeradi"), QStringLiteral("Hariç"));
    }
}

TEST(PurchaseReturnPricing, theSuppliersAndTheItemsDiscountsGoIntoTheLineAndTheTotalIsStoredAsComputed) {
    Fixture f;
    // Both discounts are stored before the return is begun, so that the account entry and the code
    // lookup find them.
    testDatabase().exec(QStringLiteral("UPDATE firma SET ISKONTO = 2 WHERE FIRKOD = 100"));
    testDatabase().exec(QStringLiteral("UPDATE stok SET ALISISKONTO = 5 WHERE KODU = 'K1'"));
    auto editor = f.newReturn();
    const int row = codeLine(*editor, "K1", 10);
    const DocRow& line = editor->lines()[std::size_t(row)];
    // The discounts are taken one after the other, not added up. 2 % of 400 is 8, 5 % of the
    // remaining 392 is 19.60, and 372.40 is left; a single 7 % would take 28 and leave 372.
    EXPECT_DOUBLE_EQ(line.num("TUTAR"), 400);
    EXPECT_NEAR(line.num("ISK1TUTARI"), 8, 1e-9);
    EXPECT_NEAR(line.num("ISK2TUTARI"), 19.6, 1e-9);
    EXPECT_NEAR(line.num("KDVSIZISKDUSTUTAR"), 372.4, 1e-9);
    // 18 % of 372,40 is 67,032: the line keeps it to the kuruş, and the header, the ledger row and the
    // stored line hold the lines' sums as computed, with nothing rounded again.
    EXPECT_NEAR(line.num("KDVTUT"), 67.03, 1e-9);
    EXPECT_NEAR(line.num("TOPLAMSATIRTUTARI"), 439.43, 1e-9);
    ASSERT_TRUE(save(f, *editor).done());
    // The lines' rounded 372.40 + 67.03 = 439.43 is expected here. Working the VAT out again from
    // the net sum would give 439.432, which the tolerance of 1e-9 rejects.
    EXPECT_NEAR(scalar(QStringLiteral("SELECT GENTUT FROM stkfis WHERE FISTUR = 11")), 439.43, 1e-9);
    EXPECT_NEAR(scalar(QStringLiteral("SELECT KDVTUT FROM stkfis WHERE FISTUR = 11")), 67.03, 1e-9);
    EXPECT_NEAR(scalar(QStringLiteral("SELECT BORC FROM carihareket")), 439.43, 1e-9);
    EXPECT_NEAR(scalar(QStringLiteral("SELECT KDVTUT FROM stkdet")), 67.03, 1e-9);
}

// Runs the same lookup at several hours. When no campaign applies, the line falls back to the
// card's 40 with no discount.
TEST(PurchaseReturnCampaign, theAccountsCampaignComesFirstAndOnlyWhileItsHourLasts) {
    struct Case {
        const char* name;
        QTime clock;
        double accountPrice;  // 0: no campaign of the account
        const char* accountUntil;
        double generalPrice;
        double price, discount;
    };
    // The end hour is exclusive: at exactly 18:00:00 a campaign that runs until 18:00:00 no longer
    // applies, so the third case expects the card's price.
    const Case cases[] = {
        {"the account's price and discount", QTime(10, 30), 35, "18:00:00", 30, 35, 4},
        {"the general one without an account's", QTime(10, 30), 0, "18:00:00", 30, 30, 4},
        {"an account's row that ends now keeps the general one out", QTime(18, 0), 35, "18:00:00", 30, 40, 0},
        {"a clock past every hour applies none", QTime(19, 0), 35, "18:00:00", 30, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // Set after the fixture, whose constructor puts the clock at 10:30, and before the line is
        // looked up, which is when the hour is compared.
        f.clock.setNow(QDateTime(QDate(2026, 3, 10), c.clock));
        if (c.accountPrice != 0)
            insertCampaign(100, c.accountPrice, 4, c.accountUntil);
        // The general campaign is present in each case, so the first one shows that the supplier's
        // 35 is preferred to the general 30.
        insertCampaign(0, c.generalPrice, 4, "18:00:00");
        auto editor = f.newReturn();
        const int row = codeLine(*editor, "K1", 0);
        const DocRow& line = editor->lines()[std::size_t(row)];
        EXPECT_NEAR(line.num("FIYATI"), c.price, 1e-9);
        // A campaign's discount goes into the third discount, apart from the first two, which hold
        // the supplier's and the card's.
        EXPECT_DOUBLE_EQ(line.num("ISK3"), c.discount);
        // The quantity typed next prices the line with the campaign's discount.
        editor->lines()[std::size_t(row)].set("MIKTAR", 10.0);
        // The campaign was applied while the quantity was 0; this checks that its price and
        // discount survive the calculation. In the first case 10 x 35 = 350, and 4 % of that is
        // 14.
        editor->lineLookupCell(row, QStringLiteral("MIKTAR"));
        EXPECT_NEAR(line.num("TUTAR"), 10 * c.price, 1e-9);
        EXPECT_NEAR(line.num("ISK3TUTARI"), 10 * c.price * c.discount / 100, 1e-9);
    }
}

// A campaign applies to a line that has no quantity yet. Looking the code up again on a line
// already filled in must not change its price to the campaign's.
TEST(PurchaseReturnCampaign, aLineThatHoldsAQuantityKeepsItsPrice) {
    Fixture f;
    insertCampaign(100, 35, 4, "18:00:00");
    auto editor = f.newReturn();
    const int row = editor->appendLine();
    DocRow& line = editor->lines()[std::size_t(row)];
    line.set("MALKODU", QStringLiteral("K1"));
    line.set("MALADI", QStringLiteral("PORTAKAL"));
    // The quantity is set before the lookup, which is the condition under test. The campaign for
    // this supplier is valid at this hour, so nothing but the quantity keeps its 35 out.
    line.set("MIKTAR", 3.0);
    ASSERT_EQ(editor->lineLookupCode(row), DocumentEditor::LineResult::Updated);
    // The price comes from the card all the same; only the campaign's 35 and its 4 % are left out.
    EXPECT_DOUBLE_EQ(line.num("FIYATI"), 40);
    EXPECT_DOUBLE_EQ(line.num("ISK3"), 0);
    EXPECT_DOUBLE_EQ(line.num("MIKTAR"), 3);
}

// Follows one return through its first save and an unchanged second one. The second must leave
// stock, ledger and first save time as they were.
TEST(PurchaseReturnSave, goodsLeaveStockInTheirCardsUnitAndTheSupplierIsDebitedOnce) {
    Fixture f;
    auto editor = f.newReturn();
    editor->header().set("ACIKLAMA", QStringLiteral("İADE"));
    addLine(*editor, "K1", "KOLI", 2, 480);
    ASSERT_TRUE(save(f, *editor).done());
    // The line's unit is converted to the card's: 2 KOLI x 12 = 24 ADET.
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 24);
    EXPECT_DOUBLE_EQ(cardValue("MEVCUT"), 500 - 24);
    // The value taken out is the amount without VAT, 2 x 480.
    EXPECT_DOUBLE_EQ(cardValue("CIKISLARINTUTARI"), 960);
    // The card's prices stay.
    EXPECT_DOUBLE_EQ(cardValue("USDALIS"), 40);
    EXPECT_DOUBLE_EQ(cardValue("ALISFIYAT"), 47.2);
    const auto ledger = testDatabase().rows(QStringLiteral("SELECT * FROM carihareket"));
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0].value("ISLEMTURU").toString(), QStringLiteral("11"));
    // The supplier is debited with the VAT included: 960 x 1.18 = 1132.80.
    EXPECT_NEAR(ledger[0].value("BORC").toDouble(), 1132.8, 1e-9);
    EXPECT_DOUBLE_EQ(ledger[0].value("ALACAK").toDouble(), 0);
    EXPECT_EQ(ledger[0].value("BNO").toString(), QStringLiteral("B"));
    // The header's note and the return's number are joined with no separator between them. The
    // number is 1 because the tables were emptied first.
    EXPECT_EQ(ledger[0].value("ACIKLAMA").toString(), QStringLiteral("İADEFisno No:=1"));
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 700);
    // One audit row per line and none for the header besides its reservation.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(DURUM ORDER BY DURUM) FROM log")),
              QStringLiteral("EKLENDİ,ÜRÜN EKLENDİ"));
    // No balance before and after is kept on the header.
    EXPECT_TRUE(testDatabase().scalar(QStringLiteral("SELECT ESKIBAKIYE FROM stkfis")).isNull());
    EXPECT_TRUE(testDatabase().scalar(QStringLiteral("SELECT YENIBAKIYE FROM stkfis")).isNull());
    // MUHKODU holds the time of the first save; it is remembered here to be compared after the
    // second.
    const QString firstTime = text(QStringLiteral("SELECT MUHKODU FROM stkfis"));
    EXPECT_FALSE(firstTime.isEmpty());

    // The clock moves on by more than six hours, so a time written again by the second save could
    // not be equal to the first by chance.
    f.clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(16, 45)));
    auto again = f.reopen(*editor);
    ASSERT_TRUE(save(f, *again).done());
    // The save takes off what the stored line had already moved before it adds the new quantity; a
    // second full booking would show 48 here.
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 24);
    EXPECT_DOUBLE_EQ(cardValue("CIKISLARINTUTARI"), 960);
    EXPECT_EQ(rows("carihareket"), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT MUHKODU FROM stkfis")), firstTime);
    // The line gets its audit row even though nothing in it changed, whereas the header gets none
    // for being saved again.
    EXPECT_EQ(int(scalar(QStringLiteral("SELECT COUNT(*) FROM log WHERE DURUM = ?"),
                         {QStringLiteral("ÜRÜN DÜZELTİLDİ")})),
              1);
    EXPECT_EQ(int(scalar(QStringLiteral("SELECT COUNT(*) FROM log WHERE DURUM = ?"),
                         {QStringLiteral("DÜZELTİLDİ")})),
              0);
}

// Two edits in a row on the second line of the same return, first its quantity and then its item.
// Each save has to start from what the previous one stored.
TEST(PurchaseReturnSave, aChangedQuantityOrItemMovesOnlyTheDifference) {
    Fixture f;
    {
        auto open = savedReturn(f);
        DocRow& line = open->lines()[1];
        line.set("MIKTAR", 3.0);
        open->lineLookupCell(1, QStringLiteral("MIKTAR"));
        ASSERT_TRUE(save(f, *open).done());
        // K2 had 5 out. With 3 on the line, 2 go back, so its stock rises from 95 to 97.
        EXPECT_DOUBLE_EQ(cardValue("CIKMIK", "K2"), 3);
        EXPECT_DOUBLE_EQ(cardValue("MEVCUT", "K2"), 97);
    }
    auto open = f.editor();
    // The number is 1 because this is the first return in emptied tables.
    ASSERT_TRUE(open->openExisting(1, 100));
    DocRow& line = open->lines()[1];
    line.set("MALKODU", QStringLiteral("K1"));
    // The unit belongs to the quantity: 3 ADET of K1 are 3 pieces, while 3 KOLI would take out 36.
    line.set("BIRIMI", QStringLiteral("ADET"));
    // The code was set directly on the row, without the code lookup, so the sync is called by hand
    // before the save.
    open->mirrorLineSync(1);
    ASSERT_TRUE(save(f, *open).done());
    // The old item has to get its quantity back although the line no longer names it: K2 returns
    // to 0 out, and K1 takes the 3 on top of its own 24.
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK", "K2"), 0);
    EXPECT_DOUBLE_EQ(cardValue("MEVCUT", "K2"), 100);
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK", "K1"), 24 + 3);
}

TEST(PurchaseReturnSave, anotherSupplierTakesTheOneLedgerRowAndNoCardTotalMoves) {
    Fixture f;
    auto open = savedReturn(f);
    // The account is changed on a stored return, so the save must move the existing ledger row to
    // 200 and not add a second one beside the row of 100.
    ASSERT_TRUE(open->accountEnter(200).found);
    ASSERT_TRUE(save(f, *open).done());
    const auto ledger = testDatabase().rows(QStringLiteral("SELECT FIRKOD, BORC FROM carihareket"));
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_DOUBLE_EQ(ledger[0].value("FIRKOD").toDouble(), 200);
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 700);
    EXPECT_DOUBLE_EQ(accountValue("BORC", 200), 0);
    // A different supplier does not touch the goods: the stock taken out stays at 24 and is not
    // booked again.
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 24);
}

TEST(PurchaseReturnSave, aLineWithoutAKindIsStoredAsGoodsAndLeavesStock) {
    Fixture f;
    auto editor = f.newReturn();
    const int row = addLine(*editor, "K2", "ADET", 4, 20);
    // Cleared after the line was typed, so the save itself is what has to supply the kind. Without
    // one the goods could be left out of the stock movement.
    editor->lines()[std::size_t(row)].set("TIP", QString());
    ASSERT_TRUE(save(f, *editor).done());
    EXPECT_EQ(text(QStringLiteral("SELECT TIP FROM stkdet")), QStringLiteral("Malzeme"));
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK", "K2"), 4);
}

// Each case breaks one rule of the save and expects its exact message. The name YAZILAN AD comes
// from addLine(), and the messages differ in the spacing after it, which is compared too.
TEST(PurchaseReturnSave, refusalsComeBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        const char* code;
        const char* kind;
        double quantity;
        const char* message;
    };
    // The last case uses K1, which exists in the stock cards: the kind decides which cards are
    // searched, so a code found among the goods does not do for a service.
    const Case cases[] = {
        {"no goods", "", "Malzeme", 1, "Faturada Ürün Hareketi Yapılmamış Faturayı Kayıt Edemezsiniz"},
        {"no quantity", "K1", "Malzeme", 0, "YAZILAN AD  Miktar Girmediniz "},
        {"no stock card", "YOK", "Malzeme", 1, "YAZILAN ADStok Kartı Bulunamadı"},
        {"a service only in the stock cards", "K1", "Hizmet", 1, "YAZILAN ADHizmet Kartı Bulunamadı"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto editor = f.newReturn();
        const int row = addLine(*editor, QString::fromLatin1(c.code), "ADET", c.quantity, 10);
        editor->lines()[std::size_t(row)].set("TIP", QString::fromUtf8(c.kind));
        // Taken after the return was begun, so its reservation and audit row count as already
        // there and only writes by the refused save would show.
        const QStringList before = tableSnapshot(kTables);
        const CommandResult result = save(f, *editor);
        EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
        EXPECT_EQ(result.message, QString::fromUtf8(c.message));
        EXPECT_EQ(tableSnapshot(kTables), before);
        // A refusal leaves the typed line in the editor, so the user can correct it and save
        // again.
        EXPECT_EQ(editor->lines().size(), 1u);
    }
}

// Removing a line only queues its deletion. The delete that follows has to deal with the queued
// line as well as the one still shown, and take each off its card exactly once.
TEST(PurchaseReturnDelete, aLineRemovedBeforeTheDeleteComesOffItsCardOnce) {
    Fixture f;
    auto open = savedReturn(f);
    f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
    ASSERT_TRUE(lineDelete(*open, 1, f.services()).done());
    // Nothing is taken off before the document is saved or deleted.
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK", "K2"), 5);
    EXPECT_EQ(rows("stkdet"), 2);
    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*open, f.services()).done());
    // The removed K2 line's 5 pieces are given back by the delete; giving them back twice would
    // show -5 here and 105 in the next check.
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK", "K2"), 0);
    EXPECT_DOUBLE_EQ(cardValue("MEVCUT", "K2"), 100);
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK", "K1"), 0);
    EXPECT_DOUBLE_EQ(cardValue("CIKISLARINTUTARI", "K1"), 0);
    EXPECT_EQ(rows("stkfis"), 0);
    EXPECT_EQ(rows("stkdet"), 0);
    EXPECT_EQ(rows("carihareket"), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT ISLEMTURU FROM cop")), QStringLiteral("11"));
    EXPECT_EQ(text(QStringLiteral("SELECT ACIKLAMA FROM cop")), QStringLiteral("ALIŞ İADE FATURASI"));
    // Both lines are recorded, the queued one and the one still in the document. The text ends in
    // a space, unlike the description in cop above.
    EXPECT_EQ(int(scalar(QStringLiteral("SELECT COUNT(*) FROM silinenurunler WHERE ISLEM = ?"),
                         {QStringLiteral("ALIŞ İADE FATURASI ")})),
              2);
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 700);
}

TEST(PurchaseReturnDelete, aLineRemovedAndTheWindowClosedUnsavedLeavesRowAndCard) {
    Fixture f;
    auto open = savedReturn(f);
    f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
    ASSERT_TRUE(lineDelete(*open, 1, f.services()).done());
    // Closing drops the queued deletion with the editor. The stored line and its 5 pieces stay,
    // because the return had been saved and is no mere reservation.
    open->close();
    EXPECT_EQ(rows("stkdet"), 2);
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK", "K2"), 5);
}

// A line can carry the number and date of a delivery note that belongs to another document.
// Deleting the return must leave that note's link to its invoice alone.
TEST(PurchaseReturnDelete, aPastedInvoiceLinesSourceNumberReopensNoSalesNote) {
    Fixture f;
    insertSource({222, 1, 55, QDate(2026, 3, 1), 100, {{"K2", 5, 100}}, 0, 900});
    auto editor = f.newReturn();
    const int row = addLine(*editor, "K2", "ADET", 5, 20);
    // The number 55 and the date match the note inserted above, so a delete that did follow these
    // two columns would find it.
    editor->lines()[std::size_t(row)].set("IRSNO", 55.0);
    editor->lines()[std::size_t(row)].set("IRSTAR", QDate(2026, 3, 1));
    ASSERT_TRUE(save(f, *editor).done());
    auto saved = f.reopen(*editor);
    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*saved, f.services()).done());
    // Both the note's header and its line must still carry invoice 900.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FATNO FROM irsstkfis")), 900);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FATNO FROM irsstkdet")), 900);
}

TEST(PurchaseReturnDelete, withoutTheRightOrWithNoNothingIsWritten) {
    Fixture f;
    auto saved = savedReturn(f);
    EditorLogin clerk = login();
    clerk.role = QStringLiteral("N");
    // A second editor on the same stored return, differing only in the login's role, so the
    // refusal can come from nothing else.
    PurchaseReturnEditor restricted(testDatabase(), clerk);
    ASSERT_TRUE(restricted.openExisting(saved->header().num("FISNO"), 100));
    const QStringList before = tableSnapshot(kTables);
    EXPECT_EQ(slipDelete(restricted, f.services()).message, QStringLiteral("Kayıt Silme Yetkiniz Yok"));
    // The permitted user is asked and answers no; this ends like the refusal, with the lines still
    // in the editor and no table changed.
    f.prompter.expectQuestion("Faturayı Silmek", Answer::No);
    EXPECT_FALSE(slipDelete(*saved, f.services()).done());
    EXPECT_EQ(saved->lines().size(), 2u);
    EXPECT_EQ(tableSnapshot(kTables), before);
}

// A cancel adds an opposite ledger row and marks the document; its undo removes that row and the
// marks. Stock and account totals stay the same throughout.
TEST(PurchaseReturnCancel, aCancelCreditsTheSupplierInTheLedgerOnlyAndItsUndoTakesTheRowAway) {
    Fixture f;
    auto saved = savedReturn(f);
    const double total = saved->header().num("GENTUT");
    ASSERT_GT(total, 0);
    f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
    ASSERT_TRUE(slipCancel(*saved, f.services()).done());
    EXPECT_EQ(rows("carihareket"), 2);
    // The credit of 1250.80 stands beside the original debit of the same amount, so the two cancel
    // out in the ledger without either being altered.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM carihareket WHERE ISLEMTURU = '45'")), total);
    EXPECT_EQ(text(QStringLiteral("SELECT BNO FROM carihareket WHERE ISLEMTURU = '45'")),
              QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT BORC FROM carihareket WHERE ISLEMTURU = '11'")), total);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT IPTAL FROM stkfis")), 1);
    EXPECT_EQ(int(scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE IPTAL = 1"))), 2);
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 700);
    EXPECT_DOUBLE_EQ(accountValue("ALACAK"), 3000);
    // The goods stay out of stock after a cancel: 24 and 5, as after the save. Only deleting the
    // return gives them back.
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 24);
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK", "K2"), 5);

    // Reopened so that the cancelled state comes from the database, as it would in a window opened
    // later.
    auto cancelled = f.reopen(*saved);
    const QStringList before = tableSnapshot(kTables);
    EXPECT_EQ(save(f, *cancelled).message,
              QStringLiteral("İptal edilmiş Fatura üzerinde değişiklik yapamazsınız!"));
    EXPECT_EQ(slipDelete(*cancelled, f.services()).message,
              QStringLiteral("İptal edilmiş Fatura üzerinde silme işlemi yapamazsınız!"));
    EXPECT_EQ(slipPrint(*cancelled, f.prompter).message,
              QStringLiteral("İptal edilmiş Faturayı yazdıramazsınız!"));
    EXPECT_EQ(tableSnapshot(kTables), before);

    f.prompter.expectQuestion("İPTALİNİ Geri Almak", Answer::Yes);
    // The same command does both: on a cancelled return it asks the other question and undoes the
    // cancel.
    ASSERT_TRUE(slipCancel(*cancelled, f.services()).done());
    EXPECT_EQ(int(scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '45'"))), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT BORC FROM carihareket WHERE ISLEMTURU = '11'")), total);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT IPTAL FROM stkfis")), 0);
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 700);
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 24);
}

TEST(PurchaseReturnHeader, onlyThisWindowsNeverSavedReservationIsWrittenBeforeTheSave) {
    Fixture f;
    auto editor = f.newReturn();
    // The return has never been saved, so its reservation takes the supplier now, and the write
    // leaves its own audit row beside the one from the reservation.
    editor->headerUpsert();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FIRKOD FROM stkfis")), 100);
    EXPECT_EQ(text(QStringLiteral("SELECT FIRMAADI FROM stkfis")), QStringLiteral("TEDARİKÇİ A"));
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(DURUM ORDER BY DURUM) FROM log")),
              QStringLiteral("DÜZELTİLDİ,EKLENDİ"));
    // The contact person and the phone are joined with an underscore, in that order.
    EXPECT_EQ(editor->contact(), QStringLiteral("AHMET_5551234"));
    addLine(*editor, "K1", "ADET", 1, 40);
    ASSERT_TRUE(save(f, *editor).done());

    auto open = f.reopen(*editor);
    ASSERT_TRUE(open->accountEnter(200).found);
    // Taken after the account has been changed in the editor, so the comparison covers
    // headerUpsert() alone. The new supplier must wait for the save.
    const QStringList before = tableSnapshot(kTables);
    open->headerUpsert();
    EXPECT_EQ(tableSnapshot(kTables), before);
}

TEST(PurchaseReturnLines, pasteKeepsTheKindAndTheBufferAndNegativeEntriesBecomeZero) {
    Fixture f;
    auto source = f.newReturn();
    const int goods = addLine(*source, "K1", "ADET", 2, 40);
    source->lines()[std::size_t(goods)].set("IRSNO", 77.0);
    const int service = addLine(*source, "H9", "ADET", -3, 10);
    // The kind is set by hand because addLine() has no parameter for it. This line also carries
    // the -3 that the paste has to turn into 0.
    source->lines()[std::size_t(service)].set("TIP", QStringLiteral("Hizmet"));
    std::vector<QVariantMap> buffer;
    EXPECT_EQ(linesCopy(*source, buffer), QStringLiteral("Ürün Detayları Kopyalandı."));

    // The same buffer is pasted into two returns in turn: a paste must not use it up or change it,
    // which is why its size is checked each time.
    for (int document = 0; document < 2; ++document) {
        SCOPED_TRACE(document);
        auto target = f.newReturn();
        // With a rate of 0 there is nothing to divide by, so the pasted lines are expected to have
        // a currency price and amount of 0.
        target->setRate(0);
        ASSERT_TRUE(linesPaste(*target, -1, buffer).done());
        ASSERT_EQ(target->lines().size(), 2u);
        EXPECT_EQ(buffer.size(), 2u);
        const DocRow& pastedService = target->lines()[1];
        EXPECT_EQ(pastedService.text("TIP"), QStringLiteral("Hizmet"));
        EXPECT_DOUBLE_EQ(pastedService.num("MIKTAR"), 0);
        EXPECT_DOUBLE_EQ(pastedService.num("TUTAR"), 0);
        const DocRow& pastedGoods = target->lines()[0];
        // The pasted line belongs to the return it lands in; keeping the source's number would
        // attach it to the wrong document.
        EXPECT_DOUBLE_EQ(pastedGoods.num("FISNO"), target->header().num("FISNO"));
        EXPECT_TRUE(pastedGoods.isEmpty("MALKODUTEMP"));
        EXPECT_DOUBLE_EQ(pastedGoods.num("DOVIZFIYATI"), 0);
        EXPECT_DOUBLE_EQ(pastedGoods.num("DOVIZTUTAR"), 0);
    }

    auto fromInvoice = f.newReturn();
    ASSERT_TRUE(linesPasteFromPurchase(*fromInvoice, -1, buffer).done());
    // This variant prices the line for sale: the copied 40 becomes the purchase price, and the
    // price is K1's first sale price, 55. The amount follows from it, 2 x 55 = 110.
    EXPECT_DOUBLE_EQ(fromInvoice->lines()[0].num("ALISFIYATI"), 40);
    EXPECT_DOUBLE_EQ(fromInvoice->lines()[0].num("FIYATI"), 55);
    EXPECT_DOUBLE_EQ(fromInvoice->lines()[0].num("TUTAR"), 110);
}

TEST(PurchaseReturnLines, typedNegativesBecomeZeroAndDahilTakesTheVatOutOfThePrice) {
    Fixture f;
    auto editor = f.newReturn();
    const int row = codeLine(*editor, "K1", 2);
    DocRow& line = editor->lines()[std::size_t(row)];
    line.set("MIKTAR", -5.0);
    editor->lineLookupCell(row, QStringLiteral("MIKTAR"));
    // A negative quantity is set to 0 instead of being refused, and the amount is computed again
    // from it.
    EXPECT_DOUBLE_EQ(line.num("MIKTAR"), 0);
    EXPECT_DOUBLE_EQ(line.num("TUTAR"), 0);
    // A real quantity is put back, because with 0 the amounts checked below would be 0 whatever
    // the price.
    line.set("MIKTAR", 2.0);
    editor->lineLookupCell(row, QStringLiteral("MIKTAR"));
    line.set("FIYATI", 118.0);
    editor->lineLookupCell(row, QStringLiteral("FIYATI"));
    line.set("Kasiyeradi", QStringLiteral("Dahil"));
    editor->lineLookupCell(row, QStringLiteral("Kasiyeradi"));
    // The typed 118 is read as including K1's 18 % VAT: 118 / 1.18 = 100. The line then gives 2 x
    // 100 = 200, and 236 with VAT.
    EXPECT_NEAR(line.num("FIYATI"), 100, 1e-9);
    EXPECT_DOUBLE_EQ(line.num("KDV"), 18);
    // The mode has gone back, so the 100 now counts as a price without VAT and is not reduced
    // again.
    EXPECT_EQ(line.text("Kasiyeradi"), QStringLiteral("Hariç"));
    EXPECT_NEAR(line.num("TUTAR"), 200, 1e-9);
    EXPECT_NEAR(line.num("TOPLAMSATIRTUTARI"), 236, 1e-9);
}

// The price in the document's money stays and the currency amounts follow it. At a rate of 8, K1's
// 40 becomes 5 and K2's 20 becomes 2.50.
TEST(PurchaseReturnLines, aChangedRateReDerivesEachLinesCurrencyPrice) {
    Fixture f;
    auto editor = f.newReturn();
    codeLine(*editor, "K1", 2);
    codeLine(*editor, "K2", 3);
    editor->setRate(8);
    EXPECT_TRUE(editor->rateChanged());
    for (const DocRow& line : editor->lines()) {
        EXPECT_DOUBLE_EQ(line.num("DOVIZKURU"), 8);
        EXPECT_NEAR(line.num("DOVIZFIYATI"), line.num("FIYATI") / 8, 1e-9);
        // The currency amount comes from the line total with VAT. K1 gives 2 x 40 x 1.18 = 94.40,
        // or 11.80 at a rate of 8.
        EXPECT_NEAR(line.num("DOVIZTUTAR"), line.num("TOPLAMSATIRTUTARI") / 8, 1e-9);
    }
    // The second call finds each line at the document rate already; the window relies on this
    // false to skip redrawing.
    EXPECT_FALSE(editor->rateChanged());
}

TEST(PurchaseReturnLines, theAmountDiscountKeepsLinesBelowOneAndWholePercentsAsTyped) {
    Fixture f;
    auto editor = f.newReturn();
    codeLine(*editor, "K1", 1);
    // Half a unit is on purpose: the line's quantity is below one, and it must still be there
    // after the discount is spread.
    codeLine(*editor, "K2", 0.5);
    editor->lines()[0].set("ISK3", 2.5);
    editor->lineLookupCell(0, QStringLiteral("ISK3"));
    ASSERT_TRUE(spreadInvoiceDiscount(*editor, 30));
    ASSERT_EQ(editor->lines().size(), 2u);
    // The typed 2.5 % of 40 is exactly 1. Had the percentage been cut to a whole number, this
    // would be 0.80.
    EXPECT_NEAR(editor->lines()[0].num("ISK3TUTARI"), 1, 1e-9);
    double shares = 0;
    for (const DocRow& line : editor->lines()) shares += line.num(kInvoiceDiscountShareColumn);
    // Only the sum is checked: the shares must add up to the 30 given, with no rounding remainder
    // lost between the lines.
    EXPECT_NEAR(shares, 30, 1e-9);
    // The line's own discount and the spread one are counted together, 1 + 30.
    EXPECT_NEAR(editor->totalsCalc().totalDiscount, 31, 1e-9);
}

TEST(PurchaseReturnPrintAgain, aPrintedReturnAsksBeforeItPrintsAgain) {
    Fixture f;
    auto saved = savedReturn(f);
    // ODM counts the prints. It is set in the editor only, since the question is asked from the
    // header in memory.
    saved->header().set("ODM", 2.0);
    EXPECT_EQ(printCountText(*saved).value_or(QString()),
              QStringLiteral("Bu Fatura daha önce 2 defa yazdırılmıştır."));
    f.prompter.expectQuestion("2 defa yazdırılmıştır. Tekrar yazdırmak istiyormusunuz?", Answer::No);
    EXPECT_FALSE(slipPrint(*saved, f.prompter).done());
    // Declining must not count as a print; the next answer, yes, raises the number to 3.
    EXPECT_DOUBLE_EQ(saved->header().num("ODM"), 2);
    f.prompter.expectQuestion("Tekrar yazdırmak", Answer::Yes);
    ASSERT_TRUE(slipPrint(*saved, f.prompter).done());
    EXPECT_DOUBLE_EQ(saved->header().num("ODM"), 3);
    EXPECT_NEAR(saved->header().num("GENTUT"), 1132.8 + 118, 1e-9);
    EXPECT_NEAR(saved->header().num("Kalan"), 1132.8 + 118 + saved->header().num("Alinan"), 1e-9);
    // Printing adds no earlier balance to the header of a return, even though the supplier has
    // one.
    EXPECT_TRUE(saved->header().isEmpty("ESKIBAKIYE"));
}

namespace {

// The same stored return, handed over as the family's editor, the type the other preparations
// below return too.
std::unique_ptr<DocumentEditor> loadedReturn(Fixture& f) {
    return savedReturn(f);
}

}  // namespace

// Each entry has a preparation and the command under test. The preparation ends just before that
// command, and the answer to the command's question is scripted next to the command itself.
TEST(PurchaseReturnProvenWhole, saveDeleteCancelAndRestoreLandWholeOrNotAtAll) {
    const auto whole = [](const char* name, const auto& prepare, const auto& command) {
        test::provenWhole<Fixture>(name, kTables, prepare, command);
    };
    whole(
        "new return",
        [](Fixture& f) -> std::unique_ptr<DocumentEditor> {
            auto editor = f.newReturn();
            addLine(*editor, "K1", "KOLI", 2, 480);
            addLine(*editor, "K2", "ADET", 5, 20);
            return editor;
        },
        [](Fixture& f, DocumentEditor& e) { return save(f, e); });
    whole(
        "changed return",
        [](Fixture& f) -> std::unique_ptr<DocumentEditor> {
            // One save with several kinds of change at once: another supplier, a removed line and
            // a new quantity. A stop between any two of them would leave ledger, cards and lines
            // disagreeing.
            auto editor = savedReturn(f);
            editor->accountEnter(200);
            // The line is copied into the queue before it is removed; the other way round, index 1
            // would no longer exist.
            editor->queuedDeletions().push_back(editor->lines()[1]);
            editor->removeLine(1);
            editor->lines()[0].set("MIKTAR", 3.0);
            editor->lineLookupCell(0, QStringLiteral("MIKTAR"));
            return editor;
        },
        [](Fixture& f, DocumentEditor& e) { return save(f, e); });
    whole("delete", loadedReturn, [](Fixture& f, DocumentEditor& e) {
        f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
        return slipDelete(e, f.services());
    });
    whole("cancel", loadedReturn, [](Fixture& f, DocumentEditor& e) {
        f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
        return slipCancel(e, f.services());
    });
    whole(
        "restore",
        [](Fixture& f) -> std::unique_ptr<DocumentEditor> {
            auto editor = savedReturn(f);
            f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
            EXPECT_TRUE(slipCancel(*editor, f.services()).done());
            // The cancel belongs to the preparation, and the return is opened again so that the
            // command finds it cancelled and takes the undo path.
            return f.reopen(*editor);
        },
        [](Fixture& f, DocumentEditor& e) {
            f.prompter.expectQuestion("İPTALİNİ Geri Almak", Answer::Yes);
            return slipCancel(e, f.services());
        });
}

// Another user's transaction takes the second card and then the first, while the save holds the first and
// waits for the second: the server rolls the save back (the smaller of the two), which runs again whole once
// the other has committed. Every effect of the save stands once.
TEST(PurchaseReturnConflict, aSaveTheServerRollsBackForADeadlockIsRunAgainWhole) {
    Fixture f;
    auto open = savedReturn(f);
    // Both quantities change, so the save has to move both cards and therefore needs both row
    // locks, without which no deadlock can form.
    open->lines()[0].set("MIKTAR", 3.0);
    open->lineLookupCell(0, QStringLiteral("MIKTAR"));
    open->lines()[1].set("MIKTAR", 4.0);
    open->lineLookupCell(1, QStringLiteral("MIKTAR"));
    testDatabase().execStatic(
        QStringLiteral("CREATE TABLE IF NOT EXISTS busywork (ID INT PRIMARY KEY, N INT)"));
    testDatabase().execStatic(QStringLiteral("DELETE FROM busywork"));
    // Three hundred rows give the other transaction far more changes than the save has. The server
    // rolls back the smaller transaction of a deadlock, so this decides that the save is the one
    // to be repeated.
    testDatabase().execStatic(QStringLiteral("INSERT INTO busywork (ID, N) SELECT seq, 0 FROM seq_1_to_300"));

    // The statement that moves the cards, locking each as it moves it.
    AnotherUserDuringSave other(
        QStringLiteral("other-user"),
        [](const QString& sql) {
            // The moment is found by the text of the statement. If the save's update of the cards
            // is worded differently, this has to change with it, or the other user never steps in.
            return sql.startsWith(QLatin1String("UPDATE")) &&
                   sql.contains(QLatin1String("STRAIGHT_JOIN `stok`"));
        },
        {{QStringLiteral("UPDATE busywork SET N = N + 1"), {}},
         {QStringLiteral("UPDATE stok SET OZELKODU = 2 WHERE SIRKOD = ? AND KODU = 'K2'"), {company()}}},
        // The save takes the first card and waits for the second meanwhile.
        {{QStringLiteral("UPDATE stok SET OZELKODU = 1 WHERE SIRKOD = ? AND KODU = 'K1'"), {company()}}});
    // Returns only after the repeated run; the caller sees an ordinary success and is not told of
    // the rollback.
    const CommandResult result = save(f, *open);
    other.finish();
    ASSERT_FALSE(other.failed()) << other.error().toStdString();
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    EXPECT_EQ(other.picked(), 2);
    // 3 KOLI x 12 = 36. The change is 12 more than the stored 24, so a difference booked by both
    // runs would show 48, and K2 would show 3 instead of 4.
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 36);
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK", "K2"), 4);
    // The other user's two values must survive as well: the repeated save may not write back card
    // columns it had read before the other transaction committed.
    EXPECT_EQ(
        text(QStringLiteral("SELECT GROUP_CONCAT(OZELKODU ORDER BY KODU) FROM stok WHERE KODU IN ('K1', "
                            "'K2')")),
        QStringLiteral("1,2"));
    EXPECT_EQ(rows("carihareket"), 1);
    // One audit row for each of the two lines; rows left behind by the rolled back run would make
    // it more.
    EXPECT_EQ(int(scalar(QStringLiteral("SELECT COUNT(*) FROM log WHERE DURUM = ?"),
                         {QStringLiteral("ÜRÜN DÜZELTİLDİ")})),
              2);
}
