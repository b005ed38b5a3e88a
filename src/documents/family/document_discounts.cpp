#include "documents/family/document_discounts.h"

#include <algorithm>

#include "documents/family/line_calc.h"
#include "format/number_text.h"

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
    Wide left = in.amount;
    for (int k = 0; k < 4; ++k) left -= Wide(figures.discountAmounts[std::size_t(k)]);
    return left;
}

// The amount as one fifth-discount percent, as typed, on every line with a quantity: of what those lines
// come to after their other discounts, so the amounts taken add up to the amount typed. No amount, or
// nothing to take it of, changes no line.
bool invoiceDiscountAsRate(DocumentEditor& document, double amount) {
    auto& lines = document.lines();
    const LineCalcRules& rules = document.profile().lineCalcRules;
    Wide base = 0;
    for (const DocRow& line : lines)
        if (takesFifthDiscount(line))
            base += beforeFifthDiscount(line, rules);
    if (amount <= 0 || base == 0)
        return false;
    const double rate = double(Wide(amount) / base * 100);
    bool changed = false;
    for (DocRow& line : lines)
        if (takesFifthDiscount(line) && line.num("ISK5") != rate) {
            line.set("ISK5", rate);
            changed = true;
        }
    return changed;
}

}  // namespace

bool spreadInvoiceDiscount(DocumentEditor& document, double amount) {
    const bool header = setHeader(document.header(), "GENISKTUT", amount);
    if (document.profile().invoiceDiscountAsFifthRate) {
        const bool rates = invoiceDiscountAsRate(document, amount);
        const bool recomputed = recalcAllLines(document);
        if (header || rates || recomputed)
            document.markChanged();
        return header || rates || recomputed;
    }
    auto& lines = document.lines();
    int sharing = 0;
    for (const DocRow& line : lines)
        if (!isBlankLine(line) && line.num("MIKTAR") > 0)
            ++sharing;
    const double share = amount > 0 && sharing > 0 ? amount / sharing : 0.0;
    bool changed = false;
    for (DocRow& line : lines) {
        if (isBlankLine(line))
            continue;
        const double value = line.num("MIKTAR") > 0 ? share : 0.0;
        if (line.num(kInvoiceDiscountShareColumn) != value) {
            line.set(kInvoiceDiscountShareColumn, value);
            changed = true;
        }
    }
    changed = recalcAllLines(document) || changed;
    if (header || changed)
        document.markChanged();
    return header || changed;
}

}  // namespace zitra::documents
