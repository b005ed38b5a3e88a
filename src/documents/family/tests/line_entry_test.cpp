/*
 * Checks how a scanned or typed code becomes a priced document line, and how the footer total
 * follows the lines. The lookup tests put cards into the test database and check which card a code
 * finds and how many statements that costs. The pricing tests pass a hand-made card through the
 * pricing functions in a fixed order, without looking a card up. The editor tests run the whole
 * path: a new slip, the account, an appended line, the code lookup, then totals. They share one
 * test database, so a test that stores cards or accounts clears it first.
 */
#include <gtest/gtest.h>

#include "documents/family/document_editor.h"
#include "documents/family/line_cards.h"
#include "documents/family/line_entry.h"
#include "documents_test_support.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

namespace {

// The row is built through the test database, so even the tests that only calculate prices need
// that database to be reachable.
DocRow freshLine() {
    return newRow(testDatabase(), "stkdet");
}

// Sets the price level and the slip's rate and leaves the rest of the context at its defaults. A
// test of another price set, such as a purchase, assigns priceSet on the result before using it.
LineEntryContext salesContext(double level, double rate) {
    LineEntryContext ctx;
    ctx.pricing.level = level;
    ctx.pricing.headerRate = rate;
    return ctx;
}

QString foundCode(const QString& typed) {
    const auto card = findStockCard(testDatabase(), company(), typed);
    return card ? card->value("KODU").toString() : QStringLiteral("<none>");
}

}  // namespace

// One set of cards serves all cases, so each number must be read against every card. "1234" is
// both the code of one card and the numeric barcode of B1234, and the code wins; "B1234" then
// reaches the other card by its own code.
TEST(LineCards, codesAndBarcodesAreTriedInOrder) {
    clearDocuments();
    insertCard("S7", "YEDİNCİ", {{"BARKODU7", "8690000000007"}});
    insertCard("1234", "KODU 1234");
    insertCard("B1234", "BARKODU 1234", {{"BARKODU", 1234.0}});
    // A card whose numeric barcode is 0 is the trap for "ABC" and "0": text turned into a number
    // gives 0 and would match this card if the lookup compared it.
    insertCard("Z1", "SIFIR BARKOD", {{"BARKODU", 0.0}});
    // L1 and L2 differ from what is typed only by a leading zero, once in the stored text and once
    // in the typed one, so both match only when the two sides are compared as numbers.
    insertCard("L1", "BAŞTA SIFIR", {{"BARKODU3", "0123"}});
    insertCard("L2", "SIFIRSIZ", {{"BARKODU4", "456"}});
    insertCard("T1", "METİN", {{"BARKODU1", "77"}, {"BARKODU", 88.0}});
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"8690000000007", "S7"},  // a barcode in the seventh column
        {"1234", "1234"},         // a code wins over another card's barcode
        {"B1234", "B1234"},
        {"ABC", "<none>"},  // text is never barcode 0
        {"0", "<none>"},
        {"123", "L1"},   // "0123" stored, "123" typed
        {"0456", "L2"},  // "456" stored, "0456" typed
        {" 88 ", "T1"},  // the numeric barcode, blanks trimmed
        {"77", "T1"},
        {"999", "<none>"},
    };
    // The texts go through fromUtf8 because the sources hold Turkish letters; the typed code is
    // added to the message so that a failure names its case.
    for (const auto& c : cases)
        EXPECT_EQ(foundCode(QString::fromUtf8(c.typed)), QString::fromUtf8(c.expected)) << c.typed;
}

// Several cards carry the scanned number: the earliest column that holds it decides, whatever the codes,
// and within it the first card by code; another company's cards are never found. Each is found by the one
// statement of the indexed probes, with the account's figures read beside it.
TEST(LineCards, aNumberSeveralCardsCarryFindsTheEarliestColumnsFirstCode) {
    clearDocuments();
    // The rows name company 999 themselves. Their codes A and B sort before the expected ones and
    // their barcodes sit in early columns, so a lookup that ignored the company would return B for
    // "444" and A for "0555".
    zitra::testing::testDatabase().exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, SIRA, BARKODU, BARKODU1) VALUES ('999', 'A', 'BAŞKA ŞİRKET', "
        "900, "
        "555, '555'), ('999', 'B', 'BAŞKA ŞİRKET', 901, 0, '444')");
    // Z9 goes in before C3 and holds "444" in the same column, so C3 can only win by its code and
    // not by the order of insertion.
    insertCard("Z9", "SON KOD, İLK SÜTUN", {{"BARKODU2", "444"}});
    insertCard("M5", "SONRAKİ SÜTUN", {{"BARKODU3", "444"}});
    insertCard("C3", "AYNI SÜTUN, SONRAKİ KOD", {{"BARKODU2", "444"}});
    insertCard("N2", "METİN SÜTUNU", {{"BARKODU1", "555"}});
    insertCard("P7", "SAYI SÜTUNU", {{"BARKODU", 555.0}});
    // This card does two jobs: its code competes with the barcodes 555 of N2 and P7, and its tenth
    // barcode column shares "333" with D4.
    insertCard("555", "KODU 555", {{"BARKODU10", "333"}});
    insertCard("D4", "ONUNCU SÜTUN, SONRAKİ KOD", {{"BARKODU10", "333"}});
    // The level 2 and the discount 4 are the figures that must come back beside the card when
    // account 7 is passed to the lookup.
    insertAccount(7, "MÜŞTERİ", {{"SATIS", 2.0}, {"ISKONTO", 4.0}});
    auto& db = zitra::testing::testDatabase();
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"444", "C3"},   // the second column's first code, not the third column's nor another company's
        {"555", "555"},  // the code, before the number and text barcodes
        {"333", "555"},  // the tenth column's first code
        {"0555", "P7"},  // no code "0555": the numeric barcode before the text one
        {"666", "<none>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(foundCode(QString::fromUtf8(c.typed)), QString::fromUtf8(c.expected)) << c.typed;
        // A miss ends its case here: there is no card to read, and the single statement asserted
        // below holds for hits only.
        if (std::string(c.expected) == "<none>")
            continue;
        // The statement count read below starts from this call, so it must stand directly before
        // the lookup it measures. With 0 no statement of that lookup is made to fail.
        db.failStatementAt(0);
        // The last argument is the account. Its level and discount arrive as extra columns of the
        // card row, which is why the count stays at one.
        const auto card = findStockCard(db, company(), QString::fromUtf8(c.typed), 7.0);
        EXPECT_EQ(db.statementCount(), 1) << c.typed;
        // The check has to stop the test, because the lines below read through the optional.
        ASSERT_TRUE(card.has_value()) << c.typed;
        EXPECT_EQ(card->value("KODU").toString(), QString::fromUtf8(c.expected)) << c.typed;
        EXPECT_EQ(card->value("zitra_account_level").toDouble(), 2.0) << c.typed;
        EXPECT_EQ(card->value("zitra_account_discount").toDouble(), 4.0) << c.typed;
    }
}

// A scan asks the database once for the card; a code no probe finds costs one more statement, the scan of
// the text barcodes as numbers, whichever column holds it.
TEST(LineCards, aScanIsOneStatementAndTheNumberScanOneMore) {
    clearDocuments();
    // Three cards equal 77 as a number and none equals the text "77", so typing 77 passes the
    // indexed probes by. The second statement prefers the second column over the fifth, which
    // drops A0 although its code is the lowest, and A1 comes before A2 within the column.
    insertCard("A1", "İKİNCİ SÜTUN", {{"BARKODU2", "0077"}});
    insertCard("A0", "BEŞİNCİ SÜTUN", {{"BARKODU5", "077"}});
    insertCard("A2", "AYNI SÜTUN, SONRAKİ KOD", {{"BARKODU2", "00077"}});
    insertCard("S9", "DOKUZUNCU SÜTUN", {{"BARKODU9", "8690000000009"}});
    auto& db = testDatabase();
    const struct {
        const char* typed;
        const char* expected;
        int statements;
    } cases[] = {
        {"8690000000009", "S9", 1},  // an indexed probe finds it
        {"S9", "S9", 1},             // a code that is no number: the code alone
        {"77", "A1", 2},             // the first column that matches as a number, then the first code in it
        {"5", "<none>", 2},
    };
    for (const auto& c : cases) {
        // The count is restarted for each case, and foundCode makes one lookup, so the number
        // compared is the cost of that lookup alone.
        db.failStatementAt(0);
        EXPECT_EQ(foundCode(QString::fromUtf8(c.typed)), QString::fromUtf8(c.expected)) << c.typed;
        EXPECT_EQ(db.statementCount(), c.statements) << c.typed;
    }
}

TEST(LinePricing, levelTwoWithARateOfForty) {
    // USDSATIS at 0 makes this a locally priced item: level 2 gives 100, and the currency price is
    // worked back from it as 100 / 40 = 2.5.
    Card card{{"SFIYAT2", 100.0}, {"USDSATIS", 0.0}};
    DocRow line = freshLine();
    const PricingContext ctx = salesContext(2, 40).pricing;
    // The three steps run in this order: the card's price goes in first, then the missing one of
    // the two prices is derived from the other, and the fallback sees the finished pair.
    priceFromCard(line, card, ctx);
    completeCurrencyPrice(line, card, ctx);
    fallbackPrice(line, card, ctx);
    EXPECT_DOUBLE_EQ(line.num("FIYATI"), 100);
    EXPECT_DOUBLE_EQ(line.num("DOVIZFIYATI"), 2.5);
    EXPECT_DOUBLE_EQ(line.num("DOVIZKURU"), 40);

    // A USDSATIS above 0 turns the same card into a foreign item. Level 2 now reads USDSATIS2, 3.0
    // and not 2.8, and the local price becomes 3 x 40 = 120 in place of the card's own 100.
    card.insert("USDSATIS", 2.8);
    card.insert("USDSATIS2", 3.0);
    DocRow foreign = freshLine();
    priceFromCard(foreign, card, ctx);
    completeCurrencyPrice(foreign, card, ctx);
    fallbackPrice(foreign, card, ctx);
    EXPECT_DOUBLE_EQ(foreign.num("DOVIZFIYATI"), 3);
    EXPECT_DOUBLE_EQ(foreign.num("FIYATI"), 120);
}

TEST(LinePricing, levelsAndFallbacks) {
    // Level 0 is priced like level 1, and level 3 holds 0. The loop shows that an empty level
    // stays 0 and does not borrow the price of a lower level.
    const Card card{{"SFIYAT1", 10.0}, {"SFIYAT2", 20.0},   {"SFIYAT3", 0.0}, {"SFIYAT3TEMP", 59.0},
                    {"USDALIS", 6.0},  {"ALISFIYAT", 7.08}, {"ISKONTO", 5.0}, {"ALISISKONTO", 3.0}};
    const struct {
        double level;
        double price;
    } levels[] = {{0, 10}, {1, 10}, {2, 20}, {3, 0}};
    for (const auto& c : levels) {
        DocRow line = freshLine();
        const PricingContext ctx = salesContext(c.level, 1).pricing;
        priceFromCard(line, card, ctx);
        completeCurrencyPrice(line, card, ctx);
        fallbackPrice(line, card, ctx);
        EXPECT_DOUBLE_EQ(line.num("FIYATI"), c.price) << c.level;
    }
    // Level 3 with no price of its own: the VAT-included price and the cost without VAT come from the card.
    DocRow line = freshLine();
    // Without a level 3 price the line still takes SFIYAT3TEMP, 59, into FARK and USDALIS, 6, as
    // its cost. The other purchase price, 7.08, is the one with VAT and must not appear here.
    const PricingContext level3 = salesContext(3, 1).pricing;
    priceFromCard(line, card, level3);
    fallbackPrice(line, card, level3);
    EXPECT_DOUBLE_EQ(line.num("FARK"), 59);
    EXPECT_DOUBLE_EQ(line.num("ALISFIYATI"), 6);

    // The purchase set prices from USDALIS and takes the card's discount from ALISISKONTO, so ISK2
    // is 3 and not the sales discount of 5. The account's discount, passed as 2, goes to ISK1.
    PricingContext purchase = salesContext(1, 1).pricing;
    purchase.priceSet = PriceSet::Purchase;
    DocRow bought = freshLine();
    priceFromCard(bought, card, purchase);
    defaultDiscounts(bought, card, 2, purchase);
    EXPECT_DOUBLE_EQ(bought.num("FIYATI"), 6);
    EXPECT_DOUBLE_EQ(bought.num("ISK2"), 3);
    EXPECT_DOUBLE_EQ(bought.num("ISK1"), 2);
}

TEST(LinePricing, theVatIncludedPurchaseSetPricesAtTheCardsPurchasePriceWithVat) {
    const struct {
        const char* name;
        double usdSatis, usdAlis, alisFiyat, rate;
        double price, foreignPrice;
    } cases[] = {
        {"local item", 0, 120, 141.6, 1, 141.6, 141.6},
        {"local item, foreign slip", 0, 120, 141.6, 4, 141.6, 35.4},
        // USDSATIS, not USDALIS, makes an item foreign: its price is USDALIS at the slip's rate.
        {"foreign item", 5, 3, 141.6, 40, 120, 3},
        // Converted to under one unit, the price falls back to the local purchase price.
        {"foreign item under one unit", 5, 0.01, 141.6, 40, 141.6, 0.01},
        {"no price at all", 0, 0, 0, 1, 0, 0},
    };
    // Each case gets its own card and row, so no price is carried from one to the next. The local
    // slip at rate 4 gives 141.6 / 4 = 35.4; the foreign item gives 3 x 40 = 120; and 0.01 x 40 =
    // 0.4 is under one unit, so 141.6 replaces it while the currency price stays 0.01.
    for (const auto& c : cases) {
        const Card card{{"USDSATIS", c.usdSatis}, {"USDALIS", c.usdAlis}, {"ALISFIYAT", c.alisFiyat}};
        PricingContext ctx = salesContext(2, c.rate).pricing;
        ctx.priceSet = PriceSet::PurchaseVatIncluded;
        DocRow line = freshLine();
        priceFromCard(line, card, ctx);
        completeCurrencyPrice(line, card, ctx);
        fallbackPrice(line, card, ctx);
        EXPECT_NEAR(line.num("FIYATI"), c.price, 1e-9) << c.name;
        EXPECT_NEAR(line.num("DOVIZFIYATI"), c.foreignPrice, 1e-9) << c.name;
        // The slip's rate is stored on the line in each case, even where the card has no price to
        // convert.
        EXPECT_DOUBLE_EQ(line.num("DOVIZKURU"), c.rate) << c.name;
    }
}

TEST(LineEntry, aUnitOfTwelveAtLevelPriceTenCostsOneHundredTwenty) {
    DocRow line = freshLine();
    line.set("MIKTAR", 2.0);
    // A price left from the former unit. The unit change must replace it, not multiply it, or the
    // line would cost 3 x 12 = 36.
    line.set("FIYATI", 3.0);
    line.set("KDV", 18.0);
    line.set("OTV", 10.0);
    UnitChoice dozen;
    dozen.unit = "KOLİ";
    dozen.multiplier = 12;
    // These are prices per single piece, one for each level. Level 1 takes the 10, and the
    // multiplier makes it 120 for the box.
    dozen.localPrices = {10, 11, 12};
    changeUnit(line, dozen, salesContext(1, 1));
    EXPECT_DOUBLE_EQ(line.num("FIYATI"), 120);
    // The amounts follow the new price: 2 x 120 = 240, special tax 10 % of that is 24, and VAT is
    // 18 % of 240 + 24 = 264, which gives 47.52.
    EXPECT_DOUBLE_EQ(line.num("TUTAR"), 240);
    EXPECT_DOUBLE_EQ(line.num("OTVTOPLAMI"), 24);
    EXPECT_DOUBLE_EQ(line.num("KDVTUT"), 47.52) << "the special tax belongs in the VAT base";
    EXPECT_EQ(line.text("BIRIMI"), QString::fromUtf8("KOLİ"));
}

TEST(LineEntry, aVatIncludedPriceRecomputesTheLineAtOnce) {
    DocRow before = freshLine();
    before.set("TIP", "Malzeme");
    before.set("MIKTAR", 3.0);
    before.set("KDV", 18.0);
    // The edit is made on a copy, because finishCell needs the row as it stood before the cell was
    // typed as well as the edited one.
    DocRow line = before;
    line.set("FARK", 118.0);
    // The typed 118 includes VAT: 118 / 1.18 gives the price 100, three pieces make 300, and the
    // VAT on them is 54.
    EXPECT_TRUE(finishCell(line, before, "FARK", salesContext(1, 1)));
    EXPECT_DOUBLE_EQ(line.num("FIYATI"), 100);
    EXPECT_DOUBLE_EQ(line.num("TUTAR"), 300);
    EXPECT_DOUBLE_EQ(line.num("KDVTUT"), 54);
}

TEST(LineEntry, cellsThatChangeTheAmount) {
    DocRow before = freshLine();
    before.set("TIP", "Malzeme");
    before.set("MIKTAR", 8.0);
    before.set("FIYATI", 10.0);
    before.set("TUTAR", 80.0);
    const LineEntryContext ctx = salesContext(1, 1);

    // Quantity and price both differ from the earlier row, and the amount still reads 80.
    // Finishing the quantity cell must replace it with 4 x 12.5 = 50.
    DocRow quantity = before;
    quantity.set("MIKTAR", 4.0);
    quantity.set("FIYATI", 12.5);
    finishCell(quantity, before, "MIKTAR", ctx);
    EXPECT_DOUBLE_EQ(quantity.num("TUTAR"), 50);

    // A typed amount works backwards into the price: 100 over a quantity of 8 is 12.5.
    DocRow amount = before;
    amount.set("TUTAR", 100.0);
    finishCell(amount, before, "TUTAR", ctx);
    EXPECT_DOUBLE_EQ(amount.num("FIYATI"), 12.5);

    // With a quantity of 0 there is nothing to divide the typed amount by. The price becomes 0 and
    // does not keep the 10 it had.
    DocRow noQuantity = before;
    noQuantity.set("MIKTAR", 0.0);
    DocRow typed = noQuantity;
    typed.set("TUTAR", 100.0);
    finishCell(typed, noQuantity, "TUTAR", ctx);
    EXPECT_DOUBLE_EQ(typed.num("FIYATI"), 0);

    DocRow name = before;
    name.set("MALADI", "BAŞKA");
    finishCell(name, before, "MALADI", ctx);
    EXPECT_TRUE(name.isEmpty("MALADI")) << "the name comes back from the finished line";
}

TEST(LineEntry, enteringACodeFillsPricesAndComputesTheLine) {
    clearDocuments();
    insertCard("E1", "ELMA",
               {{"SFIYAT1", 12.5},
                {"KDV", 18.0},
                {"ISKONTO", 10.0},
                {"BIRIM", "KG"},
                {"ALISFIYAT", 8.0},
                {"BARKODU", 8690001.0}});
    // The account's own discount is 0, so the discount found on the line below can only come from
    // the card.
    insertAccount(120, "MÜŞTERİ", {{"SATIS", 1.0}, {"ISKONTO", 0.0}, {"DOVIZCINSI", "TL"}});
    DocumentEditor editor(testDatabase(), salesProfile(), login());
    editor.slipNew();
    // The account is entered before any line, since its price level decides which price the lookup
    // takes.
    ASSERT_TRUE(editor.accountEnter(120).found);
    const int row = editor.appendLine();
    // What is typed is the card's numeric barcode. The lookup replaces it with the card's code, so
    // the line must read E1 afterwards.
    editor.lines()[std::size_t(row)].set("MALKODU", "8690001");
    ASSERT_EQ(editor.lineLookupCode(row), DocumentEditor::LineResult::Updated);
    // The reference is good only while no line is appended or removed, because either may move the
    // rows.
    const DocRow& line = editor.lines()[std::size_t(row)];
    EXPECT_EQ(line.text("MALKODU"), "E1");
    EXPECT_DOUBLE_EQ(line.num("MIKTAR"), 1);
    EXPECT_DOUBLE_EQ(line.num("TUTAR"), 12.5) << "the amount follows the price at once";
    // The card's 10 % sits in the second discount: 12.5 less 1.25 is 11.25, and with the VAT of
    // 2.03 the document comes to 13.28.
    EXPECT_DOUBLE_EQ(line.num("ISK2TUTARI"), 1.25);
    EXPECT_DOUBLE_EQ(line.num("KDVSIZISKDUSTUTAR"), 11.25);
    // 18 % of 11,25 is 2,025: the line keeps it to the kuruş.
    EXPECT_DOUBLE_EQ(line.num("KDVTUT"), 2.03);
    EXPECT_DOUBLE_EQ(editor.totalsCalc().grandTotal, 13.28);
    // The same line is reused with a code that no card has, so the lookup has to report NoCard
    // even on a line that was filled before.
    editor.lines()[std::size_t(row)].set("MALKODU", "ABC");
    EXPECT_EQ(editor.lineLookupCode(row), DocumentEditor::LineResult::NoCard);
    editor.close();
}

// A scanned code asks the database once: the card and the account's price level and discount come in one
// statement, read afresh at every scan.
TEST(LineEntry, aScanIsOneStatementAndReadsTheAccountAfresh) {
    clearDocuments();
    insertCard(
        "E1", "ELMA",
        {{"SFIYAT1", 10.0}, {"SFIYAT2", 12.0}, {"KDV", 0.0}, {"BIRIM", "KG"}, {"BARKODU7", "8690007"}});
    insertAccount(120, "MÜŞTERİ", {{"SATIS", 1.0}, {"ISKONTO", 5.0}, {"DOVIZCINSI", "TL"}});
    DocumentEditor editor(testDatabase(), salesProfile(), login());
    editor.slipNew();
    ASSERT_TRUE(editor.accountEnter(120).found);
    auto& db = testDatabase();
    // Each scan appends its own line and returns a copy of the row. A reference to the first line
    // might not survive the append of the second.
    const auto scan = [&](const char* typed) {
        const int row = editor.appendLine();
        editor.lines()[std::size_t(row)].set("MALKODU", typed);
        // Counting starts after the line is appended and the code is typed, so the one statement
        // belongs to the lookup alone.
        db.failStatementAt(0);
        EXPECT_EQ(editor.lineLookupCode(row), DocumentEditor::LineResult::Updated) << typed;
        EXPECT_EQ(db.statementCount(), 1) << typed;
        return editor.lines()[std::size_t(row)];
    };
    const DocRow first = scan("8690007");
    EXPECT_EQ(first.text("MALKODU"), "E1");
    EXPECT_DOUBLE_EQ(first.num("FIYATI"), 10);
    EXPECT_DOUBLE_EQ(first.num("ISK1"), 5);
    // Another window moves the customer to price level 2 with no discount: the next scan prices by it.
    db.exec(QStringLiteral("UPDATE firma SET SATIS = 2, ISKONTO = 0 WHERE SIRKOD = ? AND FIRKOD = 120"),
            {company()});
    // The account is not entered again, so the level 2 price of 12 and the missing discount can
    // only come from what this scan read.
    const DocRow second = scan("E1");
    EXPECT_DOUBLE_EQ(second.num("FIYATI"), 12);
    EXPECT_DOUBLE_EQ(second.num("ISK1"), 0);
    // The account's figures travel as extra columns of the card row and must not stay behind on
    // the document line.
    EXPECT_FALSE(second.has("zitra_account_level"));
    editor.close();
}

// The footer follows the lines as they are typed, changed, removed and reverted, and is always the one a
// full re-total of the finished lines gives.
TEST(LineEntry, theFooterKeptLineByLineIsTheFullReTotal) {
    clearDocuments();
    // Prices such as 12.35 and 0.7 with uneven percents leave fractions in nearly every step, so a
    // kept total that drifted from the full one would show.
    insertCard("E1", "ELMA", {{"SFIYAT1", 12.35}, {"KDV", 18.0}, {"ISKONTO", 7.0}, {"BIRIM", "KG"}});
    insertCard("E2", "ARMUT", {{"SFIYAT1", 0.7}, {"KDV", 8.0}, {"OTV", 3.0}, {"BIRIM", "KG"}});
    insertAccount(120, "MÜŞTERİ", {{"SATIS", 1.0}, {"ISKONTO", 2.5}, {"DOVIZCINSI", "TL"}});
    DocumentEditor editor(testDatabase(), salesProfile(), login());
    editor.slipNew();
    ASSERT_TRUE(editor.accountEnter(120).found);
    // Compares the total the editor keeps with one calculated from nothing out of the mirror, the
    // expenses and the header's rate. The comparison is exact on purpose: a sum kept by adding and
    // taking away must not differ even in its last digit.
    const auto sameAsFullReTotal = [&editor](const char* after) {
        const FooterTotals kept = editor.totalsCalc();
        const FooterTotals full =
            totalsCalc(editor.mirror(), editor.expenses(), editor.header().num("DOVIZKUR"));
        EXPECT_EQ(kept.gross, full.gross) << after;
        EXPECT_EQ(kept.totalDiscount, full.totalDiscount) << after;
        EXPECT_EQ(kept.vat, full.vat) << after;
        EXPECT_EQ(kept.specialTax, full.specialTax) << after;
        EXPECT_EQ(kept.discountSums, full.discountSums) << after;
        EXPECT_EQ(kept.grandTotal, full.grandTotal) << after;
    };
    for (int i = 0; i < 40; ++i) {
        const int row = editor.appendLine();
        // Rows 0, 3, 6 and so on hold E2 and the others E1, so the two VAT rates and the special
        // tax are mixed through the document.
        editor.lines()[std::size_t(row)].set("MALKODU", i % 3 ? "E1" : "E2");
        ASSERT_EQ(editor.lineLookupCode(row), DocumentEditor::LineResult::Updated);
        sameAsFullReTotal("a line typed at the end");
    }
    // The expense is written straight into the editor's data with no call to announce it, so the
    // total has to pick it up when it is next asked for.
    editor.expenses().first = 4.2;
    sameAsFullReTotal("an expense typed");
    // The rows are visited out of order and include the first and the last of the forty. The
    // quantities depend on the row: row 3 gets 4.5 and row 39 gets 40.5.
    for (int row : {3, 17, 0, 39, 22}) {
        editor.lines()[std::size_t(row)].set("MIKTAR", 1.5 + row);
        editor.lineLookupCell(row, "MIKTAR");
        sameAsFullReTotal("a quantity changed");
    }
    // Row 8 held E1, so the change takes the line from one VAT rate to the other and adds a
    // special tax.
    editor.lines()[8].set("MALKODU", "E2");
    editor.lineLookupCode(8);
    sameAsFullReTotal("another item in a line");
    editor.removeLine(12);
    sameAsFullReTotal("a line removed");
    // The index is taken from the current size, as the removal before it has already shortened the
    // list.
    editor.removeLine(int(editor.lines().size()) - 1);
    sameAsFullReTotal("the last line removed");
    // Only the quantity is set and the line goes to the mirror without a cell lookup, so this
    // covers the path where the mirror is the one thing told of the change.
    editor.lines()[5].set("MIKTAR", 9.0);
    editor.mirrorLineSync(5);
    sameAsFullReTotal("a line put into the mirror");
    editor.linesRevert();
    sameAsFullReTotal("the lines reverted");
    // The slip was never saved, so reverting goes back to no lines and the gross must be exactly
    // 0, with no remainder of the sums taken away.
    EXPECT_EQ(editor.totalsCalc().gross, 0);
    editor.close();
}

TEST(LineEntry, aMemberWithPurchasePricesNeedsNoCodeOfItsOwn) {
    clearDocuments();
    // The higher invoice number, 500, belongs to the earlier slip. The new slip must be offered
    // 501, one above the highest, and not 13, one above the latest.
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, FIRKODTEMP) VALUES "
                       "(?, 10, 1, 500, '2026-01-01', 1, 1), (?, 10, 2, 12, '2026-01-02', 1, 1)"),
        {company(), company()});
    // The three prices differ so that the source of the line's price is plain: 40 is the purchase
    // price without VAT, 47.2 the one with it, and 99 the sales price.
    insertCard(
        "P1", "GÜBRE",
        {{"USDALIS", 40.0}, {"ALISFIYAT", 47.2}, {"SFIYAT1", 99.0}, {"KDV", 18.0}, {"ALISISKONTO", 5.0}});
    insertAccount(320, "TEDARİKÇİ", {{"SATIS", 1.0}, {"DOVIZCINSI", "TL"}});
    DocumentEditor editor(testDatabase(), purchaseProfile(), login());
    editor.slipNew();
    EXPECT_DOUBLE_EQ(editor.header().num("FATNO"), 501);
    ASSERT_TRUE(editor.accountEnter(320).found);
    for (int i = 0; i < 2; ++i) {
        const int row = editor.appendLine();
        editor.lines()[std::size_t(row)].set("MALKODU", "P1");
        ASSERT_EQ(editor.lineLookupCode(row), DocumentEditor::LineResult::Updated);
    }
    EXPECT_DOUBLE_EQ(editor.lines()[0].num("FIYATI"), 40);
    EXPECT_DOUBLE_EQ(editor.lines()[0].num("ISK2"), 5);
    // Two lines of 40 make 80, the 5 % discount leaves 76, and 18 % on that is 13.68, together
    // 89.68.
    const FooterTotals totals = editor.totalsCalc();
    EXPECT_DOUBLE_EQ(totals.gross, 80);
    EXPECT_DOUBLE_EQ(totals.net, 76);
    EXPECT_DOUBLE_EQ(totals.vat, 13.68);
    EXPECT_DOUBLE_EQ(totals.grandTotal, 89.68);
    editor.close();
    // The editor is closed without a save, so the two slips stored at the start must still be the
    // only ones.
    EXPECT_EQ(headerRows(10), 2);
}

TEST(ScaleLabels, aLabelNamesItsItemAndWeighsItInKilograms) {
    struct Case {
        const char* code;
        const char* item;
        std::optional<double> weight;
    };
    // "2712345012348" reads as 27, item 12345, weight 01234 in grams and a last digit, hence 1.234
    // kg. The item keeps its leading zeros, as in 00042. A code that begins with 28 or has twelve
    // digits is returned whole with no weight, while a letter among the weight digits loses the
    // weight but not the item.
    const Case cases[] = {
        {"2712345012348", "12345", 1.234},
        {"2900042005000", "00042", 0.5},
        {"2812345012348", "2812345012348", std::nullopt},
        {"271234501234", "271234501234", std::nullopt},
        {"27123450A2348", "12345", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(scaleItemCode(code), QString::fromLatin1(c.item));
        EXPECT_EQ(scaleLabelQuantity(code), c.weight);
    }
}

// A code entry reads only the card columns it names: whatever the price set, level, currency pricing, VAT
// mode and cost rule, a line entered from those columns is the line entered from the whole card. Every column
// of the card holds a value of its own, so a column the entry reads and the list leaves out shows as a
// difference.
TEST(LineEntry, theCardColumnsACodeEntryNamesGiveTheLineTheWholeCardGives) {
    const QStringList all = tableLayout(testDatabase(), "stok")->columns();
    // The second set reads other price columns, and its first two entries are the same column
    // because levels 0 and 1 share a price. The list of named columns must follow whichever set is
    // passed.
    LevelPriceColumns tillLevels = LevelPriceColumns::salesDefaults();
    tillLevels.local = {"SFIYAT1TEMP", "SFIYAT1TEMP", "SFIYAT2TEMP", "SFIYAT3TEMP"};
    for (const LevelPriceColumns& levels : {LevelPriceColumns::salesDefaults(), tillLevels}) {
        const QStringList named = codeEntryCardColumns(levels);
        for (const bool foreignPriced : {false, true}) {
            Card whole;
            // The values run 0.5, 0.75, 1 and so on: each is different and none is 0, so a column
            // that is left out cannot pass by holding what a missing value would read as.
            for (int i = 0; i < all.size(); ++i) whole.insert(all[i], double(i + 2) / 4);
            if (!foreignPriced)
                whole.insert("USDSATIS", 0.0);
            Card taken;
            for (const QString& column : named) {
                // A name that the table does not have would give the short card an empty value
                // without a word, so it stops the test here.
                ASSERT_TRUE(whole.contains(column)) << column.toStdString() << " is no card column";
                taken.insert(column, whole.value(column));
            }
            for (const PriceSet set : {PriceSet::Sales, PriceSet::Purchase, PriceSet::PurchaseVatIncluded,
                                       PriceSet::PurchaseUnderOneUnit, PriceSet::None})
                for (const double level : {0.0, 1.0, 2.0, 3.0})
                    for (const bool vatIncluded : {false, true})
                        for (const bool cost : {false, true}) {
                            // The loops make 320 combinations, 80 for each card. The rate is 2,
                            // not 1, so that a local price and a currency price cannot be mistaken
                            // for each other.
                            LineEntryContext ctx = salesContext(level, 2);
                            ctx.pricing.priceSet = set;
                            ctx.pricing.columns = levels;
                            ctx.pricing.fallbackBelow = 1;
                            ctx.vatIncludedMode = vatIncluded;
                            ctx.costFromPurchasePrice = cost;
                            ctx.accountDiscount = 3;
                            DocRow fromWhole = freshLine();
                            fromWhole.set("TIP", QString::fromLatin1(kGoodsLine));
                            // Both rows start as copies of one row, which leaves the card as the
                            // only thing that can make them differ.
                            DocRow fromTaken = fromWhole;
                            enterCode(fromWhole, whole, ctx);
                            enterCode(fromTaken, taken, ctx);
                            EXPECT_TRUE(fromTaken == fromWhole)
                                << "set " << int(set) << ", level " << level << ", foreign " << foreignPriced
                                << ", VAT included " << vatIncluded << ", cost " << cost;
                        }
        }
    }
}
