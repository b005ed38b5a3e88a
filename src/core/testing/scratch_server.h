#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "db/database.h"

namespace zitra::testing {

// A MariaDB server of one test binary's own (scripts/db in var/db-<binary>/, or beside the folder
// ZITRA_DB_DIR names for the tests' server: <that folder>-<binary>/), for tests that stop and start the
// server: the private server the other test binaries share is never touched, so such a test runs in parallel
// with them. The server is stopped when the object goes.
class ScratchServer {
  public:
    // A server with settings of its own (lines of its [mysqld] section, such as a capped tablespace) begins
    // with a new data folder: some settings take effect only when the data folder is made.
    explicit ScratchServer(const QStringList& ownSettings = {});
    ~ScratchServer();
    ScratchServer(const ScratchServer&) = delete;
    ScratchServer& operator=(const ScratchServer&) = delete;

    void start();
    void stop();

    // Its scripts/db folder (port, credentials, data).
    const QString& folder() const { return folder_; }
    // The server as the programs reach it, with no database chosen.
    const db::ConnectionSettings& server() const { return server_; }
    // A new database on it with every table and the seed rows of the test database, and a connection to it;
    // dropped when the server object goes.
    std::unique_ptr<db::Database> createSeededDatabase(const QString& connectionName);

  private:
    // Written to the folder's own.cnf, which scripts/db adds to the server's configuration at each start.
    void setOwnSettings(const QStringList& settings);
    void run(const QString& command, QString* output = nullptr);

    QString folder_;
    QString database_;
    db::ConnectionSettings server_;
};

}  // namespace zitra::testing
