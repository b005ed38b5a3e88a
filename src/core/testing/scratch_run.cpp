#include "testing/scratch_run.h"

#include <memory>
#include <stdexcept>

#include "testing/test_database.h"

namespace zitra::testing {

namespace {

std::unique_ptr<ScratchServer> g_scratchServer;
std::unique_ptr<db::Database> g_scratchDatabase;
QStringList g_ownSettings;

}  // namespace

ScratchServer& sharedScratchServer(const QStringList& ownSettings) {
    if (!g_scratchServer) {
        // Tables kept in the one system tablespace are made in a fraction of the time a file each takes,
        // which more than pays for the new data folder each run.
        g_ownSettings =
            ownSettings.isEmpty() ? QStringList{QStringLiteral("innodb_file_per_table=0")} : ownSettings;
        g_scratchServer = std::make_unique<ScratchServer>(g_ownSettings);
    } else if (!ownSettings.isEmpty() && ownSettings != g_ownSettings) {
        throw std::logic_error("the test program's scratch server already runs with other settings");
    }
    return *g_scratchServer;
}

db::Database& sharedScratchDatabase() {
    if (!g_scratchDatabase) {
        g_scratchDatabase = sharedScratchServer().createSeededDatabase(QStringLiteral("scratch"));
        g_scratchDatabase->setReconnectPolicy({3, 200});
    }
    return *g_scratchDatabase;
}

void releaseSharedScratchServer() {
    g_scratchDatabase.reset();
    g_scratchServer.reset();
    g_ownSettings.clear();
}

ScratchRun::ScratchRun(std::initializer_list<const char*> clearedTables)
    : server(sharedScratchServer()), database(sharedScratchDatabase()) {
    for (const char* table : clearedTables)
        database.execStatic(
            QStringLiteral("DELETE FROM %1").arg(db::quoteIdentifier(QString::fromUtf8(table))));
    run.logInAdministrator(database);
    run.context.sirketBilgileri().DONEM = 1;
    run.context.sirketBilgileri().DONEMKODU = 1;
}

ScratchRun::~ScratchRun() {
    try {
        server.start();
    } catch (const std::exception&) {
        // The next test's first statement says so.
    }
}

}  // namespace zitra::testing
