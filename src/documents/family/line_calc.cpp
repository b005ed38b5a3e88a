/*
 * Works out a document line's discounts, net, taxes and total and writes them back into the line's
 * columns. Control runs from those columns into a LineCalcInput, through computeLine, which hands
 * over to computeKurusLine when the rules keep the line to the kuruş, and back through
 * writeLineFigures. Both computations fill the caller's LineFigures step by step, later figures
 * resting on earlier ones, so the order of the steps is part of the result. A figure out of range
 * ends the computation by an exception: the lineCalc that returns figures lets it pass, while
 * writeLineCalc catches it and still writes the line.
 */
#include "documents/family/line_calc.h"

#include <cmath>
#include <limits>
#include <vector>

#include "money/money.h"
#include "money/rounding.h"

namespace zitra::documents {

namespace {

using Wide = long double;

// These captions are shared by the computation and by lineFigureOutOfRange, so a refusal names a
// figure the same way whichever of the two finds it.
constexpr const char* kNetCaption = "Net KDV 'siz Tutar";
constexpr const char* kTotalDiscountCaption = "İskonto Toplamı";
constexpr const char* kSpecialTaxCaption = "ÖTV Tutarı";
constexpr const char* kVatCaption = "KDV Tutarı";
constexpr const char* kTotalCaption = "Net Satır Tutarı";

// The three arrays run in parallel: index k is the same discount in its percent column, its amount
// column and its caption.
const char* const kDiscountColumns[5] = {"ISK1", "ISK2", "ISK3", "ISK4", "ISK5"};
const char* const kDiscountAmountColumns[5] = {"ISK1TUTARI", "ISK2TUTARI", "ISK3TUTARI", "ISK4TUTARI",
                                               "ISK5TUTARI"};
const char* const kDiscountAmountCaptions[5] = {"İsk 1 Tutarı", "İsk 2 Tutarı", "İsk 3 Tutarı",
                                                "İsk 4 Tutarı", "İsk 5 Tutarı"};

// Every count of the arithmetic is taken through the checked conversion: a figure out of range is refused by
// its caption instead of wrapping past 2^63.
std::int64_t checkedCount(long double scaled, const char* caption) {
    const std::optional<money::Money> count = money::Money::inRangeScaled(scaled);
    if (!count)
        throw money::OutOfRange(caption);
    return count->units();
}

// A figure the line stores, refused by its caption when it leaves the range.
double storedFigure(long double value, const char* caption) {
    // The range is judged on the double, after the narrowing, because the double is what the line
    // will hold.
    const double figure = double(value);
    if (!money::Money::inRange(figure))
        throw money::OutOfRange(caption);
    return figure;
}

// A figure rounded to the kuruş (a tie away from zero, judged on the decimal value), as a count of
// ten-thousandths, through the checked conversion.
std::int64_t kurusCount(long double value, const char* caption) {
    // Scaled to kuruş, rounded, then scaled again to ten-thousandths: 12.345 becomes 1234.5,
    // rounds to 1235 and gives 123500. The count is a multiple of 100, so sums and differences of
    // such counts stay whole kuruş.
    return checkedCount(money::roundScaled(value * 100, money::RoundingMode::HalfAwayFromZero) * 100,
                        caption);
}

double figureOf(std::int64_t count) {
    return double(count) / 10000;
}

// The line kept to the kuruş: every figure is a whole count of kuruş, formed in the order of the arithmetic
// below it, so each one is exactly the sum or the difference of the others the line shows.
void computeKurusLine(const LineCalcInput& in, LineFigures& out) {
    const std::int64_t amount = kurusCount(Wide(in.amount), "Tutar");
    out.amount = figureOf(amount);
    std::int64_t left = amount;
    std::int64_t discounts = 0;
    for (int k = 0; k < 5; ++k) {
        // A kept second discount counts as 0 percent: its amount is stored as 0 and the third
        // discount is taken of the same remainder as the second would have been.
        const Wide p = k == 1 && in.rules.secondDiscountKept ? Wide(0) : Wide(in.discounts[std::size_t(k)]);
        const char* caption = kDiscountAmountCaptions[k];
        // The percent is taken of what is left, not of the amount. With 100.00 and discounts of 10
        // and 5, the first takes 10.00 and leaves 900000, the second takes 4.50 and leaves 855000.
        const std::int64_t taken = kurusCount(Wide(left) * p / 100 / 10000, caption);
        out.discountAmounts[std::size_t(k)] = figureOf(taken);
        left = checkedCount(Wide(left) - Wide(taken), kNetCaption);
        discounts = checkedCount(Wide(discounts) + Wide(taken), kTotalDiscountCaption);
    }
    const std::int64_t share = kurusCount(Wide(in.invoiceDiscountShare), "Fatura Altı İskonto");
    std::int64_t general = 0;
    if (in.generalPercent) {
        // With 85.50 left, a share of 5.50 and a header percent of 10, the general discount is
        // 8.00 when taken after the share and 8.55 otherwise. The rule changes this base alone;
        // the share itself goes into the total discount either way.
        const Wide base = in.rules.generalRateAfterShare ? Wide(left) - Wide(share) : Wide(left);
        general = kurusCount(base * Wide(*in.generalPercent) / 100 / 10000, "Satır İskontosu");
    }
    out.generalShare = figureOf(general);
    const std::int64_t totalDiscount =
        checkedCount(Wide(discounts) + Wide(general) + Wide(share), kTotalDiscountCaption);
    out.totalDiscount = figureOf(totalDiscount);
    const std::int64_t net = checkedCount(Wide(amount) - Wide(totalDiscount), kNetCaption);
    out.net = figureOf(net);
    // The rate goes in unscaled, so the conversion serves to round it to a whole number: 8.5 gives
    // 8, not 85000.
    const Wide o = Wide(checkedCount(Wide(in.specialTaxRate), "ÖTV"));
    const Wide v = Wide(checkedCount(Wide(in.vatRate), "KDV"));
    std::int64_t specialTax = 0, vat = 0;
    // Contained, a net of 120.00 at special tax 20 and VAT 10 holds 120 x 20 / 120 = 20.00 of
    // special tax and bears 12.00 of VAT. On top, a net of 100.00 at the same rates gives 20.00,
    // then VAT of 12.00 on 120.00. The special tax is rounded before the VAT is taken of it.
    if (in.rules.containedSpecialTax) {
        specialTax = kurusCount(Wide(net) * o / (100 + o) / 10000, kSpecialTaxCaption);
        vat = kurusCount(Wide(net) * v / 100 / 10000, kVatCaption);
    } else {
        specialTax = kurusCount(Wide(net) * o / 100 / 10000, kSpecialTaxCaption);
        vat = kurusCount((Wide(net) + Wide(specialTax)) * v / 100 / 10000, kVatCaption);
    }
    out.specialTax = figureOf(specialTax);
    out.vat = figureOf(vat);
    out.total = figureOf(checkedCount(Wide(net) + Wide(vat), kTotalCaption));
    // A header rate of 0 gives 0 instead of a division by zero. The currency total is not rounded
    // to the kuruş: 100.00 at a rate of 30 is kept as 3.3333 and its further decimals.
    out.currencyTotal =
        in.headerRate == 0 ? 0.0 : storedFigure(Wide(out.total) / Wide(in.headerRate), "Döviz Tutarı");
}

// The computation, figure by figure into `out`: a refusal leaves the figures not yet reached as they were.
void computeLine(const LineCalcInput& in, LineFigures& out) {
    if (in.rules.toTheKurus) {
        computeKurusLine(in, out);
        return;
    }
    // The conversion comes before the assignment, so an amount out of range is refused before any
    // figure of `out` has been touched.
    std::int64_t c = checkedCount(Wide(in.amount) * 10000, "Tutar");
    out.amount = in.amount;
    for (int k = 0; k < 5; ++k) {
        const Wide p = k == 1 && in.rules.secondDiscountKept ? Wide(0) : Wide(in.discounts[std::size_t(k)]);
        const Wide taken = Wide(c) * p / 100;
        const char* caption = kDiscountAmountCaptions[k];
        // The rule decides how the discount amount is stored, not what comes off the running
        // count. For 33.3333 at 10 percent, `taken` is 33333.3: the stored amount is 3.3333 with
        // the rule and 3.33333 without it.
        out.discountAmounts[std::size_t(k)] = storedFigure(
            (in.rules.roundedDiscountAmounts ? Wide(checkedCount(taken, caption)) : taken) / 10000, caption);
        // The unrounded discount comes off and the remainder is rounded: 333333 less 33333.3 is
        // 299999.7, which becomes 300000. The next discount starts from that whole count.
        c = checkedCount(Wide(c) - taken, kNetCaption);
    }
    const Wide o = Wide(checkedCount(Wide(in.specialTaxRate), "ÖTV"));
    const Wide v = Wide(checkedCount(Wide(in.vatRate), "KDV"));
    const auto& d = out.discountAmounts;

    if (in.generalPercent) {
        // With a header percent: the operands are the stored figures, the discounts taken off unrounded.
        Wide r = Wide(in.amount) - Wide(d[0]) - Wide(d[1]) - Wide(d[2]) - Wide(d[3]) - Wide(d[4]);
        if (in.rules.generalRateAfterShare)
            r -= Wide(in.invoiceDiscountShare);
        out.generalShare = storedFigure(r * Wide(*in.generalPercent) / 100, "Satır İskontosu");
        out.totalDiscount =
            storedFigure(((((Wide(out.generalShare) + Wide(d[0])) + Wide(d[1])) + Wide(d[2])) + Wide(d[3])) +
                             Wide(d[4]) + Wide(in.invoiceDiscountShare),
                         kTotalDiscountCaption);
        // The net here follows from the stored figures and is not rounded to ten-thousandths.
        // 33.3333 with a discount of 3.33333 and a header percent of 5 gives a share of 1.4999985
        // and a net of 28.4999715. The cascade's count `c` is not used in this branch.
        out.net = storedFigure(Wide(in.amount) - Wide(out.totalDiscount), kNetCaption);
        if (in.rules.containedSpecialTax) {
            out.specialTax = storedFigure(Wide(out.net) * o / (100 + o), kSpecialTaxCaption);
            out.vat = storedFigure(Wide(out.net) * v / 100, kVatCaption);
        } else {
            out.specialTax = storedFigure(Wide(out.net) * o / 100, kSpecialTaxCaption);
            out.vat = storedFigure(v * (Wide(out.net) + Wide(out.specialTax)) / 100, kVatCaption);
        }
    } else {
        // Without one: the net is the cascade's count, the invoice discount share comes off it before the
        // taxes.
        c = checkedCount(
            Wide(c) - Wide(checkedCount(Wide(in.invoiceDiscountShare) * 10000, "Fatura Altı İskonto")),
            kNetCaption);
        out.generalShare = 0;
        out.totalDiscount = storedFigure(
            Wide(d[0]) + Wide(d[1]) + Wide(d[2]) + Wide(d[3]) + Wide(d[4]) + Wide(in.invoiceDiscountShare),
            kTotalDiscountCaption);
        // The net comes from the count, not from the amount less the total discount, so the two
        // can differ in the far decimals: 33.3333 less 3.33333 is 29.99997, while the count gives
        // 30.
        out.net = storedFigure(Wide(c) / 10000, kNetCaption);
        if (in.rules.containedSpecialTax) {
            out.specialTax = storedFigure(Wide(c) * o / (100 + o) / 10000, kSpecialTaxCaption);
            // In this case the VAT is rounded to a whole count before it is stored, while the
            // special tax above it keeps its fractions. A count of 33333 at 18 percent is 5999.94,
            // rounded to 6000 and stored as 0.6.
            out.vat = storedFigure(Wide(checkedCount(v * Wide(c) / 100, kVatCaption)) / 10000, kVatCaption);
        } else {
            out.specialTax = storedFigure(o * Wide(c) / 100 / 10000, kSpecialTaxCaption);
            // The special tax is a stored figure and `c` a count, so the tax is scaled by 10000
            // before they are added. Leaving that out would drop nearly all of the tax from the
            // VAT's base.
            out.vat = storedFigure(v * (Wide(out.specialTax) * 10000 + Wide(c)) / 100 / 10000, kVatCaption);
        }
    }
    out.total = storedFigure(Wide(out.net) + Wide(out.vat), kTotalCaption);
    out.currencyTotal =
        in.headerRate == 0 ? 0.0 : storedFigure(Wide(out.total) / Wide(in.headerRate), "Döviz Tutarı");
}

}  // namespace

double keptAmount(long double amount, const LineCalcRules& rules) {
    if (!rules.toTheKurus)
        return double(amount);
    return money::roundHalfAwayFromZero(double(amount), 2);
}

std::int64_t wholeRate(double rate) {
    return checkedCount(Wide(rate), "Vergi Oranı");
}

LineFigures lineCalc(const LineCalcInput& in) {
    LineFigures out;
    computeLine(in, out);
    return out;
}

// A null, a 0 and text that does not convert all give none. This matters because the computation
// tests for the presence of a percent, not its value: a 0 passed on would select the branch whose
// net is not rounded to ten-thousandths.
std::optional<double> generalPercentOf(const QVariant& headerPercent) {
    const double percent = headerPercent.toDouble();
    if (headerPercent.isNull() || percent == 0)
        return std::nullopt;
    return percent;
}

std::optional<QString> lineCalc(DocRow& line, const std::optional<double>& generalPercent, double headerRate,
                                const LineCalcRules& rules) {
    LineCalcInput in;
    in.amount = line.num("TUTAR");
    for (int k = 0; k < 5; ++k) in.discounts[std::size_t(k)] = line.num(kDiscountColumns[k]);
    in.specialTaxRate = line.num("OTV");
    in.vatRate = line.num("KDV");
    in.generalPercent = generalPercent;
    // A line without the share column is computed with a share of 0.
    in.invoiceDiscountShare =
        line.has(kInvoiceDiscountShareColumn) ? line.num(kInvoiceDiscountShareColumn) : 0;
    in.headerRate = headerRate;
    in.rules = rules;
    return writeLineCalc(line, in);
}

std::optional<QString> writeLineCalc(DocRow& line, const LineCalcInput& in) {
    // The figures start as no number so that those not reached before a refusal cannot pass for
    // results. If the VAT is refused, the discounts, net and special tax hold their values, and
    // the VAT, total and currency total stay no number.
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    LineFigures out;
    // The amount stays as it came until the arithmetic has taken it.
    out.amount = in.amount;
    out.discountAmounts.fill(kNone);
    out.generalShare = out.totalDiscount = out.net = out.specialTax = out.vat = out.total =
        out.currencyTotal = kNone;
    std::optional<QString> refused;
    try {
        computeLine(in, out);
    } catch (const money::OutOfRange& error) {
        refused = QString::fromStdString(error.caption());
    }
    // Written after a refusal as well, so the line does not keep figures of an earlier computation
    // beside its new inputs. An exception other than OutOfRange leaves before this and the line
    // stays unchanged.
    writeLineFigures(line, out);
    return refused;
}

std::optional<QString> lineFigureOutOfRange(const DocRow& line) {
    struct Figure {
        const char* column;
        const char* caption;
    };
    // The order decides which caption is returned when several figures are out of range. The index
    // also ties an entry to its name in `columns`, which is built from this table.
    static constexpr Figure kFigures[] = {
        {"TUTAR", "Tutar"},
        {"ISK1TUTARI", kDiscountAmountCaptions[0]},
        {"ISK2TUTARI", kDiscountAmountCaptions[1]},
        {"ISK3TUTARI", kDiscountAmountCaptions[2]},
        {"ISK4TUTARI", kDiscountAmountCaptions[3]},
        {"ISK5TUTARI", kDiscountAmountCaptions[4]},
        {"SATIRISKONTOSU", "Satır İskontosu"},
        {"TOPLAMISKONTOTUTARI", kTotalDiscountCaption},
        {"KDVSIZISKDUSTUTAR", kNetCaption},
        {"OTVTOPLAMI", kSpecialTaxCaption},
        {"KDVTUT", kVatCaption},
        {"TOPLAMSATIRTUTARI", kTotalCaption},
        {"DOVIZTUTAR", "Döviz Tutarı"},
    };
    // The names made once: a long document checks every line.
    static const std::vector<QString> columns = [] {
        std::vector<QString> names;
        for (const Figure& figure : kFigures) names.push_back(QString::fromLatin1(figure.column));
        return names;
    }();
    // Far inside the limit no rounding can carry a figure out of it: only one near or beyond it (or not a
    // number at all) is rounded and weighed as the stored amount would be.
    constexpr double kSurelyInRange = money::Money::kLimit / 10;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // A column the layout lacks is skipped, and so are all of them for an invalid line, which
        // therefore returns none.
        const int place = line.isValid() ? line.layout().indexOf(columns[i]) : -1;
        if (place < 0)
            continue;
        const double figure = line.numAt(place);
        // The negated comparison is deliberate in effect: comparing no number gives false, so it
        // goes on to the full check, where `>=` would let it through.
        if (!(std::abs(figure) < kSurelyInRange) && !money::Money::inRange(figure))
            return QString::fromUtf8(kFigures[i].caption);
    }
    return std::nullopt;
}

// The discount percents and tax rates are left alone, so the line can be computed again from them.
// The amount is overwritten, which under the kuruş rule replaces 12.345 with 12.35.
void writeLineFigures(DocRow& line, const LineFigures& out) {
    line.set("TUTAR", out.amount);
    for (int k = 0; k < 5; ++k) line.set(kDiscountAmountColumns[k], out.discountAmounts[std::size_t(k)]);
    line.set("SATIRISKONTOSU", out.generalShare);
    line.set("TOPLAMISKONTOTUTARI", out.totalDiscount);
    line.set("KDVSIZISKDUSTUTAR", out.net);
    line.set("OTVTOPLAMI", out.specialTax);
    line.set("KDVTUT", out.vat);
    line.set("TOPLAMSATIRTUTARI", out.total);
    line.set("DOVIZTUTAR", out.currencyTotal);
}

}  // namespace zitra::documents
