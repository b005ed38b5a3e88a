/*
 * Works out profit and profit percent, for one line from its own fields and for the footer from
 * sums over the lines. Both follow the same ProfitBasis, read from the stored setting text.
 */
#include "documents/family/line_profit.h"

namespace zitra::documents {

namespace {

using Wide = long double;

}  // namespace

// The match is exact and case-sensitive.
ProfitBasis profitBasisOf(const QString& setting) {
    if (setting == QLatin1String("LI"))
        return ProfitBasis::LineTotal;
    if (setting == QLatin1String("SIZ"))
        return ProfitBasis::Price;
    return ProfitBasis::None;
}

ProfitBasis storedProfitBasis(db::Database& db) {
    return profitBasisOf(
        db.scalar(QStringLiteral("SELECT KARGOSTERIMI FROM parametreler LIMIT 1")).toString());
}

// With quantity 2, unit cost 50 and a line total of 118, the LineTotal basis gives a profit of 18
// and, over the cost of 100, 18 percent.
void lineProfit(DocRow& line, const ProfitRule& rule) {
    if (rule.basis == ProfitBasis::None)
        return;
    const Wide quantity = line.num("MIKTAR");
    const Wide cost = line.num("ALISFIYATI");
    const bool onTotal = rule.basis == ProfitBasis::LineTotal;
    line.set("KAR", onTotal ? double(Wide(line.num("TOPLAMSATIRTUTARI")) - quantity * cost)
                            : double(quantity * (Wide(line.num("FIYATI")) - cost)));
    if (!rule.withPercent)
        return;
    // A zero cost sum would divide by zero, so the percent is then set to 0.
    const Wide costSum = quantity * cost;
    const Wide earned = onTotal ? line.num("TOPLAMSATIRTUTARI") : line.num("TUTAR");
    line.set("KARORANI", costSum == 0 ? 0.0 : double(earned / costSum * 100 - 100));
}

FooterProfit footerProfit(const std::vector<DocRow>& lines, const QString& basisColumn, ProfitBasis basis,
                          double grandTotal, double net) {
    ProfitSums sums;
    for (const DocRow& line : lines) addProfit(sums, line, basisColumn);
    return footerProfit(sums, basis, grandTotal, net);
}

FooterProfit footerProfit(const ProfitSums& sums, ProfitBasis basis, double grandTotal, double net) {
    FooterProfit out;
    out.profit = sums.profit;
    // The percent stays unset rather than 0, so a caller can tell "not worked out" from a real
    // zero.
    if (basis == ProfitBasis::None)
        return out;
    const double earned = basis == ProfitBasis::LineTotal ? grandTotal : net;
    out.percent = sums.cost == 0 ? 0.0 : earned / sums.cost * 100 - 100;
    return out;
}

}  // namespace zitra::documents
