#include "report_form/range_condition.h"

#include "format/number_text.h"

namespace zitra::report_form {

namespace {

QVariant bound(const QString& text, bool numeric) {
    if (!numeric)
        return text;
    return format::parseNumber(text).value_or(0.0);
}

}  // namespace

void appendOpenLowerRange(QString& sql, QVariantList& params, const QString& column, const Range& range,
                          bool numeric) {
    const QString from = range.from.trimmed();
    const QString to = range.to.trimmed();
    if (!from.isEmpty()) {
        sql += QStringLiteral(" AND %1 >= ?").arg(column);
        params << bound(from, numeric);
    }
    if (!to.isEmpty()) {
        sql += QStringLiteral(" AND %1 <= ?").arg(column);
        params << bound(to, numeric);
    }
}

}  // namespace zitra::report_form
