// The touch slip's pricing modes, quick keys, payment split, numbers shared with the keyboard slip and
// "Vazgeç", and the retail return slip's save on the entry side, run without a window against the database.
#include <gtest/gtest.h>

#include "db/change_counter.h"
#include "documents/family/invoice_print.h"
#include "documents/family/line_commands.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/retail-slip/retail_slip.h"
#include "documents/retail-slip/retail_slip_editor.h"
#include "documents/touch-retail/quick_card.h"
#include "documents/touch-retail/quick_keys.h"
#include "documents/touch-retail/retail_return_editor.h"
#include "documents/touch-retail/touch_retail.h"
#include "documents/touch-retail/touch_retail_editor.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

double scalar(const QString& sql, const QVariantList& params = {}) {
    return testDatabase().scalar(sql, params).toDouble();
}

// The column name is put into the SQL text because a name can't be bound as a parameter, while the
// company and code are bound. COALESCE makes a total that was never written read as 0.
double cardValue(const char* column, const QString& code = QStringLiteral("SU")) {
    return scalar(
        QStringLiteral("SELECT COALESCE(%1, 0) FROM stok WHERE SIRKOD = ? AND KODU = ?").arg(column),
        {company(), code});
}

// Reads the running totals kept on the account itself, BORC or ALACAK. The ledger's own sums come
// from ledgerSum, and the tests compare both because a save has to move the two together.
double accountValue(const char* column, double account = kCashCustomer) {
    return scalar(
        QStringLiteral("SELECT COALESCE(%1, 0) FROM firma WHERE SIRKOD = ? AND FIRKOD = ?").arg(column),
        {company(), account});
}

// Counts over all customers of the company. The movement is text: the sales here leave rows under
// '100' and the retail returns under '21'.
int ledgerRows(const QString& movement) {
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE SIRKOD = ? AND ISLEMTURU = ?"),
                      {company(), movement}));
}

// SUM over no rows is NULL in SQL, which COALESCE turns into 0, so a sum of 0 alone doesn't prove
// that the rows are gone.
double ledgerSum(const char* column, const QString& movement) {
    return scalar(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM carihareket WHERE SIRKOD = ? AND "
                                 "ISLEMTURU = ?")
                      .arg(column),
                  {company(), movement});
}

// Returns an empty map when the slip isn't stored, which the delete tests check with isEmpty().
// Reading a column from that empty map also gives 0 or an empty text, so a test expecting such a
// value must know the slip exists.
QVariantMap storedHeader(double type, double number) {
    const auto rows = testDatabase().rows(
        QStringLiteral("SELECT * FROM stkfis WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
        {company(), type, number});
    return rows.empty() ? QVariantMap() : rows.front();
}

// Changes the role on a copy of the standard test login. The tests use "A", "S" and "N" to see
// which role may clear or delete.
EditorLogin loginAs(const char* role) {
    EditorLogin who = login();
    who.role = QString::fromLatin1(role);
    return who;
}

// The tables that have to stay untouched when a save refuses, and the ones handed to the
// whole-or-nothing proof. The log table isn't among them.
const QStringList kTables{"stkfis", "stkdet", "stok", "firma", "carihareket", "silinenurunler", "cop"};

// The starting state of one case. All cases share one database and the constructor empties the
// tables, so each table-driven loop builds a new Fixture per case and nothing stored by an earlier
// case may be expected afterwards.
struct Fixture {
    ScriptedPrompter prompter;
    // The editors' clocks read this member through a captured pointer or reference, so assigning
    // it moves the time of editors that are already open. For the same reason an editor must not
    // outlive its Fixture.
    QTime time{10, 30, 0};
    // Has to be changed before newSlip or reopen, since those calls are what pass it to the
    // editor.
    TillSetup till;

    Fixture() {
        clearDocuments();
        zitra::testing::clearTables(
            {"log", "silinenurunler", "cop", "kampanya", "deprtman", "etiketlituslar"});
        // 118 with 18 percent VAT splits into 100 and 18, which keeps the expected figures round.
        // Both price levels start equal, so a test that needs another price updates just the level
        // its customer buys at.
        insertCard("SU", "SU 5 LT",
                   {{"BIRIM", "ADET"},
                    {"SFIYAT1TEMP", 118.0},
                    {"SFIYAT2TEMP", 118.0},
                    {"KDV", 18.0},
                    {"BARKODU2", "8690000000055"}});
        // The five-digit code is the same as the item digits in the scale label 2812345012508, so
        // this card is found by typing the code and by scanning the label.
        insertCard("12345", "TARTILI ELMA", {{"BIRIM", "KG"}, {"SFIYAT1TEMP", 20.0}});
        insertAccount(kCashCustomer, "PERAKENDE MÜŞTERİ", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
        // SATIS 2 makes this customer buy at the second price, so a test changing his price
        // updates SFIYAT2TEMP and not SFIYAT1TEMP.
        insertAccount(500, "TOPTAN MÜŞTERİ", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}, {"SATIS", 2.0}});
        // E5 leads to a card on file. E9 is bound to YOK, for which no card is inserted, and
        // stands for a key whose item has gone.
        testDatabase().exec(
            QStringLiteral("INSERT INTO etiketlituslar (SIRKOD, ETIKETKODU, SIRA, KODU, ADI) VALUES "
                           "(?, 'E5', 1, 'SU', 'SU'), (?, 'E9', 2, 'YOK', 'SİLİNMİŞ')"),
            {company(), company()});
    }

    // Built anew for each command, so the timestamp is the fixture's time at that moment on a
    // fixed day. The callback answers true to whatever it is asked.
    CommandServices services() {
        return {prompter, QDateTime(QDate(2026, 3, 10), time), [](const QString&) { return true; }};
    }

    // Clock and till settings go in before slipNew, and the customer is entered after it on the
    // open slip. A customer of 0 enters none, for tests that load the desk's default customer
    // themselves.
    std::unique_ptr<TouchRetailEditor> newSlip(double customer = kCashCustomer, const char* role = "A") {
        auto editor = std::make_unique<TouchRetailEditor>(testDatabase(), loginAs(role));
        editor->setClock([this] { return time; });
        editor->setTill(till);
        editor->slipNew();
        if (customer != 0)
            editor->accountEnter(customer);
        return editor;
    }

    // openExisting wants the account together with the number, so the account is read from the
    // stored header first. A failed opening is reported but the editor is still returned, so later
    // failures in the same test may only be its consequence.
    std::unique_ptr<TouchRetailEditor> reopen(double number, const char* role = "A") {
        auto editor = std::make_unique<TouchRetailEditor>(testDatabase(), loginAs(role));
        editor->setClock([this] { return time; });
        editor->setTill(till);
        const double account = scalar(
            QStringLiteral("SELECT FIRKOD FROM stkfis WHERE SIRKOD = ? AND FISTUR = 100 AND FISNO = ?"),
            {company(), number});
        EXPECT_TRUE(editor->openExisting(number, account));
        return editor;
    }

    // The return counterpart of newSlip, without till settings or a choice of role. Stored returns
    // are reopened in the tests themselves, because reopen looks for slips of type 100.
    std::unique_ptr<RetailReturnEditor> newReturn(double customer = kCashCustomer) {
        auto editor = std::make_unique<RetailReturnEditor>(testDatabase(), login());
        editor->setClock([this] { return time; });
        editor->slipNew();
        if (customer != 0)
            editor->accountEnter(customer);
        return editor;
    }
};

// Enters an item as a cashier does: new line, code, lookup, then the quantity. With a quantity of
// 0 the one from the lookup stands, which is 1 for a plain code and the weight for a scale label.
// The returned index is what setCell and the line checks need.
int scan(DocumentEditor& editor, const QString& code, double quantity = 0) {
    const int row = editor.appendLine();
    editor.lines()[std::size_t(row)].set("MALKODU", code);
    EXPECT_EQ(editor.lineLookupCode(row), DocumentEditor::LineResult::Updated) << code.toStdString();
    // The quantity goes in after the code lookup and needs a lookup of its own, which brings the
    // line's amounts into step with it.
    if (quantity > 0) {
        editor.lines()[std::size_t(row)].set("MIKTAR", quantity);
        editor.lineLookupCell(row, QStringLiteral("MIKTAR"));
    }
    return row;
}

// Writing the value alone is not an entry: the cell lookup runs the rules for that column, such as
// turning a quantity of -2 into 0, and recalculates the line.
void setCell(DocumentEditor& editor, int row, const char* column, double value) {
    editor.lines()[std::size_t(row)].set(column, value);
    editor.lineLookupCell(row, QString::fromLatin1(column));
}

// Takes the services at the moment of saving, so a test can set f.time between two saves and have
// the second one run at the later time.
CommandResult save(Fixture& f, DocumentEditor& editor) {
    return slipSave(editor, f.services());
}

// A slip of `lines` items for the customer, paid in cash, saved.
double savedSlip(Fixture& f, double customer = kCashCustomer, int lines = 1) {
    auto editor = f.newSlip(customer);
    for (int i = 0; i < lines; ++i) scan(*editor, QStringLiteral("SU"));
    // 1000 is more than any slip made here comes to, three SU lines being 354, so the check on the
    // tendered amount can't get in the way of tests about something else.
    editor->header().set("Alinan", 1000.0);
    EXPECT_TRUE(save(f, *editor).done());
    return editor->header().num("FISNO");
}

}  // namespace

// The keypad quantity is written to a line that has no item yet, and the key then fills the item
// in around it: 3 typed before E5 gives 3 x 118 = 354. Without a typed quantity the key sells one.
TEST(TouchRetailKeys, aKeySellsItsItemOnAnEmptyLineWithTheQuantityTypedBefore) {
    struct Case {
        const char* name;
        const char* key;
        double typed;
        bool filled;
        double quantity, price;
    };
    const Case cases[] = {
        {"one unit at the card's price", "E5", 0, true, 1, 118},
        {"the quantity typed on the keypad", "E5", 3, true, 3, 118},
        {"a key bound to nothing", "E7", 0, false, 0, 0},
        {"an item no longer on file", "E9", 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto editor = f.newSlip();
        const int row = editor->appendLine();
        if (c.typed > 0)
            editor->lines()[std::size_t(row)].set("MIKTAR", c.typed);
        const auto result = editor->quickKey(row, QString::fromLatin1(c.key));
        const DocRow& line = editor->lines()[std::size_t(row)];
        // Any result other than Updated counts as not filled. An unbound key and a key whose card
        // is gone must both leave the line without a code.
        EXPECT_EQ(result == DocumentEditor::LineResult::Updated, c.filled);
        EXPECT_EQ(line.text("MALKODU"), c.filled ? QStringLiteral("SU") : QString());
        if (c.filled) {
            EXPECT_DOUBLE_EQ(line.num("MIKTAR"), c.quantity);
            EXPECT_DOUBLE_EQ(line.num("FIYATI"), c.price);
            EXPECT_DOUBLE_EQ(line.num("TUTAR"), c.quantity * c.price);
            EXPECT_DOUBLE_EQ(editor->totalsCalc().grandTotal, c.quantity * c.price);
        }
    }
}

// A key may only fill an empty line. Pressing E5 on the line that holds 12345 must report
// Untouched and leave the item standing instead of replacing it with SU.
TEST(TouchRetailKeys, aKeyOnALineWithAnItemAddsNothingAndTheCaptionsNameTheBoundItems) {
    Fixture f;
    auto editor = f.newSlip();
    const int row = scan(*editor, QStringLiteral("12345"));
    EXPECT_EQ(editor->quickKey(row, QStringLiteral("E5")), DocumentEditor::LineResult::Untouched);
    EXPECT_EQ(editor->lines()[std::size_t(row)].text("MALKODU"), QStringLiteral("12345"));
    const QStringList captions = quickKeyCaptions(testDatabase(), company());
    // The list has one caption per key, with key En at index n - 1: E5 is found at index 4 and
    // shows the bound name, while E1 and E72 have no binding and show their own key names.
    ASSERT_EQ(captions.size(), 72);
    EXPECT_EQ(captions[4], QStringLiteral("SU"));
    EXPECT_EQ(captions[0], QStringLiteral("E1"));
    EXPECT_EQ(captions[71], QStringLiteral("E72"));
}

// The same two pieces in both modes must cost the customer 236. Fatura takes the VAT out of the
// price, 118 / 1.18 = 100, so the line is 200 with 36 VAT on top. Fiş keeps 118 as the price, and
// both the line's VAT and the header's first VAT group stay at 0.
TEST(TouchRetailPricing, fisSellsAtTheCardsPriceAndFaturaTakesTheVatOutAndOnTheLine) {
    struct Case {
        const char* name;
        bool invoice;
        double price, amount, vat, total, bucketRate, bucketVat, bucketBase;
    };
    const Case cases[] = {
        {"Fatura", true, 100, 200, 36, 236, 18, 36, 200},
        {"Fiş", false, 118, 236, 0, 236, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // The level 2 customer buys at the second price.
        auto editor = f.newSlip(500);
        // The mode is chosen before the item is entered, because the entry works out price and VAT
        // by the mode in force.
        editor->setInvoiceMode(c.invoice);
        const int row = scan(*editor, QStringLiteral("SU"), 2);
        const DocRow& line = editor->lines()[std::size_t(row)];
        EXPECT_NEAR(line.num("FIYATI"), c.price, 1e-9);
        EXPECT_NEAR(line.num("TUTAR"), c.amount, 1e-9);
        EXPECT_NEAR(line.num("KDVTUT"), c.vat, 1e-9);
        EXPECT_NEAR(editor->totalsCalc().grandTotal, c.total, 1e-9);
        ASSERT_TRUE(save(f, *editor).done());
        const QVariantMap header = storedHeader(100, editor->header().num("FISNO"));
        EXPECT_NEAR(header.value("GENTUT").toDouble(), c.total, 1e-9);
        // KDV1, KDV1TOP and KDV1KDVSIZMATRAH are one VAT group of the header: the rate, the tax
        // and the amount without tax. For the Fatura case these are 18, 36 and 200.
        EXPECT_NEAR(header.value("KDV1").toDouble(), c.bucketRate, 1e-9);
        EXPECT_NEAR(header.value("KDV1TOP").toDouble(), c.bucketVat, 1e-9);
        EXPECT_NEAR(header.value("KDV1KDVSIZMATRAH").toDouble(), c.bucketBase, 1e-9);
        // Opened again, the slip comes back in its mode.
        auto again = f.reopen(editor->header().num("FISNO"));
        EXPECT_EQ(again->invoiceMode(), c.invoice);
    }
}

TEST(TouchRetailPricing, theTouchScaleReadsLabelsBeginning28TooAndANegativeEntryBecomesZero) {
    Fixture f;
    auto editor = f.newSlip();
    const int row = scan(*editor, QStringLiteral("2812345012508"));
    EXPECT_EQ(editor->lines()[std::size_t(row)].text("MALKODU"), QStringLiteral("12345"));
    EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("MIKTAR"), 1.25);
    EXPECT_NEAR(editor->lines()[std::size_t(row)].num("TUTAR"), 25, 1e-9);
    setCell(*editor, row, "MIKTAR", -2);
    EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("MIKTAR"), 0);
    // A barcode names its card.
    const int other = scan(*editor, QStringLiteral("8690000000055"));
    EXPECT_EQ(editor->lines()[std::size_t(other)].text("MALKODU"), QStringLiteral("SU"));
}

// Cash and card count together against the total of 100: 50 + 30 is short and refused, 60 + 40 is
// enough. With the check switched off even an unpaid slip is saved.
TEST(TouchRetailPayment, aCashSaleMustBePaidInFullWhenTheCompanyAsks) {
    struct Case {
        const char* name;
        bool check;
        double cash, card;
        // An empty text is a refusal without a message, which differs from null. The nothing-typed
        // case must still be refused and still point to the field.
        const char* refusal;  // null: saved
    };
    const Case cases[] = {
        {"short of the total", true, 50, 30, "Alınan Para Fiş Toplamından Küçük"},
        {"nothing typed: no word", true, 0, 0, ""},
        {"paid in full by cash and card", true, 60, 40, nullptr},
        {"the company does not ask", false, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // Set before newSlip, which hands the till settings to the editor.
        f.till.tenderedCheck = c.check;
        testDatabase().exec(QStringLiteral("UPDATE stok SET SFIYAT1TEMP = 100 WHERE KODU = 'SU'"));
        auto editor = f.newSlip();
        scan(*editor, QStringLiteral("SU"));
        editor->header().set("Alinan", c.cash);
        // On the touch slip Kalan is the part paid by card, beside the cash in Alinan. The
        // keyboard slip uses the same column for the change given back.
        editor->header().set("Kalan", c.card);
        const CommandResult result = save(f, *editor);
        if (c.refusal) {
            EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
            EXPECT_EQ(result.message, QString::fromUtf8(c.refusal));
            EXPECT_EQ(result.field, QStringLiteral("Alinan"));
            // A refusal must come before anything is posted, so neither the ledger nor the
            // customer's debt may have moved.
            EXPECT_EQ(ledgerRows(QStringLiteral("100")), 0);
            EXPECT_DOUBLE_EQ(accountValue("BORC"), 0);
            continue;
        }
        ASSERT_TRUE(result.done()) << result.message.toStdString();
        const QVariantMap header = storedHeader(100, editor->header().num("FISNO"));
        EXPECT_DOUBLE_EQ(header.value("Alinan").toDouble(), c.cash);
        EXPECT_DOUBLE_EQ(header.value("Kalan").toDouble(), c.card);
        // The touch slip keeps the change in FAIZTUT as cash + card - total. It is 0 for 60 + 40
        // on 100, and -100 when nothing was typed and the company doesn't ask.
        EXPECT_DOUBLE_EQ(header.value("FAIZTUT").toDouble(), c.cash + c.card - 100);
        // "KREDI KARTI" is stored whole.
        EXPECT_EQ(header.value("TIP").toString(),
                  c.card > 0 ? QStringLiteral("KREDI KARTI") : QStringLiteral("PESIN"));
        EXPECT_DOUBLE_EQ(header.value("Bankakodu").toDouble(), 1);
        EXPECT_EQ(ledgerRows(QStringLiteral("100")), 1);
        // The full sale of 100 is posted as debt whatever was tendered, once in the ledger and
        // once on the account.
        EXPECT_DOUBLE_EQ(ledgerSum("BORC", QStringLiteral("100")), 100);
        EXPECT_DOUBLE_EQ(accountValue("BORC"), 100);
    }
}

// The payment type follows from the customer: the desk's own default customer gives PESIN, another
// one VERESIYE. Customer 500 shows both sides, paying in cash where he is the desk's customer and
// on account where he is not.
TEST(TouchRetailPayment, theDesksDefaultCustomerPaysInCashAndAnyOtherOnAccount) {
    struct Case {
        const char* name;
        double desk;
        double customer;
        const char* kind;
    };
    const Case cases[] = {
        {"no desk customer: the walk-in one", 0, kCashCustomer, "PESIN"},
        {"the desk's customer", 500, 500, "PESIN"},
        {"another customer", 0, 500, "VERESIYE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // 0 means that the desk has no customer of its own, and loadDefaultCustomer then falls
        // back to the walk-in customer.
        f.till.cashAccount = c.desk;
        auto editor = f.newSlip(0);
        editor->loadDefaultCustomer();
        EXPECT_DOUBLE_EQ(editor->header().num("FIRKOD"), c.desk != 0 ? c.desk : kCashCustomer);
        // The default customer is taken off before the case's customer is entered, so the payment
        // type checked below comes from that entry.
        editor->header().set("FIRKOD", QVariant());
        editor->accountEnter(c.customer);
        EXPECT_EQ(editor->header().text("TIP"), QString::fromLatin1(c.kind));
    }
}

// FISNO and FATNO are counted separately but shared by both kinds of slip: a stored slip with 1
// and 2 makes the new touch slip take 2 and 3.
TEST(TouchRetailNumbers, aTouchSlipTakesTheNextFreeBelgeNoAfterTheKeyboardSlips) {
    Fixture f;
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO) VALUES (?, 100, 1, 2)"),
        {company()});
    auto editor = f.newSlip();
    EXPECT_DOUBLE_EQ(editor->header().num("FISNO"), 2);
    EXPECT_DOUBLE_EQ(editor->header().num("FATNO"), 3);
}

namespace {

// What a payment can change: the slip, its lines, the ledger and the accounts. Stock is left to
// the other tests.
const QStringList kPaymentTables{"stkfis", "stkdet", "carihareket", "firma"};

// The tables of a sale as stored, leaving out the change counter every save of a stored slip moves.
QStringList paymentSnapshot() {
    return snapshotWithoutCounter(kPaymentTables);
}

// Only builds the editor. The caller must go on with slipNew for a new slip or openExisting for a
// stored one. The clock refers to f, so f has to live longer than the editor.
std::unique_ptr<RetailSlipEditor> keyboardSlip(Fixture& f) {
    auto editor = std::make_unique<RetailSlipEditor>(testDatabase(), login());
    editor->setClock([&f] { return f.time; });
    return editor;
}

}  // namespace

// The two windows read the payment columns differently. The keyboard stores 400.50 tendered and
// 400.50 - 319.68 = 80.82 change in Kalan. The till must show that 80.82 as change in FAIZTUT and
// not as a card payment, and must put the keyboard's form back when nothing was altered.
TEST(TouchRetailPayment, aKeyboardCashSaleShowsItsChangeInTheTillAndAnUnchangedSaveKeepsEveryColumn) {
    Fixture f;
    testDatabase().exec(QStringLiteral("UPDATE stok SET SFIYAT1TEMP = 319.68 WHERE KODU = 'SU'"));
    auto keyboard = keyboardSlip(f);
    keyboard->slipNew();
    keyboard->accountEnter(kCashCustomer);
    scan(*keyboard, QStringLiteral("SU"));
    keyboard->header().set("Alinan", 400.5);
    ASSERT_TRUE(save(f, *keyboard).done());
    const double number = keyboard->header().num("FISNO");
    EXPECT_NEAR(storedHeader(100, number).value("Kalan").toDouble(), 80.82, 1e-9);
    const QStringList before = paymentSnapshot();

    // The clock moves on before the second save, so a time rewritten by that save would show up as
    // a changed column.
    f.time = QTime(11, 45);
    auto till = f.reopen(number);
    EXPECT_DOUBLE_EQ(till->header().num("Alinan"), 400.5);
    EXPECT_DOUBLE_EQ(till->header().num("Kalan"), 0);
    EXPECT_NEAR(till->header().num("FAIZTUT"), 80.82, 1e-9);
    ASSERT_TRUE(save(f, *till).done());
    expectSameColumns(before, paymentSnapshot());

    // A payment changed in the till is stored in the till's reading and reads back alike at the keyboard.
    auto paid = f.reopen(number);
    // With 300 in cash and 50 by card the change is 350 - 319.68 = 30.32. The card part also turns
    // the payment type into KREDI KARTI.
    paid->header().set("Alinan", 300.0);
    paid->header().set("Kalan", 50.0);
    ASSERT_TRUE(save(f, *paid).done());
    const QVariantMap stored = storedHeader(100, number);
    EXPECT_DOUBLE_EQ(stored.value("Alinan").toDouble(), 300);
    EXPECT_DOUBLE_EQ(stored.value("Kalan").toDouble(), 50);
    EXPECT_NEAR(stored.value("FAIZTUT").toDouble(), 30.32, 1e-9);
    EXPECT_EQ(stored.value("TIP").toString(), QStringLiteral("KREDI KARTI"));
    auto again = keyboardSlip(f);
    ASSERT_TRUE(again->openExisting(number, kCashCustomer));
    // The keyboard has one tendered amount, so cash and card appear added up as 350, with the
    // change of 30.32 in Kalan.
    EXPECT_DOUBLE_EQ(again->header().num("Alinan"), 350);
    EXPECT_NEAR(again->header().num("Kalan"), 30.32, 1e-9);
}

// The opposite direction: the till stores 100 in cash and 18 by card, and the keyboard shows 118
// tendered with no change. The split can't be seen there, so an unchanged save must keep the
// stored 18 and not write the 0 on screen.
TEST(TouchRetailPayment, aTillSalePaidByCashAndCardShowsAtTheKeyboardAsTenderedAndKeepsTheCard) {
    Fixture f;
    auto till = f.newSlip();
    scan(*till, QStringLiteral("SU"));
    till->header().set("Alinan", 100.0);
    till->header().set("Kalan", 18.0);
    ASSERT_TRUE(save(f, *till).done());
    const double number = till->header().num("FISNO");
    const QStringList before = paymentSnapshot();

    f.time = QTime(11, 45);
    auto keyboard = keyboardSlip(f);
    ASSERT_TRUE(keyboard->openExisting(number, kCashCustomer));
    EXPECT_DOUBLE_EQ(keyboard->header().num("Alinan"), 118);
    EXPECT_DOUBLE_EQ(keyboard->header().num("Kalan"), 0);
    ASSERT_TRUE(save(f, *keyboard).done());
    expectSameColumns(before, paymentSnapshot());
    EXPECT_DOUBLE_EQ(storedHeader(100, number).value("Kalan").toDouble(), 18);

    // A payment changed at the keyboard is stored in the keyboard's reading.
    auto paid = keyboardSlip(f);
    ASSERT_TRUE(paid->openExisting(number, kCashCustomer));
    // 150 tendered on 118 gives 32 change. The keyboard's form puts it in Kalan, where the card's
    // 18 was, and sets FAIZTUT to 0.
    paid->header().set("Alinan", 150.0);
    ASSERT_TRUE(save(f, *paid).done());
    const QVariantMap stored = storedHeader(100, number);
    EXPECT_DOUBLE_EQ(stored.value("Alinan").toDouble(), 150);
    EXPECT_DOUBLE_EQ(stored.value("Kalan").toDouble(), 32);
    EXPECT_DOUBLE_EQ(stored.value("FAIZTUT").toDouble(), 0);
    auto back = f.reopen(number);
    EXPECT_DOUBLE_EQ(back->header().num("Alinan"), 150);
    EXPECT_DOUBLE_EQ(back->header().num("Kalan"), 0);
    // Reopened in the till, the 32 has to come back as change with no card part. Read as a card
    // payment it would make the customer appear to have paid 182.
    EXPECT_DOUBLE_EQ(back->header().num("FAIZTUT"), 32);
}

// A till slip stored without a profit total (the till works none out) keeps it empty through an unchanged
// save in either window; a changed line at the keyboard works it out.
TEST(TouchRetailPayment, aTillSlipStoredWithoutAProfitTotalSavedUnchangedInEitherWindowKeepsEveryColumn) {
    for (const bool atKeyboard : {false, true}) {
        SCOPED_TRACE(atKeyboard ? "keyboard" : "till");
        Fixture f;
        auto till = f.newSlip();
        scan(*till, QStringLiteral("SU"));
        till->header().set("Alinan", 200.0);
        ASSERT_TRUE(save(f, *till).done());
        const double number = till->header().num("FISNO");
        // The missing profit total is made by hand, so the case doesn't depend on what the till's
        // save wrote.
        testDatabase().exec(QStringLiteral("UPDATE stkfis SET TOPLAMKAR = NULL"));
        const QStringList before = paymentSnapshot();

        f.time = QTime(11, 45);
        // reopen returns a slip that is already open, whereas keyboardSlip returns a bare editor,
        // which is why only the keyboard branch calls openExisting.
        std::unique_ptr<RetailSlipEditor> again = atKeyboard ? keyboardSlip(f) : f.reopen(number);
        if (atKeyboard) {
            ASSERT_TRUE(again->openExisting(number, kCashCustomer));
        }
        ASSERT_TRUE(save(f, *again).done());
        expectSameColumns(before, paymentSnapshot());
        // Checked with isNull, since reading the value as a number would let a stored 0 pass for
        // an empty column.
        EXPECT_TRUE(storedHeader(100, number).value("TOPLAMKAR").isNull());
        if (!atKeyboard)
            continue;
        auto changed = keyboardSlip(f);
        ASSERT_TRUE(changed->openExisting(number, kCashCustomer));
        scan(*changed, QStringLiteral("SU"));
        // The second SU line brings the total to 236, which the 200 already tendered would no
        // longer cover.
        changed->header().set("Alinan", 300.0);
        ASSERT_TRUE(save(f, *changed).done());
        EXPECT_FALSE(storedHeader(100, number).value("TOPLAMKAR").isNull());
    }
}

// MAKNO in the sale's ledger row holds the time of the first save. A later save has to bring the
// amount up to date and leave that time alone, in both windows.
TEST(RetailLedger, theSalesRowOfEitherTillCarriesTheTimeOfTheFirstSave) {
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "keyboard");
        Fixture f;
        f.time = QTime(12, 0, 0);
        std::unique_ptr<RetailSlipEditor> editor;
        if (touch) {
            editor = f.newSlip();
        } else {
            editor = keyboardSlip(f);
            editor->slipNew();
            editor->accountEnter(kCashCustomer);
        }
        scan(*editor, QStringLiteral("SU"));
        editor->header().set("Alinan", 200.0);
        ASSERT_TRUE(save(f, *editor).done());
        const double number = editor->header().num("FISNO");
        // Queries the database on every call, so the same check can be made after the first save
        // and again after the second.
        const auto makno = [] {
            return testDatabase()
                .scalar(
                    QStringLiteral("SELECT MAKNO FROM carihareket WHERE SIRKOD = ? AND ISLEMTURU = '100'"),
                    {company()})
                .toString();
        };
        EXPECT_EQ(makno(), QStringLiteral("12:00:00"));
        f.time = QTime(12, 5, 0);
        std::unique_ptr<RetailSlipEditor> again = touch ? f.reopen(number) : keyboardSlip(f);
        if (!touch) {
            ASSERT_TRUE(again->openExisting(number, kCashCustomer));
        }
        scan(*again, QStringLiteral("SU"));
        again->header().set("Alinan", 300.0);
        ASSERT_TRUE(save(f, *again).done());
        // The debt of 2 x 118 = 236 proves that the second save did reach the ledger, so the
        // unchanged time isn't just the result of a row left untouched.
        EXPECT_DOUBLE_EQ(ledgerSum("BORC", QStringLiteral("100")), 236);
        EXPECT_EQ(makno(), QStringLiteral("12:00:00"));
    }
}

// Whichever window deletes the slip must take back exactly what the till posted. The account
// starts at 40, the sale at the second price adds 100, and the deletion has to return it to 40,
// not to 0.
TEST(TouchRetailAccount, aTouchSlipDeletedInTheKeyboardWindowTakesOffWhatItPutOnTheCard) {
    Fixture f;
    testDatabase().exec(QStringLiteral("UPDATE firma SET BORC = 40 WHERE FIRKOD = 500"));
    testDatabase().exec(QStringLiteral("UPDATE stok SET SFIYAT2TEMP = 100 WHERE KODU = 'SU'"));
    const double number = savedSlip(f, 500);
    EXPECT_DOUBLE_EQ(accountValue("BORC", 500), 140);
    RetailSlipEditor keyboard(testDatabase(), login());
    ASSERT_TRUE(keyboard.openExisting(number, 500));
    // The prompter is given only a part of the question's text, which fits the wording of both
    // windows.
    f.prompter.expectQuestion("Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(keyboard, f.services()).done());
    EXPECT_DOUBLE_EQ(accountValue("BORC", 500), 40);
    EXPECT_EQ(ledgerRows(QStringLiteral("100")), 0);
}

// The balance before a slip belongs to the customer it is saved for: one taken for the customer first entered
// goes when another is entered before the first save, and a walk-in sale after a customer on account keeps
// none of his.
TEST(TouchRetailAccount, theBalanceBeforeTheSlipIsTheOneOfTheCustomerItIsSavedFor) {
    // first is the customer entered when the slip is begun and saved the one it is stored for.
    // Where they differ the second is entered over the first, before any save.
    struct Case {
        const char* name;
        double first, saved;
        double before;  // ESKIBAKIYE stored
    };
    const Case cases[] = {
        {"one customer", 500, 500, 300},
        {"another customer entered before the first save", 500, 600, 50.25},
        {"the walk-in customer after one on account", 500, kCashCustomer, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        insertAccount(600, "KOMŞU BAKKAL", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
        // The earlier balance is debt less credit from the ledger: 350 - 50 = 300 for customer 500
        // and 50.25 for customer 600. The walk-in customer has no rows, so a balance other than 0
        // on his slip would have been left over from someone else.
        testDatabase().exec(
            QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, FISNO, ISLEMTURU, BORC, ALACAK) VALUES "
                           "(?, 500, 1, '20', 350, 50), (?, 600, 2, '20', 50.25, 0)"),
            {company(), company()});
        auto editor = f.newSlip(c.first);
        if (c.saved != c.first)
            editor->accountEnter(c.saved);
        scan(*editor, QStringLiteral("SU"));
        editor->header().set("Alinan", 1000.0);
        ASSERT_TRUE(save(f, *editor).done());
        const QVariantMap stored = storedHeader(100, editor->header().num("FISNO"));
        EXPECT_DOUBLE_EQ(stored.value("FIRKOD").toDouble(), c.saved);
        EXPECT_DOUBLE_EQ(stored.value("ESKIBAKIYE").toDouble(), c.before);
        // Whatever the balance before, the one after must differ from it by exactly the slip's
        // total.
        EXPECT_DOUBLE_EQ(stored.value("YENIBAKIYE").toDouble() - stored.value("ESKIBAKIYE").toDouble(),
                         stored.value("GENTUT").toDouble());
    }
}

// A line given away at price 0 still takes its goods out of stock: CIKMIK rises by 2 while the
// sales amount stays 0.
TEST(TouchRetailStock, aFreeLineMovesItsQuantityAndAMissingCardRefuses) {
    Fixture f;
    auto editor = f.newSlip();
    scan(*editor, QStringLiteral("12345"));
    const int free = scan(*editor, QStringLiteral("SU"), 2);
    setCell(*editor, free, "FIYATI", 0);
    editor->header().set("Alinan", 100.0);
    ASSERT_TRUE(save(f, *editor).done());
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 2);
    EXPECT_DOUBLE_EQ(cardValue("CIKISLARINTUTARI"), 0);
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK", QStringLiteral("12345")), 1);

    // The card went away after the line was entered: the save refuses and writes nothing.
    auto other = f.newSlip();
    scan(*other, QStringLiteral("SU"));
    other->header().set("Alinan", 200.0);
    testDatabase().exec(QStringLiteral("DELETE FROM stok WHERE KODU = 'SU'"));
    // Taken after the card is deleted, so the comparison shows only what the refused save itself
    // might have written.
    const QStringList before = tableSnapshot(kTables);
    // The test demands only that the save isn't done. What matters is the unchanged tables checked
    // next.
    EXPECT_NE(save(f, *other).outcome, CommandResult::Outcome::Done);
    EXPECT_EQ(tableSnapshot(kTables), before);
}

// Clearing empties the slip on screen, and the stored lines are taken off by the next save. The
// two SU pieces must go back into stock then, and the customer's debt falls from 236 to the 20 of
// the new line.
TEST(TouchRetailClear, vazgecQueuesTheStoredLinesSoTheNextSaveTakesThemOff) {
    Fixture f;
    const double number = savedSlip(f, kCashCustomer, 2);
    ASSERT_DOUBLE_EQ(cardValue("CIKMIK"), 2);
    // Reopened with role S, because the till's usual role A may not clear the lines.
    auto editor = f.reopen(number, "S");
    ASSERT_EQ(editor->lines().size(), 2u);
    f.prompter.expectQuestion("Vazgeçmek", Answer::Yes);
    ASSERT_TRUE(linesClearCommand(*editor, f.services()).done());
    EXPECT_TRUE(editor->lines().empty());
    EXPECT_DOUBLE_EQ(editor->totalsCalc().grandTotal, 0);
    scan(*editor, QStringLiteral("12345"));
    editor->header().set("Alinan", 100.0);
    ASSERT_TRUE(save(f, *editor).done());
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 0);
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK", QStringLiteral("12345")), 1);
    // One row left in stkdet means that both old lines were removed and not merely joined by the
    // new one.
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FISNO = ? AND FISTUR = 100"), {number}), 1);
    EXPECT_DOUBLE_EQ(storedHeader(100, number).value("GENTUT").toDouble(), 20);
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 20);
}

// Two rules in one table: roles A and N are refused with the lines still on the slip, and even a
// confirmed clearing by S changes nothing stored when the slip is closed without a save.
TEST(TouchRetailClear, vazgecNeedsRoleSAndClosingUnsavedKeepsTheStoredLines) {
    struct Case {
        const char* role;
        const char* refusal;
    };
    const Case cases[] = {{"A", " Yetkiniz Yok"}, {"N", " Yetkiniz Yok"}, {"S", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        Fixture f;
        const double number = savedSlip(f, kCashCustomer, 2);
        auto editor = f.reopen(number, c.role);
        // No question is scripted for the refused roles, since the role is to be turned down
        // without asking for confirmation.
        if (!c.refusal)
            f.prompter.expectQuestion("Vazgeçmek", Answer::Yes);
        const CommandResult result = linesClearCommand(*editor, f.services());
        if (c.refusal) {
            EXPECT_EQ(result.message, QString::fromUtf8(c.refusal));
            EXPECT_EQ(editor->lines().size(), 2u);
        } else {
            EXPECT_TRUE(result.done());
        }
        editor->close();
        EXPECT_DOUBLE_EQ(
            scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FISNO = ? AND FISTUR = 100"), {number}),
            2);
        EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 2);
    }
}

// Deleting is open to A as well as S, unlike clearing the lines, which needs S. For N the header
// must still be there and the one piece sold must remain counted in CIKMIK.
TEST(TouchRetailDelete, deletingASavedSlipNeedsRoleSOrA) {
    struct Case {
        const char* role;
        bool deleted;
    };
    const Case cases[] = {{"N", false}, {"A", true}, {"S", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        Fixture f;
        const double number = savedSlip(f);
        auto editor = f.reopen(number, c.role);
        if (c.deleted)
            f.prompter.expectQuestion("Silmek", Answer::Yes);
        const CommandResult result = slipDelete(*editor, f.services());
        EXPECT_EQ(result.done(), c.deleted);
        EXPECT_EQ(storedHeader(100, number).isEmpty(), c.deleted);
        EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), c.deleted ? 0 : 1);
    }
}

// Removed goods leave a trace in the log: one row for each stored line, written when its removal
// is confirmed or when the whole slip is deleted. Ordinary saves and lines that were never stored
// leave none.
TEST(TouchRetailAudit, theDeleteWritesARowPerLineAndARemovedSavedLineOneTheSaveNone) {
    Fixture f;
    // Joins the three columns into one text per row. Sorting by ACIKLAMA keeps the order the same
    // from run to run.
    const auto logRows = [] {
        QStringList rows;
        for (const QVariantMap& row :
             testDatabase().rows(QStringLiteral("SELECT DURUM, EKRAN, ACIKLAMA FROM log ORDER BY ACIKLAMA")))
            rows << row["DURUM"].toString() + u'|' + row["EKRAN"].toString() + u'|' +
                        row["ACIKLAMA"].toString();
        return rows;
    };
    const double number = savedSlip(f, kCashCustomer, 3);
    EXPECT_TRUE(logRows().isEmpty());

    auto editor = f.reopen(number);
    // Log rows name the slip by its printed number FATNO, so it is read here for the expected
    // texts below.
    const double printed = editor->header().num("FATNO");
    scan(*editor, QStringLiteral("12345"), 2);
    // A line never saved goes without a row; a saved one leaves one the moment its removal is confirmed.
    f.prompter.expectQuestion("Sil", Answer::Yes);
    // Index 3 is the line just scanned, because the three stored ones hold 0 to 2.
    ASSERT_TRUE(lineDelete(*editor, 3, f.services()).done());
    EXPECT_TRUE(logRows().isEmpty());
    f.prompter.expectQuestion("Sil", Answer::Yes);
    ASSERT_TRUE(lineDelete(*editor, 2, f.services()).done());
    const QString line = QStringLiteral("FAT NO:%1TARIH:").arg(printed);
    QStringList rows = logRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("PERAKENDE FİŞİ  SATIR SİLİNDİ|PERAKENDE FİŞİ|") + line))
        << rows[0].toStdString();
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("MAL KODU:SUMAL ADI:SU 5 LTMIKTAR:1")))
        << rows[0].toStdString();
    // Saving carries out the removal that was already logged, so the count must stay at 1.
    ASSERT_TRUE(save(f, *editor).done());
    EXPECT_EQ(logRows().size(), 1);

    // Emptied so that only the rows of the whole deletion are counted next.
    testDatabase().exec(QStringLiteral("DELETE FROM log"));
    auto stored = f.reopen(number);
    f.prompter.expectQuestion("Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*stored, f.services()).done());
    rows = logRows();
    // Three SU lines were stored, one was removed and saved, and the unsaved 12345 never got
    // there, which leaves two lines to log.
    ASSERT_EQ(rows.size(), 2) << rows.join("\n").toStdString();
    for (const QString& row : rows)
        EXPECT_TRUE(row.startsWith(QStringLiteral("PERAKENDE FİŞİ  SİLİNDİ|PERAKENDE FİŞİ|") + line))
            << row.toStdString();
}

// The slip is the same one from the till both times; only the window asking differs. The answer is
// No, so the slip has to remain stored afterwards.
TEST(RetailDelete, eachTillAsksItsOwnDeleteQuestion) {
    for (const bool touch : {false, true}) {
        Fixture f;
        const double number = savedSlip(f);
        std::unique_ptr<RetailSlipEditor> editor = touch ? f.reopen(number) : keyboardSlip(f);
        if (!touch) {
            ASSERT_TRUE(editor->openExisting(number, kCashCustomer));
        }
        f.prompter.expectQuestion("Silmek", Answer::No);
        slipDelete(*editor, f.services());
        ASSERT_EQ(f.prompter.questions().size(), 1);
        EXPECT_EQ(f.prompter.questions()[0].text, touch ? QStringLiteral("Fişi Silmek İstiyormusunuz ?")
                                                        : QStringLiteral("Faturayı Silmek İstiyormusunuz ?"));
        EXPECT_FALSE(storedHeader(100, number).isEmpty());
    }
}

// A return is the mirror of a sale: 3 x 20 = 60 goes to the incoming side of the card and to the
// customer's credit, while the sales side, CIKMIK and BORC, stays at 0.
TEST(RetailReturn, aReturnTakesGoodsInAndCreditsTheCustomer) {
    Fixture f;
    testDatabase().exec(QStringLiteral("UPDATE stok SET SFIYAT1TEMP = 20 WHERE KODU = 'SU'"));
    auto editor = f.newReturn();
    scan(*editor, QStringLiteral("SU"), 3);
    ASSERT_TRUE(save(f, *editor).done());
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 3);
    EXPECT_DOUBLE_EQ(cardValue("GIRISLERINTUTARI"), 60);
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 0);
    EXPECT_DOUBLE_EQ(accountValue("ALACAK"), 60);
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 0);
    EXPECT_EQ(ledgerRows(QStringLiteral("21")), 1);
    EXPECT_DOUBLE_EQ(ledgerSum("ALACAK", QStringLiteral("21")), 60);
    EXPECT_EQ(testDatabase()
                  .scalar(QStringLiteral("SELECT BNO FROM carihareket WHERE ISLEMTURU = '21'"))
                  .toString(),
              QStringLiteral("A"));
    // No campaign and no tendered amount: a cash return saves with nothing received.
    EXPECT_DOUBLE_EQ(storedHeader(21, 1).value("GENTUT").toDouble(), 60);
}

// The special tax of 10 percent on 100 is 10, and VAT is taken on both, 18 percent of 110 = 19.8.
// The line's total of 119.8 holds price and VAT without the special tax; the slip's total adds it
// and comes to 129.8.
TEST(RetailReturn, theSpecialTaxGoesOnTopAndVatOnBoth) {
    Fixture f;
    testDatabase().exec(QStringLiteral("UPDATE stok SET SFIYAT1TEMP = 100 WHERE KODU = 'SU'"));
    auto editor = f.newReturn();
    const int row = scan(*editor, QStringLiteral("SU"));
    // Written without a lookup of its own. The setCell on KDV that follows recalculates the line
    // with both rates in place.
    editor->lines()[std::size_t(row)].set("OTV", 10.0);
    setCell(*editor, row, "KDV", 18);
    const DocRow& line = editor->lines()[std::size_t(row)];
    EXPECT_NEAR(line.num("OTVTOPLAMI"), 10, 1e-9);
    EXPECT_NEAR(line.num("KDVTUT"), 19.8, 1e-9);
    EXPECT_NEAR(line.num("TOPLAMSATIRTUTARI"), 119.8, 1e-9);
    EXPECT_NEAR(editor->totalsCalc().grandTotal, 129.8, 1e-9);
}

// Slip number 5 of type 21 is taken, so the return gets 6. The ledger row planted below for slip 5
// bears the return's printed number: a save that looked up its row by BELGENO would overwrite the
// 77, while one going by the slip's own number adds a second row of 118.
TEST(RetailReturn, returnsAreNumberedWithTheSalesReturnInvoicesAndFoundByTheirOwnNumber) {
    Fixture f;
    testDatabase().exec(QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FIRKOD, "
                                       "FIRKODTEMP) VALUES (?, 21, 5, 1, 1, 1)"),
                        {company()});
    auto editor = f.newReturn();
    EXPECT_DOUBLE_EQ(editor->header().num("FISNO"), 6);
    // The sales-return invoice's ledger row carries the printed number the return holds.
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO carihareket (SIRKOD, FIRKOD, FISNO, BELGENO, ISLEMTURU, ALACAK, KAYNAKFISTUR) "
            "VALUES (?, 1, 5, ?, '21', 77, 21)"),
        {company(), QString::number(editor->header().num("FATNO"))});
    scan(*editor, QStringLiteral("SU"));
    ASSERT_TRUE(save(f, *editor).done());
    EXPECT_EQ(ledgerRows(QStringLiteral("21")), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM carihareket WHERE FISNO = 5")), 77);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM carihareket WHERE FISNO = 6")), 118);
}

// The blank payment type must not stop the save and is stored as PESIN. The change to two pieces
// also shows that the old posting is replaced: credit is 2 x 118 = 236 and the stock 2, not 354
// and 3.
TEST(RetailReturn, aStoredReturnWithoutAPaymentTypeSavesAsCash) {
    Fixture f;
    auto editor = f.newReturn();
    scan(*editor, QStringLiteral("SU"));
    ASSERT_TRUE(save(f, *editor).done());
    testDatabase().exec(QStringLiteral("UPDATE stkfis SET TIP = '' WHERE FISTUR = 21"));
    RetailReturnEditor again(testDatabase(), login());
    ASSERT_TRUE(again.openExisting(1, kCashCustomer));
    setCell(again, 0, "MIKTAR", 2);
    const CommandResult result = save(f, again);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    EXPECT_EQ(storedHeader(21, 1).value("TIP").toString(), QStringLiteral("PESIN"));
    EXPECT_DOUBLE_EQ(accountValue("ALACAK"), 236);
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 2);
}

// Each step is given as a preparation that builds the editor and a command that is put to the
// proof, so that the same check covers save, delete and cancel of both slips over all of kTables.
TEST(TouchRetailProvenWhole, saveDeleteAndCancelOfBothSlipsLandWholeOrNotAtAll) {
    const auto whole = [](const char* name, const auto& prepare, const auto& command) {
        test::provenWhole<Fixture>(name, kTables, prepare, command);
    };
    const auto saveIt = [](Fixture& f, DocumentEditor& e) { return save(f, e); };
    // The answer is scripted inside the command, so that every run of the command brings the one
    // answer it needs.
    const auto deleteIt = [](Fixture& f, DocumentEditor& e) {
        f.prompter.expectQuestion("Silmek", Answer::Yes);
        return slipDelete(e, f.services());
    };
    const auto cancelIt = [](Fixture& f, DocumentEditor& e) {
        f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
        return slipCancel(e, f.services());
    };
    // SU for 118 and 1.25 kg of apples for 25 make 143, which the 200 in cash and by card covers.
    // The slip has a plain item as well as a weighed one.
    const auto touchSlip = [](Fixture& f) -> std::unique_ptr<DocumentEditor> {
        auto editor = f.newSlip();
        scan(*editor, QStringLiteral("SU"));
        scan(*editor, QStringLiteral("2812345012508"));
        editor->header().set("Alinan", 100.0);
        editor->header().set("Kalan", 100.0);
        return editor;
    };
    const auto storedTouchSlip = [](Fixture& f) -> std::unique_ptr<DocumentEditor> {
        return f.reopen(savedSlip(f));
    };
    const auto returnSlip = [](Fixture& f) -> std::unique_ptr<DocumentEditor> {
        auto editor = f.newReturn();
        scan(*editor, QStringLiteral("SU"), 2);
        return editor;
    };
    const auto storedReturn = [](Fixture& f) -> std::unique_ptr<DocumentEditor> {
        auto editor = f.newReturn();
        scan(*editor, QStringLiteral("SU"), 2);
        EXPECT_TRUE(save(f, *editor).done());
        auto again = std::make_unique<RetailReturnEditor>(testDatabase(), login());
        // The Fixture starts with no documents, so the return just saved has number 1.
        EXPECT_TRUE(again->openExisting(1, kCashCustomer));
        return again;
    };
    whole("touch save", touchSlip, saveIt);
    whole("touch delete", storedTouchSlip, deleteIt);
    whole("touch cancel", storedTouchSlip, cancelIt);
    whole("return save", returnSlip, saveIt);
    whole("return delete", storedReturn, deleteIt);
    whole("return cancel", storedReturn, cancelIt);
}

// For barcodes the first twelve digits are raised by one and the EAN-13 check digit is worked out
// again: 869000000001 becomes 869000000002, whose weighted sum is 17 + 3 x 8 = 41, so the last
// digit is 9. Special codes simply go from 41 to 42, and a rule that isn't known proposes nothing.
TEST(QuickCard, theProposalFollowsTheCompanysRule) {
    struct Case {
        const char* name;
        const char* rule;
        const char* stored;  // a card's special code or barcode; null: none
        const char* proposal;
    };
    const Case cases[] = {
        {"barcodes on an empty company", "BARKOD", nullptr, "9612345431237"},
        {"the highest barcode's twelve digits and one", "BARKOD", "8690000000017", "8690000000029"},
        {"special codes up to 41", "KOD", "41", "42"},
        {"special codes on an empty company", "KOD-BARKOD", nullptr, "1"},
        {"no rule", "SERBEST", "41", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // The Fixture's own cards are removed, so the case's card, if it has one, is the only
        // thing the proposal can build on.
        testDatabase().exec(QStringLiteral("DELETE FROM stok"));
        if (c.stored)
            insertCard(QStringLiteral("X"), QStringLiteral("X"),
                       {{QString::fromLatin1(QLatin1String(c.rule) == QLatin1String("BARKOD") ? "BARKODU"
                                                                                              : "OZELKODU"),
                         QString::fromLatin1(c.stored).toDouble()}});
        EXPECT_EQ(proposedStockCode(testDatabase(), company(), QString::fromLatin1(c.rule)).toStdString(),
                  c.proposal);
    }
}

// The screen holds a copy of the card while other tills keep selling. Saving that copy may write
// the edited fields only: the 7 pieces and 826 posted after the card was read must survive, as
// must the 4 that came in before.
TEST(QuickCard, aCardIsFoundByItsCodeOrAnyBarcodeAndEditingItLeavesItsTotalsAsDocumentsLeftThem) {
    Fixture f;
    testDatabase().exec(QStringLiteral("UPDATE stok SET BARKODU3 = '4001', GIRMIK = 4 WHERE KODU = 'SU'"));
    // The spaces around the number show that the search trims its input, and 4001 sits in the
    // third barcode column.
    const auto found = findQuickCard(testDatabase(), company(), QStringLiteral(" 4001 "));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->card.code, QStringLiteral("SU"));
    // The card counts as moved because of the 4 pieces in GIRMIK.
    EXPECT_TRUE(found->moved);
    EXPECT_FALSE(findQuickCard(testDatabase(), company(), QStringLiteral("YOK")));

    // Another till sells the item while the card is on screen.
    testDatabase().exec(
        QStringLiteral("UPDATE stok SET CIKMIK = 7, CIKISLARINTUTARI = 826 WHERE KODU = 'SU'"));
    QuickCard card = found->card;
    card.name = QStringLiteral("SU 10 LT");
    card.salePrice = 200;
    // saveQuickCard returns the refusal, so an empty result means success. The false before the
    // save mark says that the card already exists; new cards pass true.
    ASSERT_FALSE(saveQuickCard(testDatabase(), company(), QStringLiteral("TL"), QStringLiteral("KOD"), {},
                               card, false, zitra::db::saveMark()));
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT ADI FROM stok WHERE KODU = 'SU'")).toString(),
              QStringLiteral("SU 10 LT"));
    EXPECT_DOUBLE_EQ(cardValue("SFIYAT1"), 200);
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 7);
    EXPECT_DOUBLE_EQ(cardValue("CIKISLARINTUTARI"), 826);
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 4);
}

// With true for a new card, a code that is already on file must be refused and never overwrite the
// card found there.
TEST(QuickCard, aNewCardTakesItsDefaultsAndACodeAnotherTillStoredMeanwhileIsRefused) {
    Fixture f;
    QuickCard card;
    card.code = QStringLiteral("9612345431237");
    card.name = QStringLiteral("LİMON");
    card.purchasePrice = 80;
    card.salePrice = 100;
    // The margin is reckoned on the purchase price: (100 - 80) / 80 gives 25 percent. It is stored
    // in the card's REZERV column.
    card.margin = quickCardMargin(card);
    EXPECT_DOUBLE_EQ(card.margin, 25);
    ASSERT_FALSE(saveQuickCard(testDatabase(), company(), QStringLiteral("TL"), QStringLiteral("BARKOD"), {},
                               card, true, zitra::db::saveMark()));
    const auto rows =
        testDatabase().rows(QStringLiteral("SELECT BIRIM, STOKTIP_ADI, DOVIZTURU, RENK_KODU, BARKODU, "
                                           "REZERV FROM stok WHERE KODU = '9612345431237'"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("BIRIM").toString(), QStringLiteral("ADET"));
    EXPECT_EQ(rows[0].value("STOKTIP_ADI").toString(), QStringLiteral("MAMUL"));
    EXPECT_EQ(rows[0].value("DOVIZTURU").toString(), QStringLiteral("TL"));
    EXPECT_EQ(rows[0].value("RENK_KODU").toString(), QStringLiteral("Aktif"));
    EXPECT_DOUBLE_EQ(rows[0].value("BARKODU").toDouble(), 9612345431237.0);
    EXPECT_DOUBLE_EQ(rows[0].value("REZERV").toDouble(), 25);

    card.name = QStringLiteral("PORTAKAL");
    const auto refusal = saveQuickCard(testDatabase(), company(), QStringLiteral("TL"),
                                       QStringLiteral("BARKOD"), {}, card, true, zitra::db::saveMark());
    ASSERT_TRUE(refusal);
    // The message names the card already stored, LİMON, and not the PORTAKAL that was being
    // entered, so the user learns what holds the code.
    EXPECT_EQ(refusal->message, QStringLiteral("9612345431237ve LİMON Stok Kodu Daha Önce Kullanılmıştır "));
    EXPECT_EQ(
        testDatabase().scalar(QStringLiteral("SELECT ADI FROM stok WHERE KODU = '9612345431237'")).toString(),
        QStringLiteral("LİMON"));

    // The VAT is a QVariant so that a rate left empty can be told from a rate of 0. An sskno of
    // "EVET" is what makes it compulsory.
    struct Refused {
        const char* name;
        QString code, cardName, sskno;
        QVariant vat;
        const char* message;
    };
    // Each row breaks one rule. A name of a single space counts as empty.
    const Refused refused[] = {
        {"no code", {}, "X", {}, 18.0, "Ekranda Kayıtedilecek Bilgi Yok"},
        {"no name", "Y1", " ", {}, 18.0, "Stok Adı Boş !"},
        {"no VAT where the company asks", "Y1", "X", "EVET", QVariant(), "KDV oranı girmediniz"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        QuickCard bad;
        bad.code = r.code;
        bad.name = r.cardName;
        bad.vat = r.vat;
        const auto result = saveQuickCard(testDatabase(), company(), QStringLiteral("TL"),
                                          QStringLiteral("KOD"), r.sskno, bad, true, zitra::db::saveMark());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->message, QString::fromUtf8(r.message));
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stok WHERE KODU = 'Y1'")), 0);
    }
}

// The saved slip names SU, so that card must stay, while 12345 appears in no document and may go.
// An empty result from deleteQuickCard means that the card was deleted.
TEST(QuickCard, anItemNamedByADocumentIsNotDeleted) {
    Fixture f;
    savedSlip(f);
    const auto refusal = deleteQuickCard(testDatabase(), company(), QStringLiteral("SU"), {});
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message,
              QStringLiteral("Stok Kaydını Silmezsiniz Bağlı Hareketler Var  Silmek İçin Önce "
                             "Hareketleri Silmelisiniz"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stok WHERE KODU = 'SU'")), 1);
    EXPECT_FALSE(deleteQuickCard(testDatabase(), company(), QStringLiteral("12345"), {}));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stok WHERE KODU = '12345'")), 0);
    // Asks for the refusal alone, without deleting. An empty code must give one, since the result
    // is read here without a check.
    EXPECT_EQ(quickCardDeleteRefusal(testDatabase(), company(), QString())->message,
              QStringLiteral("Ekranda Silinecek Bilgi Yok"));
}

// Merging goes by code and price together. The 1 and 3 pieces of A at 10 become one row of 4 for
// 40, while the piece at 9.5 keeps its own row. B comes before A and 10 before 9.5, as both orders
// are descending.
TEST(TouchRetailPrint, linesOfOneItemAtOnePricePrintAsOneRowByCodeAndPriceDescending) {
    Fixture f;
    insertCard("A", "ELMA", {{"BIRIM", "KG"}, {"SFIYAT1TEMP", 10.0}});
    insertCard("B", "ARMUT", {{"BIRIM", "KG"}, {"SFIYAT1TEMP", 5.0}});
    auto editor = f.newSlip();
    scan(*editor, QStringLiteral("A"));
    scan(*editor, QStringLiteral("B"), 2);
    scan(*editor, QStringLiteral("A"), 3);
    const int cheaper = scan(*editor, QStringLiteral("A"));
    setCell(*editor, cheaper, "FIYATI", 9.5);
    // A line with no item, as stays open at the end of a slip being entered, must not reach the
    // print.
    editor->appendLine();
    ASSERT_TRUE(editor->profile().printMergesLines);
    const std::vector<DocRow> rows = mergedByItemAndPrice(printedLines(*editor));
    struct Row {
        const char* code;
        double price, quantity, amount;
    };
    const Row expected[] = {{"B", 5, 2, 10}, {"A", 10, 4, 40}, {"A", 9.5, 1, 9.5}};
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].text("MALKODU"), QString::fromLatin1(expected[i].code));
        EXPECT_DOUBLE_EQ(rows[i].num("FIYATI"), expected[i].price);
        EXPECT_DOUBLE_EQ(rows[i].num("MIKTAR"), expected[i].quantity);
        EXPECT_DOUBLE_EQ(rows[i].num("TUTAR"), expected[i].amount);
        // The line total has to be added up along with the amount, or the merged row would print
        // the total of a single line.
        EXPECT_DOUBLE_EQ(rows[i].num("TOPLAMSATIRTUTARI"), expected[i].amount);
    }
    // The keyboard slip prints every line as it stands.
    EXPECT_FALSE(retailSlipProfile().printMergesLines);
}

// The mode is switched on one open slip, so template and printer must be worked out from the
// current mode at each call. A text print has no template in either mode, shown by the empty file
// name.
TEST(TouchRetailPrint, theModeChoosesTheTemplateAndThePrinterAndATextPrintPrintsNothing) {
    Fixture f;
    auto editor = f.newSlip();
    const struct {
        bool invoice;
        const char* file;
        const char* printer;
    } cases[] = {{false, "WINRAPOR\\perakendesatisfisi.prt", "FIS"},
                 {true, "WINRAPOR\\SatisFaturasi.prt", "FATURA"}};
    for (const auto& c : cases) {
        editor->setInvoiceMode(c.invoice);
        EXPECT_EQ(documentTemplateFile(*editor, InvoiceOutput::Graphic), QString::fromLatin1(c.file));
        EXPECT_EQ(documentTemplateFile(*editor, InvoiceOutput::Text), QString());
        EXPECT_EQ(editor->printerName(), QString::fromLatin1(c.printer));
    }
}
