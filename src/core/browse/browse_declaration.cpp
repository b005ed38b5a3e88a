#include "browse/browse_declaration.h"

#include "db/database.h"

namespace zitra::browse {

namespace {

QString fieldList(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) quoted.append(db::quoteIdentifier(field));
    return quoted.join(QStringLiteral(", "));
}

Statement select(const BrowseDeclaration& list, const QString& company, const QString& condition,
                 const QVariantList& params, const QString& order, int limit) {
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                      .arg(fieldList(list.fields), db::quoteIdentifier(list.table),
                           db::quoteIdentifier(list.companyColumn));
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + db::quoteIdentifier(order);
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    QVariantList all{company};
    all.append(params);
    return {sql, all};
}

}  // namespace

QString likePattern(const QString& typed) {
    QString pattern = typed;
    pattern.replace(QLatin1Char(' '), QLatin1Char('%'));
    return QStringLiteral("%") + pattern + QStringLiteral("%");
}

Statement openingStatement(const BrowseDeclaration& list, const QString& company) {
    return select(list, company, list.openingCondition, {}, list.openingOrder, list.openingLimit);
}

Statement searchStatement(const BrowseDeclaration& list, const QString& company, int kind,
                          const QString& typed) {
    const SearchKind& search = list.searchKinds.at(kind);
    QString field = db::quoteIdentifier(search.field);
    if (search.asText)
        field = QStringLiteral("CAST(%1 AS CHAR)").arg(field);
    QString condition = field + QStringLiteral(" LIKE ?");
    if (!search.condition.isEmpty())
        condition += QStringLiteral(" AND ") + search.condition;
    return select(list, company, condition, {likePattern(typed)}, {}, 0);
}

Statement groupStatement(const BrowseDeclaration& list, const QString& company, int level,
                         const QVariant& code) {
    return select(list, company,
                  db::quoteIdentifier(list.groups.at(level).filterField) + QStringLiteral(" = ?"), {code},
                  list.groupOrder, list.groupLimit);
}

Statement supplierStatement(const BrowseDeclaration& list, const QString& company, const QVariant& key) {
    return select(list, company, db::quoteIdentifier(list.supplier->filterField) + QStringLiteral(" = ?"),
                  {key}, list.groupOrder, list.supplierLimit);
}

Statement statusStatement(const BrowseDeclaration& list, const QString& company, int choice) {
    return select(list, company, db::quoteIdentifier(list.status->field) + QStringLiteral(" = ?"),
                  {list.status->values.at(choice)}, {}, 0);
}

Statement allRowsStatement(const BrowseDeclaration& list, const QString& company) {
    return select(list, company, {}, {}, list.allOrder, 0);
}

Statement groupLevelStatement(const BrowseDeclaration& list, const QString& company, int level,
                              const QVariantList& parentCodes) {
    const GroupLevel& group = list.groups.at(level);
    QString sql = QStringLiteral("SELECT %1 AS CODE, %2 AS NAME FROM %3 WHERE SIRKOD = ?")
                      .arg(db::quoteIdentifier(group.codeColumn), db::quoteIdentifier(group.nameColumn),
                           db::quoteIdentifier(group.table));
    QVariantList params{company};
    for (int i = 0; i < group.parentColumns.size() && i < parentCodes.size(); ++i) {
        sql += QStringLiteral(" AND %1 = ?").arg(db::quoteIdentifier(group.parentColumns.at(i)));
        params.append(parentCodes.at(i));
    }
    sql += QStringLiteral(" ORDER BY %1").arg(db::quoteIdentifier(group.nameColumn));
    return {sql, params};
}

Statement supplierListStatement(const BrowseDeclaration& list, const QString& company) {
    const SupplierFilter& supplier = *list.supplier;
    return {QStringLiteral("SELECT %1 AS CODE, %2 AS NAME FROM %3 WHERE SIRKOD = ? ORDER BY %2")
                .arg(db::quoteIdentifier(supplier.keyColumn), db::quoteIdentifier(supplier.nameColumn),
                     db::quoteIdentifier(supplier.table)),
            {company}};
}

}  // namespace zitra::browse
