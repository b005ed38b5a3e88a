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

const std::array<QString, FooterSums::kFigures>& summedColumns() {
    static const std::array<QString, FooterSums::kFigures> columns{
        QStringLiteral("TUTAR"),      QStringLiteral("TOPLAMISKONTOTUTARI"), QStringLiteral("KDVTUT"),
        QStringLiteral("OTVTOPLAMI"), QStringLiteral("SATIRISKONTOSU"),      QStringLiteral("ISK1TUTARI"),
        QStringLiteral("ISK2TUTARI"), QStringLiteral("ISK3TUTARI"),          QStringLiteral("ISK4TUTARI"),
        QStringLiteral("ISK5TUTARI")};
    return columns;
}

namespace {

enum Figure { kGross, kDiscount, kVat, kSpecialTax, kShare, kFirstDiscountAmount };

FooterTotals footerOf(const FooterSums::Sums& sums, const Expenses& expenses, double headerRate,
                      bool addsSpecialTax) {
    FooterTotals t;
    for (std::size_t k = 0; k < 5; ++k) t.discountSums[k] = footerValue(sums[kFirstDiscountAmount + k]);
    t.generalShareSum = footerValue(sums[kShare]);
    t.gross = footerValue(sums[kGross]);
    t.totalDiscount = footerValue(sums[kDiscount]);
    t.vat = footerValue(sums[kVat]);
    t.specialTax = footerValue(sums[kSpecialTax]);
    t.net = footerValue(t.gross - t.totalDiscount);
    t.grandTotal = grandTotalOf(t.net, t.vat, expenses, addsSpecialTax ? t.specialTax : 0.0);
    t.currencyTotal = headerRate == 0 ? 0.0 : footerValue(t.grandTotal / headerRate);
    return t;
}

}  // namespace

FooterTotals FooterSums::totals(const std::vector<DocRow>& lines, const Expenses& expenses, double headerRate,
                                bool addsSpecialTax) {
    after_.resize(lines.size());
    valid_ = std::min(valid_, lines.size());
    const auto& columns = summedColumns();
    for (std::size_t i = valid_; i < lines.size(); ++i) {
        Sums sums = i == 0 ? Sums{} : after_[i - 1];
        for (std::size_t k = 0; k < kFigures; ++k) sums[k] += lines[i].num(columns[k]);
        after_[i] = sums;
    }
    valid_ = lines.size();
    return footerOf(lines.empty() ? Sums{} : after_.back(), expenses, headerRate, addsSpecialTax);
}

void addProfit(ProfitSums& sums, const DocRow& line, const QString& basisColumn) {
    const double lineCost = line.num("ALISFIYATI") * line.num("MIKTAR");
    sums.profit += line.num(basisColumn) - lineCost;
    sums.cost += lineCost;
}

ProfitSums FooterSums::profitSums(const std::vector<DocRow>& lines, const QString& basisColumn) {
    if (basisColumn != profitColumn_) {
        profitColumn_ = basisColumn;
        profitValid_ = 0;
    }
    profitAfter_.resize(lines.size());
    profitValid_ = std::min(profitValid_, lines.size());
    for (std::size_t i = profitValid_; i < lines.size(); ++i) {
        ProfitSums sums = i == 0 ? ProfitSums{} : profitAfter_[i - 1];
        addProfit(sums, lines[i], basisColumn);
        profitAfter_[i] = sums;
    }
    profitValid_ = lines.size();
    return lines.empty() ? ProfitSums{} : profitAfter_.back();
}

FooterTotals totalsCalc(const std::vector<DocRow>& lines, const Expenses& expenses, double headerRate,
                        bool addsSpecialTax) {
    return FooterSums().totals(lines, expenses, headerRate, addsSpecialTax);
}

}  // namespace zitra::documents
