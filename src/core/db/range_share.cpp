/*
 * Counts a company's cards and those inside a code range in one statement, then compares the two
 * as whole numbers.
 */
#include "db/range_share.h"

namespace zitra::db {

namespace {

constexpr qint64 kFewShare = 8;

}  // namespace

bool fewInRange(Database& db, const QString& table, const QString& codeColumn, const QString& company,
                const QVariant& from, const QVariant& to) {
    // With both bounds open the sum stays SUM(1), which counts every card.
    QString inRange = QStringLiteral("1");
    QVariantList params;
    if (from.isValid()) {
        inRange += QStringLiteral(" AND ") + codeColumn + QStringLiteral(" >= ?");
        params << from;
    }
    if (to.isValid()) {
        inRange += QStringLiteral(" AND ") + codeColumn + QStringLiteral(" <= ?");
        params << to;
    }
    // Bound last because its placeholder follows those of the range in the statement.
    params << company;
    const std::vector<QVariantMap> counts =
        db.rows(QStringLiteral("SELECT COUNT(*) AS ALLCARDS, COALESCE(SUM(") + inRange +
                    QStringLiteral("), 0) AS INRANGE FROM ") + table + QStringLiteral(" WHERE SIRKOD = ?"),
                params);
    const qint64 all = counts.front().value(QStringLiteral("ALLCARDS")).toLongLong();
    const qint64 few = counts.front().value(QStringLiteral("INRANGE")).toLongLong();
    // Multiplying avoids a rounded division: of 800 cards, 100 in range pass (800 <= 800), 101 do
    // not (808).
    return all > 0 && few * kFewShare <= all;
}

}  // namespace zitra::db
