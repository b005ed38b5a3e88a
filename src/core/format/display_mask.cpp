/*
 * Shows a number through a mask, or gives the spreadsheet format that shows it alike. The mask is
 * split into sections, each parsed into a Section; choose then picks the one for the value and
 * rounds to its decimals. formatMask renders that result, while spreadsheetNumberFormat turns it
 * into a pattern. Both get their decimals from shownFraction, which keeps the two displays in
 * step. Nothing is cached, so each call parses its mask anew.
 */
#include "format/display_mask.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "format/figure_text.h"
#include "format/fixed_digits.h"
#include "format/number_text.h"

namespace zitra::format {

namespace {

// One parsed part of a mask. `empty` means the part had no characters at all and choose falls back
// past it; a part of two quotes is not empty, so as a zero section it shows nothing.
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
    // Starting with one section means even a mask without ";" yields one, which choose relies on
    // when it takes sections[0].
    std::vector<QString> sections(1);
    QChar quote;
    for (const QChar c : mask) {
        // A null `quote` means outside quotes. Only the mark that opened a quote closes it, so an
        // apostrophe inside double quotes is plain text. The quote marks stay in the section text,
        // as parseSection needs them to tell literals from placeholders.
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
            // The first placeholder ends the prefix; from then on pendingLiteral collects what may
            // turn out to be the suffix.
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
                // Overwritten at each "0", so the last one counts: ".0##" requires 1 decimal of at
                // most 3, ".#0" requires 2.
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
        // Without a placeholder the whole text is prefix. A zero section "yok" shows just that,
        // because render drops the lone "0" of the whole part.
        section.prefix = pendingLiteral;
    }
    // In "###,##0" the first "0" is placeholder 5 of 6, counted from 0, so one digit is required;
    // "0#0" requires three.
    section.minWholeDigits = firstZero < 0 ? 0 : wholePlaceholders - firstZero;
    section.maxDecimals = decimalPlaceholders;
    return section;
}

// The decimals the user sees: trailing zeros dropped down to the section's required ones.
QString shownFraction(const Section& section, const detail::FixedDigits& digits) {
    QString fraction = QString::fromLatin1(digits.fraction);
    while (fraction.size() > section.minDecimals && fraction.endsWith(QLatin1Char('0'))) {
        fraction.chop(1);
    }
    return fraction;
}

QString render(const Section& section, const detail::FixedDigits& digits, bool minus) {
    // A whole part of zero counts as no digits, and the padding brings back what the mask
    // requires: 0.5 gives "0,5" under "0.#" but ",5" under "#.#".
    QString whole = digits.integer == "0" ? QString() : QString::fromLatin1(digits.integer);
    if (whole.size() < section.minWholeDigits) {
        whole.prepend(QString(section.minWholeDigits - whole.size(), QLatin1Char('0')));
    }
    // Grouping follows the padding so that added zeros are grouped too: 7 under "0,000" becomes
    // "0007", then "0.007".
    if (section.grouping) {
        whole = detail::groupThousands(whole);
    }
    const QString fraction = shownFraction(section, digits);
    QString text;
    // The minus goes before the prefix, so -5 under "TL 0" reads "-TL 5".
    if (minus) {
        text.append(QLatin1Char('-'));
    }
    text.append(section.prefix).append(whole);
    if (!fraction.isEmpty()) {
        text.append(QLatin1Char(',')).append(fraction);
    }
    return text.append(section.suffix);
}

std::vector<Section> parseMask(QStringView mask) {
    std::vector<Section> sections;
    for (const QString& text : splitSections(mask)) {
        sections.push_back(parseSection(text));
    }
    return sections;
}

// The section a value is shown through, its digits and whether a minus goes in front.
struct Shown {
    // A copy, since both callers pass choose a temporary vector that is gone once the call's
    // statement ends.
    Section section;
    detail::FixedDigits digits;
    bool minus = false;
};

Shown choose(double value, const std::vector<Section>& sections) {
    const bool negative = value < 0;
    const bool ownNegativeSection = negative && sections.size() > 1 && !sections[1].empty;
    const Section& chosen = ownNegativeSection ? sections[1] : sections[0];
    // Zero is judged after rounding to the chosen section's decimals: 0.004 under "0.00;;yok" has
    // the digits 0.00 and so shows "yok". The zero section may have other decimals, hence its own
    // digits below.
    const detail::FixedDigits digits = detail::fixedDigits(value, chosen.maxDecimals);
    if (digits.isZero) {
        if (sections.size() > 2 && !sections[2].empty) {
            return {sections[2], detail::fixedDigits(0, sections[2].maxDecimals), false};
        }
        return {chosen, digits, false};
    }
    return {chosen, digits, negative && !ownNegativeSection};
}

// Literal text of a spreadsheet format: quoted, a quote itself escaped outside the quotes.
QString spreadsheetLiteral(const QString& text) {
    QString code;
    QString run;
    const auto flush = [&] {
        if (!run.isEmpty()) {
            code += QLatin1Char('"') + run + QLatin1Char('"');
        }
        run.clear();
    };
    // A double quote cannot stand inside a quoted run, so it ends the run before it: a"b becomes
    // "a"\""b".
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            flush();
            code += QStringLiteral("\\\"");
        } else {
            run += c;
        }
    }
    flush();
    return code;
}

// The section with exactly `decimals` places, as one value shows them.
QString spreadsheetPattern(const Section& section, int decimals) {
    QString whole =
        section.minWholeDigits == 0 ? QStringLiteral("#") : QString(section.minWholeDigits, QLatin1Char('0'));
    if (section.grouping) {
        // The comma needs a place before the last three: "0" is widened to "###0" and becomes
        // "#,##0". Comma and point here are the format code's own signs, the reverse of those
        // render writes.
        while (whole.size() < 4) {
            whole.prepend(QLatin1Char('#'));
        }
        whole.insert(whole.size() - 3, QLatin1Char(','));
    }
    QString code = spreadsheetLiteral(section.prefix) + whole;
    if (decimals > 0) {
        code += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    }
    return code + spreadsheetLiteral(section.suffix);
}

}  // namespace

QString spreadsheetNumberFormat(double value, QStringView mask) {
    if (mask.isEmpty() || !std::isfinite(value)) {
        return {};
    }
    const Shown shown = choose(value, parseMask(mask));
    const QString pattern =
        spreadsheetPattern(shown.section, int(shownFraction(shown.section, shown.digits).size()));
    // A format of one section puts a minus before negative numbers by itself; a second section says
    // exactly what a negative number shows.
    if (value < 0) {
        // For -5 under "#,##0.00" this gives "#,##0.00;-#,##0.00". A value that rounds to zero, or
        // that has its own negative section, gets no added minus.
        return pattern + QLatin1Char(';') + (shown.minus ? QStringLiteral("-") : QString()) + pattern;
    }
    return pattern;
}

QString formatMask(double value, QStringView mask) {
    if (mask.isEmpty() || !std::isfinite(value)) {
        return formatGeneral(value);
    }
    const Shown shown = choose(value, parseMask(mask));
    return render(shown.section, shown.digits, shown.minus);
}

int maskDecimals(QStringView mask) {
    if (mask.isEmpty())
        return kAllDecimals;
    int decimals = 0;
    // The widest section decides, so "0.00;0.000" gives 3.
    for (const Section& section : parseMask(mask))
        if (!section.empty)
            decimals = std::max(decimals, section.maxDecimals);
    return decimals;
}

}  // namespace zitra::format
