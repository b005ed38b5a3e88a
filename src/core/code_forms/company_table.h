#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "browse/name_search.h"
#include "db/database.h"

namespace zitra::code_forms {

// Statements over one company's rows of one table. Table and column names come from the windows'
// declarations (never from input) and must be plain identifiers; every value is bound.
class CompanyTable {
  public:
    CompanyTable(db::Database& db, const QString& table, const QString& company);
    // The table's rows whatever their company code, for a table whose rows this program shares among the
    // companies: nothing is filtered on SIRKOD and a new row gets none (the column's default).
    static CompanyTable ofEveryCompany(db::Database& db, const QString& table);

    // `columns` are quoted; `extraSelect` is appended to the select list as written (the table's alias is t).
    // `filters` are column = value conditions added to the company's; a `limit` above 0 reads no more rows.
    std::vector<QVariantMap> select(const QStringList& columns, const QString& order,
                                    const QVariantMap& filters = {}, const QString& extraSelect = {},
                                    int limit = 0) const;
    // The rows whose `field` holds the typed search text (the lists' search rule, browse/name_search.h), in
    // the order that rule reads them; `filters` as in select().
    std::vector<QVariantMap> selectMatching(const QStringList& columns, const browse::SearchField& field,
                                            const QString& typed, const QVariantMap& filters = {}) const;
    std::optional<QVariantMap> find(const QString& keyColumn, const QVariant& key) const;
    // The row with the key, its `columns` read with the row locked inside the caller's transaction; nothing
    // when there is none.
    std::optional<QVariantMap> lockRow(const QString& keyColumn, const QVariant& key,
                                       const QStringList& columns) const;

    // SIRKOD is added to the values. Returns the number the database gave the row (its auto-increment key).
    QVariant insert(const QVariantMap& values);
    int update(const QString& keyColumn, const QVariant& key, const QVariantMap& values);
    int remove(const QString& keyColumn, const QVariant& key);
    // Whether a row has `value` in any of `columns` (and `fixedCondition`, written by the code, holds). Stops
    // at the first such row: a code in use on a million lines is answered as fast as one used once.
    bool anyUsing(const QStringList& columns, const QVariant& value,
                  const QString& fixedCondition = {}) const;

    const QString& table() const { return table_; }
    db::Database& database() const { return db_; }

  private:
    QString where(const QVariantMap& filters, QVariantList& params) const;
    // " AND t.column = ?" for each filter.
    QString filterTests(const QVariantMap& filters, QVariantList& params) const;

    db::Database& db_;
    QString table_;
    std::optional<QString> company_;
};

// The rows of these tables carry no change counter (other programs keep them too): a window writes one back,
// or deletes it, only while the stored row still holds in `columns` what the window loaded. Locks the row
// `loaded` names by its `keyColumn` inside the caller's transaction and gives whether it is there; throws
// db::StaleWindow when another window changed it since. A write of this window's own whose commit went
// unanswered leaves the row as `ours` says: that row counts as loaded.
bool lockAsLoaded(const CompanyTable& table, const QString& keyColumn, const QVariantMap& loaded,
                  const QStringList& columns, const std::optional<QVariantMap>& ours = std::nullopt);

}  // namespace zitra::code_forms
