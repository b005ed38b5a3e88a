#include "db/server_rounding.h"

namespace zitra::db {

QString roundedHere(const QString& column) {
    // Within a hundredth of a tie is farther than 0.49 from the nearest whole number: asked so, the server
    // weighs each amount with fewer steps than by the fraction's distance from a half, which counts over
    // years of an account's rows.
    return QStringLiteral("(ABS(%1) >= 100000000 OR ABS(ROUND(%1 * 10000) - %1 * 10000) > 0.49)").arg(column);
}

QString amountApart(const QString& column) {
    return QStringLiteral("IF(%1, %2, NULL)").arg(roundedHere(column), column);
}

QString roundedUnitsSum(const QString& column) {
    return QStringLiteral("CAST(SUM(ROUND(%1 * 10000)) AS SIGNED)").arg(column);
}

money::Money groupSum(const QVariant& apart, const QVariant& units, double count) {
    if (!apart.isNull())
        return money::Money::fromDouble(apart.toDouble()).times(count);
    return money::Money::fromUnits(units.toLongLong());
}

}  // namespace zitra::db
