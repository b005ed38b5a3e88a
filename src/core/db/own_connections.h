#pragma once

#include <functional>

#include "db/database.h"

namespace zitra::db {

// Runs `work(part, connection)` for the parts 0 .. count-1 at once, each in a thread of its own on a new
// connection opened with `settings` (closed in that thread when its part ends). Returns when every part has
// ended; `joined(part)` runs on the calling thread as each part is found ended, in part order. The failure of
// the lowest part that failed is thrown then, whatever the others did.
//
// The parts read what was committed when each of them ran, not one moment shared by all: a caller splits a
// read by what no save changes (a key), so each row is read once.
void runOnOwnConnections(const ConnectionSettings& settings, int count,
                         const std::function<void(int part, Database& connection)>& work,
                         const std::function<void(int part)>& joined = {});

}  // namespace zitra::db
