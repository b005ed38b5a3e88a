/*
 * Evaluates template contents as text, as a typed value or as a condition. All three split the
 * content into segments and look references up through referenceValue, which reads the row, page
 * and line set at that moment, so these must be moved on before the content is read. Dataset names
 * are keyed in lower case and value names in upper case, which makes both lookups ignore case.
 */
#include "report/binding.h"

#include <algorithm>

#include "report/value_text.h"

namespace zitra::report {

// The datasets are held by reference and must outlive the binding; the print time is fixed once,
// so every page shows the same date and time.
Binding::Binding(const DataSources& data, QDateTime printTime)
    : data_(data), printTime_(std::move(printTime)) {}

void Binding::setCurrentRow(const QString& dataset, int row) {
    rows_[dataset.toLower()] = row;
}

int Binding::currentRow(const QString& dataset) const {
    return rows_.value(dataset.toLower(), 0);
}

void Binding::declareValue(const QString& name) {
    // A value already set is kept when its name is declared again.
    if (!values_.contains(name.toUpper()))
        values_.insert(name.toUpper(), QVariant());
}

void Binding::setValue(const QString& name, const QVariant& value) {
    values_[name.toUpper()] = value;
}

const ReportDataset* Binding::dataset(const QString& name) {
    const ReportDataset* found = data_.find(name);
    if (!found)
        remember(name);
    return found;
}

QVariant Binding::referenceValue(const Segment& segment) {
    if (segment.kind == Segment::Kind::Field) {
        const ReportDataset* ds = dataset(segment.dataset);
        if (!ds)
            return {};
        const int field = ds->fieldIndex(segment.field);
        if (field < 0) {
            remember(segment.dataset + QLatin1Char('.') + segment.field);
            return {};
        }
        return ds->value(currentRow(segment.dataset), field);
    }
    const QString name = segment.text.toUpper();
    // Tested by presence and not by content, so a declared but still empty value is not reported
    // as missing. Report values come before the system names: one called PAGE hides the page
    // number.
    if (values_.contains(name))
        return values_.value(name);
    if (name == QLatin1String("DATE"))
        return printTime_.date();
    if (name == QLatin1String("TIME"))
        return printTime_.time();
    if (name == QLatin1String("PAGE"))
        return page_;
    if (name == QLatin1String("PAGES"))
        return kPageCountMark;
    if (name == QLatin1String("LINE"))
        return line_;
    remember(segment.text);
    return {};
}

QString Binding::segmentText(const Segment& segment) {
    if (segment.kind == Segment::Kind::Literal)
        return segment.text;
    const QVariant value = referenceValue(segment);
    return segment.masked ? maskedText(value, segment.mask) : displayText(value);
}

QString Binding::text(const QString& content) {
    QString result;
    for (const Segment& segment : parseContent(content)) result += segmentText(segment);
    return result;
}

QVariant Binding::value(const QString& content) {
    const auto segments = parseContent(content.trimmed());
    // A mask or any text around the reference makes the result a string, and a comparison then
    // loses the number or date type.
    if (segments.size() == 1 && segments.front().kind != Segment::Kind::Literal && !segments.front().masked)
        return referenceValue(segments.front());
    // A literal in quotes compares without them: [DATA.TIP] = 'Malzeme'.
    const QString shown = text(content).trimmed();
    // The length test keeps a lone quote from counting as both ends. 'Malzeme' has 9 characters
    // with its quotes, and mid(1, 7) leaves the word.
    if (shown.size() >= 2 && shown.front() == shown.back() &&
        (shown.front() == QLatin1Char('\'') || shown.front() == QLatin1Char('"')))
        return shown.mid(1, shown.size() - 2);
    // Surrounding spaces are kept here; the trimmed copy serves only the quote test.
    return text(content);
}

bool Binding::holds(const QString& conditionText) {
    if (conditionText.trimmed().isEmpty())
        return true;
    const Condition condition = parseCondition(conditionText);
    const QVariant left = value(condition.left);
    if (condition.comparison == Comparison::None) {
        const QString shown = displayText(left).trimmed();
        return !shown.isEmpty() && shown != QLatin1String("0");
    }
    // The sign of `order` tells how left stands to right, so each operator below is just a test
    // against 0.
    const int order = compareValues(left, value(condition.right));
    switch (condition.comparison) {
        case Comparison::Equal:
            return order == 0;
        case Comparison::NotEqual:
            return order != 0;
        case Comparison::Less:
            return order < 0;
        case Comparison::Greater:
            return order > 0;
        case Comparison::LessEqual:
            return order <= 0;
        case Comparison::GreaterEqual:
            return order >= 0;
        case Comparison::None:
            break;
    }
    return true;
}

QStringList Binding::missingNames() const {
    QStringList names(missing_.begin(), missing_.end());
    // A QSet has no fixed order; sorting gives the same list on every run.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace zitra::report
