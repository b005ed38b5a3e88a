#include "documents/family/document_discounts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "documents/family/line_calc.h"
#include "format/number_text.h"
#include "money/rounding.h"

namespace zitra::documents {

namespace {

using Wide = long double;

bool isBlankLine(const DocRow& line) {
    return line.isEmpty("MALKODU") && line.isEmpty("MALADI");
}

bool setHeader(DocRow& header, const char* column, const QVariant& value) {
    if (header.value(column) == value && header.value(column).isNull() == value.isNull())
        return false;
    header.set(column, value);
    return true;
}

}  // namespace

PercentEntry percentEntry(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty() || text == QLatin1String("0"))
        return {};
    const std::optional<double> number = format::parseNumber(text);
    if (!number)
        return {false, std::nullopt};
    return {true, number};
}

bool recalcLine(DocumentEditor& document, int row) {
    const DocRow& header = document.header();
    DocRow& line = document.lines()[std::size_t(row)];
    const DocRow before = line;
    lineCalc(line, generalPercentOf(header.value("ISKORN")), header.num("DOVIZKUR"),
             document.profile().lineCalcRules);
    document.mirrorLineSync(row);
    return !(before == line);
}

bool recalcAllLines(DocumentEditor& document) {
    bool changed = false;
    const auto& lines = document.lines();
    for (std::size_t row = 0; row < lines.size(); ++row)
        if (!isBlankLine(lines[row]))
            changed = recalcLine(document, int(row)) || changed;
    return changed;
}

bool reRateLines(DocumentEditor& document) {
    const double rate = document.header().num("DOVIZKUR");
    if (rate == 0 || document.totalsCalc().net <= 0)
        return false;
    std::vector<DocRow>& lines = document.lines();
    const bool differs = std::any_of(lines.begin(), lines.end(), [rate](const DocRow& line) {
        return !isBlankLine(line) && line.num("DOVIZKURU") != rate;
    });
    if (!differs)
        return false;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        DocRow& line = lines[row];
        if (isBlankLine(line))
            continue;
        line.set("DOVIZKURU", rate);
        if (line.num("DOVIZFIYATI") != 0)
            line.set("DOVIZFIYATI", double((long double)(line.num("FIYATI")) / rate));
        recalcLine(document, int(row));
    }
    document.markChanged();
    return true;
}

bool applyGeneralPercent(DocumentEditor& document, std::optional<double> percent) {
    const bool header = setHeader(document.header(), "ISKORN", percent ? QVariant(*percent) : QVariant());
    const bool lines = recalcAllLines(document);
    if (header || lines)
        document.markChanged();
    return header || lines;
}

namespace {

bool takesFifthDiscount(const DocRow& line) {
    return !isBlankLine(line) && line.num("MIKTAR") > 0;
}

// What the line's amount comes to after its first four discounts: what the fifth is taken of.
Wide beforeFifthDiscount(const DocRow& line, const LineCalcRules& rules) {
    LineCalcInput in;
    in.amount = line.num("TUTAR");
    for (int k = 0; k < 4; ++k) in.discounts[std::size_t(k)] = line.num(QStringLiteral("ISK%1").arg(k + 1));
    in.rules = rules;
    const LineFigures figures = lineCalc(in);
    Wide left = figures.amount;
    for (int k = 0; k < 4; ++k) left -= Wide(figures.discountAmounts[std::size_t(k)]);
    return left;
}

// A figure as a whole count of kuruş.
std::int64_t kurusOf(Wide value) {
    return std::int64_t(money::roundScaled(value * 100, money::RoundingMode::HalfAwayFromZero));
}

// The amount in kuruş parted over `weights` in proportion (all weights above 0): each part its whole kuruş,
// the kuruş left over one each to the parts that lost the most, the first of equal ones first, so the parts
// add up to the amount.
std::vector<std::int64_t> partedKurus(std::int64_t amount, const std::vector<std::int64_t>& weights) {
    std::vector<std::int64_t> parts(weights.size(), 0);
    Wide whole = 0;
    for (std::int64_t weight : weights) whole += Wide(weight);
    if (weights.empty() || whole <= 0)
        return parts;
    std::vector<std::pair<Wide, std::size_t>> lost;
    std::int64_t given = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const Wide exact = Wide(amount) * Wide(weights[i]) / whole;
        parts[i] = std::int64_t(std::floor(exact));
        given += parts[i];
        lost.emplace_back(exact - Wide(parts[i]), i);
    }
    std::stable_sort(lost.begin(), lost.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t k = 0; given < amount && k < lost.size(); ++k, ++given) parts[lost[k].second] += 1;
    return parts;
}

// The amount as one fifth-discount percent, as typed, on every line with a quantity: of what those lines
// come to after their other discounts, so the amounts taken add up to the amount typed. Lines kept to the
// kuruş take the amount in kuruş parts in proportion to what they come to, each line the percent that takes
// exactly its part: the percents differ by what a kuruş is of each line, and the amounts taken add up to the
// amount to the kuruş (one percent for all would miss it by the lines' roundings). No amount, or nothing to
// take it of, changes no line.
bool invoiceDiscountAsRate(DocumentEditor& document, double amount) {
    auto& lines = document.lines();
    const LineCalcRules& rules = document.profile().lineCalcRules;
    std::vector<Wide> bases(lines.size(), 0);
    Wide base = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (takesFifthDiscount(lines[i])) {
            bases[i] = beforeFifthDiscount(lines[i], rules);
            base += bases[i];
        }
    if (amount <= 0 || base == 0)
        return false;
    std::vector<double> rates(lines.size(), double(Wide(amount) / base * 100));
    if (rules.toTheKurus) {
        // A line that comes to nothing (or less) takes no part of it.
        std::vector<std::int64_t> weights;
        std::vector<std::size_t> taking;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (takesFifthDiscount(lines[i]) && kurusOf(bases[i]) > 0) {
                weights.push_back(kurusOf(bases[i]));
                taking.push_back(i);
            } else {
                rates[i] = 0;
            }
        const std::vector<std::int64_t> parts = partedKurus(kurusOf(amount), weights);
        for (std::size_t k = 0; k < taking.size(); ++k)
            rates[taking[k]] = double(Wide(parts[k]) / Wide(weights[k]) * 100);
    }
    bool changed = false;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (takesFifthDiscount(lines[i]) && lines[i].num("ISK5") != rates[i]) {
            lines[i].set("ISK5", rates[i]);
            changed = true;
        }
    return changed;
}

// The amount in equal shares over the lines with a quantity. Lines kept to the kuruş take it in kuruş, the
// kuruş left over one each to the first of them, so the shares add up to the amount.
bool invoiceDiscountInShares(DocumentEditor& document, double amount) {
    auto& lines = document.lines();
    std::vector<std::size_t> sharing;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!isBlankLine(lines[i]) && lines[i].num("MIKTAR") > 0)
            sharing.push_back(i);
    std::vector<double> shares(lines.size(), 0.0);
    if (amount > 0 && !sharing.empty()) {
        if (document.profile().lineCalcRules.toTheKurus) {
            const std::vector<std::int64_t> parts =
                partedKurus(kurusOf(amount), std::vector<std::int64_t>(sharing.size(), 1));
            for (std::size_t k = 0; k < sharing.size(); ++k) shares[sharing[k]] = double(parts[k]) / 100;
        } else {
            for (std::size_t i : sharing) shares[i] = amount / double(sharing.size());
        }
    }
    bool changed = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        DocRow& line = lines[i];
        if (isBlankLine(line) || !line.has(kInvoiceDiscountShareColumn))
            continue;
        if (line.num(kInvoiceDiscountShareColumn) != shares[i]) {
            line.set(kInvoiceDiscountShareColumn, shares[i]);
            changed = true;
        }
    }
    return changed;
}

}  // namespace

bool spreadInvoiceDiscount(DocumentEditor& document, double amount) {
    const bool header = setHeader(document.header(), "GENISKTUT", amount);
    const bool shares = document.profile().invoiceDiscountAsFifthRate
                            ? invoiceDiscountAsRate(document, amount)
                            : invoiceDiscountInShares(document, amount);
    const bool recomputed = recalcAllLines(document);
    if (header || shares || recomputed)
        document.markChanged();
    return header || shares || recomputed;
}

bool keepInvoiceDiscount(DocumentEditor& document) {
    const double amount = document.header().num("GENISKTUT");
    if (amount <= 0)
        return false;
    return spreadInvoiceDiscount(document, amount);
}

}  // namespace zitra::documents
