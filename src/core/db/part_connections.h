#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <mutex>

#include "db/database.h"

namespace zitra::db {

// Connections of their own for the parts of one read run at once, kept for the program's life: a read split
// into parts pays for opening connections only once, not at every run. Each connection belongs to a thread
// of the pool, which opens it with the program's own settings at its first part (a driver's connection is
// used only by the thread that made it) and closes it when the program ends. At most kMost connections per
// server and database.
class PartConnections {
  public:
    static constexpr int kMost = 4;

    // The pool of the program for connections opened with `settings`.
    static PartConnections& of(const ConnectionSettings& settings);
    // Closes every pool's connections and ends their threads (the program's end; a pool asked for again
    // afterwards opens new ones).
    static void closeAll();

    explicit PartConnections(const ConnectionSettings& settings);
    ~PartConnections();
    PartConnections(const PartConnections&) = delete;
    PartConnections& operator=(const PartConnections&) = delete;

    // Runs `work(part, connection)` for the parts 0 .. count-1 (at most kMost) at once, part n on the pool's
    // connection n, and `alongside` meanwhile on the calling thread; returns when every part has ended. The
    // failure of `alongside`, or else of the lowest part that failed, is thrown then, whatever the others
    // did.
    void run(int count, const std::function<void(int part, Database& connection)>& work,
             const std::function<void()>& alongside = {});

    // How many of the pool's connections are open.
    int openConnections() const;

    // Test support, never used by the programs: the next statement on connection `part` fails as a server
    // error would.
    void failNextStatementOf(int part);

  private:
    class Worker;
    Worker& worker(int part);

    ConnectionSettings settings_;
    // One read's parts at a time: each connection serves one part of it.
    std::mutex running_;
    std::unique_ptr<Worker> workers_[kMost];
};

// Runs `side(connection)` on a connection of the pool for `own`'s settings while `alongside()` runs on the
// calling thread, reading on `own`: a read of two halves that each wait on the server as long takes the time
// of the longer. Inside a transaction, whose uncommitted rows only `own` sees, both run on `own`, one after
// the other; so does `side` when the pool's connection fails it, the pool being only a faster way to the same
// rows, so `side` sets what it reads rather than adding to it. A failure of `alongside` is thrown.
void readBeside(Database& own, const std::function<void(Database& connection)>& side,
                const std::function<void()>& alongside);

}  // namespace zitra::db
