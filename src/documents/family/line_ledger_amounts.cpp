#include "documents/family/line_ledger_amounts.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "documents/family/document_figures.h"
#include "documents/family/totals_calc.h"

namespace zitra::documents {

namespace {

// The line's figure as the footer's sums take it: "Toplam Tutar" less "Toplam İskonto", "KDV Tutarı" and
// "ÖTV Tutarı" of this one line.
double footerFigureOf(const DocRow& line, bool addsSpecialTax) {
    using Wide = long double;
    Wide figure = Wide(line.num("TUTAR")) - Wide(line.num("TOPLAMISKONTOTUTARI")) + Wide(line.num("KDVTUT"));
    if (addsSpecialTax)
        figure += Wide(line.num("OTVTOPLAMI"));
    return footerValue(double(figure));
}

long long kurus(double amount) {
    return std::llround(storedAmount(amount) * 100.0);
}

}  // namespace

std::vector<double> lineLedgerAmounts(const DocumentProfile& profile, const std::vector<DocRow>& lines,
                                      double grandTotal) {
    std::vector<double> amounts;
    amounts.reserve(lines.size());
    if (!profile.lineLedger.footerTotal) {
        for (const DocRow& line : lines) amounts.push_back(line.num(profile.lineLedger.amountColumn));
        return amounts;
    }
    const bool addsSpecialTax = !profile.lineCalcRules.containedSpecialTax;
    std::vector<double> exact;
    std::vector<long long> rounded;
    for (const DocRow& line : lines) {
        exact.push_back(footerFigureOf(line, addsSpecialTax));
        rounded.push_back(kurus(exact.back()));
    }
    long long difference = kurus(grandTotal);
    for (const long long line : rounded) difference -= line;
    // A rounding difference is at most half a kuruş a line; a larger one is no rounding's, and the lines keep
    // their own figures.
    if (difference != 0 && std::llabs(difference) <= (long long)(lines.size())) {
        const long long step = difference > 0 ? 1 : -1;
        // How far rounding moved each figure against the step: those go first.
        std::vector<long double> against(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            against[i] = step * ((long double)(exact[i]) * 100.0L - (long double)(rounded[i]));
        std::vector<std::size_t> order(lines.size());
        std::iota(order.begin(), order.end(), std::size_t(0));
        std::stable_sort(order.begin(), order.end(),
                         [&against](std::size_t a, std::size_t b) { return against[a] > against[b]; });
        for (long long placed = 0; placed != difference; placed += step)
            rounded[order[std::size_t(std::llabs(placed))]] += step;
    }
    for (const long long line : rounded) amounts.push_back(double(line) / 100.0);
    return amounts;
}

}  // namespace zitra::documents
