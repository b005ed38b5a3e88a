#pragma once

#include <QStringList>
#include <initializer_list>

#include "db/database.h"
#include "testing/scratch_server.h"
#include "testing/test_context.h"

namespace zitra::testing {

// The test program's one server of its own and one seeded database on it, made on first use and kept for
// every test of the program (a server's start and a schema cost seconds). The first call's settings are the
// server's own (see ScratchServer; without any, its tables share one tablespace); later calls get the same
// server, and one naming other settings throws.
// The connection reconnects as a program's does, with short pauses.
ScratchServer& sharedScratchServer(const QStringList& ownSettings = {});
db::Database& sharedScratchDatabase();
// Drops the database and stops the server; the test main calls it when the tests end.
void releaseSharedScratchServer();

// A program run on the shared scratch database: the administrator logged into the seeded company, the tables
// named emptied. A test stops and starts the server under the windows it opens; the server runs again when
// the run goes, for the program's next test.
class ScratchRun {
  public:
    explicit ScratchRun(std::initializer_list<const char*> clearedTables = {});
    ~ScratchRun();
    ScratchRun(const ScratchRun&) = delete;
    ScratchRun& operator=(const ScratchRun&) = delete;

    void stopServer() { server.stop(); }
    void startServer() { server.start(); }

    ScratchServer& server;
    db::Database& database;
    TestContext run;
};

}  // namespace zitra::testing
