#include "stock/group_assignment.h"

#include "browse/name_search.h"
#include "db/change_counter.h"
#include "db/transaction.h"
#include "stock/stock_search_keys.h"

namespace zitra::stock {

std::vector<QVariantMap> assignableCards(db::Database& db, const QString& company, const QString& typed,
                                         bool ungroupedOnly) {
    const browse::SearchTerm term =
        browse::searchTerm(QStringLiteral("stok"), {}, stockSearchField(QStringLiteral("ADI")), typed);
    // The cards still without a group are few once a house has grouped its cards: they are read as a range of
    // the group's index, where the name key's index would be read whole for them (the planner, left alone,
    // takes the key's index for the order).
    const QString index = ungroupedOnly ? QStringLiteral("ix_stok_sirkod_grup") : term.index;
    QString sql = QStringLiteral("SELECT SIRKOD, KODU, ADI, GRUPKODU FROM stok") + browse::indexHint(index) +
                  QStringLiteral(" WHERE SIRKOD = ? AND ") + term.condition;
    if (ungroupedOnly)
        sql += QStringLiteral(" AND (GRUPKODU IS NULL OR GRUPKODU < 1)");
    return db.rows(sql + QStringLiteral(" ORDER BY ") + term.order, QVariantList{company} + term.params);
}

std::vector<QVariantMap> groupMembers(db::Database& db, const QString& company, double groupCode) {
    return db.rows(
        QStringLiteral("SELECT SIRKOD, KODU, ADI, GRUPKODU FROM stok WHERE SIRKOD = ? AND GRUPKODU = ? "
                       "ORDER BY ADI"),
        {company, groupCode});
}

std::vector<QVariantMap> mainGroupsMatching(db::Database& db, const QString& company, const QString& typed) {
    const browse::SearchTerm term =
        browse::searchTerm(QStringLiteral("grup"), {}, {QStringLiteral("ADI")}, typed);
    return db.rows(QStringLiteral("SELECT KODU, ADI FROM grup WHERE SIRKOD = ? AND ") + term.condition +
                       QStringLiteral(" ORDER BY ADI"),
                   QVariantList{company} + term.params);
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
