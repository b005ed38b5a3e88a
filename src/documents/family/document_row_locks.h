#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "db/database.h"
#include "documents/family/doc_row.h"
#include "documents/family/document_store.h"

namespace zitra::documents {

// The stored header of the key, locked for the command (none when it is gone).
std::optional<DocRow> lockHeader(db::Database& db, const DocumentTables& tables, const DocumentKey& key);
// The same, read without a lock (what a window step outside any command looks at).
std::optional<DocRow> readHeader(db::Database& db, const DocumentTables& tables, const DocumentKey& key);
// The stored header of the key locked, whether this connection holds the named lock `lockName` (none when
// nobody does) and whether any line is stored under the key, in one statement; none at all when the header is
// gone. The lines are looked at without a lock: a locking read would also lock the gap after the key, where
// every new document's lines go.
struct HeldHeader {
    DocRow row;
    std::optional<bool> held;
    bool hasLines = false;
};
std::optional<HeldHeader> lockHeldHeader(db::Database& db, const DocumentTables& tables,
                                         const DocumentKey& key, const QString& lockName);
// The stored lines of the key by SIRA, locked.
std::vector<DocRow> lockLines(db::Database& db, const DocumentTables& tables, const DocumentKey& key);
// The same for a loaded document whose header this transaction holds locked: the lines the window loaded are
// each locked by their whole key, and the rest under the key only counted. The read of every line under the
// key also locks the gap after the last one, where the lines of the next document of the type go: a clerk
// saving a new document waited there for every other clerk's change of the latest one. When other lines stand
// there (another program wrote them), or none of those loaded, every line is read as lockLines does.
std::vector<DocRow> lockLoadedLines(db::Database& db, const DocumentTables& tables, const DocumentKey& key,
                                    const std::vector<DocRow>& loaded);
// Deletes the document's lines, every one of them `locked` (by lockLines or lockLoadedLines): by their whole
// keys where the table finds them so, since a delete of every line under the key locks the same gap.
void deleteLockedLines(db::Database& db, const DocumentTables& tables, const DocumentKey& key,
                       const std::vector<DocRow>& locked);

}  // namespace zitra::documents
