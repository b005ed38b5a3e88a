// The sales return's numbers, pricing, save, cancel and delete, run without a window against the real
// database.
#include <gtest/gtest.h>

#include "db/transaction.h"

#include "documents/family/invoice_print.h"
#include "documents/family/line_calc.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/another_user_during_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/family/tests/save_round_trips.h"
#include "documents/sales-return/sales_return.h"
#include "documents/sales-return/sales_return_editor.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

// A NULL reads as 0 here, so an expected 0 doesn't tell an empty column from a stored zero.
double scalar(const QString& sql, const QVariantList& params = {}) {
    return testDatabase().scalar(sql, params).toDouble();
}

QString text(const QString& sql) {
    return testDatabase().scalar(sql).toString();
}

// A table name can't be bound as a parameter, so it is set into the SQL text; callers pass
// literals from this file.
int rows(const char* table) {
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))));
}

// The column goes into the text for the same reason, while company and code are bound.
double cardValue(const char* column, const QString& code = QStringLiteral("K1")) {
    return scalar(QStringLiteral("SELECT %1 FROM stok WHERE SIRKOD = ? AND KODU = ?").arg(column),
                  {company(), code});
}

// The tables compared before and after a command that must leave no trace, and handed to the proof
// that a command lands whole. A table that a command starts to write must be added here to be
// covered.
const QStringList kTables{"stkfis", "stkdet", "stok", "firma", "carihareket", "log", "silinenurunler", "cop"};

// The stand each test starts from: emptied tables, two cards and two active customers. K1 has 12
// ADET to a KOLI and 8 % VAT, figures that most expected amounts below derive from. Customer 100
// starts with an ALACAK of 5000, so that a save which touched the account's totals would show.
struct Fixture {
    ScriptedPrompter prompter;

    Fixture() {
        clearDocuments();
        zitra::testing::clearTables({"log", "silinenurunler", "cop", "parametreler"});
        insertCard("K1", "PORTAKAL",
                   {{"BIRIM", "ADET"},
                    {"2BIRIM", "KOLI"},
                    {"2BIRIMMIKTAR", 12.0},
                    {"KDV", 8.0},
                    {"SFIYAT1", 120.0}});
        insertCard("DS", "DOMATES SALÇA", {{"BIRIM", "ADET"}, {"KDV", 8.0}, {"SFIYAT1", 50.0}});
        insertAccount(100, "MÜŞTERİ A", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}, {"ALACAK", 5000.0}});
        insertAccount(200, "MÜŞTERİ B", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
    }

    // The clock is fixed, so nothing a command stores depends on the day the tests run. The last
    // function answers yes for any class name that isn't empty.
    CommandServices services() {
        return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)),
                [](const QString& className) { return !className.isEmpty(); }};
    }

    // The slip is started before the account is entered, as the account goes into the new slip's
    // header. Whether the account was found is not checked here: the refusal test relies on that
    // to get a return without a customer.
    std::unique_ptr<DocumentEditor> newReturn(double account = 100) {
        auto editor = std::make_unique<SalesReturnEditor>(testDatabase(), login());
        editor->slipNew();
        editor->accountEnter(account);
        return editor;
    }

    // Loads the return into a second editor from the database, so what follows works on what was
    // stored and not on what the first editor still holds. The slip is found by its number and its
    // customer, both taken from the header of the editor passed in.
    std::unique_ptr<DocumentEditor> reopen(const DocumentEditor& saved) {
        auto editor = std::make_unique<SalesReturnEditor>(testDatabase(), login());
        EXPECT_TRUE(editor->openExisting(saved.header().num("FISNO"), saved.header().num("FIRKOD")));
        return editor;
    }
};

// The typed name is the same for all lines and differs from the cards' names; the refusal for a
// missing quantity quotes it.
int addLine(DocumentEditor& editor, const QString& code, const QString& unit, double quantity, double price,
            double vat = 8) {
    return typedLine(editor, code, QStringLiteral("YAZILAN AD"), unit, quantity, price, vat);
}

CommandResult save(Fixture& f, DocumentEditor& editor) {
    return slipSave(editor, f.services());
}

// 10 KOLI of 12 are 120 ADET in stock. 10 at 120 is 1200, and with 8 % VAT the customer is
// credited 1296. The tests that start from here expect these figures.
std::unique_ptr<DocumentEditor> savedKoliReturn(Fixture& f) {
    auto editor = f.newReturn();
    addLine(*editor, "K1", "KOLI", 10, 120);
    EXPECT_TRUE(save(f, *editor).done());
    return f.reopen(*editor);
}

}  // namespace

TEST(SalesReturnProfile, declaresTheEntrySideWithACreditAndItsCancelCode) {
    const DocumentProfile p = salesReturnProfile();
    EXPECT_EQ(p.type, 21);
    EXPECT_EQ(p.className, QStringLiteral("TSATISIADEFATURASI"));
    EXPECT_EQ(p.caption, QStringLiteral("SATIŞ İADE FATURASI GİRİŞİ"));
    EXPECT_EQ(stockSideOf(p.stock), StockSide::Entry);
    EXPECT_EQ(p.movementText, QStringLiteral("21"));
    EXPECT_FALSE(p.ledgerDebit);
    EXPECT_EQ(p.cancelMovementText, QStringLiteral("44"));
    EXPECT_FALSE(p.riskCheck);
    // The credit lives in the ledger row alone. This is why the save, cancel and delete tests
    // below expect the customer's ALACAK to stay at 5000.
    EXPECT_FALSE(movesAccountTotals(p.ledger));
    EXPECT_TRUE(p.sourcesMarkedOnSave.empty());
    EXPECT_EQ(p.printTemplate, QStringLiteral("satisiadefaturasi.prt"));
    QStringList types;
    // Type and class are joined into one text, so a single comparison checks the pairs, their
    // order and their number.
    for (const PaymentSlip& slip : p.paymentSlips) types << slip.paymentType + u'>' + slip.className;
    EXPECT_EQ(types, QStringList({"NAKİT ÖDEME>TodemeGirisi", "KREDİ KARTI>Tkredikartiodeme",
                                  "SENETLİ ÖDEME>Tsenetdetay", "ÇEKLE ÖDEME>Tcekdetay"}));
    for (const PaymentSlip& slip : p.paymentSlips)
        EXPECT_FALSE(slip.describes) << slip.paymentType.toStdString();
    // The share of the invoice discount stands as column 24.
    ASSERT_GT(p.gridColumns.size(), 24u);
    EXPECT_EQ(p.gridColumns[24].field, QString::fromLatin1(kInvoiceDiscountShareColumn));
    EXPECT_EQ(p.gridColumns[24].title, QStringLiteral("Fatura Altı İskonto"));
}

TEST(SalesReturnLineCalc, theHeaderPercentIsTakenAfterTheCarriedShare) {
    struct Case {
        const char* name;
        double isk1, isk2, share;
        std::optional<double> percent;
        double generalShare, totalDiscount, net, vat, total;
    };
    // First case: 100 less the share of 5 is 95, 10 % of it is 9.5, the discounts add up to 14.5
    // and the net is 85.5; 18 % VAT is 15.39, the total 100.89. Second case: 10 % of 100, then 5 %
    // of the remaining 90, is 10 + 4.5 = 14.5.
    const Case cases[] = {
        {"share and percent", 0, 0, 5, 10.0, 9.5, 14.5, 85.5, 15.39, 100.89},
        {"two discounts", 10, 5, 0, std::nullopt, 0, 14.5, 85.5, 15.39, 100.89},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineCalcInput in;
        in.amount = 100;
        in.discounts = {c.isk1, c.isk2, 0, 0, 0};
        in.vatRate = 18;
        in.generalPercent = c.percent;
        in.invoiceDiscountShare = c.share;
        in.headerRate = 1;
        // The profile's rules decide that the share comes off before the percent. The input
        // further down leaves the rules at their default and gets the other order.
        in.rules = salesReturnProfile().lineCalcRules;
        const LineFigures f = lineCalc(in);
        EXPECT_NEAR(f.generalShare, c.generalShare, 1e-9);
        EXPECT_NEAR(f.totalDiscount, c.totalDiscount, 1e-9);
        EXPECT_NEAR(f.net, c.net, 1e-9);
        EXPECT_NEAR(f.vat, c.vat, 1e-9);
        EXPECT_NEAR(f.total, c.total, 1e-9);
    }
    // The sales invoice's order: the percent before the share.
    LineCalcInput in;
    // 10 % of the full 100 is 10, then the share of 5 leaves 85; 18 % VAT is 15.3 and the total
    // 100.3. The same figures under the return's rules give a net of 85.5, so the two orders can't
    // be confused.
    in.amount = 100;
    in.vatRate = 18;
    in.generalPercent = 10.0;
    in.invoiceDiscountShare = 5;
    in.headerRate = 1;
    const LineFigures sales = lineCalc(in);
    EXPECT_NEAR(sales.generalShare, 10, 1e-9);
    EXPECT_NEAR(sales.net, 85, 1e-9);
    EXPECT_NEAR(sales.total, 100.3, 1e-9);
}

TEST(SalesReturnNumbers, theNewReturnTakesTheHighestPrintedNumberAndAuditsItsReservation) {
    Fixture f;
    // The older slip carries the higher printed number. The next FATNO must come from the highest
    // one, 12 + 1 = 13, and not from the latest slip, which would give 8. FISNO counts on its own:
    // 2 + 1 = 3.
    for (const auto& [number, printed, date] :
         {std::tuple{1.0, 12.0, "2026-01-05"}, std::tuple{2.0, 7.0, "2026-02-05"}})
        testDatabase().exec(
            QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, "
                           "FIRKODTEMP, TLTEMP) VALUES (?, 21, ?, ?, ?, 100, 100, 10)"),
            {company(), number, printed, QString::fromLatin1(date)});
    auto editor = std::make_unique<SalesReturnEditor>(testDatabase(), login());
    editor->slipNew();
    EXPECT_DOUBLE_EQ(editor->header().num("FATNO"), 13);
    EXPECT_DOUBLE_EQ(editor->header().num("FISNO"), 3);
    // Nothing has been saved yet: the audit row comes from starting the slip, which reserves the
    // number.
    const auto audit = testDatabase().rows(QStringLiteral("SELECT DURUM, EKRAN, ACIKLAMA FROM log"));
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(audit[0].value("DURUM").toString(), QStringLiteral("EKLENDİ"));
    EXPECT_EQ(audit[0].value("EKRAN").toString(), QStringLiteral("SATIŞ İADE FATURASI"));
    // Only the start is compared, as the text goes on after TARIH:.
    EXPECT_TRUE(audit[0].value("ACIKLAMA").toString().startsWith(QStringLiteral("FATNO:13TARIH:")));
}

TEST(SalesReturnAccount, onlyAnActiveCustomerIsTaken) {
    Fixture f;
    insertAccount(300, "PASİF MÜŞTERİ", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Pasif"}});
    auto editor = std::make_unique<SalesReturnEditor>(testDatabase(), login());
    editor->slipNew();
    // A refused account must leave the header without a customer, and the same editor must still
    // take an active one afterwards.
    EXPECT_FALSE(editor->accountEnter(300).found);
    EXPECT_TRUE(editor->header().isEmpty("FIRKOD"));
    EXPECT_TRUE(editor->accountEnter(200).found);
    EXPECT_DOUBLE_EQ(editor->header().num("FIRKOD"), 200);
}

namespace {

// One code typed by one customer, with the card and the two prices the line must end up with.
struct PriceCase {
    const char* name;
    QString code;
    // This holds the customer's number, passed to accountEnter. The price level itself is the
    // SATIS value stored on that customer.
    double level;
    bool dollar;
    // expected
    QString stockCode;
    // The first is in the document's own currency, the second in the customer's; for a TL customer
    // they are equal.
    double price, currencyPrice;
};

}  // namespace

TEST(SalesReturnPricing, aReturnedItemIsPricedAsASaleToTheCustomer) {
    Fixture f;
    // This card's code is contained in the scale label of the last case: 2712345000000 holds 12345
    // after its first two digits.
    insertCard("12345", "TARTILI ELMA", {{"BIRIM", "KG"}, {"SFIYAT1", 9.0}});
    insertCard("P2", "SEVİYE", {{"BIRIM", "ADET"}, {"SFIYAT2", 50.0}});
    insertCard("U2", "DOLARLI", {{"BIRIM", "ADET"}, {"USDSATIS", 2.5}, {"USDSATIS2", 2.5}, {"SFIYAT2", 5.0}});
    insertCard("U0", "DOLARLI UCUZ",
               {{"BIRIM", "ADET"}, {"USDSATIS", 0.02}, {"USDSATIS2", 0.02}, {"SFIYAT2", 5.0}});
    insertAccount(400, "SEVİYE 2", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}, {"SATIS", 2.0}});
    insertAccount(500, "DOLARLI", {{"DOVIZCINSI", "USD"}, {"DURUMU", "Aktif"}, {"SATIS", 2.0}});
    // With the rate at 30, U2 costs 2.5 * 30 = 75. U0 would cost 0.02 * 30 = 0.6, which is below
    // 1, so the line takes SFIYAT2 = 5 instead and its currency price is worked back as 5 / 30.
    const PriceCase cases[] = {
        {"level 2", "P2", 400, false, "P2", 50, 50},
        {"a foreign price converted", "U2", 500, true, "U2", 75, 2.5},
        {"a converted price below 1 falls back", "U0", 500, true, "U0", 5, 5.0 / 30},
        {"a scale label", "2712345000000", 100, false, "12345", 9, 9},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = std::make_unique<SalesReturnEditor>(testDatabase(), login());
        editor->slipNew();
        ASSERT_TRUE(editor->accountEnter(c.level).found);
        // The rate has to stand before the code is looked up, because the lookup converts the
        // price with it.
        if (c.dollar)
            editor->setRate(30);
        const int row = editor->appendLine();
        editor->lines()[std::size_t(row)].set("MALKODU", c.code);
        // The lookup replaces the typed code with the card's own, so a scale label ends up as
        // 12345 in MALKODU.
        ASSERT_EQ(editor->lineLookupCode(row), DocumentEditor::LineResult::Updated);
        const DocRow& line = editor->lines()[std::size_t(row)];
        EXPECT_EQ(line.text("MALKODU"), c.stockCode);
        EXPECT_NEAR(line.num("FIYATI"), c.price, 1e-9);
        EXPECT_NEAR(line.num("DOVIZFIYATI"), c.currencyPrice, 1e-9);
        EXPECT_TRUE(line.isEmpty("FARK"));
    }
}

TEST(SalesReturnSave, aKoliLineEntersStockPricesItsCardAndCreditsTheCustomerOnce) {
    Fixture f;
    auto editor = f.newReturn();
    editor->header().set("ACIKLAMA", QStringLiteral("İADE"));
    addLine(*editor, "K1", "KOLI", 10, 120);
    ASSERT_TRUE(save(f, *editor).done());
    // Stock is counted in the card's first unit: 10 KOLI * 12 = 120.
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 120);
    EXPECT_DOUBLE_EQ(cardValue("GIRISLERINTUTARI"), 1200);
    // The card's prices are per unit of the line, here a KOLI, and are not divided by 12: 120
    // without VAT and 120 * 1.08 = 129.6 with it.
    EXPECT_NEAR(cardValue("ALISFIYAT"), 129.6, 1e-9);
    EXPECT_NEAR(cardValue("USDALIS"), 120, 1e-9);
    const auto ledger = testDatabase().rows(QStringLiteral("SELECT * FROM carihareket"));
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0].value("ISLEMTURU").toString(), QStringLiteral("21"));
    // 1200 plus 8 % VAT. A return credits the customer, so BORC stays 0.
    EXPECT_DOUBLE_EQ(ledger[0].value("ALACAK").toDouble(), 1296);
    EXPECT_DOUBLE_EQ(ledger[0].value("BORC").toDouble(), 0);
    EXPECT_EQ(ledger[0].value("BNO").toString(), QStringLiteral("A"));
    // The header's note comes first, with the slip number joined directly behind it.
    EXPECT_EQ(ledger[0].value("ACIKLAMA").toString(), QStringLiteral("İADEFisno No:=1"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Bankakodu FROM stkfis")), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM firma WHERE FIRKOD = 100")), 5000);

    // A second save must replace the effects of the first and not add to them: adding would give
    // 240 pieces and a second ledger row.
    auto again = f.reopen(*editor);
    ASSERT_TRUE(save(f, *again).done());
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 120);
    EXPECT_DOUBLE_EQ(cardValue("GIRISLERINTUTARI"), 1200);
    EXPECT_EQ(rows("carihareket"), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM carihareket")), 1296);
}

TEST(SalesReturnSave, anItemChangedOnASavedLineGivesPricesOnlyToTheCardThatReceivesIt) {
    Fixture f;
    auto open = savedKoliReturn(f);
    DocRow& line = open->lines()[0];
    // The cells are set directly, so the amount is set by hand as well: 10 at 50 is 500.
    line.set("MALKODU", QStringLiteral("DS"));
    line.set("BIRIMI", QStringLiteral("ADET"));
    line.set("MIKTAR", 10.0);
    line.set("FIYATI", 50.0);
    line.set("TUTAR", 500.0);
    lineCalc(line, std::nullopt, 1, open->profile().lineCalcRules);
    open->mirrorLineSync(0);
    ASSERT_TRUE(save(f, *open).done());
    // K1 gives back the 120 pieces and the 1200 it received, but keeps the price of the first
    // save. Taking an item off a return doesn't bring an earlier price back.
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 0);
    EXPECT_DOUBLE_EQ(cardValue("GIRISLERINTUTARI"), 0);
    EXPECT_NEAR(cardValue("ALISFIYAT"), 129.6, 1e-9);
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK", "DS"), 10);
    // 50 * 1.08 = 54 for the card, and 500 * 1.08 = 540 for the customer's single ledger row.
    EXPECT_NEAR(cardValue("ALISFIYAT", "DS"), 54, 1e-9);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM carihareket")), 540);
}

// The return prices its cards in the update that moves them: the last line of a card gives its prices, the
// price without VAT is the line's net per unit, the card's margin stays as it stood (a purchase's first price
// would set it from the sale price), its counter moves once, and a line of no total prices nothing; a card
// saved again unchanged is priced without being moved.
TEST(SalesReturnSave, itsCardsTakeTheLastLinesPricesAndKeepTheirMargin) {
    Fixture f;
    // Values that would give themselves away: a margin worked out again from SFIYAT1TEMP = 500
    // could not stay at 15, and the purchase prices 7 and 6 differ from what any line here gives.
    // This runs before SF is inserted, so SF keeps its own 3 and 2.
    testDatabase().exec(
        QStringLiteral("UPDATE stok SET REZERV = 15, SFIYAT1TEMP = 500, ALISFIYAT = 7, USDALIS = 6"));
    insertCard("SF", "SIFIR", {{"BIRIM", "ADET"}, {"KDV", 8.0}, {"ALISFIYAT", 3.0}, {"USDALIS", 2.0}});
    const auto counter = [](const char* code) {
        return scalar(QStringLiteral("SELECT SURUM FROM stok WHERE KODU = ?"), {QString::fromLatin1(code)});
    };
    // The counters are read after the direct update and before the save, so the differences below
    // are the save's alone.
    const double k1Before = counter("K1"), dsBefore = counter("DS"), sfBefore = counter("SF");
    auto editor = f.newReturn();
    // K1 stands on two lines with DS between them. Its quantities and amounts add up to 9 pieces
    // and 4 * 30 + 5 * 20 = 220, while its prices come from the second line alone: 20, and 21.6
    // with VAT.
    addLine(*editor, "K1", "ADET", 4, 30);
    addLine(*editor, "DS", "ADET", 2, 40);
    addLine(*editor, "K1", "ADET", 5, 20);
    // A line with a quantity but no price: it moves stock and must leave the card's prices alone.
    addLine(*editor, "SF", "ADET", 3, 0);
    ASSERT_TRUE(save(f, *editor).done());
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 9);
    EXPECT_DOUBLE_EQ(cardValue("GIRISLERINTUTARI"), 220);
    EXPECT_NEAR(cardValue("ALISFIYAT"), 21.6, 1e-9);
    EXPECT_NEAR(cardValue("USDALIS"), 20, 1e-9);
    EXPECT_DOUBLE_EQ(cardValue("REZERV"), 15);
    EXPECT_NEAR(cardValue("ALISFIYAT", "DS"), 43.2, 1e-9);
    EXPECT_NEAR(cardValue("USDALIS", "DS"), 40, 1e-9);
    EXPECT_DOUBLE_EQ(cardValue("REZERV", "DS"), 15);
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK", "SF"), 3);
    EXPECT_DOUBLE_EQ(cardValue("ALISFIYAT", "SF"), 3);
    EXPECT_DOUBLE_EQ(cardValue("USDALIS", "SF"), 2);
    // Two lines of the same card still raise its counter by one, because the card is written once
    // for the whole save.
    EXPECT_EQ(counter("K1"), k1Before + 1);
    EXPECT_EQ(counter("DS"), dsBefore + 1);
    // SF took in 3 pieces and its counter still stands. In this save the counter goes up with the
    // prices, not with the stock.
    EXPECT_EQ(counter("SF"), sfBefore);

    // Puts all the cards on prices the return doesn't give, so that saving it again has something
    // to correct. This direct update leaves SURUM alone, which the count of two at the end depends
    // on.
    testDatabase().exec(QStringLiteral("UPDATE stok SET ALISFIYAT = 7, USDALIS = 6"));
    auto again = f.reopen(*editor);
    ASSERT_TRUE(save(f, *again).done());
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 9);
    EXPECT_NEAR(cardValue("ALISFIYAT"), 21.6, 1e-9);
    EXPECT_NEAR(cardValue("USDALIS"), 20, 1e-9);
    EXPECT_NEAR(cardValue("ALISFIYAT", "DS"), 43.2, 1e-9);
    EXPECT_DOUBLE_EQ(cardValue("REZERV"), 15);
    // The line without a total prices nothing this time either, so SF keeps the 7 from the update
    // above.
    EXPECT_DOUBLE_EQ(cardValue("ALISFIYAT", "SF"), 7);
    // One step for each of the two saves. The second moved no stock, since GIRMIK is still 9, and
    // wrote the card for its prices only.
    EXPECT_EQ(counter("K1"), k1Before + 2);
}

// A return saved again with its lines as they were moves no card, and a card whose prices already stand as
// the return gives them is not written at all: its counter stays, so a card window open on it stays current.
// A card whose prices another user changed since is priced again.
TEST(SalesReturnSave, aCardWhosePricesStandIsNotWrittenWhenTheReturnIsSavedAgain) {
    Fixture f;
    const auto counter = [](const char* code) {
        return scalar(QStringLiteral("SELECT SURUM FROM stok WHERE KODU = ?"), {QString::fromLatin1(code)});
    };
    auto editor = f.newReturn();
    addLine(*editor, "K1", "ADET", 4, 30);
    addLine(*editor, "DS", "ADET", 3, 40);
    ASSERT_TRUE(save(f, *editor).done());
    // The state after the first save is the measure for the later ones. The counters are taken
    // here and not before it, because that save moves them.
    const double k1Price = cardValue("ALISFIYAT"), dsPrice = cardValue("ALISFIYAT", "DS");
    const double k1Net = cardValue("USDALIS"), dsNet = cardValue("USDALIS", "DS");
    const double k1Counter = counter("K1"), dsCounter = counter("DS");

    auto again = f.reopen(*editor);
    ASSERT_TRUE(save(f, *again).done());
    // Equal prices alone would not prove the point, since writing the same values again leaves
    // them equal too. The unchanged counter shows that the row was not written.
    EXPECT_EQ(counter("K1"), k1Counter);
    EXPECT_EQ(counter("DS"), dsCounter);
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 4);
    EXPECT_DOUBLE_EQ(cardValue("ALISFIYAT"), k1Price);
    EXPECT_DOUBLE_EQ(cardValue("USDALIS"), k1Net);
    EXPECT_DOUBLE_EQ(cardValue("ALISFIYAT", "DS"), dsPrice);
    EXPECT_DOUBLE_EQ(cardValue("USDALIS", "DS"), dsNet);

    // Only one of the two prices is changed, and only on DS. That must be enough for DS to be
    // priced again, while K1, on the same return, stays unwritten.
    testDatabase().exec(QStringLiteral("UPDATE stok SET USDALIS = 1 WHERE KODU = 'DS'"));
    auto third = f.reopen(*again);
    ASSERT_TRUE(save(f, *third).done());
    EXPECT_EQ(counter("K1"), k1Counter);
    EXPECT_EQ(counter("DS"), dsCounter + 1);
    EXPECT_DOUBLE_EQ(cardValue("USDALIS", "DS"), dsNet);
}

TEST(SalesReturnSave, aChangedCustomerMovesOnlyTheLedgerRow) {
    Fixture f;
    auto open = savedKoliReturn(f);
    // Only the customer changes and the lines stay as they are, so the stock must still read 120
    // after the save.
    ASSERT_TRUE(open->accountEnter(200).found);
    ASSERT_TRUE(save(f, *open).done());
    const auto ledger = testDatabase().rows(QStringLiteral("SELECT FIRKOD, ALACAK FROM carihareket"));
    // The ledger row goes over to customer 200. Had the save added a row for the new customer,
    // there would be two, and customer 100 would keep a credit of 1296.
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_DOUBLE_EQ(ledger[0].value("FIRKOD").toDouble(), 200);
    EXPECT_DOUBLE_EQ(ledger[0].value("ALACAK").toDouble(), 1296);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM firma WHERE FIRKOD = 100")), 5000);
    // Customer 200 was inserted without an ALACAK, so a NULL is counted as 0.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COALESCE(ALACAK, 0) FROM firma WHERE FIRKOD = 200")), 0);
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 120);
}

TEST(SalesReturnSave, refusalsComeBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        // An account of 0 stands for a return without a customer. The test then enters 999, which
        // is not stored, and the header keeps no FIRKOD.
        double account, quantity, price;
        const char* message;
    };
    const Case cases[] = {
        {"no customer", 0, 1, 10, "Cari Hesap Kodu Belirtilmemiş "},
        {"a negative quantity", 100, -2, 10, "Miktar ve Fiyat Eksi Olamaz"},
        {"a negative price", 100, 2, -10, "Miktar ve Fiyat Eksi Olamaz"},
        {"no quantity", 100, 0, 10, "YAZILAN AD  Miktar Girmediniz "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stand for each case empties the tables, so one case can't leave rows behind for
        // the next.
        Fixture f;
        auto editor = c.account == 0 ? f.newReturn(999) : f.newReturn(c.account);
        addLine(*editor, "K1", "ADET", c.quantity, c.price);
        // Taken after the editor is set up, because starting a new slip already writes to log.
        // Taken earlier, the snapshot would differ without the save having written anything.
        const QStringList before = tableSnapshot(kTables);
        const CommandResult result = save(f, *editor);
        EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
        EXPECT_EQ(result.message, QString::fromUtf8(c.message));
        EXPECT_EQ(tableSnapshot(kTables), before);
    }
}

TEST(SalesReturnSave, aLineWhoseCodeFoundNoCardIsLeftOut) {
    Fixture f;
    auto editor = f.newReturn();
    addLine(*editor, "K1", "ADET", 2, 10);
    // The code is put into the cell without a lookup, and no card has it. The save must succeed
    // and drop this line without refusing the return, so a single row is stored.
    const int stray = editor->appendLine();
    editor->lines()[std::size_t(stray)].set("MALKODU", QStringLiteral("YOK"));
    editor->lines()[std::size_t(stray)].set("MIKTAR", 1.0);
    ASSERT_TRUE(save(f, *editor).done());
    EXPECT_EQ(rows("stkdet"), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT MALKODU FROM stkdet")), QStringLiteral("K1"));
}

TEST(SalesReturnCancel, aCancelDebitsTheCustomerAndItsUndoTakesTheRowAway) {
    Fixture f;
    auto saved = savedKoliReturn(f);
    // The expected question is scripted before the command that asks it; the text is a part of the
    // full question.
    f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
    ASSERT_TRUE(slipCancel(*saved, f.services()).done());
    // A cancel keeps the return's credit and sets a debit of the same 1296 against it, under code
    // 44 and with BNO B where the credit has A.
    EXPECT_EQ(rows("carihareket"), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT BORC FROM carihareket WHERE ISLEMTURU = '44'")), 1296);
    EXPECT_EQ(text(QStringLiteral("SELECT BNO FROM carihareket WHERE ISLEMTURU = '44'")),
              QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT IPTAL FROM stkfis")), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT IPTAL FROM stkdet")), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM firma WHERE FIRKOD = 100")), 5000);
    // The cancel leaves the stock as it is: the 120 pieces stay on the card, and the undo below
    // finds the same 120.
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 120);

    // The return is loaded again, so the editor works from the stored cancel mark.
    auto cancelled = f.reopen(*saved);
    // Saving, deleting and printing must each be refused with their own message. No question is
    // scripted for them, and one snapshot around all three shows that none wrote anything.
    const QStringList before = tableSnapshot(kTables);
    const CommandResult saving = save(f, *cancelled);
    EXPECT_EQ(saving.message, QStringLiteral("İptal edilmiş Fatura üzerinde değişiklik yapamazsınız!"));
    const CommandResult deleting = slipDelete(*cancelled, f.services());
    EXPECT_EQ(deleting.message, QStringLiteral("İptal edilmiş Fatura üzerinde silme işlemi yapamazsınız!"));
    const CommandResult printing = slipPrint(*cancelled, f.prompter);
    EXPECT_EQ(printing.message, QStringLiteral("İptal edilmiş Faturayı yazdıramazsınız!"));
    EXPECT_EQ(tableSnapshot(kTables), before);

    // The same command works both ways: on a cancelled return slipCancel asks about taking the
    // cancel back, and then removes the debit row and clears both marks.
    f.prompter.expectQuestion("İPTALİNİ Geri Almak", Answer::Yes);
    ASSERT_TRUE(slipCancel(*cancelled, f.services()).done());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '44'")), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT IPTAL FROM stkfis")), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM firma WHERE FIRKOD = 100")), 5000);
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 120);
}

TEST(SalesReturnDelete, takesEveryEffectOffAndKeepsACopy) {
    Fixture f;
    auto editor = f.newReturn();
    // Two lines on two cards, so the delete has to take back more than one card and keep more than
    // one line.
    addLine(*editor, "K1", "KOLI", 10, 120);
    addLine(*editor, "DS", "ADET", 4, 50);
    ASSERT_TRUE(save(f, *editor).done());
    auto saved = f.reopen(*editor);
    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*saved, f.services()).done());
    // Quantity and amount both return to the 0 they had before the save.
    for (const char* code : {"K1", "DS"}) {
        EXPECT_DOUBLE_EQ(cardValue("GIRMIK", code), 0) << code;
        EXPECT_DOUBLE_EQ(cardValue("GIRISLERINTUTARI", code), 0) << code;
    }
    EXPECT_EQ(rows("stkfis"), 0);
    EXPECT_EQ(rows("stkdet"), 0);
    EXPECT_EQ(rows("carihareket"), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT ISLEMTURU FROM cop")), QStringLiteral("21"));
    EXPECT_EQ(text(QStringLiteral("SELECT ACIKLAMA FROM cop")), QStringLiteral("SATIŞ İADE FATURASI"));
    // Each of the two deleted lines leaves its own row here, while the slip as a whole is kept in
    // cop.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM silinenurunler WHERE ISLEM = ?"),
                            {QStringLiteral("SATIŞ İADE FATURASI")}),
                     2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM log WHERE DURUM = ?"),
                            {QStringLiteral("FATURA SİLİNDİ")}),
                     2);
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM log WHERE DURUM = ?"), {QStringLiteral("SİLİNDİ")}), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM firma WHERE FIRKOD = 100")), 5000);
}

TEST(SalesReturnDelete, aUserWithoutTheRightCannotDeleteASavedReturnAndNoWritesNothing) {
    Fixture f;
    auto saved = savedKoliReturn(f);
    EditorLogin clerk = login();
    // Role N has no right to delete. The first editor keeps the normal login, so the same stored
    // return is tried by both users.
    clerk.role = QStringLiteral("N");
    SalesReturnEditor restricted(testDatabase(), clerk);
    ASSERT_TRUE(restricted.openExisting(saved->header().num("FISNO"), 100));
    const QStringList before = tableSnapshot(kTables);
    // No question is scripted for this user: the missing right ends the command before it gets to
    // ask.
    EXPECT_EQ(slipDelete(restricted, f.services()).message, QStringLiteral("Kayıt Silme Yetkiniz Yok"));
    f.prompter.expectQuestion("Faturayı Silmek", Answer::No);
    EXPECT_FALSE(slipDelete(*saved, f.services()).done());
    // After a No the open editor must be unchanged too, and not only the tables, so that work can
    // go on with the line still in place.
    EXPECT_EQ(saved->lines().size(), 1u);
    EXPECT_EQ(tableSnapshot(kTables), before);
}

TEST(SalesReturnLines, aSavedLineQueuedAndTheWindowClosedUnsavedLeavesRowAndCard) {
    Fixture f;
    auto open = savedKoliReturn(f);
    // The line is copied into the queue before it is removed, since afterwards index 0 no longer
    // refers to it. The queue takes effect with a save; closing without one must leave the stored
    // row and the 120 pieces.
    open->queuedDeletions().push_back(open->lines()[0]);
    open->removeLine(0);
    open->close();
    EXPECT_EQ(rows("stkdet"), 1);
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 120);
}

TEST(SalesReturnPrint, aPrintedReturnAsksBeforeItPrintsAgain) {
    Fixture f;
    auto saved = savedKoliReturn(f);
    // ODM counts the prints. Setting it by hand stands for two earlier prints without printing
    // anything.
    saved->header().set("ODM", 2.0);
    EXPECT_EQ(printCountText(*saved).value_or(QString()),
              QStringLiteral("Bu Fatura daha önce 2 defa yazdırılmıştır."));
    f.prompter.expectQuestion("2 defa yazdırılmıştır. Tekrar yazdırmak istiyormusunuz?", Answer::No);
    EXPECT_FALSE(slipPrint(*saved, f.prompter).done());
    // A refused print must not count. The agreed one below takes the count from 2 to 3.
    EXPECT_DOUBLE_EQ(saved->header().num("ODM"), 2);
    f.prompter.expectQuestion("Tekrar yazdırmak", Answer::Yes);
    ASSERT_TRUE(slipPrint(*saved, f.prompter).done());
    EXPECT_DOUBLE_EQ(saved->header().num("ODM"), 3);
    // Kalan is the return's total of 1296 with Alinan added to it.
    EXPECT_NEAR(saved->header().num("Kalan"), 1296 + saved->header().num("Alinan"), 1e-9);
    // At 0 there is no text, so a first print has nothing to warn about.
    saved->header().set("ODM", 0.0);
    EXPECT_FALSE(printCountText(*saved).has_value());
}

namespace {

// The stored start for the changes below. Two lines on two cards, 10 KOLI at 120 and 4 ADET at 50,
// give each command several rows to write, so a command that stopped halfway would leave a visible
// difference.
std::unique_ptr<DocumentEditor> loadedReturn(Fixture& f) {
    auto editor = f.newReturn();
    addLine(*editor, "K1", "KOLI", 10, 120);
    addLine(*editor, "DS", "ADET", 4, 50);
    EXPECT_TRUE(save(f, *editor).done());
    return f.reopen(*editor);
}

}  // namespace

TEST(SalesReturnProvenWhole, saveDeleteCancelAndRestoreLandWholeOrNotAtAll) {
    // Binds the fixture and the tables, so each case gives just two steps. The first builds the
    // starting state and returns the editor; the second runs the one command under proof on that
    // editor.
    const auto whole = [](const char* name, const auto& prepare, const auto& command) {
        test::provenWhole<Fixture>(name, kTables, prepare, command);
    };
    whole(
        "new return",
        [](Fixture& f) {
            auto editor = f.newReturn();
            addLine(*editor, "K1", "KOLI", 10, 120);
            addLine(*editor, "DS", "ADET", 4, 50);
            return editor;
        },
        [](Fixture& f, DocumentEditor& e) { return save(f, e); });
    // Combines the changes a save can meet in one go: another customer, a deleted line and a
    // changed quantity. That way ledger, stock and line rows all have to change together.
    whole(
        "changed return",
        [](Fixture& f) {
            auto editor = loadedReturn(f);
            editor->accountEnter(200);
            // Copied to the queue before the removal, or the line's data would be gone.
            editor->queuedDeletions().push_back(editor->lines()[1]);
            editor->removeLine(1);
            // The amount has to follow the quantity by hand, 3 * 120 = 360, before lineCalc works
            // out the rest from it.
            editor->lines()[0].set("MIKTAR", 3.0);
            editor->lines()[0].set("TUTAR", 360.0);
            lineCalc(editor->lines()[0], std::nullopt, 1, editor->profile().lineCalcRules);
            return editor;
        },
        [](Fixture& f, DocumentEditor& e) { return save(f, e); });
    // The answer is scripted inside the command, so each run of it finds an answer ready.
    whole("delete", loadedReturn, [](Fixture& f, DocumentEditor& e) {
        f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
        return slipDelete(e, f.services());
    });
    whole("cancel", loadedReturn, [](Fixture& f, DocumentEditor& e) {
        f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
        return slipCancel(e, f.services());
    });
    // The cancel belongs to the starting state here, and the return is loaded again so that the
    // editor sees it as cancelled. The slipCancel in the second step then takes the cancel back.
    whole(
        "restore",
        [](Fixture& f) {
            auto editor = loadedReturn(f);
            f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
            EXPECT_TRUE(slipCancel(*editor, f.services()).done());
            return f.reopen(*editor);
        },
        [](Fixture& f, DocumentEditor& e) {
            f.prompter.expectQuestion("İPTALİNİ Geri Almak", Answer::Yes);
            return slipCancel(e, f.services());
        });
}

TEST(SalesReturnSave, aSettlingPaymentOpensItsSlipWithTheAccountAndTotalOnEverySave) {
    Fixture f;
    auto editor = f.newReturn();
    // NAKİT ÖDEME is one of the payment types in the return's profile, which names TodemeGirisi as
    // the slip to open.
    editor->header().set("ODMTURU", QStringLiteral("NAKİT ÖDEME"));
    // A header another part of the program marked settled still opens the slip.
    editor->header().set("VGUN", 1.0);
    addLine(*editor, "K1", "KOLI", 10, 120);
    const CommandResult result = save(f, *editor);
    ASSERT_TRUE(result.done());
    // The save doesn't open the slip itself: it hands back the class and the filled request. The
    // optional must be checked with ASSERT, as the lines below read through it.
    ASSERT_TRUE(result.payment.has_value());
    EXPECT_EQ(result.payment->className, QStringLiteral("TodemeGirisi"));
    EXPECT_DOUBLE_EQ(result.payment->request.slip.FISTUR, 23);
    EXPECT_DOUBLE_EQ(result.payment->request.FIRKOD, 100);
    EXPECT_EQ(result.payment->request.FIRADI, QStringLiteral("MÜŞTERİ A"));
    EXPECT_DOUBLE_EQ(result.payment->request.TUTAR, 1296);
    // The customer's currency is TL, so the request carries no foreign currency and no foreign
    // amount.
    EXPECT_TRUE(result.payment->request.DOVIZTURU.isEmpty());
    EXPECT_DOUBLE_EQ(result.payment->request.DOVIZTUTAR, 0);
    EXPECT_TRUE(result.payment->request.ACIKLAMA.isEmpty());

    auto open = f.reopen(*editor);
    // This type is not among the profile's payment slips, so the save succeeds and asks for none.
    open->header().set("ODMTURU", QStringLiteral("AÇIK ÖDEME"));
    const CommandResult plain = save(f, *open);
    ASSERT_TRUE(plain.done());
    EXPECT_FALSE(plain.payment.has_value());
}

TEST(SalesReturnProfit, theFooterProfitFollowsTheSettingAndItsBasisColumn) {
    // Builds a row with just the four columns the profit needs, apart from any editor or database.
    const auto line = [](double quantity, double cost, double total, double amount) {
        DocRow row(
            std::make_shared<RowLayout>(QStringList{"MIKTAR", "ALISFIYATI", "TOPLAMSATIRTUTARI", "TUTAR"}));
        row.set("MIKTAR", quantity);
        row.set("ALISFIYATI", cost);
        row.set("TOPLAMSATIRTUTARI", total);
        row.set("TUTAR", amount);
        return row;
    };
    // The cost is 2 * 30 + 1 * 40 = 100, the line totals add up to 118 and the amounts to 100.
    const std::vector<DocRow> lines{line(2, 30, 70.8, 60), line(1, 40, 47.2, 40)};
    struct Case {
        const char* name;
        QString column;
        ProfitBasis basis;
        double grandTotal, net;
        double profit;
        std::optional<double> percent;
    };
    // The column decides the profit and the basis decides the percent, each on its own. The column
    // gives 118 - 100 = 18 or 100 - 100 = 0. The percent sets the grand total of 118, or the net
    // of 100, against the cost: 18 or 0. So the third case has no profit and still 18 %, and
    // without a basis the percent stays empty.
    const Case cases[] = {
        {"with VAT on the grand total", "TOPLAMSATIRTUTARI", ProfitBasis::LineTotal, 118, 100, 18, 18},
        {"without VAT on the net", "TOPLAMSATIRTUTARI", ProfitBasis::Price, 118, 100, 18, 0},
        {"on the amount, as the retail slips", "TUTAR", ProfitBasis::LineTotal, 118, 100, 0, 18},
        {"no setting keeps the percent", "TOPLAMSATIRTUTARI", ProfitBasis::None, 118, 100, 18, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FooterProfit p = footerProfit(lines, c.column, c.basis, c.grandTotal, c.net);
        EXPECT_NEAR(p.profit, c.profit, 1e-9);
        ASSERT_EQ(p.percent.has_value(), c.percent.has_value());
        if (c.percent) {
            EXPECT_NEAR(*p.percent, *c.percent, 1e-9);
        }
    }
    // Without lines the cost is 0 and can't be divided by. The percent is then a plain 0 and not
    // empty, whatever the totals passed in; the -1 would show a missing value.
    EXPECT_DOUBLE_EQ(footerProfit({}, "TOPLAMSATIRTUTARI", ProfitBasis::LineTotal, 5, 5).percent.value_or(-1),
                     0);
}

TEST(SalesReturnProfit, theSaveKeepsTheDocumentsProfit) {
    Fixture f;
    // The setting has to be stored before the editor is made, because a window reads it as it
    // opens.
    testDatabase().exec(QStringLiteral("INSERT INTO parametreler (KARGOSTERIMI) VALUES ('LI')"));
    // Sets the cost of K1 before the line is typed: 10 pieces at 8 are 80.
    testDatabase().exec(QStringLiteral("UPDATE stok SET ALISFIYAT = 8 WHERE KODU = 'K1'"));
    auto editor = f.newReturn();
    addLine(*editor, "K1", "ADET", 10, 10);
    ASSERT_TRUE(save(f, *editor).done());
    // 10 at 10 with 8 % VAT is 108 against the card's cost of 80.
    EXPECT_NEAR(scalar(QStringLiteral("SELECT TOPLAMKAR FROM stkfis")), 28, 1e-9);
    // 28 of profit on a cost of 80 is 35 %.
    EXPECT_NEAR(scalar(QStringLiteral("SELECT KARORANI FROM stkfis")), 35, 1e-9);
}

// The profit setting is read once a window, as it opens: its lines and its save's footer take the setting
// the window opened with, the save asks the server for none, and a window opened after a change takes the
// new setting.
TEST(SalesReturnProfit, aWindowTakesTheSettingItOpenedWithAndTheNextWindowAChangedOne) {
    Fixture f;
    testDatabase().exec(QStringLiteral("INSERT INTO parametreler (KARGOSTERIMI) VALUES ('LI')"));
    testDatabase().exec(QStringLiteral("UPDATE stok SET ALISFIYAT = 8 WHERE KODU = 'K1'"));
    auto first = f.newReturn();
    // Changed after the window opened and before its first line is typed, so both the line and the
    // footer could pick up the wrong setting.
    testDatabase().exec(QStringLiteral("UPDATE parametreler SET KARGOSTERIMI = 'SIZ'"));
    addLine(*first, "K1", "ADET", 10, 10);
    QStringList settingReads;
    // The hook sees each statement sent while it is set and keeps those that name the settings
    // table. It is set after the line was added, so it watches the save alone.
    testDatabase().setStatementHook([&settingReads](const QString& sql, const QVariantList&) {
        if (sql.contains(QStringLiteral("parametreler")))
            settingReads << sql;
    });
    const CommandResult saved = save(f, *first);
    // Taken off right after the save, so the queries below are not recorded and the hook doesn't
    // outlive the list it refers to.
    testDatabase().setStatementHook({});
    ASSERT_TRUE(saved.done()) << saved.message.toStdString();
    EXPECT_TRUE(settingReads.isEmpty()) << settingReads.join(u'\n').toStdString();
    // On the line total: 108 against the card's cost of 80.
    EXPECT_NEAR(scalar(QStringLiteral("SELECT KAR FROM stkdet")), 28, 1e-9);
    EXPECT_NEAR(scalar(QStringLiteral("SELECT TOPLAMKAR FROM stkfis")), 28, 1e-9);
    EXPECT_NEAR(scalar(QStringLiteral("SELECT KARORANI FROM stkfis")), 35, 1e-9);

    // The return took its price onto the card: the next one costs 8 again.
    testDatabase().exec(QStringLiteral("UPDATE stok SET ALISFIYAT = 8 WHERE KODU = 'K1'"));
    // This window opens after the change and works on the price without VAT: 100 - 80 = 20, which
    // is 25 % of the cost. The first window had 28 and 35 % for the same line.
    auto second = f.newReturn();
    addLine(*second, "K1", "ADET", 10, 10);
    ASSERT_TRUE(save(f, *second).done());
    // On the price: 10 at 10 against 8 each.
    EXPECT_NEAR(
        scalar(QStringLiteral("SELECT KAR FROM stkdet WHERE FISNO = ?"), {second->header().num("FISNO")}), 20,
        1e-9);
    // Two returns are stored by now, so the slip number has to pick the second.
    EXPECT_NEAR(scalar(QStringLiteral("SELECT KARORANI FROM stkfis WHERE FISNO = ?"),
                       {second->header().num("FISNO")}),
                25, 1e-9);
}

TEST(SalesReturnSave, theBalancesLeaveTheReturnOutBeforeAndTakeItOffAfter) {
    Fixture f;
    // An earlier debit of 500 under another slip number gives the customer a balance that the
    // return can change.
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, FISNO, ISLEMTURU, BORC, ALACAK) "
                       "VALUES (?, 100, 900, '20', 500, 0)"),
        {company()});
    auto editor = f.newReturn();
    addLine(*editor, "K1", "KOLI", 10, 120);
    ASSERT_TRUE(save(f, *editor).done());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ESKIBAKIYE FROM stkfis")), 500);
    // The credit comes off the old balance: 500 - 1296 = -796.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT YENIBAKIYE FROM stkfis")), 500 - 1296);
    // By now the ledger holds the return's own credit. The old balance must still leave it out and
    // read 500; counting it would give -796 before and take the 1296 off twice.
    auto again = f.reopen(*editor);
    ASSERT_TRUE(save(f, *again).done());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ESKIBAKIYE FROM stkfis")), 500);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT YENIBAKIYE FROM stkfis")), 500 - 1296);
}

// What a save costs in round trips to the server, its transaction's start and commit included: a new return
// and the same return opened and saved again, whatever their number of lines. The first save fills what the
// data layer keeps per connection.
TEST(SalesReturnSaveStatements, aSaveSendsAsManyStatementsAsItAlwaysHas) {
    Fixture f;
    // Counts the round trips of one save with the given number of lines; with again set, it counts
    // the save of the same return after it was loaded again.
    const auto roundTrips = [&f](int lines, bool again) {
        return saveRoundTrips(
            lines, again, [&f] { return f.newReturn(); },
            [](DocumentEditor& editor, int i) {
                // Lines alternate between K1 in KOLI and DS in ADET, so 40 lines still name just
                // two cards and differ from the short return only in their number.
                addLine(editor, i % 2 == 0 ? "K1" : "DS", i % 2 == 0 ? "KOLI" : "ADET", 1 + i, 10);
            },
            [&f](const DocumentEditor& saved) { return f.reopen(saved); },
            [&f](DocumentEditor& editor) { return save(f, editor); });
    };
    // The count of this first run is dropped, as it includes what is read once per connection.
    roundTrips(2, true);
    // 2 and 40 lines must cost the same, which holds only while no statement is sent line by line.
    // The numbers are exact, so a statement added to the save shows here even if it runs once.
    EXPECT_EQ(roundTrips(2, false), 10);
    EXPECT_EQ(roundTrips(40, false), 10);
    EXPECT_EQ(roundTrips(2, true), 16);
    EXPECT_EQ(roundTrips(40, true), 16);
}

namespace {

// A stored return saved with one line changed moves only that line's card and prices every card it names: the
// unmoved card was priced after the moved one, out of the order of their codes, so the save and another
// user's transaction taking both cards in that order (as any document moving them does) each held one and
// waited for the other. The cards are taken in the order of their codes: the other user's transaction waits
// for the save or goes first, and neither is rolled back.
TEST(SalesReturnConflict, aChangeThatPricesAnUnmovedCardTakesTheCardsInTheOrderOfTheirCodes) {
    Fixture f;
    auto saved = f.newReturn();
    addLine(*saved, "DS", "ADET", 2, 50);
    addLine(*saved, "K1", "ADET", 3, 120);
    ASSERT_TRUE(save(f, *saved).done());
    auto open = f.reopen(*saved);
    // Only the K1 line changes, from 3 to 4. DS keeps its quantity, so the save only prices it,
    // and that is the case where the order of the cards matters.
    open->lines()[1].set("MIKTAR", 4.0);
    // Lets the line follow the new quantity, as an edit of that cell would.
    open->lineLookupCell(1, QStringLiteral("MIKTAR"));
    // The counter is compared as a difference, since earlier tests may have raised it.
    const long retriesBefore = zitra::db::conflictRetries();

    // The save's first statement that locks a card.
    AnotherUserDuringSave other(
        QStringLiteral("other-cards"),
        [](const QString& sql) {
            // Waits for a statement that takes a lock on stok, an UPDATE or a SELECT with FOR
            // UPDATE. A plain read of the table must not set it off, because the save holds no
            // card at that point.
            return sql.contains(QLatin1String("`stok`")) &&
                   (sql.startsWith(QLatin1String("UPDATE")) || sql.contains(QLatin1String("FOR UPDATE")));
        },
        {{QStringLiteral("SELECT KODU FROM stok WHERE SIRKOD = ? AND KODU = 'DS' FOR UPDATE"), {company()}}},
        // The save goes on to the cards meanwhile.
        {{QStringLiteral("UPDATE stok SET OZELKODU = 1 WHERE SIRKOD = ? AND KODU = 'K1'"), {company()}}});
    const CommandResult result = save(f, *open);
    // The other user's work must be finished before its result and the cards are read.
    other.finish();
    EXPECT_FALSE(other.failed()) << other.error().toStdString();
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    // A save that was rolled back and tried again would still end well and show the right stock.
    // Only the unchanged retry count shows that the two transactions did not block each other.
    EXPECT_EQ(zitra::db::conflictRetries(), retriesBefore);
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK", QStringLiteral("DS")), 2);
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 4);
    // The other user's change to K1 must survive next to the save's own, so neither one overwrote
    // the other.
    EXPECT_DOUBLE_EQ(cardValue("OZELKODU"), 1);
}

}  // namespace
