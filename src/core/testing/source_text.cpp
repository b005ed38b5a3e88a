/*
 * Scans the text once from left to right, each branch taking a comment, a literal or a plain
 * character and moving `i` past it. The code part begins as a full copy and is overwritten in
 * place, so a position in it matches the same position in the input. Reading is done from `text`
 * and not from the copy, so blanking never hides anything from the scan.
 */
#include "testing/source_text.h"

namespace zitra::testing {

SourceText sourceText(const QString& text) {
    SourceText out{text, {}};
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool joinNext = false;
    // The range is half-open, and the bound on `n` lets a caller pass an end beyond the text, as
    // an unfinished character literal ending in a backslash does.
    auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (out.code[k] != QLatin1Char('\n'))
                out.code[k] = QLatin1Char(' ');
    };
    auto add = [&](const QString& literal) {
        if (joinNext && !out.literals.isEmpty())
            out.literals.last() += literal;
        else
            out.literals << literal;
        joinNext = true;
    };
    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('/')) {
            qsizetype end = text.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? n : end;
            blank(i, end);
            i = end;
        } else if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('*')) {
            qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            blank(i, end);
            i = end;
        } else if (c == QLatin1Char('"') && i > 0 && text[i - 1] == QLatin1Char('R')) {
            // A raw string: R"delimiter( ... )delimiter".
            const qsizetype paren = text.indexOf(QLatin1Char('('), i);
            const QString close = QLatin1Char(')') + text.mid(i + 1, paren - i - 1) + QLatin1Char('"');
            qsizetype end = text.indexOf(close, paren);
            end = end < 0 ? n : end + close.size();
            add(text.mid(paren + 1, end - close.size() - paren - 1));
            blank(i + 1, end - 1);
            i = end;
        } else if (c == QLatin1Char('"')) {
            qsizetype k = i + 1;
            QString literal;
            while (k < n && text[k] != QLatin1Char('"')) {
                if (text[k] == QLatin1Char('\\') && k + 1 < n) {
                    // An escape is reduced to the character after its backslash, except that \n
                    // becomes a space; \" gives a plain quote and does not end the literal.
                    literal += text[k + 1] == QLatin1Char('n') ? QChar(QLatin1Char(' ')) : text[k + 1];
                    k += 2;
                } else {
                    literal += text[k++];
                }
            }
            add(literal);
            blank(i + 1, k);
            i = k + 1;
        } else if (c == QLatin1Char('\'')) {
            // A digit separator (1'000) is no literal; u'|' is one.
            if (i > 0 && i + 1 < n && text[i - 1].isDigit() && text[i + 1].isDigit()) {
                ++i;
                continue;
            }
            qsizetype k = i + 1;
            while (k < n && text[k] != QLatin1Char('\'')) k += text[k] == QLatin1Char('\\') ? 2 : 1;
            blank(i + 1, k);
            i = k + 1;
            joinNext = false;
        } else {
            if (!c.isSpace())
                joinNext = false;
            ++i;
        }
    }
    return out;
}

}  // namespace zitra::testing
