/*
 * Finds the names a template uses that its surroundings do not supply. Checker first learns the
 * template's own value names, then takes in band datasets, print conditions, break expressions,
 * object contents and value expressions, and gathers the misses in one set. unknownNames() returns
 * that set sorted. missingNames() merges it with the names report::prepareReport() could not find,
 * through a second set, so a name found both ways appears once.
 */
#include "report_designer/template_check.h"

#include <QSet>
#include <algorithm>

#include "report/expression.h"
#include "report/paginator.h"

namespace zitra::report_designer {

namespace {

using report::Segment;

// Case does not matter: "Page" is raised to "PAGE" and found.
bool isSystemName(const QString& name) {
    static const QStringList names{QStringLiteral("DATE"), QStringLiteral("TIME"), QStringLiteral("PAGE"),
                                   QStringLiteral("PAGES"), QStringLiteral("LINE")};
    return names.contains(name.toUpper());
}

class Checker {
  public:
    Checker(const report::ReportTemplate& layout, const report::DataSources& data) : data_(data) {
        // Kept in upper case, so content() has to raise a name the same way before looking it up.
        for (const report::ReportValue& value : layout.values) values_.insert(value.name.toUpper());
    }

    void dataset(const QString& name) {
        // An empty name means the band reads no dataset, which is not a miss.
        if (!name.isEmpty() && !data_.find(name))
            missing_.insert(name);
    }

    void content(const QString& text) {
        for (const Segment& segment : report::parseContent(text)) {
            if (segment.kind == Segment::Kind::Field) {
                const report::ReportDataset* found = data_.find(segment.dataset);
                // A dataset that is not there is entered by its name alone, so several fields of
                // it make one entry.
                if (!found)
                    missing_.insert(segment.dataset);
                else if (found->fieldIndex(segment.field) < 0)
                    missing_.insert(segment.dataset + QLatin1Char('.') + segment.field);
            } else if (segment.kind == Segment::Kind::Name) {
                if (!values_.contains(segment.text.toUpper()) && !isSystemName(segment.text))
                    missing_.insert(segment.text);
            }
        }
    }

    void condition(const QString& text) {
        const report::Condition parsed = report::parseCondition(text);
        content(parsed.left);
        content(parsed.right);
    }

    QSet<QString> result() const { return missing_; }

  private:
    // Held by reference: the data sources must outlive the Checker.
    const report::DataSources& data_;
    QSet<QString> values_;
    QSet<QString> missing_;
};

QStringList sorted(const QSet<QString>& names) {
    QStringList list(names.begin(), names.end());
    // A QSet has no fixed order; sorting gives callers the same list on each run.
    std::sort(list.begin(), list.end());
    return list;
}

}  // namespace

QStringList unknownNames(const report::ReportTemplate& layout, const report::DataSources& data) {
    Checker check(layout, data);
    for (const report::ReportValue& value : layout.values) check.content(value.expression);
    for (const report::Band& band : layout.bands) {
        check.dataset(band.dataset);
        check.condition(band.printCondition);
        check.content(band.breakExpression);
        for (const report::ReportObject& object : band.objects) check.content(object.content);
    }
    return sorted(check.result());
}

QStringList missingNames(const report::ReportTemplate& layout, const report::DataSources& data) {
    QSet<QString> names;
    for (const QString& name : unknownNames(layout, data)) names.insert(name);
    for (const QString& name : report::prepareReport(layout, data).missingNames) names.insert(name);
    return sorted(names);
}

}  // namespace zitra::report_designer
