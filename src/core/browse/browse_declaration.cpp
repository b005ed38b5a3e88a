/*
 * Turns a list's declaration and what the user typed or chose into SQL text with its parameters;
 * nothing is run here. The query functions first state a condition, an order and a limit as a
 * ListQuery, and pageStatement then adds the company, the window's filter, the sorting and the
 * paging. The group and supplier grids read other tables and get complete statements of their own.
 * Identifiers are quoted into the text while values stay "?", so parameters must be appended in
 * the order their marks appear.
 */
#include "browse/browse_declaration.h"

#include <algorithm>

#include "db/database.h"

namespace zitra::browse {

namespace {

QString fieldList(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) quoted.append(db::quoteIdentifier(field));
    return quoted.join(QStringLiteral(", "));
}

// `alias` brings its own dot ("x."). A key column that is already the asked order is left out:
// order NAME with keys CODE, NAME sorts by NAME, CODE. Backwards puts DESC on every column, which
// makes the exact reverse of the forward order.
QString orderBy(const BrowseDeclaration& list, const QString& order, const QString& alias,
                bool backwards = false) {
    const QString direction = backwards ? QStringLiteral(" DESC") : QString();
    QStringList columns;
    if (!order.isEmpty())
        columns.append(alias + db::quoteIdentifier(order) + direction);
    for (const QString& key : list.keyColumns) {
        if (key != order)
            columns.append(alias + db::quoteIdentifier(key) + direction);
    }
    return columns.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + columns.join(QStringLiteral(", "));
}

// LIMIT for `count` rows (0: all) from `offset` on, within the first `limit` rows of the result (0: no
// limit).
QString limitClause(int limit, int offset, int count) {
    // Unset means no bound at all, which differs from zero rows.
    std::optional<qint64> rows;
    if (count > 0)
        rows = count;
    // Limit 100, offset 80 and count 50 leave min(50, 20) = 20 rows. From offset 120 the rest
    // would be -20, so it is raised to 0 and the page is empty.
    if (limit > 0)
        rows = std::max<qint64>(0, std::min<qint64>(rows.value_or(limit), qint64(limit) - offset));
    if (!rows && offset == 0)
        return {};
    // MariaDB has no "all the rest": the largest row count stands for it.
    const QString shown = rows ? QString::number(*rows) : QStringLiteral("18446744073709551615");
    return QStringLiteral(" LIMIT %1 OFFSET %2").arg(shown).arg(offset);
}

// A null value lists no rows, because "=" is not true for NULL in SQL.
ListQuery where(const QString& field, const QVariant& value, const QString& order, int limit) {
    return {db::quoteIdentifier(field) + QStringLiteral(" = ?"), {value}, order, limit};
}

}  // namespace

ListQuery openingQuery(const BrowseDeclaration& list) {
    return {list.openingCondition, {}, list.openingOrder, list.openingLimit};
}

ListQuery searchQuery(const BrowseDeclaration& list, int kind, const QString& typed) {
    const SearchKind& search = list.searchKinds.at(kind);
    // An empty box asks nothing of the column: a pattern of "%" alone would still leave out its NULLs.
    if (typed.isEmpty() && search.exactPrefix)
        return {search.condition, {}, {}, 0, {}};
    if (search.exactPrefix) {
        QString pattern = typed;
        // The backslash goes first; later it would double the ones added before % and _. "a_1"
        // becomes "a\_1", and the closing % is appended after the escaping so it alone stays a
        // wildcard.
        pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
        // The binary collation compares letters and case exactly, which a prefix search asks for.
        QString condition =
            QStringLiteral("%1 LIKE ? COLLATE utf8mb4_bin").arg(db::quoteIdentifier(search.field));
        if (!search.condition.isEmpty())
            condition += QStringLiteral(" AND ") + search.condition;
        return {condition, {pattern + QLatin1Char('%')}, {}, 0, {}};
    }
    const SearchTerm term = searchTerm(
        list.table, {}, {search.field, list.searchKeys.contains(search.field), search.asText}, typed);
    // The term's condition and its parameters must go together, or a value would be left without
    // its "?". Order and index stay.
    if (typed.isEmpty())
        return {search.condition, {}, term.order, 0, term.index};
    QString condition = term.condition;
    if (!search.condition.isEmpty())
        condition += QStringLiteral(" AND ") + search.condition;
    return {condition, term.params, term.order, 0, term.index};
}

ListQuery groupQuery(const BrowseDeclaration& list, int level, const QVariant& code) {
    return where(list.groups.at(level).filterField, code, list.groupOrder, list.groupLimit);
}

// Takes the order of the groups but a limit of its own. `list.supplier` must be set.
ListQuery supplierQuery(const BrowseDeclaration& list, const QVariant& key) {
    return where(list.supplier->filterField, key, list.groupOrder, list.supplierLimit);
}

ListQuery statusQuery(const BrowseDeclaration& list, int choice) {
    return where(list.status->field, list.status->values.at(choice), {}, 0);
}

ListQuery allRowsQuery(const BrowseDeclaration& list) {
    return {{}, {}, list.allOrder, list.allLimit};
}

Statement pageStatement(const BrowseDeclaration& list, const QString& company, const ListQuery& query,
                        const std::optional<LocalFilter>& filter, int offset, int count, bool fromEnd) {
    // The fields here run condition, params, index, order, while ListQuery puts order before
    // index. Both are strings, so the compiler would not notice a swap.
    const SearchTerm within = withinCompany({query.condition, query.params, query.index, query.order},
                                            db::quoteIdentifier(list.companyColumn), company);
    QString sql = QStringLiteral("SELECT %1 FROM %2%3 WHERE %4")
                      .arg(fieldList(list.fields), db::quoteIdentifier(list.table), indexHint(query.index),
                           within.condition);
    QVariantList params = within.params;
    if (filter && query.limit > 0) {
        // The filter keeps rows of the limited list, as if it were applied to the rows on screen.
        sql = QStringLiteral("SELECT * FROM (%1%2%3) x WHERE x.%4 = ?")
                  .arg(sql, orderBy(list, query.order, {}), limitClause(query.limit, 0, 0),
                       db::quoteIdentifier(filter->field));
        params.append(filter->value);
        sql += orderBy(list, query.order, QStringLiteral("x.")) + limitClause(0, offset, count);
        return {sql, params};
    }
    if (filter) {
        sql += QStringLiteral(" AND %1 = ?").arg(db::quoteIdentifier(filter->field));
        params.append(filter->value);
    }
    // Offset 0 with count 50 reads the last 50 rows, the very last first. A limited query ignores
    // `fromEnd` and is read forwards.
    if (fromEnd && query.limit == 0) {
        sql += orderBy(list, query.order, {}, true) + limitClause(0, offset, count);
        return {sql, params};
    }
    sql += orderBy(list, query.order, {}) + limitClause(query.limit, offset, count);
    return {sql, params};
}

Statement searchStatement(const BrowseDeclaration& list, const QString& company, int kind,
                          const QString& typed, int count) {
    return pageStatement(list, company, searchQuery(list, kind, typed), std::nullopt, 0, count);
}

Statement groupLevelStatement(const BrowseDeclaration& list, const QString& company, int level,
                              const QVariantList& parentCodes) {
    const GroupLevel& group = list.groups.at(level);
    QString sql = QStringLiteral("SELECT %1 AS CODE, %2 AS NAME FROM %3 WHERE SIRKOD = ?")
                      .arg(db::quoteIdentifier(group.codeColumn), db::quoteIdentifier(group.nameColumn),
                           db::quoteIdentifier(group.table));
    QVariantList params{company};
    // Stops at the shorter list: with two parent columns and one chosen code only the first column
    // is limited.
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
