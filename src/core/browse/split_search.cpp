#include "browse/split_search.h"

#include <algorithm>
#include <atomic>
#include <exception>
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

QString keysOfCompany(const BrowseDeclaration& list, const ListQuery& query) {
    return QStringLiteral("FROM %1%2 WHERE %3 = ? AND %4 IS NOT NULL")
        .arg(db::quoteIdentifier(list.table), indexHint(query.index), db::quoteIdentifier(list.companyColumn),
             db::quoteIdentifier(query.order));
}

// The keys at which the company's keys are cut into `parts` ranges of about as many keys each, read on the
// pool's connections (the list's own connection runs the same statements as before); none below the
// threshold.
QVariantList readBounds(db::PartConnections& pool, const BrowseDeclaration& list, const QString& company,
                        const ListQuery& query, int parts) {
    const QString keys = keysOfCompany(list, query);
    qlonglong total = 0;
    pool.run(1, [&](int, db::Database& connection) {
        total = connection.scalar(QStringLiteral("SELECT COUNT(*) ") + keys, {company}).toLongLong();
    });
    if (total < splitKeys.load() || parts < 2)
        return {};
    QVariantList bounds(parts - 1);
    const QString atOffset = QStringLiteral("SELECT %1 %2 ORDER BY %1 LIMIT 1 OFFSET ?")
                                 .arg(db::quoteIdentifier(query.order), keys);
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

QVariantList boundsOf(db::Database& db, db::PartConnections& pool, const BrowseDeclaration& list,
                      const QString& company, const ListQuery& query, int parts) {
    const BoundsKey key{db.settings().database, list.table, query.order, company};
    KeptBounds& kept = keptBounds();
    {
        const std::lock_guard lock(kept.mutex);
        const auto found = kept.bounds.find(key);
        if (found != kept.bounds.end())
            return found->second;
    }
    QVariantList bounds = readBounds(pool, list, company, query, parts);
    const std::lock_guard lock(kept.mutex);
    kept.bounds[key] = bounds;
    return bounds;
}

}  // namespace

std::vector<Statement> partStatements(const BrowseDeclaration& list, const QString& company,
                                      const ListQuery& query, const std::optional<LocalFilter>& filter,
                                      const QVariantList& cuts, int count) {
    std::vector<Statement> parts;
    if (!testsEveryKey(query) || cuts.isEmpty())
        return parts;
    const QString key = db::quoteIdentifier(query.order);
    for (int part = 0; part <= cuts.size(); ++part) {
        ListQuery range = query;
        db::narrowToPart(range.condition, range.params, key, cuts, part);
        parts.push_back(pageStatement(list, company, range, filter, 0, count));
    }
    return parts;
}

std::vector<QVariantMap> readPage(db::Database& db, const BrowseDeclaration& list, const QString& company,
                                  const ListQuery& query, const std::optional<LocalFilter>& filter,
                                  int offset, int count) {
    const auto whole = [&] {
        const Statement page = pageStatement(list, company, query, filter, offset, count);
        return db.rows(page.sql, page.params);
    };
    const int parts = db::partsOfRead(db, std::min(kSearchParts, db::PartConnections::kMost + 1));
    if (count <= 0 || parts < 2 || !testsEveryKey(query) || company.isNull())
        return whole();
    std::vector<std::vector<QVariantMap>> found;
    try {
        db::PartConnections& pool = db::PartConnections::of(db.settings());
        const std::vector<Statement> statements = partStatements(
            list, company, query, filter, boundsOf(db, pool, list, company, query, parts), offset + count);
        if (statements.empty())
            return whole();
        found.resize(statements.size());
        // The first range on the list's own connection, the others on the pool's: a page that the first range
        // fills (a common text) costs what the search read whole cost, its rows made on the list's thread.
        pool.run(
            static_cast<int>(statements.size()) - 1,
            [&](int part, db::Database& connection) {
                const Statement& statement = statements[static_cast<std::size_t>(part) + 1];
                found[static_cast<std::size_t>(part) + 1] = connection.rows(statement.sql, statement.params);
            },
            [&] { found[0] = db.rows(statements[0].sql, statements[0].params); });
    } catch (const std::exception&) {
        // The parts are only a faster way to the same rows: the list's own connection reads them whole.
        return whole();
    }
    // The ranges follow one another in the key's order, the search's own: the parts' rows in part order are
    // the result in its order, of which the page is cut.
    std::vector<QVariantMap> rows;
    int skipped = 0;
    for (std::vector<QVariantMap>& part : found) {
        for (QVariantMap& row : part) {
            if (skipped < offset) {
                ++skipped;
                continue;
            }
            if (static_cast<int>(rows.size()) == count)
                return rows;
            rows.push_back(std::move(row));
        }
    }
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
