#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

#include "db/database.h"

namespace zitra::db {

// How many parts a long read on `db` is split into: `asked`, or for 0 one for each core of the machine (at
// most 8); one inside a transaction, whose own uncommitted rows only its own connection sees.
int partsOfRead(const Database& db, int asked);

// Narrows `where` (its values in `params`) to part `part` of a read cut at `cuts`, ascending values of
// `column` (a name the code writes): the first part below the first cut, each next one from its cut up to
// the next, the last from the last cut on, so every row falls in exactly one part whatever its value.
void narrowToPart(QString& where, QVariantList& params, const QString& column, const QVariantList& cuts,
                  int part);

// Runs `work(part, connection)` for the parts 0 .. count-1 at once, each in a thread of its own on a new
// connection opened with `settings` (closed in that thread when its part ends). Returns when every part has
// ended; `joined(part)` runs on the calling thread as each part is found ended, in part order. The failure of
// the lowest part that failed is thrown then, whatever the others did.
//
// The parts read what was committed when each of them ran, not one moment shared by all: a read split by
// what no save changes (a key) reads each row once.
void runOnOwnConnections(const ConnectionSettings& settings, int count,
                         const std::function<void(int part, Database& connection)>& work,
                         const std::function<void(int part)>& joined = {});

}  // namespace zitra::db
