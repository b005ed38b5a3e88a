#include "stock/group_assignment.h"

#include "browse/name_search.h"
#include "db/change_counter.h"
#include "db/transaction.h"

namespace zitra::stock {

std::vector<QVariantMap> assignableCards(db::Database& db, const QString& company, const QString& typed,
                                         bool ungroupedOnly) {
    QString sql = QStringLiteral("SELECT SIRKOD, KODU, ADI, GRUPKODU FROM stok WHERE SIRKOD = ? AND ") +
                  browse::searchCondition(QStringLiteral("ADI"));
    if (ungroupedOnly)
        sql += QStringLiteral(" AND COALESCE(GRUPKODU, 0) < 1");
    return db.rows(sql, {company, browse::searchPattern(typed)});
}

std::vector<QVariantMap> cardsByName(db::Database& db, const QString& company) {
    return db.rows(
        QStringLiteral("SELECT SIRKOD, KODU, ADI, GRUPKODU FROM stok WHERE SIRKOD = ? ORDER BY ADI"),
        {company});
}

std::vector<QVariantMap> mainGroupsMatching(db::Database& db, const QString& company, const QString& typed) {
    return db.rows(QStringLiteral("SELECT KODU, ADI FROM grup WHERE SIRKOD = ? AND ") +
                       browse::searchCondition(QStringLiteral("ADI")) + QStringLiteral(" ORDER BY ADI"),
                   {company, browse::searchPattern(typed)});
}

int assignMainGroup(db::Database& db, const QString& company, double groupCode, const QStringList& codes) {
    db::Transaction transaction(db);
    int changed = 0;
    for (const QString& code : codes)
        changed +=
            db.execAffected(QStringLiteral("UPDATE stok SET %1, GRUPKODU = ? WHERE SIRKOD = ? AND KODU = ?")
                                .arg(db::raisedChangeCounterUnless(QStringLiteral("GRUPKODU <=> ?"))),
                            {groupCode, groupCode, company, code});
    transaction.commit();
    return changed;
}

}  // namespace zitra::stock
