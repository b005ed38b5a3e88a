/*
 * Checks the document-wide discounts and the VAT mode switch by their effect on the stored line
 * columns, with the expected amounts worked out by hand. Each document test builds an Editor,
 * fills it with lines that are already calculated, calls the function under test and compares the
 * lines through expectColumns or direct reads. The functions return whether they changed anything,
 * so several tests call them twice and expect false the second time. Building an Editor clears the
 * documents in the shared test database, so cards are inserted after it.
 */
#include "documents/family/document_discounts.h"

#include <gtest/gtest.h>

#include "documents/family/line_calc.h"
#include "documents/family/line_commands.h"
#include "documents/family/vat_mode.h"
#include "documents_test_support.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

namespace {

// Wraps a DocumentEditor on the sales profile with a header rate of 1. The constructor body runs
// after the editor member is built, so clearDocuments() comes second.
struct Editor {
    DocumentEditor editor{testDatabase(), salesProfile(), login()};
    Editor() {
        clearDocuments();
        editor.header().set("DOVIZKUR", 1.0);
    }
    // A finished line: quantity, amount (the price follows from them) and the other columns given.
    int line(const QString& code, double quantity, double amount, const QVariantMap& values = {}) {
        // The reference taken below points into the editor's line vector, so it must not be kept
        // across another appendLine().
        const int row = editor.appendLine();
        DocRow& l = editor.lines()[std::size_t(row)];
        l.set("MALKODU", code);
        l.set("MALADI", code);
        l.set("MIKTAR", quantity);
        // The quantity must not be zero. A return of -1 for -25 still gets a price of 25.
        l.set("FIYATI", amount / quantity);
        l.set("TUTAR", amount);
        // Set before lineCalc so that the rates and discounts given here enter the calculation; a
        // value given here also replaces one set above.
        for (auto it = values.cbegin(); it != values.cend(); ++it) l.set(it.key(), it.value());
        // The general percent is read from the header, so a line added after a percent was applied
        // is calculated with it.
        lineCalc(l, generalPercentOf(editor.header().value("ISKORN")), editor.header().num("DOVIZKUR"),
                 editor.profile().lineCalcRules);
        editor.mirrorLineSync(row);
        return row;
    }
    // The two lines of the examples: 250 with ÖTV 10 and VAT 18; 100 with a 2.5 % discount and VAT 8.
    void twoLines() {
        line("A", 10, 250, {{"OTV", 10.0}, {"KDV", 18.0}});
        line("B", 4, 100, {{"ISK1", 2.5}, {"KDV", 8.0}});
    }
    const DocRow& at(int row) const { return editor.lines()[std::size_t(row)]; }
};

// One column with its expected value on the first, second and third line.
struct Expected {
    const char* column;
    double a, b, c;
};

// Compares as many lines as the document has, up to three. In a two-line document the third value
// is not looked at, so the tables put 0 there.
void expectColumns(const Editor& e, std::initializer_list<Expected> rows, const char* step) {
    for (const Expected& x : rows) {
        const double want[3] = {x.a, x.b, x.c};
        for (int row = 0; row < int(e.editor.lines().size()) && row < 3; ++row)
            EXPECT_NEAR(e.at(row).num(x.column), want[row], 1e-9)
                << step << ": line " << row << " " << x.column;
    }
}

}  // namespace

// No percent and a percent of zero are different results: "0" gives nullopt while "0.0" gives 0.0.
// An empty or blank entry is valid, and text that is no number is marked invalid and carries no
// percent.
TEST(GeneralPercent, theTypedTextGivesThePercent) {
    const struct {
        const char* typed;
        bool valid;
        std::optional<double> percent;
    } cases[] = {
        {"", true, std::nullopt}, {"  ", true, std::nullopt},   {"0", true, std::nullopt},
        {"4", true, 4.0},         {" 2.5 ", true, 2.5},         {"2,5", true, 2.5},
        {"0.0", true, 0.0},       {"abc", false, std::nullopt},
    };
    for (const auto& c : cases) {
        const PercentEntry entry = percentEntry(QString::fromUtf8(c.typed));
        EXPECT_EQ(entry.valid, c.valid) << c.typed;
        EXPECT_EQ(entry.percent, c.percent) << c.typed;
    }
}

TEST(GeneralPercent, fourPercentOverTwoLinesAndClearedAgain) {
    Editor e;
    e.twoLines();
    // The percent works on what the line's own discount left: the second line goes 100 to 97.5,
    // and 4 % of that is 3.9, leaving 93.6. On the first line ÖTV is 10 % of 240 = 24 and enters
    // the VAT base: 264 * 0.18 = 47.52.
    EXPECT_TRUE(applyGeneralPercent(e.editor, 4.0));
    EXPECT_DOUBLE_EQ(e.editor.header().num("ISKORN"), 4);
    expectColumns(e,
                  {{"ISK1TUTARI", 0, 2.5, 0},
                   {"SATIRISKONTOSU", 10, 3.9, 0},
                   {"KDVSIZISKDUSTUTAR", 240, 93.6, 0},
                   {"OTVTOPLAMI", 24, 0, 0},
                   // 7,488 kept to the kuruş.
                   {"KDVTUT", 47.52, 7.49, 0},
                   {"TOPLAMSATIRTUTARI", 287.52, 101.09, 0}},
                  "percent 4");
    // The line totals leave ÖTV out and the grand total adds it: 287.52 + 101.09 + 24 = 412.61.
    EXPECT_DOUBLE_EQ(e.editor.totalsCalc().grandTotal, 412.61);
    EXPECT_TRUE(e.editor.hasChanges());
    // Enter and the focus leaving run it twice: the second run changes nothing.
    EXPECT_FALSE(applyGeneralPercent(e.editor, 4.0));

    for (const char* cleared : {"", "0"}) {
        applyGeneralPercent(e.editor, 4.0);
        applyGeneralPercent(e.editor, percentEntry(QString::fromLatin1(cleared)).percent);
        expectColumns(e, {{"SATIRISKONTOSU", 0, 0, 0}, {"KDVSIZISKDUSTUTAR", 250, 97.5, 0}}, cleared);
        EXPECT_TRUE(e.editor.header().isEmpty("ISKORN")) << cleared;
    }
}

// The columns must stay empty, not become 0, because a stored zero does not count as empty.
TEST(GeneralPercent, theBlankLineAtTheEndStaysBlank) {
    Editor e;
    e.twoLines();
    e.editor.appendLine();
    applyGeneralPercent(e.editor, 4.0);
    EXPECT_TRUE(e.at(2).isEmpty("SATIRISKONTOSU"));
    EXPECT_TRUE(e.at(2).isEmpty("TOPLAMSATIRTUTARI"));
}

TEST(InvoiceDiscount, thirtyInEqualSharesKeepsTheSmallLine) {
    Editor e;
    e.twoLines();
    e.line("C", 0.5, 20, {{"KDV", 8.0}});
    // The shares are equal, not in proportion to the amounts: 30 / 3 = 10 each, so the line of 20
    // keeps 10. Grand total: (240 + 24 + 47.52) + (87.5 + 7) + (10 + 0.8) = 416.82.
    EXPECT_TRUE(spreadInvoiceDiscount(e.editor, 30));
    ASSERT_EQ(e.editor.lines().size(), 3u);
    EXPECT_DOUBLE_EQ(e.editor.header().num("GENISKTUT"), 30);
    expectColumns(e,
                  {{kInvoiceDiscountShareColumn, 10, 10, 10},
                   {"POZISYON", 0, 0, 0},
                   {"TOPLAMISKONTOTUTARI", 10, 12.5, 10},
                   {"KDVSIZISKDUSTUTAR", 240, 87.5, 10},
                   {"KDVTUT", 47.52, 7, 0.8}},
                  "amount 30");
    EXPECT_DOUBLE_EQ(e.editor.totalsCalc().grandTotal, 416.82);
    EXPECT_FALSE(spreadInvoiceDiscount(e.editor, 30));

    // A later edit of the line's quantity keeps its share.
    e.editor.lines()[2].set("MIKTAR", 1.0);
    // Recalculates the line after its quantity cell: the price is 20 / 0.5 = 40, so one unit gives
    // 40, less the share of 10 leaves 30.
    e.editor.lineLookupCell(2, QStringLiteral("MIKTAR"));
    EXPECT_DOUBLE_EQ(e.at(2).num("TUTAR"), 40);
    EXPECT_DOUBLE_EQ(e.at(2).num(kInvoiceDiscountShareColumn), 10);
    EXPECT_DOUBLE_EQ(e.at(2).num("KDVSIZISKDUSTUTAR"), 30);

    // No amount takes every share off again.
    for (double none : {0.0, -5.0}) {
        // Puts the shares back first, so that the negative amount also has something to remove
        // after the zero has run.
        spreadInvoiceDiscount(e.editor, 30);
        spreadInvoiceDiscount(e.editor, none);
        expectColumns(e, {{kInvoiceDiscountShareColumn, 0, 0, 0}, {"KDVSIZISKDUSTUTAR", 250, 97.5, 40}},
                      "no amount");
    }
}

// The returned line is not counted in the division either: 30 / 2 = 15 for each of the other two,
// and the return stays at -25.
TEST(InvoiceDiscount, onlyLinesWithAQuantityTakeAShare) {
    Editor e;
    e.twoLines();
    e.line("R", -1, -25, {{"KDV", 8.0}});  // a returned item
    spreadInvoiceDiscount(e.editor, 30);
    expectColumns(e, {{kInvoiceDiscountShareColumn, 15, 15, 0}, {"KDVSIZISKDUSTUTAR", 235, 82.5, -25}},
                  "return line");
}

TEST(InvoiceDiscount, thePercentAndTheAmountBothComeOff) {
    Editor e;
    e.twoLines();
    applyGeneralPercent(e.editor, 4.0);
    // The percent is taken before the share, so it stays 3.9 on the second line: 2.5 + 3.9 + 10 =
    // 16.4 off 100, leaving 83.6.
    spreadInvoiceDiscount(e.editor, 20);
    expectColumns(e,
                  {{"SATIRISKONTOSU", 10, 3.9, 0},
                   {"TOPLAMISKONTOTUTARI", 20, 16.4, 0},
                   {"KDVSIZISKDUSTUTAR", 240 - 10, 93.6 - 10, 0}},
                  "both");
    // The percent applied afterwards keeps the shares.
    applyGeneralPercent(e.editor, std::nullopt);
    expectColumns(e, {{"SATIRISKONTOSU", 0, 0, 0}, {"KDVSIZISKDUSTUTAR", 240, 87.5, 0}}, "percent off");
}

TEST(InvoiceDiscount, aLinePastedIntoAnotherInvoiceLeavesItsShareBehind) {
    Editor from;
    from.twoLines();
    spreadInvoiceDiscount(from.editor, 30);
    std::vector<QVariantMap> buffer;
    linesCopy(from.editor, buffer);
    ASSERT_EQ(buffer.size(), 2u);

    Editor to;
    // The line's own discount does travel with the copy, which is why the second line reads 97.5
    // and not 100.
    ASSERT_TRUE(linesPaste(to.editor, -1, buffer).done());
    ASSERT_EQ(to.editor.lines().size(), 2u);
    expectColumns(to, {{kInvoiceDiscountShareColumn, 0, 0, 0}, {"KDVSIZISKDUSTUTAR", 250, 97.5, 0}},
                  "pasted");
}

TEST(VatMode, twoAt118IncludedThenExcluded) {
    Editor e;
    insertCard("K18", "KDVLİ", {{"KDV", 18.0}});
    e.editor.header().set(kVatModeColumn, QString::fromUtf8(kVatIncluded));
    // The line carries rate 0 while VAT is included; the 18 must come from the card. The unit
    // price is 236 / 2 = 118.
    e.line("K18", 2, 236, {{"KDV", 0.0}});
    const QString excluded = QString::fromUtf8(kVatExcluded);
    const QString included = QString::fromUtf8(kVatIncluded);

    // 118 / 1.18 = 100, so the net amount is 200, VAT 36, and the line total stays 236.
    EXPECT_TRUE(switchVatMode(e.editor, excluded));
    const auto expectExcluded = [&e](const char* step) {
        const DocRow& l = e.at(0);
        EXPECT_DOUBLE_EQ(l.num("FIYATI"), 100) << step;
        EXPECT_DOUBLE_EQ(l.num("TUTAR"), 200) << step;
        EXPECT_DOUBLE_EQ(l.num("KDV"), 18) << step;
        EXPECT_DOUBLE_EQ(l.num("KDVTUT"), 36) << step;
        EXPECT_DOUBLE_EQ(l.num("TOPLAMSATIRTUTARI"), 236) << step;
    };
    expectExcluded("to Hariç");
    EXPECT_EQ(e.editor.header().text(kVatModeColumn), excluded);
    // Leaving the box again with the same mode divides nothing again.
    EXPECT_FALSE(switchVatMode(e.editor, excluded));
    expectExcluded("Hariç again");

    // Going back does not restore 118: the rate and the VAT drop to 0 while the price stays 100,
    // so the total becomes 200.
    EXPECT_TRUE(switchVatMode(e.editor, included));
    // A copy, so the comparison below would show any change made by the repeated switch.
    const std::vector<DocRow> once = e.editor.lines();
    EXPECT_DOUBLE_EQ(once[0].num("KDV"), 0);
    EXPECT_DOUBLE_EQ(once[0].num("KDVTUT"), 0);
    EXPECT_DOUBLE_EQ(once[0].num("FIYATI"), 100);
    EXPECT_DOUBLE_EQ(once[0].num("TOPLAMSATIRTUTARI"), 200);
    EXPECT_FALSE(switchVatMode(e.editor, included));
    EXPECT_TRUE(e.editor.lines() == once);
    EXPECT_FALSE(switchVatMode(e.editor, QStringLiteral("dahil")));  // not a mode the box offers
}

// TIP decides whether the rate is looked up on the stock card or the service card. The currency
// price is the new price over the header rate, 100 / 40 = 2.5, and 0 when that rate is 0. With no
// card found the rate is 0 and the price stays 50, yet the switch still reports a change.
TEST(VatMode, theRateComesFromTheLinesOwnCard) {
    const struct {
        const char* name;
        const char* kind;
        double headerRate;
        double price;
        double newPrice, newRate, currencyPrice;
    } cases[] = {
        {"stock card at 18, rate 40", "Malzeme", 40, 118, 100, 18, 2.5},
        {"service card at 8", "Hizmet", 1, 108, 100, 8, 100},
        {"no card", "Malzeme", 1, 50, 50, 0, 50},
        {"no header rate", "Malzeme", 0, 118, 100, 18, 0},
    };
    for (const auto& c : cases) {
        Editor e;
        insertCard("S18", "STOK", {{"KDV", 18.0}});
        testDatabase().exec(
            QStringLiteral("INSERT INTO hizmetkarti (SIRKOD, KODU, ADI, KDV) VALUES (?, 'H8', 'NAKLİYE', 8)"),
            {company()});
        e.editor.header().set("DOVIZKUR", c.headerRate);
        e.editor.header().set(kVatModeColumn, QString::fromUtf8(kVatIncluded));
        const QString kind = QString::fromLatin1(c.kind);
        // The case name itself selects the unknown code, so renaming "no card" would make that
        // case use the stock card.
        const QString code = kind == QLatin1String("Hizmet") ? QStringLiteral("H8")
                             : QString::fromLatin1(c.name) == QLatin1String("no card")
                                 ? QStringLiteral("YOK")
                                 : QStringLiteral("S18");
        e.line(code, 3, 3 * c.price, {{"TIP", kind}, {"KDV", 0.0}});
        ASSERT_TRUE(switchVatMode(e.editor, QString::fromUtf8(kVatExcluded))) << c.name;
        EXPECT_NEAR(e.at(0).num("FIYATI"), c.newPrice, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(e.at(0).num("KDV"), c.newRate) << c.name;
        EXPECT_NEAR(e.at(0).num("TUTAR"), 3 * c.newPrice, 1e-9) << c.name;
        EXPECT_NEAR(e.at(0).num("DOVIZFIYATI"), c.currencyPrice, 1e-9) << c.name;
        // The total including VAT survives the switch: 3 * 100 * 1.18 = 354 = 3 * 118.
        EXPECT_NEAR(e.at(0).num("TOPLAMSATIRTUTARI"), 3 * c.price, 1e-9) << c.name;
    }
}
