#include "documents/family/totals_calc.h"

#include <QString>

namespace zitra::documents {

double footerValue(double value) {
    return QString::number(value, 'g', 15).toDouble();
}

double grandTotalOf(double net, double vat, const Expenses& expenses, double specialTax) {
    using Wide = long double;
    const Wide sum =
        ((((Wide(footerValue(vat)) + Wide(footerValue(net))) + Wide(footerValue(expenses.first))) +
          Wide(footerValue(expenses.second))) +
         Wide(footerValue(expenses.third))) +
        Wide(footerValue(specialTax));
    return footerValue(double(sum));
}

FooterTotals totalsCalc(const std::vector<DocRow>& lines, const Expenses& expenses, double headerRate) {
    static const char* const kDiscountAmounts[5] = {"ISK1TUTARI", "ISK2TUTARI", "ISK3TUTARI", "ISK4TUTARI",
                                                    "ISK5TUTARI"};
    double gross = 0, discount = 0, vat = 0, specialTax = 0, share = 0;
    std::array<double, 5> discounts{};
    for (const DocRow& line : lines) {
        gross += line.num("TUTAR");
        discount += line.num("TOPLAMISKONTOTUTARI");
        vat += line.num("KDVTUT");
        specialTax += line.num("OTVTOPLAMI");
        share += line.num("SATIRISKONTOSU");
        for (int k = 0; k < 5; ++k) discounts[std::size_t(k)] += line.num(kDiscountAmounts[k]);
    }
    FooterTotals t;
    for (int k = 0; k < 5; ++k) t.discountSums[std::size_t(k)] = footerValue(discounts[std::size_t(k)]);
    t.generalShareSum = footerValue(share);
    t.gross = footerValue(gross);
    t.totalDiscount = footerValue(discount);
    t.vat = footerValue(vat);
    t.specialTax = footerValue(specialTax);
    t.net = footerValue(t.gross - t.totalDiscount);
    t.grandTotal = grandTotalOf(t.net, t.vat, expenses, t.specialTax);
    t.currencyTotal = headerRate == 0 ? 0.0 : footerValue(t.grandTotal / headerRate);
    return t;
}

}  // namespace zitra::documents
