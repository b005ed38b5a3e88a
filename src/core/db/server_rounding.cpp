#include "db/server_rounding.h"

namespace zitra::db {

QString roundedHere(const QString& column) {
    return QStringLiteral("(ABS(%1) >= 100000000 OR ABS(ABS(MOD(%1 * 10000, 1)) - 0.5) < 0.01)").arg(column);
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
