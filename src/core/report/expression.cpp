/*
 * Splits template content into literal and reference segments, writes a reference back as text,
 * and cuts a print condition at its comparison. parseContent scans for brackets and lets
 * parseReference judge each one; what is refused flows into the surrounding literal through
 * appendLiteral. parseCondition leaves both sides as plain strings and does not parse their
 * references.
 */
#include "report/expression.h"

namespace zitra::report {

namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool isName(QStringView text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!isNameChar(c))
            return false;
    return true;
}

// The inside of one bracket as a reference, or nothing when it is not one.
bool parseReference(QStringView inside, Segment& segment) {
    // The mask is taken off before the search for a dot, since it may hold dots itself:
    // ":<0.00>A.B" gives the mask "0.00" and leaves "A.B". It ends at its first '>'.
    if (inside.startsWith(QLatin1String(":<"))) {
        const qsizetype close = inside.indexOf(QLatin1Char('>'));
        if (close < 0)
            return false;
        segment.masked = true;
        segment.mask = inside.mid(2, close - 2).toString();
        inside = inside.mid(close + 1);
    }
    // The split is at the first dot, so "a.b.c" fails because "b.c" is not a name.
    const qsizetype dot = inside.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        if (!isName(inside))
            return false;
        segment.kind = Segment::Kind::Name;
        segment.text = inside.toString();
        return true;
    }
    const QStringView dataset = inside.left(dot);
    const QStringView field = inside.mid(dot + 1);
    if (!isName(dataset) || !isName(field))
        return false;
    segment.kind = Segment::Kind::Field;
    segment.dataset = dataset.toString();
    segment.field = field.toString();
    return true;
}

// Joins text to a literal that is already last, so a refused bracket does not break one run of
// text into several segments.
void appendLiteral(std::vector<Segment>& segments, QStringView text) {
    if (text.isEmpty())
        return;
    if (!segments.empty() && segments.back().kind == Segment::Kind::Literal)
        segments.back().text += text;
    else
        segments.push_back({Segment::Kind::Literal, text.toString(), {}, {}, false, {}});
}

}  // namespace

std::vector<Segment> parseContent(QStringView content) {
    std::vector<Segment> segments;
    qsizetype pos = 0;
    while (pos < content.size()) {
        const qsizetype open = content.indexOf(QLatin1Char('['), pos);
        if (open < 0)
            break;
        // A mask may not hold ']', so the first one closes the reference.
        const qsizetype close = content.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            break;
        // A fresh segment for each bracket, because parseReference may have set the mask before it
        // refuses.
        Segment reference;
        if (parseReference(content.mid(open + 1, close - open - 1), reference)) {
            appendLiteral(segments, content.mid(pos, open - pos));
            segments.push_back(reference);
            pos = close + 1;
        } else {
            // Just the '[' becomes literal and the scan resumes right behind it, so a reference
            // inside a refused bracket is still found: "[[A]" gives the literal "[" and the name
            // A.
            appendLiteral(segments, content.mid(pos, open + 1 - pos));
            pos = open + 1;
        }
    }
    // Takes the text after the last reference, or from an opening bracket that is never closed.
    appendLiteral(segments, content.mid(pos));
    return segments;
}

QString referenceText(const Segment& segment) {
    if (segment.kind == Segment::Kind::Literal)
        return segment.text;
    const QString mask = segment.masked ? QStringLiteral(":<%1>").arg(segment.mask) : QString();
    const QString name = segment.kind == Segment::Kind::Field
                             ? segment.dataset + QLatin1Char('.') + segment.field
                             : segment.text;
    return QLatin1Char('[') + mask + name + QLatin1Char(']');
}

Condition parseCondition(QStringView text) {
    struct Op {
        const char* text;
        Comparison comparison;
    };
    // Two-character operators first, so "<=" is not read as "<".
    static const Op kOps[] = {{"<>", Comparison::NotEqual},     {"<=", Comparison::LessEqual},
                              {">=", Comparison::GreaterEqual}, {"=", Comparison::Equal},
                              {"<", Comparison::Less},          {">", Comparison::Greater}};
    // Signs inside brackets belong to masks and are passed over: "[:<0.00>A.B]>=10" splits at the
    // ">=" behind the bracket. The first operator outside wins, and later ones stay in the right
    // side. With a bracket left open the depth never returns to 0, so the text stays one content.
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(']') && depth > 0)
            --depth;
        if (depth > 0)
            continue;
        for (const Op& op : kOps) {
            const QLatin1String opText(op.text);
            if (text.mid(i).startsWith(opText))
                return {text.left(i).trimmed().toString(), op.comparison,
                        text.mid(i + opText.size()).trimmed().toString()};
        }
    }
    return {text.trimmed().toString(), Comparison::None, {}};
}

}  // namespace zitra::report
