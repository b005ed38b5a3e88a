/*
 * Builds the SQL for one from/to range, with placeholders for the typed values, and finds, before
 * a listing runs, a bound that had to be a whole number and is not.
 */
#include "report_form/range_condition.h"

#include "format/number_text.h"

namespace zitra::report_form {

namespace {

QVariant bound(const QString& text, bool numeric) {
    if (!numeric)
        return text;
    const std::optional<double> number = format::parseNumber(text);
    if (!number)
        throw ListRefused{notWholeNumberMessage(text), true};
    return *number;
}

}  // namespace

QString notWholeNumberMessage(const QString& text) {
    return QStringLiteral("'%1' geçerli bir tam sayı değil").arg(text);
}

void appendOpenLowerRange(QString& sql, QVariantList& params, const QString& column, const Range& range,
                          bool numeric) {
    const QString compared = numeric ? QStringLiteral("COALESCE(%1, 0)").arg(column) : column;
    const QString from = range.from.trimmed();
    const QString to = range.to.trimmed();
    if (!from.isEmpty()) {
        // The condition starts with AND, so `sql` must already hold one. Placeholder and value are
        // added together to keep `params` in the order of the question marks: 5 to 9 adds two
        // conditions, then 5 and 9.
        sql += QStringLiteral(" AND %1 >= ?").arg(compared);
        params << bound(from, numeric);
    }
    if (!to.isEmpty()) {
        sql += QStringLiteral(" AND %1 <= ?").arg(compared);
        params << bound(to, numeric);
    }
}

std::optional<QString> firstNotWholeNumber(const ReportDeclaration& declaration, const FilterValues& values) {
    const auto reads = [](const QString& text) {
        bool ok = false;
        text.trimmed().toLongLong(&ok);
        return ok;
    };
    for (const Filter& filter : declaration.filters) {
        const auto* codes = std::get_if<CodeRangeFilter>(&filter);
        if (!codes || codes->wholeNumbers == WholeNumbers::Never)
            continue;
        const Range range = values.range(codes->key);
        // Under WhenSingle a range of 5 to 9 is skipped here, while 5 to 5 goes on to be checked.
        if (codes->wholeNumbers == WholeNumbers::WhenSingle && !range.isSingle())
            continue;
        for (const QString& bound : {range.from, range.to})
            if (!bound.trimmed().isEmpty() && !reads(bound))
                return bound;
    }
    return std::nullopt;
}

}  // namespace zitra::report_form
