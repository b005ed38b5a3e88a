#include "browse/split_search.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <iterator>
#include <map>
#include <mutex>
#include <tuple>

#include "db/own_connections.h"
#include "db/part_connections.h"

namespace zitra::browse {

namespace {

std::atomic<int> splitKeys{kSplitKeys};

// The bounds of one company's key ranges, by database, table, key and company; an empty list reads the
// company's searches whole.
using BoundsKey = std::tuple<QString, QString, QString, QString>;

struct KeptBounds {
    std::mutex mutex;
    std::map<BoundsKey, QVariantList> bounds;
};

KeptBounds& keptBounds() {
    static KeptBounds kept;
    return kept;
}

// Whether the query tests the typed text against a search key over the key's own index, in its order: the
// search that reads every key when few match.
bool testsEveryKey(const ListQuery& query) {
    return query.limit == 0 && !query.index.isEmpty() && !query.order.isEmpty() &&
           query.condition.startsWith(db::quoteIdentifier(query.order) + QStringLiteral(" LIKE "));
}

QString keysOfCompany(const SearchKeyRanges& key) {
    return QStringLiteral("FROM %1%2 WHERE %3 = ? AND %4 IS NOT NULL")
        .arg(db::quoteIdentifier(key.table), indexHint(key.index), db::quoteIdentifier(key.companyColumn),
             db::quoteIdentifier(key.key));
}

// The keys at which the company's keys are cut into `parts` ranges of about as many keys each, read on the
// pool's connections (the list's own connection runs the same statements as before); none below the
// threshold.
QVariantList readBounds(db::PartConnections& pool, const SearchKeyRanges& key, const QString& company,
                        int parts) {
    const QString keys = keysOfCompany(key);
    qlonglong total = 0;
    pool.run(1, [&](int, db::Database& connection) {
        total = connection.scalar(QStringLiteral("SELECT COUNT(*) ") + keys, {company}).toLongLong();
    });
    if (total < splitKeys.load() || parts < 2)
        return {};
    QVariantList bounds(parts - 1);
    const QString atOffset =
        QStringLiteral("SELECT %1 %2 ORDER BY %1 LIMIT 1 OFFSET ?").arg(db::quoteIdentifier(key.key), keys);
    pool.run(parts - 1, [&](int part, db::Database& connection) {
        bounds[part] = connection.scalar(atOffset, {company, total * (part + 1) / parts});
    });
    for (const QVariant& bound : bounds) {
        // A key removed between the count and the read leaves a bound past the last key: the ranges stay
        // whole-covering, but one of them would be empty for nothing; the search simply runs whole.
        if (bound.isNull())
            return {};
    }
    return bounds;
}

QVariantList boundsOf(db::Database& db, db::PartConnections& pool, const SearchKeyRanges& key,
                      const QString& company, int parts) {
    const BoundsKey kept{db.settings().database, key.table, key.key, company};
    KeptBounds& all = keptBounds();
    {
        const std::lock_guard lock(all.mutex);
        const auto found = all.bounds.find(kept);
        if (found != all.bounds.end())
            return found->second;
    }
    QVariantList bounds = readBounds(pool, key, company, parts);
    const std::lock_guard lock(all.mutex);
    all.bounds[kept] = bounds;
    return bounds;
}

Statement rangeOfPage(const BrowseDeclaration& list, const QString& company, const ListQuery& query,
                      const std::optional<LocalFilter>& filter, const QVariantList& cuts, int part,
                      int count) {
    ListQuery range = query;
    db::narrowToPart(range.condition, range.params, db::quoteIdentifier(query.order), cuts, part);
    return pageStatement(list, company, range, filter, 0, count);
}

SearchKeyRanges keyOf(const BrowseDeclaration& list, const ListQuery& query) {
    return {list.table, list.companyColumn, query.index, query.order};
}

}  // namespace

std::vector<Statement> partStatements(const BrowseDeclaration& list, const QString& company,
                                      const ListQuery& query, const std::optional<LocalFilter>& filter,
                                      const QVariantList& cuts, int count) {
    std::vector<Statement> parts;
    if (!testsEveryKey(query) || cuts.isEmpty())
        return parts;
    for (int part = 0; part <= cuts.size(); ++part)
        parts.push_back(rangeOfPage(list, company, query, filter, cuts, part, count));
    return parts;
}

std::optional<std::vector<QVariantMap>> readInKeyRanges(
    db::Database& db, const SearchKeyRanges& key, const QString& company,
    const std::function<Statement(const QVariantList& cuts, int part)>& part) {
    const int parts = db::partsOfRead(db, std::min(kSearchParts, db::PartConnections::kMost + 1));
    if (parts < 2 || company.isNull())
        return std::nullopt;
    std::vector<std::vector<QVariantMap>> found;
    try {
        db::PartConnections& pool = db::PartConnections::of(db.settings());
        const QVariantList cuts = boundsOf(db, pool, key, company, parts);
        if (cuts.isEmpty())
            return std::nullopt;
        std::vector<Statement> statements;
        for (int n = 0; n <= cuts.size(); ++n) statements.push_back(part(cuts, n));
        found.resize(statements.size());
        // The first range on the caller's own connection, the others on the pool's: a page that the first
        // range fills (a common text) costs what the search read whole cost, its rows made on the caller's
        // thread.
        pool.run(
            static_cast<int>(statements.size()) - 1,
            [&](int n, db::Database& connection) {
                const Statement& statement = statements[static_cast<std::size_t>(n) + 1];
                found[static_cast<std::size_t>(n) + 1] = connection.rows(statement.sql, statement.params);
            },
            [&] { found[0] = db.rows(statements[0].sql, statements[0].params); });
    } catch (const std::exception&) {
        // The parts are only a faster way to the same rows: the caller reads them whole.
        return std::nullopt;
    }
    // The ranges follow one another in the key's order, the read's own: the parts' rows in part order are
    // the result in its order.
    std::vector<QVariantMap> rows;
    for (std::vector<QVariantMap>& rowsOfPart : found)
        rows.insert(rows.end(), std::make_move_iterator(rowsOfPart.begin()),
                    std::make_move_iterator(rowsOfPart.end()));
    return rows;
}

std::vector<QVariantMap> readPage(db::Database& db, const BrowseDeclaration& list, const QString& company,
                                  const ListQuery& query, const std::optional<LocalFilter>& filter,
                                  int offset, int count) {
    const auto whole = [&] {
        const Statement page = pageStatement(list, company, query, filter, offset, count);
        return db.rows(page.sql, page.params);
    };
    if (count <= 0 || !testsEveryKey(query) || company.isNull())
        return whole();
    // Each part reads at most the rows up to the page's end; the page is cut from the parts joined.
    std::optional<std::vector<QVariantMap>> joined =
        readInKeyRanges(db, keyOf(list, query), company, [&](const QVariantList& cuts, int part) {
            return rangeOfPage(list, company, query, filter, cuts, part, offset + count);
        });
    if (!joined)
        return whole();
    std::vector<QVariantMap> rows;
    for (int n = offset; n < static_cast<int>(joined->size()) && static_cast<int>(rows.size()) < count; ++n)
        rows.push_back(std::move((*joined)[static_cast<std::size_t>(n)]));
    return rows;
}

std::vector<QVariantMap> searchRows(db::Database& db, const BrowseDeclaration& list, const QString& company,
                                    int kind, const QString& typed, int count) {
    return readPage(db, list, company, searchQuery(list, kind, typed), std::nullopt, 0, count);
}

SplitKeysForTests::SplitKeysForTests(int keys) {
    splitKeys = keys;
    const std::lock_guard lock(keptBounds().mutex);
    keptBounds().bounds.clear();
}

SplitKeysForTests::~SplitKeysForTests() {
    splitKeys = kSplitKeys;
    const std::lock_guard lock(keptBounds().mutex);
    keptBounds().bounds.clear();
}

}  // namespace zitra::browse
