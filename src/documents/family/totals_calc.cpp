#include "documents/family/totals_calc.h"

#include <QString>
#include <charconv>
#include <cmath>

namespace zitra::documents {

namespace {

// Whether the shortest text that reads back as the value has at most 15 significant digits. Such a value is
// its own figure of 15 digits: it lies closer to that text than half a step of the 15th digit, so rounding it
// there gives the text, which reads back as the value.
bool fitsFifteenDigits(double value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    if (written.ec != std::errc())
        return false;
    int digits = 0;
    bool leading = true;
    for (const char* c = text; c < written.ptr && *c != 'e'; ++c) {
        if (*c < '0' || *c > '9' || (leading && *c == '0'))
            continue;
        leading = false;
        ++digits;
    }
    return digits <= 15;
}

}  // namespace

double footerValue(double value) {
    // A save totals its footer three times, some twenty figures each, and nearly every figure is a sum of
    // amounts of two decimals: those are already what the text gives back, without writing and reading it.
    // A zero comes back as 0, whatever its sign.
    if (value == 0)
        return 0.0;
    if (std::isfinite(value) && fitsFifteenDigits(value))
        return value;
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
    t.headerRate = headerRate;
    return t;
}

// Brings the sums after each line up to date from the first line not yet added; the sums of all the lines.
template <typename Sum, typename AddLine>
Sum keptLineSums(std::vector<Sum>& after, std::size_t& valid, const std::vector<DocRow>& lines,
                 const AddLine& addLine) {
    after.resize(lines.size());
    valid = std::min(valid, lines.size());
    for (std::size_t i = valid; i < lines.size(); ++i) {
        Sum sums = i == 0 ? Sum{} : after[i - 1];
        addLine(sums, lines[i]);
        after[i] = sums;
    }
    valid = lines.size();
    return lines.empty() ? Sum{} : after.back();
}

}  // namespace

FooterTotals FooterSums::totals(const std::vector<DocRow>& lines, const Expenses& expenses, double headerRate,
                                bool addsSpecialTax) {
    if (lastTotals_ && lastTotals_->lines == lines.size() && valid_ == lines.size() &&
        lastTotals_->expenses == expenses && lastTotals_->headerRate == headerRate &&
        lastTotals_->addsSpecialTax == addsSpecialTax)
        return lastTotals_->totals;
    const auto& columns = summedColumns();
    // The summed columns' places are found once for the lines of one table, not by name in every line.
    ColumnPlaces places({columns.begin(), columns.end()});
    const Sums sums = keptLineSums(after_, valid_, lines, [&](Sums& sums, const DocRow& line) {
        const std::vector<int>& at = places.of(line);
        for (std::size_t k = 0; k < kFigures; ++k) sums[k] += line.numAt(at[k]);
    });
    const FooterTotals totals = footerOf(sums, expenses, headerRate, addsSpecialTax);
    lastTotals_ = LastTotals{lines.size(), expenses, headerRate, addsSpecialTax, totals};
    return totals;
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
    return keptLineSums(
        profitAfter_, profitValid_, lines,
        [&basisColumn](ProfitSums& sums, const DocRow& line) { addProfit(sums, line, basisColumn); });
}

double FooterSums::columnSum(const std::vector<DocRow>& lines, const QString& column) {
    if (column != summedColumn_) {
        summedColumn_ = column;
        columnValid_ = 0;
    }
    return double(keptLineSums(columnAfter_, columnValid_, lines,
                               [&column](long double& sum, const DocRow& line) { sum += line.num(column); }));
}

FooterTotals totalsCalc(const std::vector<DocRow>& lines, const Expenses& expenses, double headerRate,
                        bool addsSpecialTax) {
    return FooterSums().totals(lines, expenses, headerRate, addsSpecialTax);
}

}  // namespace zitra::documents
