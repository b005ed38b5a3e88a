#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

#include "browse/browse_declaration.h"
#include "db/database.h"

namespace zitra::browse {

// A search that finds the typed text anywhere in a search key (name_search.h) tests every key of the company
// when few or none match: the server walks the key's whole index, some 100 ns an entry, on one thread. For a
// company holding many keys the list reads such a search in parts over ranges of the key at once, the first
// on the list's own connection and each other on a connection of its own (db::PartConnections), and joins the
// parts' rows in the key's order, which is the search's own order. The ranges' bounds are read once per
// company and kept for the program's life: cards added or removed since only make the parts less even, since
// the first range is open below and the last open above, so every key falls in exactly one of them. A part
// that fails (a lost connection) makes the search run whole on the list's own connection; so does a search
// inside a transaction, whose own uncommitted rows only its own connection sees.

// A company's search key as a read in parts cuts it: its table, the table's company column, the key's index
// and the key column.
struct SearchKeyRanges {
    QString table;
    QString companyColumn;
    QString index;
    QString key;
};

// A read that tests every entry of the company's search key index, read in parts over the key's ranges as
// above: `part(cuts, n)` gives part n's statement (the whole read, in the key's order, narrowed to range n by
// db::narrowToPart), and the parts' rows follow one another in the key's order. Empty where the read is not
// made in parts (a company of few keys, a transaction) or a part failed: the caller reads it whole on `db`.
std::optional<std::vector<QVariantMap>> readInKeyRanges(
    db::Database& db, const SearchKeyRanges& key, const QString& company,
    const std::function<Statement(const QVariantList& cuts, int part)>& part);

// `count` rows (0: every row) of the query's result from `offset` on, as pageStatement() gives them.
std::vector<QVariantMap> readPage(db::Database& db, const BrowseDeclaration& list, const QString& company,
                                  const ListQuery& query, const std::optional<LocalFilter>& filter,
                                  int offset, int count);
// The first `count` rows (0: all) of a search, read as readPage() reads them.
std::vector<QVariantMap> searchRows(db::Database& db, const BrowseDeclaration& list, const QString& company,
                                    int kind, const QString& typed, int count);

// The parts of the query's first `count` rows read over the key ranges cut at `cuts` (ascending), each
// reading at most `count` rows; empty when the query is not read in parts.
std::vector<Statement> partStatements(const BrowseDeclaration& list, const QString& company,
                                      const ListQuery& query, const std::optional<LocalFilter>& filter,
                                      const QVariantList& cuts, int count);

// From how many keys of a company a search is read in parts, and in how many: the first on the list's own
// connection, the others on the pool's.
inline constexpr int kSplitKeys = 20000;
inline constexpr int kSearchParts = 4;

// Test support, never used by the programs: searches of companies holding at least `keys` keys are read in
// parts from now on, and the bounds read so far are forgotten; the object's end restores kSplitKeys.
class SplitKeysForTests {
  public:
    explicit SplitKeysForTests(int keys);
    ~SplitKeysForTests();
    SplitKeysForTests(const SplitKeysForTests&) = delete;
    SplitKeysForTests& operator=(const SplitKeysForTests&) = delete;
};

}  // namespace zitra::browse
