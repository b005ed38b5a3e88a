/*
 * Composes the SQL test for amounts the server must not round, and an expression that returns only
 * those amounts.
 */
#include "reports/server_rounding.h"

namespace zitra::reports {

QString roundedHere(const QString& column) {
    // 1.00005 scales to 10000.5, a tie, and matches; 1.00004 leaves 0.4, a tenth away from the
    // tie, and does not.
    return QStringLiteral("(ABS(%1) >= 100000000 OR ABS(ABS(MOD(%1 * 10000, 1)) - 0.5) < 0.01)").arg(column);
}

QString amountApart(const QString& column) {
    return QStringLiteral("IF(%1, %2, NULL)").arg(roundedHere(column), column);
}

}  // namespace zitra::reports
