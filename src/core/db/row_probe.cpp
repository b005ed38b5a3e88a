/*
 * Answers from whether the first fetch yields a row; a fetch that fails throws rather than reading
 * as false.
 */
#include "db/row_probe.h"

namespace zitra::db {

bool anyRow(Database& db, const QString& fromWhere, const QVariantList& params, bool forUpdate) {
    const QString sql = QStringLiteral("SELECT 1 FROM ") + fromWhere + QStringLiteral(" LIMIT 1") +
                        (forUpdate ? QStringLiteral(" FOR UPDATE") : QString());
    Query query = db.exec(sql, params);
    return query.next();
}

}  // namespace zitra::db
