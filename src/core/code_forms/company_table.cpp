/*
 * Builds SQL text and its bound values side by side for one table, aliased t, and runs them on the
 * database. Names pass through name(), while where() and filterTests() append conditions and push
 * their values in the same order, so a statement's earlier placeholders must already have theirs
 * in the list. company_ decides whether SIRKOD is tested and filled in. lockAsLoaded() builds on
 * lockRow() and needs the caller's open transaction to keep its answer true until the write.
 */
#include "code_forms/company_table.h"

#include <stdexcept>

#include "browse/split_search.h"
#include "db/change_counter.h"
#include "db/own_connections.h"
#include "db/row_probe.h"

namespace zitra::code_forms {

namespace {

// Identifiers cannot be bound as parameters, so one that is not plain throws here, before its
// statement reaches the database.
QString name(const QString& identifier) {
    if (!db::isPlainIdentifier(identifier))
        throw std::invalid_argument("code table: not a plain identifier: " + identifier.toStdString());
    return db::quoteIdentifier(identifier);
}

QString selectList(const QStringList& columns, const QString& extraSelect) {
    QStringList items;
    for (const QString& column : columns) items << QStringLiteral("t.") + name(column);
    if (!extraSelect.isEmpty())
        items << extraSelect;
    return items.join(QStringLiteral(", "));
}

}  // namespace

CompanyTable::CompanyTable(db::Database& db, const QString& table, const QString& company)
    : db_(db), table_(table), company_(company) {
    // Called only for its throw: a bad table name fails at construction, not at the first
    // statement.
    name(table_);
}

CompanyTable CompanyTable::ofEveryCompany(db::Database& db, const QString& table) {
    CompanyTable every(db, table, QString());
    // The empty optional, not an empty company code, is what makes where() and insert() leave
    // SIRKOD out.
    every.company_.reset();
    return every;
}

QString CompanyTable::where(const QVariantMap& filters, QVariantList& params) const {
    // TRUE gives the filters' leading " AND " something to follow when there is no company test.
    if (!company_)
        return QStringLiteral(" WHERE TRUE") + filterTests(filters, params);
    // Pushed before filterTests() adds its values: company 01 with KODU = 12 must bind 01 first,
    // then 12.
    params << *company_;
    return QStringLiteral(" WHERE t.`SIRKOD` = ?") + filterTests(filters, params);
}

QString CompanyTable::filterTests(const QVariantMap& filters, QVariantList& params) const {
    QString sql;
    for (auto it = filters.cbegin(); it != filters.cend(); ++it) {
        sql += QStringLiteral(" AND t.") + name(it.key()) + QStringLiteral(" = ?");
        params << it.value();
    }
    return sql;
}

std::vector<QVariantMap> CompanyTable::select(const QStringList& columns, const QString& order,
                                              const QVariantMap& filters, const QString& extraSelect,
                                              int limit) const {
    QVariantList params;
    // The two-argument arg() fills both places in one pass, so a "%2" inside extraSelect stays as
    // written.
    QString sql = QStringLiteral("SELECT %1 FROM %2 t").arg(selectList(columns, extraSelect), name(table_)) +
                  where(filters, params);
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY t.") + name(order);
    if (limit > 0) {
        // LIMIT is the last placeholder, so its value goes in after those of where().
        sql += QStringLiteral(" LIMIT ?");
        params << limit;
    }
    return db_.rows(sql, params);
}

std::vector<QVariantMap> CompanyTable::selectMatching(const QStringList& columns,
                                                      const browse::SearchField& field, const QString& typed,
                                                      const QVariantMap& filters) const {
    name(field.column);
    browse::SearchTerm term = browse::searchTerm(table_, QStringLiteral("t."), field, typed);
    // Must come before the term's parameters are copied, or the company's condition would lack its
    // value.
    if (company_)
        term = browse::withinCompany(term, QStringLiteral("t.`SIRKOD`"), *company_);
    QVariantList params = term.params;
    const QString select = QStringLiteral("SELECT %1 FROM %2 t%3 WHERE ")
                               .arg(selectList(columns, {}), name(table_), browse::indexHint(term.index));
    const QString where = term.condition + filterTests(filters, params);
    const QString order =
        term.order.isEmpty() ? QString() : QStringLiteral(" ORDER BY t.") + name(term.order);
    // A keyed search reads every entry of the key's index when few names match (a pick list reads every
    // match): among many cards that index is read in parts at once, as the lists read it.
    if (field.keyed && company_ && !term.index.isEmpty() && !term.order.isEmpty()) {
        std::optional<std::vector<QVariantMap>> parts = browse::readInKeyRanges(
            db_, {table_, QStringLiteral("SIRKOD"), term.index, term.order}, *company_,
            [&](const QVariantList& cuts, int part) {
                // Each part narrows its own copies; the shared text and values stay whole for the
                // other parts and for the single statement below, which runs when no parts come
                // back.
                QString range = where;
                QVariantList rangeParams = params;
                db::narrowToPart(range, rangeParams, QStringLiteral("t.") + name(term.order), cuts, part);
                return browse::Statement{select + range + order, rangeParams};
            });
        if (parts)
            return std::move(*parts);
    }
    return db_.rows(select + where + order, params);
}

// Reads all columns, unlike lockRow(). With duplicate keys, which row comes back is not defined,
// as there is no ORDER BY.
std::optional<QVariantMap> CompanyTable::find(const QString& keyColumn, const QVariant& key) const {
    QVariantList params;
    const QString sql = QStringLiteral("SELECT * FROM %1 t").arg(name(table_)) +
                        where({{keyColumn, key}}, params) + QStringLiteral(" LIMIT 1");
    auto rows = db_.rows(sql, params);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<QVariantMap> CompanyTable::lockRow(const QString& keyColumn, const QVariant& key,
                                                 const QStringList& columns) const {
    QVariantList params;
    // FOR UPDATE holds the row until the surrounding transaction ends; without one the lock would
    // be gone before the caller could use it.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 t").arg(selectList(columns, {}), name(table_)) +
                        where({{keyColumn, key}}, params) + QStringLiteral(" LIMIT 1 FOR UPDATE");
    auto rows = db_.rows(sql, params);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

QVariant CompanyTable::insert(const QVariantMap& values) {
    QStringList columns;
    QStringList marks;
    QVariantList params;
    if (company_) {
        columns << name(QStringLiteral("SIRKOD"));
        marks << QStringLiteral("?");
        params << *company_;
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // The company's code was added above, and naming a column twice makes the INSERT fail. In
        // a table shared by the companies the value is dropped too.
        if (it.key() == QLatin1String("SIRKOD"))
            continue;
        columns << name(it.key());
        marks << QStringLiteral("?");
        params << it.value();
    }
    return db_
        .exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(name(table_), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
              params)
        .lastInsertId();
}

// The row is found by its old key even when `values` holds a new one: key 3 with KODU = 5 binds 5,
// the company, then 3, and row 3 becomes 5. `values` must not be empty, since SET needs a column,
// and a SIRKOD in it is written, not skipped as in insert().
int CompanyTable::update(const QString& keyColumn, const QVariant& key, const QVariantMap& values) {
    QStringList sets;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << QStringLiteral("t.") + name(it.key()) + QStringLiteral(" = ?");
        params << it.value();
    }
    const QString sql =
        QStringLiteral("UPDATE %1 t SET %2").arg(name(table_), sets.join(QStringLiteral(", ")));
    return db_.execAffected(sql + where({{keyColumn, key}}, params), params);
}

// Without a LIMIT, all rows in scope with the key go, duplicates included.
int CompanyTable::remove(const QString& keyColumn, const QVariant& key) {
    QVariantList params;
    const QString sql =
        QStringLiteral("DELETE t FROM %1 t").arg(name(table_)) + where({{keyColumn, key}}, params);
    return db_.execAffected(sql, params);
}

bool CompanyTable::anyUsing(const QStringList& columns, const QVariant& value,
                            const QString& fixedCondition) const {
    // One probe per column, each by the column's own index: an OR over several columns the server would
    // answer by reading the table.
    for (const QString& column : columns) {
        QVariantList params;
        QString sql = name(table_) + QStringLiteral(" t") + where({{column, value}}, params);
        // The parentheses keep an OR inside fixedCondition from reaching past the company and
        // column tests.
        if (!fixedCondition.isEmpty())
            sql += QStringLiteral(" AND (") + fixedCondition + QStringLiteral(")");
        if (db::anyRow(db_, sql, params))
            return true;
    }
    return false;
}

bool lockAsLoaded(const CompanyTable& table, const QString& keyColumn, const QVariantMap& loaded,
                  const QStringList& columns, const std::optional<QVariantMap>& ours) {
    // Locked before it is compared, so no other window can change the row between the comparison
    // and the caller's write.
    const std::optional<QVariantMap> stored = table.lockRow(keyColumn, loaded.value(keyColumn), columns);
    if (!stored)
        return false;
    // Matching either state is enough: with ELMA loaded and ARMUT in `ours`, a stored ARMUT
    // passes, while AYVA throws.
    if (!db::sameStoredValues(*stored, loaded, columns) &&
        !(ours && db::sameStoredValues(*stored, *ours, columns)))
        throw db::StaleWindow();
    return true;
}

}  // namespace zitra::code_forms
