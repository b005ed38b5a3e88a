#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// The small expression language of templates; there is no scripting. Content is literal text with
// bracketed references: [dataset.FIELD], [NAME] and either of them behind a mask, [:<mask>dataset.FIELD].
// Names are letters, digits and underscores. A bracket that holds anything else stays literal text.
namespace zitra::report {

struct Segment {
    enum class Kind { Literal, Field, Name };
    Kind kind = Kind::Literal;
    QString text;     // Literal: the text; Name: the name
    QString dataset;  // Field
    QString field;    // Field
    bool masked = false;
    QString mask;

    bool operator==(const Segment&) const = default;
};

std::vector<Segment> parseContent(QStringView content);

// Every reference of a content written back as the template writes it, for lists of what a template reads.
QString referenceText(const Segment& segment);

// A print condition: one content, or two joined by one comparison outside the brackets.
enum class Comparison { None, Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

struct Condition {
    QString left;
    Comparison comparison = Comparison::None;
    QString right;
};

Condition parseCondition(QStringView text);

}  // namespace zitra::report
