#include "format/display_mask.h"

#include <cmath>
#include <vector>

#include "format/fixed_digits.h"
#include "format/number_text.h"

namespace zitra::format {

namespace {

struct Section {
    QString prefix;
    QString suffix;
    int minWholeDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
    bool empty = true;
};

bool isBodyChar(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
}

// Splits on ";" outside quotes.
std::vector<QString> splitSections(QStringView mask) {
    std::vector<QString> sections(1);
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            quote = c == quote ? QChar() : quote;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.emplace_back();
            continue;
        }
        sections.back().append(c);
    }
    return sections;
}

Section parseSection(const QString& text) {
    Section section;
    section.empty = text.isEmpty();
    bool inBody = false;
    bool afterPoint = false;
    int wholePlaceholders = 0;
    int firstZero = -1;
    int decimalPlaceholders = 0;
    QChar quote;
    QString pendingLiteral;  // literal text seen inside the body so far; it becomes suffix if the body ends

    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote) {
                quote = QChar();
            } else {
                pendingLiteral.append(c);
            }
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        if (!isBodyChar(c)) {
            pendingLiteral.append(c);
            continue;
        }
        if (!inBody) {
            section.prefix = pendingLiteral;
            inBody = true;
        }
        pendingLiteral.clear();  // literals between placeholders are dropped
        if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            section.grouping = true;
        } else if (afterPoint) {
            ++decimalPlaceholders;
            if (c == QLatin1Char('0')) {
                section.minDecimals = decimalPlaceholders;
            }
        } else {
            if (c == QLatin1Char('0') && firstZero < 0) {
                firstZero = wholePlaceholders;
            }
            ++wholePlaceholders;
        }
    }
    if (inBody) {
        section.suffix = pendingLiteral;
    } else {
        section.prefix = pendingLiteral;
    }
    section.minWholeDigits = firstZero < 0 ? 0 : wholePlaceholders - firstZero;
    section.maxDecimals = decimalPlaceholders;
    return section;
}

QString render(const Section& section, const detail::FixedDigits& digits, bool minus) {
    QString whole = digits.integer == "0" ? QString() : QString::fromLatin1(digits.integer);
    if (whole.size() < section.minWholeDigits) {
        whole.prepend(QString(section.minWholeDigits - whole.size(), QLatin1Char('0')));
    }
    if (section.grouping) {
        whole = detail::groupThousands(whole);
    }
    QString fraction = QString::fromLatin1(digits.fraction);
    while (fraction.size() > section.minDecimals && fraction.endsWith(QLatin1Char('0'))) {
        fraction.chop(1);
    }
    QString text;
    if (minus) {
        text.append(QLatin1Char('-'));
    }
    text.append(section.prefix).append(whole);
    if (!fraction.isEmpty()) {
        text.append(QLatin1Char(',')).append(fraction);
    }
    return text.append(section.suffix);
}

}  // namespace

QString formatMask(double value, QStringView mask) {
    if (mask.isEmpty() || !std::isfinite(value)) {
        return formatGeneral(value);
    }
    std::vector<Section> sections;
    for (const QString& text : splitSections(mask)) {
        sections.push_back(parseSection(text));
    }
    const bool negative = value < 0;
    const bool ownNegativeSection = negative && sections.size() > 1 && !sections[1].empty;
    const Section& chosen = ownNegativeSection ? sections[1] : sections[0];
    const detail::FixedDigits digits = detail::fixedDigits(value, chosen.maxDecimals);

    if (digits.isZero) {
        if (sections.size() > 2 && !sections[2].empty) {
            return render(sections[2], detail::fixedDigits(0, sections[2].maxDecimals), false);
        }
        return render(chosen, digits, false);
    }
    return render(chosen, digits, negative && !ownNegativeSection);
}

}  // namespace zitra::format
