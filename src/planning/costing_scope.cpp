/*
 * Looks up one stored row by company, period and code; the table name is quoted into the text
 * because SQL placeholders stand for values only, and no match gives nullopt.
 */
#include "planning/costing_scope.h"

namespace zitra::planning {

std::optional<QVariantMap> findPeriodRow(db::Database& db, const QString& table, const CostingScope& scope,
                                         double code) {
    const auto rows =
        db.rows(QStringLiteral("SELECT * FROM %1 WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? "
                               "AND KODU = ?")
                    .arg(db::quoteIdentifier(table)),
                {scope.company, scope.period, scope.periodCode, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

}  // namespace zitra::planning
