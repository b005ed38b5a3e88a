// The purchase invoice's line arithmetic, invoice discount and VAT mode.
#include <gtest/gtest.h>

#include "documents/family/document_discounts.h"
#include "documents/family/invoice_cost.h"
#include "documents/family/line_calc.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/vat_mode.h"
#include "documents/purchase-invoice/purchase_invoice.h"
#include "documents/purchase-invoice/purchase_invoice_editor.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

namespace {

// One line's input followed by the figures expected from it. An empty general means that no
// general rate is given, which is not the same input as a rate of 0.
struct CalcCase {
    const char* name;
    double amount;
    double isk1, isk2;
    double carried;  // the line's share of the invoice discount
    std::optional<double> general;
    double vat;
    // expected
    double isk1Amount, isk2Amount, generalShare, totalDiscount, net, vatAmount, total;
};

// Runs the arithmetic on plain figures, without a document or a database. Only the first two of
// the five discounts are used, and the header's rate of 1 leaves the currency out of play.
LineFigures calc(const CalcCase& c, const LineCalcRules& rules) {
    LineCalcInput in;
    in.amount = c.amount;
    in.discounts = {c.isk1, c.isk2, 0, 0, 0};
    in.vatRate = c.vat;
    in.generalPercent = c.general;
    in.invoiceDiscountShare = c.carried;
    in.headerRate = 1;
    in.rules = rules;
    return lineCalc(in);
}

}  // namespace

TEST(PurchaseLineCalc, discountAmountsAreTenThousandthsAndTheRateFollowsTheCarriedAmount) {
    // The arithmetic beneath the kuruş the invoice keeps its lines to.
    LineCalcRules rules = purchaseInvoiceProfile().lineCalcRules;
    ASSERT_TRUE(rules.toTheKurus);
    // Rounding to the kuruş would hide the differences tested here, which lie in the fourth
    // decimal place.
    rules.toTheKurus = false;
    // In the last case 10 percent of 1000 is 100, and the carried 50 comes off before the general
    // rate: 10 percent of 850 is 85. The discounts add up to 235, the net is 765, and 18 percent
    // VAT of 137.7 brings the total to 902.7.
    const CalcCase cases[] = {
        {"two discounts", 100, 10, 5, 0, std::nullopt, 18, 10, 4.5, 0, 14.5, 85.5, 15.39, 100.89},
        {"a discount below a ten-thousandth", 0.0003, 50, 0, 0, std::nullopt, 0, 0.0002, 0, 0, 0.0002, 0.0002,
         0, 0.0002},
        {"general rate after the carried amount", 1000, 10, 0, 50, 10.0, 18, 100, 0, 85, 235, 765, 137.7,
         902.7},
    };
    for (const CalcCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LineFigures f = calc(c, rules);
        EXPECT_NEAR(f.discountAmounts[0], c.isk1Amount, 1e-12);
        EXPECT_NEAR(f.discountAmounts[1], c.isk2Amount, 1e-12);
        EXPECT_NEAR(f.generalShare, c.generalShare, 1e-9);
        EXPECT_NEAR(f.totalDiscount, c.totalDiscount, 1e-9);
        EXPECT_NEAR(f.net, c.net, 1e-9);
        EXPECT_NEAR(f.vat, c.vatAmount, 1e-9);
        EXPECT_NEAR(f.total, c.total, 1e-9);
    }
}

// The default profile differs in both points: half of 0.0003 stays 0.00015 instead of becoming
// 0.0002, and the general 10 percent is taken before the carried 50, on 900, which gives 90
// instead of 85. The zeros at the end of the cases are not compared.
TEST(PurchaseLineCalc, theSalesInvoiceKeepsItsArithmetic) {
    LineCalcRules sales = DocumentProfile{}.lineCalcRules;
    sales.toTheKurus = false;
    const LineFigures small = calc({"", 0.0003, 50, 0, 0, std::nullopt, 0, 0, 0, 0, 0, 0, 0, 0}, sales);
    EXPECT_NEAR(small.discountAmounts[0], 0.00015, 1e-12);
    const LineFigures general = calc({"", 1000, 10, 0, 50, 10.0, 18, 0, 0, 0, 0, 0, 0, 0}, sales);
    EXPECT_NEAR(general.generalShare, 90, 1e-9);
}

namespace {

// An open new invoice for a supplier with one card at 18 percent. Constructing another one clears
// the same tables, so a test that needs two finishes with the first before making the second.
struct Lines {
    Lines() {
        clearDocuments();
        insertCard("K1", "PORTAKAL", {{"BIRIM", "KG"}, {"KDV", 18.0}});
        insertAccount(100, "SATICI A", {{"DOVIZCINSI", "TL"}});
        editor.slipNew();
        editor.accountEnter(100);
    }
    int line(double quantity, double price, double vat = 0) {
        const int row = editor.appendLine();
        DocRow& l = editor.lines()[std::size_t(row)];
        l.set("MALKODU", QStringLiteral("K1"));
        l.set("MALADI", QStringLiteral("PORTAKAL"));
        l.set("BIRIMI", QStringLiteral("KG"));
        l.set("MIKTAR", quantity);
        l.set("FIYATI", price);
        l.set("TUTAR", quantity * price);
        l.set("KDV", vat);
        // The rules come from the editor's profile, so these lines are computed to the kuruş as in
        // the real window.
        lineCalc(l, std::nullopt, 1, editor.profile().lineCalcRules);
        editor.mirrorLineSync(row);
        return row;
    }
    double totalDiscount() const { return editor.totalsCalc().totalDiscount; }

    PurchaseInvoiceEditor editor{testDatabase(), login()};
};

}  // namespace

TEST(PurchaseInvoiceDiscount, theAmountIsOneFifthDiscountRateOfTheGrossOnEveryLineWithAQuantity) {
    Lines l;
    l.line(10, 50);
    l.line(10, 50);
    l.line(0.5, 1000);
    // Each of the three lines has a gross of 500, together 1500, so 15 is 1 percent and each line
    // bears 5. The line with a quantity of 0.5 takes its full share.
    ASSERT_TRUE(spreadInvoiceDiscount(l.editor, 15));
    for (const DocRow& line : l.editor.lines()) {
        EXPECT_DOUBLE_EQ(line.num("ISK5"), 1);
        EXPECT_DOUBLE_EQ(line.num("ISK5TUTARI"), 5);
    }
    EXPECT_DOUBLE_EQ(l.totalDiscount(), 15);
    EXPECT_DOUBLE_EQ(l.editor.header().num("GENISKTUT"), 15);
}

TEST(PurchaseInvoiceDiscount, theRateIsTakenAsTypedAndAGrossOfNothingSpreadsNothing) {
    Lines l;
    l.line(1, 1000);
    ASSERT_TRUE(spreadInvoiceDiscount(l.editor, 15));
    // 15 of 1000 is 1.5 percent, and the rate is kept with its fraction.
    EXPECT_DOUBLE_EQ(l.editor.lines()[0].num("ISK5"), 1.5);
    EXPECT_DOUBLE_EQ(l.editor.lines()[0].num("ISK5TUTARI"), 15);

    Lines empty;
    empty.line(1, 0);
    // A gross of 0 gives nothing to divide by, so the rate stays 0 and no discount appears in the
    // totals.
    spreadInvoiceDiscount(empty.editor, 15);
    EXPECT_DOUBLE_EQ(empty.editor.lines()[0].num("ISK5"), 0);
    EXPECT_DOUBLE_EQ(empty.totalDiscount(), 0);
}

TEST(PurchaseVatMode, leavingDahilTakesVatOutOfLinesWithoutARateOnly) {
    Lines l;
    // A new invoice starts in "Hariç", so this switch takes effect even without lines.
    ASSERT_TRUE(switchVatMode(l.editor, QStringLiteral("Dahil")));
    l.line(1, 118, 0);
    l.line(1, 100, 8);
    ASSERT_TRUE(switchVatMode(l.editor, QStringLiteral("Hariç")));
    // A line with no rate gives up the VAT of its card: 118 / 1.18 = 100, with 18 put on the line.
    // The second line has a rate of its own, so its price of 100 and its 8 percent stay as typed.
    EXPECT_NEAR(l.editor.lines()[0].num("FIYATI"), 100, 1e-9);
    EXPECT_DOUBLE_EQ(l.editor.lines()[0].num("KDV"), 18);
    EXPECT_NEAR(l.editor.lines()[1].num("FIYATI"), 100, 1e-9);
    EXPECT_DOUBLE_EQ(l.editor.lines()[1].num("KDV"), 8);
    EXPECT_NEAR(l.editor.lines()[1].num("KDVTUT"), 8, 1e-9);
    // The mode applied already divides nothing again.
    EXPECT_FALSE(switchVatMode(l.editor, QStringLiteral("Hariç")));
    EXPECT_NEAR(l.editor.lines()[0].num("FIYATI"), 100, 1e-9);
}

TEST(PurchaseLookup, aCodeFindsItsCardByCodeOrOneOfThreeBarcodesAndAScaleLabelByItsItem) {
    Lines l;
    // The cards hold their barcodes in different columns. The one in BARKODU3 is there to show
    // that this column is not searched, and the one in BARKODU is a number and not a text.
    insertCard("12345", "MANDALİNA", {{"BIRIM", "KG"}, {"KDV", 8.0}});
    insertCard("B1", "GREYFURT", {{"BIRIM", "KG"}, {"BARKODU1", "8690001"}});
    insertCard("B3", "KİVİ", {{"BIRIM", "KG"}, {"BARKODU3", "8690003"}});
    insertCard("N1", "NAR", {{"BIRIM", "KG"}, {"BARKODU", 8690009.0}});
    struct Case {
        const char* typed;
        const char* found;  // empty: no card
    };
    // A scale label has 13 digits and starts with 27 or 29; the five digits after that are the
    // card's code, so 2712345000017 finds 12345. The same digits behind 28, or a label one digit
    // short, find nothing. Blanks around a typed barcode are ignored.
    for (const Case& c : {Case{"K1", "K1"}, Case{"8690001", "B1"}, Case{" 8690009 ", "N1"},
                          Case{"8690003", ""}, Case{"2712345000017", "12345"}, Case{"2912345999990", "12345"},
                          Case{"2812345000017", ""}, Case{"271234500001", ""}}) {
        SCOPED_TRACE(c.typed);
        const int row = l.editor.appendLine();
        l.editor.lines()[std::size_t(row)].set("MALKODU", QString::fromLatin1(c.typed));
        const auto result = l.editor.lineLookupCode(row);
        if (*c.found) {
            ASSERT_EQ(result, DocumentEditor::LineResult::Updated);
            // A found card replaces the typed text with its own code, whatever was typed to find
            // it.
            EXPECT_EQ(l.editor.lines()[std::size_t(row)].text("MALKODU"), QString::fromLatin1(c.found));
        } else {
            EXPECT_EQ(result, DocumentEditor::LineResult::NoCard);
        }
    }
}

TEST(PurchaseCostView, aLineWithoutACostHasNoMarginPercent) {
    Lines l;
    testDatabase().exec(QStringLiteral("UPDATE stok SET SFIYAT1TEMP = 15 WHERE KODU = 'K1'"));
    const int free = l.line(2, 10);
    // A discount of 100 percent makes the goods free although the line has a price. The line was
    // computed when it was added, so it has to be computed again with the discount in place.
    l.editor.lines()[std::size_t(free)].set("ISK3", 100.0);
    lineCalc(l.editor.lines()[std::size_t(free)], std::nullopt, 1, l.editor.profile().lineCalcRules);
    l.line(4, 0);  // no price: not in the view
    const InvoiceCostRequest cost = invoiceCost(l.editor);
    EXPECT_EQ(cost.caption, QString::fromUtf8("KDVHariç Fatura Maliyet"));
    ASSERT_EQ(cost.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(cost.rows[0].value("NETALISFIYAT").toDouble(), 0);
    // With a cost of 0 there is no base for a percentage, so KARORAN is 0 and not a division by
    // zero. The profit itself is still shown: 15 - 0 for one piece and 30 for the two.
    EXPECT_DOUBLE_EQ(cost.rows[0].value("KARORAN").toDouble(), 0);
    EXPECT_DOUBLE_EQ(cost.rows[0].value("KAR").toDouble(), 15);
    EXPECT_DOUBLE_EQ(cost.rows[0].value("TOPLAMKAR").toDouble(), 30);
}
