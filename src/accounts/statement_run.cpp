/*
 * Builds what the queries and rows of a statement share: the bound values, in the order company,
 * account and then the period's two ends, and rows read and filled by field name.
 */
#include "accounts/statement_run.h"

#include "accounts/account_tracking.h"

namespace zitra::accounts::statement {

QVariantList statementKey(const Run& run) {
    return {run.company, run.account};
}

// The dates join params here, so this text must follow in the SQL right after the placeholders of
// the values already bound.
QString periodCondition(const Run& run, const char* column, QVariantList& params) {
    if (!run.period)
        return {};
    params << run.period->from << run.period->to;
    return QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(QString::fromLatin1(column));
}

QVariantMap newRow() {
    QVariantMap row;
    row.insert(QStringLiteral("ISARET"), kOrdinaryRow);
    return row;
}

money::Money amountOf(const QVariantMap& row, const QString& field) {
    const QVariant value = row.value(field);
    if (value.isNull() || !value.isValid())
        return {};
    return money::Money::fromDouble(value.toDouble());
}

}  // namespace zitra::accounts::statement
