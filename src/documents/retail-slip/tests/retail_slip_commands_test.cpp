// The retail slip's lines, campaigns, save with the tendered payment, cancel and delete, run without a window
// against the real database.
#include <gtest/gtest.h>

#include "documents/family/document_discounts.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/retail-slip/retail_slip.h"
#include "documents/retail-slip/retail_slip_editor.h"
#include "testing/query_plan.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

// A NULL or missing result reads as 0, so a check against 0 cannot tell an empty column from a
// stored zero.
double scalar(const QString& sql, const QVariantList& params = {}) {
    return testDatabase().scalar(sql, params).toDouble();
}

// The column name is put into the text because SQL parameters can carry values only. The company
// and the code are bound.
double cardValue(const char* column, const QString& code = QStringLiteral("MN")) {
    return scalar(QStringLiteral("SELECT %1 FROM stok WHERE SIRKOD = ? AND KODU = ?").arg(column),
                  {company(), code});
}

double accountValue(const char* column, double account = kCashCustomer) {
    return scalar(
        QStringLiteral("SELECT COALESCE(%1, 0) FROM firma WHERE SIRKOD = ? AND FIRKOD = ?").arg(column),
        {company(), account});
}

// Counts over all customers of the company. That works as a total because each fixture starts with
// cleared documents.
int ledgerRows(const QString& movement) {
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE SIRKOD = ? AND ISLEMTURU = ?"),
                      {company(), movement}));
}

double ledgerSum(const char* column, const QString& movement) {
    return scalar(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM carihareket WHERE SIRKOD = ? AND "
                                 "ISLEMTURU = ?")
                      .arg(column),
                  {company(), movement});
}

// The tables handed to provenWhole() at the end of the save, delete and cancel tests: stock,
// customer, ledger and trash rows have to stand or fall together with the slip.
const QStringList kTables{"stkfis",      "stkdet",         "stok", "firma",
                          "carihareket", "silinenurunler", "cop",  "kirilimfatura"};

// The starting state of a test: two cards, two departments with different tax rates, two
// customers, a scripted prompter and a clock that the test can move. The editors it makes read the
// clock through a pointer to it, so they must not outlive it.
struct Fixture {
    ScriptedPrompter prompter;
    QTime time{10, 30, 0};

    Fixture() {
        // Clearing comes before the inserts, so a fixture built inside a loop gives every case the
        // same start, whatever the case before it left behind.
        clearDocuments();
        zitra::testing::clearTables(
            {"log", "silinenurunler", "cop", "parametreler", "kampanya", "deprtman", "kirilimfatura"});
        testDatabase().exec(
            QStringLiteral("INSERT INTO deprtman (SIRKOD, KODU, ADI, KDV) VALUES (?, 1, 'GIDA', "
                           "'8'), (?, 2, 'TEMİZLİK', '18')"),
            {company(), company()});
        // Sold by weight at 20 a kilo under the 8 per cent department. The scale label used
        // further down carries this card's code.
        insertCard("12345", "TARTILI PORTAKAL",
                   {{"BIRIM", "KG"}, {"SFIYAT1TEMP", 20.0}, {"Departmankodu", "1"}, {"DEVREDEN", 50.0}});
        // The price of 118 contains the department's 18 per cent tax: 100 net and 18 tax. With 50
        // in stock, one piece sold leaves 49.
        insertCard("MN", "DETERJAN",
                   {{"BIRIM", "ADET"},
                    {"SFIYAT1TEMP", 118.0},
                    {"Departmankodu", "2"},
                    {"DEVREDEN", 50.0},
                    {"MEVCUT", 50.0},
                    {"BARKODU1", "8690000000017"}});
        insertAccount(kCashCustomer, "PERAKENDE MÜŞTERİ", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
        insertAccount(200, "VERESİYE MÜŞTERİ", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
    }

    // The day is fixed at 10 March 2026, inside the campaigns' month, while the time is taken from
    // the fixture at the moment of the call. The last member answers true to whatever it is asked.
    zitra::documents::CommandServices services() {
        return {prompter, QDateTime(QDate(2026, 3, 10), time), [](const QString&) { return true; }};
    }

    std::unique_ptr<RetailSlipEditor> newSlip(double customer = kCashCustomer) {
        auto editor = std::make_unique<RetailSlipEditor>(testDatabase(), login());
        // The lambda reads the fixture's time at each call, so a later change of `time` also
        // reaches an editor that is already open.
        editor->setClock([this] { return time; });
        editor->slipNew();
        // Passing 0 leaves the slip without a customer, which the refusal test needs.
        if (customer != 0)
            editor->accountEnter(customer);
        return editor;
    }

    // A separate editor loads the slip from the database, so what a test reads from it is what was
    // stored and not what the saving editor still had in memory.
    std::unique_ptr<RetailSlipEditor> reopen(const DocumentEditor& saved) {
        auto editor = std::make_unique<RetailSlipEditor>(testDatabase(), login());
        editor->setClock([this] { return time; });
        EXPECT_TRUE(editor->openExisting(saved.header().num("FISNO"), saved.header().num("FIRKOD")));
        return editor;
    }
};

// A code scanned into a new line, as the grid finishes its code cell.
int scan(RetailSlipEditor& editor, const QString& code) {
    const int row = editor.appendLine();
    editor.lines()[std::size_t(row)].set("MALKODU", code);
    // The lookup fills the line from its card. Codes without a card cannot go through this helper,
    // since it expects Updated; the test of an unknown code builds its line by hand.
    EXPECT_EQ(editor.lineLookupCode(row), DocumentEditor::LineResult::Updated) << code.toStdString();
    return row;
}

CommandResult save(Fixture& f, DocumentEditor& editor) {
    return slipSave(editor, f.services());
}

// A slip of one "MN" at 118 for the walk-in customer, tendered 200, saved and opened again.
std::unique_ptr<RetailSlipEditor> savedSlip(Fixture& f) {
    auto editor = f.newSlip();
    scan(*editor, QStringLiteral("MN"));
    editor->header().set("Alinan", 200.0);
    EXPECT_TRUE(save(f, *editor).done());
    // The caller gets a freshly loaded editor, which can go straight on to a cancel or a delete.
    return f.reopen(*editor);
}

}  // namespace

// The label reads as 27, then the item code 12345, then 01234 for 1.234 kg, then the check digit
// 8. At 20 a kilo this makes 1.234 x 20 = 24.68.
TEST(RetailSlipLines, aScaleLabelWeighsItsItemAndThePricesHoldTheDepartmentsTax) {
    Fixture f;
    auto editor = f.newSlip();
    const int row = scan(*editor, QStringLiteral("2712345012348"));
    const DocRow& line = editor->lines()[std::size_t(row)];
    EXPECT_EQ(line.text("MALKODU"), QStringLiteral("12345"));
    EXPECT_DOUBLE_EQ(line.num("MIKTAR"), 1.234);
    EXPECT_DOUBLE_EQ(line.num("FIYATI"), 20);
    EXPECT_NEAR(line.num("TUTAR"), 24.68, 1e-9);
    EXPECT_DOUBLE_EQ(line.num("OTV"), 8);
    // The department's tax held in 24,68 is 1,8281...: kept to the kuruş.
    EXPECT_DOUBLE_EQ(line.num("OTVTOPLAMI"), 1.83);
    // The contained tax is kept in the OTV columns, so the KDV amount stays 0 and the line total
    // equals the amount: nothing is added on top of the price.
    EXPECT_DOUBLE_EQ(line.num("KDVTUT"), 0);
    EXPECT_NEAR(line.num("TOPLAMSATIRTUTARI"), 24.68, 1e-9);
    EXPECT_NEAR(editor->totalsCalc().grandTotal, 24.68, 1e-9);
}

// The tax is taken out of the price and not added to it. For 118 at 18 per cent it is 118 x 18 /
// 118 = 18, and the total stays 118.
TEST(RetailSlipLines, theFooterTotalLeavesTheContainedTaxOutWithAndWithoutTheHeaderPercent) {
    struct Case {
        const char* name;
        std::optional<double> percent;
        double share, net, specialTax, total;
    };
    const Case cases[] = {
        {"no percent", std::nullopt, 0, 118, 18, 118},
        {"ten per cent", 10.0, 11.8, 106.2, 16.2, 106.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto editor = f.newSlip();
        const int row = scan(*editor, QStringLiteral("MN"));
        // The percent is applied after the scan because it is spread over the lines that are
        // already there. The line and the footer are then both checked for the same tax.
        applyGeneralPercent(*editor, c.percent);
        const DocRow& line = editor->lines()[std::size_t(row)];
        EXPECT_NEAR(line.num("SATIRISKONTOSU"), c.share, 1e-9);
        EXPECT_NEAR(line.num("KDVSIZISKDUSTUTAR"), c.net, 1e-9);
        EXPECT_NEAR(line.num("OTVTOPLAMI"), c.specialTax, 1e-9);
        const FooterTotals totals = editor->totalsCalc();
        EXPECT_NEAR(totals.specialTax, c.specialTax, 1e-9);
        EXPECT_NEAR(totals.grandTotal, c.total, 1e-9);
    }
}

TEST(RetailSlipLines, aBarcodeNamesItsCardAndANegativeAmountBecomesZero) {
    Fixture f;
    auto editor = f.newSlip();
    const int row = scan(*editor, QStringLiteral("8690000000017"));
    EXPECT_EQ(editor->lines()[std::size_t(row)].text("MALKODU"), QStringLiteral("MN"));
    for (const char* column : {"MIKTAR", "FIYATI"}) {
        SCOPED_TRACE(column);
        editor->lines()[std::size_t(row)].set(column, -3.0);
        // Setting the value alone changes nothing else. This call stands for leaving the cell; it
        // turns -3 into 0 and works out the amount again.
        editor->lineLookupCell(row, QString::fromLatin1(column));
        EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num(column), 0);
        EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("TUTAR"), 0);
        // Puts the line back to 1 x 118, so that the next column is tested alone. Otherwise the
        // zero quantity left by the first round would make the amount 0 by itself.
        editor->lines()[std::size_t(row)].set("MIKTAR", 1.0);
        editor->lines()[std::size_t(row)].set("FIYATI", 118.0);
        editor->lineLookupCell(row, QStringLiteral("FIYATI"));
    }
    const int unknown = editor->appendLine();
    editor->lines()[std::size_t(unknown)].set("MALKODU", QStringLiteral("YOK"));
    // An unknown code is reported as a result of the lookup and not thrown; the window answers it
    // with its warning box.
    EXPECT_EQ(editor->lineLookupCode(unknown), DocumentEditor::LineResult::NoCard);
}

namespace {

// Three campaigns of the mandarin in March: the customer's own (1) from 8 to 12, the general one of no
// customer from 8 to 11, another customer's (300) from 8 to 12.
void insertMandarinCampaigns() {
    // The three prices differ, so the price found on a line tells which row was applied: 100 is
    // the customer's own, 90 the general one and 50 the other customer's.
    testDatabase().exec(
        QStringLiteral("INSERT INTO kampanya (SIRKOD, MALKODU, FIRKOD, FIYATI, ISK, BSAAT, SSAAT, "
                       "BASLANGICTARIHI, BITISTARIHI) VALUES "
                       "(?, 'MN', 1, 100, 5, '08:00:00', '12:00:00', '2026-03-01', '2026-03-31'), "
                       "(?, 'MN', 0, 90, 0, '08:00:00', '11:00:00', '2026-03-01', '2026-03-31'), "
                       "(?, 'MN', 300, 50, 40, '08:00:00', '12:00:00', '2026-03-01', '2026-03-31')"),
        {company(), company(), company()});
}

}  // namespace

// With both campaigns running the general price of 90 wins, and its discount of 0 also replaces
// the customer's 5. The end time is exclusive: at 12:00 sharp the row that ends at 12:00 no longer
// counts and the card's 118 stands.
TEST(RetailSlipCampaigns, theGeneralCampaignHasTheLastWordAndAnotherCustomersNeverApplies) {
    struct Case {
        const char* name;
        QTime time;
        double customer;
        double price, discount;
    };
    const Case cases[] = {
        {"both valid: the general one wins", QTime(10, 30), kCashCustomer, 90, 0},
        {"at the end time neither", QTime(12, 0), kCashCustomer, 118, 0},
        {"another customer: only the general one", QTime(10, 30), 200, 90, 0},
        {"after the general one ended the customer's stands", QTime(11, 30), kCashCustomer, 100, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        insertMandarinCampaigns();
        // The time has to be set before the scan, because that is when the line gets its price.
        f.time = c.time;
        auto editor = f.newSlip(c.customer);
        const int row = scan(*editor, QStringLiteral("MN"));
        EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("FIYATI"), c.price);
        EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("ISK3"), c.discount);
    }
}

// The campaigns read apart from a card: each kind's first row running at the second asked, the customer's own
// and the general one of no customer, another customer's never.
TEST(RetailSlipCampaigns, theCampaignsOfAnItemReadApartAreEachKindsRunningRow) {
    // Unlike the priced line above, where the general row hides the customer's, the two kinds are
    // returned side by side here, so at 10:30 both 100 and 90 are seen.
    Fixture f;
    insertMandarinCampaigns();
    const struct {
        const char* name;
        double customer;
        QTime time;
        std::optional<double> customersPrice, generalPrice;
    } cases[] = {
        {"both running", 1, QTime(10, 30), 100, 90},
        {"the general one over", 1, QTime(11, 30), 100, std::nullopt},
        {"another customer's own", 300, QTime(11, 30), 50, std::nullopt},
        {"a customer without one", 200, QTime(10, 30), std::nullopt, 90},
        {"at the end time none", 1, QTime(12, 0), std::nullopt, std::nullopt},
        {"another day none", 1, QTime(10, 30), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case is recognised by its name, so renaming it in the table would also move it back
        // to March. The first of April is one day past the end of the campaigns.
        const QDate day = QString::fromLatin1(c.name) == QLatin1String("another day none")
                              ? QDate(2026, 4, 1)
                              : QDate(2026, 3, 10);
        const Campaigns found =
            campaignsFor(testDatabase(), company(), QStringLiteral("MN"), c.customer, day, c.time);
        // Presence is asserted first because the prices are read through the optionals below, and
        // an expected price that is empty must not be dereferenced.
        ASSERT_EQ(found.customer.has_value(), c.customersPrice.has_value());
        ASSERT_EQ(found.general.has_value(), c.generalPrice.has_value());
        if (found.customer) {
            EXPECT_DOUBLE_EQ(found.customer->price, *c.customersPrice);
        }
        if (found.general) {
            EXPECT_DOUBLE_EQ(found.general->price, *c.generalPrice);
        }
    }
}

// A scan of the code or of a barcode reads the item's campaigns with its card, in one statement once the
// slip knows the item's department, and prices by them as a campaign read apart would.
TEST(RetailSlipCampaigns, aScanReadsTheCampaignsWithTheCardInOneStatement) {
    Fixture f;
    testDatabase().exec(
        QStringLiteral("INSERT INTO kampanya (SIRKOD, MALKODU, FIRKOD, FIYATI, ISK, BSAAT, SSAAT, "
                       "BASLANGICTARIHI, BITISTARIHI) VALUES "
                       "(?, 'MN', 1, 100, 5, '08:00:00', '12:00:00', '2026-03-01', '2026-03-31'), "
                       "(?, 'MN', 0, 90, 0, '08:00:00', '11:00:00', '2026-03-01', '2026-03-31')"),
        {company(), company()});
    // At 11:30 the general campaign has ended and the customer's runs until 12:00, so the expected
    // price is 100 with a discount of 5.
    f.time = QTime(11, 30);
    auto editor = f.newSlip();
    // This scan is not measured. It lets the slip learn the item's department, which costs more
    // than the one statement expected afterwards.
    scan(*editor, QStringLiteral("MN"));
    auto& db = testDatabase();
    for (const QString& typed : {QStringLiteral("MN"), QStringLiteral("8690000000017")}) {
        // Called in each round before the scan, so that the count of 1 below covers that scan
        // alone and not those before it.
        db.failStatementAt(0);
        const int row = scan(*editor, typed);
        EXPECT_EQ(db.statementCount(), 1) << typed.toStdString();
        const DocRow& line = editor->lines()[std::size_t(row)];
        EXPECT_EQ(line.text("MALKODU"), QStringLiteral("MN"));
        // The campaign has to arrive in that single statement too: a scan that saved a query by
        // leaving the campaigns out would show 118 here.
        EXPECT_DOUBLE_EQ(line.num("FIYATI"), 100) << "the customer's campaign, the general one over";
        EXPECT_DOUBLE_EQ(line.num("ISK3"), 5);
    }
}

// A company without campaign rows: once a slip's first card told so, its later scans read no campaigns, each
// still one statement; the next slip asks again and prices by a campaign added meanwhile.
TEST(RetailSlipCampaigns, aSlipOfACompanyWithoutCampaignsReadsNoneAfterItsFirstCard) {
    Fixture f;
    auto editor = f.newSlip();
    // The first card tells the slip that the company has no campaign rows. The scans in the loop
    // rely on that answer.
    scan(*editor, QStringLiteral("MN"));
    for (const QString& typed : {QStringLiteral("MN"), QStringLiteral("8690000000017")}) {
        int row = -1;
        // The helper returns the statements that ran, so the row number is carried out of the
        // lambda through a captured variable.
        const auto ran = zitra::testing::statementsRun(testDatabase(), [&] { row = scan(*editor, typed); });
        // This has to be an assertion that stops the test, because the next line reads the first
        // element.
        ASSERT_EQ(ran.size(), 1u) << typed.toStdString();
        EXPECT_FALSE(ran.front().sql.contains(QStringLiteral("kampanya"))) << ran.front().sql.toStdString();
        EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("FIYATI"), 118);
    }
    testDatabase().exec(
        QStringLiteral("INSERT INTO kampanya (SIRKOD, MALKODU, FIRKOD, FIYATI, ISK, BSAAT, SSAAT, "
                       "BASLANGICTARIHI, BITISTARIHI) VALUES "
                       "(?, 'MN', 0, 90, 0, '08:00:00', '11:00:00', '2026-03-01', '2026-03-31')"),
        {company()});
    // The same editor is used again, so this shows that what it remembered about campaigns belongs
    // to the slip and ends with slipNew().
    editor->slipNew();
    editor->accountEnter(kCashCustomer);
    // Two scans are needed: the first finds the new campaign, and the second shows that a slip
    // which has seen campaigns goes on pricing by them.
    for (int i = 0; i < 2; ++i) {
        const int row = scan(*editor, QStringLiteral("MN"));
        EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("FIYATI"), 90) << "scan " << i;
    }
}

// Each case breaks one condition and meets the others, so the message names the check that
// refused. Nothing may have reached the ledger, the stock card or the customer by then.
TEST(RetailSlipSave, theChecksRefuseBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        double customer;
        QVariant payment;
        double tendered;
        bool withLine;
        const char* message;
    };
    const Case cases[] = {
        {"no customer", 0, QStringLiteral("PESIN"), 200, true, "Cari Hesap Kodu Belirtilmemiş "},
        {"no lines", kCashCustomer, QStringLiteral("PESIN"), 200, false,
         "Fiş Tutarı Boş Kayıt Yapamazsınız...."},
        {"cash without a tendered amount", kCashCustomer, QStringLiteral("PESIN"), 0, true,
         "LÜTFEN ALINAN PARAYI  GİRİNİZ"},
        {"no payment type", kCashCustomer, QString(), 200, true, "Ödeme Türünü Belirtiniz..!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto editor = f.newSlip(c.customer);
        if (c.withLine)
            scan(*editor, QStringLiteral("MN"));
        // Set after the customer was entered, because entering a customer fills in a payment type
        // of its own, as the test of the sale on account shows.
        editor->header().set("TIP", c.payment);
        editor->header().set("Alinan", c.tendered);
        const CommandResult result = save(f, *editor);
        EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
        // The texts are compared whole, so the double space, the trailing space and the dots in
        // the table are part of what is expected.
        EXPECT_EQ(result.message, QString::fromUtf8(c.message));
        EXPECT_EQ(ledgerRows(QStringLiteral("100")), 0);
        EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 0);
        EXPECT_DOUBLE_EQ(accountValue("BORC"), 0);
    }
}

// Every amount follows the net of the slip: 118 less ten per cent is 106.2. The stock card's sales
// value, the customer's debt and the ledger row must all agree on it.
TEST(RetailSlipSave, aSaleMovesStockTheCustomersCardAndOneLedgerRowByItsNetAndKeepsTheChange) {
    Fixture f;
    auto editor = f.newSlip();
    scan(*editor, QStringLiteral("MN"));
    applyGeneralPercent(*editor, 10.0);
    // Less than the total on purpose: the cash check asks for an amount but not for a sufficient
    // one. The change is then 100 - 106.2 = -6.2.
    editor->header().set("Alinan", 100.0);
    ASSERT_TRUE(save(f, *editor).done());
    const double number = editor->header().num("FISNO");
    // The subquery renames its FISNO to N, so that the outer conditions on FISNO stay unambiguous.
    // As a left join it still returns the slip when the ledger row is missing, and KAYNAKFISTUR
    // then reads as 0 and fails its check.
    const auto header = testDatabase().rows(
        QStringLiteral(
            "SELECT GENTUT, Alinan, Kalan, VASIMI, TIP, MUHKODU, Kasiyer, FIRKODTEMP, KAYNAKFISTUR "
            "FROM stkfis s LEFT JOIN (SELECT FISNO AS N, KAYNAKFISTUR FROM carihareket WHERE "
            "ISLEMTURU = '100') c ON c.N = s.FISNO WHERE SIRKOD = ? AND FISTUR = 100 AND FISNO = ?"),
        {company(), number});
    ASSERT_EQ(header.size(), 1u);
    EXPECT_NEAR(header[0].value("GENTUT").toDouble(), 106.2, 1e-9);
    EXPECT_DOUBLE_EQ(header[0].value("Alinan").toDouble(), 100);
    EXPECT_NEAR(header[0].value("Kalan").toDouble(), -6.2, 1e-9);
    EXPECT_DOUBLE_EQ(header[0].value("VASIMI").toDouble(), 3);
    EXPECT_EQ(header[0].value("TIP").toString(), QStringLiteral("PESIN"));
    // MUHKODU holds the time of the sale as text, taken from the fixture's clock.
    EXPECT_EQ(header[0].value("MUHKODU").toString(), QStringLiteral("10:30:00"));
    EXPECT_DOUBLE_EQ(header[0].value("Kasiyer").toDouble(), 1);
    EXPECT_DOUBLE_EQ(header[0].value("KAYNAKFISTUR").toDouble(), 100);
    // The stock card counts what was brought forward.
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 1);
    EXPECT_DOUBLE_EQ(cardValue("MEVCUT"), 49);
    EXPECT_NEAR(cardValue("CIKISLARINTUTARI"), 106.2, 1e-9);
    EXPECT_NEAR(accountValue("BORC"), 106.2, 1e-9);
    EXPECT_NEAR(accountValue("BAKIYE"), 106.2, 1e-9);
    EXPECT_EQ(ledgerRows(QStringLiteral("100")), 1);
    EXPECT_NEAR(ledgerSum("BORC", QStringLiteral("100")), 106.2, 1e-9);

    // Saved again unchanged, later: nothing moves, the sale keeps its time.
    f.time = QTime(11, 45);
    // The clock now stands at 11:45, so a save that stamped the time anew would be seen in
    // MUHKODU. The unmoved 49 and 106.2 show that the sale was not posted twice.
    auto again = f.reopen(*editor);
    ASSERT_TRUE(save(f, *again).done());
    EXPECT_DOUBLE_EQ(cardValue("MEVCUT"), 49);
    EXPECT_NEAR(cardValue("CIKISLARINTUTARI"), 106.2, 1e-9);
    EXPECT_NEAR(accountValue("BORC"), 106.2, 1e-9);
    EXPECT_EQ(ledgerRows(QStringLiteral("100")), 1);
    EXPECT_EQ(testDatabase()
                  .scalar(QStringLiteral("SELECT MUHKODU FROM stkfis WHERE SIRKOD = ? AND FISTUR = 100"),
                          {company()})
                  .toString(),
              QStringLiteral("10:30:00"));
}

TEST(RetailSlipSave, anotherCustomerBuysOnAccountWithHisBalanceBefore) {
    Fixture f;
    // The earlier debt is written to the ledger only and not to the customer's card. The balance
    // before is 300 - 50 = 250, while the card's own debt starts at 0.
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, ISLEMTURU, BORC, ALACAK) VALUES "
                       "(?, 200, '20', 300, 50)"),
        {company()});
    auto editor = f.newSlip(200);
    EXPECT_EQ(editor->header().text("TIP"), QStringLiteral("VERESIYE"));
    EXPECT_DOUBLE_EQ(editor->header().num("FAIZTUT"), 250);
    scan(*editor, QStringLiteral("MN"));
    // No tendered amount was entered: a sale on account is saved without one, whereas a cash sale
    // is refused.
    ASSERT_TRUE(save(f, *editor).done());
    // Only the new sale of 118 is on the card, because the 300 was never posted to it. The walk-in
    // customer is not touched.
    EXPECT_DOUBLE_EQ(accountValue("BORC", 200), 118);
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 0);
}

// Two windows load the same stored slip and both change it. The first save wins. The second would
// work out its difference from an outdated 118, so it must be refused.
TEST(RetailSlipSave, aWindowLeftOpenWhileAnotherSavedIsRefusedAndTheCardMovesOnce) {
    Fixture f;
    auto first = savedSlip(f);
    const double start = accountValue("BORC");
    auto a = f.reopen(*first);
    auto b = f.reopen(*first);
    b->lines()[0].set("FIYATI", 100.0);
    // The new price counts only once the cell is finished; this brings the line's amounts in step
    // with it.
    b->lineLookupCell(0, QStringLiteral("FIYATI"));
    ASSERT_TRUE(save(f, *b).done());
    a->lines()[0].set("FIYATI", 150.0);
    a->lineLookupCell(0, QStringLiteral("FIYATI"));
    EXPECT_EQ(save(f, *a).outcome, CommandResult::Outcome::Refused);
    // The debt goes from 118 to 118 - 118 + 100 = 100. The refused price of 150 leaves no trace,
    // and the ledger row was replaced and not added to.
    EXPECT_DOUBLE_EQ(accountValue("BORC"), start - 118 + 100);
    EXPECT_EQ(ledgerRows(QStringLiteral("100")), 1);
}

// The numbers are taken when a slip begins and not when it is saved, so two slips open at the same
// time already hold 1 and 2.
TEST(RetailSlipNumbers, twoTillsHoldTwoPrintedNumbersAndEachPostsItsOwnRow) {
    Fixture f;
    auto a = f.newSlip();
    auto b = f.newSlip();
    EXPECT_DOUBLE_EQ(a->header().num("FATNO"), 1);
    EXPECT_DOUBLE_EQ(b->header().num("FATNO"), 2);
    EXPECT_NE(a->header().num("FISNO"), b->header().num("FISNO"));
    for (auto* editor : {a.get(), b.get()}) {
        scan(*editor, QStringLiteral("MN"));
        // The exact amount is tendered. Two sales of 118 make the debt of 236 checked below.
        editor->header().set("Alinan", 118.0);
        ASSERT_TRUE(save(f, *editor).done());
    }
    EXPECT_EQ(ledgerRows(QStringLiteral("100")), 2);
    EXPECT_EQ(int(scalar(
                  QStringLiteral("SELECT COUNT(DISTINCT BELGENO) FROM carihareket WHERE ISLEMTURU = '100'"))),
              2);
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 236);
    // The next slip after a save holds the next printed number at once.
    a->slipNew(false);
    // 1 and 2 are used up by the two saved slips, so the next number is 3, and the slip holds its
    // row before it has any line.
    EXPECT_DOUBLE_EQ(a->header().num("FATNO"), 3);
    EXPECT_TRUE(a->holdsRow());
}

// Follows one slip through cancel, undo and delete. The sale is booked under 100 and the cancel
// under 48, so each step can be checked by counting the rows of its own code.
TEST(RetailSlipCancel, theCancelCreditsTheCustomerUnderItsOwnCodeAndTheUndoThenDeleteLeavesNothing) {
    Fixture f;
    const double before = accountValue("BORC");
    auto saved = savedSlip(f);
    ASSERT_DOUBLE_EQ(accountValue("BORC"), before + 118);
    // The answer has to be queued before the command, because the question is asked while it runs.
    // The text is the part of the question that is looked for.
    f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
    ASSERT_TRUE(slipCancel(*saved, f.services()).done());
    EXPECT_EQ(ledgerRows(QStringLiteral("48")), 1);
    EXPECT_DOUBLE_EQ(ledgerSum("ALACAK", QStringLiteral("48")), 118);
    EXPECT_DOUBLE_EQ(accountValue("BORC"), before);
    // The cancel takes the debt back but not the goods: the stock stays at 49 and returns to 50
    // only with the delete further down.
    EXPECT_DOUBLE_EQ(cardValue("MEVCUT"), 49);

    // A cancelled slip takes neither a change nor a delete.
    auto cancelled = f.reopen(*saved);
    // The slip was opened again after the cancel, so the refusal rests on its stored state. The
    // save and the delete each have their own message.
    const CommandResult change = save(f, *cancelled);
    EXPECT_EQ(change.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(change.message, QStringLiteral("İptal edilmiş Fatura üzerinde değişiklik yapamazsınız!"));
    const CommandResult removal = slipDelete(*cancelled, f.services());
    EXPECT_EQ(removal.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(removal.message, QStringLiteral("İptal edilmiş Fiş üzerinde silme işlemi yapamazsınız!"));

    f.prompter.expectQuestion("Geri Almak", Answer::Yes);
    // The same command works both ways: on a cancelled slip it asks about taking the cancel back
    // and then removes the row of 48.
    ASSERT_TRUE(slipCancel(*cancelled, f.services()).done());
    EXPECT_EQ(ledgerRows(QStringLiteral("48")), 0);
    EXPECT_DOUBLE_EQ(accountValue("BORC"), before + 118);
    auto restored = f.reopen(*saved);
    f.prompter.expectQuestion("Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*restored, f.services()).done());
    EXPECT_EQ(ledgerRows(QStringLiteral("100")), 0);
    EXPECT_EQ(ledgerRows(QStringLiteral("48")), 0);
    EXPECT_DOUBLE_EQ(accountValue("BORC"), before);
    EXPECT_DOUBLE_EQ(cardValue("MEVCUT"), 50);
    // The trash entry names the kind of slip and its FISNO, so the expected text is built from the
    // number of this slip.
    EXPECT_EQ(
        testDatabase().scalar(QStringLiteral("SELECT ACIKLAMA FROM cop")).toString(),
        QStringLiteral("PERAKENDE SATIŞ FİŞİ  __Fisno No:=") + QString::number(saved->header().num("FISNO")));
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT DISTINCT ISLEM FROM silinenurunler")).toString(),
              QStringLiteral("PERAKENDE SATIŞ"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM log")), 0);
}

// The lines on screen and the lines stored can differ when the delete comes. The stock must be
// given back by what was stored, or the piece removed from the screen would be lost.
TEST(RetailSlipDelete, aSlipWhoseLinesWereTakenOffScreenGivesItsStoredStockBack) {
    Fixture f;
    auto saved = savedSlip(f);
    ASSERT_DOUBLE_EQ(cardValue("MEVCUT"), 49);
    // Changes the screen only: the slip is not saved afterwards, so its line is still in the
    // database.
    saved->removeLine(0);
    f.prompter.expectQuestion("Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*saved, f.services()).done());
    EXPECT_DOUBLE_EQ(cardValue("MEVCUT"), 50);
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet")), 0);
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 0);
}

TEST(RetailSlipProvenWhole, saveDeleteAndCancelLandWholeOrNotAtAll) {
    // Binds the fixture type and the list of tables, so each call below gives only a name, a way
    // to prepare the slip and the command to prove.
    const auto whole = [](const char* name, const auto& prepare, const auto& command) {
        test::provenWhole<Fixture>(name, kTables, prepare, command);
    };
    whole(
        "new slip",
        [](Fixture& f) -> std::unique_ptr<DocumentEditor> {
            // One line by the piece and one by weight come to 118 + 24.68 = 142.68, which the
            // tendered 200 covers.
            auto editor = f.newSlip();
            scan(*editor, QStringLiteral("MN"));
            scan(*editor, QStringLiteral("2712345012348"));
            editor->header().set("Alinan", 200.0);
            return editor;
        },
        [](Fixture& f, DocumentEditor& e) { return save(f, e); });
    whole(
        "delete", [](Fixture& f) -> std::unique_ptr<DocumentEditor> { return savedSlip(f); },
        [](Fixture& f, DocumentEditor& e) {
            // The answer is queued inside the command and not in the preparation, so it is there
            // each time the command runs.
            f.prompter.expectQuestion("Silmek", Answer::Yes);
            return slipDelete(e, f.services());
        });
    whole(
        "cancel", [](Fixture& f) -> std::unique_ptr<DocumentEditor> { return savedSlip(f); },
        [](Fixture& f, DocumentEditor& e) {
            f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
            return slipCancel(e, f.services());
        });
}

namespace {

// Size rows stored under the slip by another editor: two on its first line, one on its second.
void storeSizeRows(const DocumentEditor& slip) {
    // The first two numbers are the line and the row within that line. Going straight to the
    // table, they are unknown to editors that are already open, so the slip must be loaded again
    // to see them.
    for (const auto& [sira, ksira, size] :
         {std::tuple{1, 1, "S"}, std::tuple{1, 2, "M"}, std::tuple{2, 1, "L"}})
        testDatabase().exec(
            QStringLiteral(
                "INSERT INTO kirilimfatura (SIRKOD, FISTUR, FISNO, SIRA, KSIRA, MALKODU, VARIANT1ADI, "
                "VARIANTMIKTAR) VALUES (?, 100, ?, ?, ?, 'MN', ?, 1)"),
            {company(), slip.header().num("FISNO"), sira, ksira, QString::fromLatin1(size)});
}

QStringList storedSizeRows() {
    QStringList out;
    for (const QVariantMap& row : testDatabase().rows(
             QStringLiteral("SELECT SIRA, KSIRA, VARIANT1ADI FROM kirilimfatura ORDER BY SIRA, KSIRA")))
        out << QStringLiteral("%1.%2 %3")
                   .arg(row["SIRA"].toInt())
                   .arg(row["KSIRA"].toInt())
                   .arg(row["VARIANT1ADI"].toString());
    return out;
}

}  // namespace

// Scanning the same code twice gives two lines and not one of two pieces, which lets the test see
// that only the changed line loses its sizes.
TEST(RetailSlipVariants, aReopenedSlipKeepsItsSizeRowsAndAQuantityChangeDropsThoseOfItsLine) {
    Fixture f;
    auto editor = f.newSlip();
    scan(*editor, QStringLiteral("MN"));
    scan(*editor, QStringLiteral("MN"));
    editor->header().set("Alinan", 300.0);
    ASSERT_TRUE(save(f, *editor).done());
    storeSizeRows(*editor);
    const QStringList all{"1.1 S", "1.2 M", "2.1 L"};

    // Saved again unchanged, the rows stay as stored.
    auto reopened = f.reopen(*editor);
    EXPECT_EQ(reopened->variantRows().size(), 3u);
    // Marks the slip as changed without altering a line, so the save has something to do and must
    // still leave the three rows alone.
    reopened->markChanged();
    ASSERT_TRUE(save(f, *reopened).done());
    EXPECT_EQ(storedSizeRows(), all);

    // Another quantity on the first line: its rows go, the revert brings them back.
    reopened = f.reopen(*editor);
    reopened->lines()[0].set("MIKTAR", 3.0);
    // The size rows are dropped when the quantity cell is finished. The first line had two of the
    // three, so one is left.
    reopened->lineLookupCell(0, QStringLiteral("MIKTAR"));
    EXPECT_EQ(reopened->variantRows().size(), 1u);
    reopened->linesRevert();
    EXPECT_EQ(reopened->variantRows().size(), 3u);
    // The revert also took back the quantity, so the change is made once more before the save
    // writes the loss of the rows to the database.
    reopened->lines()[0].set("MIKTAR", 3.0);
    reopened->lineLookupCell(0, QStringLiteral("MIKTAR"));
    ASSERT_TRUE(save(f, *reopened).done());
    EXPECT_EQ(storedSizeRows(), QStringList{"2.1 L"});
}

// A cancelled slip can be restored, so its sizes have to outlast the cancel. Only the delete,
// which ends the slip, removes them.
TEST(RetailSlipVariants, theCancelLeavesTheStoredSizeRowsAndTheDeleteTakesThem) {
    Fixture f;
    auto saved = savedSlip(f);
    storeSizeRows(*saved);
    // `saved` was opened before the size rows were stored, so the cancel works on a slip loaded
    // after them.
    auto loaded = f.reopen(*saved);
    f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
    ASSERT_TRUE(slipCancel(*loaded, f.services()).done());
    // The extra parentheses keep the commas of the list from being read as further arguments of
    // the macro.
    EXPECT_EQ(storedSizeRows(), (QStringList{"1.1 S", "1.2 M", "2.1 L"}));
    auto cancelled = f.reopen(*saved);
    f.prompter.expectQuestion("Geri Almak", Answer::Yes);
    ASSERT_TRUE(slipCancel(*cancelled, f.services()).done());
    auto restored = f.reopen(*saved);
    f.prompter.expectQuestion("Silmek", Answer::Yes);
    // The slip is loaded once more after the undo, since a delete is refused as long as the slip
    // counts as cancelled.
    ASSERT_TRUE(slipDelete(*restored, f.services()).done());
    EXPECT_EQ(storedSizeRows(), QStringList());
}
