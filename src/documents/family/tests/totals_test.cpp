#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "documents/family/document_figures.h"
#include "documents/family/line_calc.h"
#include "documents/family/line_profit.h"
#include "documents/family/rate_breakdown.h"
#include "documents/family/totals_calc.h"

using namespace zitra::documents;

namespace {

std::shared_ptr<const RowLayout> lineLayout() {
    static auto layout = std::make_shared<const RowLayout>(
        QStringList{"TUTAR", "TOPLAMISKONTOTUTARI", "KDVTUT", "OTVTOPLAMI", "ISK1TUTARI", "ISK2TUTARI",
                    "ISK3TUTARI", "ISK4TUTARI", "ISK5TUTARI", "SATIRISKONTOSU", "KDV", "OTV", "ALISFIYATI",
                    "MIKTAR", "TOPLAMSATIRTUTARI"});
    return layout;
}

DocRow taxed(double vatRate, double vat, double specialRate = 0, double specialTax = 0) {
    DocRow line(lineLayout());
    line.set("KDV", vatRate);
    line.set("KDVTUT", vat);
    line.set("OTV", specialRate);
    line.set("OTVTOPLAMI", specialTax);
    return line;
}

DocRow amounts(double amount, double discount, double vat, double specialTax) {
    DocRow line(lineLayout());
    line.set("TUTAR", amount);
    line.set("TOPLAMISKONTOTUTARI", discount);
    line.set("KDVTUT", vat);
    line.set("OTVTOPLAMI", specialTax);
    return line;
}

}  // namespace

TEST(RateBreakdown, theWorkedExample) {
    const RateBreakdown b = rateBreakdown({taxed(18, 189.999972), taxed(8, 7), taxed(18, 9)});
    EXPECT_DOUBLE_EQ(b.vat[0].rate, 8);
    EXPECT_DOUBLE_EQ(b.vat[0].amount, 7);
    EXPECT_DOUBLE_EQ(b.vat[0].base, 87.5);
    EXPECT_DOUBLE_EQ(b.vat[1].rate, 18);
    EXPECT_DOUBLE_EQ(b.vat[1].amount, 199);
    EXPECT_EQ(b.vat[1].base, 1105.5555555555557);
    for (int i = 2; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(b.vat[std::size_t(i)].rate, 0);
        EXPECT_DOUBLE_EQ(b.vat[std::size_t(i)].amount, 0);
    }
}

TEST(RateBreakdown, aLineAtEighteenAndAHalfGoesWithEighteen) {
    const RateBreakdown b = rateBreakdown({taxed(18, 18), taxed(18.5, 36)});
    EXPECT_DOUBLE_EQ(b.vat[0].rate, 18);
    EXPECT_DOUBLE_EQ(b.vat[0].amount, 54);
    EXPECT_DOUBLE_EQ(b.vat[0].base, 300);
    EXPECT_DOUBLE_EQ(b.vat[1].rate, 0);
}

TEST(RateBreakdown, ratesSortAndASixthRateIsLeftOut) {
    const RateBreakdown b = rateBreakdown({taxed(18, 1), taxed(1, 1), taxed(8, 1), taxed(20, 1), taxed(10, 1),
                                           taxed(5, 1, 10, 2), taxed(8, 1, 20, 4)});
    const double expected[5] = {1, 8, 10, 18, 20};
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(b.vat[std::size_t(i)].rate, expected[i]);
    EXPECT_DOUBLE_EQ(b.vat[1].amount, 2);
    // The special tax buckets: rate 0 lines count in an empty bucket, then 10 and 20 sort ascending.
    EXPECT_DOUBLE_EQ(b.specialTax[0].rate, 10);
    EXPECT_DOUBLE_EQ(b.specialTax[0].amount, 2);
    EXPECT_DOUBLE_EQ(b.specialTax[0].base, 20);
    EXPECT_DOUBLE_EQ(b.specialTax[1].rate, 20);
}

TEST(TotalsCalc, theFooterFromTheLines) {
    const std::vector<DocRow> lines{amounts(250, 10, 47.52, 24),
                                    amounts(1234.5678, 179.01233, 189.999972, 0)};
    const FooterTotals t = totalsCalc(lines, {5, 0, 1}, 40);
    EXPECT_DOUBLE_EQ(t.gross, 1484.5678);
    EXPECT_DOUBLE_EQ(t.totalDiscount, 189.01233);
    EXPECT_DOUBLE_EQ(t.net, 1295.55547);
    EXPECT_DOUBLE_EQ(t.specialTax, 24);
    EXPECT_DOUBLE_EQ(t.vat, 237.519972);
    // The special tax counts once, from its own footer figure, with the expenses.
    EXPECT_DOUBLE_EQ(t.grandTotal, 1295.55547 + 237.519972 + 6 + 24);
    EXPECT_DOUBLE_EQ(t.currencyTotal, t.grandTotal / 40);
}

TEST(TotalsCalc, anEmptyDocumentTotalsItsExpensesAndARateOfZeroGivesNoCurrencyTotal) {
    const FooterTotals t = totalsCalc({}, {1.5, 2, 0}, 0);
    EXPECT_DOUBLE_EQ(t.grandTotal, 3.5);
    EXPECT_DOUBLE_EQ(t.currencyTotal, 0);
}

TEST(TotalsCalc, aContainedSpecialTaxStaysOutOfTheGrandTotal) {
    const DocRow line = amounts(118, 0, 0, 18);
    const Expenses expenses{2, 0, 1};
    EXPECT_DOUBLE_EQ(totalsCalc({line}, expenses, 1).grandTotal, 139);
    const FooterTotals contained = totalsCalc({line}, expenses, 1, false);
    EXPECT_DOUBLE_EQ(contained.grandTotal, 121);
    EXPECT_DOUBLE_EQ(contained.specialTax, 18);
}

TEST(TotalsCalc, footerFiguresKeepFifteenDigits) {
    EXPECT_EQ(footerValue(1245.555372), 1245.555372);
    EXPECT_EQ(footerValue(0.1 + 0.2), 0.3);
}

// A figure is what its text of 15 digits reads back as, bit for bit, whether or not it is written out: a
// zero of either sign, a sum of cents, a value of 16 or 17 digits, a tie at the 16th digit, the largest and
// smallest doubles, a quotient.
TEST(TotalsCalc, aFooterFigureIsItsFifteenDigitTextReadBack) {
    const auto shown = [](double value) { return QString::number(value, 'g', 15).toDouble(); };
    const double values[] = {0.0,
                             -0.0,
                             0.1 + 0.2,
                             1245.55,
                             -1245.55,
                             123456789012.34,
                             1234567890123.456,
                             1000000000000005.0,
                             9007199254740993.0,
                             0.30000000000000004,
                             2.0 / 3.0,
                             -100.0 / 7.0,
                             1e-320,
                             1.7976931348623157e308,
                             2.2250738585072014e-308,
                             118.00000000000001,
                             99999999999999.99,
                             999999999999999.9};
    for (const double value : values) {
        const double expected = shown(value);
        const double figure = footerValue(value);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(figure), std::bit_cast<std::uint64_t>(expected))
            << QString::number(value, 'g', 17).toStdString();
    }
    // Sums of many cents, as a long document's footer adds them.
    double sum = 0;
    for (int cents = 1; cents < 20000; cents += 7) {
        sum += cents / 100.0;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(footerValue(sum)), std::bit_cast<std::uint64_t>(shown(sum)))
            << QString::number(sum, 'g', 17).toStdString();
    }
}

// The footer asked again with nothing changed is the one given before; asked with other expenses, another
// rate or the special tax left out, or after a line changed, it is the full re-total of what it is asked.
TEST(FooterSums, aFooterAskedAgainFollowsWhatItIsAskedWith) {
    std::vector<DocRow> lines{amounts(100.1, 10.3, 16.2, 4.4), amounts(50.7, 0, 9.1, 0)};
    FooterSums footer;
    const Expenses some{2.5, 0, 1};
    const Expenses other{0, 3, 0};
    const auto same = [&](const Expenses& expenses, double rate, bool addsSpecialTax) {
        const FooterTotals kept = footer.totals(lines, expenses, rate, addsSpecialTax);
        const FooterTotals full = totalsCalc(lines, expenses, rate, addsSpecialTax);
        EXPECT_EQ(kept.grandTotal, full.grandTotal);
        EXPECT_EQ(kept.currencyTotal, full.currencyTotal);
        EXPECT_EQ(kept.gross, full.gross);
        EXPECT_EQ(kept.specialTax, full.specialTax);
    };
    same(some, 40, true);
    same(some, 40, true);
    same(other, 40, true);
    same(other, 20, true);
    same(other, 20, false);
    lines[0] = amounts(80.3, 1.2, 14.1, 0);
    footer.changedFrom(0);
    same(other, 20, false);
    lines.push_back(amounts(5, 0, 0.9, 0));
    footer.changedFrom(2);
    same(other, 20, false);
}

// A long run of edits as a user makes them (lines typed at the end, lines changed and removed anywhere, the
// whole document reloaded): after each, the footer kept line by line is bit for bit the full re-total.
TEST(FooterSums, aLongRunOfEditsEndsWithTheFooterOfAFullReTotal) {
    std::uint64_t seed = 0x2545F4914F6CDD1DULL;
    const auto next = [&seed](std::uint64_t below) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return (seed >> 33) % below;
    };
    // Amounts with binary fractions, so the order of the additions shows in the last bits.
    const auto amount = [&next] { return double(next(2000000)) / 1000.0 + 0.1; };
    const auto line = [&] {
        DocRow row = amounts(amount(), amount() / 7, amount() / 3, next(4) == 0 ? amount() / 9 : 0.0);
        row.set("ISK1TUTARI", amount() / 11);
        row.set("ISK4TUTARI", amount() / 13);
        row.set("SATIRISKONTOSU", amount() / 17);
        row.set("ALISFIYATI", amount() / 19);
        row.set("MIKTAR", double(next(9)) + 0.25);
        row.set("TOPLAMSATIRTUTARI", amount() / 5);
        return row;
    };
    std::vector<DocRow> lines;
    FooterSums footer;
    double naiveGross = 0;  // the gross kept by taking a line off and adding it back
    int naiveDrifted = 0;
    const Expenses expenses{2.5, 0, 1};
    for (int step = 0; step < 1500; ++step) {
        const std::uint64_t what = next(10);
        if (lines.empty() || what < 4) {
            lines.push_back(line());
            footer.changedFrom(lines.size() - 1);
            naiveGross += lines.back().num("TUTAR");
        } else if (what < 8) {
            const std::size_t row = next(lines.size());
            naiveGross -= lines[row].num("TUTAR");
            lines[row] = line();
            footer.changedFrom(row);
            naiveGross += lines[row].num("TUTAR");
        } else if (what == 8) {
            const std::size_t row = next(lines.size());
            naiveGross -= lines[row].num("TUTAR");
            lines.erase(lines.begin() + std::ptrdiff_t(row));
            footer.changedFrom(row);
        } else {
            footer.changedAll();
        }
        const FooterTotals kept = footer.totals(lines, expenses, 40);
        const FooterTotals full = totalsCalc(lines, expenses, 40);
        ASSERT_EQ(kept.gross, full.gross) << "step " << step;
        ASSERT_EQ(kept.totalDiscount, full.totalDiscount) << "step " << step;
        ASSERT_EQ(kept.net, full.net) << "step " << step;
        ASSERT_EQ(kept.vat, full.vat) << "step " << step;
        ASSERT_EQ(kept.specialTax, full.specialTax) << "step " << step;
        ASSERT_EQ(kept.generalShareSum, full.generalShareSum) << "step " << step;
        ASSERT_EQ(kept.discountSums, full.discountSums) << "step " << step;
        ASSERT_EQ(kept.grandTotal, full.grandTotal) << "step " << step;
        ASSERT_EQ(kept.currencyTotal, full.currencyTotal) << "step " << step;
        // The profit the footer shows, asked on every other step, kept the same way.
        if (step % 2 == 0) {
            const FooterProfit keptProfit = footerProfit(footer.profitSums(lines, "TOPLAMSATIRTUTARI"),
                                                         ProfitBasis::LineTotal, full.grandTotal, full.net);
            const FooterProfit fullProfit =
                footerProfit(lines, "TOPLAMSATIRTUTARI", ProfitBasis::LineTotal, full.grandTotal, full.net);
            ASSERT_EQ(keptProfit.profit, fullProfit.profit) << "step " << step;
            ASSERT_EQ(keptProfit.percent, fullProfit.percent) << "step " << step;
        }
        if (step % 3 == 0) {
            long double quantity = 0;
            for (const DocRow& row : lines) quantity += row.num("MIKTAR");
            ASSERT_EQ(footer.columnSum(lines, "MIKTAR"), double(quantity)) << "step " << step;
        }
        double inOrder = 0;
        for (const DocRow& row : lines) inOrder += row.num("TUTAR");
        if (naiveGross != inOrder)
            ++naiveDrifted;
    }
    EXPECT_GT(naiveDrifted, 0) << "the edits are too tame to tell a delta from a re-total";
}

namespace {

// A line as the line calculation leaves it, in a table that holds the taxed net.
DocRow calculated(double amount, double vatRate, double specialRate = 0, bool contained = false) {
    static auto layout = std::make_shared<const RowLayout>(QStringList{"TUTAR",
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
                                                                       "KDV",
                                                                       "KDVTUT",
                                                                       "OTV",
                                                                       "OTVTOPLAMI",
                                                                       "TOPLAMSATIRTUTARI",
                                                                       "DOVIZTUTAR"});
    DocRow line(layout);
    line.set("TUTAR", amount);
    line.set("KDV", vatRate);
    line.set("OTV", specialRate);
    LineCalcRules rules;
    rules.containedSpecialTax = contained;
    EXPECT_FALSE(lineCalc(line, std::nullopt, 0, rules));
    // As the save stores the line: its amounts at two decimals.
    for (const char* column : {"KDVSIZISKDUSTUTAR", "KDVTUT"})
        line.set(column, storedAmount(line.num(column)));
    return line;
}

}  // namespace

TEST(RateBreakdown, aVatBaseIsTheSumOfWhatItsLinesWereTaxedOn) {
    struct Case {
        const char* name;
        std::vector<DocRow> lines;
        bool contained;
        std::vector<std::pair<double, double>> rateAndBase;
    };
    const Case cases[] = {
        {"the invoice of two rates",
         {calculated(40 * 12.345, 18), calculated(1250 * 7.5, 8)},
         false,
         {{8, 9375}, {18, 493.80}}},
        {"two lines of five cents", {calculated(0.05, 18), calculated(0.05, 18)}, false, {{18, 0.10}}},
        {"a tax without rounding", {calculated(1000, 18)}, false, {{18, 1000}}},
        {"a special tax on top of the net", {calculated(100, 18, 10)}, false, {{18, 110}}},
        {"a special tax held in the price", {calculated(100, 18, 10, true)}, true, {{18, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RateBreakdown b = rateBreakdown(c.lines, c.contained);
        for (std::size_t i = 0; i < c.rateAndBase.size(); ++i) {
            EXPECT_DOUBLE_EQ(b.vat[i].rate, c.rateAndBase[i].first);
            EXPECT_NEAR(b.vat[i].base, c.rateAndBase[i].second, 1e-9);
        }
        for (std::size_t i = c.rateAndBase.size(); i < 5; ++i) EXPECT_DOUBLE_EQ(b.vat[i].base, 0);
    }
    // The two bases of the invoice add up to its net.
    const RateBreakdown invoice = rateBreakdown({calculated(40 * 12.345, 18), calculated(1250 * 7.5, 8)});
    EXPECT_NEAR(invoice.vat[0].base + invoice.vat[1].base, 9868.80, 1e-9);
    EXPECT_NEAR(invoice.vat[1].amount, 88.88, 1e-9);
}

TEST(RateBreakdown, aDocumentHoldsNoMoreRatesThanItsBucketsCarry) {
    const auto vatLines = [](std::initializer_list<double> rates) {
        std::vector<DocRow> lines;
        for (double rate : rates) lines.push_back(taxed(rate, rate == 0 ? 0 : 1));
        return lines;
    };
    const QString sixthVat =
        QString::fromUtf8("%5 KDV Oranı Eklenemez: Bir Belgede En Fazla 5 Farklı KDV Oranı Olabilir.");
    const struct {
        const char* name;
        std::vector<DocRow> lines;
        std::optional<std::size_t> breach;  // the first line beyond the buckets
        QString message;
    } cases[] = {
        {"five rates beside exempt lines", vatLines({0, 1, 8, 0, 10, 18, 20, 8}), std::nullopt, {}},
        {"a sixth rate", vatLines({1, 8, 10, 18, 20, 18, 5, 1}), 6, sixthVat},
        {"a sixth rate after an exempt line", vatLines({0, 20, 18, 10, 8, 1, 0, 5}), 7, sixthVat},
        // 18,5 is taxed and summed at 18: no rate of its own.
        {"eighteen and a half beside eighteen", vatLines({1, 8, 10, 18, 20, 18.5}), std::nullopt, {}},
        {"a fifth special tax rate",
         {taxed(18, 1, 10, 1), taxed(18, 1, 20, 1), taxed(18, 1, 0, 0), taxed(18, 1, 25, 1),
          taxed(18, 1, 30, 1), taxed(18, 1, 20, 1), taxed(18, 1, 40, 1)},
         6,
         QString::fromUtf8("%40 ÖTV Oranı Eklenemez: Bir Belgede En Fazla 4 Farklı ÖTV Oranı Olabilir.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RateLimitBreach> breach = firstLineBeyondRateLimit(c.lines);
        ASSERT_EQ(breach.has_value(), c.breach.has_value());
        for (std::size_t row = 0; row < c.lines.size(); ++row) {
            const std::optional<QString> refusal = rateLimitRefusal(c.lines, row);
            // The first line beyond is refused beside the lines before it and the ones after; so is any other
            // line whose rate only it holds, but none whose rate another line holds as well.
            if (c.breach && row == *c.breach) {
                EXPECT_EQ(refusal.value_or(QString()), c.message) << row;
                EXPECT_EQ(breach->message, c.message);
                EXPECT_EQ(breach->line, row);
            }
            if (!c.breach) {
                EXPECT_FALSE(refusal) << row;
            }
        }
        // Every bucket that is filled holds the lines of its rate: no tax is left out of the summary.
        if (!c.breach) {
            const RateBreakdown b = rateBreakdown(c.lines);
            double summed = 0, taxes = 0;
            for (const RateBucket& bucket : b.vat) summed += bucket.amount;
            for (const DocRow& line : c.lines) taxes += line.num("KDVTUT");
            EXPECT_DOUBLE_EQ(summed, taxes);
        }
    }
    // A line whose rate another line holds passes beside five others; the line of a sixth does not, until it
    // takes one of theirs.
    std::vector<DocRow> lines = vatLines({1, 8, 10, 18, 20, 5});
    EXPECT_TRUE(rateLimitRefusal(lines, 5));
    lines[5].set("KDV", 8.0);
    EXPECT_FALSE(rateLimitRefusal(lines, 5));
    EXPECT_FALSE(firstLineBeyondRateLimit(lines));
}
