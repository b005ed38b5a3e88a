#include "documents/family/line_calc.h"

#include "money/rounding.h"

namespace zitra::documents {

namespace {

using Wide = long double;

const char* const kDiscountColumns[5] = {"ISK1", "ISK2", "ISK3", "ISK4", "ISK5"};
const char* const kDiscountAmountColumns[5] = {"ISK1TUTARI", "ISK2TUTARI", "ISK3TUTARI", "ISK4TUTARI",
                                               "ISK5TUTARI"};

}  // namespace

std::int64_t roundCount(long double value) {
    return std::int64_t(money::roundScaled(value, money::RoundingMode::HalfEven));
}

std::int64_t wholeRate(double rate) {
    return roundCount(Wide(rate));
}

LineFigures lineCalc(const LineCalcInput& in) {
    LineFigures out;
    std::int64_t c = roundCount(Wide(in.amount) * 10000);
    for (int k = 0; k < 5; ++k) {
        const Wide p = in.discounts[std::size_t(k)];
        const Wide taken = Wide(c) * p / 100;
        out.discountAmounts[std::size_t(k)] =
            double((in.rules.roundedDiscountAmounts ? Wide(roundCount(taken)) : taken) / 10000);
        c = roundCount(Wide(c) - taken);
    }
    const Wide o = Wide(wholeRate(in.specialTaxRate));
    const Wide v = Wide(wholeRate(in.vatRate));
    const auto& d = out.discountAmounts;

    if (in.generalPercent) {
        // With a header percent: the operands are the stored figures, the discounts taken off unrounded.
        Wide r = Wide(in.amount) - Wide(d[0]) - Wide(d[1]) - Wide(d[2]) - Wide(d[3]) - Wide(d[4]);
        if (in.rules.generalRateAfterShare)
            r -= Wide(in.invoiceDiscountShare);
        out.generalShare = double(r * Wide(*in.generalPercent) / 100);
        out.totalDiscount =
            double(((((Wide(out.generalShare) + Wide(d[0])) + Wide(d[1])) + Wide(d[2])) + Wide(d[3])) +
                   Wide(d[4]) + Wide(in.invoiceDiscountShare));
        out.net = double(Wide(in.amount) - Wide(out.totalDiscount));
        if (in.rules.containedSpecialTax) {
            out.specialTax = double(Wide(out.net) * o / (100 + o));
            out.vat = double(Wide(out.net) * v / 100);
        } else {
            out.specialTax = double(Wide(out.net) * o / 100);
            out.vat = double(v * (Wide(out.net) + Wide(out.specialTax)) / 100);
        }
    } else {
        // Without one: the net is the cascade's count, the invoice discount share comes off it before the
        // taxes.
        c -= roundCount(Wide(in.invoiceDiscountShare) * 10000);
        out.generalShare = 0;
        out.totalDiscount = double(Wide(d[0]) + Wide(d[1]) + Wide(d[2]) + Wide(d[3]) + Wide(d[4]) +
                                   Wide(in.invoiceDiscountShare));
        out.net = double(Wide(c) / 10000);
        if (in.rules.containedSpecialTax) {
            out.specialTax = double(Wide(c) * o / (100 + o) / 10000);
            out.vat = double(Wide(roundCount(v * Wide(c) / 100)) / 10000);
        } else {
            out.specialTax = double(o * Wide(c) / 100 / 10000);
            out.vat = double(v * (Wide(out.specialTax) * 10000 + Wide(c)) / 100 / 10000);
        }
    }
    out.total = double(Wide(out.net) + Wide(out.vat));
    out.currencyTotal = in.headerRate == 0 ? 0.0 : double(Wide(out.total) / Wide(in.headerRate));
    return out;
}

std::optional<double> generalPercentOf(const QVariant& headerPercent) {
    const double percent = headerPercent.toDouble();
    if (headerPercent.isNull() || percent == 0)
        return std::nullopt;
    return percent;
}

void lineCalc(DocRow& line, const std::optional<double>& generalPercent, double headerRate,
              const LineCalcRules& rules) {
    LineCalcInput in;
    in.amount = line.num("TUTAR");
    for (int k = 0; k < 5; ++k) in.discounts[std::size_t(k)] = line.num(kDiscountColumns[k]);
    in.specialTaxRate = line.num("OTV");
    in.vatRate = line.num("KDV");
    in.generalPercent = generalPercent;
    in.invoiceDiscountShare =
        line.has(kInvoiceDiscountShareColumn) ? line.num(kInvoiceDiscountShareColumn) : 0;
    in.headerRate = headerRate;
    in.rules = rules;
    writeLineFigures(line, lineCalc(in));
}

void writeLineFigures(DocRow& line, const LineFigures& out) {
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
