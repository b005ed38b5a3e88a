/*
 * Checks the arithmetic that turns a line's amount, discounts and tax rates into its net, taxes
 * and totals, along with the rounding of stored amounts and the writing of an amount in Turkish
 * words. Most line tests build a LineCalcInput with input(), adjust rules or shares on the copy,
 * pass it to lineCalc and compare the LineFigures with literals worked out beforehand. Two tests
 * go through a DocRow instead, where figures are read from and written to named columns and an
 * excessive one is reported by its caption. The tests share no state, so their order does not
 * matter. Expected values depend on the rounding mode: ten-thousandths with ties to even by
 * default, whole kuruş with ties away from zero when toTheKurus is set.
 */
#include "documents/family/line_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "money/money.h"

#include "documents/family/amount_in_words.h"
#include "documents/family/document_figures.h"

using namespace zitra::documents;

namespace {

// One worked example; name is printed on failure, since the cases run in a loop and the line
// number alone would not tell them apart.
struct CalcCase {
    const char* name;
    LineCalcInput in;
    LineFigures expected;
};

// A shorter discount list is filled with zeros, so {10, 5} means 10 %, 5 % and three empty
// discounts. A missing general percent is nullopt, not 0. The rules, the invoice discount's share
// and the header rate keep their defaults, and tests that need them set them on the returned
// value.
LineCalcInput input(double amount, std::array<double, 5> discounts = {}, double otv = 0, double kdv = 0,
                    std::optional<double> general = std::nullopt) {
    LineCalcInput in;
    in.amount = amount;
    in.discounts = discounts;
    in.specialTaxRate = otv;
    in.vatRate = kdv;
    in.generalPercent = general;
    return in;
}

// Leaves out amount and currencyTotal, which figures() does not fill either; a test that cares
// about those two must check them itself. The comparison allows a few units in the last place, so
// literals may be written in plain decimals.
void expectFigures(const LineFigures& got, const LineFigures& want, const char* name) {
    for (int k = 0; k < 5; ++k)
        EXPECT_DOUBLE_EQ(got.discountAmounts[std::size_t(k)], want.discountAmounts[std::size_t(k)])
            << name << " discount " << k + 1;
    EXPECT_DOUBLE_EQ(got.generalShare, want.generalShare) << name;
    EXPECT_DOUBLE_EQ(got.totalDiscount, want.totalDiscount) << name;
    EXPECT_DOUBLE_EQ(got.net, want.net) << name;
    EXPECT_DOUBLE_EQ(got.specialTax, want.specialTax) << name;
    EXPECT_DOUBLE_EQ(got.vat, want.vat) << name;
    EXPECT_DOUBLE_EQ(got.total, want.total) << name;
}

// Arguments are positional and nearly all double, so swapping two of them compiles silently; the
// order is discounts, general share, total discount, net, special tax, VAT, total.
LineFigures figures(std::array<double, 5> discounts, double share, double totalDiscount, double net,
                    double specialTax, double vat, double total) {
    LineFigures f;
    f.discountAmounts = discounts;
    f.generalShare = share;
    f.totalDiscount = totalDiscount;
    f.net = net;
    f.specialTax = specialTax;
    f.vat = vat;
    f.total = total;
    return f;
}

}  // namespace

TEST(LineCalc, workedExamplesAndEdgeCases) {
    // First case traced: 10 % of 1234.5678 is 123.45678, and the 1111.11102 left is cut to
    // 1111.1110 before 5 % gives 55.55555. What remains, 1055.55545, ties to the even 1055.5554.
    // With a general percent the base is instead the amount less the unrounded discounts: 2.5 % of
    // 1055.55547 is 26.38888675, and the net keeps its eight decimals. The special tax raises the
    // VAT base but is not added to the total: 18 % of 250 + 25 is 49.5, and the total is 250 +
    // 49.5 = 299.5.
    const CalcCase cases[] = {
        {"two discounts, tie to even", input(1234.5678, {10, 5}, 0, 18),
         figures({123.45678, 55.55555}, 0, 179.01233, 1055.5554, 0, 189.999972, 1245.555372)},
        {"with a general discount", input(1234.5678, {10, 5}, 0, 18, 2.5),
         figures({123.45678, 55.55555}, 26.38888675, 205.40121675, 1029.16658325, 0, 185.249984985,
                 1214.416568235)},
        {"special tax in the VAT base", input(250, {}, 10, 18), figures({}, 0, 0, 250, 25, 49.5, 299.5)},
        {"special tax with a general discount", input(250, {}, 10, 18, 4),
         figures({}, 10, 10, 240, 24, 47.52, 287.52)},
        {"rate 8.5 acts as 8", input(100, {}, 0, 8.5), figures({}, 0, 0, 100, 0, 8, 108)},
        {"rate 18.5 acts as 18", input(100, {}, 0, 18.5), figures({}, 0, 0, 100, 0, 18, 118)},
        {"rate 9.5 acts as 10", input(100, {}, 0, 9.5), figures({}, 0, 0, 100, 0, 10, 110)},
        {"cascade tie goes to the even neighbour", input(12.3465, {10}),
         figures({1.23465}, 0, 1.23465, 11.1118, 0, 0, 11.1118)},
        {"a zero discount between two leaves the net", input(1000, {10, 0, 10}, 0, 0),
         figures({100, 0, 90}, 0, 190, 810, 0, 0, 810)},
        {"all five discounts with both taxes", input(1000, {10, 10, 10, 10, 10}, 10, 18),
         figures({100, 90, 81, 72.9, 65.61}, 0, 409.51, 590.49, 59.049, 116.91702, 707.40702)},
        {"a returned quantity", input(-12.3465, {10}),
         figures({-1.23465}, 0, -1.23465, -11.1118, 0, 0, -11.1118)},
        {"an empty line", input(0, {}, 10, 18), figures({}, 0, 0, 0, 0, 0, 0)},
    };
    for (const CalcCase& c : cases) expectFigures(lineCalc(c.in), c.expected, c.name);
}

// A document's line kept to the kuruş: each figure is rounded to the kuruş (a tie away from zero, judged on
// the decimal value) as it is formed, each discount taken of what the ones before it left, so the line's
// figures add up as it shows them.
TEST(LineCalc, aLineKeptToTheKurusAddsUpAsItShowsItsFigures) {
    // Works on copies and replaces the input's whole rule set, so any other rule must come in
    // through the second argument; one set on the input beforehand would be lost.
    const auto kurus = [](LineCalcInput in, LineCalcRules rules = {}) {
        rules.toTheKurus = true;
        in.rules = rules;
        return in;
    };
    // Takes the general percent of what the invoice discount's share has left: 1000 - 100 - 33.33
    // = 866.67, of which 10 % is 86.67. The default order would take it of 900 and give 90.
    LineCalcRules shareFirst;
    shareFirst.generalRateAfterShare = true;
    // The second discount's percent stays in the input but takes nothing off: with {10, 5} on 100
    // the second amount is 0 and the net is 90, not 85.5.
    LineCalcRules cardDiscountKept;
    cardDiscountKept.secondDiscountKept = true;
    // The price already holds the special tax, so it is extracted and not added: 24.68 * 8 / 108 =
    // 1.828..., kept as 1.83, while net and total stay 24.68.
    LineCalcRules contained;
    contained.containedSpecialTax = true;
    // A third of 100 has no exact kuruş value, so this case shows that the share itself is
    // rounded, to 33.33, before it enters the total discount of 220.
    LineCalcInput withShare = input(1000, {10}, 0, 18, 10.0);
    withShare.invoiceDiscountShare = 100.0 / 3;
    struct Case {
        const char* name;
        LineCalcInput in;
        double amount;
        LineFigures expected;
    };
    // The third case shows why the rounding happens at each step: 13.375 becomes 13.38, 2.5 % of
    // it 0.3345 becomes 0.33, 5 % of the remaining 13.05 is 0.6525 and becomes 0.65, leaving
    // 12.40. VAT of 2.232 becomes 2.23 and the total 14.63.
    const Case cases[] = {
        {"an amount between two kuruş", kurus(input(7 * 1.005, {}, 0, 8)), 7.04,
         figures({}, 0, 0, 7.04, 0, 0.56, 7.60)},
        {"a discount of a third decimal", kurus(input(3 * 0.333, {0, 0, 3}, 0, 18)), 1.00,
         figures({0, 0, 0.03}, 0, 0.03, 0.97, 0, 0.17, 1.14)},
        {"a general percent after a discount", kurus(input(5 * 2.675, {0, 0, 2.5}, 0, 18, 5.0)), 13.38,
         figures({0, 0, 0.33}, 0.65, 0.98, 12.40, 0, 2.23, 14.63)},
        {"each discount of what the one before left", kurus(input(1234.5678, {10, 5}, 0, 18)), 1234.57,
         figures({123.46, 55.56}, 0, 179.02, 1055.55, 0, 190, 1245.55)},
        {"the percent after the invoice discount's share", kurus(withShare, shareFirst), 1000,
         figures({100}, 86.67, 220, 780, 0, 140.40, 920.40)},
        {"the special tax on top of the net", kurus(input(0.995, {}, 10, 18)), 1.00,
         figures({}, 0, 0, 1.00, 0.10, 0.20, 1.20)},
        {"a special tax held in the price", kurus(input(24.68, {}, 8, 0), contained), 24.68,
         figures({}, 0, 0, 24.68, 1.83, 0, 24.68)},
        {"the card's discount kept aside", kurus(input(100, {10, 5}, 0, 18), cardDiscountKept), 100,
         figures({10, 0}, 0, 10, 90, 0, 16.20, 106.20)},
        {"a returned quantity", kurus(input(-2.675, {}, 0, 18)), -2.68,
         figures({}, 0, 0, -2.68, 0, -0.48, -3.16)},
    };
    for (const Case& c : cases) {
        const LineFigures f = lineCalc(c.in);
        expectFigures(f, c.expected, c.name);
        // The amount in the result is the rounded one, which can differ from the amount passed in,
        // as 7.035 against 7.04.
        EXPECT_DOUBLE_EQ(f.amount, c.amount) << c.name;
        // Every figure a whole number of kuruş, the net the amount less the discounts, the total net and VAT.
        const auto kurusCount = [](double figure) { return std::llround(figure * 100); };
        for (double figure : {f.amount, f.totalDiscount, f.net, f.specialTax, f.vat, f.total, f.generalShare})
            EXPECT_DOUBLE_EQ(figure * 100, double(kurusCount(figure))) << c.name << " " << figure;
        // The invoice discount's share has no field of its own among the figures compared here, so
        // it is taken from the input and rounded the same way. For the share case: 8667 + 3333 +
        // 10000 = 22000 kuruş. Counting in whole kuruş makes these sums exact, where adding
        // doubles could drift.
        std::int64_t discounts = kurusCount(f.generalShare) + kurusCount(c.in.invoiceDiscountShare);
        for (double amount : f.discountAmounts) discounts += kurusCount(amount);
        EXPECT_EQ(kurusCount(f.totalDiscount), discounts) << c.name;
        EXPECT_EQ(kurusCount(f.net), kurusCount(f.amount) - kurusCount(f.totalDiscount)) << c.name;
        EXPECT_EQ(kurusCount(f.total), kurusCount(f.net) + kurusCount(f.vat)) << c.name;
    }
    // Quantity times price is kept as the line keeps its amount.
    EXPECT_DOUBLE_EQ(keptAmount(7 * 1.005L, kurus({}).rules), 7.04);
    // Without toTheKurus the product is only narrowed to double, not rounded to a number of
    // decimals.
    EXPECT_DOUBLE_EQ(keptAmount(7 * 1.005L, LineCalcRules{}), double(7 * 1.005L));
}

// Discount percents keep their fraction, unlike the VAT rate, which is brought to a whole number
// first (8.5 acts as 8).
TEST(LineCalc, fractionalPercentsStayAsTyped) {
    const LineFigures f = lineCalc(input(100, {2.5}));
    EXPECT_DOUBLE_EQ(f.discountAmounts[0], 2.5);
    EXPECT_DOUBLE_EQ(f.net, 97.5);
}

// An empty header field and a typed 0 both become nullopt. The distinction matters because
// lineCalc forms the net differently once a percent is present, as the first two worked examples
// show.
TEST(LineCalc, headerPercentZeroOrEmptyComputesWithoutAShare) {
    EXPECT_FALSE(generalPercentOf(QVariant()).has_value());
    EXPECT_FALSE(generalPercentOf(0.0).has_value());
    ASSERT_TRUE(generalPercentOf(2.5).has_value());
    EXPECT_DOUBLE_EQ(*generalPercentOf(2.5), 2.5);
}

// The order shows in the numbers: 10 % is taken of the 900 left by the line discount and gives 90;
// taken after the share of 50 it would be 85. The net is then 900 - 90 - 50 = 760.
TEST(LineCalc, theInvoiceDiscountShareComesOffTheNetAndStays) {
    LineCalcInput in = input(1000, {10}, 0, 18);
    in.invoiceDiscountShare = 50;
    LineFigures f = lineCalc(in);
    EXPECT_DOUBLE_EQ(f.totalDiscount, 150);
    EXPECT_DOUBLE_EQ(f.net, 850);
    EXPECT_DOUBLE_EQ(f.vat, 153);
    EXPECT_DOUBLE_EQ(f.total, 1003);

    in.generalPercent = 10;  // the percent share is taken first, then the amount share
    f = lineCalc(in);
    EXPECT_DOUBLE_EQ(f.generalShare, 90);
    EXPECT_DOUBLE_EQ(f.totalDiscount, 240);
    EXPECT_DOUBLE_EQ(f.net, 760);
}

// 118 / 40 = 2.95, so VAT is included. A header rate of 0 yields 0 instead of a division by zero.
TEST(LineCalc, currencyTotalIsTheLineTotalOverTheHeaderRate) {
    LineCalcInput in = input(100, {}, 0, 18);
    in.headerRate = 40;
    EXPECT_DOUBLE_EQ(lineCalc(in).currencyTotal, 2.95);
    in.headerRate = 0;
    EXPECT_DOUBLE_EQ(lineCalc(in).currencyTotal, 0);
}

TEST(LineCalc, wholeRatesRoundHalfToEven) {
    EXPECT_EQ(wholeRate(12.5), 12);
    EXPECT_EQ(wholeRate(13.5), 14);
    EXPECT_EQ(wholeRate(8.5), 8);
    EXPECT_EQ(wholeRate(18.5), 18);
}

// Extraction runs on the discounted net: 106.2 * 18 / 118 = 16.2. In the last case VAT is 10 % of
// 90 = 9; had the contained tax of about 6.67 been added to the base, as without this rule, it
// would be higher. The tolerance is there because some expected values are themselves computed in
// double.
TEST(LineCalc, aContainedSpecialTaxIsPartOfTheNetAndTheVatIsTakenOfTheNetAlone) {
    struct Case {
        const char* name;
        LineCalcInput in;
        double net, specialTax, vat, total;
    };
    Case cases[] = {
        {"two discounts, no percent", input(100, {10, 5}, 18), 85.5, 85.5 * 18 / 118, 0, 85.5},
        {"the header percent", input(118, {}, 18, 0, 10.0), 106.2, 16.2, 0, 106.2},
        {"VAT rounded to ten-thousandths without a percent", input(12.3456, {}, 0, 8), 12.3456, 0, 0.9876,
         12.3456 + 0.9876},
        {"VAT on the net alone with a percent", input(100, {}, 8, 10, 10.0), 90, 90.0 * 8 / 108, 9, 99},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set here for all the cases, which is why the array is not const.
        c.in.rules.containedSpecialTax = true;
        const LineFigures f = lineCalc(c.in);
        EXPECT_NEAR(f.net, c.net, 1e-9);
        EXPECT_NEAR(f.specialTax, c.specialTax, 1e-9);
        EXPECT_NEAR(f.vat, c.vat, 1e-9);
        EXPECT_NEAR(f.total, c.total, 1e-9);
    }
}

// The bound is 1e14 itself, excluded, on both sides of zero. The caption names the first figure to
// leave the range: at 18 % the largest price has a VAT within it, so the total is blamed, whereas
// a rate of 1e13 already breaks the VAT. Just below the bound, 84745762711864 plus 18 % is
// 99999999999999.52 and is taken.
TEST(LineCalc, aLineIsExactOrRefusedByTheFigureThatLeavesTheRange) {
    using Wide = long double;
    struct Case {
        const char* name;
        double quantity, price, vat;
        const char* refusedBy;  // nullptr: taken
        double otv = 0, headerRate = 0;
    };
    const Case cases[] = {
        {"the largest price at 0 %", 1, 99999999999999, 0, nullptr},
        {"the same at 18 %: its total leaves the range", 1, 99999999999999, 18, "Net Satır Tutarı"},
        {"the same at 1 %", 1, 99999999999999, 1, "Net Satır Tutarı"},
        {"an amount in range, its total not", 1, 90000000000000, 18, "Net Satır Tutarı"},
        {"a total just below the bound", 1, 84745762711864, 18, nullptr},
        {"nine times the largest price", 9, 99999999999999, 0, "Tutar"},
        {"two halves of the bound", 2, 50000000000000, 0, "Tutar"},
        {"a returned quantity of nine", -9, 99999999999999, 0, "Tutar"},
        {"the largest price returned", -1, 99999999999999, 0, nullptr},
        {"a ten-thousandth of a ten-thousandth", 0.0001, 0.0001, 18, nullptr},
        {"a rate of tax beyond reason", 1, 99999999999999, 1e13, "KDV Tutarı"},
        {"a special tax of 200 %", 1, 99999999999999, 0, "ÖTV Tutarı", 200},
        {"a rate of currency near 0", 1, 99999999999999, 0, "Döviz Tutarı", 0, 0.0001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Multiplied in long double and narrowed once, so the amount carries a single rounding to
        // double.
        LineCalcInput in = input(double(Wide(c.quantity) * Wide(c.price)), {}, c.otv, c.vat);
        in.headerRate = c.headerRate;
        if (c.refusedBy) {
            // A plain EXPECT_THROW would not give access to the caption, and which figure is named
            // is the point of the case.
            try {
                lineCalc(in);
                ADD_FAILURE() << "taken";
            } catch (const zitra::money::OutOfRange& error) {
                EXPECT_EQ(error.caption(), c.refusedBy);
            }
            continue;
        }
        const LineFigures f = lineCalc(in);
        // Exact: the net is the amount to the ten-thousandth, the tax its rate of it, the total their sum.
        const Wide count = Wide(std::llround(Wide(in.amount) * 10000));
        // Compared exactly, not within a tolerance. The count of ten-thousandths stays below 1e18
        // for an amount in range, so it fits the integer llround returns; larger amounts were
        // refused above. An amount of 0.00000001 counts as 0 and gives a net of 0.
        EXPECT_EQ(f.net, double(count / 10000));
        EXPECT_EQ(f.vat, double(Wide(c.vat) * count / 100 / 10000));
        EXPECT_EQ(f.total, double(Wide(f.net) + Wide(f.vat)));
        // Returned quantities rightly give negative figures, so the sign is checked for positive
        // ones alone.
        if (c.quantity > 0) {
            for (const double figure : {f.net, f.vat, f.total}) EXPECT_GE(figure, 0);
        }
    }
}

// The row form of lineCalc reports the caption as its return value where the plain form throws.
// Figures formed before the refused one stay in the row; the refused one becomes NaN, so no stale
// or excessive number can be read from it.
TEST(LineCalc, aLineWhoseFiguresLeaveTheRangeHoldsNoNumberFromTheRefusedOneOn) {
    auto layout = std::make_shared<const RowLayout>(QStringList{"TUTAR",
                                                                "KDV",
                                                                "OTV",
                                                                "ISK1",
                                                                "ISK2",
                                                                "ISK3",
                                                                "ISK4",
                                                                "ISK5",
                                                                "ISK1TUTARI",
                                                                "ISK2TUTARI",
                                                                "ISK3TUTARI",
                                                                "ISK4TUTARI",
                                                                "ISK5TUTARI",
                                                                "SATIRISKONTOSU",
                                                                "TOPLAMISKONTOTUTARI",
                                                                "KDVSIZISKDUSTUTAR",
                                                                "OTVTOPLAMI",
                                                                "KDVTUT",
                                                                "TOPLAMSATIRTUTARI",
                                                                "DOVIZTUTAR"});
    DocRow line(layout);
    line.set("TUTAR", 90000000000000.0);
    line.set("KDV", 18.0);
    EXPECT_EQ(lineCalc(line, std::nullopt, 1), QStringLiteral("Net Satır Tutarı"));
    EXPECT_EQ(line.num("KDVSIZISKDUSTUTAR"), 90000000000000.0);
    EXPECT_EQ(line.num("KDVTUT"), 16200000000000.0);
    EXPECT_TRUE(std::isnan(line.num("TOPLAMSATIRTUTARI")));
    // Asked afterwards, the row gives the same answer without a recalculation, because NaN counts
    // as out of range.
    EXPECT_EQ(lineFigureOutOfRange(line), QStringLiteral("Net Satır Tutarı"));

    // A lower rate brings the total to 90000000000000 * 1.08 = 97200000000000, and recalculating
    // the same row replaces the NaN, so a refusal is not permanent.
    line.set("KDV", 8.0);
    EXPECT_EQ(lineCalc(line, std::nullopt, 1), std::nullopt);
    EXPECT_EQ(line.num("TOPLAMSATIRTUTARI"), 97200000000000.0);
    EXPECT_EQ(lineFigureOutOfRange(line), std::nullopt);

    line.set("TUTAR", 1e20);
    EXPECT_EQ(lineCalc(line, std::nullopt, 1), QStringLiteral("Tutar"));
    EXPECT_EQ(lineFigureOutOfRange(line), QStringLiteral("Tutar"));
}

TEST(LineCalc, aLineFigureIsWeighedAsItWouldBeStoredUpToTheLimit) {
    // The figures close to the limit either way, and those that are no number at all.
    const auto layout = std::make_shared<const RowLayout>(QStringList{"MALKODU", "TUTAR"});
    // Doubles just under 1e14 lie 1/64 apart, so 99999999999999.98 is still distinct from the
    // limit and tests the last kuruş values before it.
    const struct {
        double figure;
        bool refused;
    } cases[] = {{0.0, false},
                 {1e13, false},
                 {-1e13, false},
                 {99999999999999.98, false},
                 {-99999999999999.98, false},
                 {1e14, true},
                 {-1e14, true},
                 {1e15, true},
                 {std::numeric_limits<double>::quiet_NaN(), true},
                 {std::numeric_limits<double>::infinity(), true},
                 {-std::numeric_limits<double>::infinity(), true}};
    for (const auto& c : cases) {
        DocRow line(layout);
        line.set("TUTAR", c.figure);
        EXPECT_EQ(lineFigureOutOfRange(line),
                  c.refused ? std::optional<QString>(QStringLiteral("Tutar")) : std::optional<QString>())
            << c.figure;
        // Ties the row check to Money::inRange, which gives no value for a refused figure; if one
        // limit moved without the other, this would fail.
        EXPECT_EQ(lineFigureOutOfRange(line).has_value(), !zitra::money::Money::inRange(c.figure).has_value())
            << c.figure;
    }
    // A line of a table without the figures' columns, and a row of no table, hold none out of range.
    DocRow bare(std::make_shared<const RowLayout>(QStringList{"MALKODU"}));
    EXPECT_EQ(lineFigureOutOfRange(bare), std::nullopt);
    EXPECT_EQ(lineFigureOutOfRange(DocRow()), std::nullopt);
}

TEST(DocumentFigures, storedAmountsRoundATieAwayFromZero) {
    // 10.125 is an exact tie, which rounding to even would take to 10.12. 1.005 is held in binary
    // slightly below its decimal value, so naive rounding would give 1.00; 1.01 shows that the
    // decimal value decides. Currency amounts keep four decimals.
    const struct {
        double value, expected;
    } cases[] = {{10.125, 10.13}, {1.005, 1.01}, {0.375, 0.38}, {-2.345, -2.35}, {1245.555372, 1245.56}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(storedAmount(c.value), c.expected) << c.value;
    EXPECT_DOUBLE_EQ(storedCurrencyAmount(2.95005), 2.9501);
}

TEST(AmountInWords, writesLiraAndKurus) {
    // Mode 0 writes both parts, 1 the lira and 2 the kuruş, the latter two without outer spaces. A
    // part that is zero loses its words but keeps its unit, hence the leading space for 0.5 and
    // the three spaces for 1000000.
    const struct {
        int mode;
        double amount;
        const char* expected;
    } cases[] = {
        {0, 1234.56, "BİNİKİYÜZOTUZDÖRT TL  ELLİALTI KR"},
        {0, 1000000, "BİRMİLYON TL   KR"},
        {0, 0.5, " TL  ELLİ KR"},
        {0, 12.5, "ONİKİ TL  ELLİ KR"},
        {1, 1234.56, "BİNİKİYÜZOTUZDÖRT TL"},
        {2, 1234.56, "ELLİALTI KR"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(amountInWords(c.mode, c.amount), QString::fromUtf8(c.expected)) << c.amount;
}

TEST(AmountInWords, writesTheCurrencyWordsItIsGiven) {
    // The units are joined exactly as given, so their spacing belongs to the caller. One thousand
    // is BİN with no BİR before it, unlike BİRMİLYON.
    const struct {
        double amount;
        const char *lira, *cents, *expected;
    } cases[] = {
        {1250.5, " TL  ", " KR", "BİNİKİYÜZELLİ TL  ELLİ KR"},
        {1250.5, " YENİTÜRKLİRASI  ", " YENİKURUŞ", "BİNİKİYÜZELLİ YENİTÜRKLİRASI  ELLİ YENİKURUŞ"},
        {1000, " YENİTÜRKLİRASI  ", " YENİKURUŞ", "BİN YENİTÜRKLİRASI   YENİKURUŞ"},
        {0.07, " TL  ", " KR", " TL  YEDİ KR"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(amountInWords(c.amount, QString::fromUtf8(c.lira), QString::fromUtf8(c.cents)),
                  QString::fromUtf8(c.expected))
            << c.amount;
    // A negative amount has no wording and throws, so the sign of a returned total must be dealt
    // with before the call.
    EXPECT_THROW(amountInWords(-1.0, QStringLiteral(" TL  "), QStringLiteral(" KR")), std::invalid_argument);
}
